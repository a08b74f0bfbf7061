// Hint search and automatic play ask the legality question for every pair of
// piles, and the pile updates run after every move: neither may allocate.
// The global allocation functions of this test binary count while a probe is
// open.
#include "TestTable.h"

#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>

// The replacements pair malloc with free; GCC cannot see that through the
// inlined new and delete expressions of this file and warns.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
} // namespace

void* operator new(std::size_t size) {
    if (counting) ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

class AllocationProbe {
public:
    AllocationProbe() {
        allocations = 0;
        counting = true;
    }
    ~AllocationProbe() { counting = false; }
    long Count() const { return allocations; }
};

TEST(vlmLegalityAllocation, ChecksAndUpdatesAllocateNothing) {
    vlmRulesSettings rules;
    rules.update = vlmUpdate::freecell;
    rules.kludge = vlmKludge::orSameRank;
    vlmTestTable t(
        "R0/1: | R1/1: 5C | F0: AH | F1: | T0: KS QH JS TH 9S | T1: 9D | T2: | T3: 7H | T4: 7C",
        rules);
    std::vector<vlmMove> moves;
    for (const char* step :
         {"T0:3>T1", "T0>T1", "T0:1>T2", "R1>T2", "T0>R0", "T3>T4", "T0>F1", "F0>T2", "T1>T1"})
        moves.push_back(t.Move(step));
    moves.push_back(vlmMove::Compound({t.Move("T0>R0"), t.Move("T3>T4")}));

    std::int64_t legal = 0;
    AllocationProbe probe;
    for (int round = 0; round < 3; ++round) {
        for (const vlmMove& move : moves) legal += t.game().IsMoveLegal(move);
        t.game().UpdatePiles();
    }
    EXPECT_EQ(probe.Count(), 0);
    EXPECT_GT(legal, 0);
}

TEST(vlmLegalityAllocation, SpecialRulesAllocateNothing) {
    vlmRulesSettings rules;
    rules.legality = vlmLegality::moojub;
    vlmTestTable t("F0: 3H 4H | F1: 5C | F2: 7D | F3: 2S | F4: | R0: 9H | R1: 5H", rules);
    const vlmMove start = t.Move("R1>F4");
    AllocationProbe probe;
    EXPECT_FALSE(t.game().IsMoveLegal(start)) << "5H fits on foundation 0";
    EXPECT_EQ(probe.Count(), 0);
}

} // namespace

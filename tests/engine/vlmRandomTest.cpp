/*
 * Holds the random generator to results worked out from its arithmetic, then checks the game
 * numbers built on it. Integer and real steps advance the same state of a vlmRandom object but
 * round differently. The tie-break of the real step and the C-style generator are static, shared
 * by the whole process, so tests that rely on their values set them first.
 */
#include "engine/vlmRandom.h"

#include "engine/vlmGameNumber.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// An upper bound of 0 stands for the whole range, so NextInt(0, 0) returns the raw value.
std::vector<int> Draws(vlmRandom& random, int n) {
    std::vector<int> values;
    for (int i = 0; i < n; ++i) values.push_back(random.NextInt(0, 0));
    return values;
}

TEST(vlmRandom, NextIntIsTheMinimalStandardGenerator) {
    vlmRandom random;
    random.Seed(1);
    // Each value is the one before times 48271, modulo 2147483647: 48271 * 48271 = 2330089441,
    // which leaves 182605794.
    EXPECT_EQ(Draws(random, 6),
              (std::vector<int>{48271, 182605794, 1291394886, 1914720637, 2078669041, 407355683}));

    random.Seed(30000);
    EXPECT_EQ(random.NextInt(0, 0), 1448130000);

    random.Seed(-5);
    EXPECT_EQ(random.StoredSeed(), 5);
    EXPECT_EQ(random.NextInt(0, 0), 5 * 48271);
}

TEST(vlmRandom, SeedMinusOneKeepsTheStoredSeed) {
    vlmRandom random;
    random.Seed(77);
    random.NextInt(0, 0);
    // Not read as its absolute value, the way -5 becomes 5: it goes back to the stored 77.
    random.Seed(-1);
    EXPECT_EQ(random.State(), 77);
    EXPECT_EQ(random.NextInt(0, 0), 77 * 48271);
}

TEST(vlmRandom, ClockSeedsAreInRange) {
    vlmRandom random;
    random.Seed(0);
    EXPECT_GE(random.StoredSeed(), 0);
    vlmRandom unseeded; // a step without any seed takes a clock value too
    EXPECT_GT(unseeded.NextInt(0, 0), 0);
}

TEST(vlmRandom, NextIntRanges) {
    struct Case {
        // The upper bound is excluded: the result is lo + raw mod (hi - lo). In the fourth case hi
        // 0 means 2147483647, so 100 + 48271 = 48371.
        int lo, hi;
        int expected; // from state 1, whose next raw value is 48271
    } cases[] = {
        {0, 10, 1},             // 48271 mod 10
        {5, 10, 6},             // 5 + 48271 mod 5
        {0, 2147483647, 48271}, // the whole range is the raw value
        {100, 0, 100 + 48271 % (2147483647 - 100)},
        {3, 3, 3}, // an empty range must not divide by zero
    };
    for (const auto& c : cases) {
        vlmRandom random;
        random.Seed(1);
        EXPECT_EQ(random.NextInt(c.lo, c.hi), c.expected) << c.lo << ".." << c.hi;
    }
}

TEST(vlmRandom, NextRealRoundsWithTheProcessWideTieBreak) {
    vlmRandom random;
    vlmRandom::SetTieBreak(0);
    // 30000 / 44488 rounds to 1, so the state becomes 48271 * 30000 - 3399 = 1448126601, and the
    // quotient 1 is the new tie-break.
    random.Seed(30000);
    const double value = random.NextReal();
    EXPECT_EQ(random.State(), 1448126601);
    EXPECT_EQ(vlmRandom::TieBreak(), 1u);
    EXPECT_DOUBLE_EQ(value, 1448126601 * 4.656612875245797e-10);

    // 22244 is exactly half of 44488. An even tie-break rounds the quotient down to 0, giving
    // 48271 * 22244 = 1073740124; an odd one rounds it up to 1, which takes off 3399.
    struct Case {
        std::uint32_t tieBreak;
        int state;
    } ties[] = {{0, 1073740124}, {6, 1073740124}, {1, 1073736725}, {41, 1073736725}};
    for (const auto& c : ties) {
        vlmRandom::SetTieBreak(c.tieBreak);
        random.Seed(22244);
        random.NextReal();
        EXPECT_EQ(random.State(), c.state) << c.tieBreak;
    }
}

// NextReal is computed in a rearranged form for speed; this is the step as
// defined, term by term, to hold it against.
std::int32_t DefinedRealStep(std::uint32_t s, std::uint32_t& tieBreak) {
    const std::uint32_t e = tieBreak % 2 == 0 ? 1 : 0;
    const std::uint32_t q = (s - e + 22244) / 44488;
    tieBreak = q;
    const std::uint32_t r = s % 44488;
    std::int64_t t = 48271 * std::int64_t{r} - 3399 * std::int64_t{q};
    // One addition is enough, since 3399 * q stays far below the modulus. State 2147483647 maps to
    // itself: q = 48271 and r = 3399 make t 0.
    if (t <= 0) t += 2147483647;
    return static_cast<std::int32_t>(t);
}

TEST(vlmRandom, NextRealMatchesItsDefinition) {
    // States around every multiple of 44488 and its midpoint (where the
    // rounding and the tie-break decide), plus both ends of the range.
    std::vector<std::int32_t> states = {1, 2, 2147483646, 2147483647};
    // Visits each 97th multiple to keep the run short. States of 0 or less are left out because
    // Seed gives 0 and -1 a meaning of their own.
    for (std::int64_t base = 0; base < 2147483647; base += 44488 * 97)
        for (std::int64_t offset : {-1, 0, 1, 22243, 22244, 22245})
            if (base + offset > 0 && base + offset < 2147483647)
                states.push_back(static_cast<std::int32_t>(base + offset));
    for (std::uint32_t tieBreak : {0u, 1u}) {
        for (std::int32_t state : states) {
            vlmRandom random;
            random.Seed(state);
            vlmRandom::SetTieBreak(tieBreak);
            std::uint32_t expectedTie = tieBreak;
            const std::int32_t expected =
                DefinedRealStep(static_cast<std::uint32_t>(state), expectedTie);
            random.NextReal();
            ASSERT_EQ(random.State(), expected) << state << " tie " << tieBreak;
            ASSERT_EQ(vlmRandom::TieBreak(), expectedTie) << state;
        }
    }
    // A long run from one seed, as a shuffle draws it.
    vlmRandom random;
    random.Seed(123456789);
    vlmRandom::SetTieBreak(0);
    // Here the tie-break carries over: the quotient of one step decides the rounding of the next.
    std::uint32_t s = 123456789, tie = 0;
    for (int i = 0; i < 100000; ++i) {
        s = static_cast<std::uint32_t>(DefinedRealStep(s, tie));
        random.NextReal();
        ASSERT_EQ(random.State(), static_cast<std::int32_t>(s)) << i;
    }
}

TEST(vlmRandom, ExtremeSeedsStayDefined) {
    // |INT32_MIN| wraps; the steps must still give a value in range.
    vlmRandom random;
    // Written as a difference because 2147483648 does not fit an int, even with a minus sign in
    // front.
    random.Seed(-2147483647 - 1);
    const int value = random.NextInt(0, 0);
    EXPECT_GT(value, 0);
    // Seeded again, so that the real step also starts from the extreme value.
    random.Seed(-2147483647 - 1);
    vlmRandom::SetTieBreak(0);
    const double real = random.NextReal();
    EXPECT_GT(real, 0.0);
    EXPECT_LE(real, 1.0);
}

TEST(vlmRandom, CRandIsTheClassicLinearCongruence) {
    vlmRandom::CSeed(1);
    EXPECT_EQ(vlmRandom::CRand(), 41);
    EXPECT_EQ(vlmRandom::CRand(), 18467);
    EXPECT_EQ(vlmRandom::CRand(), 6334);
    vlmRandom::CSeed(0xFFFFFFFFu);
    const int value = vlmRandom::CRand();
    EXPECT_GE(value, 0);
    EXPECT_LE(value, 32767);
    const int clock = vlmRandom::ClockValue();
    EXPECT_GE(clock, 0);
}

TEST(vlmGameNumber, NextAndPreviousWrap) {
    // The valid numbers 1 to 2147483647 form a ring. From 0 or below, Next enters it at 1 and
    // Previous at the top.
    struct Case {
        int number, next, previous;
    } cases[] = {
        {1, 2, 2147483647}, {2, 3, 1},           {2147483647, 1, 2147483646},
        {0, 1, 2147483647}, {-7, 1, 2147483647},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vlmGameNumber::Next(c.number), c.next) << c.number;
        EXPECT_EQ(vlmGameNumber::Previous(c.number), c.previous) << c.number;
    }
}

TEST(vlmGameNumber, SelectAcceptsOnlyValidNumbers) {
    EXPECT_EQ(vlmGameNumber::Select(11982, 5), 11982);
    EXPECT_EQ(vlmGameNumber::Select(2147483647, 5), 2147483647);
    EXPECT_EQ(vlmGameNumber::Select(0, 5), 5);
    EXPECT_EQ(vlmGameNumber::Select(-3, 5), 5);
    EXPECT_EQ(vlmGameNumber::Select(2147483648LL, 5), 5);
}

TEST(vlmGameNumber, NewGameSeedsFromTheCStyleGenerator) {
    vlmRandom random;
    vlmRandom::CSeed(1); // the next CRand is 41
    EXPECT_EQ(vlmGameNumber::New(random), 41 * 48271);
    EXPECT_EQ(random.StoredSeed(), 41);
    // The select dialog's proposal continues the same stream.
    EXPECT_EQ(vlmGameNumber::Random(random), static_cast<int>(41LL * 48271 * 48271 % 2147483647));
}

} // namespace

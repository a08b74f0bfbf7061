#pragma once
// Rule tables keyed by code. A table is written as (code, rule) pairs, so two
// rules can never trade places unnoticed, and it is checked when compiled:
// every code from 0 to the last has exactly one rule, and none is null (an
// entry can only name a function).
//
//   constexpr auto kRules = vlmRuleTable<Rule, vlmUpdate::kLast>({
//       {vlmUpdate::none, None},
//       {vlmUpdate::freecell, FreeCell},
//       ...
//   });
//   static_assert(kRules.complete, "every UPDATE type has its rule");

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

// An entry names a function, never a null pointer: the rule is taken by
// reference, so a table cannot hold an empty slot.
template <class Rule> struct vlmRuleEntry {
    std::int32_t code;
    Rule rule;

    constexpr vlmRuleEntry(std::int32_t c, std::remove_pointer_t<Rule>& function)
        : code(c), rule(&function) {}
};

template <class Rule, std::int32_t Last> struct vlmRuleTableOf {
    std::array<Rule, Last + 1> rules{};
    // Every code 0..Last named exactly once with a rule, and nothing else named.
    bool complete = false;

    constexpr Rule operator[](std::int32_t code) const {
        return rules[static_cast<std::size_t>(code)];
    }
    static constexpr bool Has(std::int32_t code) { return code >= 0 && code <= Last; }
};

template <class Rule, std::int32_t Last, std::size_t N>
constexpr vlmRuleTableOf<Rule, Last> vlmRuleTable(const vlmRuleEntry<Rule> (&entries)[N]) {
    vlmRuleTableOf<Rule, Last> table;
    std::array<int, Last + 1> named{};
    bool sound = N == static_cast<std::size_t>(Last) + 1;
    for (const auto& entry : entries) {
        if (entry.code < 0 || entry.code > Last) {
            sound = false;
            continue;
        }
        ++named[static_cast<std::size_t>(entry.code)];
        table.rules[static_cast<std::size_t>(entry.code)] = entry.rule;
    }
    for (int count : named) sound = sound && count == 1;
    table.complete = sound;
    return table;
}

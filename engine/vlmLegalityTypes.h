#pragma once
// The game-specific exceptions of the LEGALITY setting: one rule per type,
// kept in a table keyed by the type. A rule either settles a move on its own
// or hands it on to the dispatch by move kind, possibly with settings of the
// destination to use instead of its own for this one question.

#include "engine/vlmLegality.h"

#include <cstdint>

class vlmMove;
class vlmTable;

enum class vlmRuling {
    illegal,
    legal,
    byKind, // not settled: the dispatch by move kind decides
};

using vlmLegalityRule = vlmRuling (*)(const vlmTable& table, const vlmMove& move,
                                      vlmRules::DropSettings& settings);

// The rule of a LEGALITY type; the standard rule for codes outside the table.
vlmLegalityRule vlmLegalityRuleFor(std::int32_t type);

#pragma once
// The game-specific exceptions of the LEGALITY setting: one rule per type,
// kept in a table keyed by the type. A rule either settles a move on its own
// or hands it on to the dispatch by move kind.

#include <cstdint>

class vlmMove;
class vlmSolitaireGame;

enum class vlmVerdict {
    illegal,
    legal,
    byKind, // not settled: the dispatch by move kind decides
};

using vlmLegalityRule = vlmVerdict (*)(vlmSolitaireGame& game, const vlmMove& move);

// The rule of a LEGALITY type; the standard rule for codes outside the table.
vlmLegalityRule vlmLegalityRuleFor(std::int32_t type);

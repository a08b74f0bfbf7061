#pragma once
// The one-line description of a pile that the status bar shows while the
// pointer rests on it: its class, what may be built on it and what may be
// moved off it, from the pile's rule settings as they stand and its click
// action; a game's own HINT texts take the place of the generated line.

#include <cstdint>
#include <string>
#include <string_view>

class vlmPile;

namespace vlmRuleText {

// The whole line, e.g. " Tableau: Build down by alternate color - move card
// group (down by alternate color)".
std::string Describe(const vlmPile& pile);
// What may be built on the pile.
std::string BuildPhrase(const vlmPile& pile);
// What may be moved off it; empty for a locked or empty pile and for one
// with a card hint.
std::string MovePhrase(const vlmPile& pile);

// "up by 2 " and the like, for a BUILD (`build`) or MOVE rule.
std::string SequencePhrase(std::int32_t sequence, std::int32_t step, bool build);
std::string_view PatternPhrase(std::int32_t pattern);
// "Ace" .. "King" for ranks 1 to 13; empty otherwise.
std::string_view RankName(std::int32_t rank);
// What a matching click action pairs; empty for other actions.
std::string_view MatchingPhrase(std::int32_t action);

// What the status bar needs as the pointer moves over the table: a new line
// only when the pile under it, or that pile's emptiness, changed.
class Hover {
public:
    enum class Change { none, describe, normal };
    // `pile` is the pile under the pointer, null for none. `describe`: show
    // Describe(*pile); `normal`: the status bar's own text again.
    Change Moved(const vlmPile* pile);

private:
    const vlmPile* last_ = nullptr;
    bool lastEmpty_ = false;
};

} // namespace vlmRuleText

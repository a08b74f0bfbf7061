/*
 * Turns the text of one step into a PlayStep and carries a PlayStep out on a game. Parsing looks
 * at the form alone: first the single words, then a word with an argument, then a move with an
 * arrow. Whether a named pile or card exists is decided when the step is carried out, because only
 * then is there a game to ask. Both halves report failure through their return value and, if the
 * caller passed a string, a reason in it.
 */
#include "cli/PlaySteps.h"

#include "engine/vlmSolitaireGame.h"
#include "engine/vlmTableText.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace quillon::cli {
namespace {

// The result is a view into the caller's text and lives no longer than that. The casts are needed
// because isspace is undefined for negative char values.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// The sizes are compared first because std::equal reads as many characters of b as a has.
bool SameWord(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Decimal digits, all of them; values past int32 saturate (no pile or card
// has such an index, so the step is refused rather than misread).
bool ReadIndex(std::string_view digits, std::int32_t& out) {
    if (digits.empty()) return false;
    std::int64_t v = 0;
    for (char ch : digits) {
        // A sign is refused as well, so the -1 that marks the top card cannot be typed as a
        // number.
        if (ch < '0' || ch > '9') return false;
        // The limit is applied after each digit, so v * 10 + 9 always fits in int64 however long
        // the text is. "99999999999" ends as 2147483647.
        v = std::min<std::int64_t>(v * 10 + (ch - '0'), std::numeric_limits<std::int32_t>::max());
    }
    out = static_cast<std::int32_t>(v);
    return true;
}

// "T0": a type letter and an index.
bool ReadPile(std::string_view text, std::int32_t& type, std::int32_t& index) {
    // The shortest pile is a letter and one digit. The outputs may already be written when this
    // returns false, so the caller must then discard them.
    if (text.size() < 2) return false;
    type = vlmPileTypeOfLetter(text[0]);
    return type != vlmPileType::none && ReadIndex(text.substr(1), index);
}

// "T0" or "T0:3".
bool ReadPileCard(std::string_view text, std::int32_t& type, std::int32_t& index, std::int32_t& card) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
        card = -1;
        return ReadPile(text, type, index);
    }
    // "T0:" fails, as ReadIndex refuses empty digits; a colon always needs a card behind it.
    return ReadPile(text.substr(0, colon), type, index) && ReadIndex(text.substr(colon + 1), card);
}

// Fills the reason if the caller wants one and returns the failure, so that a parse error is a
// single return statement.
std::optional<PlayStep> Malformed(std::string* why, std::string message) {
    if (why) *why = std::move(message);
    return std::nullopt;
}

bool Refuse(std::string* why, std::string message) {
    if (why) *why = std::move(message);
    return false;
}

// Builds the name from the numbers alone, for piles the game lacks and for which there is no
// vlmPile to ask.
std::string PileName(std::int32_t type, std::int32_t index) {
    return vlmPileLetter(type) + std::to_string(index);
}

} // namespace

std::optional<PlayStep> ParsePlayStep(std::string_view raw, std::string* why) {
    const std::string_view text = Trim(raw);
    PlayStep step;
    // An owned copy, since the view ends with the caller's text. It is set before any check
    // because the messages quote it.
    step.text = std::string(text);
    if (text.empty()) return Malformed(why, "empty step");

    static constexpr std::pair<std::string_view, PlayStep::Kind> kWords[] = {
        {"undo", PlayStep::Kind::undo},         {"redo", PlayStep::Kind::redo},
        {"snapshot", PlayStep::Kind::snapshot}, {"backsnap", PlayStep::Kind::backsnap},
        {"restart", PlayStep::Kind::restart},   {"hint", PlayStep::Kind::hint},
        {"automove", PlayStep::Kind::automove},
    };
    // The whole text must equal the word. "undo 2" matches nothing here and is refused below as
    // not a step.
    for (const auto& [word, kind] : kWords) {
        if (!SameWord(text, word)) continue;
        step.kind = kind;
        return step;
    }

    // A blank inside the text means a word with an argument. A move must therefore be written
    // without blanks: "T0 > F1" comes in here with the word "T0" and is refused.
    const std::size_t space = text.find_first_of(" \t");
    if (space != std::string_view::npos) {
        const std::string_view word = text.substr(0, space);
        const std::string_view arg = Trim(text.substr(space));
        if (SameWord(word, "key")) {
            if (arg.size() != 1) return Malformed(why, "'" + step.text + "': key takes one character");
            step.kind = PlayStep::Kind::key;
            step.key = arg[0];
            return step;
        }
        const bool click = SameWord(word, "click");
        const bool rclick = SameWord(word, "rclick");
        const bool dclick = SameWord(word, "dclick");
        if (!click && !rclick && !dclick) return Malformed(why, "'" + step.text + "' is not a step");
        step.kind = click ? PlayStep::Kind::click : rclick ? PlayStep::Kind::rclick : PlayStep::Kind::dclick;
        // A double click needs a card. ReadPileCard accepts "T0" and leaves card at -1, which the
        // extra test turns down.
        const bool ok = dclick ? ReadPileCard(arg, step.fromType, step.fromIndex, step.card) && step.card >= 0
                               : ReadPile(arg, step.fromType, step.fromIndex);
        if (!ok) return Malformed(why, "'" + step.text + "': expected " + (dclick ? "a pile and card, e.g. T0:3" : "a pile, e.g. S0"));
        return step;
    }

    // "T0:3>T5" gives fromIndex 0, card 3 and toIndex 5. The target is read without a card, so
    // "T0>T5:2" is refused, as is a second arrow.
    const std::size_t arrow = text.find('>');
    if (arrow == std::string_view::npos ||
        !ReadPileCard(text.substr(0, arrow), step.fromType, step.fromIndex, step.card) ||
        !ReadPile(text.substr(arrow + 1), step.toType, step.toIndex))
        return Malformed(why, "'" + step.text + "' is not a step (a move is written T0>F1 or T0:3>T5)");
    step.kind = PlayStep::Kind::move;
    return step;
}

bool CarryOutStep(vlmSolitaireGame& game, const PlayStep& step, std::string* why) {
    switch (step.kind) {
    case PlayStep::Kind::move: {
        vlmPile* from = game.PileAt(step.fromType, step.fromIndex);
        vlmPile* to = game.PileAt(step.toType, step.toIndex);
        if (!from) return Refuse(why, "the game has no pile " + PileName(step.fromType, step.fromIndex));
        if (!to) return Refuse(why, "the game has no pile " + PileName(step.toType, step.toIndex));
        if (from == to) return Refuse(why, "a move needs two different piles");
        // Without a card in the step the top one is meant. The range test below also catches an
        // empty pile and must come before From's card is read with At.
        const std::int32_t card = step.card < 0 ? from->TopIndex() : step.card;
        if (card < 0 || card >= from->Count())
            return Refuse(why, vlmPileName(*from) + " has no card " + std::to_string(step.card < 0 ? 0 : card));
        const vlmCardLocation origin{step.fromType, step.fromIndex, card};
        // The target index is one past the present top, the place the first moved card will take:
        // on a pile of four cards, 0 to 3, it is 4.
        const vlmCardLocation target{step.toType, step.toIndex, to->Count()};
        if (!game.PlayMove(vlmMove::CardMove(from->At(card)->serial, origin, target)))
            return Refuse(why, "the rules do not allow this move");
        return true;
    }
    // Refuse runs only if the game returned false, and returns false itself, so the reason is
    // written just for a failure.
    case PlayStep::Kind::undo: return game.Undo() || Refuse(why, "nothing to undo");
    case PlayStep::Kind::redo: return game.Redo() || Refuse(why, "nothing to redo");
    case PlayStep::Kind::snapshot: game.Snapshot(); return true;
    case PlayStep::Kind::backsnap: return game.UndoToSnapshot() || Refuse(why, "no snapshot taken");
    // Deals the same game number again.
    case PlayStep::Kind::restart: game.NewDeal(game.GameNumber()); return true;
    case PlayStep::Kind::click:
    case PlayStep::Kind::rclick:
    case PlayStep::Kind::dclick:
    case PlayStep::Kind::key: return Refuse(why, "pile clicks and keys are not available yet");
    case PlayStep::Kind::hint: return Refuse(why, "hints are not available yet");
    case PlayStep::Kind::automove: return Refuse(why, "automatic play is not available yet");
    }
    // Every enumerator returns above, so only a value outside the enum gets here.
    return Refuse(why, "unknown step");
}

} // namespace quillon::cli

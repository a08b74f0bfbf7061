#include "engine/vlmCommand.h"

#include "engine/vlmSolitaireGame.h"
#include "engine/vlmTableText.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

bool SameWord(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Decimal digits, all of them; values past int32 saturate (no pile or card
// has such an index, so the step is refused rather than misread).
bool ReadIndex(std::string_view digits, std::int32_t& out) {
    if (digits.empty()) return false;
    std::int64_t v = 0;
    for (char ch : digits) {
        if (ch < '0' || ch > '9') return false;
        v = std::min<std::int64_t>(v * 10 + (ch - '0'), std::numeric_limits<std::int32_t>::max());
    }
    out = static_cast<std::int32_t>(v);
    return true;
}

// "T0": a type letter and an index.
bool ReadPile(std::string_view text, std::int32_t& type, std::int32_t& index) {
    if (text.size() < 2) return false;
    type = vlmPileType::OfLetter(text[0]);
    return type != vlmPileType::none && ReadIndex(text.substr(1), index);
}

// "T0" or "T0:3".
bool ReadPileCard(std::string_view text, std::int32_t& type, std::int32_t& index,
                  std::int32_t& card) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
        card = -1;
        return ReadPile(text, type, index);
    }
    return ReadPile(text.substr(0, colon), type, index) && ReadIndex(text.substr(colon + 1), card);
}

std::optional<vlmCommand> Malformed(std::string* why, std::string message) {
    if (why) *why = std::move(message);
    return std::nullopt;
}

vlmCommandResult Refuse(std::string message, vlmRefusal refusal = vlmRefusal::none) {
    return {false, refusal, std::move(message)};
}

vlmCommandResult Done() {
    return {};
}

std::string PileName(std::int32_t type, std::int32_t index) {
    return vlmPileLetter(type) + std::to_string(index);
}

// Whether any click on any pile of the game can run an action.
bool HasActions(const vlmSolitaireGame& game) {
    const vlmRulesSettings& r = game.RulesSettings();
    for (const vlmClassActions* c : {&r.stock, &r.foundation, &r.tableau, &r.reserve, &r.waste})
        if (c->quick != vlmAction::none || c->empty != vlmAction::none) return true;
    if (r.symbolAction != vlmAction::none || r.kludge == vlmKludge::merci ||
        r.kludge == vlmKludge::draw)
        return true;
    for (const vlmPile* pile : game.AllPiles())
        if (pile->quickAction != vlmAction::none) return true;
    return false;
}

// click, rclick and dclick: the pile's empty or quick action; a double
// click on a covered card first tries the once-a-deal draw.
vlmCommandResult Click(vlmSolitaireGame& game, const vlmCommand& step) {
    vlmPile* pile = game.PileAt(step.fromType, step.fromIndex);
    if (!pile)
        return Refuse("the game has no pile " + PileName(step.fromType, step.fromIndex),
                      vlmRefusal::damaged);
    if (!HasActions(game))
        return Refuse("clicks on piles do nothing in this game: it has no actions");
    if (step.card >= 0 && step.card >= pile->Count())
        return Refuse(vlmPileName(*pile) + " has no card " + std::to_string(step.card),
                      vlmRefusal::damaged);
    game.PointAt(pile, step.card);
    const bool secondary = step.kind == vlmCommand::Kind::rclick;
    if (step.kind == vlmCommand::Kind::dclick && step.card >= 0 && step.card < pile->TopIndex() &&
        game.DrawCovered())
        return Done();
    const bool acted = pile->Count() == 0 ? game.RunEmptyAction() : game.RunQuickAction(secondary);
    if (acted) return Done();
    return Refuse("clicking " + vlmPileName(*pile) + " does nothing now");
}

} // namespace

std::optional<vlmCommand> vlmParseCommand(std::string_view raw, std::string* why) {
    const std::string_view text = Trim(raw);
    vlmCommand step;
    step.text = std::string(text);
    if (text.empty()) return Malformed(why, "empty step");

    static constexpr std::pair<std::string_view, vlmCommand::Kind> kWords[] = {
        {"undo", vlmCommand::Kind::undo},         {"redo", vlmCommand::Kind::redo},
        {"snapshot", vlmCommand::Kind::snapshot}, {"backsnap", vlmCommand::Kind::backsnap},
        {"restart", vlmCommand::Kind::restart},   {"hint", vlmCommand::Kind::hint},
        {"automove", vlmCommand::Kind::automove}, {"new", vlmCommand::Kind::newGame},
        {"next", vlmCommand::Kind::next},         {"previous", vlmCommand::Kind::previous},
        {"pause", vlmCommand::Kind::pause},
    };
    for (const auto& [word, kind] : kWords) {
        if (!SameWord(text, word)) continue;
        step.kind = kind;
        return step;
    }

    const std::size_t space = text.find_first_of(" \t");
    if (space != std::string_view::npos) {
        const std::string_view word = text.substr(0, space);
        const std::string_view arg = Trim(text.substr(space));
        if (SameWord(word, "key")) {
            if (arg.size() != 1)
                return Malformed(why, "'" + step.text + "': key takes one character");
            step.kind = vlmCommand::Kind::key;
            step.key = arg[0];
            return step;
        }
        const bool click = SameWord(word, "click");
        const bool rclick = SameWord(word, "rclick");
        const bool dclick = SameWord(word, "dclick");
        if (!click && !rclick && !dclick)
            return Malformed(why, "'" + step.text + "' is not a step");
        step.kind = click    ? vlmCommand::Kind::click
                    : rclick ? vlmCommand::Kind::rclick
                             : vlmCommand::Kind::dclick;
        const bool ok =
            dclick ? ReadPileCard(arg, step.fromType, step.fromIndex, step.card) && step.card >= 0
                   : ReadPile(arg, step.fromType, step.fromIndex);
        if (!ok)
            return Malformed(why, "'" + step.text + "': expected " +
                                      (dclick ? "a pile and card, e.g. T0:3" : "a pile, e.g. S0"));
        return step;
    }

    const std::size_t arrow = text.find('>');
    if (arrow == std::string_view::npos ||
        !ReadPileCard(text.substr(0, arrow), step.fromType, step.fromIndex, step.card) ||
        !ReadPile(text.substr(arrow + 1), step.toType, step.toIndex))
        return Malformed(why,
                         "'" + step.text + "' is not a step (a move is written T0>F1 or T0:3>T5)");
    step.kind = vlmCommand::Kind::move;
    return step;
}

namespace {
vlmCommandResult RunStep(vlmSolitaireGame& game, const vlmCommand& step) {
    using Kind = vlmCommand::Kind;
    switch (step.kind) {
    case Kind::move: {
        vlmPile* from = game.PileAt(step.fromType, step.fromIndex);
        vlmPile* to = game.PileAt(step.toType, step.toIndex);
        if (!from)
            return Refuse("the game has no pile " + PileName(step.fromType, step.fromIndex),
                          vlmRefusal::damaged);
        if (!to)
            return Refuse("the game has no pile " + PileName(step.toType, step.toIndex),
                          vlmRefusal::damaged);
        if (from == to) return Refuse("a move needs two different piles", vlmRefusal::damaged);
        const std::int32_t card = step.card < 0 ? from->TopIndex() : step.card;
        if (card < 0 || card >= from->Count())
            return Refuse(vlmPileName(*from) + " has no card " +
                              std::to_string(step.card < 0 ? 0 : card),
                          vlmRefusal::damaged);
        const vlmCardLocation origin{step.fromType, step.fromIndex, card};
        const vlmCardLocation target{step.toType, step.toIndex, to->Count()};
        const vlmVerdict verdict =
            game.PlayMove(vlmMove::CardMove(from->At(card)->serial, origin, target));
        if (!verdict)
            return Refuse("the rules do not allow this move: " +
                              std::string(vlmRefusalText(verdict.refusal)),
                          verdict.refusal);
        return Done();
    }
    case Kind::undo:
        return game.Undo() ? Done() : Refuse("nothing to undo");
    case Kind::redo:
        return game.Redo() ? Done() : Refuse("nothing to redo");
    case Kind::snapshot:
        game.Snapshot();
        return Done();
    case Kind::backsnap:
        return game.UndoToSnapshot() ? Done() : Refuse("no snapshot taken");
    case Kind::restart:
        game.NewDeal(game.GameNumber());
        return Done();
    case Kind::click:
    case Kind::rclick:
    case Kind::dclick:
        return Click(game, step);
    case Kind::key:
        return Refuse("keys are not available yet");
    case Kind::hint:
        return game.PlayHint() ? Done() : Refuse("no suggested moves available");
    case Kind::automove:
        return game.AutoMove() ? Done() : Refuse("no card can go to a foundation");
    case Kind::newGame:
    case Kind::next:
    case Kind::previous:
    case Kind::pause:
        return Refuse("'" + step.text + "' is a game-control command");
    }
    return Refuse("unknown command");
}
} // namespace

vlmCommandResult vlmRunCommand(vlmSolitaireGame& game, const vlmCommand& step) {
    // A won game takes no more steps; it can only be dealt again.
    if (game.IsEnded() && step.kind != vlmCommand::Kind::restart)
        return Refuse("the game has ended: '" + step.text +
                      "' is refused (restart deals it again)");
    vlmCommandResult result = RunStep(game, step);
    if (result && game.CheckGameEnd()) game.SetEnded(true);
    return result;
}

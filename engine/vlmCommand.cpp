/*
 * Turns a step written as text into a vlmCommand and plays it on a game. Parsing looks only at the
 * text; piles and cards are checked against the table when the step runs. vlmRunCommand turns
 * steps away once the game has ended, hands the others to RunStep, and after a step that was done
 * asks whether the game is over. Clicks and keys set the game's pointer with PointAt before they
 * try the pile's actions, and secondary clicks and keys can go on to search for a move. A refusal
 * comes back as a result carrying words for the player.
 */
#include "engine/vlmCommand.h"

#include "engine/vlmSolitaireGame.h"
#include "engine/vlmTableText.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace {

// The result is a view into the caller's text and lives only as long as that text; a string of
// blanks gives an empty view. The casts are needed because isspace is undefined for a negative
// char.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

bool SameWord(std::string_view a, std::string_view b) {
    // The sizes are compared first because this form of std::equal reads b for as many characters
    // as a has and would run past a shorter b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Decimal digits, all of them; values past int32 saturate (no pile or card
// has such an index, so the step is refused rather than misread).
bool ReadIndex(std::string_view digits, std::int32_t& out) {
    // Makes "T0:" fail: the text after its colon is empty and must not pass for card 0.
    if (digits.empty()) return false;
    std::int64_t v = 0;
    for (char ch : digits) {
        if (ch < '0' || ch > '9') return false;
        // Capping after each digit keeps v at or below 2147483647, so the next v * 10 + 9 fits
        // easily in 64 bits. 99999999999 reads as 2147483647, however many digits follow.
        v = std::min<std::int64_t>(v * 10 + (ch - '0'), std::numeric_limits<std::int32_t>::max());
    }
    out = static_cast<std::int32_t>(v);
    return true;
}

// "T0": a type letter and an index.
bool ReadPile(std::string_view text, std::int32_t& type, std::int32_t& index) {
    if (text.size() < 2) return false;
    // type is written even when the index then fails to read, so the outputs mean something only
    // after a true result.
    type = vlmPileType::OfLetter(text[0]);
    return type != vlmPileType::none && ReadIndex(text.substr(1), index);
}

// "T0" or "T0:3".
bool ReadPileCard(std::string_view text, std::int32_t& type, std::int32_t& index,
                  std::int32_t& card) {
    // Splits at the first colon, so "T0:3:4" leaves "3:4" as the card, which ReadIndex turns down.
    // Without a colon the card becomes -1, the top card.
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
        card = -1;
        return ReadPile(text, type, index);
    }
    return ReadPile(text.substr(0, colon), type, index) && ReadIndex(text.substr(colon + 1), card);
}

// `why` may be null, as it is by default, so the message is stored only when the caller gave a
// place for it.
std::optional<vlmCommand> Malformed(std::string* why, std::string message) {
    if (why) *why = std::move(message);
    return std::nullopt;
}

// The default code suits refusals that no move rule stands behind; steps naming a pile or card
// that does not exist pass vlmRefusal::damaged instead.
vlmCommandResult Refuse(std::string message, vlmRefusal refusal = vlmRefusal::none) {
    return {false, refusal, std::move(message)};
}

vlmCommandResult Done() {
    return {};
}

// Built from the step's own codes, because after a failed lookup there is no pile object to name.
std::string PileName(std::int32_t type, std::int32_t index) {
    return vlmPileLetter(type) + std::to_string(index);
}

// Whether any click on any pile of the game can run an action.
bool HasActions(const vlmSolitaireGame& game) {
    const vlmRulesSettings& r = game.RulesSettings();
    for (const vlmClassActions* c : {&r.stock, &r.foundation, &r.tableau, &r.reserve, &r.waste})
        if (c->quick != vlmAction::none || c->empty != vlmAction::none) return true;
    // The merci and draw kludges count as having actions even when every action setting is none,
    // so clicks in such games are not refused outright.
    if (r.symbolAction != vlmAction::none || r.kludge == vlmKludge::merci ||
        r.kludge == vlmKludge::draw)
        return true;
    // A pile may have a quick action of its own while its class settings are none, so the piles
    // are also asked one by one.
    for (const vlmPile* pile : game.AllPiles())
        if (pile->quickAction != vlmAction::none) return true;
    return false;
}

// Fills refusal only when it returns null. A card of -1 passes even on an empty pile, whose empty
// action may still run; card 3 of a pile with three cards is refused, as its last index is 2.
vlmPile* PileOf(vlmSolitaireGame& game, const vlmCommand& step, vlmCommandResult& refusal) {
    vlmPile* pile = game.PileAt(step.fromType, step.fromIndex);
    if (!pile)
        refusal = Refuse("the game has no pile " + PileName(step.fromType, step.fromIndex),
                         vlmRefusal::damaged);
    else if (step.card >= 0 && step.card >= pile->Count())
        refusal = Refuse(vlmPileName(*pile) + " has no card " + std::to_string(step.card),
                         vlmRefusal::damaged);
    else
        return pile;
    return nullptr;
}

// Key codes the keyboard reads as undo: Backspace, and Delete, which types '.'.
constexpr std::int32_t kBackspace = 8;
constexpr std::int32_t kDelete = 46;

// A pile whose top card is blocked takes no clicks and no keys.
bool TopBlocked(const vlmPile& pile) {
    // An empty pile has no top card and so does not count as blocked, which lets callers go on to
    // its empty action.
    const vlmCard* top = pile.Top();
    return top && top->blocked;
}

// Plays the move found for a run as the player's move; the error sound
// when there is none.
vlmCommandResult PlayFound(vlmSolitaireGame& game, bool found, const vlmMove& move,
                           const std::string& none) {
    // found is tested first, since after a failed search the move may be incomplete and must not
    // be played. A found move that the game then declines gets the same sound and words.
    if (found && game.PlayMove(move)) return Done();
    game.Table().PlaySound(vlmSound::error);
    return Refuse(none);
}

// click P: the left button on a pile - its empty action, or its quick
// action (in a matching game this selects the top card). Picking cards up
// to drag them is a move step.
vlmCommandResult Click(vlmSolitaireGame& game, const vlmCommand& step) {
    vlmCommandResult refusal;
    vlmPile* pile = PileOf(game, step, refusal);
    if (!pile) return refusal;
    if (!HasActions(game))
        return Refuse("clicks on piles do nothing in this game: it has no actions");
    // The actions take no pile argument; the pointer set here tells them which pile was clicked,
    // so it has to come first.
    game.PointAt(pile, step.card);
    const bool acted = pile->Count() == 0 ? game.RunEmptyAction() : game.RunQuickAction(false);
    if (acted) return Done();
    return Refuse("clicking " + vlmPileName(*pile) + " does nothing now");
}

// rclick P[:i] and dclick P:i: the once-a-deal draw of a covered card, then
// the pile's actions, then the best move for the run from the card clicked.
// They differ only in the button the quick action is told about.
vlmCommandResult SecondaryClick(vlmSolitaireGame& game, const vlmCommand& step) {
    vlmCommandResult refusal;
    vlmPile* pile = PileOf(game, step, refusal);
    if (!pile) return refusal;
    game.PointAt(pile, step.card);
    // Tried before the blocked test, which would otherwise turn the click away from a pile with a
    // blocked top before the draw had its chance.
    if (game.DrawCovered()) return Done();
    if (TopBlocked(*pile)) {
        game.Table().PlaySound(vlmSound::error);
        return Refuse(vlmPileName(*pile) + " is blocked");
    }
    if (pile->Count() == 0) {
        if (game.RunEmptyAction()) return Done();
        return Refuse("clicking " + vlmPileName(*pile) + " does nothing now");
    }
    // An action can run without adding a record. The last record then belongs to an earlier step,
    // and without this position to compare with, an old redeal there would be taken for this
    // click's.
    const std::int32_t before = game.History().Position();
    if (game.RunQuickAction(step.kind == vlmCommand::Kind::rclick)) {
        // Turning the waste back leaves a new card under the pointer, which
        // the click goes on with; any other action was the whole click.
        const vlmMove* made = game.History().At(game.History().Position() - 1);
        if (game.History().Position() == before || !made || made->kind != vlmMoveKind::redeal)
            return Done();
    }
    // A redeal can leave the clicked pile without cards, and the lookup below needs one.
    if (pile->Count() == 0) return Refuse(vlmPileName(*pile) + " is empty now");
    // The index is checked again because an action may have changed the pile since PileOf. Card 3
    // stays 3 while five cards lie there; with two left it falls back to the top card, 1, as -1
    // does.
    const std::int32_t at =
        step.card >= 0 && step.card < pile->Count() ? step.card : pile->TopIndex();
    const vlmCardLocation origin{step.fromType, step.fromIndex, at};
    vlmMove move = vlmMove::CardMove(pile->At(at)->serial, origin, {});
    // The move starts with an empty target for FindTarget to fill, and no target is looked for
    // when the run itself cannot be moved.
    const bool found = game.CanMoveCarriedRun(origin) && game.FindTarget(move);
    return PlayFound(game, found, move,
                     "no move for the cards from " + vlmPileName(*pile) + " card " +
                         std::to_string(at));
}

// key C: a typed key selects the first pile whose shortcut it completes
// (alone, or after the previous key) and plays it as the keyboard does;
// Backspace and Delete ('.') undo.
vlmCommandResult Key(vlmSolitaireGame& game, const vlmCommand& step) {
    // Upper-casing makes 'a' and 'A' the same key and leaves the two undo codes, 8 and 46,
    // unchanged.
    const std::int32_t code = std::toupper(static_cast<unsigned char>(step.key));
    if (code == kBackspace || code == kDelete)
        return game.Undo() ? Done() : Refuse("nothing to undo");
    // Read before SetLastKey overwrites it, since a pile with a shortcutPrefix needs both keys:
    // 'a' then 'b' asks for a match of 'A' and 'B'. The new key is stored even when no pile
    // answers, so it can begin such a pair. The undo keys returned above and leave the stored key
    // alone.
    const std::int32_t previous = game.LastKey();
    game.SetLastKey(code);
    vlmPile* pile = nullptr;
    for (vlmPile* candidate : game.AllPiles()) {
        const bool match = candidate->shortcutPrefix == 0
                               ? candidate->MatchesShortcut(code, 0)
                               : candidate->MatchesShortcut(previous, code);
        if (match) {
            pile = candidate;
            break;
        }
    }
    if (!pile) return Refuse("no pile answers the key '" + std::string(1, step.key) + "'");
    game.PointAt(pile, -1);
    if (TopBlocked(*pile)) {
        game.Table().PlaySound(vlmSound::error);
        return Refuse(vlmPileName(*pile) + " is blocked");
    }
    if (pile->Count() == 0) {
        if (game.RunEmptyAction()) return Done();
        return Refuse(vlmPileName(*pile) + " is empty and its key does nothing");
    }
    if (game.RunQuickAction(false)) return Done();
    vlmMove move;
    // A key names no card, so the search gets the pile with card index 0 and fills the whole move,
    // where a secondary click asks only for a target.
    const bool found =
        game.FindRunAndTarget(vlmCardLocation{pile->PileType(), pile->typeIndex, 0}, move);
    return PlayFound(game, found, move, "no move for the cards of " + vlmPileName(*pile));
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
        // The whole text must equal the word; "undo now" falls through to the forms with an
        // argument and is refused there.
        if (!SameWord(text, word)) continue;
        step.kind = kind;
        return step;
    }

    // A step with a blank inside does not reach the move form below, so "T0 > F1" is refused here
    // as an unknown word.
    const std::size_t space = text.find_first_of(" \t");
    if (space != std::string_view::npos) {
        const std::string_view word = text.substr(0, space);
        const std::string_view arg = Trim(text.substr(space));
        if (SameWord(word, "key")) {
            // The size counts bytes, so a character encoded in several bytes is refused.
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
        // The test for card >= 0 turns away "dclick T0", which ReadPileCard accepts with card -1.
        // The other clicks use ReadPile, so "click T0:3" fails on the colon.
        const bool ok =
            dclick ? ReadPileCard(arg, step.fromType, step.fromIndex, step.card) && step.card >= 0
                   : ReadPile(arg, step.fromType, step.fromIndex);
        if (!ok)
            return Malformed(why, "'" + step.text + "': expected " +
                                      (dclick ? "a pile and card, e.g. T0:3" : "a pile, e.g. S0"));
        return step;
    }

    // "T0:3>T5" gives type 3, index 0, card 3 and target type 3, index 5. The target takes no
    // card, so "T0>F1:2" fails, as does a second '>'.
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
        // On an empty pile the range test below refuses the step, and its message then names card
        // 0 rather than a negative index.
        const std::int32_t card = step.card < 0 ? from->TopIndex() : step.card;
        if (card < 0 || card >= from->Count())
            return Refuse(vlmPileName(*from) + " has no card " +
                              std::to_string(step.card < 0 ? 0 : card),
                          vlmRefusal::damaged);
        const vlmCardLocation origin{step.fromType, step.fromIndex, card};
        // The first card moved lands at the present count: on a pile holding cards 0..3 it becomes
        // card 4. Undoing a card move looks for the card at the recorded target index.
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
        // Passing the current number deals the same game again.
        game.NewDeal(game.GameNumber());
        return Done();
    case Kind::click:
        return Click(game, step);
    case Kind::rclick:
    case Kind::dclick:
        return SecondaryClick(game, step);
    case Kind::key:
        return Key(game, step);
    case Kind::hint:
        return game.PlayHint() ? Done() : Refuse("no suggested moves available");
    case Kind::automove:
        // Asked separately so that a game without automatic play gets its own reason, not the one
        // for having no card to move.
        if (game.Table().Rules().autoplay == vlmAutoplay::none)
            return Refuse("the game has no automatic play");
        return game.AutoMove() ? Done() : Refuse("no card can go to a foundation");
    case Kind::newGame:
    case Kind::next:
    case Kind::previous:
    case Kind::pause:
        return Refuse("'" + step.text + "' is a game-control command");
    }
    // Each named kind returns inside the switch, so only a value outside the enum's names gets
    // here. With no default case, a compiler can warn about a new kind left unhandled.
    return Refuse("unknown command");
}
} // namespace

vlmCommandResult vlmRunCommand(vlmSolitaireGame& game, const vlmCommand& step) {
    // A won game takes no more steps; it can only be dealt again.
    if (game.IsEnded() && step.kind != vlmCommand::Kind::restart)
        return Refuse("the game has ended: '" + step.text +
                      "' is refused (restart deals it again)");
    vlmCommandResult result = RunStep(game, step);
    // Asked only after a step that was done, and after any kind of step, since a click, key, hint
    // or automove can finish a game as well as a move.
    if (result && game.CheckGameEnd()) game.SetEnded(true);
    return result;
}

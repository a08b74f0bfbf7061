/*
 * Turns cards, piles, moves and whole tables into text without changing them. The pieces build on
 * each other: card names make up a pile line, and pile lines make up both the short table text,
 * which adds score, result and move count, and the longer state dump, which adds settings and
 * counters for comparing two tables.
 */
#include "engine/vlmTableText.h"

#include "engine/vlmGameEnd.h"
#include "engine/vlmSolitaireGame.h"

#include <sstream>

namespace {

// Indexed by rank less one, with T for ten so that each name is two characters long.
constexpr std::string_view kRanks = "A23456789TJQK";
constexpr std::string_view kSuits = "CDHS";

void WriteSet(std::ostringstream& out, const vlmPileTypeSet& set) {
    for (const auto& e : set.entries)
        out << ' ' << e.allowed << '/' << e.highIndex << '/' << e.lowIndex;
}

void WritePile(std::ostringstream& out, const vlmPile& pile) {
    out << vlmPileLine(pile) << " |";
    // One mark per card in the order of the line before it: three cards with the middle one
    // blocked give ".b.".
    for (std::int32_t i = 0; i < pile.Count(); ++i) out << (pile.At(i)->blocked ? 'b' : '.');
    // A comparison of two dumps sees only what is written here, so a new pile setting needs its
    // place in this list.
    out << " locked " << pile.locked << " from " << pile.canMoveFrom << " onto " << pile.canBuildOn
        << " quick " << pile.quickAction << " face " << pile.faceRule << " base " << pile.base
        << " terminus " << pile.terminus << " move " << pile.moveSeq << '/' << pile.movePattern
        << '/' << pile.moveStep << '/' << pile.moveMax << '/' << pile.moveMin << " build "
        << pile.buildSeq << '/' << pile.buildPattern << '/' << pile.buildStep << '/'
        << pile.buildMax << '/' << pile.buildMin << " suit " << pile.suitRestriction << " redeals "
        << pile.redealLimit << '/' << pile.redealsUsed << " start " << pile.startCount << '/'
        << pile.startRank << '/' << pile.startSuit << '/' << pile.startFace << " dealt "
        << pile.baseDealt << '/' << pile.baseFromFoundation << " symbol " << pile.emptySymbol
        << " sets";
    WriteSet(out, pile.sourceSet);
    WriteSet(out, pile.targetSet);
    WriteSet(out, pile.fillSet);
    out << '\n';
}

} // namespace

std::string vlmCardName(const vlmCard& card) {
    // Both tests must precede the lookup, which needs a rank and a suit of at least 1. Rank 11 and
    // suit 3 read entries 10 and 2, giving "JH".
    if (card.IsJoker()) return "JK";
    if (!card.HasRank()) return "??";
    return {kRanks[static_cast<std::size_t>(card.Rank() - 1)],
            kSuits[static_cast<std::size_t>(card.Suit() - 1)]};
}

char vlmPileLetter(std::int32_t pileType) {
    return vlmPileType::Letter(pileType);
}

std::int32_t vlmPileTypeOfLetter(char letter) {
    return vlmPileType::OfLetter(letter);
}

namespace {
std::string PlaceText(const vlmCardLocation& at) {
    // The number becomes a string first, so the letter is joined to it as text and not added as an
    // integer.
    return vlmPileLetter(at.pileType) + std::to_string(at.pileIndex);
}
} // namespace

std::string vlmMoveText(const vlmMove& move) {
    switch (move.kind) {
    case vlmMoveKind::cardMove:
        return PlaceText(move.from) + ":" + std::to_string(move.from.cardIndex) + ">" +
               PlaceText(move.to);
    case vlmMoveKind::redeal:
        return "redeal";
    case vlmMoveKind::pair:
        return "pair " + std::to_string(move.a) + " " + std::to_string(move.b);
    case vlmMoveKind::valueList: {
        std::string text = "values";
        // The second bound keeps the loop inside the fixed array even if a record's n is larger.
        for (std::int32_t i = 0; i < move.n && i < vlmMove::kMaxValues; ++i)
            text += " " + std::to_string(move.values[static_cast<std::size_t>(i)]);
        return text;
    }
    case vlmMoveKind::cardState:
        return "card " + std::to_string(move.a) + " " + std::to_string(move.b);
    case vlmMoveKind::pileAction:
        return "action " + std::to_string(move.b);
    case vlmMoveKind::compound: {
        std::string text;
        // Parts are written by recursion, and the joiner is left out while the text is still
        // empty. Dealing from a stock of 24 to two wastes gives "S0:23>W0 + S0:22>W1"; a compound
        // without parts gives an empty string.
        for (const vlmMove& part : move.Subs())
            text += (text.empty() ? "" : " + ") + vlmMoveText(part);
        return text;
    }
    default:
        return "empty";
    }
}

std::string_view vlmPileTypeName(std::int32_t pileType) {
    return vlmPileType::Name(pileType);
}

std::string vlmPileName(const vlmPile& pile) {
    std::string name(1, vlmPileLetter(pile.PileType()));
    name += std::to_string(pile.typeIndex);
    return name;
}

std::string vlmPileLine(const vlmPile& pile) {
    std::string line = vlmPileName(pile);
    line += ':';
    for (std::int32_t i = 0; i < pile.Count(); ++i) {
        const vlmCard& card = *pile.At(i);
        // Each card brings its own leading space, so an empty pile ends at the colon. Brackets
        // mark a face-down card but its name is still shown, so this text reveals hidden cards.
        line += card.faceDown ? " [" : " ";
        line += vlmCardName(card);
        if (card.faceDown) line += ']';
    }
    return line;
}

std::string vlmTableText(const vlmSolitaireGame& game) {
    std::string text = game.Name();
    text += " #";
    text += std::to_string(game.GameNumber());
    text += '\n';
    for (const vlmPile* pile : game.AllPiles()) {
        text += vlmPileLine(*pile);
        text += '\n';
    }
    text += "score: ";
    text += std::to_string(vlmGetScore(game.Table()));
    text += "\nwon: ";
    text += vlmCheckGameEnd(game.Table()) ? "yes\n" : "no\n";
    const vlmMoveHistory& history = game.History();
    text += "moves: ";
    // Applied records over all records kept: with two of five undone this reads "3/5".
    text += std::to_string(history.Position());
    text += '/';
    text += std::to_string(history.Count());
    text += '\n';
    return text;
}

std::string vlmTableState(const vlmTable& table) {
    std::ostringstream out;
    for (const vlmPile* pile : table.AllPiles()) WritePile(out, *pile);
    // The work pile is not among AllPiles, so it is written separately, after them.
    WritePile(out, table.Work());
    const vlmRulesSettings& r = table.Rules();
    // These values carry no labels and are told apart by order alone, so dumps compare only when
    // written with the same field order.
    out << "rules " << r.goalObject << ' ' << r.scoring << ' ' << r.autoplay << ' ' << r.forceAction
        << ' ' << r.update << ' ' << r.find << ' ' << r.legality << ' ' << r.kludge << ' '
        << r.symbolAction << ' ' << r.symbolLimit << ' ' << r.stock.quick << '/' << r.stock.empty
        << ' ' << r.stockDealCount << ' ' << r.stockLimit << ' ' << r.foundation.quick << '/'
        << r.foundation.empty << ' ' << r.tableau.quick << '/' << r.tableau.empty << ' '
        << r.reserve.quick << '/' << r.reserve.empty << ' ' << r.waste.quick << '/' << r.waste.empty
        << '\n';
    // The passing groups appear by card count only, so two dumps can match while different cards
    // lie in them.
    out << "carried " << table.Carried().Count() << " scratch " << table.Scratch().Count()
        << " special " << table.SpecialMovesUsed() << '\n';
    return out.str();
}

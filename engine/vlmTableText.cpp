#include "engine/vlmTableText.h"

#include "engine/vlmSolitaireGame.h"

namespace {

constexpr std::string_view kRanks = "A23456789TJQK";
constexpr std::string_view kSuits = "CDHS";

} // namespace

std::string vlmCardName(const vlmCard& card) {
    if (card.IsJoker()) return "JK";
    if (!card.HasRank()) return "??";
    return {kRanks[static_cast<std::size_t>(card.Rank() - 1)], kSuits[static_cast<std::size_t>(card.Suit() - 1)]};
}

char vlmPileLetter(std::int32_t pileType) { return vlmPileType::Letter(pileType); }

std::int32_t vlmPileTypeOfLetter(char letter) { return vlmPileType::OfLetter(letter); }

std::string_view vlmPileTypeName(std::int32_t pileType) { return vlmPileType::Name(pileType); }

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
    // Scoring and the end of a game are not part of the engine yet; a dash
    // says so rather than showing a value nobody computed.
    text += "score: -\n";
    text += "won: -\n";
    const vlmMoveHistory& history = game.History();
    text += "moves: ";
    text += std::to_string(history.Position());
    text += '/';
    text += std::to_string(history.Count());
    text += '\n';
    return text;
}

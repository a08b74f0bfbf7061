#include "engine/vlmTableText.h"

#include "engine/vlmSolitaireGame.h"

namespace {

constexpr std::string_view kRanks = "A23456789TJQK";
constexpr std::string_view kSuits = "CDHS";
constexpr std::string_view kLetters = "SFTRWY"; // pile types 1..6

} // namespace

std::string vlmCardName(const vlmCard& card) {
    if (card.IsJoker()) return "JK";
    if (!card.HasRank()) return "??";
    return {kRanks[static_cast<std::size_t>(card.Rank() - 1)], kSuits[static_cast<std::size_t>(card.Suit() - 1)]};
}

char vlmPileLetter(std::int32_t pileType) {
    if (!vlmPileType::IsValid(pileType)) return '?';
    return kLetters[static_cast<std::size_t>(pileType - vlmPileType::kFirst)];
}

std::int32_t vlmPileTypeOfLetter(char letter) {
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    const std::size_t at = kLetters.find(letter);
    return at == std::string_view::npos ? vlmPileType::none : static_cast<std::int32_t>(at) + vlmPileType::kFirst;
}

std::string_view vlmPileTypeName(std::int32_t pileType) {
    switch (pileType) {
    case vlmPileType::stock: return "stock";
    case vlmPileType::foundation: return "foundation";
    case vlmPileType::tableau: return "tableau";
    case vlmPileType::reserve: return "reserve";
    case vlmPileType::waste: return "waste";
    case vlmPileType::symbol: return "symbol";
    default: return "none";
    }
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

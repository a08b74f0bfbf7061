/*
 * Turns cards into short text; DeckNames passes each deck card in a range to CardName.
 */
#include "CardNames.h"

std::string CardName(const vlmCard& card) {
    if (card.IsJoker()) return "JOKER";
    if (!card.HasRank()) return "--";
    static const char* const kRanks[] = {"A", "2", "3",  "4", "5", "6", "7",
                                         "8", "9", "10", "J", "Q", "K"};
    static const char kSuits[] = "CDHS";
    // Ranks and suits both count from 1, so rank 12 with suit 4 reads "QS".
    return std::string(kRanks[card.Rank() - 1]) + kSuits[card.Suit() - 1];
}

std::vector<std::string> DeckNames(const vlmDeck& deck, int first, int n) {
    std::vector<std::string> names;
    for (int i = first; i < first + n; ++i) names.push_back(CardName(*deck.CardAt(i)));
    return names;
}

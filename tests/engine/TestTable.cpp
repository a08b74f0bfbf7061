/*
 * Turns a short text picture of a table, such as "F0: 5H | T0: 7H [2C]", into a playable game, and
 * turns piles back into the same notation for comparison. The constructor parses the whole layout
 * first, makes enough piles in a definition, builds the game from it and then pushes the cards by
 * hand. After that, tests name piles as "T0" and moves as "T0:3>T1", both read by one location
 * parser. Faulty layouts and unknown piles or cards are recorded as test failures, while an
 * unreadable move comes back as a default one.
 */
#include "TestTable.h"

#include <cctype>
#include <charconv>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A character's position plus one is its number: A is 1, T is 10, K is 13, and C, D, H, S are 1 to
// 4. Cards() indexes the same strings backwards, so reordering them changes both directions.
constexpr std::string_view kRanks = "A23456789TJQK";
constexpr std::string_view kSuits = "CDHS";
// The position plus one is used directly as a pile type, S being 1 and Y 6, so the order must
// agree with the vlmPileType values.
constexpr std::string_view kPileLetters = "SFTRWY";

std::int32_t TypeOf(char letter) {
    const auto at =
        kPileLetters.find(static_cast<char>(std::toupper(static_cast<unsigned char>(letter))));
    return at == std::string_view::npos ? 0 : static_cast<std::int32_t>(at) + 1;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Reads a number at the front of `s`; -1 when there is none.
std::int32_t TakeNumber(std::string_view& s) {
    // Only a successful read advances the view; on failure the text stays, and callers notice it
    // by the negative result or the leftover characters.
    std::int32_t value = -1;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (error != std::errc()) return -1;
    s.remove_prefix(static_cast<std::size_t>(end - s.data()));
    return value;
}

// "T12" or "T12:3" (the card index, -1 when absent).
bool ParseLocation(std::string_view s, std::int32_t& type, std::int32_t& index,
                   std::int32_t& card) {
    s = Trim(s);
    if (s.empty()) return false;
    type = TypeOf(s.front());
    s.remove_prefix(1);
    index = TakeNumber(s);
    card = -1;
    if (!s.empty() && s.front() == ':') {
        s.remove_prefix(1);
        card = TakeNumber(s);
        if (card < 0) return false;
    }
    // Leftover text makes the location invalid, so "T1x" is refused rather than read as T1.
    return type != 0 && index >= 0 && s.empty();
}

struct CardText {
    std::int32_t rank = 0;
    std::int32_t suit = 0;
    bool faceDown = false;
    bool blocked = false;
};

struct PileText {
    std::int32_t type = 0;
    std::int32_t index = 0;
    std::int32_t capacity = 0;
    std::vector<CardText> cards;
};

bool ParseCard(std::string_view token, CardText& out) {
    // "[7H]" is face down and blocked, "7H*" is face up but blocked. The two forms can't be
    // combined: "[7H*]" leaves three characters and is refused.
    if (token.size() >= 2 && token.front() == '[' && token.back() == ']') {
        out.faceDown = out.blocked = true;
        token = token.substr(1, token.size() - 2);
    } else if (!token.empty() && token.back() == '*') {
        out.blocked = true;
        token.remove_suffix(1);
    }
    // Ten is written T, so "10H" fails here. Unlike pile letters, ranks and suits must be upper
    // case.
    if (token.size() != 2) return false;
    const auto rank = kRanks.find(token[0]);
    const auto suit = kSuits.find(token[1]);
    if (rank == std::string_view::npos || suit == std::string_view::npos) return false;
    out.rank = static_cast<std::int32_t>(rank) + 1;
    out.suit = static_cast<std::int32_t>(suit) + 1;
    return true;
}

std::vector<PileText> ParseLayout(std::string_view layout) {
    std::vector<PileText> piles;
    while (!layout.empty()) {
        const auto end = layout.find_first_of("|\n");
        std::string_view entry = Trim(layout.substr(0, end));
        layout = end == std::string_view::npos ? std::string_view{} : layout.substr(end + 1);
        if (entry.empty()) continue;
        const auto colon = entry.find(':');
        PileText pile;
        std::string_view name = Trim(entry.substr(0, colon));
        pile.type = name.empty() ? 0 : TypeOf(name.front());
        name.remove_prefix(name.empty() ? 0 : 1);
        pile.index = TakeNumber(name);
        // An optional capacity follows the index: "T0/20:" asks for 20.
        if (!name.empty() && name.front() == '/') {
            name.remove_prefix(1);
            pile.capacity = TakeNumber(name);
        }
        // A missing colon is caught only here; until then the whole entry was taken as the name.
        if (pile.type == 0 || pile.index < 0 || !name.empty() || colon == std::string_view::npos) {
            ADD_FAILURE() << "bad pile entry: " << entry;
            continue;
        }
        std::string_view cards = entry.substr(colon + 1);
        while (!(cards = Trim(cards)).empty()) {
            const auto space = cards.find(' ');
            CardText card;
            if (!ParseCard(cards.substr(0, space), card))
                ADD_FAILURE() << "bad card in: " << entry;
            else
                pile.cards.push_back(card);
            // The space stays in front and the next Trim drops it, so runs of spaces yield no
            // empty cards.
            cards = space == std::string_view::npos ? std::string_view{} : cards.substr(space);
        }
        piles.push_back(std::move(pile));
    }
    return piles;
}

} // namespace

vlmTestTable::vlmTestTable(std::string_view layout, const vlmRulesSettings& rules,
                           std::int32_t decks) {
    const std::vector<PileText> layoutPiles = ParseLayout(layout);
    vlmGameDefinition definition;
    definition.rules = rules;
    definition.table.deckCount = decks;
    for (const PileText& pileText : layoutPiles) {
        // Piles are added until the index exists: "T2" alone also creates T0 and T1, both empty.
        while (definition.piles.CountOf(pileText.type) <= pileText.index)
            if (!definition.piles.Add(pileText.type)) {
                ADD_FAILURE() << "no room for pile type " << pileText.type;
                break;
            }
        vlmPile* pile = definition.piles.Find(pileText.type, pileText.index);
        if (pile && pileText.capacity > 0)
            pile->Initialize(static_cast<std::uint32_t>(pileText.capacity));
    }
    game_ = std::make_unique<vlmSolitaireGame>(std::move(definition));
    std::int32_t serial = 0;
    for (const PileText& pileText : layoutPiles) {
        vlmPile* pile = game_->PileAt(pileText.type, pileText.index);
        for (const CardText& c : pileText.cards) {
            // Serials follow the order of the text across piles: in "F0: 5H | T0: 7H" the five
            // gets 0 and the seven 1. SetFace then gives the card its written face, so repeated
            // cards are accepted.
            vlmCard* card = game_->Table().CardBySerial(serial++);
            if (!card || !pile) {
                ADD_FAILURE() << "more cards than the deck holds";
                return;
            }
            card->SetFace(c.rank, c.suit);
            pile->Push(card);
            // Set after the push, so the flags written in the layout have the last word.
            card->faceDown = c.faceDown;
            card->blocked = c.blocked;
        }
    }
}

vlmPile& vlmTestTable::operator[](std::string_view name) {
    std::int32_t type = 0, index = 0, card = 0;
    if (ParseLocation(name, type, index, card))
        if (vlmPile* pile = game_->PileAt(type, index)) return *pile;
    ADD_FAILURE() << "no pile " << name;
    // A reference must refer to something, so the work pile is returned once the failure is
    // recorded.
    return game_->Table().Work();
}

vlmCard& vlmTestTable::card(std::string_view pile, std::int32_t i) {
    vlmPile& p = (*this)[pile];
    // A negative index asks for the top card.
    vlmCard* card = p.At(i < 0 ? p.TopIndex() : i);
    if (!card) {
        ADD_FAILURE() << "no card " << i << " in " << pile;
        return game_->Table().Work().anchor;
    }
    return *card;
}

vlmMove vlmTestTable::Move(std::string_view step) {
    const auto arrow = step.find('>');
    std::int32_t fromType = 0, fromIndex = 0, fromCard = 0, toType = 0, toIndex = 0, toCard = 0;
    if (arrow == std::string_view::npos ||
        !ParseLocation(step.substr(0, arrow), fromType, fromIndex, fromCard) ||
        !ParseLocation(step.substr(arrow + 1), toType, toIndex, toCard))
        return {};
    const vlmPile* from = game_->PileAt(fromType, fromIndex);
    const vlmPile* to = game_->PileAt(toType, toIndex);
    // Without card indexes, the move takes the top card and lands after the target's last one:
    // onto a pile of two, the target index is 2.
    if (fromCard < 0) fromCard = from && from->Count() > 0 ? from->TopIndex() : 0;
    if (toCard < 0) toCard = to ? to->Count() : 0;
    const vlmCard* moved = from ? from->At(fromCard) : nullptr;
    return vlmMove::CardMove(moved ? moved->serial : -1, {fromType, fromIndex, fromCard},
                             {toType, toIndex, toCard});
}

std::string vlmTestTable::Cards(std::string_view name) {
    const vlmPile& pile = (*this)[name];
    std::string text;
    for (std::int32_t i = 0; i < pile.Count(); ++i) {
        const vlmCard& c = *pile.At(i);
        std::string card = c.HasRank() ? std::string{kRanks[static_cast<std::size_t>(c.Rank() - 1)],
                                                     kSuits[static_cast<std::size_t>(c.Suit() - 1)]}
                                       : std::string("??");
        // Brackets win over the star, so a face-down card reads the same whether blocked or not;
        // check the flag itself where that matters.
        if (c.faceDown)
            card = "[" + card + "]";
        else if (c.blocked)
            card += "*";
        text += (text.empty() ? "" : " ") + card;
    }
    return text;
}

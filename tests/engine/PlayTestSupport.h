#pragma once
// Games for the play tests, read from GAME text held in the test through the
// same reader the program uses, and short views of their piles.

#include "definitions/vlmGameCatalogue.h"
#include "definitions/vlmTemplateReader.h"
#include "engine/vlmSolitaireGame.h"
#include "engine/vlmTableText.h"
#include "lib/clXMLDocument.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::test {

// A game named T whose GAME element holds `body`, dealt as `number`.
class PlayGame {
public:
    explicit PlayGame(std::string_view body, std::int32_t number = 1, std::int32_t year = 2026) {
        auto doc = std::make_unique<clXMLDocument>();
        doc->Parse("<VELMORA><GAME name=\"T\">" + std::string(body) + "</GAME></VELMORA>");
        if (!catalogue_.Load(std::move(doc), nullptr) || catalogue_.Count() == 0) {
            ADD_FAILURE() << "no game in: " << body;
            return;
        }
        vlmGameDefinition definition;
        clFailure failure;
        if (!vlmTemplateReader::Read(*catalogue_.At(0), definition, &failure)) {
            ADD_FAILURE() << failure.message;
            return;
        }
        game_ = std::make_unique<vlmSolitaireGame>(std::move(definition), "T");
        game_->SetCalendarYear(year);
        game_->NewDeal(number);
    }

    explicit operator bool() const { return game_ != nullptr; }
    vlmSolitaireGame& operator*() const { return *game_; }
    vlmSolitaireGame* operator->() const { return game_.get(); }

private:
    vlmGameCatalogue catalogue_;
    std::unique_ptr<vlmSolitaireGame> game_;
};

// The messages (as "title: text") and sounds a game sends out.
struct EventRecorder : vlmGameEvents {
    std::vector<std::string> messages;
    std::vector<vlmSound> sounds;
    void Message(const std::string& text, const std::string& title) override {
        messages.push_back(title + ": " + text);
    }
    void Sound(vlmSound sound) override { sounds.push_back(sound); }
};

inline vlmPile& Pile(vlmSolitaireGame& game, std::int32_t type, std::int32_t index) {
    vlmPile* pile = game.PileAt(type, index);
    if (!pile)
        throw std::runtime_error("no pile " + std::string(1, vlmPileLetter(type)) +
                                 std::to_string(index));
    return *pile;
}
inline vlmPile& T(vlmSolitaireGame& g, std::int32_t i) {
    return Pile(g, vlmPileType::tableau, i);
}
inline vlmPile& F(vlmSolitaireGame& g, std::int32_t i) {
    return Pile(g, vlmPileType::foundation, i);
}
inline vlmPile& R(vlmSolitaireGame& g, std::int32_t i) {
    return Pile(g, vlmPileType::reserve, i);
}
inline vlmPile& S(vlmSolitaireGame& g, std::int32_t i) {
    return Pile(g, vlmPileType::stock, i);
}
inline vlmPile& W(vlmSolitaireGame& g, std::int32_t i) {
    return Pile(g, vlmPileType::waste, i);
}

// Deck serials bottom to top. Before any reordering, serial i is the i-th
// card the deal hands out, so these read as the order of dealing.
inline std::vector<int> Serials(const vlmPile& pile) {
    std::vector<int> out;
    for (int i = 0; i < pile.Count(); ++i) out.push_back(pile.At(i)->serial);
    return out;
}

// 'U' for a face-up card, 'D' for a face-down one, bottom to top.
inline std::string Faces(const vlmPile& pile) {
    std::string out;
    for (int i = 0; i < pile.Count(); ++i) out += pile.At(i)->faceDown ? 'D' : 'U';
    return out;
}

inline std::vector<int> Counts(const vlmSolitaireGame& game, std::int32_t type) {
    std::vector<int> out;
    for (const vlmPile* pile : game.PilesOf(type)) out.push_back(pile->Count());
    return out;
}

// The pile lines of the table text: the position without the history.
inline std::string Cards(const vlmSolitaireGame& game) {
    std::string out;
    for (const vlmPile* pile : game.AllPiles()) out += vlmPileLine(*pile) + "\n";
    return out;
}

// Every card lies in at most one pile (the work pile included); the number
// of cards that do.
inline int CardsOnTable(vlmSolitaireGame& game) {
    std::vector<int> seen(static_cast<std::size_t>(game.TotalCards()), 0);
    int total = 0;
    auto visit = [&](const vlmPile& pile) {
        for (int i = 0; i < pile.Count(); ++i) {
            int& n = seen[static_cast<std::size_t>(pile.At(i)->serial)];
            EXPECT_EQ(++n, 1) << "card " << vlmCardName(*pile.At(i)) << " lies twice, again in "
                              << vlmPileName(pile);
            ++total;
        }
    };
    for (const vlmPile* pile : game.AllPiles()) visit(*pile);
    visit(game.Table().Work());
    return total;
}

} // namespace quillon::test

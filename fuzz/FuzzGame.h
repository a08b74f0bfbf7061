#pragma once
// Shared by the fuzz targets that read a definition and deal it: opening a
// GAME body as the program would, and the check that every card of the
// deck lies in one place at most.

#include "definitions/vlmGameCatalogue.h"
#include "definitions/vlmTemplateReader.h"
#include "engine/vlmFailure.h"
#include "engine/vlmSolitaireGame.h"
#include "lib/clXMLDocument.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace quillon::fuzz {

// A game whose GAME element holds `body`; null when the reader refuses it
// or the deck is too large to keep runs quick.
inline std::unique_ptr<vlmSolitaireGame> OpenGame(std::string_view body) {
    auto doc = std::make_unique<clXMLDocument>();
    doc->Parse("<VELMORA><GAME name=\"F\">" + std::string(body) + "</GAME></VELMORA>");
    vlmGameCatalogue catalogue;
    if (!catalogue.Load(std::move(doc), nullptr) || catalogue.Count() == 0) return nullptr;
    vlmGameDefinition definition;
    if (!vlmTemplateReader::Read(*catalogue.At(0), definition)) return nullptr;
    if (definition.table.deckCount > 8) return nullptr;
    try {
        auto game = std::make_unique<vlmSolitaireGame>(std::move(definition), "F");
        game->SetCalendarYear(2026);
        return game;
    } catch (const vlmFailure&) {
        return nullptr;
    }
}

// The number of cards on the table (the work pile included); traps when a
// card lies in two places.
inline std::int32_t CardsOnTable(const vlmSolitaireGame& game) {
    std::vector<char> seen(static_cast<std::size_t>(game.TotalCards()), 0);
    std::int32_t total = 0;
    auto visit = [&](const vlmPile& pile) {
        for (std::int32_t i = 0; i < pile.Count(); ++i) {
            if (seen[static_cast<std::size_t>(pile.At(i)->serial)]++) __builtin_trap();
            ++total;
        }
    };
    for (const vlmPile* pile : game.AllPiles()) visit(*pile);
    visit(game.Table().Work());
    return total;
}

// The cards the applied records took out of play (matched pairs and groups).
inline std::int32_t CardsRemoved(const vlmSolitaireGame& game) {
    std::int32_t removed = 0;
    for (std::int32_t i = 0; i < game.History().Position(); ++i)
        removed += game.History().At(i)->CardsRemoved();
    return removed;
}

// The first number of a text as digits, wrapped into 1..2147483647; the
// rest of the text is left in `text`.
inline std::int32_t TakeNumber(std::string_view& text) {
    std::uint32_t n = 0;
    std::size_t i = 0;
    for (; i < text.size() && i < 10 && text[i] >= '0' && text[i] <= '9'; ++i)
        n = n * 10 + (text[i] - '0');
    if (i < text.size() && (text[i] == ' ' || text[i] == '\n')) ++i;
    text.remove_prefix(i);
    return static_cast<std::int32_t>(n % 2147483647u) + 1;
}

} // namespace quillon::fuzz

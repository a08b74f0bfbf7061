// Arbitrary text as the body of one GAME element, read and dealt. The deal
// methods walk piles, counts and faces a definition may set to anything; the
// deal must end, and every card must lie in one place at most, with the
// whole deck accounted for unless a reduced deck takes ranks out of play.
#include "definitions/vlmGameCatalogue.h"
#include "definitions/vlmTemplateReader.h"
#include "engine/vlmFailure.h"
#include "engine/vlmSolitaireGame.h"
#include "lib/clXMLDocument.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    // The first byte picks the game number, so deals vary with the input.
    const std::int32_t number = 1 + data[0];
    std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
    auto doc = std::make_unique<clXMLDocument>();
    doc->Parse("<VELMORA><GAME name=\"F\">" + body + "</GAME></VELMORA>");
    vlmGameCatalogue catalogue;
    if (!catalogue.Load(std::move(doc), nullptr) || catalogue.Count() == 0) return 0;
    vlmGameDefinition definition;
    if (!vlmTemplateReader::Read(*catalogue.At(0), definition)) return 0;
    // Large decks are refused by the deck itself; keep runs quick.
    if (definition.table.deckCount > 8) return 0;
    std::unique_ptr<vlmSolitaireGame> game;
    try {
        game = std::make_unique<vlmSolitaireGame>(std::move(definition), "F");
    } catch (const vlmFailure&) {
        return 0;
    }
    game->NewDeal(number);
    std::vector<char> seen(static_cast<std::size_t>(game->TotalCards()), 0);
    std::int32_t total = 0;
    auto visit = [&](const vlmPile& pile) {
        for (std::int32_t i = 0; i < pile.Count(); ++i) {
            if (seen[static_cast<std::size_t>(pile.At(i)->serial)]++) __builtin_trap();
            ++total;
        }
    };
    for (const vlmPile* pile : game->AllPiles()) visit(*pile);
    visit(game->Table().Work());
    // Cards of a fifth or later deck may be left out by the deck reordering.
    const vlmTemplateSettings& t = game->TableSettings();
    if (t.deckCount <= 4 ? total != t.cardCount : total > t.cardCount) __builtin_trap();
    return 0;
}

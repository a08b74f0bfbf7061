// Arbitrary step text, one step a line, played on fixed deals of small
// games: cells, heaps, a stock-and-waste game with follow-ups and keys, and
// a pairing game. Besides "never crash", every input must leave each card in exactly
// one place (or out of play by a match), and the history it records must verify by replay and
// rebuild the very table the steps produced.
#include "definitions/vlmGameCatalogue.h"
#include "definitions/vlmTemplateReader.h"
#include "engine/vlmCommand.h"
#include "engine/vlmSolitaireGame.h"
#include "engine/vlmTableText.h"
#include "lib/clXMLDocument.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kGames = R"(<VELMORA>
<GAME name="Cells"><CARDS shuffle="freecell"/><LAYOUT width="8" height="5">
  <RESERVE count="4"><PILE size="1"/></RESERVE><FOUNDATION count="4"/>
  <TABLEAU count="8"><MOVE type="downalternating"/><BUILD type="downalternating"/></TABLEAU>
</LAYOUT></GAME>
<GAME name="Heaps"><LAYOUT width="4" height="5"><STOCK/><WASTE/><FOUNDATION count="4"/>
  <TABLEAU count="4"><START count="9" face="top"/><MOVE type="any"/><BUILD type="any"/></TABLEAU>
</LAYOUT></GAME>
<GAME name="Threes"><LAYOUT width="8" height="5"><STOCK/><WASTE/><FOUNDATION count="4"/>
  <TABLEAU count="7"><PILE base="king"/><START type="increasing" face="top"/>
    <MOVE type="downalternating"/><BUILD type="downalternating"/><SHORTCUT type="numbers"/></TABLEAU>
</LAYOUT><RULES><ACTION><STOCK quick="dealstocktowaste" empty="refreshstock" cards="3" limit="2"/>
  </ACTION><AUTOPLAY/><FORCE action="revealtopcard"/><KLUDGE type="merci"/></RULES></GAME>
<GAME name="Thirteens"><GOAL object="empty" scoring="discard"/><LAYOUT width="8" height="5">
  <STOCK/><WASTE/><TABLEAU count="10"><START count="3" face="top"/><MOVE type="none"/>
    <BUILD type="none"/></TABLEAU></LAYOUT>
<RULES><ACTION><STOCK quick="dealstocktowaste" empty="refreshstock" limit="1"/>
  <TABLEAU quick="match13"/><WASTE quick="match13"/></ACTION></RULES></GAME>
</VELMORA>)";

constexpr std::size_t kMostSteps = 4000;

struct Games {
    vlmGameCatalogue catalogue;
    std::vector<std::unique_ptr<vlmSolitaireGame>> games;

    Games() {
        auto doc = std::make_unique<clXMLDocument>();
        doc->Parse(kGames);
        if (!catalogue.Load(std::move(doc), nullptr)) std::abort();
        for (const vlmGameInfo& entry : catalogue.Entries()) {
            vlmGameDefinition definition;
            if (!vlmTemplateReader::Read(entry, definition)) std::abort();
            games.push_back(std::make_unique<vlmSolitaireGame>(std::move(definition), entry.name));
        }
    }
};

int CardsOnTable(vlmSolitaireGame& game) {
    std::vector<char> seen(static_cast<std::size_t>(game.TotalCards()), 0);
    int total = 0;
    auto visit = [&](const vlmPile& pile) {
        for (int i = 0; i < pile.Count(); ++i) {
            if (seen[static_cast<std::size_t>(pile.At(i)->serial)]++) std::abort();
            ++total;
        }
    };
    for (const vlmPile* pile : game.AllPiles()) visit(*pile);
    visit(game.Table().Work());
    return total;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Games fixture;
    if (size == 0) return 0;
    vlmSolitaireGame& game = *fixture.games[data[0] % fixture.games.size()];
    game.NewDeal(1 + data[0] / 2 % 3);
    const int cards = CardsOnTable(game);

    std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::size_t steps = 0;
    while (!text.empty() && steps < kMostSteps) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (auto step = vlmParseCommand(line)) {
            vlmRunCommand(game, *step);
            ++steps;
        }
    }
    // Matching takes cards out of play; every other card stays in one place.
    std::int32_t removed = 0;
    for (std::int32_t i = 0; i < game.History().Position(); ++i)
        removed += game.History().At(i)->CardsRemoved();
    if (CardsOnTable(game) + removed != cards) std::abort();
    const std::string played = vlmTableText(game);
    if (!game.VerifyMoves()) std::abort();
    if (vlmTableText(game) != played) std::abort();
    return 0;
}

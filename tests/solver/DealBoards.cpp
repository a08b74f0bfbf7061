// Prints numbered deals of a game the way the independent board generator
// prints a classic deal: one line per tableau pile, cards bottom to top,
// separated by blanks ("JD KD 2S ..."). check-solver compares its output for
// thousands of game numbers with the generator's, in one process instead of
// one per number.
//
//   solver-deals GAMES.xml GAME FIRST LAST
#include "definitions/vlmGameCatalogue.h"
#include "definitions/vlmTemplateReader.h"
#include "engine/vlmFailure.h"
#include "engine/vlmSolitaireGame.h"
#include "engine/vlmTableText.h"

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

bool ParseNumber(std::string_view text, std::int32_t& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value >= 1;
}

} // namespace

int main(int argc, char** argv) {
    std::int32_t first = 0, last = 0;
    if (argc != 5 || !ParseNumber(argv[3], first) || !ParseNumber(argv[4], last) || last < first) {
        std::fprintf(stderr, "usage: solver-deals GAMES.xml GAME FIRST LAST\n");
        return 2;
    }
    vlmGameCatalogue catalogue;
    clFailure failure;
    if (!catalogue.Load(argv[1], {}, &failure)) {
        std::fprintf(stderr, "solver-deals: %s\n", failure.Text().c_str());
        return 1;
    }
    const vlmGameInfo* entry = catalogue.FindByName(argv[2]);
    vlmGameDefinition definition;
    if (!entry || !vlmTemplateReader::Read(*entry, definition, &failure)) {
        std::fprintf(stderr, "solver-deals: no game \"%s\" to read %s\n", argv[2],
                     failure.Text().c_str());
        return 1;
    }
    try {
        vlmSolitaireGame game(std::move(definition), entry->name);
        game.SetLayoutSize(entry->layoutWidth, entry->layoutHeight);
        std::string text;
        for (std::int64_t number = first; number <= last; ++number) {
            game.NewDeal(static_cast<std::int32_t>(number));
            for (const vlmPile* pile : game.PilesOf(vlmPileType::tableau)) {
                for (std::int32_t i = 0; i < pile->Count(); ++i) {
                    if (i > 0) text += ' ';
                    text += vlmCardName(*pile->At(i));
                }
                text += '\n';
            }
            std::fwrite(text.data(), 1, text.size(), stdout);
            text.clear();
        }
    } catch (const vlmFailure& e) {
        std::fprintf(stderr, "solver-deals: the game cannot be set up (%s)\n", e.Operation());
        return 1;
    }
    return 0;
}

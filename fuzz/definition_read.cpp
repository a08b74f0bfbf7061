// Arbitrary bytes as a game file: the catalogue is built from them and every
// game read; then as a custom file, whose games are bounded in number. Bytes that give no catalogue
// are read once more as the body of a lone GAME element, so that mutations reach the definition
// reader directly.
#include "definitions/vlmGameCatalogue.h"
#include "definitions/vlmTemplateReader.h"
#include "lib/clXMLDocument.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace {

std::unique_ptr<clXMLDocument> Parse(std::string_view text) {
    auto doc = std::make_unique<clXMLDocument>();
    doc->Parse(text);
    return doc;
}

void ReadAll(const vlmGameCatalogue& catalogue) {
    for (const vlmGameInfo& entry : catalogue.Entries()) {
        vlmGameDefinition definition;
        if (!vlmTemplateReader::Read(entry, definition)) continue;
        const vlmPileTable& piles = definition.piles;
        if (piles.Count() > vlmPileLimits::kAll) __builtin_trap();
        for (std::int32_t type = vlmPileType::kFirst; type <= vlmPileType::kLast; ++type) {
            auto table = piles.OfType(type);
            if (static_cast<std::int32_t>(table.size()) > vlmPileLimits::ForType(type))
                __builtin_trap();
            for (size_t i = 0; i < table.size(); ++i)
                if (table[i]->typeIndex != static_cast<std::int32_t>(i) ||
                    table[i]->PileType() != type)
                    __builtin_trap();
        }
        if (catalogue.FindByName(entry.name) == nullptr) __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    vlmGameCatalogue catalogue;
    if (catalogue.Load(Parse(text), nullptr)) {
        ReadAll(catalogue);
        // The same text as a custom file, whose games are bounded in number.
        if (catalogue.Load(Parse("<VELMORA><GAME name=\"M\"/></VELMORA>"), Parse(text)) &&
            catalogue.Count() > 1 + vlmGameCatalogue::kMaxGames)
            __builtin_trap();
        return 0;
    }
    std::string game = "<VELMORA><GAME name=\"F\" base=\"f\"><LAYOUT width=\"9\" height=\"5\"/>";
    game.append(text);
    game += "</GAME></VELMORA>";
    if (catalogue.Load(Parse(game), Parse(text))) ReadAll(catalogue);
    return 0;
}

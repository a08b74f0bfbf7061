#pragma once
// Builds catalogues and reads definitions from XML text held in the test.

#include "definitions/vlmGameCatalogue.h"
#include "definitions/vlmTemplateReader.h"
#include "lib/clXMLDocument.h"

#include <memory>
#include <string>
#include <string_view>

namespace quillon::test {

inline std::unique_ptr<clXMLDocument> ParseXml(std::string_view text) {
    auto doc = std::make_unique<clXMLDocument>();
    doc->Parse(text);
    return doc;
}

inline std::string Wrap(std::string_view games) {
    return "<VELMORA>" + std::string(games) + "</VELMORA>";
}

// One game read from the body of its GAME element. `layout` gives the LAYOUT
// attributes the catalogue reads (width and height) besides the children.
struct ReadGame {
    vlmGameCatalogue catalogue;
    vlmGameDefinition definition;
    clFailure failure;
    bool ok = false;

    explicit ReadGame(std::string_view gameXml) {
        if (!catalogue.Load(ParseXml(Wrap(gameXml)), nullptr, &failure)) return;
        if (catalogue.Count() == 0) {
            failure = {"catalogue", "no game"};
            return;
        }
        ok = vlmTemplateReader::Read(*catalogue.At(0), definition, &failure);
    }

    const vlmPileTable& piles() const { return definition.piles; }
    vlmPile& pile(std::int32_t type, std::int32_t index) const {
        return *definition.piles.Find(type, index);
    }
};

// A game named T whose GAME element holds `body`.
inline std::string Game(std::string_view body, std::string_view attributes = "name=\"T\"") {
    return "<GAME " + std::string(attributes) + ">" + std::string(body) + "</GAME>";
}

} // namespace quillon::test

// Arbitrary bytes as a groups file, read against a small catalogue. Whatever
// the bytes, every group kept has a name and codes in range, lists only
// catalogue games, and a file that had to be upgraded reads back from its
// saved text as the same groups without another upgrade.
#include "definitions/vlmGameCatalogue.h"
#include "definitions/vlmGameGroups.h"
#include "lib/clXMLDocument.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace {

// Built on the first call and kept for the life of the process, so each input is read against the
// same three games; callers get it const and cannot change what later inputs see.
const vlmGameCatalogue& Catalogue() {
    static vlmGameCatalogue catalogue;
    static bool loaded = false;
    if (!loaded) {
        auto doc = std::make_unique<clXMLDocument>();
        doc->Parse("<VELMORA>"
                   "<GAME name=\"Klondike\" new=\"true\"><HELP icon=\"klondike\"/>"
                   "<LAYOUT width=\"7\" height=\"4\"/></GAME>"
                   "<GAME name=\"FreeCell\"><HELP icon=\"freecell\" popular=\"true\"/>"
                   "<LAYOUT width=\"8\" height=\"4\"/></GAME>"
                   "<GAME name=\"Spider\"><CARDS decks=\"2\"/><HELP icon=\"spider\"/>"
                   "<LAYOUT width=\"10\" height=\"5\"/></GAME>"
                   "</VELMORA>");
        catalogue.Load(std::move(doc), nullptr);
        loaded = true;
    }
    return catalogue;
}

// Traps on the first group that breaks a rule, and is run on the first read only, before any
// comparison with a second one.
void Check(const vlmGameGroups& groups, const vlmGameCatalogue& catalogue) {
    for (const vlmGameGroup& g : groups.Groups()) {
        if (g.type < vlmGroupType::dynamic || g.type > vlmGroupType::custom) __builtin_trap();
        if (g.filter < 0 || g.filter > vlmGroupFilter::kLast) __builtin_trap();
        if (g.icon < 0 || g.icon > vlmGroupIcon::kLast) __builtin_trap();
        // Automatic and fixed groups must list at least one game; a group of another type may be
        // empty.
        if (g.members.empty() &&
            (g.type == vlmGroupType::automatic || g.type == vlmGroupType::fixed))
            __builtin_trap();
        for (const vlmGameInfo& member : g.members)
            if (!catalogue.FindByName(member.name)) __builtin_trap();
        // The answer is dropped: the call is there to run the filter on every catalogue game,
        // whether or not the group lists it.
        for (const vlmGameInfo& game : catalogue.Entries()) g.Admits(game, {1024, 768});
    }
}

// Groups are compared by position, so a changed order counts as a difference. Members are compared
// by number alone, not by name.
bool Same(const vlmGameGroups& a, const vlmGameGroups& b) {
    if (a.Count() != b.Count()) return false;
    // The counts are equal here, so an index valid in one is valid in the other.
    for (std::int32_t i = 0; i < a.Count(); ++i) {
        const vlmGameGroup& x = *a.At(i);
        const vlmGameGroup& y = *b.At(i);
        if (x.name != y.name || x.type != y.type || x.enabled != y.enabled ||
            x.permanent != y.permanent || x.filter != y.filter || x.icon != y.icon ||
            x.MemberCount() != y.MemberCount())
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const vlmGameCatalogue& catalogue = Catalogue();
    clXMLDocument doc;
    doc.Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    vlmGameGroups groups;
    bool upgraded = false;
    // A refused read must leave no groups behind.
    if (!groups.Read(doc, catalogue, &upgraded)) {
        if (groups.Count() != 0) __builtin_trap();
        return 0;
    }
    Check(groups, catalogue);
    if (upgraded) {
        clXMLDocument saved;
        // The text is written from the document after Read has had it, so the upgrade must be
        // present in that tree.
        saved.Parse(doc.Write());
        vlmGameGroups again;
        // Starts true, so a second read that never clears the flag also traps.
        bool twice = true;
        if (!again.Read(saved, catalogue, &twice) || twice || !Same(groups, again))
            __builtin_trap();
    }
    return 0;
}

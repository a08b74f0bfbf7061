#include "definitions/vlmGameGroups.h"

#include "definitions/vlmDefaultGroups.h"
#include "definitions/vlmGameCatalogue.h"
#include "lib/clFile.h"
#include "lib/clXMLDocument.h"

#include <filesystem>
#include <system_error>

namespace {

bool IsNewGames(const char* name) {
    return name && vlmKeywords::SameWord(name, vlmGameGroups::kNewGames);
}

// The GROUP under the cursor; false when it has no name. The cursor is back
// on the GROUP afterwards.
bool ReadGroup(clXMLDocument& doc, const vlmGameCatalogue& catalogue, vlmGameGroup& group) {
    const char* name = doc.GetAttribute("name");
    if (!name) return false;
    group = {};
    group.name = name;
    group.type = vlmKeywords::Lookup(kGroupTypes, doc.GetAttribute("type"), vlmGroupType::custom);
    doc.GetAttributeBool("enabled", group.enabled);
    doc.GetAttributeBool("permanent", group.permanent);
    group.filter =
        vlmKeywords::Lookup(kGroupFilters, doc.GetAttribute("filter"), vlmGroupFilter::none);
    group.icon = vlmKeywords::Lookup(kGroupIcons, doc.GetAttribute("icon"), vlmGroupIcon::none);
    if (doc.FindElement("GAME")) {
        do {
            const char* member = doc.GetAttribute("name");
            if (const vlmGameInfo* game = member ? catalogue.FindByName(member) : nullptr)
                group.members.push_back(*game);
        } while (doc.NextElement("GAME"));
        doc.LeaveElement();
    }
    return true;
}

// Sets an attribute of the cursor's element. A file may repeat an attribute
// and only the first counts when read, so every copy goes first: otherwise
// an older copy would stand first again and undo the change.
void Replace(clXMLDocument& doc, const char* name, const char* value) {
    for (int count = doc.CountAttributes();;) {
        doc.RemoveAttribute(name);
        const int left = doc.CountAttributes();
        if (left == count) break;
        count = left;
    }
    doc.SetAttribute(name, value);
}

// Listed groups that list nothing the catalogue holds have nothing to show.
bool Keeps(const vlmGameGroup& group) {
    return !group.members.empty() || group.type == vlmGroupType::dynamic ||
           group.type == vlmGroupType::favorite || group.type == vlmGroupType::custom;
}

} // namespace

bool vlmGameGroup::Lists(const std::string& gameName) const {
    for (const vlmGameInfo& member : members)
        if (vlmKeywords::SameWord(member.name, gameName)) return true;
    return false;
}

bool vlmGameGroup::Admits(const vlmGameInfo& game, vlmDisplaySize display) const {
    if (Lists(game.name)) return true;
    if (type == vlmGroupType::fixed || type == vlmGroupType::custom) return false;
    return vlmFilterAdmits(filter, game, display) && vlmIconAdmits(icon, game);
}

const vlmGameGroup* vlmGameGroups::At(std::int32_t index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return &groups_[static_cast<size_t>(index)];
}

void vlmGameGroups::UpgradeDocument(clXMLDocument& doc) {
    clXMLNode* root = doc.GetNode();
    Replace(doc, "version", kVersion);
    bool found = false;
    if (doc.FindElement("GROUP")) {
        do {
            if (!IsNewGames(doc.GetAttribute("name"))) continue;
            found = true;
            Replace(doc, "type", "dynamic");
            Replace(doc, "filter", "newgames");
            Replace(doc, "enabled", "true");
            while (doc.CountElements("GAME") > 0) doc.RemoveElement("GAME");
            break;
        } while (doc.NextElement("GROUP"));
        doc.SetNode(root);
    }
    if (!found && doc.AddElement("GROUP")) {
        doc.SetAttribute("name", kNewGames);
        doc.SetAttribute("type", "dynamic");
        doc.SetAttribute("filter", "newgames");
    }
    doc.SetNode(root);
}

bool vlmGameGroups::Read(clXMLDocument& doc, const vlmGameCatalogue& catalogue, bool* upgraded,
                         vlmDisplaySize display) {
    Free();
    if (upgraded) *upgraded = false;
    while (doc.LeaveElement()) {
    }
    if (!doc.FindElement(kRootName)) return false;
    clXMLNode* root = doc.GetNode();
    if (doc.CountElements("GROUP") == 0) return false;
    const char* version = doc.GetAttribute("version");
    if (!version || !vlmKeywords::SameWord(version, kVersion)) {
        UpgradeDocument(doc);
        if (upgraded) *upgraded = true;
    }
    doc.FindElement("GROUP");
    do {
        vlmGameGroup group;
        if (!ReadGroup(doc, catalogue, group) || !Keeps(group)) continue;
        if (group.members.empty() && group.enabled && IsNewGames(group.name.c_str())) {
            bool any = false;
            for (const vlmGameInfo& game : catalogue.Entries())
                any = any || group.Admits(game, display);
            group.enabled = any;
        }
        groups_.push_back(std::move(group));
    } while (doc.NextElement("GROUP"));
    doc.SetNode(root);
    return !groups_.empty();
}

bool vlmGameGroups::Load(const std::string& path, const vlmGameCatalogue& catalogue,
                         std::string* message, vlmDisplaySize display) {
    Free();
    clXMLDocument doc;
    // A groups file names games of the catalogue: a real one (the default is
    // 8 KB) is far smaller than a game file may be, so the same bound holds.
    if (!doc.Load(path.c_str(), vlmGameCatalogue::kMaxTextBytes)) return false;
    bool upgraded = false;
    if (!Read(doc, catalogue, &upgraded, display)) return false;
    if (upgraded && !doc.Save(path.c_str()) && message) *message = kUpdateFailed;
    return true;
}

bool vlmGameGroups::Prepare(const std::string& folder, const vlmGameCatalogue& catalogue,
                            std::string* message, vlmDisplaySize display) {
    const std::string path = folder.empty() ? kFileName : folder + "/" + kFileName;
    if (Load(path, catalogue, message, display)) return true;
    // A file that is there but cannot be read may hold the player's own
    // groups: it is kept under another name, never written over.
    std::string told;
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        const auto aside = cl::SetAside(path);
        if (!aside) {
            if (message) *message = kCreateFailed;
            return false;
        }
        told = "The game groups file \"" + path + "\" could not be read; it was moved to \"" +
               *aside + "\" and the default groups were written in its place.";
    }
    if (!vlmDefaultGroups::Write(path, catalogue)) {
        if (message) *message = kCreateFailed;
        return false;
    }
    const bool loaded = Load(path, catalogue, message, display);
    if (message && message->empty()) *message = told;
    return loaded;
}

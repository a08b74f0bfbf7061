#pragma once
// The groups of games of "groups.xml", a file in the per-user data folder
// shared by every player: dynamic groups whose members follow from a filter,
// and listed groups whose GAME children name catalogue games. Reading keeps
// only names the catalogue holds; an old file is brought to version 1.1 and
// saved back. When no usable file exists, start-up writes the default one
// (vlmDefaultGroups) and reads that.

#include "definitions/vlmGameInfo.h"
#include "definitions/vlmGroupCodes.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class clXMLDocument;
class vlmGameCatalogue;

struct vlmGameGroup {
    std::string name;
    std::vector<vlmGameInfo> members; // copies of catalogue entries, in file order
    std::int32_t type = vlmGroupType::custom;
    bool enabled = true;
    bool permanent = false;
    std::int32_t filter = vlmGroupFilter::none;
    std::int32_t icon = vlmGroupIcon::none;

    std::int32_t MemberCount() const { return static_cast<std::int32_t>(members.size()); }
    // Whether a member has this name, regardless of ASCII case.
    bool Lists(const std::string& gameName) const;
    // Whether `game` belongs to the group: it is listed, or, for a dynamic,
    // favourites or automatic group, it passes the filter and the icon
    // condition (with the display for the card-size filters).
    bool Admits(const vlmGameInfo& game, vlmDisplaySize display = {}) const;
};

class vlmGameGroups {
public:
    static constexpr const char* kFileName = "groups.xml";
    static constexpr const char* kRootName = "VELMORA";
    static constexpr const char* kVersion = "1.1";
    static constexpr const char* kNewGames = "New Games";
    static constexpr const char* kCreateFailed = "Error: Unable to create groups file.";
    static constexpr const char* kUpdateFailed = "Error: Unable to update groups file.";

    // Frees the former groups and reads the file at `path`. A file of another
    // version is upgraded (UpgradeDocument) and saved over `path` first; when
    // that save fails, `message` (when given) gets kUpdateFailed and the
    // upgraded groups are still used. False, with no groups, when the file
    // cannot be read, has no root or no GROUP element, or leaves no group.
    bool Load(const std::string& path, const vlmGameCatalogue& catalogue,
              std::string* message = nullptr, vlmDisplaySize display = {});
    // The same from a document already read; `upgraded` tells whether the
    // document was changed to version 1.1 (and so needs saving).
    bool Read(clXMLDocument& document, const vlmGameCatalogue& catalogue, bool* upgraded = nullptr,
              vlmDisplaySize display = {});
    // Start-up: the groups file of `folder`, or, when it gives nothing, the
    // default file written there and read again. A file there that cannot
    // be read is set aside first (`message` says where); `message` gets
    // kCreateFailed when it cannot be set aside or the default cannot be
    // written.
    bool Prepare(const std::string& folder, const vlmGameCatalogue& catalogue,
                 std::string* message = nullptr, vlmDisplaySize display = {});
    void Free() { groups_.clear(); }

    std::int32_t Count() const { return static_cast<std::int32_t>(groups_.size()); }
    // Null when `index` is not below the count.
    const vlmGameGroup* At(std::int32_t index) const;
    std::span<const vlmGameGroup> Groups() const { return groups_; }

    // Version 1.1: the root's version set, and the first "New Games" group
    // made dynamic with filter newgames and no listed games (appended when
    // missing). The cursor ends on the root.
    static void UpgradeDocument(clXMLDocument& document);

private:
    std::vector<vlmGameGroup> groups_;
};

#pragma once
// The default groups file, written when no usable "groups.xml" exists: the
// permanent dynamic groups, the families and deck counts chosen from the
// catalogue when the file is written, and fixed lists of games. A fixed list
// names games by number in the sibling table or by name directly; only the
// games the catalogue holds are written, so a list may name games that other
// catalogues hold.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class clXMLDocument;
class vlmGameCatalogue;

// One row of the default groups table.
struct vlmDefaultGroup {
    std::string_view name;
    std::int32_t type;
    std::int32_t filter;
    std::int32_t icon;
    bool enabled;
    bool permanent;
    std::string_view numbers;                // sibling-table numbers separated by blanks
    std::span<const std::string_view> names; // games named directly
};

namespace vlmDefaultGroups {

// The rows in file order.
std::span<const vlmDefaultGroup> Table();
// The game of a slot of the sibling table (1 to 759); empty for other
// numbers and for the slots this program does not know.
std::string_view SiblingName(std::int32_t slot);
// Builds the default document into `document` (emptied first): root
// "VELMORA" version "1.1" and one GROUP per row, with the members the
// catalogue holds.
void Build(clXMLDocument& document, const vlmGameCatalogue& catalogue);
// Builds and saves the default file (CR LF line ends, written whole or not
// at all). False when it cannot be written.
bool Write(const std::string& path, const vlmGameCatalogue& catalogue);

} // namespace vlmDefaultGroups

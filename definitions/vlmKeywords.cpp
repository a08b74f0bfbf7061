/*
 * Translates between the words of the game files and their codes by scanning small tables from the
 * top, so the first matching row wins. Find and IconCode compare through SameWord, ignoring ASCII
 * case, while pile class elements must match exactly.
 */
#include "definitions/vlmKeywords.h"

#include "definitions/vlmNumbers.h"

namespace vlmKeywords {

bool SameWord(std::string_view a, std::string_view b) {
    // Equal lengths also keep b[i] in range below.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// `code` is left untouched on failure; Lookup relies on this to return its fallback.
bool Find(std::span<const vlmKeyword> table, const char* value, std::int32_t& code) {
    if (!value) return false;
    std::string_view text(value);
    for (const vlmKeyword& row : table) {
        if (SameWord(row.word, text)) {
            code = row.code;
            return true;
        }
    }
    return false;
}

std::int32_t Lookup(std::span<const vlmKeyword> table, const char* value, std::int32_t fallback) {
    std::int32_t code = fallback;
    Find(table, value, code);
    return code;
}

// Where several words share a code, row order picks the one shown: vlmRank::two gives "deuce".
std::string_view NameOf(std::span<const vlmKeyword> table, std::int32_t code) {
    for (const vlmKeyword& row : table)
        if (row.code == code) return row.word;
    return {};
}

std::int32_t IconCode(const char* value) {
    if (!value) return kDefaultIcon;
    std::string_view text(value);
    for (const Icon& row : kIcons)
        if (SameWord(row.word, text)) return row.code;
    // Words were tried first. A sign is not a digit, so "-3" gives kDefaultIcon.
    if (text.empty() || text[0] < '0' || text[0] > '9') return kDefaultIcon;
    return vlmNumbers::ParseDecimal(value);
}

std::string_view IconTypeName(std::int32_t code) {
    for (const Icon& row : kIcons)
        if (row.code == code) return row.typeName;
    return {};
}

std::int32_t PileClassOf(const char* elementName) {
    if (!elementName) return vlmPileType::none;
    // Types are one above their index: "TABLEAU" at index 2 gives type 3, "tableau" gives none.
    for (std::int32_t type = vlmPileType::kFirst; type <= vlmPileType::kLast; ++type)
        if (kPileClassElements[type - 1] == elementName) return type;
    return vlmPileType::none;
}

std::string_view PileClassName(std::int32_t pileType) {
    return vlmPileType::IsValid(pileType) ? vlmPileType::Name(pileType) : std::string_view{};
}

} // namespace vlmKeywords

/*
 * Fills a catalogue entry from one GAME element and makes the base name that goes with it. Read
 * takes the element's own attributes, then enters the HELP, LAYOUT, CARDS and BACKGROUND children
 * in turn, building a separate entry that replaces the current one at the end. MakeBaseName falls
 * back to DeriveBaseName, then to hexadecimal. Copies drop the document handles, while moves keep
 * them.
 */
#include "definitions/vlmGameInfo.h"

#include "definitions/vlmKeywords.h"
#include "definitions/vlmNumbers.h"
#include "lib/clXMLDocument.h"

#include <algorithm>
#include <cmath>

namespace {

// The table is a whole number of card units; a fractional size is rounded
// up so that piles placed near its edge stay on it.
void ReadLayoutSize(const clXMLDocument& doc, const char* name, std::int32_t& out) {
    constexpr double kLargest = 1000;
    doc.GetAttributeInt(name, out);
    // -1 is below the default size 0, so the whole-number result stands when no real number is
    // read. With 7 in `out` and 7.5 here, the size becomes 8. The cap comes before the cast
    // because converting a double too large for the integer is undefined.
    double real = -1;
    doc.GetAttributeReal(name, real);
    if (real > out) out = static_cast<std::int32_t>(std::ceil(std::min(real, kLargest)));
}

constexpr std::int32_t kHelpIdWithoutId = 1000;
constexpr std::int32_t kSolidColour = 0xA000;
constexpr std::int32_t kFadeColour = 0xFF00;
constexpr const char* kDefaultBackgroundImage = "quillon.png";
// Long enough for any real name, short enough that base name plus ending
// stays a valid file name.
constexpr size_t kMaxBaseName = 128;

// Tests plain ranges instead of calling isalnum, so the locale has no say and bytes above 127 are
// rejected.
bool IsAsciiAlnum(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace

// Leaves out `document` and `element`, which therefore start as null. A new field must be added to
// this list, or copies will silently hold its default.
vlmGameInfo::vlmGameInfo(const vlmGameInfo& other)
    : name(other.name), baseName(other.baseName), code(other.code), helpId(other.helpId),
      icon(other.icon), typeName(other.typeName), popular(other.popular), isNew(other.isNew),
      custom(other.custom), layoutWidth(other.layoutWidth), layoutHeight(other.layoutHeight),
      decks(other.decks), backgroundKind(other.backgroundKind),
      backgroundColour(other.backgroundColour), backgroundImage(other.backgroundImage) {}

vlmGameInfo& vlmGameInfo::operator=(const vlmGameInfo& other) {
    // Without this test, assigning an entry to itself would clear its own handles.
    if (this != &other) {
        // The copy has null handles, and moving it in clears the target's old ones too. If copying
        // a string throws, the target is still unchanged.
        vlmGameInfo copy(other);
        *this = std::move(copy);
    }
    return *this;
}

std::string vlmGameInfo::DeriveBaseName(const std::string& name) {
    std::string base;
    for (unsigned char c : name) {
        if (!IsAsciiAlnum(c)) continue;
        base += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return base;
}

std::string vlmGameInfo::MakeBaseName(const char* given, const std::string& name) {
    std::string base;
    if (given) {
        for (const char* p = given; *p; ++p) {
            auto c = static_cast<unsigned char>(*p);
            if (IsAsciiAlnum(c) || c == '-' || c == '_') base += static_cast<char>(c);
        }
    }
    if (base.empty()) base = DeriveBaseName(name);
    if (base.empty()) {
        // A name of "!?" gives "game213f"; an empty name gives just "game".
        static constexpr char kHex[] = "0123456789abcdef";
        base = "game";
        for (unsigned char c : name) {
            // `c` is unsigned, so the shift yields 0 to 15; a negative char would index outside
            // kHex.
            base += kHex[c >> 4];
            base += kHex[c & 15];
        }
    }
    // Names that agree in their first 128 resulting characters end up with the same base name.
    if (base.size() > kMaxBaseName) base.resize(kMaxBaseName);
    return base;
}

bool vlmGameInfo::Read(clXMLDocument& doc) {
    const char* nameText = doc.GetAttribute("name");
    if (!nameText) return false;

    vlmGameInfo e;
    // These handles survive the final assignment because it is a move; a copy there would null
    // them.
    e.document = &doc;
    e.element = doc.GetNode();
    e.name = nameText;
    e.baseName = MakeBaseName(doc.GetAttribute("base"), e.name);
    e.code = vlmNumbers::ParseUnsigned(doc.GetAttribute("code"));
    doc.GetAttributeBool("new", e.isNew);

    // Each child entered must be left again, or the next search would start inside it instead of
    // in GAME.
    if (doc.FindElement("HELP")) {
        e.helpId = kHelpIdWithoutId;
        doc.GetAttributeDec("id", e.helpId);
        e.icon = vlmKeywords::IconCode(doc.GetAttribute("icon"));
        const char* type = doc.GetAttribute("type");
        // A type that is present wins, even when empty. Without one, icon "Thieves" gives "Forty
        // Thieves Type".
        e.typeName = type ? std::string(type) : std::string(vlmKeywords::IconTypeName(e.icon));
        doc.GetAttributeBool("popular", e.popular);
        doc.LeaveElement();
    }
    if (doc.FindElement("LAYOUT")) {
        ReadLayoutSize(doc, "width", e.layoutWidth);
        ReadLayoutSize(doc, "height", e.layoutHeight);
        doc.LeaveElement();
    }
    if (doc.FindElement("CARDS")) {
        doc.GetAttributeInt("decks", e.decks);
        doc.LeaveElement();
    }
    if (doc.FindElement("BACKGROUND")) {
        using namespace vlmKeywords;
        e.backgroundKind = Lookup(kBackgrounds, doc.GetAttribute("type"), vlmBackground::standard);
        if (e.backgroundKind == vlmBackground::solid || e.backgroundKind == vlmBackground::fade) {
            // The default depends on the kind, so it is set before the attribute is read over it.
            e.backgroundColour =
                e.backgroundKind == vlmBackground::solid ? kSolidColour : kFadeColour;
            doc.GetAttributeInt("color", e.backgroundColour);
        } else if (e.backgroundKind == vlmBackground::tile ||
                   e.backgroundKind == vlmBackground::stretch) {
            const char* image = doc.GetAttribute("image");
            e.backgroundImage = image ? image : kDefaultBackgroundImage;
        }
        doc.LeaveElement();
    }
    *this = std::move(e);
    return true;
}

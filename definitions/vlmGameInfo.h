#pragma once
// One entry of the game catalogue: what the game list, the groups, the help,
// the statistics and the table background need to know about a game without
// setting it up, and the handle of the game's GAME element, from which the
// whole definition is read when the game is played.

#include <cstdint>
#include <string>

class clXMLDocument;
class clXMLNode;

class vlmGameInfo {
public:
    vlmGameInfo() = default;
    virtual ~vlmGameInfo() = default;
    // A copy keeps the texts and values but not the two handles: it cannot be
    // used to read the game's definition.
    vlmGameInfo(const vlmGameInfo& other);
    vlmGameInfo& operator=(const vlmGameInfo& other);
    vlmGameInfo(vlmGameInfo&&) = default;
    vlmGameInfo& operator=(vlmGameInfo&&) = default;

    // Reads the GAME element under the cursor of `document`; the cursor is
    // back on it afterwards. False, with the entry unchanged, when the element
    // has no name.
    bool Read(clXMLDocument& document);

    // The file base name derived from a game's name: its ASCII letters and
    // digits, in lower case ("Baker's Game" gives "bakersgame").
    static std::string DeriveBaseName(const std::string& name);
    // The base name of a game: `given` when it is usable, else derived from
    // the name. Base names become file names in the player's folder, so the
    // result holds only ASCII letters, digits, '-' and '_', and is never
    // empty: a name without letters or digits gives "game" and its bytes in
    // hexadecimal.
    static std::string MakeBaseName(const char* given, const std::string& name);

    std::string name;
    std::string baseName;
    std::uint32_t code = 0;
    std::int32_t helpId = 0;
    std::int32_t icon = 0;
    std::string typeName;
    bool popular = false;
    bool isNew = false;
    bool custom = false;
    std::int32_t layoutWidth = 0;  // card widths
    std::int32_t layoutHeight = 0; // card heights
    std::int32_t decks = 1;
    std::int32_t backgroundKind = 0;   // vlmKeywords::vlmBackground
    std::int32_t backgroundColour = 0; // 0xBBGGRR
    std::string backgroundImage;

    clXMLDocument* document = nullptr;
    clXMLNode* element = nullptr;
};

#pragma once
// The list of playable games: one entry per GAME element of the game file
// (at most its first kMaxMainGames) followed by those of the player's custom
// file. Both documents stay loaded while the catalogue lives, because each
// entry keeps the handle of its GAME element.

#include "definitions/vlmGameInfo.h"
#include "lib/clFailure.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class clXMLDocument;

class vlmGameCatalogue {
public:
    static constexpr int kMaxMainGames = 12;
    static constexpr const char* kRootName = "VELMORA";

    vlmGameCatalogue();
    ~vlmGameCatalogue();
    vlmGameCatalogue(const vlmGameCatalogue&) = delete;
    vlmGameCatalogue& operator=(const vlmGameCatalogue&) = delete;

    // Frees a former catalogue, then reads the game file and, when a path is
    // given, the custom file. A path ending in ".xml" is read as plain text,
    // any other is inflated first. False when the game file cannot be read or
    // has no root, or when the two files hold no game; `failure`, when
    // given, names the operation ("clXMLDocument::Decrypt",
    // "clXMLDocument::FindElement", ...) and the file. A custom file that
    // cannot be read or has no root is left out silently.
    bool Load(const std::string& gamePath, const std::string& customPath = {},
              clFailure* failure = nullptr);
    // The same from documents already read (either may be null).
    bool Load(std::unique_ptr<clXMLDocument> games, std::unique_ptr<clXMLDocument> custom,
              clFailure* failure = nullptr);
    // Entries and documents are released; the count becomes 0.
    void Free();

    int Count() const { return static_cast<int>(entries_.size()); }
    const vlmGameInfo* At(int index) const;
    std::span<const vlmGameInfo> Entries() const { return entries_; }
    // The first entry whose name equals `name` regardless of ASCII case.
    const vlmGameInfo* FindByName(std::string_view name) const;
    // The first entry whose base name equals `base` regardless of ASCII case.
    const vlmGameInfo* FindByBaseName(std::string_view base) const;

    // Puts the cursor of the entry's document on its GAME element and gives
    // the document; null for an entry without handles (a copy).
    static clXMLDocument* Position(const vlmGameInfo& entry);

private:
    bool Fail(clFailure* failure, std::string operation, std::string message);
    void ReadGames(clXMLDocument& doc, int most, bool custom);

    std::unique_ptr<clXMLDocument> games_;
    std::unique_ptr<clXMLDocument> custom_;
    std::vector<vlmGameInfo> entries_;
};

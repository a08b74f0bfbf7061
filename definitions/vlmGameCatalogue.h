#pragma once
// The list of playable games: one entry per GAME element of the game file
// (at most its first kMaxMainGames) followed by those of the player's custom
// file. Both documents stay loaded while the catalogue lives, because each
// entry keeps the handle of its GAME element.

#include "definitions/vlmGameInfo.h"
#include "lib/clFailure.h"

#include <cstddef>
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
    // What a game file may hold, from the largest real one, the extra
    // catalogue: 147 KB of text (16 KB packed) for 125 games, about 1.2 KB
    // and 30 elements a game. 4096 games is more than thirty times that
    // catalogue, and 8 MiB of text twice what 4096 such games take (a parse
    // needs at most some 25 bytes of memory a byte of text). Past these a
    // file is refused whole: a 60 MB bomb or millions of tiny games would
    // hold the window for minutes and take gigabytes.
    static constexpr size_t kMaxTextBytes = size_t{8} << 20;
    static constexpr int kMaxGames = 4096;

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
    // is missing is left out silently; one that cannot be read, has no root
    // or is past the limits above is left out and CustomProblem says why.
    bool Load(const std::string& gamePath, const std::string& customPath = {},
              clFailure* failure = nullptr);
    // The same from documents already read (either may be null).
    bool Load(std::unique_ptr<clXMLDocument> games, std::unique_ptr<clXMLDocument> custom,
              clFailure* failure = nullptr);
    // Entries and documents are released; the count becomes 0.
    void Free();
    // Why the custom file of the last Load was left out, naming the file
    // and the limit it broke; empty when it was read or is not there.
    const std::string& CustomProblem() const { return customProblem_; }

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
    std::string customProblem_;
};

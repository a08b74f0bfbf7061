#pragma once
// The list of card-set files the player can choose from, and the three
// choices (faces, backs, symbols) as indexes into it.

#include "presentation/vlmCardSet.h"

#include <string>
#include <vector>

// The card-set options: each names a listed path; "cardback" picks one of
// the back designs of the chosen backs file.
struct vlmCardChoice {
    std::string cardset = kDefaultCardSet;
    std::string backs = kDefaultCardSet;
    std::string symbols = kDefaultCardSet;
    int cardback = 0;
};

class vlmCardSetList {
public:
    // Lists the "*.cards" and then the "*.dat" files of the program's data
    // folder, then those of the player's folder (when given and another
    // folder), each in name order. Files of the program's folder are listed
    // by bare name, others as folder/name. A file whose info cannot be read
    // is left out. When the program's folder holds no card-set file the list
    // is left as it was.
    void Scan(const std::string& programFolder, const std::string& playerFolder = {});
    // Sets the three indexes from the options, comparing paths without
    // regard to case; an option that names no entry selects entry 0.
    void Select(const vlmCardChoice& choice);
    // Index of the entry whose path equals `path` ignoring case, or -1.
    int Find(const std::string& path) const;
    // Find, or 0 when nothing matches.
    int FindOrFirst(const std::string& path) const;

    const std::vector<vlmCardSetInfo>& Sets() const { return sets_; }
    bool Empty() const { return sets_.empty(); }
    const vlmCardSetInfo* Entry(int index) const;

    int faces = 0;
    int backs = 0;
    int symbols = 0;

private:
    std::vector<vlmCardSetInfo> sets_;
};

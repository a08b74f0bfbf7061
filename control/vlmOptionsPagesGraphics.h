#pragma once
// The Graphics page of the Options sheet: the face set, the card size, the
// shading of completed piles with its colour, and the three animations.

#include "control/vlmOptionsPages.h"

#include <array>
#include <cstdint>

// A listed card set: its description and the path the options store.
struct vlmCardSetName {
    std::string description;
    std::string path;
};

class vlmGraphicsPage : public vlmOptionsPageBase {
public:
    static constexpr std::array<const char*, 6> kSizes{"automatic", "huge",  "large",
                                                       "medium",    "small", "tiny"};
    static constexpr const char* kCustomSize = "custom";
    static constexpr int kCustomEntry = 6;

    // `faceSets`: the listed sets with faces, in list order.
    vlmGraphicsPage(vlmOptions& options, vlmOptionsHost& host,
                    std::vector<vlmCardSetName> faceSets);
    const char* Caption() const override { return "Graphics"; }

    const std::vector<vlmCardSetName>& FaceSets() const { return faceSets_; }
    // The size list's entries: the six sizes, and "custom" while "minsize"
    // and "maxsize" differ.
    std::vector<std::string> SizeEntries() const;

    int faceSet = 0;   // index into FaceSets(); -1 when the list shows none
    int sizeEntry = 0; // index into SizeEntries()
    bool shading = false;
    std::uint32_t color = 0; // 0xBBGGRR
    bool animation = false;
    bool dealAnimation = false;
    bool undoAnimation = false;

    void Init() override;
    bool Changed() override;
    void Apply() override;

private:
    // The listed set the face option names, by path without regard to case.
    int CurrentFaceSet() const;

    vlmOptions& options_;
    vlmOptionsHost& host_;
    std::vector<vlmCardSetName> faceSets_;
    bool customShown_ = false;
};

/*
 * Shows the card options as plain fields: Init fills them from the player's options, Changed
 * compares them and Apply writes them back. Only a change of set, size or shading makes the host
 * reload the cards; the animation switches need just the refresh and layout that end each
 * effective Apply.
 */
#include "control/vlmOptionsPagesGraphics.h"

#include "definitions/vlmKeywords.h"

vlmGraphicsPage::vlmGraphicsPage(vlmOptions& options, vlmOptionsHost& host,
                                 std::vector<vlmCardSetName> faceSets)
    : options_(options), host_(host), faceSets_(std::move(faceSets)) {}

// A stored path that matches no listed set counts as the first set; -1 means the list is empty.
int vlmGraphicsPage::CurrentFaceSet() const {
    for (std::size_t i = 0; i < faceSets_.size(); ++i)
        if (vlmKeywords::SameWord(faceSets_[i].path, options_.player.cardset))
            return static_cast<int>(i);
    return faceSets_.empty() ? -1 : 0;
}

std::vector<std::string> vlmGraphicsPage::SizeEntries() const {
    std::vector<std::string> entries(kSizes.begin(), kSizes.end());
    if (customShown_) entries.emplace_back(kCustomSize);
    return entries;
}

void vlmGraphicsPage::Init() {
    const vlmPlayerOptions& o = options_.player;
    faceSet = CurrentFaceSet();
    // Sizes 3 and 3 show "medium"; 2 and 4, or any number outside 0 to 5, show "custom" at index
    // 6, right after the six fixed sizes.
    customShown_ =
        o.minsize != o.maxsize || o.minsize < 0 || o.minsize >= static_cast<int>(kSizes.size());
    sizeEntry = customShown_ ? kCustomEntry : o.minsize;
    shading = o.shading;
    color = static_cast<std::uint32_t>(o.shadecolor);
    animation = o.animation;
    dealAnimation = o.dealanimation;
    undoAnimation = o.undoanimation;
}

bool vlmGraphicsPage::Changed() {
    const vlmPlayerOptions& o = options_.player;
    // "custom" stands for no single size, so leaving it selected is no change and keeps the stored
    // range.
    const bool sizeChanged =
        sizeEntry != kCustomEntry && (sizeEntry != o.minsize || sizeEntry != o.maxsize);
    return faceSet != CurrentFaceSet() || sizeChanged || shading != o.shading ||
           color != static_cast<std::uint32_t>(o.shadecolor) || animation != o.animation ||
           dealAnimation != o.dealanimation || undoAnimation != o.undoanimation;
}

void vlmGraphicsPage::Apply() {
    if (!Changed()) return;
    vlmPlayerOptions& o = options_.player;
    const bool setChanged = faceSet != CurrentFaceSet();
    bool sizeChanged = false;
    if (sizeEntry != kCustomEntry && (sizeEntry != o.minsize || sizeEntry != o.maxsize)) {
        o.minsize = o.maxsize = sizeEntry;
        sizeChanged = true;
    }
    // Must be worked out before the assignments below, which make both sides equal.
    const bool shadingChanged =
        shading != o.shading || color != static_cast<std::uint32_t>(o.shadecolor);
    o.shading = shading;
    o.shadecolor = static_cast<std::int32_t>(color);
    o.animation = animation;
    o.dealanimation = dealAnimation;
    o.undoanimation = undoAnimation;
    if (setChanged || sizeChanged || shadingChanged) {
        // As the card-set menu item does: the faces' file names the symbols
        // too.
        if (faceSet >= 0 && faceSet < static_cast<int>(faceSets_.size()))
            o.cardset = o.symbols = faceSets_[faceSet].path;
        host_.ReloadCards();
        // A range such as 2 to 4 has no single number to hand to the host.
        if (o.minsize == o.maxsize) host_.SetSizeNumber(o.minsize);
    }
    host_.Refresh();
    host_.LayoutBars();
    // Reads the options again, so "custom" leaves the list once a fixed size has replaced the
    // range.
    Init();
}

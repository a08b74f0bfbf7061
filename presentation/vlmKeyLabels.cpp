/*
 * Keeps one strip of key glyphs cut from a larger picture and blends glyphs from it onto card
 * pictures. Load reads the file and passes the image to Take, which fills the strip; until that
 * succeeds, Stamp draws nothing.
 */
#include "presentation/vlmKeyLabels.h"

bool vlmKeyLabels::Take(const clImage& picture) {
    clImage view;
    if (!view.View(picture, {0, kStripTop, kStripWidth, kGlyph})) {
        // Drops an earlier strip as well, so Loaded() turns false after a failed cut.
        strip_.Destroy();
        return false;
    }
    strip_ = view.Clone();
    return strip_.Valid();
}

bool vlmKeyLabels::Load(const std::string& ifacePath, clFailure* failure) {
    clImage picture;
    std::string message;
    if (!picture.LoadFile(ifacePath, &message))
        return clFailure::Report(failure, "clImage::LoadFile", ifacePath + ": " + message);
    if (!Take(picture))
        return clFailure::Report(failure, "vlmGraphics::LoadKeyBitmap",
                                 ifacePath + ": holds no key-label strip at (0, 120)");
    return true;
}

clRect vlmKeyLabels::GlyphOf(std::int32_t key) {
    if (key == kTabKey) return {864, 0, 2 * kGlyph, kGlyph};
    if (key >= '0' && key <= '9') return {kGlyph * (key - '0'), 0, kGlyph, kGlyph};
    if (key >= 'a' && key <= 'z') key -= 'a' - 'A';
    // Letters follow the ten digits, 10 * 24 = 240: 'C' starts at 288, and 'Z' ends at 864, where
    // Tab begins.
    if (key >= 'A' && key <= 'Z') return {240 + kGlyph * (key - 'A'), 0, kGlyph, kGlyph};
    return {};
}

void vlmKeyLabels::Stamp(clImage& card, std::int32_t key, std::int32_t prefix) const {
    if (!Loaded()) return;
    const int top = card.Height() - kAboveBottom;
    if (prefix == 0) {
        const clRect glyph = GlyphOf(key);
        if (glyph.Empty()) return;
        // A double-width glyph reaches as far left again as its extra width.
        const int left = (card.Width() - kGlyph) / 2 - (glyph.width - kGlyph) / 2;
        card.Blend(strip_, left, top, glyph);
        return;
    }
    int left = (card.Width() - 2 * kGlyph) / 2;
    for (std::int32_t k : {prefix, key}) {
        const clRect glyph = GlyphOf(k);
        if (!glyph.Empty()) card.Blend(strip_, left, top, glyph);
        // A key without a glyph still takes 24 pixels, so the other label keeps its place.
        left += glyph.Empty() ? kGlyph : glyph.width;
    }
}

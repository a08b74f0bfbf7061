#pragma once
// The key labels drawn on piles that have a keyboard shortcut: 24 x 24
// glyphs cut from the strip at (0, 120) of the interface picture
// "quillon.iface" - digits, letters and a double-width Tab.

#include "lib/clFailure.h"
#include "lib/clImage.h"

#include <cstdint>
#include <string>

class vlmKeyLabels {
public:
    static constexpr int kGlyph = 24;
    static constexpr int kStripWidth = 912;
    static constexpr int kStripTop = 120;
    static constexpr int kTabKey = 9;
    // The glyphs' top lies this far above the card's bottom edge.
    static constexpr int kAboveBottom = 30;

    // Cuts the strip out of the picture file; false, with the failing step
    // named ("vlmGraphics::LoadKeyBitmap"), when it cannot be read or is too
    // small to hold the strip.
    bool Load(const std::string& ifacePath, clFailure* failure = nullptr);
    // A strip already in memory (tests).
    bool Take(const clImage& picture);
    bool Loaded() const { return strip_.Valid(); }

    // The strip rectangle of a key's glyph; empty for keys without one.
    static clRect GlyphOf(std::int32_t key);
    // Stamps the label of a one-key (prefix 0) or two-key shortcut onto a
    // card picture.
    void Stamp(clImage& card, std::int32_t key, std::int32_t prefix) const;

private:
    clImage strip_;
};

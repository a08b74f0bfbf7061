#pragma once
// The Custom Card Size dialog: one of the face set's native size variants,
// or a width and height the player types. Which side was chosen last is
// remembered by the caller for as long as the program runs.

#include "control/vlmDialogGeometry.h"

#include <optional>
#include <string>
#include <vector>

class vlmCustomSizeDialog {
public:
    static constexpr const char* kCaption = "Custom Card Size";
    // Cards are drawn into pictures of this size; a typed size past it
    // would only exhaust memory.
    static constexpr int kLargest = 1000;

    enum class Side { native, custom };
    // `remembered` outlives the dialog: the side last chosen.
    vlmCustomSizeDialog(std::vector<vlmPixelSize> variants, vlmPixelSize current, Side& remembered);

    // "Set #%d: %d x %d" for each variant, index from 0.
    std::vector<std::string> VariantTexts() const;
    Side Chosen() const { return side_; }
    void Choose(Side side) { side_ = side; }
    bool NativeEnabled() const { return side_ == Side::native; }
    bool CustomEnabled() const { return side_ == Side::custom; }

    int variant = 0; // the list opens on the first entry
    std::string width;
    std::string height;

    // OK is offered only while the chosen side names a usable size.
    bool CanAccept() const;
    struct Result {
        Side side;
        int variant;       // native
        vlmPixelSize size; // custom
    };
    // OK: the choice, and the side is remembered; nothing when the chosen
    // side names no usable size.
    std::optional<Result> Accept();

private:
    std::optional<vlmPixelSize> Typed() const;

    std::vector<vlmPixelSize> variants_;
    Side& remembered_;
    Side side_;
};

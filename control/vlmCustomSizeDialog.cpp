/*
 * Holds the choice between a native size and a typed one, and gives a result only while the chosen
 * side names a usable size. The typed texts may hold anything in between, since they are parsed
 * anew whenever CanAccept or Accept asks. Accept alone writes the side to the caller's variable,
 * so a dialog left without it keeps the earlier side.
 */
#include "control/vlmCustomSizeDialog.h"

#include <cctype>
#include <cstdio>

namespace {

std::optional<int> Dimension(const std::string& text) {
    // Six digits at most keep std::stoi within the range of int. "0071" gives 71, and "1001" is
    // refused as larger than kLargest.
    if (text.empty() || text.size() > 6) return std::nullopt;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    const int value = std::stoi(text);
    if (value < 1 || value > vlmCustomSizeDialog::kLargest) return std::nullopt;
    return value;
}

} // namespace

vlmCustomSizeDialog::vlmCustomSizeDialog(std::vector<vlmPixelSize> variants, vlmPixelSize current,
                                         Side& remembered)
    : width(std::to_string(current.width)), height(std::to_string(current.height)),
      variants_(std::move(variants)), remembered_(remembered), side_(remembered) {}

std::vector<std::string> vlmCustomSizeDialog::VariantTexts() const {
    std::vector<std::string> texts;
    char text[64];
    for (std::size_t i = 0; i < variants_.size(); ++i) {
        std::snprintf(text, sizeof text, "Set #%d: %d x %d", static_cast<int>(i),
                      variants_[i].width, variants_[i].height);
        texts.emplace_back(text);
    }
    return texts;
}

std::optional<vlmPixelSize> vlmCustomSizeDialog::Typed() const {
    const auto w = Dimension(width);
    const auto h = Dimension(height);
    if (!w || !h) return std::nullopt;
    return vlmPixelSize{*w, *h};
}

bool vlmCustomSizeDialog::CanAccept() const {
    if (side_ == Side::native)
        return variant >= 0 && static_cast<std::size_t>(variant) < variants_.size();
    return Typed().has_value();
}

std::optional<vlmCustomSizeDialog::Result> vlmCustomSizeDialog::Accept() {
    if (!CanAccept()) return std::nullopt;
    remembered_ = side_;
    // CanAccept has already bounded the index and, for the custom side, made sure that Typed holds
    // a value.
    if (side_ == Side::native) return Result{side_, variant, variants_[variant]};
    return Result{side_, -1, *Typed()};
}

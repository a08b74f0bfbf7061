/*
 * Ties fixed pixel rectangles of the help picture to actions; a click is looked up here, and the
 * caller carries out the action returned.
 */
#include "control/vlmHelpCenterDialog.h"

#include <array>

namespace {

using A = vlmHelpAction;
// Coordinates are left, top, right, bottom in picture pixels. The rectangles do not overlap, so
// the order of rows has no effect on the result.
constexpr std::array<vlmHotSpot, 15> kHotSpots{{
    {{8, 16, 169, 128}, {A::webPage, "logo", "", 0}},
    {{176, 148, 264, 168}, {A::webPage, "index", "", 0}},
    {{352, 148, 488, 168}, {A::webPage, "cardsets", "", 0}},
    {{672, 148, 752, 168}, {A::webPage, "contact", "", 0}},
    {{184, 440, 276, 460}, {A::webPage, "contact", "", 0}},
    {{296, 460, 432, 476}, {A::mail, "", "", 0}},
    {{636, 485, 720, 498}, {A::helpTopic, "", "", 912}},
    {{184, 188, 340, 208}, {A::helpContents, "", "", 0}},
    {{186, 214, 306, 227}, {A::helpTopic, "", "", 1000}},
    {{318, 214, 398, 227}, {A::helpTopic, "", "", 930}},
    {{184, 248, 396, 268}, {A::webPage, "latest", "440", 0}},
    {{184, 308, 364, 328}, {A::webPage, "newsletter", "", 0}},
    // The maker's other programs, the pages of the Other Games menu: Card
    // Games, Board Games, Puzzles down the picture's left edge.
    {{23, 233, 154, 314}, {A::webPage, "spider", "", 0}},
    {{24, 339, 154, 420}, {A::webPage, "mahjong", "", 0}},
    {{23, 445, 154, 526}, {A::webPage, "hearts", "", 0}},
}};

} // namespace

std::span<const vlmHotSpot> vlmHelpCenterDialog::HotSpots() {
    return kHotSpots;
}

// Takes the first rectangle holding the point: (200, 195) gives helpContents, while (0, 0) lies in
// none and gives nothing.
std::optional<vlmHelpAction> vlmHelpCenterDialog::HitTest(int x, int y) {
    for (const vlmHotSpot& spot : kHotSpots)
        if (spot.rect.Contains(x, y)) return spot.action;
    return std::nullopt;
}

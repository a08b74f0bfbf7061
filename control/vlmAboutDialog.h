#pragma once
// The About box: "about.iface" with the version line written on it and one
// "OK" button.

#include "control/vlmDialogGeometry.h"

#include <string>

class vlmAboutDialog {
public:
    static constexpr const char* kTitle = "About Quillon";
    static constexpr const char* kVersion = "4.40";
    static constexpr const char* kDate = "January 2023";
    static constexpr vlmPixelRect kOkButton{404, 320, 404 + 80, 320 + 24};
    // The version line is drawn in a box this far from the picture's left,
    // 16 pixels narrower than the picture and 20 high: twice in black as a
    // shadow at these offsets, then in white.
    static constexpr int kTextX = 16;
    static constexpr int kTextY = 40;
    static constexpr int kTextHeight = 20;
    static constexpr int kShadows[2][2] = {{2, 2}, {1, 1}};

    // "Version %s  (%s)".
    static std::string VersionLine() {
        return std::string("Version ") + kVersion + "  (" + kDate + ")";
    }
};

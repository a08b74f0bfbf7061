#pragma once
// The Quick Launch window: twelve game buttons laid over "quick.iface" right
// of its 164-pixel emblem, and the "quick" check box. A button asks the
// current screen to start the game named by its text.

#include "control/vlmDialogGeometry.h"

#include <array>
#include <cstdint>

struct vlmQuickButton {
    int control;
    const char* game;
};

inline constexpr std::array<vlmQuickButton, 12> kQuickButtons{{
    {1240, "FreeCell"},
    {1241, "Baker's Game"},
    {1242, "Eight Off"},
    {1243, "Penguin"},
    {1244, "Sea Towers"},
    {1245, "Spidercells"},
    {1246, "Stalactites"},
    {1247, "Two Cells"},
    {1250, "FreeCell [hard]"},
    {1251, "Baker's Game [hard]"},
    {1252, "Sea Towers [hard]"},
    {1253, "Three Cells"},
}};

class vlmQuickLaunchDialog {
public:
    static constexpr const char* kCaption = "Quillon Quick Launch";
    static constexpr const char* kCheckText = "Show this Quick Launch window";
    static constexpr int kCheckControl = 1076;
    static constexpr int kEmblemWidth = 164;
    static constexpr int kCheckY = 274;

    // The top-left corner of each button of kQuickButtons, in that order,
    // on a picture `pictureWidth` wide with buttons bw x bh.
    static std::array<vlmPixelPoint, 12> ButtonPlaces(int pictureWidth, int bw, int bh);
    static vlmPixelPoint CheckPlace(int pictureWidth, int checkWidth);
};

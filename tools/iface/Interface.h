#pragma once
// The interface pictures: the tool-bar, family-icon and key-label strips of
// "quillon.iface", the splash, and the three dialog faces.

#include <QImage>

namespace quillon::art {

// Where the parts of "quillon.iface" lie.
namespace iface {
constexpr int kWidth = 912, kHeight = 144;
constexpr int kToolCell = 32, kToolCells = 22;     // strip at (0, 0), cell i at x = 32 i
constexpr int kTileX = 0, kTileY = 40, kTile = 64; // the game list's background tile
constexpr int kFamilyX = 64, kFamilyY = 40;        // game family icons, code k at x = 64 + 32 k
constexpr int kFamilyIcon = 32, kFamilyIcons = 20;
constexpr int kKeysY = 120, kKeysWidth = 912, kKeyCell = 24;
} // namespace iface

QImage ToolbarStrip();
QImage KeyLabelStrip();
QImage ListTile();
QImage FamilyIcons();    // one 32 x 32 icon per catalogue icon code 0..19
QImage InterfaceSheet(); // all three in one picture

QImage Splash();
QImage AboutFace();
QImage HelpFace();
QImage QuickFace();

// The program's icon at the sizes of the desktop's icon theme.
inline constexpr int kProgramIconSizes[] = {16, 32, 48, 64, 128, 256};
QImage ProgramIcon(int size);

} // namespace quillon::art

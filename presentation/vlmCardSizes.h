#pragma once
// The card sizes the table can be drawn at: five standard sizes chosen
// automatically to fit the surface (bounded by the player's "minsize" and
// "maxsize"), one native size variant of the face set, or a size the player
// typed in.

#include "presentation/vlmCardSet.h"

#include <array>
#include <vector>

struct vlmStandardSize {
    int number;           // as the menu and the settings number it
    const char* menuText; // "Huge" ...
    vlmCardSize size;
};

// Numbered 1 (largest) to 5; 0 stands for automatic.
inline constexpr std::array<vlmStandardSize, 5> kStandardSizes{{
    {1, "Huge", {150, 200}},
    {2, "Large", {120, 160}},
    {3, "Medium", {90, 120}},
    {4, "Small", {71, 96}},
    {5, "Tiny", {53, 72}},
}};
inline constexpr int kLargestSize = 1;
inline constexpr int kSmallestSize = 5;

// The standard size numbered 1..5; out of range gives the smallest.
vlmCardSize vlmStandardCardSize(int number);

enum class vlmSizeMode { automatic, fixedVariant, custom };

// How the display picks its card size. Only the two numbers persist (in the
// player's options); the mode starts automatic at every start.
struct vlmSizeSettings {
    vlmSizeMode mode = vlmSizeMode::automatic;
    int minsize = 0; // number of the smallest size allowed; 0 = size 5
    int maxsize = 0; // number of the largest size allowed; 0 = size 1
    vlmCardSize custom;
    int fixedVariant = -1;
    std::vector<vlmCardSize> variants; // native sizes of the face set, in file order
    bool forceVirtual = false;
    int virtualWidth = 640;
    int virtualHeight = 480;

    // The fixed variant's native size, when the index names one.
    const vlmCardSize* FixedSize() const;
    bool HasCustomSize() const { return custom.width > 0 && custom.height > 0; }
};

// The cell size wanted for a layout of layoutWidth x layoutHeight card units
// on a surface of surfaceWidth x surfaceHeight pixels.
vlmCardSize vlmWantedCardSize(const vlmSizeSettings& sizes, int layoutWidth, int layoutHeight,
                              int surfaceWidth, int surfaceHeight);
// The smallest cells the surface must always have room for: the custom or
// fixed size in those modes, else the size numbered "minsize".
vlmCardSize vlmSmallestCardSize(const vlmSizeSettings& sizes);

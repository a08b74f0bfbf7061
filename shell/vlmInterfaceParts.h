#pragma once
// The pieces of the interface picture "quillon.iface" that the window shows:
// the 32 × 32 tool-bar cells of its top row, the 64 × 64 tile under the game
// list at (0, 40) and the twenty 32 × 32 family icons to the tile's right.
// They are cut once, on any thread, so that the whole sheet (most of which
// only a game's key labels use, read by the table itself) need not stay in
// memory while the program runs.

#include <QImage>
#include <QPixmap>
#include <array>
#include <vector>

// The cut pieces as images: made on any thread.
struct vlmInterfaceCuts {
    static constexpr int kFamilies = 20;

    std::vector<QImage> cells;
    // Null, like every family icon, when the sheet is too small to hold
    // the tile and all twenty icons.
    QImage tile;
    std::array<QImage, kFamilies> families;

    static vlmInterfaceCuts From(const QImage& sheet);
};

// The same pieces as pixmaps (the thread of the windows only). Copies share
// their pixels.
class vlmInterfaceParts {
public:
    static constexpr int kCell = 32, kTile = 64, kFamilyIcon = 32;

    vlmInterfaceParts() = default;
    explicit vlmInterfaceParts(vlmInterfaceCuts cuts);

    // Null outside the sheet.
    QPixmap Cell(int index) const;
    const QPixmap& Tile() const { return tile_; }
    // Null for a code outside 0..19 or a sheet without the icons.
    QPixmap Family(int code) const;

private:
    std::vector<QPixmap> cells_;
    QPixmap tile_;
    std::array<QPixmap, vlmInterfaceCuts::kFamilies> families_;
};

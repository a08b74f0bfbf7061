/*
 * Cuts the interface sheet into small pictures in two stages. From copies the pieces out as
 * images, and the vlmInterfaceParts constructor consumes those images to make pixmaps. Null pieces
 * stay null from one stage to the next, so a sheet that is too small shows up as null pictures and
 * not as an error.
 */
#include "shell/vlmInterfaceParts.h"

namespace {
// Where the list's pictures lie in the sheet.
constexpr int kTileX = 0, kTileY = 40;
constexpr int kFamilyX = 64, kFamilyY = 40;
} // namespace

vlmInterfaceCuts vlmInterfaceCuts::From(const QImage& sheet) {
    constexpr int cell = vlmInterfaceParts::kCell, icon = vlmInterfaceParts::kFamilyIcon;
    vlmInterfaceCuts cuts;
    // Only whole cells are cut: a sheet 100 pixels wide gives three, at 0, 32 and 64, and the last
    // 4 pixels are left.
    if (sheet.height() >= cell)
        for (int x = 0; x + cell <= sheet.width(); x += cell)
            cuts.cells.push_back(sheet.copy(x, 0, cell, cell));
    constexpr int families = vlmInterfaceCuts::kFamilies;
    // The sheet must be at least 64 + 32 * 20 = 704 wide and 40 + 64 = 104 high. The icons end at
    // row 72, so the tile's height covers them too. Without the test, copy would fill what lies
    // outside the sheet with blank pixels.
    if (sheet.width() >= kFamilyX + icon * families &&
        sheet.height() >= kTileY + vlmInterfaceParts::kTile) {
        cuts.tile = sheet.copy(kTileX, kTileY, vlmInterfaceParts::kTile, vlmInterfaceParts::kTile);
        for (int i = 0; i < families; ++i)
            cuts.families[size_t(i)] = sheet.copy(kFamilyX + icon * i, kFamilyY, icon, icon);
    }
    return cuts;
}

vlmInterfaceParts::vlmInterfaceParts(vlmInterfaceCuts cuts) {
    // The images are already in a pixmap's own form: nothing is converted.
    for (QImage& cell : cuts.cells) cells_.push_back(QPixmap::fromImage(std::move(cell)));
    tile_ = QPixmap::fromImage(std::move(cuts.tile));
    for (size_t i = 0; i < families_.size(); ++i)
        families_[i] = QPixmap::fromImage(std::move(cuts.families[i]));
}

QPixmap vlmInterfaceParts::Cell(int index) const {
    return index >= 0 && index < static_cast<int>(cells_.size()) ? cells_[size_t(index)]
                                                                 : QPixmap();
}

QPixmap vlmInterfaceParts::Family(int code) const {
    return code >= 0 && code < vlmInterfaceCuts::kFamilies ? families_[size_t(code)] : QPixmap();
}

#pragma once
// Pixel places and sizes: those the dialogs fix on their pictures, and the
// points the table's drawing and animation move cards between.

struct vlmPixelPoint {
    int x = 0;
    int y = 0;
    bool operator==(const vlmPixelPoint&) const = default;
};

struct vlmPixelSize {
    int width = 0;
    int height = 0;
};

struct vlmPixelRect {
    int left, top, right, bottom; // right and bottom lie outside

    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

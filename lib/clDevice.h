#pragma once
// The drawing surface behind the table: a 32-bit off-screen picture of the
// surface size, laid out as clImage (blue, green, red, alpha; rows
// bottom-up), so the platform layer can copy it to the window as it is.

#include "lib/clImage.h"

#include <string>

class clDevice {
public:
    // Makes a surface of width x height, black and opaque. On failure the
    // old surface is kept and `failure` (when given) names the operation,
    // "clDevice::CreateSurface".
    bool CreateSurface(int width, int height, std::string* failure = nullptr);
    void Destroy() { surface_.Destroy(); }

    bool Valid() const { return surface_.Valid(); }
    int Width() const { return surface_.Width(); }
    int Height() const { return surface_.Height(); }
    // Everything draws through the surface image.
    clImage& Surface() { return surface_; }
    const clImage& Surface() const { return surface_; }

private:
    clImage surface_;
};

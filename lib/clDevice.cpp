/*
 * Builds the new black surface aside and replaces the old one only once it succeeded.
 */
#include "lib/clDevice.h"

bool clDevice::CreateSurface(int width, int height, std::string* failure) {
    clImage surface;
    if (!surface.Create(width, height)) {
        if (failure) *failure = "clDevice::CreateSurface";
        return false;
    }
    surface.Fill(0xFF000000);
    surface_ = std::move(surface);
    return true;
}

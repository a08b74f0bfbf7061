#pragma once
// The deck keeps one drawing-cache entry per card for the drawing layer. The
// engine never looks inside: the layer stores its own image type behind
// vlmCardImage, and the deck only empties the entries on reset.

#include <memory>

class vlmCardImage {
public:
    virtual ~vlmCardImage() = default;
};

struct vlmCardCacheEntry {
    std::unique_ptr<vlmCardImage> image;

    bool IsEmpty() const { return image == nullptr; }
    void Clear() { image.reset(); }
};

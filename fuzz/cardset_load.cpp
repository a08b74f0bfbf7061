// Arbitrary bytes as a card-set file: info, every group's first variants,
// the mask rule, rotation and a small rescale.
#include "presentation/clChunk.h"
#include "presentation/vlmCardSet.h"

#include <cstddef>
#include <cstdint>

namespace {

// Rescaling is only worth its time on pictures a fuzzer run can afford.
constexpr int64_t kRescaleBudget = 1 << 16;

void Exercise(vlmCardCells& cells) {
    for (int k = 0; k < cells.ImageCount(); ++k) {
        const clImage* image = cells.Image(k);
        if (!image || image->Width() != cells.Width() || image->Height() != cells.Height())
            __builtin_trap();
        // Read the corners of every cell: they must lie inside the picture.
        volatile uint8_t corner = image->Pixel(0, 0)[0];
        corner = image->Pixel(image->Width() - 1, image->Height() - 1)[3];
        (void)corner;
    }
    if (int64_t{cells.ImageCount()} * cells.Width() * cells.Height() <= kRescaleBudget)
        cells.Rescale(cells.Width() / 2 + 1, cells.Height() + 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    clChunk file;
    if (!file.OpenMemory({data, size})) return 0;
    clFailure failure;
    auto info = ReadInfo(file, "fuzz.cards", &failure);
    if (!info && failure.operation.empty()) __builtin_trap();

    vlmCardSet faces;
    for (int variant = 0; variant < 2; ++variant) {
        if (!faces.Load(file, variant)) continue;
        for (int k = 0; k < vlmCardSet::kRotatedSlots; ++k) faces.RotatedImage(k);
        Exercise(faces);
    }
    vlmCardBacks backs;
    if (backs.Load(file, 0)) {
        backs.TakeAlphaFrom(faces.Mask());
        Exercise(backs);
    }
    vlmCardSymbols symbols;
    if (symbols.Load(file, 0)) {
        symbols.TakeAlphaFrom(faces.Mask());
        Exercise(symbols);
    }
    return 0;
}

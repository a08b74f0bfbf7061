// Separable filtered resampling: a horizontal pass into an intermediate
// picture of the new width and the old height, then a vertical pass. Each
// output pixel is the weighted sum of the source pixels under the kernel,
// the kernel widened by the scale factor when shrinking, with source
// positions beyond an edge mirrored back into the picture.
//
// Weights are worked out once per axis in doubles, then held as 2.14 fixed
// point pairs so the inner loops are integer multiply-adds over two taps
// and four channels at a time.
#include "lib/clImage.h"
#include "lib/clImageCodecs.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr int kFractionBits = 14;
constexpr int kOne = 1 << kFractionBits;

struct Kernel {
    double support;
    double (*weight)(double);
};

double Box(double t) {
    return t >= -0.5 && t < 0.5 ? 1.0 : 0.0;
}

double Triangle(double t) {
    t = std::fabs(t);
    return t < 1.0 ? 1.0 - t : 0.0;
}

double QuadraticBSpline(double t) {
    t = std::fabs(t);
    if (t < 0.5) return 0.75 - t * t;
    if (t < 1.5) return 0.5 * (t - 1.5) * (t - 1.5);
    return 0.0;
}

double CubicBSpline(double t) {
    t = std::fabs(t);
    if (t < 1.0) return 0.5 * t * t * t - t * t + 2.0 / 3.0;
    if (t < 2.0) return (2.0 - t) * (2.0 - t) * (2.0 - t) / 6.0;
    return 0.0;
}

double Hermite(double t) {
    t = std::fabs(t);
    return t < 1.0 ? (2.0 * t - 3.0) * t * t + 1.0 : 0.0;
}

double Mitchell(double t) {
    constexpr double B = 1.0 / 3.0, C = 1.0 / 3.0;
    t = std::fabs(t);
    if (t < 1.0)
        return ((12 - 9 * B - 6 * C) * t * t * t + (-18 + 12 * B + 6 * C) * t * t + (6 - 2 * B)) /
               6;
    if (t < 2.0)
        return ((-B - 6 * C) * t * t * t + (6 * B + 30 * C) * t * t + (-12 * B - 48 * C) * t +
                (8 * B + 24 * C)) /
               6;
    return 0.0;
}

double Sinc(double x) {
    if (x == 0.0) return 1.0;
    x *= std::numbers::pi;
    return std::sin(x) / x;
}

double Lanczos3(double t) {
    return std::fabs(t) < 3.0 ? Sinc(t) * Sinc(t / 3.0) : 0.0;
}

Kernel KernelFor(int number) {
    switch (number) {
    case clKernel::box:
        return {0.5, Box};
    case clKernel::triangle:
        return {1.0, Triangle};
    case clKernel::quadraticBSpline:
        return {1.5, QuadraticBSpline};
    case clKernel::cubicBSpline:
        return {2.0, CubicBSpline};
    case clKernel::hermite:
        return {1.0, Hermite};
    case clKernel::mitchell:
        return {2.0, Mitchell};
    default:
        return {3.0, Lanczos3};
    }
}

int Mirror(int j, int n) {
    if (j < 0) j = -j - 1;
    if (j >= n) j = 2 * n - 1 - j;
    return std::clamp(j, 0, n - 1);
}

[[maybe_unused]] uint8_t Clamp8(int32_t v) {
    return static_cast<uint8_t>(std::clamp(v, 0, 255));
}

} // namespace

// The weights of one axis: every output position reads `taps` consecutive
// source positions from `first[i]` on (positions before 0 or past the end are
// mirrored); taps is a multiple of `group` (zero weights fill up), so the
// inner loops always take whole pairs or quadruples.
struct clResampler::Axis {
    int taps = 0;
    int padBefore = 0; // source positions needed before 0
    int padAfter = 0;  // and past the end
    std::vector<int> first;
    std::vector<int16_t> weights; // taps per output position
    // The same as pairs of 16-bit weights, each pair repeated four times so
    // one 16-byte load gives it for all four channels.
    std::vector<uint32_t> pairs;

    Axis(int from, int to, const Kernel& kernel, int group) {
        double scale = static_cast<double>(to) / from;
        double widen = scale < 1.0 ? 1.0 / scale : 1.0;
        double reach = kernel.support * widen;
        taps = static_cast<int>(std::ceil(2.0 * reach)) + 1;
        taps = (taps + group - 1) / group * group;
        first.resize(static_cast<size_t>(to));
        weights.assign(static_cast<size_t>(to) * static_cast<size_t>(taps), 0);
        std::vector<double> w(static_cast<size_t>(taps));
        int lowest = 0, highest = from - 1;
        for (int i = 0; i < to; ++i) {
            double center = (i + 0.5) / scale - 0.5;
            // The box counts its left end, so an exact -reach is inside.
            int left = static_cast<int>(std::ceil(center - reach));
            double sum = 0.0;
            for (int k = 0; k < taps; ++k) {
                w[static_cast<size_t>(k)] = kernel.weight((left + k - center) / widen);
                sum += w[static_cast<size_t>(k)];
            }
            int16_t* out = &weights[static_cast<size_t>(i) * static_cast<size_t>(taps)];
            if (sum == 0.0) {
                // Nothing under the kernel (cannot happen for these kernels,
                // but a division by zero must not): take the nearest pixel.
                int nearest = static_cast<int>(std::lround(center)) - left;
                out[std::clamp(nearest, 0, taps - 1)] = kOne;
            } else {
                // Round each weight, then give what rounding lost to the
                // largest so the weights add up to exactly one and flat
                // areas stay flat.
                int total = 0, largest = 0;
                for (int k = 0; k < taps; ++k) {
                    long q = std::lround(w[static_cast<size_t>(k)] / sum * kOne);
                    out[k] = static_cast<int16_t>(std::clamp(q, -32768L, 32767L));
                    total += out[k];
                    if (std::abs(out[k]) > std::abs(out[largest])) largest = k;
                }
                out[largest] = static_cast<int16_t>(out[largest] + (kOne - total));
            }
            first[static_cast<size_t>(i)] = left;
            lowest = std::min(lowest, left);
            highest = std::max(highest, left + taps - 1);
        }
        padBefore = -lowest;
        padAfter = highest - (from - 1);
        pairs.resize(weights.size() * 2);
        for (size_t k = 0; k < weights.size() / 2; ++k) {
            uint32_t pair =
                static_cast<uint16_t>(weights[2 * k]) |
                (static_cast<uint32_t>(static_cast<uint16_t>(weights[2 * k + 1])) << 16);
            for (size_t c = 0; c < 4; ++c) pairs[4 * k + c] = pair;
        }
    }
};

clResampler::clResampler(int sourceWidth, int sourceHeight, int width, int height, int kernel)
    : sourceWidth_(sourceWidth), sourceHeight_(sourceHeight), width_(width), height_(height) {
    // The intermediate picture has the new width and the old height.
    if (clImageSizeAllowed(sourceWidth, sourceHeight) && clImageSizeAllowed(width, height) &&
        clImageSizeAllowed(width, sourceHeight)) {
        Kernel k = KernelFor(kernel);
        horizontal_ = std::make_unique<Axis>(sourceWidth, width, k, 4);
        vertical_ = std::make_unique<Axis>(sourceHeight, height, k, 2);
    }
}

clResampler::~clResampler() = default;

namespace {

// One output pixel of the horizontal pass from the padded source row `p`.
inline void HorizontalPixel(const uint8_t* p, const uint32_t* pairs, const int16_t* weights,
                            int taps, uint8_t* out) {
#if defined(__SSE2__)
    (void)weights;
    const __m128i zero = _mm_setzero_si128();
    const auto* w = reinterpret_cast<const __m128i*>(pairs);
    __m128i acc0 = _mm_set1_epi32(kOne / 2), acc1 = zero;
    for (int k = 0; k < taps; k += 4, p += 16, w += 2) {
        __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        // Pixels 0 and 2 against 1 and 3, then byte by byte: each channel of
        // a pair of neighbouring pixels side by side, as pmaddwd wants them.
        __m128i even = _mm_shuffle_epi32(four, _MM_SHUFFLE(2, 0, 2, 0));
        __m128i odd = _mm_shuffle_epi32(four, _MM_SHUFFLE(3, 1, 3, 1));
        __m128i mixed = _mm_unpacklo_epi8(even, odd);
        acc0 =
            _mm_add_epi32(acc0, _mm_madd_epi16(_mm_unpacklo_epi8(mixed, zero), _mm_loadu_si128(w)));
        acc1 = _mm_add_epi32(
            acc1, _mm_madd_epi16(_mm_unpackhi_epi8(mixed, zero), _mm_loadu_si128(w + 1)));
    }
    __m128i acc = _mm_srai_epi32(_mm_add_epi32(acc0, acc1), kFractionBits);
    acc = _mm_packs_epi32(acc, acc);
    acc = _mm_packus_epi16(acc, acc);
    int value = _mm_cvtsi128_si32(acc);
    std::memcpy(out, &value, 4);
#else
    (void)pairs;
    int32_t sum[4] = {kOne / 2, kOne / 2, kOne / 2, kOne / 2};
    for (int k = 0; k < taps; ++k, p += 4)
        for (int c = 0; c < 4; ++c) sum[c] += weights[k] * p[c];
    for (int c = 0; c < 4; ++c) out[c] = Clamp8(sum[c] >> kFractionBits);
#endif
}

// One output row of the vertical pass: `rows[k]` are the taps' source rows,
// `bytes` a multiple of 16 that the rows and `out` may be read and written to.
inline void VerticalRow(const uint8_t* const* rows, const uint32_t* pairs, const int16_t* weights,
                        int taps, size_t bytes, uint8_t* out) {
#if defined(__SSE2__)
    (void)weights;
    const __m128i zero = _mm_setzero_si128();
    for (size_t x = 0; x < bytes; x += 16) {
        __m128i acc0 = _mm_set1_epi32(kOne / 2), acc1 = acc0, acc2 = acc0, acc3 = acc0;
        for (int k = 0; k < taps; k += 2) {
            __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[k] + x));
            __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[k + 1] + x));
            __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pairs + 2 * k));
            __m128i lo = _mm_unpacklo_epi8(a, b);
            __m128i hi = _mm_unpackhi_epi8(a, b);
            acc0 = _mm_add_epi32(acc0, _mm_madd_epi16(_mm_unpacklo_epi8(lo, zero), w));
            acc1 = _mm_add_epi32(acc1, _mm_madd_epi16(_mm_unpackhi_epi8(lo, zero), w));
            acc2 = _mm_add_epi32(acc2, _mm_madd_epi16(_mm_unpacklo_epi8(hi, zero), w));
            acc3 = _mm_add_epi32(acc3, _mm_madd_epi16(_mm_unpackhi_epi8(hi, zero), w));
        }
        __m128i first = _mm_packs_epi32(_mm_srai_epi32(acc0, kFractionBits),
                                        _mm_srai_epi32(acc1, kFractionBits));
        __m128i second = _mm_packs_epi32(_mm_srai_epi32(acc2, kFractionBits),
                                         _mm_srai_epi32(acc3, kFractionBits));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(first, second));
    }
#else
    (void)pairs;
    for (size_t x = 0; x < bytes; ++x) {
        int32_t sum = kOne / 2;
        for (int k = 0; k < taps; ++k) sum += weights[k] * rows[k][x];
        out[x] = Clamp8(sum >> kFractionBits);
    }
#endif
}

} // namespace

bool clResampler::Run(const clImage& source, clImage& target) {
    if (!horizontal_ || !source.Valid() || source.Width() != sourceWidth_ ||
        source.Height() != sourceHeight_)
        return false;
    clImage out;
    if (!out.Create(width_, height_)) return false;

    // Horizontal: each source row is copied into a buffer with mirrored
    // margins, so every output pixel reads its taps consecutively.
    const Axis& h = *horizontal_;
    size_t padded = static_cast<size_t>(h.padBefore + sourceWidth_ + h.padAfter);
    std::vector<uint8_t> row(padded * 4);
    size_t lineBytes = (static_cast<size_t>(width_) * 4 + 15) & ~size_t{15};
    // Lines are padded to 16 bytes for the vertical pass; what lands in the
    // padding is never copied out, so the buffer need not be cleared.
    intermediate_.resize(lineBytes * static_cast<size_t>(sourceHeight_));
    for (int y = 0; y < sourceHeight_; ++y) {
        const uint8_t* s = source.Row(y);
        std::memcpy(&row[static_cast<size_t>(h.padBefore) * 4], s,
                    static_cast<size_t>(sourceWidth_) * 4);
        for (int j = -h.padBefore; j < 0; ++j)
            std::memcpy(&row[static_cast<size_t>(j + h.padBefore) * 4],
                        s + Mirror(j, sourceWidth_) * 4, 4);
        for (int j = sourceWidth_; j < sourceWidth_ + h.padAfter; ++j)
            std::memcpy(&row[static_cast<size_t>(j + h.padBefore) * 4],
                        s + Mirror(j, sourceWidth_) * 4, 4);
        uint8_t* line = &intermediate_[lineBytes * static_cast<size_t>(y)];
        for (int i = 0; i < width_; ++i) {
            size_t at = static_cast<size_t>(h.first[static_cast<size_t>(i)] + h.padBefore) * 4;
            size_t w = static_cast<size_t>(i) * static_cast<size_t>(h.taps);
            HorizontalPixel(&row[at], &h.pairs[w * 2], &h.weights[w], h.taps, line + i * 4);
        }
    }

    // Vertical: whole intermediate rows at a time.
    const Axis& v = *vertical_;
    std::vector<const uint8_t*> rows(static_cast<size_t>(v.taps));
    std::vector<uint8_t> result(lineBytes);
    for (int i = 0; i < height_; ++i) {
        for (int k = 0; k < v.taps; ++k)
            rows[static_cast<size_t>(k)] =
                &intermediate_[lineBytes *
                               static_cast<size_t>(
                                   Mirror(v.first[static_cast<size_t>(i)] + k, sourceHeight_))];
        size_t w = static_cast<size_t>(i) * static_cast<size_t>(v.taps);
        VerticalRow(rows.data(), &v.pairs[w * 2], &v.weights[w], v.taps, lineBytes, result.data());
        std::memcpy(out.Row(i), result.data(), static_cast<size_t>(width_) * 4);
    }
    target = std::move(out);
    return true;
}

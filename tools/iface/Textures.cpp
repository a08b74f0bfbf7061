/*
 * Paints square textures pixel by pixel from periodic lattice noise, so that each picture meets
 * itself at opposite edges. PeriodicNoise holds one wrapping lattice of seeded random values, and
 * Fractal sums several of them at doubling density into values of about -1 to 1. Each texture
 * function samples these at every pixel, weights the results and turns them into a tint of a base
 * colour through Shade, or, for the wood, into a blend of two colours. The seed fixes the noise,
 * and small offsets to it keep the layers of one texture from repeating each other.
 */
#include "tools/iface/Textures.h"

#include <QRandomGenerator>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace quillon::art {

namespace {

// Value noise on a lattice of cellsX x cellsY points that wraps round,
// smoothly interpolated. Coordinates are in lattice units.
class PeriodicNoise {
public:
    PeriodicNoise(int cellsX, int cellsY, unsigned seed)
        : cellsX_(cellsX), cellsY_(cellsY), values_(static_cast<size_t>(cellsX) * cellsY) {
        QRandomGenerator random(seed);
        for (double& v : values_) v = random.generateDouble() * 2 - 1;
    }
    // Blends the four lattice points around (u, v), first along x and then along y. At whole
    // coordinates both fractions are 0 and the stored value comes back unchanged, so a lattice
    // with one point per pixel gives independent pixels.
    double At(double u, double v) const {
        const int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
        const double fx = Smooth(u - x0), fy = Smooth(v - y0);
        const double a = Value(x0, y0), b = Value(x0 + 1, y0);
        const double c = Value(x0, y0 + 1), d = Value(x0 + 1, y0 + 1);
        return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
    }

private:
    static double Smooth(double t) { return t * t * (3 - 2 * t); }
    // The second addition and remainder bring negative indices into range, since % keeps the sign
    // in C++: with 32 cells, -1 becomes 31. Both cell counts must be at least 1.
    double Value(int x, int y) const {
        x = ((x % cellsX_) + cellsX_) % cellsX_;
        y = ((y % cellsY_) + cellsY_) % cellsY_;
        return values_[static_cast<size_t>(y) * cellsX_ + x];
    }
    int cellsX_, cellsY_;
    std::vector<double> values_;
};

// Octaves of noise over a picture of `size` pixels, each with twice the
// lattice points of the last; every lattice divides the picture evenly, so
// the sum wraps too. `stretch` makes the lattice coarser along x (wood grain).
class Fractal {
public:
    Fractal(int size, int firstCells, int octaves, unsigned seed, int stretch = 1) : size_(size) {
        // With 4 first cells, 4 octaves and a stretch of 4, the layers are 1 x 4, 2 x 8, 4 x 16
        // and 8 x 32 points. Each octave has its own seed, so the layers do not echo each other.
        for (int o = 0, cells = firstCells; o < octaves; ++o, cells *= 2)
            layers_.push_back({std::max(1, cells / stretch), cells,
                               PeriodicNoise(std::max(1, cells / stretch), cells,
                                             seed + 7919u * static_cast<unsigned>(o))});
    }
    double At(double x, double y) const {
        double sum = 0, weight = 1, total = 0;
        for (const Layer& layer : layers_) {
            sum += weight * layer.noise.At(x / size_ * layer.cellsX, y / size_ * layer.cellsY);
            total += weight;
            weight *= 0.5;
        }
        // Dividing by the summed weights (1.875 for four octaves) keeps the range independent of
        // the octave count.
        return sum / total;
    }

private:
    struct Layer {
        int cellsX, cellsY;
        PeriodicNoise noise;
    };
    int size_;
    std::vector<Layer> layers_;
};

// Scales the channels by the same factor: 0.1 turns 200 into 220. The clamp stops bright channels
// from overflowing into their neighbours in the packed pixel.
QRgb Shade(QColor base, double amount) {
    auto channel = [&](int c) {
        return std::clamp(static_cast<int>(std::lround(c * (1 + amount))), 0, 255);
    };
    return qRgb(channel(base.red()), channel(base.green()), channel(base.blue()));
}

} // namespace

QImage Felt(QColor base, int size, unsigned seed) {
    QImage image(size, size, QImage::Format_RGB32);
    const Fractal mottle(size, 4, 4, seed);
    const PeriodicNoise grain(size, size, seed + 17);          // one point per pixel: the nap
    const PeriodicNoise fibres(size / 2, size / 2, seed + 29); // short diagonal streaks
    for (int y = 0; y < size; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size; ++x) {
            const double m = mottle.At(x, y) * 0.07;
            const double g = grain.At(x, y) * 0.045;
            // The lattice is read at 45 degrees. A step of `size` in x moves both coordinates by
            // size / 2, a whole period, so the streaks still wrap when the size is even.
            const double f = fibres.At((x + y) * 0.5, (y - x) * 0.5) * 0.03;
            row[x] = Shade(base, m + g + f);
        }
    }
    return image;
}

QImage Wood(QColor light, QColor dark, int size, unsigned seed) {
    QImage image(size, size, QImage::Format_RGB32);
    const Fractal warp(size, 4, 4, seed, 4);
    // Fine streaks run the length of the board: a lattice long in x, dense in y.
    const PeriodicNoise streaks(size / 32, size / 2, seed + 3);
    const PeriodicNoise pores(size / 4, size, seed + 5);
    const double rings = 12; // whole number: the grain wraps top to bottom
    for (int y = 0; y < size; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size; ++x) {
            const double t = static_cast<double>(y) / size * rings + warp.At(x, y) * 1.4;
            // The power narrows the dark bands: a mid-wave value of 0.5 drops to about 0.33.
            const double band = std::pow(0.5 + 0.5 * std::sin(2 * std::numbers::pi * t), 1.6);
            const double streak = 0.5 + 0.5 * streaks.At(x / 32.0, y / 2.0);
            const double pore = pores.At(x / 4.0, y) * 0.06;
            // 0 is the light colour and 1 the dark one. The weights add up to 0.94 at most, but a
            // negative pore can take the sum below 0, which the clamp catches.
            const double k = std::clamp(band * 0.5 + streak * 0.38 + pore, 0.0, 1.0);
            row[x] = qRgb(static_cast<int>(light.red() + (dark.red() - light.red()) * k),
                          static_cast<int>(light.green() + (dark.green() - light.green()) * k),
                          static_cast<int>(light.blue() + (dark.blue() - light.blue()) * k));
        }
    }
    return image;
}

QImage Slate(int size, unsigned seed) {
    QImage image(size, size, QImage::Format_RGB32);
    const Fractal cloud(size, 3, 6, seed);
    const PeriodicNoise grain(size, size, seed + 5);
    const QColor base(58, 66, 74);
    for (int y = 0; y < size; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size; ++x)
            row[x] = Shade(base, cloud.At(x, y) * 0.22 + grain.At(x, y) * 0.05);
    }
    return image;
}

QImage Linen(QColor base, int size, unsigned seed) {
    QImage image(size, size, QImage::Format_RGB32);
    // One lattice has a point for each column and one for every 16 rows, the other the reverse, so
    // shades change sharply across a thread and slowly along it.
    const PeriodicNoise warpThreads(size, size / 16, seed), weftThreads(size / 16, size, seed + 1);
    const Fractal cloud(size, 4, 3, seed + 2);
    for (int y = 0; y < size; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size; ++x) {
            // Each thread keeps its own shade along its length.
            const double across = warpThreads.At(x, y / 16.0) * 0.06;
            const double along = weftThreads.At(x / 16.0, y) * 0.06;
            const double weave = ((x + y) % 2 ? 0.02 : -0.02);
            row[x] = Shade(base, across + along + weave + cloud.At(x, y) * 0.04);
        }
    }
    return image;
}

} // namespace quillon::art

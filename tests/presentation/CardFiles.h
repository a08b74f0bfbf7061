#pragma once
// Small card-set files for the tests, written with vlmCardSetWriter into a
// temporary folder that goes away with the fixture.
#include "lib/clImage.h"
#include "presentation/vlmCardSet.h"
#include "presentation/vlmCardSetWriter.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace cardtest {

using Bgra = std::array<int, 4>;
using Bytes = std::vector<uint8_t>;

inline Bgra At(const clImage& image, int x, int y) {
    const uint8_t* p = image.Pixel(x, y);
    return {p[0], p[1], p[2], p[3]};
}

// A picture of `cells` cells laid out `columns` to a row. Every pixel says
// where it is: blue = cell, green = x, red = y + tag (all modulo 256),
// alpha 255. Cell 0 (the mask) is white with black corners instead.
inline clImage Sheet(int cells, int width, int height, int columns = 14, int tag = 0) {
    clImage picture;
    int rows = (cells + columns - 1) / columns;
    EXPECT_TRUE(picture.Create(columns * width, rows * height));
    for (int c = 0; c < cells; ++c)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                uint8_t* p = picture.Pixel(c % columns * width + x, c / columns * height + y);
                bool corner = (x == 0 || x == width - 1) && (y == 0 || y == height - 1);
                if (c == 0) {
                    p[0] = p[1] = p[2] = corner ? 0 : 255;
                } else {
                    p[0] = static_cast<uint8_t>(c), p[1] = static_cast<uint8_t>(x),
                    p[2] = static_cast<uint8_t>(y + tag);
                }
                p[3] = 255;
            }
    return picture;
}

inline void AddGrid(vlmCardSetWriter& w, uint32_t type, int cells, int width, int height,
                    int tag = 0, int bits = 32) {
    w.AddVariant(type, width, height, vlmCardSetWriter::Grid(cells, 14, width, height),
                 Sheet(cells, width, height, 14, tag), bits);
}

// Faces, backs and symbols of one size: the smallest complete card set.
inline vlmCardSetWriter Complete(int width = 8, int height = 10) {
    vlmCardSetWriter w;
    w.AddVersion(1, 0);
    w.AddDescription("Test Design");
    AddGrid(w, vlmChunkType::faces, 56, width, height);
    AddGrid(w, vlmChunkType::backs, 3, width, height);
    AddGrid(w, vlmChunkType::symbols, 4, width, height);
    return w;
}

class Folder : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("quillon-cards-" + std::to_string(::getpid()) + "-" + test->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    std::string Write(const std::string& name, const Bytes& bytes) const {
        std::filesystem::create_directories((dir_ / name).parent_path());
        std::ofstream(Path(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return Path(name);
    }
    std::string Write(const std::string& name, const vlmCardSetWriter& w) const {
        return Write(name, w.Bytes());
    }

    std::filesystem::path dir_;
};

} // namespace cardtest

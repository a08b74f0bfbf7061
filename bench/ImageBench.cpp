// Card-set speed: rescaling a face set (with ImageMagick's convert as the
// yardstick on the same pixels and the same work), reading the info of 20 files,
// and loading a native-size variant.
#include "Comparison.h"
#include "lib/clImage.h"
#include "lib/clLittleEndian.h"
#include "presentation/vlmCardSet.h"
#include "presentation/vlmCardSetWriter.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int kCells = 56;
constexpr int kColumns = 14;

fs::path Scratch() {
    static fs::path dir = [] {
        fs::path d =
            fs::temp_directory_path() / ("quillon-image-bench-" + std::to_string(::getpid()));
        fs::create_directories(d);
        std::atexit([] {
            fs::remove_all(fs::temp_directory_path() /
                           ("quillon-image-bench-" + std::to_string(::getpid())));
        });
        return d;
    }();
    return dir;
}

// A face picture of 56 cells with smooth shapes and noise, like painted cards.
clImage FacePicture(int width, int height) {
    clImage picture;
    picture.Create(kColumns * width, (kCells + kColumns - 1) / kColumns * height);
    std::mt19937 random(11);
    for (int y = 0; y < picture.Height(); ++y) {
        uint8_t* p = picture.Row(y);
        for (int x = 0; x < picture.Width(); ++x, p += 4) {
            p[0] = static_cast<uint8_t>(x * 3 + (random() & 15));
            p[1] = static_cast<uint8_t>(y * 2 + (random() & 15));
            p[2] = static_cast<uint8_t>((x ^ y) + (random() & 31));
            p[3] = 255;
        }
    }
    return picture;
}

std::string FaceSetFile(int width, int height) {
    std::string path =
        (Scratch() / ("faces-" + std::to_string(width) + "x" + std::to_string(height) + ".cards"))
            .string();
    if (!fs::exists(path)) {
        vlmCardSetWriter w;
        w.AddVariant(vlmChunkType::faces, width, height,
                     vlmCardSetWriter::Grid(kCells, kColumns, width, height),
                     FacePicture(width, height));
        w.Save(path);
    }
    return path;
}

void BM_RescaleFaces150x200To71x96(benchmark::State& state) {
    std::string path = FaceSetFile(150, 200);
    if (!vlmCardSet().Load(path, 0)) return state.SkipWithError("cannot load the face set");
    for (auto _ : state) {
        state.PauseTiming();
        vlmCardSet faces;
        faces.Load(path, 0);
        state.ResumeTiming();
        benchmark::DoNotOptimize(faces.Rescale(71, 96));
    }
    state.counters["goal_ms"] = 15;
}
BENCHMARK(BM_RescaleFaces150x200To71x96)->Unit(benchmark::kMillisecond);

// The same 56 cells as one raw RGBA strip; convert cuts it into the cells,
// takes them kRounds times over, resizes each with its Lanczos filter and
// writes the cells out raw, one after another. Its resizing alone is the
// difference between that run and the same run with the resize replaced by
// a crop to the same size: both runs start the program and read, cut, copy
// and write the same amounts. The rounds make the resizing the larger part
// of the run; each iteration's two runs are taken in turn and subtracted.
// Both sides are processor time on one thread (convert's own threads are
// limited to one, as our rescale uses one); ours is Rescale alone.
constexpr int kRounds = 4;

void BM_RescaleAgainstImageMagick(benchmark::State& state) {
    const char* convert = fs::exists("/usr/bin/convert") ? "/usr/bin/convert" : "convert";
    std::string path = FaceSetFile(150, 200);
    vlmCardSet source;
    if (!source.Load(path, 0)) return state.SkipWithError("cannot load the face set");
    std::string strip = (Scratch() / "strip.rgba").string();
    std::string out = (Scratch() / "out.rgba").string();
    {
        std::FILE* f = std::fopen(strip.c_str(), "wb");
        // The mask and the 55 faces, top to bottom, red-green-blue-alpha.
        std::vector<const clImage*> cells{&source.Mask()};
        for (int k = 0; k < source.ImageCount(); ++k) cells.push_back(source.Image(k));
        for (const clImage* cell : cells)
            for (int y = 0; y < cell->Height(); ++y) {
                const uint8_t* p = cell->Row(y);
                for (int x = 0; x < cell->Width(); ++x, p += 4) {
                    uint8_t rgba[4] = {p[2], p[1], p[0], p[3]};
                    std::fwrite(rgba, 1, 4, f);
                }
            }
        std::fclose(f);
    }
    const size_t outSize = size_t{71} * 96 * 4 * kCells * kRounds;
    auto command = [&](const std::string& operation) {
        return "MAGICK_THREAD_LIMIT=1 " + std::string(convert) + " -size 150x" +
               std::to_string(200 * kCells) + " -depth 8 rgba:" + strip +
               " -crop 150x200 +repage -duplicate " + std::to_string(kRounds - 1) + ",0--1 " +
               operation + " rgba:" + out;
    };
    const std::string resize = command("-filter Lanczos -resize 71x96!");
    const std::string crop = command("-crop 71x96+0+0 +repage");
    // Runs a convert command; answers its processor time, or a negative
    // number when it failed or wrote another size.
    auto run = [&](const std::string& c) {
        double t0 = bench::ChildrenSeconds();
        if (std::system(c.c_str()) != 0 || fs::file_size(out) != outSize) return -1.0;
        return bench::ChildrenSeconds() - t0;
    };
    std::vector<double> resizeOnly, withResize;
    bench::Comparison comparison;
    for (auto _ : state) {
        double a = run(resize), b = run(crop);
        if (a < 0 || b < 0) return state.SkipWithError("convert failed or wrote another size");
        resizeOnly.push_back((a - b) / kRounds);
        withResize.push_back(a);
        state.PauseTiming();
        vlmCardSet faces;
        faces.Load(path, 0);
        state.ResumeTiming();
        comparison.Ours([&] { benchmark::DoNotOptimize(faces.Rescale(71, 96)); });
    }
    for (double t : resizeOnly) comparison.AddTheirs(t);
    comparison.Report(
        state, "convert_resize",
        "resize 56 cells of 150x200 to 71x96 with a Lanczos filter, on one thread (convert's: "
        "its run with the resize less its run with a crop instead, per round)");
    state.counters["convert_whole_run_us"] = 1e6 * bench::Median(withResize);
    state.counters["convert_rounds"] = kRounds;
}
BENCHMARK(BM_RescaleAgainstImageMagick)->Unit(benchmark::kMillisecond)->Iterations(20);

// 20 files laid out like the shipped sets: six sizes of faces, backs and
// symbols. The pictures are left as holes in sparse files, since reading the
// info never touches them.
std::vector<std::string> InfoFiles() {
    std::vector<std::string> paths;
    const int sizes[][2] = {{150, 200}, {120, 160}, {90, 120}, {71, 96}, {53, 72}, {225, 300}};
    const std::pair<uint32_t, int> groups[] = {
        {vlmChunkType::faces, 56}, {vlmChunkType::backs, 10}, {vlmChunkType::symbols, 16}};
    for (int i = 0; i < 20; ++i) {
        std::string path = (Scratch() / ("set" + std::to_string(i) + ".cards")).string();
        paths.push_back(path);
        if (fs::exists(path)) continue;
        std::vector<uint8_t> bytes;
        auto put = [&](uint32_t v) { clPutLE32(bytes, v); };
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        uint64_t at = 8;
        auto chunk = [&](uint32_t type, const std::vector<uint8_t>& head, uint64_t size) {
            bytes.clear();
            put(type);
            put(static_cast<uint32_t>(size));
            bytes.insert(bytes.end(), head.begin(), head.end());
            if (::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(at)) < 0) std::abort();
            at += 8 + size;
        };
        chunk(vlmChunkType::version, {1, 0, 0, 0}, 4);
        std::string desc = "sets\\Design " + std::to_string(i);
        chunk(vlmChunkType::description, std::vector<uint8_t>(desc.begin(), desc.end() + 1),
              desc.size() + 1);
        chunk(vlmChunkType::level, {1, 0, 0, 0}, 4);
        for (auto [type, cells] : groups)
            for (const auto& s : sizes) {
                std::vector<uint8_t> head;
                for (uint32_t v : {uint32_t(cells), uint32_t(s[0]), uint32_t(s[1])})
                    clPutLE32(head, v);
                uint64_t picture = 54 + uint64_t{14} * s[0] * ((cells + 13) / 14) * s[1] * 4;
                chunk(type, head, 12 + uint64_t(cells) * 8 + picture);
            }
        bytes.clear();
        put(vlmChunkType::package);
        put(static_cast<uint32_t>(at - 8));
        if (::pwrite(fd, bytes.data(), 8, 0) < 0 || ::ftruncate(fd, static_cast<off_t>(at)) != 0)
            std::abort();
        ::close(fd);
    }
    return paths;
}

void BM_ReadInfoOf20Files(benchmark::State& state) {
    std::vector<std::string> paths = InfoFiles();
    for (auto _ : state)
        for (const auto& path : paths) {
            auto info = ReadInfo(path);
            if (!info || info->faces.size() != 6) return state.SkipWithError("info not read");
            benchmark::DoNotOptimize(info);
        }
    state.counters["goal_ms"] = 2;
}
BENCHMARK(BM_ReadInfoOf20Files)->Unit(benchmark::kMillisecond);

void BM_LoadNative71x96Faces(benchmark::State& state) {
    std::string path = FaceSetFile(71, 96);
    for (auto _ : state) {
        vlmCardSet faces;
        if (!faces.Load(path, 0)) return state.SkipWithError("cannot load");
        benchmark::DoNotOptimize(faces.Image(54));
    }
    state.counters["goal_ms"] = 3;
}
BENCHMARK(BM_LoadNative71x96Faces)->Unit(benchmark::kMillisecond);

// The shipped set, when the benchmarks run beside built data (QUILLON_DATA).
void BM_LoadShipped71x96Faces(benchmark::State& state) {
    const char* data = std::getenv("QUILLON_DATA");
    std::string path = std::string(data ? data : ".") + "/quillon.cards";
    auto info = ReadInfo(path);
    int variant = -1;
    for (size_t i = 0; info && i < info->faces.size(); ++i)
        if (info->faces[i] == vlmCardSize{71, 96}) variant = static_cast<int>(i);
    if (variant < 0) return state.SkipWithError("no built quillon.cards with a 71x96 variant");
    for (auto _ : state) {
        vlmCardSet faces;
        if (!faces.Load(path, variant)) return state.SkipWithError("cannot load");
        benchmark::DoNotOptimize(faces.Image(54));
    }
    state.counters["goal_ms"] = 3;
}
BENCHMARK(BM_LoadShipped71x96Faces)->Unit(benchmark::kMillisecond);

} // namespace

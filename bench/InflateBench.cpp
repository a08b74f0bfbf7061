// Inflating game files: ours against zlib's own one-shot uncompress into a
// buffer of exactly the right size (which needs the size known in advance,
// as ours does not). Goal: a ratio of at most 1.2. Both sides allocate their
// output in the timed span and free it after, so both meet memory alike.
#include "Comparison.h"
#include "lib/clFile.h"
#include "lib/clZlib.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string>
#include <zlib.h>

namespace {

std::vector<unsigned char> Packed(const std::string& text) {
    return cl::Deflate({reinterpret_cast<const unsigned char*>(text.data()), text.size()});
}

// Game-file-shaped text just over the first 1 MiB of room, the size that
// makes the room double once.
std::string MegabyteText() {
    std::string text;
    for (int i = 0; text.size() <= cl::kInflateFirstRoom; ++i)
        text += "<GAME name=\"Game " + std::to_string(i) +
                "\"><LAYOUT width=\"10\" height=\"4\"/></GAME>\n";
    return text;
}

void AgainstUncompress(benchmark::State& state, const std::vector<unsigned char>& packed) {
    auto reference = cl::Inflate(packed);
    if (reference.status != cl::InflateStatus::ok)
        return state.SkipWithError("the data does not inflate");
    const size_t size = reference.bytes.size();
    bench::Comparison comparison;
    for (auto _ : state) {
        comparison.Ours([&] {
            auto result = cl::Inflate(packed);
            benchmark::DoNotOptimize(result.bytes.data());
        });
        comparison.Theirs([&] {
            auto* out = static_cast<Bytef*>(std::malloc(size));
            uLongf produced = static_cast<uLongf>(size);
            if (::uncompress(out, &produced, packed.data(), static_cast<uLong>(packed.size())) !=
                Z_OK)
                std::abort();
            benchmark::DoNotOptimize(out);
            std::free(out);
        });
    }
    comparison.Report(state, "uncompress", "allocate the output, inflate, free");
    state.counters["text_bytes"] = static_cast<double>(size);
}

void BM_InflateShippedGameFile(benchmark::State& state) {
    const char* data = std::getenv("QUILLON_DATA");
    std::string path = std::string(data ? data : "data") + "/quillon.vlmgames";
    auto packed = cl::ReadFile(path);
    if (!packed) return state.SkipWithError(("cannot read " + path).c_str());
    AgainstUncompress(state, *packed);
}
BENCHMARK(BM_InflateShippedGameFile)->Unit(benchmark::kMicrosecond);

void BM_InflateMegabyteText(benchmark::State& state) {
    AgainstUncompress(state, Packed(MegabyteText()));
}
BENCHMARK(BM_InflateMegabyteText)->Unit(benchmark::kMicrosecond);

// A stream of 64 MiB and one byte of blanks: refused once the room is full
// at the ceiling. Goal: well under a second.
void BM_RefuseBombPastTheCeiling(benchmark::State& state) {
    auto packed = Packed(std::string(cl::kInflateMaxRoom + 1, ' '));
    for (auto _ : state)
        if (cl::Inflate(packed).status != cl::InflateStatus::tooLarge)
            state.SkipWithError("the bomb was not refused");
    state.counters["packed_bytes"] = static_cast<double>(packed.size());
}
BENCHMARK(BM_RefuseBombPastTheCeiling)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

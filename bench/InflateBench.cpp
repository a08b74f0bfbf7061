#include "lib/clZlib.h"

#include <benchmark/benchmark.h>
#include <string>

static void BM_InflateGameFileSizedText(benchmark::State& state) {
    std::string text;
    for (int i = 0; text.size() < (1u << 20); ++i)
        text += "<GAME name=\"Game " + std::to_string(i) +
                "\"><LAYOUT width=\"10\" height=\"4\"/></GAME>\n";
    auto packed = cl::Deflate({reinterpret_cast<const unsigned char*>(text.data()), text.size()});
    for (auto _ : state) benchmark::DoNotOptimize(cl::Inflate(packed));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_InflateGameFileSizedText)->Unit(benchmark::kMicrosecond);

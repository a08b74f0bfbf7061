// XML reading speed: our parser against pugixml on game-file-shaped text,
// and the start-up read of the compressed game file.
#include "lib/clFile.h"
#include "lib/clXMLDocument.h"
#include "lib/clZlib.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <ctime>
#include <pugixml.hpp>
#include <string>

namespace {

// `games` GAME elements shaped like real definitions: a layout, cards,
// `piles` pile elements with their rule attributes, rules with keyword
// text, and a description.
std::string GameFile(int games, int piles) {
    static const char* const kinds[] = {"STOCK", "WASTE", "FOUNDATION", "TABLEAU", "RESERVE"};
    std::string text = "<?xml version=\"1.0\"?>\r\n<VELMORA version=\"4.40\">\r\n";
    for (int g = 0; g < games; ++g) {
        std::string n = std::to_string(g);
        text += "<GAME name=\"Game " + n + "\" code=\"0x" + std::to_string(1000 + g) +
                "\" help=\"" + n + "\" type=\"Packer\" decks=\"" + std::to_string(1 + g % 3) +
                "\" popular=\"" + (g % 4 ? "no" : "yes") + "\">\r\n";
        text +=
            "  <LAYOUT width=\"10.5\" height=\"4.25\" background=\"felt\" spacing=\"0.1\" />\r\n";
        text += "  <CARDS decks=\"2\" suits=\"all\" ranks=\"1-13\" jokers=\"0\" />\r\n";
        for (int p = 0; p < piles; ++p) {
            std::string i = std::to_string(p);
            text += std::string("  <") + kinds[p % 5] + " x=\"" + std::to_string(p % 10) +
                    ".5\" y=\"" + std::to_string(p / 10) + "\" deal=\"" + i + "\" faceup=\"" +
                    (p % 2 ? "1" : "0") +
                    "\" build=\"down alternate\" move=\"sequence\" fill=\"king\" base=\"ace\" "
                    "limit=\"0x0D\" offset=\"0.25\" />\r\n";
        }
        text += "  <RULES>\r\n    <AUTOPLAY>foundations safe</AUTOPLAY>\r\n"
                "    <GOAL>all cards on the foundations</GOAL>\r\n    <SCORE>5 per card &amp; "
                "bonus</SCORE>\r\n"
                "  </RULES>\r\n";
        text += "  <DESC>Build the tableau down in alternate colours; move sequences as a unit.\r\n"
                "  Fill a space with a king. Turn the stock one card at a time, three "
                "passes.</DESC>\r\n";
        text += "</GAME>\r\n";
    }
    text += "</VELMORA>\r\n";
    return text;
}

// About 1 MiB.
const std::string& LargeText() {
    static const std::string text = GameFile(1000, 4);
    return text;
}

void BM_ParseOurs(benchmark::State& state) {
    const std::string& text = LargeText();
    clXMLDocument doc;
    for (auto _ : state) {
        doc.Parse(text);
        benchmark::DoNotOptimize(doc.GetNode());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseOurs)->Unit(benchmark::kMicrosecond);

void BM_ParsePugixml(benchmark::State& state) {
    const std::string& text = LargeText();
    pugi::xml_document doc;
    for (auto _ : state) {
        auto result = doc.load_buffer(text.data(), text.size());
        benchmark::DoNotOptimize(result.status);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParsePugixml)->Unit(benchmark::kMicrosecond);

// Thread CPU time, so other processes on a busy machine count less.
double ThreadSeconds() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Both parsers in turn on the same text, so the ratio is not skewed by the
// machine's load changing between two separate benchmarks. The time shown
// is ours; `ratio` is our total time over pugixml's and `best_ratio` our
// best time over pugixml's best (the goal for both is at most 1).
void BM_ParseRatio(benchmark::State& state) {
    const std::string& text = LargeText();
    clXMLDocument ours;
    pugi::xml_document theirs;
    double oursTotal = 0, theirsTotal = 0, oursBest = 1e9, theirsBest = 1e9;
    for (auto _ : state) {
        double t0 = ThreadSeconds();
        ours.Parse(text);
        double t1 = ThreadSeconds();
        auto result = theirs.load_buffer(text.data(), text.size());
        double t2 = ThreadSeconds();
        benchmark::DoNotOptimize(ours.GetNode());
        benchmark::DoNotOptimize(result.status);
        oursTotal += t1 - t0;
        theirsTotal += t2 - t1;
        oursBest = std::min(oursBest, t1 - t0);
        theirsBest = std::min(theirsBest, t2 - t1);
        state.SetIterationTime(t1 - t0);
    }
    double n = static_cast<double>(state.iterations());
    state.counters["ours_us"] = 1e6 * oursTotal / n;
    state.counters["pugixml_us"] = 1e6 * theirsTotal / n;
    state.counters["ratio"] = oursTotal / theirsTotal;
    state.counters["best_ratio"] = oursBest / theirsBest;
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ParseRatio)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same with a new document for each parse on both sides, as at start-up:
// neither keeps memory from the previous round.
void BM_ParseRatioFresh(benchmark::State& state) {
    const std::string& text = LargeText();
    double oursTotal = 0, theirsTotal = 0;
    for (auto _ : state) {
        double t0 = ThreadSeconds();
        {
            clXMLDocument ours;
            ours.Parse(text);
            benchmark::DoNotOptimize(ours.GetNode());
        }
        double t1 = ThreadSeconds();
        {
            pugi::xml_document theirs;
            auto result = theirs.load_buffer(text.data(), text.size());
            benchmark::DoNotOptimize(result.status);
        }
        double t2 = ThreadSeconds();
        oursTotal += t1 - t0;
        theirsTotal += t2 - t1;
        state.SetIterationTime(t1 - t0);
    }
    double n = static_cast<double>(state.iterations());
    state.counters["ours_us"] = 1e6 * oursTotal / n;
    state.counters["pugixml_us"] = 1e6 * theirsTotal / n;
    state.counters["ratio"] = oursTotal / theirsTotal;
}
BENCHMARK(BM_ParseRatioFresh)->UseManualTime()->Unit(benchmark::kMicrosecond);

void Decrypt(benchmark::State& state, std::span<const unsigned char> packed, size_t textSize) {
    clXMLDocument doc;
    for (auto _ : state) {
        if (!doc.DecryptBytes(packed)) {
            state.SkipWithError("the game file does not inflate");
            break;
        }
        benchmark::DoNotOptimize(doc.GetNode());
    }
    state.counters["packed"] = static_cast<double>(packed.size());
    state.counters["xml"] = static_cast<double>(textSize);
}

// Inflate and parse of a file of a realistic size: 12 definitions, about
// 60 KiB of XML. The goal is under 2 ms.
void BM_DecryptTwelveGames(benchmark::State& state) {
    std::string text = GameFile(12, 32);
    auto packed = cl::Deflate({reinterpret_cast<const unsigned char*>(text.data()), text.size()});
    Decrypt(state, packed, text.size());
}
BENCHMARK(BM_DecryptTwelveGames)->Unit(benchmark::kMicrosecond);

// The shipped game file, as start-up reads it (data folder from QUILLON_DATA).
void BM_DecryptShippedGameFile(benchmark::State& state) {
    const char* data = std::getenv("QUILLON_DATA");
    std::string path = std::string(data ? data : "data") + "/quillon.vlmgames";
    auto packed = cl::ReadFile(path);
    if (!packed) {
        state.SkipWithError(("cannot read " + path).c_str());
        for (auto _ : state) {
        }
        return;
    }
    auto inflated = cl::Inflate(*packed);
    Decrypt(state, *packed, inflated.bytes.size());
}
BENCHMARK(BM_DecryptShippedGameFile)->Unit(benchmark::kMicrosecond);

} // namespace

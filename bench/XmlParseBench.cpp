// XML reading speed: our parser against pugixml on game-file-shaped text,
// and the start-up read of the compressed game file.
#include "Comparison.h"
#include "lib/clFile.h"
#include "lib/clXMLDocument.h"
#include "lib/clZlib.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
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

// Both parsers in turn on the same text, each keeping its document (and so
// its memory) from one parse to the next, as a reload does. Goal: ratio at
// most 1.
void BM_ParseRatio(benchmark::State& state) {
    const std::string& text = LargeText();
    clXMLDocument ours;
    pugi::xml_document theirs;
    bench::Comparison comparison;
    for (auto _ : state) {
        comparison.Ours([&] {
            ours.Parse(text);
            benchmark::DoNotOptimize(ours.GetNode());
        });
        comparison.Theirs(
            [&] { benchmark::DoNotOptimize(theirs.load_buffer(text.data(), text.size()).status); });
    }
    comparison.Report(state, "pugixml", "parse into a document kept from the previous round");
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ParseRatio)->Unit(benchmark::kMicrosecond);

// The same with a new document for each parse on both sides, as at start-up,
// its freeing included. The memory is the heap's, already touched (see
// Comparison.h); start-up on fresh pages is measured on whole processes.
void BM_ParseRatioFresh(benchmark::State& state) {
    const std::string& text = LargeText();
    bench::Comparison comparison;
    for (auto _ : state) {
        comparison.Ours([&] {
            clXMLDocument ours;
            ours.Parse(text);
            benchmark::DoNotOptimize(ours.GetNode());
        });
        comparison.Theirs([&] {
            pugi::xml_document theirs;
            benchmark::DoNotOptimize(theirs.load_buffer(text.data(), text.size()).status);
        });
    }
    comparison.Report(state, "pugixml", "a new document, parse, free it (warm heap)");
}
BENCHMARK(BM_ParseRatioFresh)->Unit(benchmark::kMicrosecond);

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

// quillon-cli cards: info without decoding, and contact sheets.
#include "../presentation/CardFiles.h"
#include "cli/Commands.h"
#include "lib/clImage.h"
#include "tests/support/CliRun.h"

#include <gtest/gtest.h>

namespace {

using namespace cardtest;

using clitest::CliRun;
using clitest::RunCli;

class CliCards : public Folder {};

TEST_F(CliCards, DescribesEachFileAndReportsTheBadOnes) {
    vlmCardSetWriter w = Complete(8, 10);
    AddGrid(w, vlmChunkType::faces, 56, 4, 5);
    w.AddLevel(2);
    std::string good = Write("good.cards", w);
    std::string bad = Write("bad.cards", Bytes{'n', 'o', 'p', 'e', 0, 0, 0, 0});

    CliRun text = RunCli({"cards", good, bad});
    EXPECT_EQ(text.status, quillon::cli::kExitError);
    EXPECT_EQ(text.out,
              good + "\n  description: Test Design\n  level: 2\n  faces: 2 variants: 8x10, 4x5\n"
                     "  backs: 1 variant: 8x10\n  symbols: 1 variant: 8x10\n");
    EXPECT_EQ(text.err, "quillon-cli: " + bad + ": not a card-set file\n");

    CliRun json = RunCli({"--json", "cards", good});
    EXPECT_EQ(json.status, 0);
    EXPECT_EQ(json.out,
              "[\n{\"file\":\"" + good +
                  "\",\"description\":\"Test Design\",\"level\":2,\"faces\":[[8,10],[4,5]],"
                  "\"backs\":[[8,10]],\"symbols\":[[8,10]]}\n]\n");
}

TEST_F(CliCards, SheetShowsEveryPictureOfEveryVariant) {
    vlmCardSetWriter w;
    w.AddType(1); // no mask: every picture keeps its own alpha
    AddGrid(w, vlmChunkType::faces, 56, 8, 10);
    AddGrid(w, vlmChunkType::backs, 3, 8, 10);
    AddGrid(w, vlmChunkType::symbols, 2, 6, 6);
    std::string out = Path("sheet.png");
    CliRun run = RunCli({"cards", "--sheet", Write("set.cards", w), out});
    ASSERT_EQ(run.status, 0) << run.err;

    clImage sheet;
    ASSERT_TRUE(sheet.LoadFile(out));
    // Faces: 55 pictures, 13 to a row with 4-pixel gaps, so 5 rows; then
    // one row of backs and one of symbols, each block followed by a gap.
    EXPECT_EQ(sheet.Width(), 4 + 13 * 12);
    EXPECT_EQ(sheet.Height(), (4 + 5 * 14) + 4 + (4 + 14) + 4 + (4 + 10) + 4);
    // Face k sits at column k % 13, row k / 13, and shows cell k + 1.
    for (int k : {0, 14, 54}) {
        int x = 4 + k % 13 * 12, y = 4 + k / 13 * 14;
        EXPECT_EQ(At(sheet, x + 2, y + 3), (Bgra{k + 1, 2, 3, 255})) << k;
    }
    int backsTop = 4 + 5 * 14 + 4;
    EXPECT_EQ(At(sheet, 4 + 2 * 12 + 1, backsTop + 4 + 1), (Bgra{2, 1, 1, 255}));

    vlmCardSetWriter broken;
    broken.AddChunk(vlmChunkType::faces, {55, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0});
    run = RunCli({"cards", "--sheet", Write("broken.cards", broken), Path("broken.png")});
    EXPECT_EQ(run.status, quillon::cli::kExitError);
    EXPECT_NE(run.err.find("faces variant 0 cannot be read (vlmCardSet::ReadHeader)"),
              std::string::npos)
        << run.err;
    EXPECT_FALSE(std::filesystem::exists(Path("broken.png")));
    EXPECT_EQ(RunCli({"cards", "--sheet", Path("set.cards")}).status, quillon::cli::kExitError);
}

} // namespace

// Finding card-set files, choosing among them, and loading the three groups
// for a card size with the fall-back to the default set.
#include "presentation/vlmCardSetList.h"

#include "CardFiles.h"
#include "presentation/vlmLoadedCards.h"

#include <gtest/gtest.h>

namespace {

using namespace cardtest;

class vlmCardSetListTest : public Folder {};

TEST_F(vlmCardSetListTest, ListsProgramSetsThenThePlayersAndLeavesOutOthers) {
    vlmCardSetWriter small;
    AddGrid(small, vlmChunkType::faces, 56, 2, 2);
    Write("program/b.cards", small);
    Write("program/A.cards", small);
    Write("program/old.dat", small);
    Write("program/junk.cards", Bytes{'n', 'o', 't', ' ', 'a', ' ', 's', 'e', 't'});
    Write("program/notes.txt", small);
    Write("player/mine.CARDS", small);
    std::filesystem::create_directories(Path("program/folder.cards"));

    vlmCardSetList list;
    list.Scan(Path("program"), Path("player"));
    std::vector<std::string> paths;
    for (const auto& set : list.Sets()) paths.push_back(set.path);
    EXPECT_EQ(paths, (std::vector<std::string>{"A.cards", "b.cards", "old.dat",
                                               Path("player") + "/mine.CARDS"}));
    EXPECT_EQ(list.Sets()[0].file, Path("program") + "/A.cards");

    vlmCardChoice choice;
    choice.cardset = "B.CARDS";
    choice.backs = "gone.cards";
    choice.symbols = Path("player") + "/mine.cards";
    list.Select(choice);
    EXPECT_EQ(list.faces, 1);
    EXPECT_EQ(list.backs, 0) << "an option naming no file selects the first set";
    EXPECT_EQ(list.symbols, 3);

    // The player's folder is not searched twice when it is the program's.
    vlmCardSetList same;
    same.Scan(Path("program"), Path("program") + "/.");
    EXPECT_EQ(same.Sets().size(), 3u);

    // No set in the program's folder: the list stays as it was.
    std::filesystem::create_directories(Path("empty"));
    list.Scan(Path("empty"), Path("player"));
    EXPECT_EQ(list.Sets().size(), 4u);
}

// Faces in three sizes, each variant's pixels tagged with its index (red = y + 40 * index).
vlmCardSetWriter ThreeSizes() {
    vlmCardSetWriter w;
    AddGrid(w, vlmChunkType::faces, 56, 71, 96, 0);
    AddGrid(w, vlmChunkType::faces, 56, 90, 120, 40);
    AddGrid(w, vlmChunkType::faces, 56, 53, 72, 80);
    AddGrid(w, vlmChunkType::faces, 56, 120, 90, 140); // as large as 90 x 120, but later
    AddGrid(w, vlmChunkType::backs, 2, 90, 120, 40);
    AddGrid(w, vlmChunkType::symbols, 3, 53, 72, 80);
    return w;
}

TEST_F(vlmCardSetListTest, LoadCardsTakesTheNativeSizeElseTheLargestRescaled) {
    Write("data/quillon.cards", ThreeSizes());
    vlmCardSetList list;
    list.Scan(Path("data"));
    struct Case {
        vlmCardSize wanted;
        int fixed;
        int variantTag; // red - y of an untouched face pixel, or -1 when rescaled
        vlmCardSize loaded;
    } cases[] = {
        {{90, 120}, -1, 40, {90, 120}},   {{53, 72}, -1, 80, {53, 72}},
        {{120, 160}, -1, -1, {120, 160}}, // the first largest, 90 x 120, scaled up
        {{60, 80}, -1, -1, {60, 80}},     {{90, 120}, 0, 0, {71, 96}}, // a fixed variant, unscaled
        {{90, 120}, 7, 40, {90, 120}}, // a fixed variant that does not exist
    };
    for (const auto& c : cases) {
        vlmCardChoice choice;
        vlmLoadedCards cards;
        EXPECT_TRUE(cards.LoadCards(list, choice, c.wanted, c.fixed)) << c.wanted.width;
        EXPECT_EQ(cards.faces.Size(), c.loaded) << c.wanted.width;
        const clImage* face = cards.faces.Image(0);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->IsView(), c.variantTag >= 0) << c.wanted.width;
        if (c.variantTag >= 0) {
            EXPECT_EQ(At(*face, 5, 6)[2], 6 + c.variantTag) << c.wanted.width;
        } else {
            // Rescaled from 90 x 120 (red = y + 40), not from the equally
            // large 120 x 90 (red = y + 140): row 80 of 160 is source row 60.
            EXPECT_NEAR(At(*face, 5, c.wanted.height / 2)[2], 60 + 40, 3) << c.wanted.width;
        }
        // Backs and symbols follow the faces' size whatever their own sizes.
        EXPECT_EQ(cards.backs.Size(), c.loaded);
        EXPECT_EQ(cards.symbols.Size(), c.loaded);
        // Type 0: backs and symbols take the face mask's alpha, which is 0
        // in the black corner when nothing was rescaled.
        int corner = At(cards.faces.Mask(), 0, 0)[3];
        if (c.variantTag >= 0) {
            EXPECT_EQ(corner, 0);
        }
        EXPECT_EQ(At(*cards.backs.Image(1), 0, 0)[3], corner);
        EXPECT_EQ(At(*cards.symbols.Image(2), 0, 0)[3], corner);
        EXPECT_EQ(At(*cards.symbols.Image(2), 20, 20)[3], 255);
    }
}

TEST_F(vlmCardSetListTest, AFailingChoiceFallsBackToTheDefaultSet) {
    Write("data/quillon.cards", Complete(6, 8));
    vlmCardSetWriter broken;
    broken.AddChunk(vlmChunkType::faces, {55, 0, 0, 0, 6, 0, 0, 0, 8, 0, 0, 0});
    broken.AddChunk(vlmChunkType::backs, {1, 0, 0, 0, 6, 0, 0, 0, 8, 0, 0, 0});
    Write("data/broken.cards", broken);
    vlmCardSetList list;
    list.Scan(Path("data"));
    ASSERT_EQ(list.Sets().size(), 2u);

    vlmCardChoice choice;
    choice.cardset = choice.backs = choice.symbols = "broken.cards";
    choice.cardback = 3; // the default set has three backs: 0 to 2
    list.Select(choice);
    ASSERT_EQ(list.faces, 0);
    vlmLoadedCards cards;
    EXPECT_TRUE(cards.LoadCards(list, choice, {6, 8}));
    EXPECT_EQ(choice.cardset, "quillon.cards");
    EXPECT_EQ(choice.backs, "quillon.cards");
    EXPECT_EQ(choice.symbols, "quillon.cards");
    EXPECT_EQ(list.faces, 1);
    EXPECT_EQ(choice.cardback, 0);
    EXPECT_EQ(cards.backs.Cells(), 3);

    // With the default gone as well, the groups stay without pictures.
    std::filesystem::remove(Path("data/quillon.cards"));
    vlmCardSetList onlyBroken;
    onlyBroken.Scan(Path("data"));
    EXPECT_FALSE(cards.LoadCards(onlyBroken, choice, {6, 8}));
    EXPECT_FALSE(cards.faces.Loaded());
    EXPECT_FALSE(cards.backs.Loaded());
    EXPECT_FALSE(cards.symbols.Loaded());
}

// The card sets the build ships, when they have been built: every variant
// of every group loads, and the faces load for each native size and for a
// size that needs rescaling.
TEST(ShippedCardSets, EveryVariantLoads) {
    vlmCardSetList list;
    list.Scan(QUILLON_BUILD_DATA);
    if (list.Empty()) GTEST_SKIP() << "no card sets built in " << QUILLON_BUILD_DATA;
    EXPECT_NE(list.Find("quillon.cards"), -1);
    clFailure failure;
    for (const auto& set : list.Sets()) {
        SCOPED_TRACE(set.path);
        EXPECT_FALSE(set.faces.empty());
        for (size_t i = 0; i < set.faces.size(); ++i) {
            vlmCardSet faces;
            EXPECT_TRUE(faces.Load(set.file, static_cast<int>(i), &failure)) << failure.Text();
            EXPECT_EQ(faces.Size(), set.faces[i]);
        }
        for (size_t i = 0; i < set.backs.size(); ++i) {
            vlmCardBacks backs;
            EXPECT_TRUE(backs.Load(set.file, static_cast<int>(i), &failure)) << failure.Text();
        }
        for (size_t i = 0; i < set.symbols.size(); ++i) {
            vlmCardSymbols symbols;
            EXPECT_TRUE(symbols.Load(set.file, static_cast<int>(i), &failure)) << failure.Text();
        }
        std::vector<vlmCardSize> sizes = set.faces;
        sizes.push_back({77, 104});
        for (auto size : sizes) {
            vlmCardChoice choice;
            choice.cardset = choice.backs = choice.symbols = set.path;
            list.Select(choice);
            vlmLoadedCards cards;
            EXPECT_TRUE(cards.LoadCards(list, choice, size)) << size.width << "x" << size.height;
            EXPECT_EQ(choice.cardset, set.path);
            EXPECT_EQ(cards.faces.Size(), size);
            EXPECT_EQ(cards.backs.Size(), size);
            EXPECT_EQ(cards.symbols.Size(), size);
        }
    }
}

} // namespace

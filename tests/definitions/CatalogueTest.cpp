/*
 * Checks how game definitions become catalogue entries, from the file on disk to the single field.
 * Tests of files write packed or plain XML into a folder of their own and load it by path, while
 * the others hand parsed XML straight to the catalogue. A load takes the shipped games first and
 * the custom ones after them, and the two fail differently: a bad game file fails the load and
 * empties the catalogue, a bad custom file is left out and reported through CustomProblem. The
 * field tests go through a catalogue as well, reading one GAME element and comparing the entry it
 * gives.
 */
#include "DefinitionTestSupport.h"
#include "definitions/vlmGameCatalogue.h"
#include "definitions/vlmGameInfo.h"
#include "lib/clFile.h"
#include "lib/clZlib.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using quillon::test::ParseXml;
using quillon::test::Wrap;

namespace {

// Games that have nothing but a name, numbered from 0: prefix "G" and n = 2 give G0 and G1.
std::string Games(const std::string& prefix, int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += "<GAME name=\"" + prefix + std::to_string(i) + "\"/>";
    return text;
}

// A star marks the custom games, so one comparison covers names, order and origin.
std::vector<std::string> Names(const vlmGameCatalogue& c) {
    std::vector<std::string> names;
    for (const vlmGameInfo& e : c.Entries()) names.push_back(e.name + (e.custom ? "*" : ""));
    return names;
}

// The one entry read from a lone GAME element.
vlmGameInfo Entry(const std::string& game) {
    // The catalogue ends with this call, so what is returned is a copy: its values can be used but
    // not its definition. If nothing was read, an empty entry comes back and the test goes on to
    // report its mismatches instead of following a null pointer.
    vlmGameCatalogue c;
    EXPECT_TRUE(c.Load(ParseXml(Wrap(game)), nullptr)) << game;
    EXPECT_EQ(c.Count(), 1) << game;
    return c.Count() ? *c.At(0) : vlmGameInfo{};
}

class CatalogueFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process number keeps test programs that run side by side out of each other's folder,
        // which TearDown removes with all it holds.
        dir_ = fs::temp_directory_path() / ("quillon-catalogue-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Compresses the XML with zlib, as the shipped game file is, and returns the full path. The
    // casts just switch between the byte type of the compressor and that of the file writer.
    std::string Packed(const std::string& name, const std::string& xml) {
        auto bytes = cl::Deflate({reinterpret_cast<const unsigned char*>(xml.data()), xml.size()});
        std::string path = (dir_ / name).string();
        EXPECT_TRUE(
            cl::WriteFileAtomic(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}));
        return path;
    }
    std::string Plain(const std::string& name, const std::string& xml) {
        std::string path = (dir_ / name).string();
        EXPECT_TRUE(cl::WriteFileAtomic(path, xml));
        return path;
    }

    fs::path dir_;
};

TEST_F(CatalogueFiles, ReadsThePackedGameFileAndAPlainOrPackedCustomFile) {
    std::string games = Packed("quillon.vlmgames", Wrap(Games("G", 2)));
    vlmGameCatalogue c;
    ASSERT_TRUE(c.Load(games, Plain("custom.xml", Wrap(Games("C", 1)))));
    EXPECT_EQ(Names(c), (std::vector<std::string>{"G0", "G1", "C0*"}));
    // The same catalogue is loaded a second time, so C0 has to be gone again. Custom files may be
    // packed or plain.
    ASSERT_TRUE(c.Load(games, Packed("custom.vlmgames", Wrap(Games("P", 1)))));
    EXPECT_EQ(Names(c), (std::vector<std::string>{"G0", "G1", "P0*"}));
}

TEST_F(CatalogueFiles, FailuresNameTheOperationAndLeaveAnEmptyCatalogue) {
    std::string good = Packed("good.vlmgames", Wrap(Games("G", 1)));
    // Each case gets one step further than those before it: reading and inflating the file,
    // finding the root element, finding a game in it. The operation named in the failure tells
    // which step stopped.
    struct Case {
        std::string gameFile;
        const char* operation;
    } cases[] = {
        {(dir_ / "missing.vlmgames").string(), "clXMLDocument::Decrypt"},
        {Plain("notzlib.vlmgames", Wrap(Games("G", 1))), "clXMLDocument::Decrypt"},
        {Packed("otherroot.vlmgames", "<GAMES>" + Games("G", 3) + "</GAMES>"),
         "clXMLDocument::FindElement"},
        {Packed("nogames.vlmgames", "<VELMORA><GROUP/></VELMORA>"), "vlmGameCatalogue::Load"},
    };
    for (const Case& k : cases) {
        vlmGameCatalogue c;
        // A good load comes first, so a count of 0 afterwards proves that the failed load dropped
        // the former games.
        ASSERT_TRUE(c.Load(good));
        clFailure failure;
        EXPECT_FALSE(c.Load(k.gameFile, {}, &failure)) << k.gameFile;
        EXPECT_EQ(c.Count(), 0);
        EXPECT_EQ(failure.operation, k.operation);
        EXPECT_NE(failure.message.find(k.gameFile), std::string::npos) << failure.message;
    }
}

TEST_F(CatalogueFiles, AMissingCustomFileIsLeftOutSilently) {
    vlmGameCatalogue c;
    ASSERT_TRUE(c.Load(Packed("quillon.vlmgames", Wrap(Games("G", 2))),
                       (dir_ / "absent.vlmgames").string()));
    EXPECT_EQ(Names(c), (std::vector<std::string>{"G0", "G1"}));
    EXPECT_EQ(c.CustomProblem(), "");
}

// A custom file that cannot be used is left out, the shipped games still
// load, and the problem names the file and, where one was broken, the limit.
TEST_F(CatalogueFiles, AnUnusableCustomFileIsLeftOutAndToldWhy) {
    const std::string games = Packed("quillon.vlmgames", Wrap(Games("G", 2)));
    fs::create_directories(dir_ / "folder.vlmgames");
    // Blanks that exceed the limit by themselves. They compress so well that the packed file stays
    // small and only its inflated text is too long.
    const std::string justPast(vlmGameCatalogue::kMaxTextBytes + 1, ' ');
    const struct {
        std::string custom;
        const char* says;
    } cases[] = {
        {(dir_ / "folder.vlmgames").string(), "is a folder"},
        {Plain("bad.vlmgames", "garbage"), "is not a compressed game file"},
        {Plain("noroot.xml", "<OTHER>" + Games("C", 2) + "</OTHER>"), "no root element VELMORA"},
        // Inflates one byte past the limit: a bomb is refused before it is
        // parsed, whatever it would have held.
        {Packed("bomb.vlmgames", Wrap(Games("C", 1)) + justPast),
         "more than a game file may hold (8 MiB)"},
        {Plain("large.xml", Wrap(Games("C", 1)) + justPast),
         "larger than a game file may be (8 MiB)"},
        {Packed("many.vlmgames", Wrap(Games("C", vlmGameCatalogue::kMaxGames + 1))),
         "holds 4097 games, more than the 4096"},
    };
    for (const auto& k : cases) {
        vlmGameCatalogue c;
        ASSERT_TRUE(c.Load(games, k.custom)) << k.custom;
        EXPECT_EQ(Names(c), (std::vector<std::string>{"G0", "G1"})) << k.custom;
        // Searching backwards from position 0 finds the text only at the very start, so the
        // problem has to begin with the file's path.
        EXPECT_EQ(c.CustomProblem().rfind(k.custom + ": ", 0), 0u) << c.CustomProblem();
        EXPECT_NE(c.CustomProblem().find(k.says), std::string::npos) << c.CustomProblem();
    }
    // At the limits a custom file is read whole.
    vlmGameCatalogue c;
    ASSERT_TRUE(
        c.Load(games, Packed("full.vlmgames", Wrap(Games("C", vlmGameCatalogue::kMaxGames)))));
    // The limit of 4096 is for the custom file alone; with the two shipped games the catalogue
    // holds 4098.
    EXPECT_EQ(c.Count(), 2 + vlmGameCatalogue::kMaxGames);
    EXPECT_EQ(c.CustomProblem(), "");
}

TEST_F(CatalogueFiles, ADeviceIsReadOnlyUpToTheLimit) {
    // /dev/zero never ends: counted as it comes, it is refused at the limit.
    vlmGameCatalogue c;
    ASSERT_TRUE(c.Load(Packed("quillon.vlmgames", Wrap(Games("G", 1))), "/dev/zero"));
    EXPECT_EQ(c.Count(), 1);
    EXPECT_NE(c.CustomProblem().find("/dev/zero: is larger than"), std::string::npos)
        << c.CustomProblem();
    clFailure failure;
    // The same endless source as the game file: now the load itself fails, where as a custom file
    // it was merely left out.
    EXPECT_FALSE(c.Load("/dev/zero", {}, &failure));
    EXPECT_NE(failure.message.find("/dev/zero: is larger than"), std::string::npos)
        << failure.message;
}

TEST(Catalogue, TakesTheFirstTwelveMainGamesThenEveryCustomGame) {
    vlmGameCatalogue c;
    // Of the 20 shipped games 12 are taken, but all 3 custom ones: 12 + 3 = 15.
    ASSERT_TRUE(c.Load(ParseXml(Wrap(Games("G", 20))), ParseXml(Wrap(Games("C", 3)))));
    ASSERT_EQ(c.Count(), 15);
    std::vector<std::string> expected;
    for (int i = 0; i < 12; ++i) expected.push_back("G" + std::to_string(i));
    for (int i = 0; i < 3; ++i) expected.push_back("C" + std::to_string(i) + "*");
    EXPECT_EQ(Names(c), expected);
}

TEST(Catalogue, NamelessGamesLeaveNoGapButCountTowardsTheTwelve) {
    // The nameless first game uses up one of the twelve places, so G0 to G10 fill the other eleven
    // and G11 is left out. Elements other than GAME are passed over in the custom file.
    std::string main = "<GAME/>" + Games("G", 12) + "<GAME base=\"x\"/>";
    std::string custom = "<GAME/><GAME name=\"C\"/><!-- not a game --><OTHER name=\"O\"/>";
    vlmGameCatalogue c;
    ASSERT_TRUE(c.Load(ParseXml(Wrap(main)), ParseXml(Wrap(custom))));
    std::vector<std::string> expected;
    for (int i = 0; i < 11; ++i) expected.push_back("G" + std::to_string(i));
    expected.push_back("C*");
    EXPECT_EQ(Names(c), expected);
}

TEST(Catalogue, FindsByNameAndBaseNameIgnoringCaseFirstMatchFirst) {
    vlmGameCatalogue c;
    ASSERT_TRUE(
        c.Load(ParseXml(Wrap("<GAME name=\"Klondike\" code=\"1\"/><GAME name=\"Baker's Game\"/>")),
               ParseXml(Wrap("<GAME name=\"KLONDIKE\" code=\"2\"/><GAME name=\"Mine\"/>"))));
    ASSERT_EQ(c.Count(), 4);
    const vlmGameInfo* k = c.FindByName("kLoNdIkE");
    ASSERT_NE(k, nullptr);
    // Both files hold a Klondike. Code 1 shows that the shipped one, which stands first, is found.
    EXPECT_EQ(k->code, 1u);
    EXPECT_FALSE(k->custom);
    EXPECT_TRUE(c.At(2)->custom);
    EXPECT_EQ(c.FindByName("mine"), c.At(3));
    // The base name is derived from "Baker's Game" by dropping the apostrophe and the blank, and
    // is compared without regard to case.
    EXPECT_EQ(c.FindByBaseName("BAKERSGAME"), c.At(1));
    EXPECT_EQ(c.FindByName("Klondik"), nullptr);
    EXPECT_EQ(c.At(4), nullptr);
    EXPECT_EQ(c.At(-1), nullptr);
}

TEST(Catalogue, LoadingAgainReplacesTheFormerCatalogue) {
    vlmGameCatalogue c;
    ASSERT_TRUE(c.Load(ParseXml(Wrap(Games("A", 3))), nullptr));
    ASSERT_TRUE(c.Load(ParseXml(Wrap(Games("B", 1))), nullptr));
    EXPECT_EQ(Names(c), (std::vector<std::string>{"B0"}));
    // Position gives back the document standing on the entry's own GAME element, so attributes can
    // be read from it directly.
    clXMLDocument* doc = vlmGameCatalogue::Position(*c.At(0));
    ASSERT_NE(doc, nullptr);
    EXPECT_STREQ(doc->GetAttribute("name"), "B0");
    c.Free();
    EXPECT_EQ(c.Count(), 0);
}

TEST(Catalogue, ACopiedEntryKeepsItsValuesButCannotReachItsDefinition) {
    vlmGameCatalogue c;
    ASSERT_TRUE(
        c.Load(ParseXml(Wrap("<GAME name=\"A\" code=\"9\"><HELP icon=\"Fan\"/></GAME>")), nullptr));
    vlmGameInfo copy = *c.At(0);
    EXPECT_EQ(copy.name, "A");
    EXPECT_EQ(copy.code, 9u);
    EXPECT_EQ(copy.typeName, "Fan Type");
    // Copying clears both pointers, so a copy that outlives the catalogue cannot lead into a
    // document that has been freed. The entry inside the catalogue keeps its own.
    EXPECT_EQ(copy.document, nullptr);
    EXPECT_EQ(copy.element, nullptr);
    EXPECT_EQ(vlmGameCatalogue::Position(copy), nullptr);
    EXPECT_NE(vlmGameCatalogue::Position(*c.At(0)), nullptr);
}

TEST(GameInfo, HeaderFieldsAndTheirDefaults) {
    vlmGameInfo bare = Entry("<GAME name=\"Bare\"/>");
    EXPECT_EQ(bare.helpId, 0);
    EXPECT_EQ(bare.icon, 0);
    EXPECT_EQ(bare.typeName, "");
    EXPECT_EQ(bare.code, 0u);
    EXPECT_EQ(bare.decks, 1);
    EXPECT_EQ(bare.layoutWidth, 0);
    EXPECT_FALSE(bare.isNew || bare.popular || bare.custom);
    EXPECT_EQ(bare.backgroundKind, 0);

    // The values are picked for their edges: the code is too large for a signed 32-bit number, the
    // width is hexadecimal (0x0A is 10), and a type given in HELP wins over the name that goes
    // with the icon.
    vlmGameInfo full =
        Entry("<GAME name=\"Full\" code=\"4000000000\" new=\"yes\"><HELP id=\"010\" icon=\"Yukon\" "
              "type=\"Odd Type\" "
              "popular=\"true\"/><LAYOUT width=\"0x0A\" height=\"5\"/><CARDS decks=\"2\"/></GAME>");
    EXPECT_EQ(full.code, 4000000000u);
    EXPECT_TRUE(full.isNew);
    EXPECT_EQ(full.helpId, 10); // decimal: a leading 0 is no octal mark here
    EXPECT_EQ(full.icon, 8);
    EXPECT_EQ(full.typeName, "Odd Type");
    EXPECT_TRUE(full.popular);
    EXPECT_EQ(full.layoutWidth, 10);
    EXPECT_EQ(full.layoutHeight, 5);
    EXPECT_EQ(full.decks, 2);

    // A fractional table size is rounded up, so no pile hangs over its edge.
    const vlmGameInfo half =
        Entry("<GAME name=\"Half\"><LAYOUT width=\"7.5\" height=\"4.2\"/></GAME>");
    EXPECT_EQ(half.layoutWidth, 8);
    EXPECT_EQ(half.layoutHeight, 5);

    // A HELP element without an id gives 1000, whereas a game without HELP has 0. Codes outside
    // the range are brought to its nearest end.
    EXPECT_EQ(Entry("<GAME name=\"H\"><HELP/></GAME>").helpId, 1000);
    EXPECT_EQ(Entry("<GAME name=\"N\" code=\"-1\"/>").code, 0u);
    EXPECT_EQ(Entry("<GAME name=\"N\" code=\"99999999999\"/>").code, 4294967295u);
}

TEST(GameInfo, IconKeywordsNumbersAndTypeNames) {
    // Keywords are found whatever their case, and both keywords and numbers can bring a type name:
    // 7 gives "Fan Type", 25 gives none. Unknown words, negative numbers and an empty or absent
    // icon fall back to 15, while a number that is too large stops at 2147483647.
    struct Case {
        const char* help;
        std::int32_t icon;
        const char* typeName;
    } cases[] = {
        {"<HELP icon=\"klondike\"/>", 6, "Klondike Type"},
        {"<HELP icon=\"THIEVES\"/>", 14, "Forty Thieves Type"},
        {"<HELP icon=\"castle\"/>", 0, "Castle Type"},
        {"<HELP icon=\"7\"/>", 7, "Fan Type"},
        {"<HELP icon=\"25\"/>", 25, ""},
        {"<HELP icon=\"99999999999\"/>", 2147483647, ""},
        {"<HELP icon=\"Solitaire\"/>", 15, ""},
        {"<HELP icon=\"-3\"/>", 15, ""},
        {"<HELP icon=\"\"/>", 15, ""},
        {"<HELP/>", 15, ""},
        {"<HELP icon=\"Four\"/>", 19, "Four Deck Type"},
        {"<HELP icon=\"default\" type=\"Mine\"/>", 15, "Mine"},
    };
    for (const Case& k : cases) {
        vlmGameInfo e = Entry(std::string("<GAME name=\"I\">") + k.help + "</GAME>");
        EXPECT_EQ(e.icon, k.icon) << k.help;
        EXPECT_EQ(e.typeName, k.typeName) << k.help;
    }
}

TEST(GameInfo, BaseNamesAreDerivedOrCleanedSoTheyStayInsideTheDataFolder) {
    // A derived name keeps ASCII letters and digits, in lower case. A given base also keeps
    // capitals, "_" and "-" but loses dots and slashes, and if nothing remains the name is used. A
    // name without usable characters becomes "game" followed by its bytes in hexadecimal: "!!" is
    // 21 21. An empty name attribute still makes an entry, unlike an absent one.
    struct Case {
        const char* attributes;
        const char* base;
    } cases[] = {
        {"name=\"Baker's Game\"", "bakersgame"},
        {"name=\"FreeCell 2\"", "freecell2"},
        {"name=\"Caf\xC3\xA9 Royal\"", "cafroyal"},
        {"name=\"X\" base=\"My_Game-2\"", "My_Game-2"},
        {"name=\"X\" base=\"../../etc/passwd\"", "etcpasswd"},
        {"name=\"X\" base=\"..\\..\\a\"", "a"},
        {"name=\"Spider One\" base=\"/..\"", "spiderone"},
        {"name=\"Spider One\" base=\"\"", "spiderone"},
        {"name=\"!!\"", "game2121"},
        {"name=\"\"", "game"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(Entry(std::string("<GAME ") + k.attributes + "/>").baseName, k.base)
            << k.attributes;

    // Long names are cut at 128 characters.
    std::string longName(300, 'a');
    EXPECT_EQ(Entry("<GAME name=\"" + longName + "\"/>").baseName, std::string(128, 'a'));
}

TEST(GameInfo, Backgrounds) {
    // The kind decides which attributes count. Fade and solid use a colour and have different
    // defaults, and solid ignores a given image. Tile and stretch use an image and leave the
    // colour at 0. An unknown or absent type is treated like "default", which drops the colour
    // too.
    struct Case {
        const char* background;
        std::int32_t kind;
        std::int32_t colour;
        const char* image;
    } cases[] = {
        {"<BACKGROUND type=\"fade\"/>", 2, 0xFF00, ""},
        {"<BACKGROUND type=\"Solid\"/>", 1, 0xA000, ""},
        {"<BACKGROUND type=\"solid\" color=\"0x123456\" image=\"x.png\"/>", 1, 0x123456, ""},
        {"<BACKGROUND type=\"tile\"/>", 3, 0, "quillon.png"},
        {"<BACKGROUND type=\"stretch\" image=\"felt.jpg\" color=\"5\"/>", 4, 0, "felt.jpg"},
        {"<BACKGROUND type=\"default\" color=\"5\"/>", 0, 0, ""},
        {"<BACKGROUND type=\"plaid\"/>", 0, 0, ""},
        {"<BACKGROUND/>", 0, 0, ""},
    };
    for (const Case& k : cases) {
        vlmGameInfo e = Entry(std::string("<GAME name=\"B\">") + k.background + "</GAME>");
        EXPECT_EQ(e.backgroundKind, k.kind) << k.background;
        EXPECT_EQ(e.backgroundColour, k.colour) << k.background;
        EXPECT_EQ(e.backgroundImage, k.image) << k.background;
    }
}

} // namespace

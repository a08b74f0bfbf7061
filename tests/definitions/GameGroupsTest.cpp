// Game groups: the default file built from the catalogue, reading with its
// drops and upgrades, card-size classes and membership.
#include "definitions/vlmDefaultGroups.h"
#include "definitions/vlmGameGroups.h"
#include "lib/clFile.h"
#include "lib/clXMLDocument.h"
#include "tests/definitions/DefinitionTestSupport.h"
#include "tests/playerdata/PlayerDataTestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using playerdatatest::ReadText;
using playerdatatest::TempFolder;
using quillon::test::ParseXml;

// Klondike (new), FreeCell (popular), Spider (two decks), as a catalogue.
constexpr const char* kThreeGames =
    "<VELMORA>"
    "<GAME name=\"Klondike\" new=\"true\"><HELP icon=\"klondike\"/><LAYOUT width=\"7\" "
    "height=\"4\"/></GAME>"
    "<GAME name=\"FreeCell\"><HELP icon=\"freecell\" popular=\"true\"/><LAYOUT width=\"8\" "
    "height=\"4\"/></GAME>"
    "<GAME name=\"Spider\"><HELP icon=\"spider\"/><CARDS decks=\"2\"/><LAYOUT width=\"10\" "
    "height=\"5\"/></GAME>"
    "</VELMORA>";

// Loads a small catalogue for a test, by default the three games above, without custom games. The
// groups are read against it, so its new and popular flags, deck counts and layout sizes decide
// which groups get members. A failed load is reported with EXPECT, since the ASSERT macros cannot
// be used in a constructor.
struct Catalogue {
    vlmGameCatalogue catalogue;
    explicit Catalogue(const char* xml = kThreeGames) {
        EXPECT_TRUE(catalogue.Load(ParseXml(xml), nullptr));
    }
};

// Keeps the order of the members, so comparisons check the order as well as the names.
std::vector<std::string> MemberNames(const vlmGameGroup& group) {
    std::vector<std::string> names;
    for (const vlmGameInfo& member : group.members) names.push_back(member.name);
    return names;
}

// Compares the name exactly, including case, and returns the first match or null. The pointer
// leads into the given groups and is good for as long as they are left unchanged.
const vlmGameGroup* Find(const vlmGameGroups& groups, const std::string& name) {
    for (const vlmGameGroup& group : groups.Groups())
        if (group.name == name) return &group;
    return nullptr;
}

// The result of Read is not passed on, so callers judge by the count of groups. The document ends
// with this function, while the groups are used after it.
vlmGameGroups ReadGroups(const std::string& xml, const vlmGameCatalogue& catalogue,
                         bool* upgraded = nullptr) {
    vlmGameGroups groups;
    auto doc = ParseXml(xml);
    groups.Read(*doc, catalogue, upgraded);
    return groups;
}

// The card's size is the display divided by the layout, and both width and height must reach a
// class. At 1024 x 768, 8 x 4 gives 128 x 192 and is large, while 8 x 8 gives the same width but a
// height of 96 and falls to tiny.
TEST(CardSizeClass, FollowsThePixelsACardGets) {
    struct Case {
        vlmDisplaySize display;
        std::int32_t width, height, expected;
    } cases[] = {
        {{1024, 768}, 8, 4, vlmCardSizeCode::large},   // 128 x 192
        {{1024, 768}, 10, 5, vlmCardSizeCode::medium}, // 102 x 153
        {{1600, 1200}, 8, 4, vlmCardSizeCode::huge},   // 200 x 300
        {{1024, 768}, 13, 7, vlmCardSizeCode::small},  // 78 x 109
        {{640, 480}, 10, 5, vlmCardSizeCode::tiny},    // 64 x 96
        {{1024, 768}, 8, 8, vlmCardSizeCode::tiny},    // 128 x 96: both must pass
        {{1024, 768}, 0, 0, vlmCardSizeCode::huge},    // no layout size: one card
    };
    for (const Case& c : cases)
        EXPECT_EQ(vlmCardSizeClass(c.display, c.width, c.height), c.expected)
            << c.width << " x " << c.height;
}

TEST(DefaultGroups, TableHoldsTheGroupsInOrder) {
    const auto table = vlmDefaultGroups::Table();
    // The size is asserted first because the fixed positions below would otherwise be read past
    // the end of a shorter table.
    ASSERT_EQ(table.size(), 71u);
    EXPECT_EQ(table[0].name, "All Games");
    EXPECT_EQ(table[5].name, "New Games");
    EXPECT_EQ(table[8].name, "Klondike Type");
    EXPECT_EQ(table[28].name, "1 Deck Games");
    EXPECT_EQ(table[34].name, "Klondike Type [LKS]");
    EXPECT_EQ(table[53].name, "Huge Card Set");
    EXPECT_EQ(table[70].name, "Not Lost");
    // A sibling number outside the list gives an empty name and not an error: 0 and 760 are tried
    // here.
    EXPECT_EQ(vlmDefaultGroups::SiblingName(11), "FreeCell");
    EXPECT_EQ(vlmDefaultGroups::SiblingName(0), "");
    EXPECT_EQ(vlmDefaultGroups::SiblingName(760), "");
}

// A groups file that cannot be read is kept aside; the default takes its place.
TEST(DefaultGroups, AnUnreadableFileIsSetAsideNotWrittenOver) {
    Catalogue c;
    TempFolder folder;
    const std::string path = folder / "groups.xml";
    // The text breaks off inside the GROUP tag, so it cannot be read as a document.
    const std::string damaged = "<VELMORA version=\"1.1\"><GROUP name=\"Mine\"";
    ASSERT_TRUE(cl::WriteFileAtomic(path, damaged));
    vlmGameGroups groups;
    std::string message;
    // Prepare still succeeds, since the default groups are usable. The message is how the caller
    // learns that the old file was set aside.
    ASSERT_TRUE(groups.Prepare(folder.Path(), c.catalogue, &message));
    // The copy must hold the old text unchanged, so that a player's own groups can still be
    // recovered from it.
    EXPECT_EQ(ReadText(path + ".damaged"), damaged);
    EXPECT_NE(message.find(path + ".damaged"), std::string::npos) << message;
    EXPECT_NE(Find(groups, "All Games"), nullptr);
}

TEST(DefaultGroups, WrittenFromTheCatalogueAndReadBack) {
    Catalogue c;
    TempFolder folder;
    const std::string path = folder / "groups.xml";
    ASSERT_TRUE(vlmDefaultGroups::Write(path, c.catalogue));
    const std::string text = ReadText(path);

    // Attributes in the table's order, CR LF line ends, no indentation.
    EXPECT_EQ(text.rfind("<VELMORA version=\"1.1\">\r\n", 0), 0u);
    // The search text includes the attribute order and the line end, so a change in how the writer
    // formats an element fails here.
    EXPECT_NE(text.find("<GROUP name=\"All Games\" type=\"dynamic\" filter=\"allgames\" "
                        "permanent=\"true\" />\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("<GROUP name=\"Windows Games\" type=\"fixed\" enabled=\"false\">\r\n"
                        "<GAME name=\"Klondike\" />\r\n<GAME name=\"FreeCell\" />\r\n"
                        "<GAME name=\"Spider\" />\r\n</GROUP>\r\n"),
              std::string::npos);
    // This group has no games from the catalogue, yet it is written, as a closed element. It is
    // dropped later, when the file is read.
    EXPECT_NE(text.find("<GROUP name=\"Least Favorite Games\" type=\"fixed\" enabled=\"false\" "
                        "/>\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("<GROUP name=\"3 Deck Games\" type=\"automatic\" filter=\"threedecks\" "
                        "enabled=\"false\" />\r\n"),
              std::string::npos);
    // The first line feed before a GAME element must be the one that follows a carriage return. A
    // bare line feed earlier would make the left position smaller. If no such element were found,
    // npos would be compared with npos + 1, which is 0, and the check would fail as well.
    EXPECT_EQ(text.find("\n<GAME"), text.find("\r\n<GAME") + 1);

    vlmGameGroups groups;
    std::string message;
    // The file just written already has the current version, so loading must neither upgrade it
    // nor leave a message.
    ASSERT_TRUE(groups.Load(path, c.catalogue, &message));
    EXPECT_EQ(message, "");
    EXPECT_EQ(ReadText(path), text) << "a current file is not rewritten";

    EXPECT_EQ(groups.At(0)->name, "All Games");
    EXPECT_TRUE(groups.At(0)->permanent);
    const vlmGameGroup* windows = Find(groups, "Windows Games");
    ASSERT_NE(windows, nullptr);
    EXPECT_EQ(MemberNames(*windows), (std::vector<std::string>{"Klondike", "FreeCell", "Spider"}));
    EXPECT_FALSE(windows->enabled);
    // Fixed groups without members are left out in reading, though the file lists them.
    EXPECT_EQ(Find(groups, "Least Favorite Games"), nullptr);
    EXPECT_EQ(Find(groups, "Castle Type"), nullptr) << "automatic without members";

    // Membership of automatic groups is worked out from the catalogue. Spider, with its two decks,
    // is in both the 2 Deck and the Multiple Deck group, and FreeCell is the one game in All Skill
    // Games.
    struct Expected {
        const char* group;
        std::vector<std::string> members;
    } automatic[] = {
        {"Klondike Type", {"Klondike"}},
        {"Spider Type", {"Spider"}},
        {"1 Deck Games", {"Klondike", "FreeCell"}},
        {"2 Deck Games", {"Spider"}},
        {"Multiple Deck Games", {"Spider"}},
        {"All Skill Games", {"FreeCell"}},
    };
    for (const Expected& e : automatic) {
        const vlmGameGroup* group = Find(groups, e.group);
        ASSERT_NE(group, nullptr) << e.group;
        EXPECT_EQ(MemberNames(*group), e.members) << e.group;
    }
    // New Games is dynamic: it is kept without a list of members and is enabled because the
    // catalogue has a new game.
    const vlmGameGroup* newGames = Find(groups, "New Games");
    ASSERT_NE(newGames, nullptr);
    EXPECT_TRUE(newGames->enabled) << "Klondike is new";
    EXPECT_EQ(newGames->type, vlmGroupType::dynamic);
    EXPECT_FALSE(Find(groups, "Huge Card Set")->enabled);
    EXPECT_TRUE(Find(groups, "Not Won")->enabled);
}

TEST(GroupsFile, OldVersionIsUpgradedAndSaved) {
    Catalogue c;
    TempFolder folder;
    const std::string path = folder / "groups.xml";
    // In this older form New Games is a fixed group with its own list, switched off, and its name
    // is in lower case.
    ASSERT_TRUE(cl::WriteFileAtomic(path, "<VELMORA version=\"1.0\">"
                                          "<GROUP name=\"All Games\" type=\"dynamic\"/>"
                                          "<GROUP name=\"new games\" type=\"fixed\" enabled=\"no\">"
                                          "<GAME name=\"FreeCell\"/><GAME name=\"Spider\"/>"
                                          "</GROUP></VELMORA>"));
    vlmGameGroups groups;
    ASSERT_TRUE(groups.Load(path, c.catalogue));
    ASSERT_EQ(groups.Count(), 2);
    // The upgrade finds the group whatever the case of its name, turns it into a dynamic one with
    // the newgames filter, enables it and drops its two listed games.
    const vlmGameGroup& upgraded = *groups.At(1);
    EXPECT_EQ(upgraded.type, vlmGroupType::dynamic);
    EXPECT_EQ(upgraded.filter, vlmGroupFilter::newGames);
    EXPECT_TRUE(upgraded.enabled);
    EXPECT_TRUE(upgraded.members.empty());

    // The file is read again from disk to show that Load saved the upgrade and did not just change
    // the groups in memory.
    const std::string saved = ReadText(path);
    EXPECT_NE(saved.find("<VELMORA version=\"1.1\">"), std::string::npos);
    EXPECT_NE(saved.find("<GROUP name=\"new games\" type=\"dynamic\" filter=\"newgames\" "
                         "enabled=\"true\" />"),
              std::string::npos);
    // The GAME elements must go from the file too, or the old fixed list would remain below a
    // dynamic group.
    EXPECT_EQ(saved.find("<GAME"), std::string::npos);
}

TEST(GroupsFile, UpgradeOverridesRepeatedAttributes) {
    Catalogue c;
    // The version attribute occurs first without a value and then as 1.0, and type and enabled are
    // given twice. An upgrade that changed one copy and left another could still be read as the
    // old form.
    auto doc = ParseXml("<VELMORA version version=\"1.0\"><GROUP name=\"New Games\" "
                        "type=\"fixed\" type=\"custom\" enabled=\"false\" enabled=\"no\">"
                        "<GAME name=\"Klondike\"/></GROUP></VELMORA>");
    vlmGameGroups groups;
    bool upgraded = false;
    // Read also changes the document it is given, which is why the same document can be written
    // out below.
    ASSERT_TRUE(groups.Read(*doc, c.catalogue, &upgraded));
    EXPECT_TRUE(upgraded);
    EXPECT_EQ(groups.At(0)->type, vlmGroupType::dynamic);
    EXPECT_TRUE(groups.At(0)->enabled);

    // Saved and read again, the file is current.
    auto saved = ParseXml(doc->Write());
    // The flag is still true from the first read, so finding it false afterwards shows that Read
    // clears it when nothing was upgraded.
    ASSERT_TRUE(groups.Read(*saved, c.catalogue, &upgraded));
    EXPECT_FALSE(upgraded);
    EXPECT_EQ(groups.At(0)->type, vlmGroupType::dynamic);
}

// A file without a version is treated as an old one. The missing New Games group is added at the
// end, so the player's own group keeps its place.
TEST(GroupsFile, UpgradeAppendsNewGamesWhenMissing) {
    Catalogue c;
    bool upgraded = false;
    const vlmGameGroups groups = ReadGroups(
        "<VELMORA><GROUP name=\"Mine\" type=\"custom\"/></VELMORA>", c.catalogue, &upgraded);
    EXPECT_TRUE(upgraded);
    ASSERT_EQ(groups.Count(), 2);
    EXPECT_EQ(groups.At(1)->name, "New Games");
    EXPECT_EQ(groups.At(1)->filter, vlmGroupFilter::newGames);
}

// The catalogue here has no new game. The group stays in the list but is disabled, although the
// file is current and does not say so itself.
TEST(GroupsFile, NewGamesIsDisabledWithoutNewGames) {
    Catalogue c("<VELMORA><GAME name=\"FreeCell\"/></VELMORA>");
    const vlmGameGroups groups = ReadGroups(
        "<VELMORA version=\"1.1\"><GROUP name=\"New Games\" type=\"dynamic\" filter=\"newgames\"/>"
        "</VELMORA>",
        c.catalogue);
    ASSERT_EQ(groups.Count(), 1);
    EXPECT_FALSE(groups.At(0)->enabled);
}

TEST(GroupsFile, ReadingKeepsWhatTheCatalogueHolds) {
    Catalogue c;
    // Starts as true so that the check below shows that Read sets it to false for a current file.
    bool upgraded = true;
    const vlmGameGroups groups = ReadGroups(
        "<VELMORA version=\"1.1\">"
        "<GROUP type=\"fixed\"><GAME name=\"Spider\"/></GROUP>"                        // no name
        "<GROUP name=\"Case\" type=\"fixed\"><GAME name=\"fREEcELL\"/>"                // any case
        "<GAME name=\"Nowhere\"/><GAME/></GROUP>"                                      // dropped
        "<GROUP name=\"Gone\" type=\"automatic\"><GAME name=\"Nowhere\"/></GROUP>"     // empty
        "<GROUP name=\"Empty Custom\" type=\"custom\"/>"                               // kept
        "<GROUP name=\"Odd\" type=\"strange\" filter=\"tinycards\" icon=\"terrace\"/>" // custom
        "</VELMORA>",
        c.catalogue, &upgraded);
    EXPECT_FALSE(upgraded);
    // Five groups are given and three stay: the one without a name and the automatic one left
    // without members are dropped. An empty custom group stays, since a player may fill it later.
    ASSERT_EQ(groups.Count(), 3);
    EXPECT_EQ(groups.At(0)->name, "Case");
    // The member has the catalogue's spelling of the name, not the one in the file.
    EXPECT_EQ(MemberNames(*groups.At(0)), std::vector<std::string>{"FreeCell"});
    EXPECT_EQ(groups.At(1)->name, "Empty Custom");
    // An unknown type is read as custom, and the filter and icon of that group are still read.
    EXPECT_EQ(groups.At(2)->type, vlmGroupType::custom);
    EXPECT_EQ(groups.At(2)->filter, vlmGroupFilter::tinyCards);
    EXPECT_EQ(groups.At(2)->icon, vlmGroupIcon::terrace);
    // Positions past the end or below zero give null, so a caller can test the result instead of
    // checking the range first.
    EXPECT_EQ(groups.At(3), nullptr);
    EXPECT_EQ(groups.At(-1), nullptr);
}

TEST(GroupsFile, UnusableFilesGiveNothing) {
    Catalogue c;
    // Four ways to end with no group: an empty text, a wrong root element, a root without groups,
    // and a single fixed group that is dropped for having no members.
    for (const char* xml :
         {"", "<OTHER><GROUP name=\"A\"/></OTHER>", "<VELMORA version=\"1.1\"/>",
          "<VELMORA version=\"1.1\"><GROUP name=\"A\" type=\"fixed\"/></VELMORA>"})
        EXPECT_EQ(ReadGroups(xml, c.catalogue).Count(), 0) << xml;
    vlmGameGroups groups;
    TempFolder folder;
    EXPECT_FALSE(groups.Load(folder / "missing.xml", c.catalogue));
    // Read up to a game file's limit, not for ever.
    EXPECT_FALSE(groups.Load("/dev/zero", c.catalogue));
}

TEST(GroupsFile, StartUpWritesTheDefaultWhenNeeded) {
    Catalogue c;
    TempFolder folder;
    vlmGameGroups groups;
    std::string message;
    // The folder starts empty, so Prepare has to write the default file first and then read it.
    // This is the normal first start, and it gives no message.
    ASSERT_TRUE(groups.Prepare(folder.Path(), c.catalogue, &message));
    EXPECT_EQ(message, "");
    EXPECT_EQ(groups.At(0)->name, "All Games");

    // A damaged file is replaced by the default one.
    ASSERT_TRUE(cl::WriteFileAtomic(folder / "groups.xml", "<VELMORA><GRO"));
    ASSERT_TRUE(groups.Prepare(folder.Path(), c.catalogue, &message));
    EXPECT_NE(ReadText(folder / "groups.xml").find("All Games"), std::string::npos);

    // The folder does not exist, so no default file can be made in it. This is the case where
    // Prepare returns false, with a fixed message.
    EXPECT_FALSE(groups.Prepare(folder / "no-such-folder", c.catalogue, &message));
    EXPECT_EQ(message, vlmGameGroups::kCreateFailed);
}

TEST(GroupMembership, DynamicByFilterAndIconListedByName) {
    // The references lead into the catalogue, which must stay in place for the whole test.
    Catalogue c;
    const vlmGameInfo& klondike = *c.catalogue.FindByName("Klondike");
    const vlmGameInfo& spider = *c.catalogue.FindByName("Spider");
    // No members are listed here, so Admits has to decide from the game's own data.
    vlmGameGroup dynamic;
    dynamic.type = vlmGroupType::dynamic;
    dynamic.filter = vlmGroupFilter::multipleDecks;
    EXPECT_TRUE(dynamic.Admits(spider));
    EXPECT_FALSE(dynamic.Admits(klondike));
    dynamic.filter = vlmGroupFilter::largeCards; // 7 x 4 on 1024 x 768: 146 x 192
    EXPECT_TRUE(dynamic.Admits(klondike, {1024, 768}));
    // Spider's 10 x 5 layout gives 102 x 153 on this display, which is medium, so the large filter
    // refuses it.
    EXPECT_FALSE(dynamic.Admits(spider, {1024, 768}));
    dynamic.filter = vlmGroupFilter::allGames;
    // The icon narrows the filter: allGames alone would let Klondike in, but its icon differs.
    dynamic.icon = vlmGroupIcon::spider;
    EXPECT_TRUE(dynamic.Admits(spider));
    EXPECT_FALSE(dynamic.Admits(klondike));
    // Whether a game was won is not known from the catalogue, so such a filter admits nothing
    // here, even with the matching icon still set.
    dynamic.filter = vlmGroupFilter::notWon;
    EXPECT_FALSE(dynamic.Admits(spider)) << "player data is not the catalogue's";

    vlmGameGroup fixed;
    fixed.type = vlmGroupType::fixed;
    // The filter is set on purpose to show that a fixed group ignores it: allGames would admit
    // Klondike, but just the listed Spider gets in.
    fixed.filter = vlmGroupFilter::allGames;
    fixed.members.push_back(spider);
    EXPECT_TRUE(fixed.Admits(spider));
    EXPECT_FALSE(fixed.Admits(klondike));
}

} // namespace

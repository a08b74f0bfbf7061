// The keyboard and the secondary clicks as commands: a shortcut selects a
// pile and plays its cards, two-key shortcuts need their first key, Delete
// undoes, a double or right click sends a card where the game would put it,
// and refusals leave the table as it was with the error sound.
#include "PlayTestSupport.h"
#include "engine/vlmCommand.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace quillon::test;

namespace {

// FreeCell with number keys on the tableau and two-key shortcuts (1A, 1B,
// ...) on the cells.
constexpr const char* kFreeCell = R"(
  <CARDS decks="1" shuffle="freecell"/>
  <GOAL object="foundations" scoring="foundations"/>
  <LAYOUT width="8.5" height="5">
    <RESERVE count="4"><PILE size="1"/><POSITION type="left" x="0" y="0"/>
      <SHORTCUT type="grid" columns="4" rows="1"/></RESERVE>
    <FOUNDATION count="4"><POSITION type="left" x="4.5" y="0"/></FOUNDATION>
    <TABLEAU count="8"><MOVE type="downalternating"/><BUILD type="downalternating"/>
      <POSITION type="across" x="0" y="1.2" space="0.05"/><SPREAD type="tableau"/>
      <SHORTCUT type="numbers"/></TABLEAU>
  </LAYOUT>
  <RULES><UPDATE type="freecell"/></RULES>)";

struct Sounds : vlmGameEvents {
    std::vector<vlmSound> played;
    void Sound(vlmSound sound) override { played.push_back(sound); }
};

vlmCommandResult Step(vlmSolitaireGame& game, const std::string& text) {
    const auto command = vlmParseCommand(text);
    if (!command) throw std::runtime_error("not a command: " + text);
    return vlmRunCommand(game, *command);
}

} // namespace

// FreeCell #1 deals T0 .. 6S, T5 .. 2C 3D, T6 .. JH 8C and T7 .. 7D TC on top.
TEST(KeysAndClicks, KeysSelectPilesAndPlayTheirCards) {
    PlayGame game(kFreeCell);
    ASSERT_TRUE(game);
    // '1' is tableau pile 0: its 6S has no tableau home, so it goes to a cell.
    ASSERT_TRUE(Step(*game, "key 1"));
    EXPECT_EQ(Faces(R(*game, 0)).size(), 1u);
    EXPECT_EQ(T(*game, 0).Count(), 6);
    // The cells answer "1" then a letter: "1", "a" plays cell 0, whose 6S
    // has nowhere to go but the next cell.
    ASSERT_TRUE(Step(*game, "key a"));
    EXPECT_EQ(R(*game, 0).Count(), 0);
    EXPECT_EQ(R(*game, 1).Count(), 1);
    // "a" after "a" selects nothing and changes nothing.
    const std::string before = vlmTableState(game->Table());
    EXPECT_FALSE(Step(*game, "key a"));
    EXPECT_EQ(vlmTableState(game->Table()), before);
    // Delete undoes, one record at a time.
    ASSERT_TRUE(Step(*game, "key ."));
    EXPECT_EQ(R(*game, 0).Count(), 1);
    EXPECT_EQ(R(*game, 1).Count(), 0);
}

TEST(KeysAndClicks, DoubleAndRightClicksSendTheRunWhereTheGameWould) {
    for (const char* click : {"dclick T0:6", "rclick T0"}) {
        PlayGame game(kFreeCell);
        ASSERT_TRUE(game);
        ASSERT_TRUE(Step(*game, click)) << click;
        EXPECT_EQ(T(*game, 0).Count(), 6) << click;
        EXPECT_EQ(R(*game, 0).Count(), 1) << click;
        EXPECT_EQ(game->History().Count(), 1) << click;
    }
}

TEST(KeysAndClicks, RefusedClicksChangeNothingAndSoundTheError) {
    PlayGame game(kFreeCell);
    ASSERT_TRUE(game);
    Sounds sounds;
    game->Table().SetEvents(&sounds);
    const std::string before = vlmTableState(game->Table());
    // A card under others may not be lifted: a double click on it is refused.
    const auto refused = Step(*game, "dclick T0:2");
    EXPECT_FALSE(refused);
    EXPECT_EQ(vlmTableState(game->Table()), before);
    ASSERT_FALSE(sounds.played.empty());
    EXPECT_EQ(sounds.played.back(), vlmSound::error);
    // A key no pile answers is silent.
    sounds.played.clear();
    EXPECT_FALSE(Step(*game, "key z"));
    EXPECT_TRUE(sounds.played.empty());
    game->Table().SetEvents(nullptr);
}

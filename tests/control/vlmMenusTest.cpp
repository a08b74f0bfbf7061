// The menus and accelerators as the window builds them: every accelerator
// shown in a menu text is a real accelerator of that command, every command
// a menu offers is one the shell dispatches, climb mode changes the tool
// bar, and the card-set and card-size items map to their indexes.
#include "control/vlmMenus.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

// Walks the menu tree depth first and collects the entries that carry a command. Entries with
// command 0 are skipped themselves, but their children are still visited. The pointers lead into
// the given items, which must outlive the result unchanged.
void Collect(const std::vector<vlmMenuItem>& items, std::vector<const vlmMenuItem*>& out) {
    for (const vlmMenuItem& item : items) {
        if (item.command != 0) out.push_back(&item);
        Collect(item.children, out);
    }
}

// Keep the bar in a variable while using the result: the pointers would dangle if it were a
// temporary that is gone after the call.
std::vector<const vlmMenuItem*> Commands(const std::vector<vlmMenuItem>& bar) {
    std::vector<const vlmMenuItem*> out;
    Collect(bar, out);
    return out;
}

// Keys and command must match in the same entry; keys bound to another command do not count.
bool HasAccelerator(std::string_view keys, std::int32_t command) {
    for (const vlmAccelerator& a : vlmAccelerators())
        if (a.keys == keys && a.command == command) return true;
    return false;
}

} // namespace

TEST(vlmMenus, ShownAcceleratorsAreRealAndNoKeyIsTakenTwice) {
    for (const auto& bar : {vlmListMenuBar(), vlmGameMenuBar({"Quillon"})}) {
        for (const vlmMenuItem* item : Commands(bar)) {
            // A menu text carries its keys after a tab. Entries without one show no accelerator
            // and have nothing to check.
            const auto tab = item->text.find('\t');
            if (tab == std::string::npos) continue;
            EXPECT_TRUE(HasAccelerator(std::string_view(item->text).substr(tab + 1), item->command))
                << item->text;
        }
    }
    // insert reports false in second when the keys are already present, which catches two commands
    // sharing them.
    std::set<std::string_view> keys;
    for (const vlmAccelerator& a : vlmAccelerators())
        EXPECT_TRUE(keys.insert(a.keys).second) << a.keys << " is bound twice";
}

TEST(vlmMenus, TheScreensOfferTheirOwnCommands) {
    // Searches submenus as well, since Commands flattens the whole bar.
    const auto has = [](const std::vector<vlmMenuItem>& bar, std::int32_t command) {
        for (const vlmMenuItem* item : Commands(bar))
            if (item->command == command) return true;
        return false;
    };
    namespace id = vlmCommandId;
    const auto list = vlmListMenuBar();
    // Two card sets give the commands cardSetFirst and cardSetFirst + 1. The one after them must
    // not exist, which is checked at the end.
    const auto game = vlmGameMenuBar({"Quillon", "Quillon Four Colour"});
    // These must be on the list screen and absent from the game screen; the loop below checks the
    // reverse.
    for (std::int32_t command : std::initializer_list<std::int32_t>{
             id::random, id::backupStatistics, id::climbMode, id::viewDetails, id::quickLaunch})
        EXPECT_TRUE(has(list, command) && !has(game, command)) << command;
    for (std::int32_t command : std::initializer_list<std::int32_t>{
             id::select, id::undo, id::pause, id::cardSizeCustom, id::cardSetFirst + 1})
        EXPECT_TRUE(has(game, command) && !has(list, command)) << command;
    EXPECT_FALSE(has(game, id::cardSetFirst + 2));
}

TEST(vlmMenus, ClimbModeShowsNextGameAndNoSelect) {
    const auto has = [](const std::vector<vlmToolButton>& bar, std::int32_t command) {
        for (const vlmToolButton& b : bar)
            if (b.command == command) return true;
        return false;
    };
    namespace id = vlmCommandId;
    EXPECT_TRUE(has(vlmGameToolBar(true), id::next));
    EXPECT_FALSE(has(vlmGameToolBar(true), id::select));
    // In climb mode the levels come in order, so neither choosing a number nor a new game is
    // offered.
    EXPECT_FALSE(has(vlmGameToolBar(true), id::newGame));
    EXPECT_TRUE(has(vlmGameToolBar(false), id::select));
    // Position 5 is the climb mode button, whose image is 19 while the mode is on and 20 while it
    // is off.
    EXPECT_EQ(vlmListToolBar(true)[5].image, 19);
    EXPECT_EQ(vlmListToolBar(false)[5].image, 20);
}

TEST(vlmMenus, CommandsNameCardSetsSizesAndPages) {
    namespace id = vlmCommandId;
    // The index is the distance from the first card set command, and the second argument is the
    // number of sets: 2 is valid among three, 5 is not.
    EXPECT_EQ(vlmCardSetOfCommand(id::cardSetFirst + 2, 3), 2);
    EXPECT_EQ(vlmCardSetOfCommand(id::cardSetFirst + 5, 3), std::nullopt);
    EXPECT_EQ(vlmCardSetOfCommand(id::undo, 3), std::nullopt);
    EXPECT_EQ(vlmCardSizeOfCommand(id::cardSizeAutomatic), 0);
    EXPECT_EQ(vlmCardSizeOfCommand(id::cardSizeTiny), 5);
    // The custom size has no index, unlike the fixed ones from 0 for automatic to 5 for tiny.
    EXPECT_EQ(vlmCardSizeOfCommand(id::cardSizeCustom), std::nullopt);
    const auto latest = vlmWebPageOf(id::latestVersion);
    ASSERT_TRUE(latest);
    // The version is part of the query in both addresses. With an empty extra part nothing follows
    // it; otherwise the part is joined with an ampersand, as in the next address.
    EXPECT_EQ(vlmWebPageAddress("file:///help/", *latest, ""), "file:///help/latest440.html?v=440");
    EXPECT_EQ(vlmWebPageAddress("https://x/", *vlmWebPageOf(id::webSite), "from=menu"),
              "https://x/index.html?v=440&from=menu");
    // A command that opens no page gives an empty result.
    EXPECT_FALSE(vlmWebPageOf(id::undo));
}

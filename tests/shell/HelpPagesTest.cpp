// The help pages built into the data folder: a topic number finds its page,
// each shipped game has one with its piles described, and every link of
// every page leads to a page that is there (nothing needs the network).
#include "control/vlmHelpCenterDialog.h"
#include "control/vlmMenus.h"
#include "definitions/vlmGameCatalogue.h"
#include "definitions/vlmGameInfo.h"
#include "shell/vlmHelpTopics.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string kData = QUILLON_BUILD_DATA;

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The values of every href="..." and src="..." of a page.
std::vector<std::string> Links(const std::string& page) {
    std::vector<std::string> links;
    for (const std::string attribute : {"href=\"", "src=\""}) {
        for (size_t at = page.find(attribute); at != std::string::npos;
             at = page.find(attribute, at + 1)) {
            const size_t from = at + attribute.size();
            links.push_back(page.substr(from, page.find('"', from) - from));
        }
    }
    return links;
}

TEST(HelpPages, TopicNumbersFindTheirPages) {
    const std::string contents = kData + "/help/index.html";
    EXPECT_EQ(vlmHelpTopics::PagePath(kData, vlmHelpTopics::kContents), contents);
    EXPECT_EQ(vlmHelpTopics::PagePath(kData, -5), contents);
    EXPECT_EQ(vlmHelpTopics::PagePath(kData, 4242), contents) << "a topic without a page";
    for (std::int32_t topic :
         {vlmHelpTopics::kGames, vlmHelpTopics::kScoring, vlmHelpTopics::kWhatsNew}) {
        const std::string path = vlmHelpTopics::PagePath(kData, topic);
        EXPECT_EQ(path, kData + "/help/" + std::to_string(topic) + ".html");
        EXPECT_TRUE(fs::is_regular_file(path)) << path;
    }
}

// With the web base at the help folder, the web pages of the menus are
// there too.
TEST(HelpPages, TheMenusWebPagesAreLocal) {
    for (std::int32_t command = vlmCommandId::webSite; command <= vlmCommandId::otherGamesLast;
         ++command) {
        const std::optional<vlmWebPage> page = vlmWebPageOf(command);
        if (!page) continue;
        const std::string name = std::string(page->page) + std::string(page->sub) + ".html";
        EXPECT_TRUE(fs::is_regular_file(kData + "/help/" + name)) << name;
    }
}

// So are the Help Center's: each of its buttons opens a page that is there.
TEST(HelpPages, TheHelpCentersWebPagesAreLocal) {
    for (const vlmHotSpot& spot : vlmHelpCenterDialog::HotSpots()) {
        if (spot.action.kind != vlmHelpAction::webPage) continue;
        const std::string name =
            std::string(spot.action.page) + std::string(spot.action.sub) + ".html";
        EXPECT_TRUE(fs::is_regular_file(kData + "/help/" + name)) << name;
    }
}

TEST(HelpPages, EveryShippedGameHasItsRulesAndPiles) {
    vlmGameCatalogue catalogue;
    ASSERT_TRUE(catalogue.Load(kData + "/quillon.vlmgames"));
    const std::string list = Read(vlmHelpTopics::PagePath(kData, vlmHelpTopics::kGames));
    for (const vlmGameInfo& game : catalogue.Entries()) {
        SCOPED_TRACE(game.name);
        const std::string path = vlmHelpTopics::PagePath(kData, game.helpId);
        ASSERT_NE(path, vlmHelpTopics::PagePath(kData, vlmHelpTopics::kContents));
        const std::string page = Read(path);
        EXPECT_NE(page.find("<h1>" + game.name + "</h1>"), std::string::npos);
        EXPECT_NE(page.find("<li>"), std::string::npos) << "the rules";
        EXPECT_NE(page.find("Tableau: "), std::string::npos) << "the piles";
        EXPECT_NE(list.find("href=\"" + std::to_string(game.helpId) + ".html\""),
                  std::string::npos);
    }
}

TEST(HelpPages, EveryLinkLeadsToAPageThatIsThere) {
    const fs::path folder = kData + "/help";
    int pages = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".html") continue;
        ++pages;
        for (const std::string& link : Links(Read(entry.path()))) {
            SCOPED_TRACE(entry.path().filename().string() + " -> " + link);
            EXPECT_EQ(link.find(':'), std::string::npos) << "an address, not a page";
            EXPECT_TRUE(fs::is_regular_file(folder / link.substr(0, link.find('#'))));
        }
    }
    EXPECT_GE(pages, 26);
}

} // namespace

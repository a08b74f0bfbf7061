// The extra catalogue (extras.vlmgames): every definition in it loads as a
// player's custom file and deals, and together they use every code of the
// rules tables, so that each rule is played in some real definition.
#include "definitions/vlmGameCatalogue.h"
#include "definitions/vlmKeywords.h"
#include "definitions/vlmTemplateReader.h"
#include "engine/vlmSolitaireGame.h"
#include "lib/clXMLDocument.h"
#include "tests/support/CliRun.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace {

// These tests check the extra catalogue from three sides: as loaded definitions, as listed by the
// command-line tool, and as coverage of the rules tables. The catalogue is loaded on top of the
// shipped one, and its entries are picked out by their custom flag. Their number is compared with
// a separate count of GAME elements in the file itself, so a definition dropped in loading shows
// up as a difference.
const std::string kData = QUILLON_BUILD_DATA;
const std::string kShipped = kData + "/quillon.vlmgames";
const std::string kExtras = kData + "/extras.vlmgames";

// Returns -1 when the file cannot be read or has no VELMORA root. No list size equals -1, so such
// a file fails the comparison instead of passing as an empty one.
int GameElements(const std::string& path) {
    clXMLDocument doc;
    if (!doc.Decrypt(path.c_str()) || !doc.FindElement("VELMORA")) return -1;
    int count = 0;
    for (bool more = doc.FindElement("GAME"); more; more = doc.NextElement("GAME")) ++count;
    return count;
}

// The pointers lead to the catalogue's own entries, so the catalogue must outlive the returned
// list.
std::vector<const vlmGameInfo*> Extras(const vlmGameCatalogue& catalogue) {
    std::vector<const vlmGameInfo*> extras;
    for (const vlmGameInfo& e : catalogue.Entries())
        if (e.custom) extras.push_back(&e);
    return extras;
}

// One table of codes and the codes the definitions use from it.
struct Usage {
    const char* what;
    std::span<const vlmKeyword> table;
    // A set, because several games may use the same code and the final check asks just whether a
    // code occurs.
    std::set<std::int32_t> used;
};

} // namespace

TEST(ExtraCatalogue, EveryDefinitionLoadsAsACustomFileAndDeals) {
    vlmGameCatalogue catalogue;
    clFailure failure;
    ASSERT_TRUE(catalogue.Load(kShipped, kExtras, &failure)) << failure.Text();
    const auto extras = Extras(catalogue);
    EXPECT_EQ(static_cast<int>(extras.size()), GameElements(kExtras))
        << "a GAME element of the extra catalogue was left out";
    // Two separate checks on names: the set finds an exact repeat among the extras, while the
    // lookup must come back to this same entry and not to another game that answers to the name.
    std::set<std::string> names;
    for (const vlmGameInfo* entry : extras) {
        EXPECT_TRUE(names.insert(entry->name).second) << entry->name << " twice";
        EXPECT_EQ(catalogue.FindByName(entry->name), entry)
            << entry->name << " is hidden by a game of the same name";
        vlmGameDefinition definition;
        ASSERT_TRUE(vlmTemplateReader::Read(*entry, definition, &failure))
            << entry->name << ": " << failure.Text();
        // The definition is moved into the game here, so the settings below are read from the
        // game.
        vlmSolitaireGame game(std::move(definition), entry->name);
        game.SetLayoutSize(entry->layoutWidth, entry->layoutHeight);
        // Gaps games take the Aces out of the grid as soon as it is dealt.
        const std::int32_t update = game.RulesSettings().update;
        // The cards taken out are in no pile when the count is made. With two decks, 4 * 2 = 8
        // cards are allowed to be missing.
        const std::int32_t acesOut = update == vlmUpdate::gaps || update == vlmUpdate::freeParking
                                         ? 4 * game.TableSettings().deckCount
                                         : 0;
        for (std::int32_t number : {1, 2, 1000}) {
            game.NewDeal(number);
            // No card may be lost or doubled in dealing. The work pile is counted as well as the
            // table's piles. For a one-deck gaps game with a card count of 52, the piles must hold
            // 48, and 48 + 4 gives 52.
            int cards = game.Table().Work().Count();
            for (const vlmPile* pile : game.AllPiles()) cards += pile->Count();
            EXPECT_EQ(cards + acesOut, game.TableSettings().cardCount)
                << entry->name << " #" << number;
        }
    }
}

TEST(ExtraCatalogue, TheCommandLineToolListsItAsCustomGames) {
    const auto run = clitest::RunCli({"--custom", kExtras, "games"});
    ASSERT_EQ(run.status, 0) << run.err;
    int custom = 0;
    // Stepping one character past each match keeps the search from finding the same one again.
    for (std::size_t at = 0; (at = run.out.find("custom=1", at)) != std::string::npos; ++at)
        ++custom;
    EXPECT_EQ(custom, GameElements(kExtras));
}

TEST(ExtraCatalogue, EveryCodeIsUsedBySomeDefinition) {
    using namespace vlmKeywords;
    // Each entry joins a label for the failure text, the keyword table to be covered and a set
    // that starts empty and is filled from the definitions.
    Usage deal{"DEAL method", kDealMethods, {}}, action{"ACTION", kActions, {}},
        force{"FORCE action", kForceActions, {}}, update{"UPDATE type", kUpdateTypes, {}},
        legality{"LEGALITY type", kLegalityTypes, {}}, kludge{"KLUDGE type", kKludgeTypes, {}},
        goal{"GOAL object", kGoalObjects, {}}, scoring{"GOAL scoring", kScoringMethods, {}},
        autoplay{"AUTOPLAY type", kAutoplayTypes, {}}, find{"FIND type", kFindTypes, {}};
    vlmGameCatalogue catalogue;
    ASSERT_TRUE(catalogue.Load(kShipped, kExtras));
    for (const vlmGameInfo* entry : Extras(catalogue)) {
        // Declared inside the loop so that no setting of one game is left over and counted for the
        // next.
        vlmGameDefinition d;
        ASSERT_TRUE(vlmTemplateReader::Read(*entry, d)) << entry->name;
        const vlmRulesSettings& r = d.rules;
        deal.used.insert(d.table.dealMethod);
        // The quick and empty actions of all five pile classes and the symbol action go into one
        // set, since they share the kActions table. An action counts as covered wherever it is
        // used.
        for (const vlmClassActions* a : {&r.stock, &r.foundation, &r.tableau, &r.reserve, &r.waste})
            action.used.insert({a->quick, a->empty});
        action.used.insert(r.symbolAction);
        force.used.insert(r.forceAction);
        update.used.insert(r.update);
        legality.used.insert(r.legality);
        kludge.used.insert(r.kludge);
        goal.used.insert(r.goalObject);
        scoring.used.insert(r.scoring);
        autoplay.used.insert(r.autoplay);
        find.used.insert(r.find);
    }
    // Code 0 is "none" or the standard rule in every table: nothing to cover.
    for (const Usage* u :
         {&deal, &action, &force, &update, &legality, &kludge, &goal, &scoring, &autoplay, &find})
        for (const vlmKeyword& k : u->table)
            EXPECT_TRUE(k.code == 0 || u->used.count(k.code) > 0)
                << u->what << " \"" << k.word << "\" (" << k.code << ") is used by no game";
}

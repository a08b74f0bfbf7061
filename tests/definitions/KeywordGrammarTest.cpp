// The keyword tables of the game-file grammar, checked word by word against
// lists written out here by hand from the grammar itself, not copied from
// vlmKeywords.h: two swapped rows, a misspelt word, a missing or an extra
// word in a reader table each fail here, which the tables' own uniqueness
// checks cannot see.
#include "definitions/vlmKeywords.h"

#include <gtest/gtest.h>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace {

using namespace vlmKeywords;

// A single line of a hand-written list: a spelling as a game file has it, and the code the reader
// must give for it.
struct Word {
    // Points at a string literal, so it stays valid for the whole run and has no owner to free it.
    const char* word;
    // Holds a plain number in the first test and mostly a named constant in the second; both
    // travel as the same 32-bit value, which lets one checker serve the two tests.
    std::int32_t code;
};

// Pairs one keyword table with the list it must match. The entries below are filled in member
// order, so a new member in the middle would shift their values, while the last two may be left
// off and then keep their defaults.
struct Grammar {
    // Goes only into the failure messages, where it tells the tables apart: a word such as "none"
    // or "any" stands in several of them.
    const char* table;
    // A view of the rows, not a copy, so the checks read the very table that is handed to Find.
    std::span<const vlmKeyword> reader;
    // The order of the words carries no meaning, because each is looked up by its spelling. A word
    // may stand here only once, but several words may share a code.
    std::vector<Word> words;
    // A word the reader table may hold beyond the grammar's, only to name the
    // code that every unknown word falls back to (so `show` can print it).
    const char* fallbackName = nullptr;
    // Counts only when fallbackName is set; the extra row must then carry exactly this code.
    std::int32_t fallback = 0;
};

// Every word of `g` gives its code, and the reader knows no other word.
void ExpectSameWords(const Grammar& g) {
    // Keyed by std::string so that a lookup compares spellings; a map keyed by the raw pointers
    // would compare addresses instead.
    std::map<std::string, std::int32_t> expected;
    // The second member of what emplace returns is false when the key is already there, so a word
    // typed twice in the list is reported even if both lines give the same code. Without the check
    // the later line would be dropped silently.
    for (const Word& w : g.words)
        EXPECT_TRUE(expected.emplace(w.word, w.code).second) << g.table << ": twice " << w.word;
    // First direction, from the list to the table. The checks are EXPECT rather than ASSERT, so a
    // single run names each missing or wrong word instead of stopping at the first.
    for (const Word& w : g.words) {
        // Starts at -1, which no list here writes as a number, and is set afresh for each word so
        // that the code found for one word cannot pass for the next.
        std::int32_t code = -1;
        // A missing word fails here, while a word that is present with the wrong code fails on the
        // comparison below; swapping the codes of "red" and "black" would give two failures of the
        // second kind.
        EXPECT_TRUE(Find(g.reader, w.word, code)) << g.table << ": missing \"" << w.word << '"';
        EXPECT_EQ(code, w.code) << g.table << ": \"" << w.word << '"';
    }
    // Second direction, from the table to the list. The loop above asks only for listed words, so
    // it cannot notice a word that the reader accepts and the grammar does not have.
    for (const vlmKeyword& row : g.reader) {
        // Only the spelling matters here, because the code of a listed word has already been
        // compared above.
        if (expected.count(std::string(row.word))) continue;
        // An unlisted row is let through only if name and code both match the fallback: in the
        // UPDATE table "none" with 0 passes, "none" with 1 does not. A null fallbackName ends the
        // test before the comparison, so in such a table each unlisted row fails. The row is
        // optional, since nothing demands that it be present.
        bool namesFallback = g.fallbackName && row.word == g.fallbackName && row.code == g.fallback;
        EXPECT_TRUE(namesFallback) << g.table << ": extra \"" << row.word << "\" " << row.code;
    }
}

// Covers the tables whose codes are written as plain numbers. They are spelled out as literals on
// purpose of the comparison: a change to a code in the table then shows up here instead of being
// carried along by a shared constant.
TEST(KeywordGrammar, CodeTablesGiveTheGrammarsCodes) {
    // The same word can mean different codes in different tables: "two" is 2 as a rank but 7 as a
    // start face, and "down" is 2 as a pile face but 3 as a sequence. Codes need not follow the
    // row number either; the ACTION list has no 8 and no 21, so its rows cannot be renumbered by
    // counting. Within a table several spellings may share a code, as "deuce", "two" and "2" do.
    // Only the FORCE and UPDATE entries name a fallback row.
    const Grammar grammars[] = {
        {"rank",
         kRanks,
         {{"any", 14},  {"ace", 1},      {"deuce", 2},       {"two", 2},   {"2", 2},
          {"three", 3}, {"3", 3},        {"four", 4},        {"4", 4},     {"five", 5},
          {"5", 5},     {"six", 6},      {"6", 6},           {"seven", 7}, {"7", 7},
          {"eight", 8}, {"8", 8},        {"nine", 9},        {"9", 9},     {"ten", 10},
          {"10", 10},   {"jack", 11},    {"queen", 12},      {"king", 13}, {"aceking", 15},
          {"same", 16}, {"dynamic", 17}, {"foundation", 18}, {"none", 0}}},
        {"suit",
         kSuits,
         {{"any", 0},
          {"red", 1},
          {"black", 2},
          {"spades", 3},
          {"hearts", 4},
          {"diamonds", 5},
          {"clubs", 6}}},
        {"PILE face", kFaceRules, {{"up", 1}, {"down", 2}, {"top", 3}}},
        {"PILE symbol",
         kSymbols,
         {{"blank", 2}, {"redeal", 1}, {"nodeal", 0}, {"nomove", 17}, {"none", 16}}},
        {"START face",
         kStartFaces,
         {{"down", 2},
          {"top", 3},
          {"even", 4},
          {"odd", 5},
          {"one", 6},
          {"two", 7},
          {"three", 8},
          {"four", 9},
          {"five", 10},
          {"six", 11},
          {"seven", 12},
          {"eight", 13},
          {"nine", 14},
          {"ten", 15},
          {"eleven", 16},
          {"twelve", 17},
          {"topdown", 18},
          {"up", 1}}},
        {"MOVE/BUILD sequence",
         kSequences,
         {{"any", 1},
          {"up", 2},
          {"down", 3},
          {"same", 4},
          {"upordown", 5},
          {"uporsame", 6},
          {"downorsame", 7},
          {"none", 0}}},
        {"MOVE/BUILD pattern",
         kPatterns,
         {{"insuit", 1}, {"alternating", 2}, {"incolor", 3}, {"differing", 4}, {"any", 0}}},
        {"BACKGROUND type",
         kBackgrounds,
         {{"solid", 1}, {"fade", 2}, {"tile", 3}, {"stretch", 4}, {"default", 0}}},
        {"GOAL object",
         kGoalObjects,
         {
             {"foundations", 1},
             {"discard", 2},
             {"waste", 3},
             {"acesup", 4},
             {"gaps", 5},
             {"empty", 6},
             {"emptystock", 7},
             {"emptystockwaste", 8},
             {"downinsuit", 9},
             {"downalternating", 10},
             {"samerank", 11},
             {"sorted", 12},
             {"tableau", 13},
             {"upinsuit", 14},
             {"upinsequence", 15},
             {"puzzle", 16},
             {"blockten", 17},
             {"kingsinthecorners", 18},
             {"kingsway", 19},
             {"marriage", 20},
             {"maze", 21},
             {"octave", 22},
             {"queens", 23},
             {"spacesandaces", 24},
             {"foundationsonly", 25},
             {"allfoundations", 26},
             {"default", 0},
         }},
        {"GOAL scoring",
         kScoringMethods,
         {
             {"foundations", 1},
             {"discard", 2},
             {"emptystock", 3},
             {"gaps", 4},
             {"waste", 5},
             {"golf", 6},
             {"kingtut", 7},
             {"spider", 8},
             {"downinsuit", 9},
             {"downalternating", 10},
             {"samerank", 11},
             {"sorted", 12},
             {"tableau", 13},
             {"upinsuit", 14},
             {"forwards", 15},
             {"puzzle", 16},
             {"kingsinthecorners", 17},
             {"kingsway", 18},
             {"marriage", 19},
             {"maze", 20},
             {"octave", 21},
             {"spacesandaces", 22},
             {"default", 0},
         }},
        {"DEAL method",
         kDealMethods,
         {
             {"broad", 1},          {"deep", 2},           {"reverse", 3},
             {"grow", 4},           {"base", 5},           {"matchall", 6},
             {"downfirst", 7},      {"autobase", 8},       {"autofill", 9},
             {"autorow", 10},       {"autorowfill", 11},   {"dummy", 12},
             {"revealtop", 13},     {"splitdeck", 14},     {"yukon", 15},
             {"nestor", 16},        {"alliance", 17},      {"annodomini", 18},
             {"archway", 19},       {"bakersdozen", 20},   {"brisbane", 21},
             {"citadel", 22},       {"cloverleaf", 23},    {"doublefives", 24},
             {"doubleorquits", 25}, {"exit", 26},          {"fiveanddiamond", 27},
             {"floradora", 28},     {"frog", 29},          {"hypotenuse", 30},
             {"intelligence", 31},  {"interregnum", 32},   {"kings", 33},
             {"marriage", 34},      {"microbe", 35},       {"nationale", 36},
             {"needle", 37},        {"numeration", 38},    {"openpeek", 39},
             {"primeminister", 40}, {"princeserg", 41},    {"rightandleft", 42},
             {"rittenhouse", 43},   {"samara", 44},        {"seniorwrangler", 45},
             {"speculation", 46},   {"suityourself", 47},  {"suspenseful", 48},
             {"thatcher", 49},      {"thirteenpacks", 50}, {"default", 0},
         }},
        {"ACTION",
         kActions,
         {
             {"redealtableau", 1},
             {"redealfans", 2},
             {"redealcruel", 3},
             {"redealperseverance", 4},
             {"redealgaps", 5},
             {"redealmontana", 6},
             {"redealsthelena", 7},
             {"refreshstock", 9},
             {"refreshstockfromreservewaste", 10},
             {"refreshstockfromtableau", 11},
             {"refreshstockfromtableaupiles", 12},
             {"dealstocktowaste", 13},
             {"dealstocktowasterush", 14},
             {"dealstocktoreservetowaste", 15},
             {"dealstocktotableau", 16},
             {"dealstocktoreserve", 17},
             {"dealspider", 18},
             {"dealfivepiles", 19},
             {"dealvirginiareel", 20},
             {"movecardtotop", 22},
             {"matchrank", 23},
             {"match13", 24},
             {"match14", 25},
             {"match15", 26},
             {"matchnear", 27},
             {"comparesuit", 28},
             {"redealintelligence", 29},
             {"redealcrescent", 30},
             {"redealsevenbyseven", 31},
             {"fillmontecarlo", 32},
             {"openpack", 33},
             {"refreshstocktournament", 34},
             {"dealstocktotableau2", 35},
             {"dealstocktotableau3", 36},
             {"dealstocktotableau4", 37},
             {"dealstocktospace", 38},
             {"dealstocktononspace", 39},
             {"dealalgerian", 40},
             {"matchsuitorrank", 41},
             {"match10", 42},
             {"matchelevens", 43},
             {"revealmatchrank", 44},
             {"dealstocktoreserverepeat", 45},
             {"redealrainbow", 46},
             {"redealseniorwrangler", 47},
             {"dealdoublefives", 48},
             {"fillfourteens", 49},
             {"match15aces", 50},
             {"matchadjacent", 51},
             {"movecardtobottom", 52},
             {"matchexit", 53},
             {"dealcone", 54},
             {"refreshstockfromtableaureverse", 55},
             {"dealamazons", 56},
             {"reveal", 57},
             {"dealkingsway", 58},
             {"match10pairs", 59},
             {"groupfifteens", 60},
             {"refreshstockfromreserves", 61},
             {"match13pairs", 62},
             {"matchblockten", 63},
             {"matchmarriage", 64},
             {"matchrankordealtableau", 65},
             {"dealstocktosamewaste", 66},
             {"dealmatrimony", 67},
             {"dealsaliclaw", 68},
             {"reveallastchance", 69},
             {"groupeighteens", 70},
             {"match13ordealstock", 71},
             {"refreshstockfromwastes", 72},
             {"matchdozen", 73},
             {"matchnines", 74},
             {"matchtens", 75},
             {"matchseventeens", 76},
             {"matchsixteens", 77},
             {"match14orfillspace", 78},
             {"redealripple", 79},
             {"matchbackwards", 80},
             {"dealstocktotableaureserve", 81},
             {"refreshstockfromreservetableau", 82},
             {"redealdemonfan", 83},
             {"dealstocktononbase", 84},
             {"matchrankandcolor", 85},
             {"matchconsecutive", 86},
             {"forcemove", 87},
             {"none", 0},
         }},
        {"AUTOPLAY type",
         kAutoplayTypes,
         {
             {"none", 0},
             {"balanced", 2},
             {"wholesuit", 3},
             {"wholesequence", 4},
             {"reserves", 5},
             {"standard", 1},
         }},
        {"FORCE action",
         kForceActions,
         {
             {"revealtopcard", 1},
             {"revealtopreserve", 2},
             {"revealtableaurow", 3},
             {"fillspacefromreserve", 4},
             {"fillspacefromreservereveal", 5},
             {"fillspacefromstock", 6},
             {"fillspacefromstock2", 7},
             {"fillspacefromstock3", 8},
             {"fillspacefromstock4", 9},
             {"fillspacefromstockwaste", 10},
             {"fillspacefromwaste", 11},
             {"fillspacefromwastestock", 12},
             {"fillspacefromwastestock4", 13},
             {"fillspacefromwastestock6", 14},
             {"fillspacefromstockandreveal", 15},
             {"fillspacefromstockwasteandreveal", 16},
             {"fillreservefromwastestock", 17},
             {"fillreservefromstockwaste", 18},
             {"fillreservefromstock", 19},
             {"movetableauleft", 20},
             {"movetableauright", 21},
             {"removerankset", 22},
             {"britishconstitution", 23},
             {"clock", 24},
             {"fort", 25},
             {"foursome", 26},
             {"headsandtails", 27},
             {"hiddentreasures", 28},
             {"indianpatience", 29},
             {"interment", 30},
             {"monaco", 31},
             {"octave", 32},
             {"pigtail", 33},
             {"qc", 34},
             {"seniorwrangler", 35},
             {"simplex", 36},
             {"suspenseful", 37},
             {"terrace", 38},
             {"tetsol", 39},
             {"undercover", 40},
             {"undercovereasy", 41},
         },
         "none"},
        {"UPDATE type",
         kUpdateTypes,
         {
             {"freecell", 1},        {"seatowers", 2},       {"pyramid", 3},
             {"antares", 4},         {"britishsquare", 5},   {"crazyquilt", 6},
             {"darwin", 7},          {"doublefives", 8},     {"dutchess", 9},
             {"eightbyeight", 10},   {"flow", 11},           {"fortressmoat", 12},
             {"freeparking", 13},    {"gaps", 14},           {"golf", 15},
             {"grandduchess", 16},   {"greatwheel", 17},     {"harp", 18},
             {"indianpatience", 19}, {"kleinenapoleon", 20}, {"knittingpairs", 21},
             {"missmilligan", 22},   {"moojub", 23},         {"numeration", 24},
             {"octave", 25},         {"scorpiontowers", 26}, {"solidsquare", 27},
             {"suspenseful", 28},    {"terrace", 29},        {"trapdoor", 30},
             {"twocastles", 31},
         },
         "none"},
        {"FIND type",
         kFindTypes,
         {
             {"nonspace", 1},
             {"insuit", 2},
             {"leftmost", 3},
             {"stepping", 4},
             {"standard", 0},
         }},
        {"LEGALITY type",
         kLegalityTypes,
         {
             {"foundationsets", 1},
             {"accordion", 2},
             {"alliance", 3},
             {"amazons", 4},
             {"annodomini", 5},
             {"blind", 6},
             {"britishconstitution", 7},
             {"clock", 8},
             {"doublefoundations", 9},
             {"feistyfifteens", 10},
             {"fixedbase", 11},
             {"fortynine", 12},
             {"forwards", 13},
             {"fourteens", 14},
             {"freeparking", 15},
             {"giant", 16},
             {"junction", 17},
             {"kingsinthecorners", 18},
             {"kingsway", 19},
             {"knittingpairs", 20},
             {"littleforty", 21},
             {"littlespider", 22},
             {"marriage", 23},
             {"maze", 24},
             {"microbe", 25},
             {"montecarlo", 26},
             {"moojub", 27},
             {"numeration", 28},
             {"ordertime", 29},
             {"osmosis", 30},
             {"plot", 31},
             {"precedence", 32},
             {"saliclaw", 33},
             {"shifting", 34},
             {"spacesandaces", 35},
             {"sthelena", 36},
             {"sticko", 37},
             {"strategy", 38},
             {"striptease", 39},
             {"terrace", 40},
             {"terraceeasy", 41},
             {"tetsol", 42},
             {"trapdoor", 43},
             {"twistythirteens", 44},
             {"virginiareel", 45},
             {"zodiac", 46},
             {"standard", 0},
         }},
        {"KLUDGE type",
         kKludgeTypes,
         {
             {"merci", 1},
             {"draw", 2},
             {"foundationswap", 3},
             {"orsamerank", 4},
             {"tableaudiscard", 5},
             {"rightquick", 6},
             {"amazons", 7},
             {"none", 0},
         }},
    };
    // Each table is checked on its own, so a failure in one does not hide failures in those after
    // it.
    for (const Grammar& g : grammars) ExpectSameWords(g);
}

// Tables whose words select a behaviour rather than a number of the game
// file: the words must be exactly these, each with the meaning beside it.
TEST(KeywordGrammar, BehaviourTablesHoldTheGrammarsWords) {
    // The expected values are the named constants that the program itself uses, so renumbering a
    // constant leaves this test passing, while giving a word the wrong constant fails as long as
    // the two differ. Some words are meant to coincide: "true" equals "all" and "false" equals
    // "none" for the rotation. "nokingsqueens" must give the union of two flags. There is no
    // fallback row in any of these tables.
    const Grammar grammars[] = {
        {"CARDS type",
         kDeckTypes,
         {{"onesuit", vlmDeckFlag::onesuit},
          {"twosuits", vlmDeckFlag::twosuits},
          {"chinese", vlmDeckFlag::chinese},
          {"piquet", vlmDeckFlag::piquet},
          {"euchre", vlmDeckFlag::euchre},
          {"nokings", vlmDeckFlag::nokings},
          {"nokingsqueens", vlmDeckFlag::nokings | vlmDeckFlag::noqueens},
          {"amazons", vlmDeckFlag::amazons},
          {"standard", 0}}},
        {"CARDS shuffle", kShuffles, {{"freecell", 1}, {"default", 0}}},
        {"START type",
         kStartTypes,
         {{"normal", vlmStartType::normal},
          {"increasing", vlmStartType::increasing},
          {"decreasing", vlmStartType::decreasing},
          {"updown", vlmStartType::upDown}}},
        {"POSITION type",
         kPlacements,
         {{"absolute", vlmPlacement::absolute},
          {"left", vlmPlacement::left},
          {"center", vlmPlacement::center},
          {"right", vlmPlacement::right},
          {"across", vlmPlacement::across},
          {"down", vlmPlacement::down}}},
        {"POSITION rotated",
         kRotations,
         {{"all", vlmRotation::all},
          {"true", vlmRotation::all},
          {"false", vlmRotation::none},
          {"none", vlmRotation::none},
          {"odd", vlmRotation::odd},
          {"even", vlmRotation::even}}},
        {"SHORTCUT type",
         kShortcutTypes,
         {{"numbers", vlmShortcutType::numbers},
          {"letters", vlmShortcutType::letters},
          {"custom", vlmShortcutType::custom},
          {"grid", vlmShortcutType::grid}}},
    };
    // Uses the same two-way check as the numeric tables, so an extra behaviour word fails as well
    // as a missing one.
    for (const Grammar& g : grammars) ExpectSameWords(g);

    // The deck-type flags are distinct bits, so no keyword sets another's flag.
    std::int32_t seen = 0;
    // Lists the single flags, including noqueens, which no keyword sets alone. A new deck flag has
    // to be added here by hand to be covered.
    for (std::int32_t flag :
         {vlmDeckFlag::onesuit, vlmDeckFlag::twosuits, vlmDeckFlag::chinese, vlmDeckFlag::piquet,
          vlmDeckFlag::euchre, vlmDeckFlag::nokings, vlmDeckFlag::noqueens, vlmDeckFlag::amazons}) {
        // Clearing the lowest set bit leaves 0 when there is just one: 8 & 7 is 0, but 6 & 5 is 4,
        // so a flag made of two bits would fail.
        EXPECT_EQ(flag & (flag - 1), 0) << flag;
        // Compares the flag with the union of those before it. If the flags were 1, 2 and 2, the
        // union would be 3 at the third and 3 & 2 gives 2, a failure.
        EXPECT_EQ(seen & flag, 0) << flag;
        // Must come after the comparison; added earlier, a flag would collide with itself.
        seen |= flag;
    }
}

// A run type is one word that stands for a sequence and a pattern together. The numbers are those
// of the MOVE/BUILD lists in the first test: "downalternating" is 3 and 2, that is "down" with
// "alternating", and "upinsequence" is 2 and 0, "up" with any pattern.
TEST(KeywordGrammar, RunTypesSetSequenceAndPattern) {
    // A local row type, needed because a run type has two codes and so does not fit the
    // word-and-code pairs that ExpectSameWords takes.
    struct Expected {
        const char* word;
        // The order matters to the rows below: sequence first, then pattern. Swapped, "upinsuit"
        // would read as sequence 1 with pattern 2.
        std::int32_t sequence, pattern;
    } expected[] = {
        {"any", 1, 0},
        {"upinsuit", 2, 1},
        {"downinsuit", 3, 1},
        {"upinsequence", 2, 0},
        {"downinsequence", 3, 0},
        {"upalternating", 2, 2},
        {"downalternating", 3, 2},
        {"none", 0, 0},
    };
    // Equal sizes take the place of a search for extra rows: the expected words all differ, so if
    // each is found and the counts agree, the table has no room for another word or a repeated
    // one.
    ASSERT_EQ(std::size(kRunTypes), std::size(expected));
    // Rows are matched by word, so the table may be reordered without breaking the test.
    for (const Expected& e : expected) {
        // Stays null when no row has the word, which is how the search reports a miss.
        const RunType* row = nullptr;
        // A plain scan without an early exit; it reads the table directly and does not go through
        // a lookup function.
        for (const RunType& r : kRunTypes)
            if (r.word == e.word) row = &r;
        // ASSERT and not EXPECT, because the next lines read through the pointer. A missing word
        // therefore ends the whole test, and the words after it are not checked.
        ASSERT_NE(row, nullptr) << e.word;
        // Sequence and pattern are compared separately, so the message shows which half of the run
        // type is off.
        EXPECT_EQ(row->sequence, e.sequence) << e.word;
        EXPECT_EQ(row->pattern, e.pattern) << e.word;
    }
}

TEST(KeywordGrammar, SpreadPresets) {
    // Mirrors the members of a preset that are checked, in the order in which the rows below give
    // them.
    struct Expected {
        const char* word;
        // Fractions, used by "tableau" and "fan" only; the other presets leave both at 0.
        double dx, dy;
        // Whole numbers. The first two carry the sign of a direction: "left" is -2 and "right" 2
        // in dxo, "up" is -2 and "down" 2 in dyo.
        std::int32_t dxo, dyo, shield;
    } expected[] = {
        {"tableau", 0, 0.2, 0, 0, 1}, {"fan", 0.15, 0, 0, 0, 3}, {"left", 0, 0, -2, 0, 0},
        {"right", 0, 0, 2, 0, 0},     {"up", 0, 0, 0, -2, 0},    {"down", 0, 0, 0, 2, 0},
        {"none", 0, 0, 0, 0, 0},
    };
    // Together with the search for each distinct word below, an equal count rules out extra and
    // repeated presets.
    ASSERT_EQ(std::size(kSpreadPresets), std::size(expected));
    for (const Expected& e : expected) {
        // Declared inside the loop, so a row found for one word is not still there when the next
        // word is missing.
        const SpreadPreset* row = nullptr;
        for (const SpreadPreset& r : kSpreadPresets)
            if (r.word == e.word) row = &r;
        // Guards the reads below; without it a missing preset would crash the test program instead
        // of failing one test.
        ASSERT_NE(row, nullptr) << e.word;
        // Allows the few last-place units of difference that GoogleTest accepts for doubles, since
        // 0.15 and 0.2 have no exact binary form.
        EXPECT_DOUBLE_EQ(row->dx, e.dx) << e.word;
        EXPECT_DOUBLE_EQ(row->dy, e.dy) << e.word;
        // Integers are compared exactly, with no tolerance.
        EXPECT_EQ(row->dxo, e.dxo) << e.word;
        EXPECT_EQ(row->dyo, e.dyo) << e.word;
        // Only "tableau" with 1 and "fan" with 3 have a shield other than 0.
        EXPECT_EQ(row->shield, e.shield) << e.word;
    }
}

// Checks two lookups that run one after the other: a word gives a code, and the code gives the
// family name to show.
TEST(KeywordGrammar, IconsAndTheirFamilyNames) {
    // Keeps word, code and family name side by side, because the name cannot be derived from the
    // word: "Thieves" gives "Forty Thieves Type" and "One" gives "One Deck Type".
    struct Expected {
        const char* word;
        std::int32_t code;
        // Empty for "Default", which has a code but no family name.
        const char* typeName;
    } expected[] = {
        {"Castle", 0, "Castle Type"},
        {"Golf", 1, "Golf Type"},
        {"BlackJack", 2, "BlackJack Type"},
        {"Addition", 3, "Addition Type"},
        {"Pyramid", 4, "Pyramid Type"},
        {"FreeCell", 5, "FreeCell Type"},
        {"Klondike", 6, "Klondike Type"},
        {"Fan", 7, "Fan Type"},
        {"Yukon", 8, "Yukon Type"},
        {"Spider", 9, "Spider Type"},
        {"Pelmanism", 10, "Pelmanism Type"},
        {"Matching", 11, "Matching Type"},
        {"Gaps", 12, "Gaps Type"},
        {"Canfield", 13, "Canfield Type"},
        {"Thieves", 14, "Forty Thieves Type"},
        {"Default", 15, ""},
        {"One", 16, "One Deck Type"},
        {"Two", 17, "Two Deck Type"},
        {"Three", 18, "Three Deck Type"},
        {"Four", 19, "Four Deck Type"},
    };
    // An added icon changes the size and stops the test here until its row is written above.
    ASSERT_EQ(std::size(kIcons), std::size(expected));
    for (const Expected& e : expected) {
        // The loop covers known words only; what happens to other input is checked after it.
        EXPECT_EQ(IconCode(e.word), e.code) << e.word;
        // Uses the expected code, not the one just looked up, so a wrong result from IconCode does
        // not also spoil this check.
        EXPECT_EQ(IconTypeName(e.code), e.typeName) << e.word;
    }
    // A word that is not in the table gets 15, the code of "Default".
    EXPECT_EQ(IconCode("Spiderette"), 15);
    // Digits are taken as the code itself, even above 19, the highest code that has a word.
    EXPECT_EQ(IconCode("21"), 21);
    // A code just past the last row gives an empty name rather than reading beyond the table.
    EXPECT_TRUE(IconTypeName(20).empty());
}

// Goes both ways between pile classes and their numbers: from the upper-case element name to the
// type, and from the type to the lower-case set attribute.
TEST(KeywordGrammar, PileClassElementsAndSetAttributes) {
    // The position gives the expected type, starting at 1, so the order is part of the test:
    // "STOCK" is 1 and "SYMBOL" is 6.
    const char* classes[] = {"STOCK", "FOUNDATION", "TABLEAU", "RESERVE", "WASTE", "SYMBOL"};
    // Types count from 1 and the array from 0, hence the type - 1 in the index.
    for (std::int32_t type = 1; type <= 6; ++type)
        EXPECT_EQ(PileClassOf(classes[type - 1]), type) << classes[type - 1];
    EXPECT_EQ(PileClassOf("Stock"), vlmPileType::none); // element names are exact
    // The general element belongs to no class, so it gives the same answer as an unknown name.
    EXPECT_EQ(PileClassOf("PILE"), vlmPileType::none);
    // One entry fewer than above: SYMBOL is left out, so no attribute name is checked for type 6.
    const char* setAttributes[] = {"stock", "foundation", "tableau", "reserve", "waste"};
    // The names are compared as C strings through data(), so each must end in a null character; a
    // view cut out of a longer string would not do.
    for (std::int32_t type = 1; type <= 5; ++type)
        EXPECT_STREQ(vlmPileType::Name(type).data(), setAttributes[type - 1]);
}

} // namespace

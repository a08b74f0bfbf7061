#pragma once
// The keyword tables of the game-file grammar. Each table is the one place
// where its keywords are spelled: the definition reader looks values up in
// them, and whatever shows a setting as text (the rule descriptions, the
// command-line tool) turns codes back into keywords through them.
//
// Keyword values are compared without regard to ASCII letter case; a value
// that is in no row falls back to a code the caller gives.

#include "engine/vlmCodes.h"
#include "engine/vlmRuleCodes.h"

#include <cstdint>
#include <span>
#include <string_view>

struct vlmKeyword {
    std::string_view word;
    std::int32_t code;
};

namespace vlmKeywords {

// The code of `value` in `table`; `fallback` for an absent value or one in no row.
std::int32_t Lookup(std::span<const vlmKeyword> table, const char* value, std::int32_t fallback);
// True, with `code` set, when `value` is in the table.
bool Find(std::span<const vlmKeyword> table, const char* value, std::int32_t& code);
// The first keyword of the table for `code`; empty when no row has it.
std::string_view NameOf(std::span<const vlmKeyword> table, std::int32_t code);
// ASCII case-insensitive equality.
bool SameWord(std::string_view a, std::string_view b);

// ---------------------------------------------------------------- catalogue

// HELP icon: the game's family. A value in no row that begins with a digit is
// read as a decimal number; anything else gives kDefaultIcon.
struct Icon {
    std::string_view word;
    std::int32_t code;
    std::string_view typeName; // the family name when HELP gives no type
};
inline constexpr Icon kIcons[] = {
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
inline constexpr std::int32_t kDefaultIcon = 15;
// The icon code of a HELP icon value (absent: kDefaultIcon).
std::int32_t IconCode(const char* value);
// The family name of an icon code; empty for codes in no row.
std::string_view IconTypeName(std::int32_t code);

// BACKGROUND type. "default" and anything else: 0, the player's own choice.
namespace vlmBackground {
enum Code : std::int32_t { standard = 0, solid = 1, fade = 2, tile = 3, stretch = 4 };
}
inline constexpr vlmKeyword kBackgrounds[] = {
    {"default", vlmBackground::standard}, {"solid", vlmBackground::solid},
    {"fade", vlmBackground::fade},        {"tile", vlmBackground::tile},
    {"stretch", vlmBackground::stretch},
};

// ------------------------------------------------------------ shared codes

// Rank keywords, in the order they are tried; anything else is vlmRank::none.
inline constexpr vlmKeyword kRanks[] = {
    {"any", vlmRank::any},
    {"ace", vlmRank::ace},
    {"deuce", vlmRank::two},
    {"two", vlmRank::two},
    {"2", vlmRank::two},
    {"three", vlmRank::three},
    {"3", vlmRank::three},
    {"four", vlmRank::four},
    {"4", vlmRank::four},
    {"five", vlmRank::five},
    {"5", vlmRank::five},
    {"six", vlmRank::six},
    {"6", vlmRank::six},
    {"seven", vlmRank::seven},
    {"7", vlmRank::seven},
    {"eight", vlmRank::eight},
    {"8", vlmRank::eight},
    {"nine", vlmRank::nine},
    {"9", vlmRank::nine},
    {"ten", vlmRank::ten},
    {"10", vlmRank::ten},
    {"jack", vlmRank::jack},
    {"queen", vlmRank::queen},
    {"king", vlmRank::king},
    {"aceking", vlmRank::aceOrKing},
    {"same", vlmRank::same},
    {"dynamic", vlmRank::dynamic},
    {"foundation", vlmRank::foundation},
    {"none", vlmRank::none},
};

// Suit keywords; anything else is "any".
inline constexpr vlmKeyword kSuits[] = {
    {"any", vlmSuitSelector::any},       {"red", vlmSuitSelector::red},
    {"black", vlmSuitSelector::black},   {"spades", vlmSuitSelector::spades},
    {"hearts", vlmSuitSelector::hearts}, {"diamonds", vlmSuitSelector::diamonds},
    {"clubs", vlmSuitSelector::clubs},
};

// ------------------------------------------------------------------- CARDS

// CARDS type: each keyword sets deck-type flags, given as a mask of these bits.
namespace vlmDeckFlag {
enum : std::int32_t {
    onesuit = 1 << 0,
    twosuits = 1 << 1,
    chinese = 1 << 2,
    piquet = 1 << 3,
    euchre = 1 << 4,
    nokings = 1 << 5,
    noqueens = 1 << 6,
    amazons = 1 << 7,
};
}
inline constexpr vlmKeyword kDeckTypes[] = {
    {"standard", 0},
    {"onesuit", vlmDeckFlag::onesuit},
    {"twosuits", vlmDeckFlag::twosuits},
    {"chinese", vlmDeckFlag::chinese},
    {"piquet", vlmDeckFlag::piquet},
    {"euchre", vlmDeckFlag::euchre},
    {"nokings", vlmDeckFlag::nokings},
    {"nokingsqueens", vlmDeckFlag::nokings | vlmDeckFlag::noqueens},
    {"amazons", vlmDeckFlag::amazons},
};

// CARDS shuffle: 1 selects the freecell shuffle.
inline constexpr vlmKeyword kShuffles[] = {{"default", 0}, {"freecell", 1}};

// ------------------------------------------------------------ pile grammar

// The LAYOUT children that make piles, and the ACTION children that name a
// pile class, indexed by pile type - 1. Element names are matched exactly.
inline constexpr std::string_view kPileClassElements[] = {"STOCK",   "FOUNDATION", "TABLEAU",
                                                          "RESERVE", "WASTE",      "SYMBOL"};
// The pile type of a class element name; vlmPileType::none for any other.
std::int32_t PileClassOf(const char* elementName);
// How messages name the piles of a type ("tableau"); empty for invalid types.
std::string_view PileClassName(std::int32_t pileType);

// PILE face, the face rule; anything else leaves faces as they are.
inline constexpr vlmKeyword kFaceRules[] = {
    {"up", vlmFacePattern::up},
    {"down", vlmFacePattern::down},
    {"top", vlmFacePattern::top},
};

// PILE symbol words; a value in no row is read as a rank keyword (code + 2,
// and "none" for rank code 0).
inline constexpr vlmKeyword kSymbols[] = {
    {"blank", vlmEmptySymbol::blank},   {"redeal", vlmEmptySymbol::redeal},
    {"nodeal", vlmEmptySymbol::noDeal}, {"nomove", vlmEmptySymbol::noMove},
    {"none", vlmEmptySymbol::none},
};

// START type.
namespace vlmStartType {
enum Code : std::int32_t { normal = 0, increasing = 1, decreasing = 2, upDown = 3 };
}
inline constexpr vlmKeyword kStartTypes[] = {
    {"normal", vlmStartType::normal},
    {"increasing", vlmStartType::increasing},
    {"decreasing", vlmStartType::decreasing},
    {"updown", vlmStartType::upDown},
};

// START face, the face pattern of the initial deal; anything else is "up".
inline constexpr vlmKeyword kStartFaces[] = {
    {"up", vlmFacePattern::up},
    {"down", vlmFacePattern::down},
    {"top", vlmFacePattern::top},
    {"even", vlmFacePattern::even},
    {"odd", vlmFacePattern::odd},
    {"one", vlmFacePattern::one}, // "one".."twelve": the bottom 1..12 cards down
    {"two", vlmFacePattern::one + 1},
    {"three", vlmFacePattern::one + 2},
    {"four", vlmFacePattern::one + 3},
    {"five", vlmFacePattern::one + 4},
    {"six", vlmFacePattern::one + 5},
    {"seven", vlmFacePattern::one + 6},
    {"eight", vlmFacePattern::one + 7},
    {"nine", vlmFacePattern::one + 8},
    {"ten", vlmFacePattern::one + 9},
    {"eleven", vlmFacePattern::one + 10},
    {"twelve", vlmFacePattern::one + 11},
    {"topdown", vlmFacePattern::topDown},
};

// MOVE and BUILD type: a shorthand for sequence and pattern together.
struct RunType {
    std::string_view word;
    std::int32_t sequence;
    std::int32_t pattern;
};
inline constexpr RunType kRunTypes[] = {
    {"any", vlmSequence::any, vlmPattern::any},
    {"upinsuit", vlmSequence::up, vlmPattern::inSuit},
    {"downinsuit", vlmSequence::down, vlmPattern::inSuit},
    {"upinsequence", vlmSequence::up, vlmPattern::any},
    {"downinsequence", vlmSequence::down, vlmPattern::any},
    {"upalternating", vlmSequence::up, vlmPattern::alternating},
    {"downalternating", vlmSequence::down, vlmPattern::alternating},
    {"none", vlmSequence::none, vlmPattern::any},
};

// MOVE and BUILD sequence; anything else is "none".
inline constexpr vlmKeyword kSequences[] = {
    {"none", vlmSequence::none},
    {"any", vlmSequence::any},
    {"up", vlmSequence::up},
    {"down", vlmSequence::down},
    {"same", vlmSequence::same},
    {"upordown", vlmSequence::upOrDown},
    {"uporsame", vlmSequence::upOrSame},
    {"downorsame", vlmSequence::downOrSame},
};

// MOVE and BUILD pattern; anything else is "any".
inline constexpr vlmKeyword kPatterns[] = {
    {"any", vlmPattern::any},
    {"insuit", vlmPattern::inSuit},
    {"alternating", vlmPattern::alternating},
    {"incolor", vlmPattern::inColour},
    {"differing", vlmPattern::differing},
};

// SOURCE, TARGET and FILL: the attribute of each card-pile type is the
// type's name (vlmPileType::Name), in the order of a pile-type set's entries.

// POSITION type: how consecutive piles are placed.
namespace vlmPlacement {
enum Code : std::int32_t { absolute = 0, left = 1, center = 2, right = 3, across = 4, down = 5 };
}
inline constexpr vlmKeyword kPlacements[] = {
    {"absolute", vlmPlacement::absolute}, {"left", vlmPlacement::left},
    {"center", vlmPlacement::center},     {"right", vlmPlacement::right},
    {"across", vlmPlacement::across},     {"down", vlmPlacement::down},
};

// POSITION rotated; anything else rotates none.
namespace vlmRotation {
enum Code : std::int32_t { none = 0, all = 1, odd = 2, even = 3 };
}
inline constexpr vlmKeyword kRotations[] = {
    {"none", vlmRotation::none}, {"false", vlmRotation::none}, {"all", vlmRotation::all},
    {"true", vlmRotation::all},  {"odd", vlmRotation::odd},    {"even", vlmRotation::even},
};

// SPREAD type: preset spreads that the explicit attributes then override.
struct SpreadPreset {
    std::string_view word;
    double dx, dy;
    std::int32_t dxo, dyo;
    std::int32_t shield;
};
inline constexpr SpreadPreset kSpreadPresets[] = {
    {"none", 0, 0, 0, 0, 0},  {"tableau", 0, 0.2, 0, 0, 1}, {"fan", 0.15, 0, 0, 0, 3},
    {"left", 0, 0, -2, 0, 0}, {"right", 0, 0, 2, 0, 0},     {"up", 0, 0, 0, -2, 0},
    {"down", 0, 0, 0, 2, 0},
};

// SHORTCUT type.
namespace vlmShortcutType {
enum Code : std::int32_t {
    single = 0,
    numbers = 1,
    letters = 2,
    custom = 3,
    grid = 4,
    unknown = 5
};
}
inline constexpr vlmKeyword kShortcutTypes[] = {
    {"numbers", vlmShortcutType::numbers},
    {"letters", vlmShortcutType::letters},
    {"custom", vlmShortcutType::custom},
    {"grid", vlmShortcutType::grid},
};

// ------------------------------------------------------ goal, deal, rules

// GOAL object; anything else is the standard goal.
inline constexpr vlmKeyword kGoalObjects[] = {
    {"default", vlmGoal::standard},
    {"foundations", vlmGoal::foundations},
    {"discard", vlmGoal::discard},
    {"waste", vlmGoal::waste},
    {"acesup", vlmGoal::acesUp},
    {"gaps", vlmGoal::gaps},
    {"empty", vlmGoal::empty},
    {"emptystock", vlmGoal::emptyStock},
    {"emptystockwaste", vlmGoal::emptyStockWaste},
    {"downinsuit", vlmGoal::downInSuit},
    {"downalternating", vlmGoal::downAlternating},
    {"samerank", vlmGoal::sameRank},
    {"sorted", vlmGoal::sorted},
    {"tableau", vlmGoal::tableau},
    {"upinsuit", vlmGoal::upInSuit},
    {"upinsequence", vlmGoal::upInSequence},
    {"puzzle", vlmGoal::puzzle},
    {"blockten", vlmGoal::blockTen},
    {"kingsinthecorners", vlmGoal::kingsInTheCorners},
    {"kingsway", vlmGoal::kingsWay},
    {"marriage", vlmGoal::marriage},
    {"maze", vlmGoal::maze},
    {"octave", vlmGoal::octave},
    {"queens", vlmGoal::queens},
    {"spacesandaces", vlmGoal::spacesAndAces},
    {"foundationsonly", vlmGoal::foundationsOnly},
    {"allfoundations", vlmGoal::allFoundations},
};

// GOAL scoring; anything else is the standard scoring.
inline constexpr vlmKeyword kScoringMethods[] = {
    {"default", vlmScoring::standard},
    {"foundations", vlmScoring::foundations},
    {"discard", vlmScoring::discard},
    {"emptystock", vlmScoring::emptyStock},
    {"gaps", vlmScoring::gaps},
    {"waste", vlmScoring::waste},
    {"golf", vlmScoring::golf},
    {"kingtut", vlmScoring::kingTut},
    {"spider", vlmScoring::spider},
    {"downinsuit", vlmScoring::downInSuit},
    {"downalternating", vlmScoring::downAlternating},
    {"samerank", vlmScoring::sameRank},
    {"sorted", vlmScoring::sorted},
    {"tableau", vlmScoring::tableau},
    {"upinsuit", vlmScoring::upInSuit},
    {"forwards", vlmScoring::forwards},
    {"puzzle", vlmScoring::puzzle},
    {"kingsinthecorners", vlmScoring::kingsInTheCorners},
    {"kingsway", vlmScoring::kingsWay},
    {"marriage", vlmScoring::marriage},
    {"maze", vlmScoring::maze},
    {"octave", vlmScoring::octave},
    {"spacesandaces", vlmScoring::spacesAndAces},
};

// DEAL method; anything else is the standard deal.
inline constexpr vlmKeyword kDealMethods[] = {
    {"default", vlmDealMethod::standard},
    {"broad", vlmDealMethod::broad},
    {"deep", vlmDealMethod::deep},
    {"reverse", vlmDealMethod::reverse},
    {"grow", vlmDealMethod::grow},
    {"base", vlmDealMethod::base},
    {"matchall", vlmDealMethod::matchAll},
    {"downfirst", vlmDealMethod::downFirst},
    {"autobase", vlmDealMethod::autoBase},
    {"autofill", vlmDealMethod::autoFill},
    {"autorow", vlmDealMethod::autoRow},
    {"autorowfill", vlmDealMethod::autoRowFill},
    {"dummy", vlmDealMethod::dummy},
    {"revealtop", vlmDealMethod::revealTop},
    {"splitdeck", vlmDealMethod::splitDeck},
    {"yukon", vlmDealMethod::yukon},
    {"nestor", vlmDealMethod::nestor},
    {"alliance", vlmDealMethod::alliance},
    {"annodomini", vlmDealMethod::annoDomini},
    {"archway", vlmDealMethod::archway},
    {"bakersdozen", vlmDealMethod::bakersDozen},
    {"brisbane", vlmDealMethod::brisbane},
    {"citadel", vlmDealMethod::citadel},
    {"cloverleaf", vlmDealMethod::cloverLeaf},
    {"doublefives", vlmDealMethod::doubleFives},
    {"doubleorquits", vlmDealMethod::doubleOrQuits},
    {"exit", vlmDealMethod::exit},
    {"fiveanddiamond", vlmDealMethod::fiveAndDiamond},
    {"floradora", vlmDealMethod::floradora},
    {"frog", vlmDealMethod::frog},
    {"hypotenuse", vlmDealMethod::hypotenuse},
    {"intelligence", vlmDealMethod::intelligence},
    {"interregnum", vlmDealMethod::interregnum},
    {"kings", vlmDealMethod::kings},
    {"marriage", vlmDealMethod::marriage},
    {"microbe", vlmDealMethod::microbe},
    {"nationale", vlmDealMethod::nationale},
    {"needle", vlmDealMethod::needle},
    {"numeration", vlmDealMethod::numeration},
    {"openpeek", vlmDealMethod::openPeek},
    {"primeminister", vlmDealMethod::primeMinister},
    {"princeserg", vlmDealMethod::princeSerg},
    {"rightandleft", vlmDealMethod::rightAndLeft},
    {"rittenhouse", vlmDealMethod::rittenhouse},
    {"samara", vlmDealMethod::samara},
    {"seniorwrangler", vlmDealMethod::seniorWrangler},
    {"speculation", vlmDealMethod::speculation},
    {"suityourself", vlmDealMethod::suitYourself},
    {"suspenseful", vlmDealMethod::suspenseful},
    {"thatcher", vlmDealMethod::thatcher},
    {"thirteenpacks", vlmDealMethod::thirteenPacks},
};

// Every quick, empty and action attribute of ACTION; anything else is none.
inline constexpr vlmKeyword kActions[] = {
    {"none", vlmAction::none},
    {"redealtableau", vlmAction::redealTableau},
    {"redealfans", vlmAction::redealFans},
    {"redealcruel", vlmAction::redealCruel},
    {"redealperseverance", vlmAction::redealPerseverance},
    {"redealgaps", vlmAction::redealGaps},
    {"redealmontana", vlmAction::redealMontana},
    {"redealsthelena", vlmAction::redealStHelena},
    {"refreshstock", vlmAction::refreshStock},
    {"refreshstockfromreservewaste", vlmAction::refreshStockFromReserveWaste},
    {"refreshstockfromtableau", vlmAction::refreshStockFromTableau},
    {"refreshstockfromtableaupiles", vlmAction::refreshStockFromTableauPiles},
    {"dealstocktowaste", vlmAction::dealStockToWaste},
    {"dealstocktowasterush", vlmAction::dealStockToWasteRush},
    {"dealstocktoreservetowaste", vlmAction::dealStockToReserveToWaste},
    {"dealstocktotableau", vlmAction::dealStockToTableau},
    {"dealstocktoreserve", vlmAction::dealStockToReserve},
    {"dealspider", vlmAction::dealSpider},
    {"dealfivepiles", vlmAction::dealFivePiles},
    {"dealvirginiareel", vlmAction::dealVirginiaReel},
    {"movecardtotop", vlmAction::moveCardToTop},
    {"matchrank", vlmAction::matchRank},
    {"match13", vlmAction::match13},
    {"match14", vlmAction::match14},
    {"match15", vlmAction::match15},
    {"matchnear", vlmAction::matchNear},
    {"comparesuit", vlmAction::compareSuit},
    {"redealintelligence", vlmAction::redealIntelligence},
    {"redealcrescent", vlmAction::redealCrescent},
    {"redealsevenbyseven", vlmAction::redealSevenBySeven},
    {"fillmontecarlo", vlmAction::fillMonteCarlo},
    {"openpack", vlmAction::openPack},
    {"refreshstocktournament", vlmAction::refreshStockTournament},
    {"dealstocktotableau2", vlmAction::dealStockToTableau2},
    {"dealstocktotableau3", vlmAction::dealStockToTableau3},
    {"dealstocktotableau4", vlmAction::dealStockToTableau4},
    {"dealstocktospace", vlmAction::dealStockToSpace},
    {"dealstocktononspace", vlmAction::dealStockToNonSpace},
    {"dealalgerian", vlmAction::dealAlgerian},
    {"matchsuitorrank", vlmAction::matchSuitOrRank},
    {"match10", vlmAction::match10},
    {"matchelevens", vlmAction::matchElevens},
    {"revealmatchrank", vlmAction::revealMatchRank},
    {"dealstocktoreserverepeat", vlmAction::dealStockToReserveRepeat},
    {"redealrainbow", vlmAction::redealRainbow},
    {"redealseniorwrangler", vlmAction::redealSeniorWrangler},
    {"dealdoublefives", vlmAction::dealDoubleFives},
    {"fillfourteens", vlmAction::fillFourteens},
    {"match15aces", vlmAction::match15Aces},
    {"matchadjacent", vlmAction::matchAdjacent},
    {"movecardtobottom", vlmAction::moveCardToBottom},
    {"matchexit", vlmAction::matchExit},
    {"dealcone", vlmAction::dealCone},
    {"refreshstockfromtableaureverse", vlmAction::refreshStockFromTableauReverse},
    {"dealamazons", vlmAction::dealAmazons},
    {"reveal", vlmAction::reveal},
    {"dealkingsway", vlmAction::dealKingsWay},
    {"match10pairs", vlmAction::match10Pairs},
    {"groupfifteens", vlmAction::groupFifteens},
    {"refreshstockfromreserves", vlmAction::refreshStockFromReserves},
    {"match13pairs", vlmAction::match13Pairs},
    {"matchblockten", vlmAction::matchBlockTen},
    {"matchmarriage", vlmAction::matchMarriage},
    {"matchrankordealtableau", vlmAction::matchRankOrDealTableau},
    {"dealstocktosamewaste", vlmAction::dealStockToSameWaste},
    {"dealmatrimony", vlmAction::dealMatrimony},
    {"dealsaliclaw", vlmAction::dealSaliClaw},
    {"reveallastchance", vlmAction::revealLastChance},
    {"groupeighteens", vlmAction::groupEighteens},
    {"match13ordealstock", vlmAction::match13OrDealStock},
    {"refreshstockfromwastes", vlmAction::refreshStockFromWastes},
    {"matchdozen", vlmAction::matchDozen},
    {"matchnines", vlmAction::matchNines},
    {"matchtens", vlmAction::matchTens},
    {"matchseventeens", vlmAction::matchSeventeens},
    {"matchsixteens", vlmAction::matchSixteens},
    {"match14orfillspace", vlmAction::match14OrFillSpace},
    {"redealripple", vlmAction::redealRipple},
    {"matchbackwards", vlmAction::matchBackwards},
    {"dealstocktotableaureserve", vlmAction::dealStockToTableauReserve},
    {"refreshstockfromreservetableau", vlmAction::refreshStockFromReserveTableau},
    {"redealdemonfan", vlmAction::redealDemonFan},
    {"dealstocktononbase", vlmAction::dealStockToNonBase},
    {"matchrankandcolor", vlmAction::matchRankAndColor},
    {"matchconsecutive", vlmAction::matchConsecutive},
    {"forcemove", vlmAction::forceMove},
};

// AUTOPLAY type; anything else is standard (the element alone asks for it).
inline constexpr vlmKeyword kAutoplayTypes[] = {
    {"none", vlmAutoplay::none},
    {"standard", vlmAutoplay::standard},
    {"balanced", vlmAutoplay::balanced},
    {"wholesuit", vlmAutoplay::wholeSuit},
    {"wholesequence", vlmAutoplay::wholeSequence},
    {"reserves", vlmAutoplay::reserves},
};

// FORCE action; anything else is none.
inline constexpr vlmKeyword kForceActions[] = {
    {"none", vlmForce::none},
    {"revealtopcard", vlmForce::revealTopCard},
    {"revealtopreserve", vlmForce::revealTopReserve},
    {"revealtableaurow", vlmForce::revealTableauRow},
    {"fillspacefromreserve", vlmForce::fillSpaceFromReserve},
    {"fillspacefromreservereveal", vlmForce::fillSpaceFromReserveReveal},
    {"fillspacefromstock", vlmForce::fillSpaceFromStock},
    {"fillspacefromstock2", vlmForce::fillSpaceFromStock2},
    {"fillspacefromstock3", vlmForce::fillSpaceFromStock3},
    {"fillspacefromstock4", vlmForce::fillSpaceFromStock4},
    {"fillspacefromstockwaste", vlmForce::fillSpaceFromStockWaste},
    {"fillspacefromwaste", vlmForce::fillSpaceFromWaste},
    {"fillspacefromwastestock", vlmForce::fillSpaceFromWasteStock},
    {"fillspacefromwastestock4", vlmForce::fillSpaceFromWasteStock4},
    {"fillspacefromwastestock6", vlmForce::fillSpaceFromWasteStock6},
    {"fillspacefromstockandreveal", vlmForce::fillSpaceFromStockAndReveal},
    {"fillspacefromstockwasteandreveal", vlmForce::fillSpaceFromStockWasteAndReveal},
    {"fillreservefromwastestock", vlmForce::fillReserveFromWasteStock},
    {"fillreservefromstockwaste", vlmForce::fillReserveFromStockWaste},
    {"fillreservefromstock", vlmForce::fillReserveFromStock},
    {"movetableauleft", vlmForce::moveTableauLeft},
    {"movetableauright", vlmForce::moveTableauRight},
    {"removerankset", vlmForce::removeRankSet},
    {"britishconstitution", vlmForce::britishConstitution},
    {"clock", vlmForce::clock},
    {"fort", vlmForce::fort},
    {"foursome", vlmForce::foursome},
    {"headsandtails", vlmForce::headsAndTails},
    {"hiddentreasures", vlmForce::hiddenTreasures},
    {"indianpatience", vlmForce::indianPatience},
    {"interment", vlmForce::interment},
    {"monaco", vlmForce::monaco},
    {"octave", vlmForce::octave},
    {"pigtail", vlmForce::pigtail},
    {"qc", vlmForce::qc},
    {"seniorwrangler", vlmForce::seniorWrangler},
    {"simplex", vlmForce::simplex},
    {"suspenseful", vlmForce::suspenseful},
    {"terrace", vlmForce::terrace},
    {"tetsol", vlmForce::tetsol},
    {"undercover", vlmForce::undercover},
    {"undercovereasy", vlmForce::undercoverEasy},
};

// UPDATE type; anything else is none.
inline constexpr vlmKeyword kUpdateTypes[] = {
    {"none", vlmUpdate::none},
    {"freecell", vlmUpdate::freecell},
    {"seatowers", vlmUpdate::seaTowers},
    {"pyramid", vlmUpdate::pyramid},
    {"antares", vlmUpdate::antares},
    {"britishsquare", vlmUpdate::britishSquare},
    {"crazyquilt", vlmUpdate::crazyQuilt},
    {"darwin", vlmUpdate::darwin},
    {"doublefives", vlmUpdate::doubleFives},
    {"dutchess", vlmUpdate::dutchess},
    {"eightbyeight", vlmUpdate::eightByEight},
    {"flow", vlmUpdate::flow},
    {"fortressmoat", vlmUpdate::fortressMoat},
    {"freeparking", vlmUpdate::freeParking},
    {"gaps", vlmUpdate::gaps},
    {"golf", vlmUpdate::golf},
    {"grandduchess", vlmUpdate::grandDuchess},
    {"greatwheel", vlmUpdate::greatWheel},
    {"harp", vlmUpdate::harp},
    {"indianpatience", vlmUpdate::indianPatience},
    {"kleinenapoleon", vlmUpdate::kleineNapoleon},
    {"knittingpairs", vlmUpdate::knittingPairs},
    {"missmilligan", vlmUpdate::missMilligan},
    {"moojub", vlmUpdate::moojub},
    {"numeration", vlmUpdate::numeration},
    {"octave", vlmUpdate::octave},
    {"scorpiontowers", vlmUpdate::scorpionTowers},
    {"solidsquare", vlmUpdate::solidSquare},
    {"suspenseful", vlmUpdate::suspenseful},
    {"terrace", vlmUpdate::terrace},
    {"trapdoor", vlmUpdate::trapDoor},
    {"twocastles", vlmUpdate::twoCastles},
};

// FIND type; anything else is standard.
inline constexpr vlmKeyword kFindTypes[] = {
    {"standard", vlmFind::standard}, {"nonspace", vlmFind::nonSpace}, {"insuit", vlmFind::inSuit},
    {"leftmost", vlmFind::leftmost}, {"stepping", vlmFind::stepping},
};

// LEGALITY type; anything else is standard.
inline constexpr vlmKeyword kLegalityTypes[] = {
    {"standard", vlmLegality::standard},
    {"foundationsets", vlmLegality::foundationSets},
    {"accordion", vlmLegality::accordion},
    {"alliance", vlmLegality::alliance},
    {"amazons", vlmLegality::amazons},
    {"annodomini", vlmLegality::annoDomini},
    {"blind", vlmLegality::blind},
    {"britishconstitution", vlmLegality::britishConstitution},
    {"clock", vlmLegality::clock},
    {"doublefoundations", vlmLegality::doubleFoundations},
    {"feistyfifteens", vlmLegality::feistyFifteens},
    {"fixedbase", vlmLegality::fixedBase},
    {"fortynine", vlmLegality::fortyNine},
    {"forwards", vlmLegality::forwards},
    {"fourteens", vlmLegality::fourteens},
    {"freeparking", vlmLegality::freeParking},
    {"giant", vlmLegality::giant},
    {"junction", vlmLegality::junction},
    {"kingsinthecorners", vlmLegality::kingsInTheCorners},
    {"kingsway", vlmLegality::kingsWay},
    {"knittingpairs", vlmLegality::knittingPairs},
    {"littleforty", vlmLegality::littleForty},
    {"littlespider", vlmLegality::littleSpider},
    {"marriage", vlmLegality::marriage},
    {"maze", vlmLegality::maze},
    {"microbe", vlmLegality::microbe},
    {"montecarlo", vlmLegality::monteCarlo},
    {"moojub", vlmLegality::moojub},
    {"numeration", vlmLegality::numeration},
    {"ordertime", vlmLegality::orderTime},
    {"osmosis", vlmLegality::osmosis},
    {"plot", vlmLegality::plot},
    {"precedence", vlmLegality::precedence},
    {"saliclaw", vlmLegality::saliClaw},
    {"shifting", vlmLegality::shifting},
    {"spacesandaces", vlmLegality::spacesAndAces},
    {"sthelena", vlmLegality::stHelena},
    {"sticko", vlmLegality::sticko},
    {"strategy", vlmLegality::strategy},
    {"striptease", vlmLegality::stripTease},
    {"terrace", vlmLegality::terrace},
    {"terraceeasy", vlmLegality::terraceEasy},
    {"tetsol", vlmLegality::tetsol},
    {"trapdoor", vlmLegality::trapDoor},
    {"twistythirteens", vlmLegality::twistyThirteens},
    {"virginiareel", vlmLegality::virginiaReel},
    {"zodiac", vlmLegality::zodiac},
};

// KLUDGE type; anything else is none.
inline constexpr vlmKeyword kKludgeTypes[] = {
    {"none", vlmKludge::none},
    {"merci", vlmKludge::merci},
    {"draw", vlmKludge::draw},
    {"foundationswap", vlmKludge::foundationSwap},
    {"orsamerank", vlmKludge::orSameRank},
    {"tableaudiscard", vlmKludge::tableauDiscard},
    {"rightquick", vlmKludge::rightQuick},
    {"amazons", vlmKludge::amazons},
};
} // namespace vlmKeywords

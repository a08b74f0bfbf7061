// Automatic play by AUTOPLAY type, the Control key, and the AutoMove
// command. The default piles build up in suit from the Ace on the
// foundations and down in suit on the tableau.
#include "TestTable.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// A pile's cards without the blocked marks the foundations put under their
// top card.
std::string Cards(vlmTestTable& t, std::string_view pile) {
    std::string text = t.Cards(pile);
    std::erase(text, '*');
    return text;
}

vlmRulesSettings AutoPlay(std::int32_t type) {
    vlmRulesSettings rules;
    rules.autoplay = type;
    return rules;
}

TEST(vlmAutoPlay, StandardPlaysEveryFoundationMoveAsRecordsOfTheirOwn) {
    vlmTestTable t("F0: | F1: | T0: 2H | T1: AH | T2: 9C", AutoPlay(vlmAutoplay::standard));
    t.game().SetAutoPlayOption(true);
    t.game().ContinueAutoPlay();
    EXPECT_EQ(Cards(t, "F0"), "AH 2H");
    EXPECT_EQ(Cards(t, "T2"), "9C");
    EXPECT_EQ(t.game().History().Count(), 2); // undone one at a time
    EXPECT_TRUE(t.game().Undo());
    EXPECT_EQ(Cards(t, "F0"), "AH");
}

TEST(vlmAutoPlay, BalancedKeepsFoundationsWithinTwoRanksOfTheLowest) {
    // Foundations at Ace, 3, 4 and 2: only Twos and Threes may go up.
    vlmTestTable t("F0: AH | F1: AS 2S 3S | F2: AC 2C 3C 4C | F3: AD 2D | T0: 5C | T1: 3D | T2: 2H",
                   AutoPlay(vlmAutoplay::balanced));
    t.game().SetAutoPlayOption(true);
    t.game().ContinueAutoPlay();
    EXPECT_EQ(Cards(t, "F3"), "AD 2D 3D");
    EXPECT_EQ(Cards(t, "F0"), "AH 2H");
    EXPECT_EQ(Cards(t, "T0"), "5C"); // the Five waits: two ranks ahead of the Twos
}

TEST(vlmAutoPlay, BalancedWithAnEmptyFoundationPlaysOnlyAcesAndTwos) {
    vlmTestTable t("F0: | F1: AS 2S | T0: 3S | T1: AH", AutoPlay(vlmAutoplay::balanced));
    ASSERT_TRUE(t.game().AutoPlayStep());
    EXPECT_EQ(Cards(t, "T0"), "3S"); // legal, but three ranks above an empty foundation
    EXPECT_EQ(Cards(t, "F0"), "AH");
    ASSERT_TRUE(t.game().AutoPlayStep());
    EXPECT_EQ(Cards(t, "F1"), "AS 2S 3S");
}

TEST(vlmAutoPlay, BalancedCountsRanksBelowAKingBaseAfterTheKing) {
    vlmTestTable t("F0: KH | F1: KS AS 2S 3S | T0: 4S | T1: AH", AutoPlay(vlmAutoplay::balanced));
    for (vlmPile* f : t.game().PilesOf(vlmPileType::foundation)) {
        f->SetBase(vlmRank::king);
        f->terminus = vlmRank::none;
    }
    // King = 13, Three of a King base = 16: the Four (17) waits, the Ace (14) goes.
    ASSERT_TRUE(t.game().AutoPlayStep());
    EXPECT_EQ(Cards(t, "F0"), "KH AH");
    EXPECT_EQ(Cards(t, "T0"), "4S");
}

// A foundation that takes a whole suit King to Ace at once.
void WholeSuitFoundations(vlmTestTable& t) {
    for (vlmPile* f : t.game().PilesOf(vlmPileType::foundation)) {
        f->SetBase(vlmRank::king);
        f->buildSeq = vlmSequence::down;
        f->buildMax = 0;
        f->buildMin = vlmRank::kRanks;
        f->terminus = vlmRank::ace;
    }
}

TEST(vlmAutoPlay, WholeSuitMovesThirteenCardsInOneMove) {
    vlmTestTable t("F0/13: | T0: [5C] KH QH JH TH 9H 8H 7H 6H 5H 4H 3H 2H AH | T1: AS",
                   AutoPlay(vlmAutoplay::wholeSuit));
    WholeSuitFoundations(t);
    ASSERT_TRUE(t.game().AutoPlayStep());
    EXPECT_EQ(t["F0"].Count(), 13);
    EXPECT_EQ(Cards(t, "T0"), "[5C]");
    EXPECT_FALSE(t.game().AutoPlayStep()); // the single Ace is never offered
}

TEST(vlmAutoPlay, WholeSuitIgnoresMixedRunsAndReservesPlayOnlyFromReserves) {
    vlmTestTable mixed("F0/13: | T0: KH QH JH TH 9H 8H 7H 6H 5H 4H 3H 2H AS",
                       AutoPlay(vlmAutoplay::wholeSuit));
    WholeSuitFoundations(mixed);
    EXPECT_FALSE(mixed.game().AutoPlayStep());

    vlmTestTable reserves("F0: | F1: | T0: AH | R0: AS", AutoPlay(vlmAutoplay::reserves));
    ASSERT_TRUE(reserves.game().AutoPlayStep());
    EXPECT_EQ(Cards(reserves, "F0"), "AS");
    EXPECT_FALSE(reserves.game().AutoPlayStep());
    EXPECT_EQ(Cards(reserves, "T0"), "AH");
}

TEST(vlmAutoPlay, ControlKeyHeldStopsAutomaticPlayAfterAMove) {
    vlmTestTable t("F0: | T0: AH 2S | T1: 3S", AutoPlay(vlmAutoplay::standard));
    t.game().SetAutoPlayOption(true);
    bool held = true;
    t.game().SetControlKeyQuery([&held] { return held; });
    EXPECT_FALSE(t.game().IsAutoPlayAllowed());
    ASSERT_TRUE(t.game().PlayMove(t.Move("T0>T1")));
    EXPECT_EQ(Cards(t, "T0"), "AH");
    ASSERT_TRUE(t.game().Undo());
    held = false;
    ASSERT_TRUE(t.game().PlayMove(t.Move("T0>T1")));
    EXPECT_EQ(Cards(t, "F0"), "AH");
}

TEST(vlmAutoPlay, NoneOffersNoAutoMoveAndPlaysNothingAfterMoves) {
    vlmTestTable t("F0: | T0: AH | T1: 3S | T2: 2S", AutoPlay(vlmAutoplay::none));
    t.game().SetAutoPlayOption(true);
    EXPECT_FALSE(t.game().CanAnyCardGoToFoundation());
    ASSERT_TRUE(t.game().PlayMove(t.Move("T2>T1")));
    EXPECT_EQ(Cards(t, "T0"), "AH");
    // The command itself is refused, whoever sends it.
    EXPECT_FALSE(t.game().AutoMove());
    EXPECT_EQ(Cards(t, "T0"), "AH");

    vlmTestTable standard("F0: | T0: AH | T1: 3S | T2: 2H", AutoPlay(vlmAutoplay::standard));
    EXPECT_TRUE(standard.game().CanAnyCardGoToFoundation());
    EXPECT_TRUE(standard.game().AutoMove());
    EXPECT_EQ(Cards(standard, "F0"), "AH 2H");
    EXPECT_FALSE(standard.game().CanAnyCardGoToFoundation());
}

TEST(vlmAutoPlay, AutoMovePlaysEveryLegalMoveWhateverTheType) {
    vlmTestTable t("F0: AH | F1: | T0: 5H | T1: 4H | T2: 3H | T3: 2H",
                   AutoPlay(vlmAutoplay::balanced));
    EXPECT_TRUE(t.game().AutoMove());
    EXPECT_EQ(t["F0"].Count(), 5);
}

} // namespace

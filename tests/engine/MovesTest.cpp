// Carrying out and undoing move records, and the history operations of the
// game: undo, redo, snapshots, replay and verification. The game is the
// freecell-shaped deal of game 1, whose table is well known:
//   T2: 9H 9S 9D TS 4S 8D 2H      T6: 7C KH AH 4D JH 8C
#include "PlayTestSupport.h"

namespace {

using namespace quillon::test;
constexpr std::int32_t kTableau = vlmPileType::tableau;
constexpr std::int32_t kFoundation = vlmPileType::foundation;
constexpr std::int32_t kReserve = vlmPileType::reserve;

const char* const kCells =
    "<CARDS shuffle=\"freecell\"/><LAYOUT width=\"8\" height=\"5\">"
    "<RESERVE count=\"4\"><PILE size=\"1\"/></RESERVE><FOUNDATION count=\"4\"/>"
    "<TABLEAU count=\"8\"><MOVE type=\"downalternating\"/><BUILD type=\"downalternating\"/>"
    "</TABLEAU></LAYOUT>";

// The top card (or the card at `card`) of one pile onto another, as a record.
vlmMove Move(vlmSolitaireGame& g, std::int32_t fromType, std::int32_t from, std::int32_t toType,
             std::int32_t to, std::int32_t card = -1) {
    const vlmPile& origin = Pile(g, fromType, from);
    const std::int32_t at = card < 0 ? origin.TopIndex() : card;
    return vlmMove::CardMove(origin.At(at)->serial, {fromType, from, at},
                             {toType, to, Pile(g, toType, to).Count()});
}

// Counts what the game reports, to see that replays stay silent.
class CountingEvents : public vlmGameEvents {
public:
    void CardsMoved(const vlmPile*, const vlmPile&, int, vlmMoveReason) override { ++moved; }
    void TableChanged() override { ++redrawn; }
    void Sound(vlmSound s) override { sounds += static_cast<int>(s); }
    int moved = 0;
    int redrawn = 0;
    int sounds = 0;
};

TEST(Moves, CardMoveTakesTheRunAndUndoPutsItBack) {
    PlayGame g(kCells);
    const std::string before = Cards(*g);
    // T6 from card 3 (4D JH 8C) onto T0, applied without a test.
    const vlmMove run = Move(*g, kTableau, 6, kTableau, 0, 3);
    g->ApplyMove(run);
    EXPECT_EQ(vlmPileLine(T(*g, 6)), "T6: 7C KH AH");
    EXPECT_EQ(vlmPileLine(T(*g, 0)), "T0: JD KD 2S 4C 3S 6D 6S 4D JH 8C");
    g->UndoMove(run);
    EXPECT_EQ(Cards(*g), before);
}

TEST(Moves, UndoOfAThreeCardDealRestoresTheStockOrder) {
    // Records hold no faces: the piles' face rules turn the cards on either way.
    PlayGame g("<LAYOUT><STOCK><PILE face=\"down\"/></STOCK><WASTE><PILE "
               "face=\"up\"/></WASTE><TABLEAU count=\"4\"><START count=\"3\"/></TABLEAU></LAYOUT>");
    const std::string before = Cards(*g);
    vlmPile& stock = S(*g, 0);
    std::vector<vlmMove> parts;
    for (int i = 0; i < 3; ++i)
        parts.push_back(vlmMove::CardMove(stock.At(stock.TopIndex() - i)->serial,
                                          {vlmPileType::stock, 0, stock.TopIndex() - i},
                                          {vlmPileType::waste, 0, i}));
    const std::vector<int> dealt = {parts[0].a, parts[1].a, parts[2].a};
    const vlmMove deal = vlmMove::Compound(parts);
    g->ApplyMove(deal);
    EXPECT_EQ(Serials(W(*g, 0)), dealt) << "the card dealt first lies deepest";
    EXPECT_EQ(Faces(W(*g, 0)), "UUU");
    g->UndoMove(deal);
    EXPECT_EQ(Cards(*g), before);
}

TEST(Moves, RefusedMoveChangesNothing) {
    PlayGame g(kCells);
    const std::string before = Cards(*g);
    const vlmMove cases[] = {
        Move(*g, kTableau, 0, kFoundation, 0),                       // 6S is no ace
        vlmMove::CardMove(0, {kTableau, 9, 0}, {kFoundation, 0, 0}), // no pile T9
        vlmMove::CardMove(0, {kTableau, 0, 99}, {kReserve, 0, 0}),   // no card 99
        vlmMove::CardMove(0, {kTableau, 0, 6}, {kTableau, 0, 7}),    // same pile
        vlmMove::CardMove(0, {kTableau, 0, 6}, {kReserve, 0, 1}),    // not the free place
        vlmMove::Compound({}),                                       // empty compound
    };
    for (const vlmMove& m : cases) {
        EXPECT_FALSE(g->PerformMove(m));
        EXPECT_FALSE(g->PlayMove(m));
        EXPECT_EQ(Cards(*g), before);
    }
    EXPECT_EQ(g->History().Count(), 0);
}

TEST(Moves, CompoundStopsAtItsFirstIllegalPart) {
    PlayGame g(kCells);
    const std::string before = Cards(*g);
    const vlmMove parts = vlmMove::Compound(
        {Move(*g, kTableau, 6, kReserve, 0), Move(*g, kTableau, 0, kFoundation, 0)});
    EXPECT_FALSE(g->PerformMove(parts));
    EXPECT_EQ(R(*g, 0).Count(), 1) << "the first part stays applied";
    g->Replay();
    EXPECT_EQ(Cards(*g), before);
    // The player's version of the same record leaves the table as it was.
    EXPECT_FALSE(g->PlayMove(parts));
    EXPECT_EQ(Cards(*g), before);
}

TEST(Moves, FollowUpsAreUndoneWithTheirMove) {
    PlayGame g(kCells);
    const std::string before = Cards(*g);
    const vlmCard* jack = T(*g, 6).At(4);
    ASSERT_TRUE(g->PlayMove(Move(*g, kTableau, 6, kReserve, 0)));
    // Two follow-up actions: the new top card turned down and up again.
    g->RecordFollowUp(vlmMove::CardState(jack->serial, vlmCardStateOp::turnDown));
    g->RecordFollowUp(vlmMove::CardState(jack->serial, vlmCardStateOp::turnUp));
    g->RecordFollowUp(vlmMove::CardState(jack->serial, vlmCardStateOp::turnDown));
    ASSERT_EQ(g->History().Count(), 1);
    EXPECT_EQ(g->History().At(0)->n, 4);
    EXPECT_TRUE(jack->faceDown);
    ASSERT_TRUE(g->Undo());
    EXPECT_EQ(Cards(*g), before);
    EXPECT_FALSE(jack->faceDown);
    ASSERT_TRUE(g->Redo());
    EXPECT_TRUE(jack->faceDown);
    EXPECT_EQ(R(*g, 0).Count(), 1);
}

TEST(Moves, UndoRebuildsWhatCannotBeTakenBackDirectly) {
    PlayGame g(kCells);
    CountingEvents events;
    g->SetEvents(&events);
    const std::string before = Cards(*g);
    // Bring 9H, the bottom card of T2, to its top: undone by replay.
    const vlmMove toTop = vlmMove::CardState(T(*g, 2).At(0)->serial, vlmCardStateOp::toTop);
    ASSERT_TRUE(g->PlayMove(toTop));
    EXPECT_EQ(vlmPileLine(T(*g, 2)), "T2: 9S 9D TS 4S 8D 2H 9H");
    events.moved = events.redrawn = 0;
    ASSERT_TRUE(g->Undo());
    EXPECT_EQ(Cards(*g), before);
    EXPECT_EQ(events.moved, 0) << "nothing is drawn while a position is rebuilt";
    EXPECT_GT(events.redrawn, 0) << "the rebuilt table is drawn once";
    EXPECT_EQ(g->History().Position(), 0);
    EXPECT_EQ(g->History().Count(), 1) << "the undone record stays for redo";
}

TEST(Moves, UndoRebuildsWhenTheMovedCardsWentOn) {
    // Pile updates can carry a moved card on (Aces taken off the table);
    // undoing the record must not take whatever lies in its place.
    PlayGame g(kCells);
    const std::string before = Cards(*g);
    ASSERT_TRUE(g->PlayMove(Move(*g, kTableau, 6, kReserve, 0)));
    ASSERT_TRUE(g->PlayMove(Move(*g, kTableau, 0, kReserve, 1)));
    vlmPile& cell = R(*g, 0);
    vlmEmpty(g->Table().Carried());
    ASSERT_TRUE(cell.SplitAt(g->Table().Carried(), 0));
    R(*g, 2).Place(g->Table().Carried());
    ASSERT_TRUE(g->Undo());
    ASSERT_TRUE(g->Undo());
    EXPECT_EQ(Cards(*g), before);
}

TEST(Moves, PairAndValueRecordsRemoveTopCards) {
    PlayGame g(kCells);
    const std::string before = Cards(*g);
    const std::int32_t tops[] = {T(*g, 0).Top()->serial, T(*g, 1).Top()->serial,
                                 T(*g, 2).At(0)->serial};
    g->ApplyMove(vlmMove::Pair(tops[0], tops[1]));
    EXPECT_EQ(T(*g, 0).Count(), 6);
    EXPECT_EQ(T(*g, 1).Count(), 6);
    g->ApplyMove(vlmMove::Values(tops, 3));
    EXPECT_EQ(T(*g, 2).Count(), 7) << "a card that is no pile's top card stays";
    g->History().Add(vlmMove::Pair(tops[0], tops[1]));
    ASSERT_TRUE(g->Undo());
    EXPECT_EQ(Cards(*g), before);
}

TEST(Moves, KludgeSpecialCardMoves) {
    {
        // Foundation swap: each foundation's card has the other's base rank.
        PlayGame g(
            "<LAYOUT><FOUNDATION><PILE base=\"three\"/><START count=\"1\" rank=\"two\" "
            "suit=\"spades\"/></FOUNDATION>"
            "<FOUNDATION><PILE base=\"two\"/><START count=\"1\" rank=\"three\" "
            "suit=\"hearts\"/></FOUNDATION>"
            "<TABLEAU count=\"4\"/></LAYOUT><RULES><KLUDGE type=\"foundationswap\"/></RULES>");
        const std::string before = Cards(*g);
        const vlmMove swap = Move(*g, kFoundation, 0, kFoundation, 1);
        g->ApplyMove(swap);
        EXPECT_EQ(vlmPileLine(F(*g, 0)), "F0: 3H");
        EXPECT_EQ(vlmPileLine(F(*g, 1)), "F1: 2S");
        g->History().Add(swap);
        ASSERT_TRUE(g->Undo());
        EXPECT_EQ(Cards(*g), before);
    }
    for (const bool thirdPileEmpty : {false, true}) {
        // Tableau discard: the covered pile goes to the waste, the moved pile
        // takes its place; moving pile 1 with pile 2 empty discards it too.
        PlayGame g(std::string("<LAYOUT><WASTE/><TABLEAU count=\"2\"><START "
                               "count=\"2\"/></TABLEAU><TABLEAU><START count=\"") +
                   (thirdPileEmpty ? "0" : "2") +
                   "\"/></TABLEAU></LAYOUT><RULES><KLUDGE type=\"tableaudiscard\"/></RULES>");
        const std::string before = Cards(*g);
        const std::string moved = vlmPileLine(T(*g, 1)).substr(3);
        const vlmMove discard = Move(*g, kTableau, 1, kTableau, 0, 0);
        g->ApplyMove(discard);
        EXPECT_EQ(T(*g, 1).Count(), 0);
        EXPECT_EQ(W(*g, 0).Count(), thirdPileEmpty ? 4 : 2);
        EXPECT_EQ(vlmPileLine(T(*g, 0)), "T0:" + (thirdPileEmpty ? std::string() : moved));
        g->History().Add(discard);
        ASSERT_TRUE(g->Undo());
        EXPECT_EQ(Cards(*g), before);
    }
}

TEST(Moves, AmazonsMoveToAFoundationResetsTheStockRedeals) {
    PlayGame g("<LAYOUT><STOCK/><FOUNDATION><PILE base=\"any\"/></FOUNDATION><TABLEAU "
               "count=\"4\"><START count=\"1\"/></TABLEAU></LAYOUT>"
               "<RULES><ACTION><STOCK empty=\"redealtableau\" limit=\"2\"/></ACTION><KLUDGE "
               "type=\"amazons\"/></RULES>");
    vlmPile& stock = S(*g, 0);
    stock.CountRedeal();
    stock.CountRedeal();
    EXPECT_FALSE(stock.CanRedeal());
    g->ApplyMove(Move(*g, kTableau, 0, kFoundation, 0));
    EXPECT_EQ(stock.redealsUsed, 0);
    EXPECT_EQ(stock.emptySymbol, vlmEmptySymbol::redeal);
}

TEST(History, UndoRedoAndTheSameMoveAgain) {
    PlayGame g(kCells);
    const std::string start = Cards(*g);
    ASSERT_TRUE(g->PlayMove(Move(*g, kTableau, 6, kReserve, 0)));
    const std::string one = Cards(*g);
    ASSERT_TRUE(g->PlayMove(Move(*g, kTableau, 6, kReserve, 1)));
    const std::string two = Cards(*g);
    ASSERT_TRUE(g->Undo());
    EXPECT_EQ(Cards(*g), one);
    ASSERT_TRUE(g->Undo());
    EXPECT_EQ(Cards(*g), start);
    EXPECT_FALSE(g->Undo());
    ASSERT_TRUE(g->PlayMove(Move(*g, kTableau, 6, kReserve, 0)));
    EXPECT_EQ(g->History().Count(), 2) << "the undone move made again keeps the redo list";
    ASSERT_TRUE(g->Redo());
    EXPECT_EQ(Cards(*g), two);
    EXPECT_FALSE(g->Redo());
}

TEST(History, SnapshotRestoresItsHistoryAndStays) {
    PlayGame g(kCells);
    ASSERT_TRUE(g->PlayMove(Move(*g, kTableau, 6, kReserve, 0)));
    ASSERT_TRUE(g->PlayMove(Move(*g, kTableau, 6, kReserve, 1)));
    ASSERT_TRUE(g->Undo());
    g->Snapshot();
    const std::string atSnapshot = Cards(*g);
    ASSERT_TRUE(g->PlayMove(Move(*g, kTableau, 2, kReserve, 3)));
    ASSERT_TRUE(g->PlayMove(Move(*g, kTableau, 6, kReserve, 2)));
    ASSERT_TRUE(g->UndoToSnapshot());
    EXPECT_EQ(Cards(*g), atSnapshot);
    EXPECT_EQ(g->History().Position(), 1);
    EXPECT_EQ(g->History().Count(), 2) << "the redo list of the snapshot is back";
    EXPECT_TRUE(g->HasSnapshot());
    ASSERT_TRUE(g->Redo());
    EXPECT_EQ(vlmPileLine(R(*g, 1)), "R1: JH");
    g->NewDeal(2);
    EXPECT_FALSE(g->HasSnapshot()) << "a new deal deletes the snapshot";
    EXPECT_FALSE(g->UndoToSnapshot());
}

TEST(History, ReplayAndVerification) {
    PlayGame g(kCells);
    for (auto [from, fromType, to, toType] : {std::tuple{6, kTableau, 0, kReserve},
                                              {6, kTableau, 1, kReserve},
                                              {6, kTableau, 2, kReserve},
                                              {6, kTableau, 0, kFoundation},
                                              {2, kTableau, 0, kFoundation}})
        ASSERT_TRUE(g->PlayMove(Move(*g, fromType, from, toType, to))) << Cards(*g);
    ASSERT_TRUE(g->Undo());
    const std::string played = Cards(*g);
    g->Replay();
    EXPECT_EQ(Cards(*g), played);
    EXPECT_TRUE(g->VerifyMoves());
    EXPECT_EQ(Cards(*g), played);
    EXPECT_EQ(g->History().Count(), 5);

    // A record the rules refuse fails the verification where it stands.
    g->History().Add(Move(*g, kTableau, 0, kFoundation, 1));
    EXPECT_FALSE(g->VerifyMoves());
    EXPECT_EQ(g->History().Position(), 4);
    EXPECT_EQ(Cards(*g), played);
}

} // namespace

/*
 * Checks move records and the undo and redo list that is built from them. The kind of a record
 * decides which of its fields are compared and copied, and the history uses that comparison to see
 * whether a move made after an undo repeats the one undone. StepBack and StepForward shift a
 * position through the records, Add writes at that position and keeps or drops what lies beyond
 * it, and AddMerged joins a follow-up to the last record so that one undo takes back both. A
 * copied history carries its records, its position and its redo list.
 */
#include "engine/vlmMoveHistory.h"

#include <gtest/gtest.h>

namespace {

vlmCardLocation Loc(std::int32_t type, std::int32_t pile, std::int32_t card) {
    return {type, pile, card};
}

// A card move naming serial s from tableau pile 0 to foundation 0.
vlmMove Move(std::int32_t s) {
    // The serial also serves as the source card index, so Move(7) comes from Loc(3, 0, 7). Rows
    // that vary one field of Move(7) have to repeat that location.
    return vlmMove::CardMove(s, Loc(3, 0, s), Loc(2, 0, 0));
}

// Pile action `code` run on the pile at `at`.
vlmMove OnPile(std::int32_t code, vlmCardLocation at) {
    // The factory takes only the code, so the pile is filled in afterwards; equality looks at it.
    vlmMove move = vlmMove::PileAction(code);
    move.from = at;
    return move;
}

TEST(vlmMove, FreshRecordAndFactories) {
    vlmMove fresh;
    EXPECT_EQ(fresh.kind, vlmMoveKind::empty);
    // -1 stands for no card, since 0 is a real serial.
    EXPECT_EQ(fresh.a, -1);
    EXPECT_EQ(fresh.b, -1);
    EXPECT_EQ(fresh.n, 0);
    EXPECT_TRUE(fresh.Subs().empty());

    const std::int32_t many[20] = {};
    // Twenty values go in and the record keeps 16: a list that is too long is cut, not refused.
    EXPECT_EQ(vlmMove::Values(many, 20).n, vlmMove::kMaxValues) << "a value list holds 16 at most";
    std::vector<vlmMove> parts(70, Move(1));
    // The same cut applies to parts, 70 given and 64 kept.
    EXPECT_EQ(vlmMove::Compound(parts).n, vlmMove::kMaxSubs);
}

struct EqualityCase {
    const char* name;
    vlmMove left;
    vlmMove right;
    bool equal;
};

// Equality decides whether the redo list survives a repeated move, so each kind compares just what
// identifies the change. Widening it would drop redo lists without need, and narrowing it would
// keep redo moves that no longer fit the table.
TEST(vlmMove, EqualityComparesWhatNamesTheChange) {
    const std::int32_t v123[] = {1, 2, 3};
    const std::int32_t v124[] = {1, 2, 4};
    vlmMove v12 = vlmMove::Values(v123, 2);
    // Takes 1, 2 from a list whose third value differs. Only n values count, so it equals v12.
    vlmMove v12other = vlmMove::Values(v124, 2);
    vlmMove bareCompound;
    // A compound with no parts cannot come from merging. It is unequal even to itself, so it never
    // passes for a repeated move.
    bareCompound.kind = vlmMoveKind::compound;
    vlmMove pileActionA = vlmMove::PileAction(5);
    pileActionA.a = 99; // not part of a kind 6 record's identity
    const EqualityCase cases[] = {
        {"different kinds", vlmMove::Pair(1, 2), vlmMove::CardState(1, 2), false},
        {"empty records", vlmMove(), vlmMove(), true},
        {"redeals whatever their locations", vlmMove::Redeal(Loc(5, 0, 0), Loc(1, 0, 0)),
         vlmMove::Redeal(Loc(5, 1, 3), Loc(1, 2, 0)), true},
        {"card move", Move(7), Move(7), true},
        {"card move, other serial", Move(7), vlmMove::CardMove(8, Loc(3, 0, 7), Loc(2, 0, 0)),
         false},
        {"card move, other target card index", Move(7),
         vlmMove::CardMove(7, Loc(3, 0, 7), Loc(2, 0, 1)), false},
        {"pair", vlmMove::Pair(1, 2), vlmMove::Pair(1, 2), true},
        {"pair, swapped", vlmMove::Pair(1, 2), vlmMove::Pair(2, 1), false},
        {"card state", vlmMove::CardState(4, 1), vlmMove::CardState(4, 4), false},
        {"pile action ignores a", pileActionA, vlmMove::PileAction(5), true},
        {"pile action code", vlmMove::PileAction(5), vlmMove::PileAction(6), false},
        {"pile action on another pile", OnPile(5, Loc(1, 0, 0)), OnPile(5, Loc(6, 0, 0)), false},
        {"pile action, card index aside", OnPile(5, Loc(6, 0, 0)), OnPile(5, Loc(6, 0, 2)), true},
        {"value lists compare the first n values", v12, v12other, true},
        {"value lists of other length", vlmMove::Values(v123, 3), vlmMove::Values(v124, 2), false},
        {"compounds", vlmMove::Compound({Move(1), Move(2)}), vlmMove::Compound({Move(1), Move(2)}),
         true},
        {"compounds, second part differs", vlmMove::Compound({Move(1), Move(2)}),
         vlmMove::Compound({Move(1), Move(3)}), false},
        {"compounds without parts", bareCompound, bareCompound, false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.left == c.right, c.equal) << c.name;
}

TEST(vlmMove, CopyKeepsOnlyWhatTheKindUses) {
    vlmMove cardMove = Move(3);
    cardMove.values[0] = 42; // stale data of another kind
    // Copying goes by kind: a card move has no value list, so the stale 42 stays behind and the
    // copy holds 0.
    EXPECT_EQ(vlmMove(cardMove).values[0], 0);

    const std::int32_t list[] = {9, 8, 7};
    EXPECT_EQ(vlmMove(vlmMove::Values(list, 3)).values[2], 7);

    // One compound inside another, to show that copying goes down through both levels.
    vlmMove outer = vlmMove::Compound({Move(1), vlmMove::Compound({Move(2), Move(3)})});
    vlmMove copy = outer;
    ASSERT_EQ(copy.n, 2);
    EXPECT_EQ(copy, outer);
    // Appending to the copy would change the outer record too if they shared their parts; the
    // outer count has to stay 2 while the copy grows to 3.
    ASSERT_TRUE(copy.AppendSub(Move(4)));
    EXPECT_EQ(outer.n, 2) << "the copy owns its own sub-records";
    EXPECT_EQ(copy.Subs()[1].Subs()[1].a, 3);
}

// Position counts the records that are done, Count includes those that can be redone. Three moves
// and two steps back leave position 1 of 3, so the next Add is compared with the record at index
// 1.
TEST(vlmMoveHistory, RedoListSurvivesTheSameMoveOnly) {
    vlmMoveHistory h;
    h.Add(Move(1));
    h.Add(Move(2));
    h.Add(Move(3));
    ASSERT_NE(h.StepBack(), nullptr);
    ASSERT_NE(h.StepBack(), nullptr);
    // Equals the record at index 1, so the position moves on to 2 and Move(3) can still be redone.
    h.Add(Move(2));
    EXPECT_EQ(h.Position(), 2);
    EXPECT_EQ(h.Count(), 3) << "the undone move made again keeps the redo list";

    // Compared with Move(3) and different, so it replaces that record. The count stays 3 because
    // one record was dropped and one written.
    h.Add(Move(9));
    EXPECT_EQ(h.Position(), 3);
    EXPECT_EQ(h.Count(), 3);
    EXPECT_EQ(h.At(2)->a, 9);
    h.StepBack();
    h.Add(Move(4));
    EXPECT_EQ(h.Count(), 3);
    h.StepBack();
    h.StepBack();
    // At position 1 with three records, the new move overwrites index 1 and index 2 is dropped,
    // leaving 2.
    h.Add(Move(5));
    EXPECT_EQ(h.Count(), 2) << "another move drops the redo list";
    EXPECT_FALSE(h.CanRedo());
}

TEST(vlmMoveHistory, StockRedealAfterUndoKeepsRedoList) {
    vlmMoveHistory h;
    h.Add(vlmMove::Redeal(Loc(5, 0, 0), Loc(1, 0, 0)));
    h.Add(Move(1));
    h.StepBack();
    h.StepBack();
    // The source card index differs from the first redeal, 3 against 0, but redeals are equal
    // wherever they lie, so Move(1) remains redoable.
    h.Add(vlmMove::Redeal(Loc(5, 0, 3), Loc(1, 0, 0)));
    EXPECT_EQ(h.Count(), 2);
    EXPECT_EQ(h.Position(), 1);
}

TEST(vlmMoveHistory, FollowUpsMergeIntoOneUndo) {
    vlmMoveHistory h;
    h.Add(Move(1));
    // The first follow-up turns the plain card move into a compound with that move as part 0; the
    // second is appended as part 2.
    h.AddMerged(vlmMove::CardState(10, vlmCardStateOp::turnUp));
    h.AddMerged(vlmMove::CardState(11, vlmCardStateOp::turnUp));
    h.Add(Move(2)); // an automatic-play move is a record of its own
    EXPECT_EQ(h.Count(), 2);
    h.StepBack();
    // The first step back took Move(2). This one returns the whole compound, so the move and both
    // cards turned up are undone together.
    const vlmMove* undone = h.StepBack();
    ASSERT_NE(undone, nullptr);
    ASSERT_EQ(undone->kind, vlmMoveKind::compound);
    ASSERT_EQ(undone->n, 3);
    EXPECT_EQ(undone->Subs()[0], Move(1));
    EXPECT_EQ(undone->Subs()[2].a, 11);
    EXPECT_EQ(h.StepBack(), nullptr);
}

// Card moves, pairs and value lists take a follow-up into their record. After a redeal, a card
// state or a pile action the follow-up gets its own record and so its own undo step.
TEST(vlmMoveHistory, MergeStartsANewRecordWhereItCannotJoin) {
    struct Case {
        const char* name;
        vlmMove last;
        bool merges;
    };
    const std::int32_t list[] = {1, 2};
    const Case cases[] = {
        {"card move", Move(1), true},
        {"pair", vlmMove::Pair(1, 2), true},
        {"value list", vlmMove::Values(list, 2), true},
        {"redeal", vlmMove::Redeal(Loc(5, 0, 0), Loc(1, 0, 0)), false},
        {"card state", vlmMove::CardState(1, 1), false},
        {"pile action", vlmMove::PileAction(1), false},
    };
    for (const auto& c : cases) {
        vlmMoveHistory h;
        h.Add(c.last);
        h.AddMerged(Move(5));
        EXPECT_EQ(h.Count(), c.merges ? 1 : 2) << c.name;
    }
    // With nothing to join, the follow-up is stored as it is, a plain card move and not a compound
    // of one part.
    vlmMoveHistory empty;
    empty.AddMerged(Move(5));
    EXPECT_EQ(empty.Count(), 1);
    EXPECT_EQ(empty.At(0)->kind, vlmMoveKind::cardMove);
}

TEST(vlmMoveHistory, CompoundHoldsAtMost64Records) {
    vlmMoveHistory h;
    h.Add(Move(0));
    // The original move is part 0, so 63 follow-ups fill the record to 64.
    for (int i = 1; i < vlmMove::kMaxSubs; ++i) h.AddMerged(Move(i));
    ASSERT_EQ(h.Count(), 1);
    EXPECT_EQ(h.At(0)->n, 64);
    h.AddMerged(Move(64));
    ASSERT_EQ(h.Count(), 2) << "the follow-up beyond 64 sub-records starts a new record";
    EXPECT_EQ(h.At(1)->kind, vlmMoveKind::cardMove);
    h.AddMerged(Move(65));
    EXPECT_EQ(h.At(1)->n, 2) << "and later follow-ups join that record";
}

TEST(vlmMoveHistory, GrowsBy4096) {
    vlmMoveHistory h;
    EXPECT_EQ(h.Capacity(), 4096);
    for (int i = 0; i < 4096; ++i) h.Add(Move(i));
    EXPECT_EQ(h.Capacity(), 4096);
    // Storage grows when a record finds no room, not when the last place is filled: 4096 records
    // still fit in 4096.
    h.Add(Move(4096));
    EXPECT_EQ(h.Capacity(), 8192);
    EXPECT_EQ(h.Count(), 4097);
    // The first record is checked as well, because growing must carry the old ones over.
    EXPECT_EQ(h.At(0)->a, 0);
    EXPECT_EQ(h.At(4096)->a, 4096);
}

TEST(vlmMoveHistory, PositionStaysWithinTheRecords) {
    vlmMoveHistory h;
    EXPECT_EQ(h.StepBack(), nullptr);
    EXPECT_EQ(h.StepForward(), nullptr);
    h.Add(Move(1));
    h.Add(Move(2));
    // Positions outside 0 to Count are ignored, not pulled to the nearest end: clamping -1 would
    // give 0, but the position stays 2.
    h.SetPosition(3);
    h.SetPosition(-1);
    EXPECT_EQ(h.Position(), 2);
    h.SetPosition(0);
    EXPECT_EQ(h.StepForward()->a, 1);
    EXPECT_EQ(h.StepForward()->a, 2);
    EXPECT_EQ(h.StepForward(), nullptr);
    h.Clear();
    EXPECT_EQ(h.Count(), 0);
    EXPECT_EQ(h.Position(), 0);
    EXPECT_EQ(h.At(0), nullptr);
}

TEST(vlmMoveHistory, SnapshotCopyIsIndependentAndKeepsRedoList) {
    vlmMoveHistory h;
    h.Add(Move(1));
    h.Add(Move(2));
    h.AddMerged(Move(3));
    h.Add(Move(4));
    h.StepBack();
    vlmMoveHistory snapshot;
    // Taken at position 2 of 3, with a compound at index 1 and Move(4) waiting to be redone.
    snapshot.CopyFrom(h);

    h.Add(Move(8)); // drops the redo list of the live history
    // The live history now ends in a compound of 8 and 9 where the snapshot keeps 4; shared parts
    // or storage would show up in the checks below.
    h.AddMerged(Move(9));
    ASSERT_EQ(snapshot.Position(), 2);
    ASSERT_EQ(snapshot.Count(), 3);
    EXPECT_EQ(snapshot.At(1)->n, 2);
    EXPECT_EQ(snapshot.At(2)->a, 4);

    // Copying back restores the dropped redo record, so the next step forward yields 4 again.
    h.CopyFrom(snapshot);
    EXPECT_EQ(h.Position(), 2);
    EXPECT_EQ(h.Count(), 3);
    EXPECT_EQ(h.StepForward()->a, 4);
}

} // namespace

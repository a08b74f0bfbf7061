/*
 * Checks the card group, a list of card pointers with a fixed capacity, bottom card first. The
 * fixture owns one deck, and the groups only point into it, so a flag that a group sets on a card
 * can be read back from the deck. The tests mostly fill a group from a run of deck positions,
 * change it and compare the names that are left. Refused operations matter as much as successful
 * ones, since they must leave the group and the cards as they were.
 */
#include "engine/vlmGroup.h"

#include "CardNames.h"
#include "engine/vlmFailure.h"

#include <gtest/gtest.h>

namespace {

// Each test gets a new fixture and so a new deck, which keeps flags such as blocked or rotated
// from leaking into the next test. Positions 0 to 12 are AC to KC.
class vlmGroupTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(deck.CreateStandard(1, 0)); }

    // Fills `group` with deck cards first..first + n - 1.
    void Fill(vlmGroup& group, int first, int n) {
        // A failed ASSERT here leaves only this helper. The calling test goes on with a group that
        // is partly filled.
        for (int i = first; i < first + n; ++i) ASSERT_TRUE(group.Push(deck.CardAt(i)));
    }
    static std::vector<std::string> Names(const vlmGroup& group) {
        std::vector<std::string> names;
        for (int i = 0; i < group.Count(); ++i) names.push_back(CardName(*group.At(i)));
        return names;
    }

    vlmDeck deck;
};

// Returns the operation named by the failure, or an empty string when nothing was thrown. Other
// exceptions pass through and fail the test. It takes a plain function pointer, so the lambdas
// cannot capture the deck.
std::string FailureOf(void (*make)()) {
    try {
        make();
    } catch (const vlmFailure& failure) {
        return failure.Operation();
    }
    return "";
}

TEST_F(vlmGroupTest, Construction) {
    // The suffix matters: a plain 0 could be converted to a card pointer as well as to a capacity.
    EXPECT_EQ(FailureOf([] { vlmGroup group(0u); }), "vlmGroup::vlmGroup");
    EXPECT_EQ(FailureOf([] { vlmGroup group(static_cast<vlmCard*>(nullptr)); }),
              "vlmGroup::vlmGroup");
    // This size passes the constructor's own check and is refused when the array is set up, hence
    // the other name.
    EXPECT_EQ(FailureOf([] { vlmGroup group(0xFFFFFFFFu); }), "vlmGroup::Initialize");

    vlmGroup one(deck.CardAt(7));
    EXPECT_EQ(one.Capacity(), 1u);
    EXPECT_EQ(one.Top(), deck.CardAt(7));

    // Without an array a group is neither empty nor able to take a card.
    vlmGroup bare;
    EXPECT_FALSE(bare.IsEmpty());
    EXPECT_TRUE(bare.IsFull());
    EXPECT_FALSE(bare.Push(deck.CardAt(0)));
    EXPECT_EQ(bare.At(0), nullptr);
}

TEST_F(vlmGroupTest, InitializeKeepsOrRegrowsTheArray) {
    vlmGroup group(10);
    Fill(group, 0, 4);
    EXPECT_FALSE(group.Initialize(0));
    // Initialize drops the four cards and sets the limit to 3, even though the group had room for
    // 10 before.
    EXPECT_TRUE(group.Initialize(3));
    EXPECT_EQ(group.Count(), 0);
    EXPECT_EQ(group.Capacity(), 3u);
    EXPECT_EQ(group.At(3), nullptr) << "slots past the new capacity are out of range";
    Fill(group, 0, 3);
    EXPECT_FALSE(group.Push(deck.CardAt(3)));
    EXPECT_TRUE(group.Initialize(300));
    Fill(group, 0, 52);
    EXPECT_EQ(group.Count(), 52);
}

TEST_F(vlmGroupTest, PushOntoAFullGroupChangesNothing) {
    vlmGroup group(2);
    // Has to come before the fill, because a card takes over the rotation at the moment it is
    // pushed.
    group.SetRotated(true);
    Fill(group, 0, 2);
    EXPECT_TRUE(deck.CardAt(1)->rotated) << "cards take the group's rotation";
    vlmCard* card = deck.CardAt(2);
    int index = -1;
    EXPECT_FALSE(group.Push(card, &index));
    EXPECT_FALSE(group.Push(nullptr));
    // A refused push leaves the output index alone and must not rotate the card either.
    EXPECT_EQ(index, -1);
    EXPECT_FALSE(card->rotated);
    EXPECT_EQ(Names(group), (std::vector<std::string>{"AC", "2C"}));
    EXPECT_FALSE(group.FreeIndex(index));
    EXPECT_FALSE(group.CanPlaceAt(2));
}

TEST_F(vlmGroupTest, CopyAndMove) {
    vlmGroup from(10), to(4);
    Fill(from, 0, 5);
    from.CopyTo(to, 1); // four fit exactly
    EXPECT_EQ(Names(to), (std::vector<std::string>{"2C", "3C", "4C", "5C"}));
    EXPECT_EQ(from.Count(), 5);

    vlmGroup small(3);
    // Card 40 is the 2S. It takes one of three places, so only two of the five cards copied after
    // it fit.
    small.Push(deck.CardAt(40));
    from.CopyTo(small, 0); // stops silently when full
    EXPECT_EQ(Names(small), (std::vector<std::string>{"2S", "AC", "2C"}));

    // A move that does not fit is refused whole, so no card is lost.
    EXPECT_FALSE(from.MoveTo(small, 2));
    EXPECT_EQ(from.Count(), 5);
    vlmGroup room(10);
    EXPECT_TRUE(from.MoveTo(room, 3));
    EXPECT_EQ(Names(from), (std::vector<std::string>{"AC", "2C", "3C"}));
    EXPECT_EQ(Names(room), (std::vector<std::string>{"4C", "5C"}));
    EXPECT_EQ(from.At(3), nullptr);

    // Both positions lie outside the three cards left, one on each side. The move is refused and
    // the copy does nothing, so room still has two cards.
    for (int start : {-1, 4}) {
        EXPECT_FALSE(from.MoveTo(room, start)) << start;
        from.CopyTo(room, start);
    }
    // Moving a group onto itself is refused, as it would read and change the same array.
    EXPECT_FALSE(from.MoveTo(from, 0));
    EXPECT_EQ(from.Count(), 3);
    EXPECT_EQ(room.Count(), 2);
}

TEST_F(vlmGroupTest, TakeTopAndRemoveTop) {
    vlmGroup from(5), to(1);
    Fill(from, 0, 3);
    deck.CardAt(1)->blocked = true;
    // With false the card arrives face down and blocked.
    EXPECT_TRUE(from.TakeTop(to, false));
    EXPECT_TRUE(deck.CardAt(2)->faceDown);
    EXPECT_TRUE(deck.CardAt(2)->blocked);
    EXPECT_FALSE(from.TakeTop(to, true)) << "a full target takes nothing";
    EXPECT_EQ(from.Count(), 2);

    from.RemoveTop();
    EXPECT_EQ(from.Count(), 1);
    from.RemoveTop();
    // One call more than there are cards: removing from an empty group does nothing.
    from.RemoveTop();
    EXPECT_TRUE(from.IsEmpty());
    // 54 stands for no card here, which cannot clash with the serials 0 to 51 of this deck.
    EXPECT_EQ(from.TopSerial(), 54);
    EXPECT_EQ(from.BottomSerial(), 54);

    vlmGroup stack(5);
    Fill(stack, 10, 3);
    deck.CardAt(11)->blocked = true;
    stack.RemoveTop();
    EXPECT_FALSE(deck.CardAt(11)->blocked) << "the new top card is unblocked";
    EXPECT_EQ(stack.TopSerial(), 11);
    EXPECT_EQ(stack.BottomSerial(), 10);
}

TEST_F(vlmGroupTest, IndexedEditsIgnoreBadPositions) {
    vlmGroup group(4);
    Fill(group, 0, 3);
    // Position 3 is inside the capacity of 4 but holds no card, so the limit is the count and not
    // the capacity.
    group.SwapCards(0, 3);
    group.SwapCards(-1, 1);
    EXPECT_EQ(group.RemoveAt(3), nullptr);
    EXPECT_FALSE(group.InsertAt(5, deck.CardAt(9)));
    EXPECT_EQ(group.At(-1), nullptr);
    EXPECT_EQ(Names(group), (std::vector<std::string>{"AC", "2C", "3C"}));

    // Step by step: removing AC leaves 2C 3C, inserting 10C at 1 gives 2C 10C 3C, and swapping the
    // ends gives 3C 10C 2C.
    EXPECT_EQ(group.RemoveAt(0), deck.CardAt(0));
    EXPECT_TRUE(group.InsertAt(1, deck.CardAt(9)));
    group.SwapCards(0, 2);
    EXPECT_EQ(Names(group), (std::vector<std::string>{"3C", "10C", "2C"}));
    int index = 0;
    EXPECT_TRUE(group.FreeIndex(index));
    EXPECT_EQ(index, 3);
    EXPECT_TRUE(group.CanPlaceAt(3));
    EXPECT_FALSE(group.CanPlaceAt(2));
}

// Without a prefix the key comes first and the second value is 0. With prefix 49 the order is 49,
// then 65, and the key alone no longer matches. A key of 0 means no shortcut, so even 0, 0 must
// not match.
TEST_F(vlmGroupTest, Shortcuts) {
    vlmGroup group(3);
    struct Case {
        int key, prefix;
        int k1, k2;
        bool matches;
    } cases[] = {
        {65, 0, 65, 0, true},   {65, 0, 66, 0, false},   {65, 49, 49, 65, true},
        {65, 49, 65, 0, false}, {65, 49, 49, 66, false}, {0, 0, 0, 0, false},
    };
    for (const auto& c : cases) {
        group.SetShortcut(c.key, c.prefix, true);
        EXPECT_EQ(group.MatchesShortcut(c.k1, c.k2), c.matches) << c.key << " " << c.prefix;
    }
    EXPECT_TRUE(group.anchorActive);
    // The same pair matched in the first case while the group was empty, so the refusal below
    // comes from the blocked card alone.
    group.SetShortcut(65, 0, false);
    Fill(group, 0, 1);
    deck.CardAt(0)->blocked = true;
    EXPECT_FALSE(group.MatchesShortcut(65, 0)) << "never while the top card is blocked";
}

} // namespace

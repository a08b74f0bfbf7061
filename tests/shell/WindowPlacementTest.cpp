/*
 * Checks that a window's saved place and show state survive storage as bytes, and that a stored
 * rectangle is turned into one that fits the screens at hand. Encoded bytes are decoded back, then
 * damaged to see them refused. A table of rectangles runs through FittedTo against one fixed pair
 * of screens. Decode and FittedTo both answer with an empty optional when they cannot use their
 * input.
 */
#include "shell/vlmWindowPlacement.h"

#include <climits>
#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

TEST(WindowPlacement, RoundTripAndTheMinimisedRule) {
    vlmWindowPlacement p;
    p.show = vlmWindowPlacement::minimised;
    p.flags = vlmWindowPlacement::kRestoreToMaximised;
    p.left = 10;
    p.top = 20;
    p.right = 650;
    p.bottom = 560;
    const std::vector<unsigned char> bytes = p.Encode();
    ASSERT_EQ(bytes.size(), 44u);
    EXPECT_EQ(bytes[0], 44);
    const auto back = vlmWindowPlacement::Decode(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->left, 10);
    EXPECT_EQ(back->bottom, 560);
    EXPECT_EQ(back->OpeningShow(), vlmWindowPlacement::maximised)
        << "minimised after being maximised opens maximised";
    p.flags = 0;
    EXPECT_EQ(vlmWindowPlacement::Decode(p.Encode())->OpeningShow(), vlmWindowPlacement::normal);

    // The vector still holds 44 bytes but its first byte now claims 40, so the refusal comes from
    // the stored length, not the real one.
    std::vector<unsigned char> wrong = bytes;
    wrong[0] = 40;
    EXPECT_FALSE(vlmWindowPlacement::Decode(wrong));
    EXPECT_FALSE(vlmWindowPlacement::Decode({1, 2, 3}));
}

// Stored rectangles against two screens side by side (the primary first):
// what lies on a screen stays, what is too large or off every screen is
// brought onto one, and what makes no rectangle gives the default placement.
TEST(WindowPlacement, IsFittedToTheScreensPresent) {
    using Area = vlmWindowPlacement::Area;
    const Area screens[] = {{0, 0, 1024, 768}, {1024, 0, 2944, 1080}};
    // 900 to 1700 covers 124 columns of the first screen and 676 of the second, so it moves to
    // 1024 and keeps its width of 800. A 640 by 480 window beyond the lower right ends in the
    // primary's corner at 1024 - 640 = 384 and 768 - 480 = 288. The 32-bit ends are 4294967295
    // apart, more than a 32-bit width can hold.
    const struct {
        const char* what;
        Area stored;
        std::optional<Area> opens;
    } cases[] = {
        {"inside the primary screen", {10, 20, 650, 560}, Area{10, 20, 650, 560}},
        {"inside the second screen", {1100, 50, 1900, 650}, Area{1100, 50, 1900, 650}},
        {"across both: on the one it lies most on",
         {900, 10, 1700, 500},
         Area{1024, 10, 1824, 500}},
        // Over both screens: the larger share is on the second.
        {"a size of 10^9", {0, 0, 1000000000, 1000000000}, Area{1024, 0, 2944, 1080}},
        {"off every screen", {100000, 100000, 100640, 100480}, Area{384, 288, 1024, 768}},
        {"far left and above", {-5000, -5000, -4360, -4520}, Area{0, 0, 640, 480}},
        {"edges at the ends of 32 bits",
         {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX},
         Area{1024, 0, 2944, 1080}},
        {"empty", {100, 100, 100, 400}, std::nullopt},
        {"upside down", {100, 400, 700, 100}, std::nullopt},
    };
    for (const auto& k : cases) {
        vlmWindowPlacement p;
        p.show = vlmWindowPlacement::maximised;
        p.left = k.stored.left;
        p.top = k.stored.top;
        p.right = k.stored.right;
        p.bottom = k.stored.bottom;
        const auto fitted = p.FittedTo(screens);
        ASSERT_EQ(fitted.has_value(), k.opens.has_value()) << k.what;
        if (!fitted) continue;
        // Fitting changes the rectangle only; the show state must come through as it was.
        EXPECT_EQ(fitted->show, vlmWindowPlacement::maximised) << k.what;
        EXPECT_EQ((std::vector<int>{fitted->left, fitted->top, fitted->right, fitted->bottom}),
                  (std::vector<int>{k.opens->left, k.opens->top, k.opens->right, k.opens->bottom}))
            << k.what;
    }
    vlmWindowPlacement sound;
    sound.right = 640;
    sound.bottom = 480;
    EXPECT_FALSE(sound.FittedTo({})) << "no screen known";
}

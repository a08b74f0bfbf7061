#include "shell/vlmWindowPlacement.h"

#include <gtest/gtest.h>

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

    std::vector<unsigned char> wrong = bytes;
    wrong[0] = 40;
    EXPECT_FALSE(vlmWindowPlacement::Decode(wrong));
    EXPECT_FALSE(vlmWindowPlacement::Decode({1, 2, 3}));
}

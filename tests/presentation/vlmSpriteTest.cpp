// Sprites over a surface: hiding one restores exactly what lay under it,
// whatever lies above it, and nothing is drawn while suspended.
#include "presentation/vlmSprite.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

// Every pixel different, so a pixel put back in the wrong place shows.
clImage Patterned(int width, int height) {
    clImage image;
    EXPECT_TRUE(image.Create(width, height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = image.Pixel(x, y);
            p[0] = static_cast<uint8_t>(x * 7 + y);
            // Green does not wrap before row 86, so it names the row, and x ^ y then names the
            // column; blue may wrap without making two pixels equal.
            p[1] = static_cast<uint8_t>(y * 3);
            p[2] = static_cast<uint8_t>(x ^ y);
            p[3] = 255;
        }
    return image;
}

// A card: one colour, a half-transparent border and transparent corners.
clImage Card(uint8_t blue, uint8_t green, uint8_t red) {
    clImage card;
    EXPECT_TRUE(card.Create(20, 30));
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 20; ++x) {
            uint8_t* p = card.Pixel(x, y);
            const bool edge = x == 0 || y == 0 || x == 19 || y == 29;
            const bool corner = (x < 2 || x > 17) && (y < 2 || y > 27);
            p[0] = blue, p[1] = green, p[2] = red;
            // The corner is tested first, since corner pixels also lie on the edge: (0, 0) gets 0,
            // (0, 10) gets 128 and (10, 10) gets 255. The half-transparent border mixes with what
            // lies under it, so a wrong drawing order shows.
            p[3] = corner ? 0 : edge ? 128 : 255;
        }
    return card;
}

bool SamePixels(const clImage& a, const clImage& b) {
    // Sizes come first, since memcmp below reads b with a's width and height.
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        if (std::memcmp(a.Row(y), b.Row(y), static_cast<size_t>(a.Width()) * 4) != 0) return false;
    return true;
}

// Members are destroyed in reverse order, so the sprites go before the pictures they point to and
// before the list they leave on destruction. Keep the surface first and the sprites last.
struct Scene {
    clImage surface = Patterned(80, 60);
    vlmSpriteList list{surface};
    clImage under = Card(200, 10, 10);
    clImage pictures[3] = {Card(10, 200, 10), Card(10, 10, 200), Card(90, 90, 90)};
    vlmSprite target;
    vlmSprite above[3];
    // Each of these places overlaps the target at (10, 15) and also the other two, so the order of
    // drawing matters.
    const int at[3][2] = {{14, 12}, {20, 20}, {8, 24}};

    void ShowAbove() {
        for (int i = 0; i < 3; ++i) {
            above[i].SetPicture(&pictures[i]);
            list.Show(above[i], at[i][0], at[i][1]);
        }
    }
};

TEST(vlmSprite, HidingACardUnderThreeOthersRestoresTheTableAndKeepsThemUnchanged) {
    Scene expected;
    expected.ShowAbove(); // the three cards over the bare table

    Scene scene;
    scene.target.SetPicture(&scene.under);
    scene.list.Show(scene.target, 10, 15);
    scene.ShowAbove();
    // Drops the damage of the four shows, so the check below sees only what Hide reports: the
    // target's own rectangle.
    scene.list.TakeDamage();
    scene.list.Hide(scene.target);

    EXPECT_TRUE(SamePixels(scene.surface, expected.surface));
    EXPECT_EQ(scene.list.Count(), 3);
    EXPECT_EQ(scene.list.Bottom(), &scene.above[0]);
    EXPECT_EQ(scene.list.TakeDamage(), (clRect{10, 15, 20, 30}));

    // And each of them comes off cleanly afterwards, in any order.
    for (int i : {1, 0, 2}) scene.list.Hide(scene.above[i]);
    EXPECT_TRUE(SamePixels(scene.surface, Patterned(80, 60)));
}

TEST(vlmSprite, ShowingAgainPutsTheSpriteOnTopAndNewPicturesKeepThePlace) {
    Scene scene;
    scene.ShowAbove();
    scene.list.Show(scene.above[0], 16, 18); // moved: now the topmost
    EXPECT_EQ(scene.list.Top(), &scene.above[0]);

    // Showing 1, 2 and then 0 from the start gives the order that the move above has to end in.
    Scene expected;
    for (int i : {1, 2}) {
        expected.above[i].SetPicture(&expected.pictures[i]);
        expected.list.Show(expected.above[i], expected.at[i][0], expected.at[i][1]);
    }
    expected.above[0].SetPicture(&expected.pictures[0]);
    expected.list.Show(expected.above[0], 16, 18);
    EXPECT_TRUE(SamePixels(scene.surface, expected.surface));

    scene.above[1].SetPicture(Card(1, 2, 3)); // shown: drawn again in place, on top
    EXPECT_EQ(scene.list.Top(), &scene.above[1]);
    EXPECT_EQ(scene.above[1].X(), 20);
}

TEST(vlmSprite, SuspendedListsKeepTheirOrderButTouchNoPixel) {
    Scene scene;
    scene.list.SetSuspended(true);
    scene.ShowAbove();
    scene.list.Hide(scene.above[1]);
    EXPECT_TRUE(SamePixels(scene.surface, Patterned(80, 60)));
    EXPECT_EQ(scene.list.Count(), 2);
    EXPECT_TRUE(scene.list.TakeDamage().Empty());

    scene.list.SetSuspended(false);
    // The surface still has the bare pattern; DrawAll brings in the sprites that the list kept, 0
    // and then 2.
    scene.list.DrawAll();
    Scene expected;
    for (int i : {0, 2}) {
        expected.above[i].SetPicture(&expected.pictures[i]);
        expected.list.Show(expected.above[i], expected.at[i][0], expected.at[i][1]);
    }
    EXPECT_TRUE(SamePixels(scene.surface, expected.surface));
}

TEST(vlmSprite, SpritesPartlyOffTheSurfaceAndDestroyedWhileShown) {
    Scene scene;
    {
        vlmSprite edge;
        edge.SetPicture(&scene.under);
        scene.list.Show(edge, 70, -10); // clipped on two sides
        // At (70, -10) a 20 by 30 card covers x 70 to 89 and y -10 to 19; the 80 by 60 surface
        // leaves x 70 to 79 and y 0 to 19.
        EXPECT_EQ(scene.list.TakeDamage(), (clRect{70, 0, 10, 20}));
        scene.list.Hide(edge);
        EXPECT_TRUE(SamePixels(scene.surface, Patterned(80, 60)));
        // Stays shown at the end of the block, so the destructor has to take it out of the list,
        // which would otherwise keep a pointer to a dead sprite.
        scene.list.Show(edge, 0, 0);
    } // leaves the list when it goes
    EXPECT_EQ(scene.list.Count(), 0);
    EXPECT_EQ(scene.list.Top(), nullptr);
}

} // namespace

/*
 * Checks how the data folder is found: Candidates lists places from the program's path and a
 * stored folder, and Find returns the first holding splash.iface, or nullopt.
 */
#include "shell/vlmProgramFolder.h"
#include "tests/playerdata/PlayerDataTestSupport.h"

#include <gtest/gtest.h>

TEST(ProgramFolder, TheFirstPlaceHoldingTheSplashPictureWins) {
    playerdatatest::TempFolder empty, installed, stored;
    playerdatatest::WriteText(installed / "share/quillon/splash.iface", "x");
    playerdatatest::WriteText(stored / "splash.iface", "x");
    const auto candidates =
        vlmProgramFolder::Candidates(installed / "bin/quillon", std::string(stored.Path()));
    const auto found = vlmProgramFolder::Find(candidates);
    ASSERT_TRUE(found);
    // Both places hold the picture, so the order of the candidates decides.
    EXPECT_EQ(*found, installed / "share/quillon");
    EXPECT_EQ(vlmProgramFolder::Find({empty.Path()}), std::nullopt);
    EXPECT_EQ(vlmProgramFolder::Find({empty.Path(), stored.Path()}), stored.Path());
}

// One copy per user: the lock is taken by the first copy only, a later copy
// reaches the first through the socket, and the lock goes with the copy
// that held it.
#include "shell/vlmSingleInstance.h"
#include "tests/playerdata/PlayerDataTestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

void EnsureApp() {
    static int argc = 1;
    static char name[] = "shell_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QApplication(argc, argv);
}

// Processes events until `done` or a second has passed.
template <typename Done> bool WaitFor(Done done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 1000) QCoreApplication::processEvents();
    return done();
}

} // namespace

TEST(SingleInstance, ALaterCopyActivatesTheFirstAndTheLockGoesWithIt) {
    EnsureApp();
    playerdatatest::TempFolder folder;
    int activations = 0;
    {
        vlmSingleInstance first("QLN440-ann", QString::fromStdString(folder.Path()));
        first.OnActivate([&] { ++activations; });
        ASSERT_FALSE(first.AnotherIsRunning());

        vlmSingleInstance second("QLN440-ann", QString::fromStdString(folder.Path()));
        EXPECT_TRUE(second.AnotherIsRunning());
        EXPECT_TRUE(WaitFor([&] { return activations == 1; }));

        // Another login is another lock.
        vlmSingleInstance other("QLN440-bob", QString::fromStdString(folder.Path()));
        EXPECT_FALSE(other.AnotherIsRunning());
    }
    // The first copy has ended: a socket file left behind (as after a crash)
    // does not keep the next copy out.
    EXPECT_FALSE(std::filesystem::exists(folder / "QLN440-ann"));
    playerdatatest::WriteText(folder / "QLN440-ann", "stale");
    vlmSingleInstance next("QLN440-ann", QString::fromStdString(folder.Path()));
    EXPECT_FALSE(next.AnotherIsRunning());
    EXPECT_EQ(activations, 1);
}

TEST(SingleInstance, ASlashInTheLoginStaysInsideTheFolder) {
    EnsureApp();
    playerdatatest::TempFolder folder;
    vlmSingleInstance odd("QLN440-../x", QString::fromStdString(folder.Path()));
    EXPECT_FALSE(odd.AnotherIsRunning());
    EXPECT_TRUE(std::filesystem::exists(folder / "QLN440-.._x.lock"));
}

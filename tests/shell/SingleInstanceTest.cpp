// One copy per user: the lock is taken by the first copy only, a later copy
// hands the first its request through the socket, the lock goes with the
// copy that held it, and the lock lives only where no other user can write.
#include "shell/vlmSingleInstance.h"
#include "tests/playerdata/PlayerDataTestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using Start = vlmSingleInstance::Start;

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

// Sets environment variables for one test and puts them back after it.
class Environment {
public:
    void Set(const char* name, const std::optional<std::string>& value) {
        const char* old = std::getenv(name);
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
    }
    ~Environment() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
            it->second ? ::setenv(it->first, it->second->c_str(), 1) : ::unsetenv(it->first);
    }

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

} // namespace

TEST(SingleInstance, ALaterCopyHandsTheFirstItsRequestAndTheLockGoesWithIt) {
    EnsureApp();
    playerdatatest::TempFolder folder;
    std::vector<vlmSingleInstance::Request> requests;
    {
        vlmSingleInstance first("QLN440-ann", QString::fromStdString(folder.Path()));
        first.OnRequest([&](const vlmSingleInstance::Request& r) { requests.push_back(r); });
        ASSERT_EQ(first.Claim(), Start::first);

        // The later copy waits for the first to take the request, which the
        // first does from its event loop: here, a thread stands for it.
        vlmSingleInstance second("QLN440-ann", QString::fromStdString(folder.Path()));
        std::optional<Start> handed;
        std::thread later([&] { handed = second.Claim({"Eight Off", "/saves/a b.velmora"}); });
        EXPECT_TRUE(WaitFor([&] { return requests.size() == 1; }));
        later.join();
        EXPECT_EQ(handed, Start::handedOver);
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].game, "Eight Off");
        EXPECT_EQ(requests[0].file, "/saves/a b.velmora");

        // Another login is another lock.
        vlmSingleInstance other("QLN440-bob", QString::fromStdString(folder.Path()));
        EXPECT_EQ(other.Claim(), Start::first);
    }
    // The first copy has ended: a socket file left behind (as after a crash)
    // does not keep the next copy out.
    EXPECT_FALSE(fs::exists(folder / "QLN440-ann"));
    playerdatatest::WriteText(folder / "QLN440-ann", "stale");
    vlmSingleInstance next("QLN440-ann", QString::fromStdString(folder.Path()));
    EXPECT_EQ(next.Claim(), Start::first);
    EXPECT_EQ(requests.size(), 1u);
}

TEST(SingleInstance, ACopyThatHoldsTheLockButDoesNotAnswerIsReported) {
    playerdatatest::TempFolder folder;
    const std::string lock = folder.Path() + "/QLN440-ann.lock";
    const int held = ::open(lock.c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    vlmSingleInstance later("QLN440-ann", QString::fromStdString(folder.Path()));
    EXPECT_EQ(later.Claim({"FreeCell", ""}), Start::noAnswer);

    // A first copy that listens but is too busy to answer gets the request
    // once, not once a try (it would open the game over and over).
    const int busy = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = folder.Path() + "/QLN440-ann";
    ASSERT_LT(path.size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    ASSERT_EQ(::bind(busy, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(busy, 8), 0);
    EXPECT_EQ(later.Claim({"FreeCell", ""}), Start::noAnswer);
    ::fcntl(busy, F_SETFL, O_NONBLOCK);
    int connections = 0;
    for (int peer; (peer = ::accept(busy, nullptr, nullptr)) >= 0; ++connections) ::close(peer);
    EXPECT_EQ(connections, 1);
    ::close(busy);
    ::close(held);
}

TEST(SingleInstance, ASlashInTheLoginStaysInsideTheFolder) {
    EnsureApp();
    playerdatatest::TempFolder folder;
    vlmSingleInstance odd("QLN440-../x", QString::fromStdString(folder.Path()));
    EXPECT_EQ(odd.Claim(), Start::first);
    EXPECT_TRUE(fs::exists(folder / "QLN440-.._x.lock"));
}

// Without a runtime folder of the user's own the lock goes under his home,
// never into a folder another user can write to (where he could take the
// lock first and keep every copy out).
TEST(SingleInstance, TheLockFolderIsTheUsersOwn) {
    playerdatatest::TempFolder home;
    const std::string shared = home.Path() + "/shared", runtime = home.Path() + "/runtime";
    fs::create_directories(shared);
    fs::create_directories(runtime);
    ::chmod(shared.c_str(), 01777);
    ::chmod(runtime.c_str(), 0700);
    const std::string data = home.Path() + "/.local/share/Velmora/Quillon";
    Environment env;
    env.Set("HOME", home.Path());
    env.Set("XDG_DATA_HOME", std::nullopt);

    env.Set("XDG_RUNTIME_DIR", runtime);
    EXPECT_EQ(vlmSingleInstance::Folder().toStdString(), runtime);
    for (const std::optional<std::string>& unusable :
         {std::optional<std::string>(), std::optional<std::string>(shared),
          std::optional<std::string>("relative")}) {
        env.Set("XDG_RUNTIME_DIR", unusable);
        EXPECT_EQ(vlmSingleInstance::Folder().toStdString(), data) << unusable.value_or("unset");
    }
    struct stat info {};
    ASSERT_EQ(::stat(data.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // A data folder others may write to is not used either: no lock at all.
    ::chmod(data.c_str(), 0777);
    EXPECT_EQ(vlmSingleInstance::Folder(), QString());
    EXPECT_FALSE(vlmSingleInstance::IsPrivate(shared));
    ::chmod(data.c_str(), 0700);
    env.Set("XDG_DATA_HOME", home.Path() + "/data");
    EXPECT_EQ(vlmSingleInstance::Folder().toStdString(), home.Path() + "/data/Velmora/Quillon");
}

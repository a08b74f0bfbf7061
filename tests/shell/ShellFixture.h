#pragma once
// The real shell of the program in an offscreen window: the shipped
// catalogue, a player "Ann" in a memory store, a silent sound backend, a
// prompter that answers as told and remembers what it was asked, help and
// web pages recorded instead of opened, and modal dialogs closed as soon as
// they show, their titles kept.

#include "DialogTestSupport.h"
#include "definitions/vlmGameCatalogue.h"
#include "definitions/vlmGameGroups.h"
#include "lib/clXMLDocument.h"
#include "platform/vlmSoundService.h"
#include "playerdata/vlmMemorySettingsStore.h"
#include "playerdata/vlmOptions.h"
#include "shell/vlmMainWindow.h"
#include "shell/vlmPictureFile.h"
#include "shell/vlmShell.h"
#include "tests/playerdata/PlayerDataTestSupport.h"

#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <memory>
#include <stdexcept>

namespace shelltest {

class Silent final : public vlmAudioBackend {
public:
    bool Load(int, const std::string&) override { return true; }
    void Free(int) override {}
    void Play(int) override {}
    void Stop() override {}
    bool IsPlaying() const override { return false; }
    void PlayFile(const std::string&) override {}
};

class Asked final : public vlmPrompter {
public:
    std::optional<std::string> PickFolder(const std::string& title) override {
        asked.push_back("pick: " + title);
        return std::nullopt;
    }
    bool Ask(const std::string& question, const std::string&) override {
        asked.push_back("ask: " + question);
        return answer;
    }
    void Tell(const std::string& message, const std::string&) override {
        asked.push_back("tell: " + message);
    }
    bool answer = true;
    std::vector<std::string> asked;
};

// Launchers written into a folder of the test.
class Desktop final : public vlmShortcutPlatform {
public:
    explicit Desktop(std::string folder) : folder_(std::move(folder)) {}
    std::optional<std::string> DesktopFolder() override { return folder_; }
    std::string ProgramPath() override { return "/usr/games/quillon"; }
    bool WriteLauncher(const std::string& path, const std::string& contents) override {
        written.emplace_back(path, contents);
        return true;
    }
    std::vector<std::pair<std::string, std::string>> written;

private:
    std::string folder_;
};

// Whether the desktop has a notification area, as the tests set it.
inline bool trayThere = false;
inline bool TrayThere() {
    return trayThere;
}

struct ShellFixture {
    QApplication& app = App(); // before any picture is made
    playerdatatest::TempFolder dir;
    vlmMemorySettingsStore store;
    vlmOptions options{store};
    vlmGameCatalogue catalogue;
    vlmGameGroups groups;
    Asked prompter;
    Silent audio;
    Desktop desktop{dir.Path()};
    vlmSoundService sounds{store, audio, QUILLON_BUILD_DATA};
    vlmMainWindow window{vlmInterfaceParts(
        vlmInterfaceCuts::From(vlmReadPicture(QString(QUILLON_BUILD_DATA) + "/quillon.iface")))};
    std::unique_ptr<vlmGameHost> host;
    std::unique_ptr<vlmShell> shell;
    std::vector<std::int32_t> sent; // commands as the window sent them
    std::vector<QString> modals;    // titles of the modal dialogs shown
    std::vector<QUrl> pages;        // pages opened
    // A modal dialog is answered with `dialogAnswer` (reject when empty).
    std::function<void(QDialog&)> dialogAnswer;
    QTimer closer;

    ShellFixture() {
        trayThere = false;
        options.CreatePlayer("Ann");
        options.global.player = "Ann";
        options.LoadPlayer();
        if (!catalogue.Load(std::string(QUILLON_BUILD_DATA) + "/quillon.vlmgames"))
            throw std::runtime_error("no catalogue in " QUILLON_BUILD_DATA);
        clXMLDocument groupsDoc;
        groupsDoc.Parse("<VELMORA version=\"1.1\"><GROUP name=\"All Games\" type=\"dynamic\" "
                        "filter=\"allgames\"/></VELMORA>");
        groups.Read(groupsDoc, catalogue);
        const auto contextOf = [this](const std::string& player) {
            return vlmPlayerContext{&store, player, dir / player};
        };
        host = std::make_unique<vlmGameHost>(vlmGameHost::Parts{
            window, options, catalogue, prompter, QUILLON_BUILD_DATA, contextOf, [](vlmSound) {}});
        shell = std::make_unique<vlmShell>(
            vlmShell::Parts{window, *host, catalogue, groups, options, sounds, QUILLON_BUILD_DATA,
                            contextOf, vlmDataFolders(dir.Path()), prompter, desktop,
                            [this](const QUrl& url) { pages.push_back(url); }, &TrayThere});
        window.OnCommand([this](std::int32_t command) {
            sent.push_back(command);
            shell->Dispatch(command);
        });
        window.OnClose([this] { return shell->Close(); });
        QObject::connect(&closer, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible()) return;
            modals.push_back(dialog->windowTitle());
            if (dialogAnswer)
                dialogAnswer(*dialog);
            else
                dialog->reject();
        });
        closer.start(5);
        shell->ShowList();
        window.resize(800, 600);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) throw std::runtime_error("window not shown");
    }
    ~ShellFixture() {
        closer.stop();
        shell.reset();
        host.reset();
    }

    vlmGameScreen* Screen() { return host->Screen(); }
    // Lets posted events and zero-time timers run.
    static void Settle() {
        for (int i = 0; i < 3; ++i) QTest::qWait(1);
    }
};

} // namespace shelltest

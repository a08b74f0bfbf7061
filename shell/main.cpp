// quillon: the program. Start-up in order: fault reporting first, one copy
// per user, the program's data folder, the player, the main window; then
// the event loop; an exception that reaches the top is reported and ends
// the program with -2.
#include "control/vlmMenus.h"
#include "definitions/vlmGameCatalogue.h"
#include "definitions/vlmGameGroups.h"
#include "platform/vlmFaultHandler.h"
#include "platform/vlmQtSettingsStore.h"
#include "platform/vlmSoundService.h"
#include "playerdata/vlmDataFolders.h"
#include "playerdata/vlmOptions.h"
#include "shell/vlmCommandLine.h"
#include "shell/vlmGameHost.h"
#include "shell/vlmMainWindow.h"
#include "shell/vlmProgramFolder.h"
#include "shell/vlmQtAudio.h"
#include "shell/vlmQtPrompter.h"
#include "shell/vlmShell.h"
#include "shell/vlmSingleInstance.h"
#include "shell/vlmSplash.h"
#include "shell/vlmWindowPlacement.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <memory>

namespace {

constexpr const char* kQuitWhenShown = "--quit-when-shown";

constexpr const char* kPlayerPrompt =
    "Please enter a player name.  Settings, statistics, and games are saved for each player.";

void ShowFault(const char* text) {
    QMessageBox box(QMessageBox::Critical, "Exception", QString::fromLocal8Bit(text),
                    QMessageBox::Ok);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
}

// Makes a player current: the one the command line names (made when new),
// else the last one, else the first stored, else one whose name is asked
// for; false when the player cancels.
bool ChoosePlayer(vlmOptions& options, const std::string& requested) {
    if (!requested.empty()) {
        options.global.player = requested;
        if (options.LoadPlayer()) return true;
        if (options.CreatePlayer(requested) && options.LoadPlayer()) return true;
    }
    if (options.LoadPlayer()) return true;
    for (const std::string& name : options.Players()) {
        options.global.player = name;
        if (options.LoadPlayer()) return true;
    }
    for (;;) {
        bool ok = false;
        const QString name =
            QInputDialog::getText(nullptr, "Quillon", kPlayerPrompt, QLineEdit::Normal, {}, &ok)
                .trimmed();
        if (!ok) return false;
        if (name.isEmpty()) continue;
        options.global.player = name.toStdString();
        if (options.CreatePlayer(options.global.player) && options.LoadPlayer()) return true;
    }
}

int Run(QApplication& app, const vlmCommandLine& line, bool quitWhenShown) {
    vlmSingleInstance instance;
    if (instance.AnotherIsRunning()) return 1;

    vlmQtSettingsStore store(vlmDataFolders::SettingsFile());
    vlmOptions options(store);
    options.LoadGlobal();
    const auto folder = vlmProgramFolder::Find(vlmProgramFolder::Candidates(
        QCoreApplication::applicationFilePath().toStdString(), options.ProgramFolder()));
    if (!folder) {
        QMessageBox::critical(nullptr, "Quillon", "Unable to find 'splash.iface' file.");
        return 1;
    }
    options.SetProgramFolder(*folder);
    vlmSplash splash(QString::fromStdString(*folder + "/splash.iface"));
    if (!splash.IsValid()) {
        QMessageBox::critical(nullptr, "Quillon", "Unable to find 'splash.iface' file.");
        return 1;
    }
    if (!ChoosePlayer(options, line.player)) return 1;

    vlmGameCatalogue catalogue;
    if (!catalogue.Load(*folder + "/quillon.vlmgames", *folder + "/custom.vlmgames")) {
        QMessageBox::critical(nullptr, "Quillon",
                              "Unable to load solitaire game file (quillon.vlmgames).\n");
        return 1;
    }
    vlmQtAudio audio;
    vlmSoundService sounds(store, audio, *folder);
    sounds.LoadAll(options.player.sounds);

    QPixmap strip(QString::fromStdString(*folder + "/quillon.iface"));
    vlmMainWindow window(strip);
    // The window system is handed every size of the icon at once; the
    // largest ones would cost a megabyte for a picture no title bar shows.
    QIcon icon;
    for (const char* size : {"16x16", "32x32", "48x48", "64x64"})
        icon.addFile(
            QString::fromStdString(*folder + "/icons/hicolor/" + size + "/apps/quillon.png"));
    window.setWindowIcon(icon);
    vlmQtPrompter prompter(&window);
    const vlmDataFolders folders = vlmDataFolders::ForUser();
    vlmGameHost host({window, options, catalogue, prompter, *folder,
                      [&](const std::string& player) {
                          return vlmPlayerContext{&store, player, folders.PlayerFolder(player)};
                      },
                      [&](vlmSound sound) { sounds.Play(sound); }});
    // The groups file is shared by all players and lives in the data root.
    vlmGameGroups groups;
    vlmEnsureFolder(folders.Root());
    std::string groupsMessage;
    if (!groups.Prepare(folders.Root(), catalogue, &groupsMessage) && !groupsMessage.empty())
        QMessageBox::warning(nullptr, "Quillon", QString::fromStdString(groupsMessage));
    vlmShell shell(window, host, catalogue, groups, options, *folder);
    window.OnCommand([&](std::int32_t command) { shell.Dispatch(command); });
    window.OnClose([&] { return shell.Close(); });
    instance.OnActivate([&window] {
        window.showNormal();
        window.raise();
        window.activateWindow();
    });

    if (line.game.empty())
        shell.ShowList();
    else
        shell.StartByName(line.game);
    if (quitWhenShown) {
        host.Table().OnPainted([&app, &host] {
            if (host.Screen()) app.quit();
        });
        if (!shell.IsGameShown()) QTimer::singleShot(0, &app, &QApplication::quit);
    }
    // Without a saved placement the table area is 640 x 480 (the table's
    // size hint; adjustSize would cap it at two thirds of the screen, and
    // the tool bar folds what does not fit behind its extension button).
    const auto placement = options.global.position
                               ? vlmWindowPlacement::Decode(*options.global.position)
                               : std::nullopt;
    if (placement && placement->right > placement->left && placement->bottom > placement->top) {
        window.setGeometry(placement->left, placement->top, placement->right - placement->left,
                           placement->bottom - placement->top);
        if (placement->OpeningShow() == vlmWindowPlacement::maximised)
            window.showMaximized();
        else
            window.show();
    } else {
        window.resize(host.Table().sizeHint().width(), window.sizeHint().height());
        window.show();
    }
    splash.Finish();
    const int code = app.exec();
    vlmWindowPlacement stored;
    stored.show = window.isMaximized() ? vlmWindowPlacement::maximised : vlmWindowPlacement::normal;
    const QRect normal = window.normalGeometry();
    stored.left = normal.left();
    stored.top = normal.top();
    stored.right = normal.left() + normal.width();
    stored.bottom = normal.top() + normal.height();
    options.global.position = stored.Encode();
    host.Close();
    options.SavePlayer();
    options.SaveGlobal();
    return code;
}

} // namespace

int main(int argc, char** argv) {
    // The faulting process cannot open a window; it starts the program again
    // to show its message.
    if (argc == 3 && std::strcmp(argv[1], vlmFault::kMessageArgument) == 0) {
        QApplication app(argc, argv);
        ShowFault(argv[2]);
        return 0;
    }
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    vlmFault::Install({vlmFault::ErrorFileIn(documents.toStdString()), argv[0]});
    try {
        QApplication app(argc, argv);
        std::vector<std::string> words(argv + 1, argv + argc);
        // For start-up timing: the program ends once its table is painted.
        const bool quitWhenShown =
            std::find(words.begin(), words.end(), kQuitWhenShown) != words.end();
        return Run(app, vlmCommandLine::FromWords(words), quitWhenShown);
    } catch (...) {
        char text[1024];
        vlmFault::MessageText(nullptr, text, sizeof text);
        ShowFault(text);
        vlmFault::ReportUnidentified();
        return vlmFault::kUnidentifiedExit;
    }
}

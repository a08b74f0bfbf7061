// quillon: the program. Start-up in order: fault reporting first, one copy
// per user, the program's data folder, the player, the main window; then
// the event loop; an exception that reaches the top is reported and ends
// the program with -2.
#include "control/vlmMenus.h"
#include "definitions/vlmGameCatalogue.h"
#include "definitions/vlmGameGroups.h"
#include "platform/vlmFaultHandler.h"
#include "platform/vlmQtSettingsStore.h"
#include "platform/vlmQtShortcutPlatform.h"
#include "platform/vlmSoundService.h"
#include "playerdata/vlmDataFolders.h"
#include "playerdata/vlmOptions.h"
#include "playerdata/vlmPlayers.h"
#include "playerdata/vlmSavedGame.h"
#include "playerdata/vlmStatistics.h"
#include "shell/vlmCommandLine.h"
#include "shell/vlmDataMessages.h"
#include "shell/vlmGameHost.h"
#include "shell/vlmLazyAudio.h"
#include "shell/vlmMainWindow.h"
#include "shell/vlmProgramFolder.h"
#include "shell/vlmQtPromptDialog.h"
#include "shell/vlmShell.h"
#include "shell/vlmShellStyle.h"
#include "shell/vlmSingleInstance.h"
#include "shell/vlmSplash.h"
#include "shell/vlmStartPictures.h"
#include "shell/vlmWindowPlacement.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <malloc.h>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr const char* kQuitWhenShown = "--quit-when-shown";

void ShowFault(const char* text) {
    QMessageBox box(QMessageBox::Critical, "Exception", QString::fromLocal8Bit(text),
                    QMessageBox::Ok);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
}

// Qt ends a program whose window system it cannot reach with an abort (a
// core dump, exit -6). While the application is being made, that fatal
// message ends the program with a plain message and code 1 instead; any
// other fatal message goes to Qt's own handler.
QtMessageHandler gQtHandler = nullptr;
bool gMakingApplication = false;

void OnQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg && gMakingApplication) {
        std::fprintf(stderr, "quillon: no window system could be reached: %s\n",
                     text.toLocal8Bit().constData());
        std::fflush(stderr);
        // Nothing is built or open yet that its end could save.
        std::_Exit(1);
    }
    if (gQtHandler) gQtHandler(type, context, text);
}

// Runs `then` once, from the event loop, after `window` has first been
// painted.
class AfterFirstPaint final : public QObject {
public:
    AfterFirstPaint(QWidget& window, std::function<void()> then) : then_(std::move(then)) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && then_) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, std::exchange(then_, nullptr));
        }
        return false;
    }

private:
    std::function<void()> then_;
};

// Makes a player current: the one the command line names (made when new),
// else the last one, else the first stored, else one whose name the
// first-start name box asks for; nothing when the player cancels. True in
// the answer when the player was just made (his summaries are rebuilt once
// the catalogue is read).
std::optional<bool> ChoosePlayer(vlmOptions& options, std::string requested,
                                 vlmDataMessages& messages) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int width = screen ? screen->size().width() : 0;
    if (const auto problem = requested.empty() ? std::nullopt : vlmPlayerNameProblem(requested)) {
        messages.TellNow("The command line's player is not used: " + *problem + ".");
        requested.clear();
    }
    vlmPlayerStart start = vlmStartPlayer(options, requested, width);
    if (start == vlmPlayerStart::needName) {
        const auto name = vlmAskPlayerName(vlmNameDialog::firstStart, nullptr);
        if (!name) return std::nullopt;
        start = vlmStartPlayer(options, *name, width);
    }
    if (start == vlmPlayerStart::needName) return std::nullopt;
    return start == vlmPlayerStart::created;
}

// The usable area of each screen, the primary one first.
std::vector<vlmWindowPlacement::Area> ScreenAreas() {
    std::vector<vlmWindowPlacement::Area> areas;
    QList<QScreen*> screens = QGuiApplication::screens();
    std::stable_partition(screens.begin(), screens.end(), [](const QScreen* screen) {
        return screen == QGuiApplication::primaryScreen();
    });
    for (const QScreen* screen : screens) {
        const QRect r = screen->availableGeometry();
        areas.push_back({r.x(), r.y(), r.x() + r.width(), r.y() + r.height()});
    }
    return areas;
}

int Run(QApplication& app, const vlmCommandLine& line, bool quitWhenShown,
        vlmEarlyPictures& early) {
    vlmSingleInstance instance;
    // A file is opened by the running copy, from its own working folder.
    const std::string file =
        line.file.empty()
            ? std::string()
            : QFileInfo(QString::fromStdString(line.file)).absoluteFilePath().toStdString();
    switch (instance.Claim({line.game, file})) {
    case vlmSingleInstance::Start::first:
        break;
    case vlmSingleInstance::Start::handedOver:
        // The running copy has come forward with the game or file; this one
        // has done what it was started for.
        return 0;
    case vlmSingleInstance::Start::noAnswer:
        QMessageBox::critical(nullptr, "Quillon",
                              "Quillon is already running for this user, but does not answer.");
        return 1;
    }

    vlmQtSettingsStore store(vlmDataFolders::SettingsFile());
    vlmDataMessages messages;
    vlmOptions options(store);
    options.LoadGlobal();
    const auto folder = vlmProgramFolder::Find(vlmProgramFolder::Candidates(
        QCoreApplication::applicationFilePath().toStdString(), options.ProgramFolder()));
    if (!folder) {
        QMessageBox::critical(nullptr, "Quillon", "Unable to find 'splash.iface' file.");
        return 1;
    }
    options.SetProgramFolder(*folder);
    vlmStartPictures pictures = early.Take(*folder);
    vlmSplash splash(QPixmap::fromImage(std::move(pictures.splash)),
                     QString::fromStdString(*folder + "/splash.iface"));
    if (!splash.IsValid()) {
        QMessageBox::critical(nullptr, "Quillon", "Unable to find 'splash.iface' file.");
        return 1;
    }
    // A damaged settings file is told before the name box it may lead to.
    messages.TellNow(store.Problem());
    const std::optional<bool> created = ChoosePlayer(options, line.player, messages);
    if (!created) return 1;

    vlmGameCatalogue catalogue;
    if (!catalogue.Load(*folder + "/quillon.vlmgames", *folder + "/custom.vlmgames")) {
        QMessageBox::critical(nullptr, "Quillon",
                              "Unable to load solitaire game file (quillon.vlmgames).\n");
        return 1;
    }
    // The program goes on with the shipped games; the player learns why his
    // own are missing.
    if (!catalogue.CustomProblem().empty())
        QMessageBox::warning(nullptr, "Quillon", QString::fromStdString(catalogue.CustomProblem()));
    const vlmDataFolders folders = vlmDataFolders::ForUser();
    // Once, whatever fails: the player still plays, with nothing kept.
    std::string unsaved;
    // (What the settings file's own message said is not said again.)
    if (std::string why; !store.Commit(&why) && why != store.Problem()) unsaved += "\n" + why;
    if (std::string why; !vlmEnsureFolder(folders.Root(), &why)) unsaved += "\n" + why;
    if (!unsaved.empty())
        messages.Tell("Player data cannot be saved:" + unsaved +
                      "\n\nYou can play, but settings, statistics and games will not be kept.");
    const auto contextOf = [&](const std::string& player) {
        vlmPlayerContext context{&store, player, folders.PlayerFolder(player)};
        context.tell = [&messages](const std::string& message) { messages.Tell(message); };
        return context;
    };
    if (*created) vlmRebuildAllSummaries(contextOf(options.global.player), catalogue.Entries());
    // A save killed half-way leaves its temporary file beside the saved game.
    vlmRemoveUnfinishedSaves(folders.PlayerFolder(options.global.player));
    vlmLazyAudio audio([] { return vlmLoadAudioModule(QUILLON_AUDIO_MODULE); });
    // The start-up sound waits for the painted window: bringing up the audio
    // system costs more than the game list does.
    audio.Hold();
    vlmSoundService sounds(store, audio, *folder);
    sounds.LoadAll(options.player.sounds);

    vlmMainWindow window{vlmInterfaceParts(std::move(pictures.interface))};
    QIcon icon;
    for (QImage& size : pictures.icons) icon.addPixmap(QPixmap::fromImage(std::move(size)));
    window.setWindowIcon(icon);
    messages.SetOwner(&window);
    // Every question and message of the window goes through the one
    // Prompt box and picker.
    vlmQtDialogPrompter dialogs(&window);
    vlmGameHost host({window, options, catalogue, dialogs, *folder, contextOf,
                      [&](vlmSound sound) { sounds.Play(sound); }});
    // The groups file is shared by all players and lives in the data root.
    vlmGameGroups groups;
    std::string groupsMessage;
    groups.Prepare(folders.Root(), catalogue, &groupsMessage);
    if (!groupsMessage.empty())
        QMessageBox::warning(nullptr, "Quillon", QString::fromStdString(groupsMessage));
    vlmQtShortcutPlatform shortcuts;
    vlmShell shell({window, host, catalogue, groups, options, sounds, *folder, contextOf, folders,
                    dialogs, shortcuts});
    window.OnCommand([&](std::int32_t command) { shell.Dispatch(command); });
    window.OnClose([&] { return shell.Close(); });
    // A second copy brings this window forward, from behind the icon too,
    // and has the game or file of its command line opened here. While a
    // dialog is open, what it asks waits until the dialog is closed: the
    // screen under a dialog must not change.
    std::function<void(vlmSingleInstance::Request)> openWhenFree =
        [&window, &shell, &openWhenFree](vlmSingleInstance::Request request) {
            if (QApplication::activeModalWidget()) {
                QTimer::singleShot(250, &window,
                                   [&openWhenFree, request] { openWhenFree(request); });
                return;
            }
            shell.OpenRequest(request.game, request.file);
        };
    instance.OnRequest([&window, &shell, &openWhenFree](const vlmSingleInstance::Request& request) {
        if (shell.Tray().WindowHidden()) {
            shell.Tray().RestoreWindow();
        } else {
            if (window.isMinimized())
                window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
            window.show();
        }
        window.raise();
        window.activateWindow();
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            dialog->raise();
            dialog->activateWindow();
        }
        // From the event loop: opening a game may show a message box, whose
        // loop must not run inside the socket's handler.
        if (!request.game.empty() || !request.file.empty())
            QTimer::singleShot(0, &window, [&openWhenFree, request] { openWhenFree(request); });
    });

    shell.ShowList();
    // Without a saved placement the table area is 640 x 480 (the table's
    // size hint; adjustSize would cap it at two thirds of the screen, and
    // the tool bar folds what does not fit behind its extension button).
    const auto saved = options.global.position
                           ? vlmWindowPlacement::Decode(*options.global.position)
                           : std::nullopt;
    const auto placement = saved ? saved->FittedTo(ScreenAreas()) : std::nullopt;
    if (placement) {
        window.setGeometry(placement->left, placement->top, placement->right - placement->left,
                           placement->bottom - placement->top);
        if (placement->OpeningShow() == vlmWindowPlacement::maximised)
            window.showMaximized();
        else
            window.show();
    } else {
        window.resize(host.Table().sizeHint().width(), window.sizeHint().height());
        // Placed by us, in the middle of the screen: left to a window
        // manager, its place is known only after it is shown, too late for
        // the Help Center to be centred over it.
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            window.move(screen->availableGeometry().center() - window.rect().center());
        window.show();
    }
    splash.Finish();
    AfterFirstPaint releaseSounds(window, [&audio] { audio.Release(); });
    if (quitWhenShown) {
        // Start-up timing ends with the first painted table: the windows
        // that wait for the player are left out.
        // exit, not quit: a quit first closes the windows, and closing the
        // window on a game goes back to the list instead.
        host.Table().OnPainted([&host] {
            if (host.Screen()) QCoreApplication::exit(0);
        });
        if (line.game.empty() || !shell.StartByName(line.game))
            QTimer::singleShot(0, &app, &QApplication::quit);
    } else {
        // The Help Center waits for the player before the command line is
        // obeyed; Quick Launch stays open beside the window.
        shell.ShowHelpCenterAtStart();
        if (line.HasRequest()) shell.OpenRequest(line.game, line.file);
        shell.ShowQuickLaunchAtStart();
    }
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
    // The window is gone: a settings write that fails now is told on
    // standard error.
    if (std::string why; !store.Commit(&why))
        std::fprintf(stderr, "quillon: the settings were not saved: %s\n", why.c_str());
    return code;
}

} // namespace

int main(int argc, char** argv) {
    // One heap for every thread: a window program's few threads (the X
    // reader, the message bus, audio, the start-up reader) gain nothing from
    // arenas of their own, which would keep a megabyte resident between them.
    mallopt(M_ARENA_MAX, 1);
    // The faulting process cannot open a window; it starts the program again
    // to show its message.
    if (argc == 3 && std::strcmp(argv[1], vlmFault::kMessageArgument) == 0) {
        QApplication app(argc, argv);
        ShowFault(argv[2]);
        return 0;
    }
    // Answered before any window system is reached, so a terminal without
    // a display gets them too.
    {
        const vlmCommandLine line =
            vlmCommandLine::FromWords(std::vector<std::string>(argv + 1, argv + argc));
        if (line.help || line.version) {
            std::fputs(line.help ? vlmCommandLine::kHelpText : vlmCommandLine::kVersionText,
                       stdout);
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
    }
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    vlmFault::Install(
        {vlmFault::ErrorFileIn(documents.toStdString(), vlmDataFolders::ForUser().Root()),
         argv[0]});
    try {
        gQtHandler = qInstallMessageHandler(OnQtMessage);
        // Read on another core while Qt connects to the window system.
        vlmEarlyPictures early;
        gMakingApplication = true;
        QApplication app(argc, argv);
        gMakingApplication = false;
        QApplication::setStyle(new vlmShellStyle);
        std::vector<std::string> words(argv + 1, argv + argc);
        // For start-up timing: the program ends once its table is painted.
        const bool quitWhenShown =
            std::find(words.begin(), words.end(), kQuitWhenShown) != words.end();
        return Run(app, vlmCommandLine::FromWords(words), quitWhenShown, early);
    } catch (...) {
        char text[1024];
        vlmFault::MessageText(nullptr, text, sizeof text);
        ShowFault(text);
        vlmFault::ReportUnidentified();
        return vlmFault::kUnidentifiedExit;
    }
}

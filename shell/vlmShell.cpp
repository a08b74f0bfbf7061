/*
 * Switches the main window between the game table and the game list, routes commands to whichever
 * is shown, and opens the dialogs with the player's options. Dispatch offers a command to
 * ShellCommand first, and what that leaves goes to the game host or to the list view. ShowList and
 * StartGame are the two ways across: each closes the other side, and the old list and view are
 * destroyed later from the event loop, since their handler may be the caller. While a game is
 * shown list_ and view_ are null, which many methods test. Close leads from a game back to the
 * list, and only from the list out of the program.
 */
#include "shell/vlmShell.h"

#include "control/vlmMenus.h"
#include "definitions/vlmGameInfo.h"
#include "platform/vlmSoundService.h"
#include "playerdata/vlmBackup.h"
#include "playerdata/vlmDataFolders.h"
#include "playerdata/vlmStatistics.h"
#include "shell/vlmHelpTopics.h"
#include "shell/vlmHelpViewer.h"
#include "shell/vlmQtCardBackDialog.h"
#include "shell/vlmQtHelpCenterDialog.h"
#include "shell/vlmQtOptionsDialog.h"
#include "shell/vlmQtQuickLaunchDialog.h"
#include "shell/vlmQtStatisticsDialog.h"
#include "shell/vlmQtVictoryDialog.h"
#include "shell/vlmShellHosts.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QTimer>
#include <QUrl>

vlmShell::vlmShell(Parts parts)
    : window_(parts.window), host_(parts.host), catalogue_(parts.catalogue), groups_(parts.groups),
      options_(parts.options), sounds_(parts.sounds), folder_(std::move(parts.programFolder)),
      contextOf_(std::move(parts.contextOf)), folders_(std::move(parts.folders)),
      prompter_(parts.prompter), shortcuts_(parts.shortcuts), openUrl_(std::move(parts.openUrl)),
      pictures_(parts.window.Pictures()),
      tray_(
          window_, window_.windowIcon(), [this](std::int32_t command) { Dispatch(command); },
          parts.trayAvailable) {
    // The table is taken out before the stack becomes the central widget, because QMainWindow
    // deletes a central widget that is replaced.
    table_ = window_.takeCentralWidget();
    stack_ = new QStackedWidget(&window_);
    stack_->addWidget(table_);
    window_.setCentralWidget(stack_);
    window_.OnMinimised([this] {
        // Hiding the window while it is still changing state confuses some
        // desktops: the rule runs once the change is over.
        QTimer::singleShot(0, stack_, [this] { Minimised(); });
    });
}

// The Quick Launch window's handler captures this shell and uses list_, so that window is closed
// before the members go.
vlmShell::~vlmShell() {
    vlmCloseQuickLaunch();
    if (list_) list_->Close();
}

// Closes the running game and the old list before a new list is built. The bars and the title are
// set at the end, since they read list_ and view_, which point to the new pair only then.
void vlmShell::ShowList() {
    host_.Close();
    if (list_) list_->Close();
    auto list = std::make_unique<vlmGameList>(catalogue_, groups_, options_, *this);
    // The player is set before Initialize, so the list starts out with the right one.
    list->PlayerChanged(options_.global.player);
    list->Initialize();
    auto* view = new vlmGameListView(*list, pictures_, stack_);
    view->OnChanged([this] { RefreshList(); });
    stack_->addWidget(view);
    stack_->setCurrentWidget(view);
    // The old list may be the one whose handler is running: it goes once
    // that handler has returned.
    if (view_) view_->deleteLater();
    // release() empties list_ at once, so the assignment below finds nothing to delete and the old
    // list lives on until the queued call.
    if (list_) QTimer::singleShot(0, stack_, [old = list_.release()] { delete old; });
    list_ = std::move(list);
    view_ = view;
    window_.SetMenuBar(vlmListMenuBar());
    SetListToolBar();
    window_.SetPanes({"", ""});
    view_->setFocus();
    RefreshList();
}

// Uses list_ and view_ without a test, so a caller must make sure that both exist.
void vlmShell::SetListToolBar() {
    window_.SetToolBar(list_->ToolBar(), options_.player.listlabels, view_->CreatePlayerBox(),
                       vlmGameList::kPlayerBoxWidth + 8);
}

void vlmShell::RefreshList() {
    if (!list_ || !view_) return;
    window_.setWindowTitle(QString::fromStdString(list_->Title()));
    window_.SetPaneText(0, view_->StatusText());
    window_.SetCommandStates(list_->MenuState());
}

// A game that fails to open returns before the list is touched. After a success the table comes to
// the front and the list is closed at once but deleted later.
bool vlmShell::StartGame(const vlmGameInfo& game) {
    clFailure failure;
    if (!host_.Open(game.name, &failure)) return false;
    vlmGameScreen* screen = host_.Screen();
    screen->Session().Records().OnResults([this, screen](const vlmGameResult&) {
        // The move that won the game finishes first; the dialog opens from
        // the event loop, over the game that was won.
        QTimer::singleShot(0, stack_, [this, screen] {
            // The game may have been closed while the call was queued. The captured pointer is
            // only compared here, and the dialog opens only if that screen is still the current
            // one.
            if (host_.Screen() == screen) ShowResults();
        });
    });
    stack_->setCurrentWidget(table_);
    table_->setFocus();
    // The list's own handler called this; it is taken down afterwards.
    if (view_) view_->deleteLater();
    // Cleared now rather than when the view is deleted, so that a handler still running finds no
    // view and RefreshList does nothing.
    view_ = nullptr;
    if (list_) {
        list_->Close();
        QTimer::singleShot(0, stack_, [old = list_.release()] { delete old; });
    }
    return true;
}

void vlmShell::OpenPage(const std::string& address) {
    // A page of the local help folder, with the query the web pages take.
    const auto query = address.find('?');
    // The query is split off because fromLocalFile would take the question mark as part of the
    // file name. For "a.html?x=1" the path is "a.html" and the query "x=1"; without a question
    // mark substr takes the whole address.
    QUrl url = QUrl::fromLocalFile(QString::fromStdString(address.substr(0, query)));
    if (query != std::string::npos) url.setQuery(QString::fromStdString(address.substr(query + 1)));
    openUrl_(url);
}

void vlmOpenInBrowser(const QUrl& url) {
    vlmHelpViewer::Open(
        url,
        [](const QUrl& page) {
            // The browser check comes first, so openUrl is not tried on a desktop without one, and
            // the opener then reports false.
            return vlmHelpViewer::DesktopHasBrowser() && QDesktopServices::openUrl(page);
        },
        QApplication::activeWindow());
}

void vlmShell::OpenWebPage(const std::string& page, const std::string& sub) {
    // The web base is the local help folder, so every link works offline.
    OpenPage(vlmWebPageAddress(folder_ + "/help/", {page, sub}, options_.global.source));
}

// Games are started through the list, so a running game is closed and the list shown first. If the
// name is not started, the player is left at the list.
bool vlmShell::StartByName(const std::string& name) {
    if (IsGameShown() || !list_) ShowList();
    return list_ && list_->StartByName(name);
}

void vlmShell::OpenHelp(std::int32_t topic) {
    OpenPage(vlmHelpTopics::PagePath(folder_, topic));
}

void vlmShell::ShowStatistics(const vlmGameInfo& game) {
    // A game that is not being played: its logs read afresh, no last-played
    // time written.
    vlmStatistics statistics(host_.ContextOf(options_.global.player));
    statistics.Load(game.baseName, game.name, false);
    // The answer is ignored: with no game running there is no climb to start again.
    vlmShowStatistics(statistics, options_.player.datetime, options_.player.climbmode, false,
                      host_.Prompter(), &window_);
}

void vlmShell::ShowGameStatistics() {
    vlmGameScreen* screen = host_.Screen();
    if (!screen) return;
    screen->Settle();
    vlmGameSession& session = screen->Session();
    // Climb mode comes from the session here, not from the player's options as in ShowStatistics.
    // The dialog only reports that the climb was emptied; the restart is carried out on game
    // control after it has closed.
    if (vlmShowStatistics(session.Statistics(), options_.player.datetime,
                          session.Control().Options().climbMode, true, host_.Prompter(), &window_))
        vlmStatisticsDialog::RestartClimb(session.Control());
    host_.Table().Flush();
    host_.Refresh();
}

// Needs an open game, since the screen is used untested; the queued call in StartGame checks that.
// Each stamped card is flushed to the table at once, so it shows while the modal dialog is still
// open.
void vlmShell::ShowResults() {
    vlmGameScreen* screen = host_.Screen();
    screen->Settle();
    const bool exit = vlmShowVictory(
        screen->Session(), options_.player.datetime,
        [this, screen] {
            screen->Graphics().StampVictoryCard();
            host_.Table().Flush();
        },
        &window_);
    host_.Table().Flush();
    host_.Refresh();
    // Exit asks the window to close, which brings the game list back.
    if (exit) QTimer::singleShot(0, &window_, [this] { window_.close(); });
}

void vlmShell::BackupStatistics() {
    vlmBackup(folders_, options_.Players(), prompter_);
}

// The summaries are rebuilt from inside the restore, under a wait cursor that is set and taken
// back in pairs. The result is true for every outcome except a cancelled one.
bool vlmShell::RestoreStatistics() {
    const vlmBackupOutcome outcome = vlmRestore(folders_, options_.Players(), prompter_, [this] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        vlmRebuildAllSummaries(host_.ContextOf(options_.global.player), catalogue_.Entries());
        QApplication::restoreOverrideCursor();
    });
    return outcome != vlmBackupOutcome::cancelled;
}

// ------------------------------------------------------------ start-up windows

void vlmShell::ShowHelpCenter() {
    vlmShowHelpCenter(
        folder_, options_,
        [this](const vlmHelpAction& action) {
            if (action.kind == vlmHelpAction::helpTopic)
                OpenHelp(action.topic);
            else if (action.kind == vlmHelpAction::helpContents)
                OpenHelp(vlmHelpTopics::kContents);
            else if (action.kind == vlmHelpAction::webPage)
                OpenWebPage(std::string(action.page), std::string(action.sub));
        },
        &window_);
}

void vlmShell::ShowQuickLaunch() {
    vlmShowQuickLaunch(
        folder_, options_,
        [this](const std::string& game) {
            // Only the game list starts games by name; a game ignores it.
            if (!IsGameShown() && list_) list_->StartByName(game);
        },
        &window_);
}

void vlmShell::ShowHelpCenterAtStart() {
    if (options_.global.help) ShowHelpCenter();
}

void vlmShell::OpenRequest(const std::string& game, const std::string& file) {
    // A request with a file turns climb mode off before anything is opened. If the named game does
    // not start, the file is not opened either; with an empty name the file is opened directly.
    if (!file.empty() && options_.player.climbmode) ToggleClimbMode();
    if (!game.empty() && !StartByName(game)) {
        if (list_) RefreshScreen();
        return;
    }
    if (!file.empty()) OpenGameFile(file);
}

void vlmShell::ShowQuickLaunchAtStart() {
    if (options_.global.quick) ShowQuickLaunch();
}

// ------------------------------------------------------------ options

void vlmShell::LayoutBars() {
    window_.ShowBars(options_.player.toolbar, options_.player.statusbar);
    // A labels option may have changed: the tool bar is made again.
    if (IsGameShown())
        window_.SetToolBar(vlmGameToolBar(options_.player.climbmode), options_.player.gamelabels);
    else if (list_ && view_)
        SetListToolBar();
    // Comes last, so the game or the list is redrawn with the new bars in place.
    RefreshScreen();
}

// With a game shown the host learns of the options first, then game control gets its copies.
// Otherwise the list is refreshed before the view reloads from it, and the title and panes follow.
void vlmShell::RefreshScreen() {
    if (IsGameShown()) {
        host_.OptionsChanged();
        TakeControlOptions();
        return;
    }
    if (list_ && view_) {
        list_->Refresh();
        view_->Reload();
        RefreshList();
    }
}

void vlmShell::TakeControlOptions() {
    vlmGameScreen* screen = host_.Screen();
    if (!screen) return;
    // Game control read these when the game opened; the Options sheet may
    // have changed them since.
    vlmControlOptions& control = screen->Control().Options();
    const vlmPlayerOptions& player = options_.player;
    // The names do not match across the two structures: `prompt` goes to confirmResign and
    // `confirm` to confirmRestart. The climb mode is not copied here.
    control.confirmResign = player.prompt;
    control.confirmRestart = player.confirm;
    control.clock = player.showtimer;
    control.gameSaving = player.autosave;
    control.markCompleted = player.shading;
    screen->Control().Refresh();
    host_.Refresh();
}

void vlmShell::SwitchPlayer(const std::string& name, bool created) {
    if (vlmGameScreen* screen = host_.Screen())
        screen->Session().PlayerChanged(name);
    else if (list_)
        list_->PlayerChanged(name);
    // A player just created gets summaries for the whole catalogue, provided a context function
    // was given. This comes before the refresh, so the screen is drawn after they are rebuilt.
    if (created && contextOf_) vlmRebuildAllSummaries(contextOf_(name), catalogue_.Entries());
    RefreshScreen();
}

// Collects what the Options sheet needs, then shows it. The host and sound objects live on this
// stack, so the sheet must be finished with them when vlmShowOptions returns.
void vlmShell::ShowOptions() {
    vlmShellOptionsHost host(*this, host_);
    vlmQtSoundSettings sounds(sounds_);
    std::vector<vlmCardSetName> faceSets;
    for (const vlmCardSetInfo& set : host_.CardSets().Sets())
        if (!set.faces.empty()) faceSets.push_back({set.description, set.path});
    std::vector<std::string> pictures;
    const QDir images(QString::fromStdString(folder_ + "/images"));
    // Sorted by name within each pattern only, so "b.bmp" comes before "a.jpg".
    for (const char* pattern : {"*.bmp", "*.jpg", "*.png"})
        for (const QString& file : images.entryList({pattern}, QDir::Files, QDir::Name))
            pictures.push_back(file.toStdString());
    // Null at the game list, where no game is open.
    const vlmGameInfo* game = IsGameShown() ? &host_.Screen()->Session().Entry() : nullptr;
    const vlmOptionsSources sources{host,
                                    sounds,
                                    std::move(faceSets),
                                    game,
                                    catalogue_.Entries(),
                                    std::move(pictures),
                                    folder_,
                                    [this](QWidget* owner) { ChooseCardBack(owner); }};
    vlmShowOptions(options_, sources, &window_);
    // Pages that change only what game control reads ask for no refresh.
    TakeControlOptions();
}

bool vlmShell::ChooseCardBack(QWidget* owner) {
    if (!host_.PrepareDisplay(nullptr)) return false;
    clDisplay& display = host_.Display();
    display.LoadCards();
    const vlmCardSetList& sets = host_.CardSets();
    std::vector<std::string> descriptions;
    std::string current;
    // Sets without backs are left out of the choice. If the player's set is one of them, `current`
    // stays empty.
    const int backs = sets.FindOrFirst(options_.player.backs);
    for (int i = 0; i < static_cast<int>(sets.Sets().size()); ++i) {
        const vlmCardSetInfo& set = sets.Sets()[static_cast<size_t>(i)];
        if (set.backs.empty()) continue;
        descriptions.push_back(set.description);
        if (i == backs) current = set.description;
    }
    vlmShellBackSets backSets(options_, host_);
    vlmCardBackDialog model(backSets, descriptions, current, display.Cards().backs.ImageCount());
    const vlmCardBacks& loaded = display.Cards().backs;
    const QSize size(loaded.Width(), loaded.Height());
    const bool ok = vlmChooseCardBack(
        model, size,
        [&display](int index) {
            const clImage* image = display.Cards().backs.Image(index);
            // An index without a valid image gives a null QImage instead of reading pixels that
            // are not there.
            if (!image || !image->Valid()) return QImage();
            // Our rows are stored bottom-up.
            return QImage(image->Pixels(), image->Width(), image->Height(),
                          static_cast<qsizetype>(image->Stride()), QImage::Format_ARGB32)
                .mirrored(false, true);
        },
        owner);
    if (ok) LayoutBars();
    return ok;
}

void vlmShell::ToggleClimbMode() {
    options_.player.climbmode = !options_.player.climbmode;
    // With a game shown only the option changes; the list is built afresh when the player returns
    // to it.
    if (!list_ || !view_) return;
    // The climb totals replace the scores in the list.
    list_->Refresh();
    view_->Reload();
    SetListToolBar();
    RefreshList();
}

// ------------------------------------------------------------ the window

void vlmShell::Minimised() {
    // The call was queued, so the window may have been restored in the meantime. A game that is
    // paused already gets no second pause command.
    if (!window_.isMinimized()) return;
    if (vlmGameScreen* screen = host_.Screen(); screen && !screen->Control().IsPaused())
        host_.Dispatch(vlmCommandId::pause);
    if (options_.player.taskbaricon) tray_.HideWindow(window_.WasMaximised());
}

// Returns true when the command is finished here, and false to let Dispatch pass it on to the game
// or the list.
bool vlmShell::ShellCommand(std::int32_t command) {
    namespace id = vlmCommandId;
    if (const auto page = vlmWebPageOf(command)) {
        OpenWebPage(std::string(page->page), std::string(page->sub));
        return true;
    }
    switch (command) {
    case id::about:
        vlmShowAbout(folder_, &window_);
        return true;
    case id::helpCenter:
    case id::toolBarHelp:
        ShowHelpCenter();
        return true;
    case id::quickLaunch:
        ShowQuickLaunch();
        return true;
    case id::options:
        ShowOptions();
        return true;
    case id::cardBacks:
        ChooseCardBack(&window_);
        return true;
    case id::climbMode:
        ToggleClimbMode();
        return true;
    case id::shortcut:
        if (vlmGameScreen* screen = host_.Screen()) {
            // Game control is given the shortcut platform just before it is asked to make the
            // shortcut.
            screen->Control().SetShortcutPlatform(&shortcuts_);
            screen->Control().DesktopShortcut();
        }
        // False at the game list, so Dispatch hands the command on to the list view. Open and Save
        // below answer the same way.
        return IsGameShown();
    case id::open:
        OpenGame();
        return IsGameShown();
    case id::save:
        SaveGame();
        return IsGameShown();
    case id::minimize:
        window_.showMinimized();
        return true;
    case id::restoreWindow:
        tray_.RestoreWindow();
        return true;
    case id::close:
        // The window's close button and Exit follow the same rules.
        window_.close();
        return true;
    default:
        return false;
    }
}

void vlmShell::Dispatch(std::int32_t command) {
    if (ShellCommand(command)) return;
    if (IsGameShown()) {
        if (command == vlmCommandId::statistics || command == vlmCommandId::statisticsMenu) {
            ShowGameStatistics();
            return;
        }
        if (command == vlmCommandId::rules) {
            // The game's own rules; a game without a help id has the
            // general page.
            const std::int32_t topic = host_.Screen()->Session().Entry().helpId;
            // A help id of 0 or less opens the general topic.
            OpenHelp(topic > 0 ? topic : vlmGameList::kGeneralHelpTopic);
            return;
        }
        host_.Dispatch(command);
        // The Game Saving item switches the player's option, which the
        // Options sheet shows and the player's settings keep.
        if (command == vlmCommandId::gameSaving && host_.Screen())
            options_.player.autosave = host_.Screen()->Control().Options().gameSaving;
        return;
    }
    // The list's operations 13 and 14 back up and restore statistics; the
    // snapshot keys reach them as the menu items do.
    if (command == vlmCommandId::snapshot) command = vlmCommandId::backupStatistics;
    if (command == vlmCommandId::undoToSnapshot) command = vlmCommandId::restoreStatistics;
    // Run may start a game, which clears view_ and list_; the RefreshList after it then returns at
    // once.
    if (view_) view_->Run(command);
    RefreshList();
}

// Returns true only when the window may really close. A window hidden in the tray is brought back
// first, and a running game gives way to the list, so leaving from a hidden game takes three
// calls: restore, list, exit.
bool vlmShell::Close() {
    if (tray_.WindowHidden()) {
        tray_.RestoreWindow();
        return false;
    }
    if (IsGameShown()) {
        ShowList();
        if (options_.global.quick) ShowQuickLaunch();
        return false;
    }
    vlmCloseQuickLaunch();
    if (list_) list_->Close();
    return true;
}

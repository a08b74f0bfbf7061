#include "shell/vlmShell.h"

#include "control/vlmMenus.h"
#include "definitions/vlmGameInfo.h"
#include "playerdata/vlmBackup.h"
#include "playerdata/vlmDataFolders.h"
#include "shell/vlmHelpTopics.h"
#include "shell/vlmQtHelpCenterDialog.h"
#include "shell/vlmQtStatisticsDialog.h"
#include "shell/vlmQtVictoryDialog.h"

#include <QApplication>
#include <QDesktopServices>
#include <QTimer>
#include <QUrl>

vlmShell::vlmShell(vlmMainWindow& window, vlmGameHost& host, const vlmGameCatalogue& catalogue,
                   const vlmGameGroups& groups, vlmOptions& options, std::string programFolder)
    : window_(window), host_(host), catalogue_(catalogue), groups_(groups), options_(options),
      folder_(std::move(programFolder)),
      iface_(QString::fromStdString(folder_ + "/quillon.iface")) {
    table_ = window_.takeCentralWidget();
    stack_ = new QStackedWidget(&window_);
    stack_->addWidget(table_);
    window_.setCentralWidget(stack_);
}

vlmShell::~vlmShell() {
    if (list_) list_->Close();
}

void vlmShell::ShowList() {
    host_.Close();
    if (list_) list_->Close();
    auto list = std::make_unique<vlmGameList>(catalogue_, groups_, options_, *this);
    list->PlayerChanged(options_.global.player);
    list->Initialize();
    auto* view = new vlmGameListView(*list, iface_, stack_);
    view->OnChanged([this] { RefreshList(); });
    stack_->addWidget(view);
    stack_->setCurrentWidget(view);
    // The old list may be the one whose handler is running: it goes once
    // that handler has returned.
    if (view_) view_->deleteLater();
    if (list_) QTimer::singleShot(0, stack_, [old = list_.release()] { delete old; });
    list_ = std::move(list);
    view_ = view;
    window_.SetMenuBar(vlmListMenuBar());
    window_.SetToolBar(list_->ToolBar(), options_.player.listlabels, view_->CreatePlayerBox(),
                       vlmGameList::kPlayerBoxWidth + 8);
    window_.SetPanes({"", ""});
    view_->setFocus();
    RefreshList();
}

void vlmShell::RefreshList() {
    if (!list_ || !view_) return;
    window_.setWindowTitle(QString::fromStdString(list_->Title()));
    window_.SetPaneText(0, view_->StatusText());
    window_.SetCommandStates(list_->MenuState());
}

bool vlmShell::StartGame(const vlmGameInfo& game) {
    clFailure failure;
    if (!host_.Open(game.name, &failure)) return false;
    vlmGameScreen* screen = host_.Screen();
    screen->Session().Records().OnResults([this, screen](const vlmGameResult&) {
        // The move that won the game finishes first; the dialog opens from
        // the event loop, over the game that was won.
        QTimer::singleShot(0, stack_, [this, screen] {
            if (host_.Screen() == screen) ShowResults();
        });
    });
    stack_->setCurrentWidget(table_);
    table_->setFocus();
    // The list's own handler called this; it is taken down afterwards.
    if (view_) view_->deleteLater();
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
    QUrl url = QUrl::fromLocalFile(QString::fromStdString(address.substr(0, query)));
    if (query != std::string::npos) url.setQuery(QString::fromStdString(address.substr(query + 1)));
    QDesktopServices::openUrl(url);
}

bool vlmShell::StartByName(const std::string& name) {
    ShowList();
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
    vlmShowStatistics(statistics, options_.player.datetime, options_.player.climbmode, false,
                      host_.Prompter(), &window_);
}

void vlmShell::ShowGameStatistics() {
    vlmGameScreen* screen = host_.Screen();
    if (!screen) return;
    screen->Settle();
    vlmGameSession& session = screen->Session();
    if (vlmShowStatistics(session.Statistics(), options_.player.datetime,
                          session.Control().Options().climbMode, true, host_.Prompter(), &window_))
        vlmStatisticsDialog::RestartClimb(session.Control());
    host_.Table().Flush();
    host_.Refresh();
}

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
    vlmBackup(vlmDataFolders::ForUser(), options_.Players(), host_.Prompter());
}

bool vlmShell::RestoreStatistics() {
    const vlmBackupOutcome outcome =
        vlmRestore(vlmDataFolders::ForUser(), options_.Players(), host_.Prompter(), [this] {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            vlmRebuildAllSummaries(host_.ContextOf(options_.global.player), catalogue_.Entries());
            QApplication::restoreOverrideCursor();
        });
    return outcome != vlmBackupOutcome::cancelled;
}

bool vlmShell::ShellCommand(std::int32_t command) {
    namespace id = vlmCommandId;
    if (const auto page = vlmWebPageOf(command)) {
        // The web base is the local help folder, so every link works offline.
        OpenPage(vlmWebPageAddress(folder_ + "/help/", *page, ""));
        return true;
    }
    switch (command) {
    case id::about:
        vlmShowAbout(folder_, &window_);
        return true;
    case id::helpCenter:
    case id::toolBarHelp:
        vlmShowHelpCenter(
            folder_, options_,
            [this](const vlmHelpAction& action) {
                if (action.kind == vlmHelpAction::helpTopic)
                    OpenHelp(action.topic);
                else if (action.kind == vlmHelpAction::helpContents)
                    OpenHelp(vlmHelpTopics::kContents);
                else if (action.kind == vlmHelpAction::webPage)
                    OpenPage(vlmWebPageAddress(folder_ + "/help/", {action.page, action.sub}, ""));
            },
            &window_);
        return true;
    default:
        return false;
    }
}

void vlmShell::Dispatch(std::int32_t command) {
    if (ShellCommand(command)) return;
    if (IsGameShown()) {
        if (command == vlmCommandId::close) {
            ShowList();
            return;
        }
        if (command == vlmCommandId::statistics || command == vlmCommandId::statisticsMenu) {
            ShowGameStatistics();
            return;
        }
        if (command == vlmCommandId::rules) {
            // The game's own rules; a game without a help id has the
            // general page.
            const std::int32_t topic = host_.Screen()->Session().Entry().helpId;
            OpenHelp(topic > 0 ? topic : vlmGameList::kGeneralHelpTopic);
            return;
        }
        host_.Dispatch(command);
        return;
    }
    if (command == vlmCommandId::close) {
        window_.close();
        return;
    }
    if (view_) view_->Run(command);
    RefreshList();
}

bool vlmShell::Close() {
    if (IsGameShown()) {
        ShowList();
        return false;
    }
    if (list_) list_->Close();
    return true;
}

#pragma once
// The two screens of the main window and the switch between them: the game
// list, and a game of the catalogue. Starting a game from the list replaces
// the list; closing the game (its Close command or the window's close
// button) brings a new list back; closing the window on the list ends the
// program. The shell's own commands (help, About, web pages, the Options
// sheet, card backs, card size, climb mode, minimising) work on both, and
// the window hides behind the notification-area icon when it is minimised
// with the "taskbaricon" option on.

#include "control/vlmCustomSizeDialog.h"
#include "control/vlmDesktopShortcut.h"
#include "control/vlmGameList.h"
#include "definitions/vlmGameGroups.h"
#include "playerdata/vlmDataFolders.h"
#include "playerdata/vlmOpenSavedGame.h"
#include "playerdata/vlmPlayerContext.h"
#include "playerdata/vlmPrompter.h"
#include "shell/vlmGameHost.h"
#include "shell/vlmGameListView.h"
#include "shell/vlmTrayIcon.h"

#include <QPixmap>
#include <QStackedWidget>
#include <functional>
#include <memory>
#include <string>

class QUrl;
class vlmSoundService;

// Opens an address with the desktop's browser, or a help page in the
// program's own window when there is none (vlmHelpViewer).
void vlmOpenInBrowser(const QUrl& url);

class vlmShell final : public vlmGameListHost {
public:
    // What the shell works with; all must outlive it. `host` has made the
    // table the window's central widget; the shell puts it in a stack with
    // the list.
    struct Parts {
        vlmMainWindow& window;
        vlmGameHost& host;
        const vlmGameCatalogue& catalogue;
        const vlmGameGroups& groups;
        vlmOptions& options;
        vlmSoundService& sounds;
        std::string programFolder;
        std::function<vlmPlayerContext(const std::string& player)> contextOf;
        // Backup and restore: the data folders and the folder pickers.
        vlmDataFolders folders;
        vlmPrompter& prompter;
        // Where "Create Desktop Shortcut" writes its launcher.
        vlmShortcutPlatform& shortcuts;
        // Help and web pages in the desktop's browser (tests record them).
        std::function<void(const QUrl&)> openUrl = &vlmOpenInBrowser;
        vlmTrayIcon::Available trayAvailable = &QSystemTrayIcon::isSystemTrayAvailable;
    };

    explicit vlmShell(Parts parts);
    ~vlmShell() override;

    // Shows a new game list (closing the game, if one is open).
    void ShowList();
    // The list, then the game named (by name or base name); false leaves
    // the list.
    bool StartByName(const std::string& name);
    bool IsGameShown() const { return host_.Screen() != nullptr; }
    // Every command of the menus, tool bar, accelerators and the icon's menu.
    void Dispatch(std::int32_t command);
    // The window's close button and Exit: the window back from the icon, a
    // game closed to the list, or (on the list) true: the program may end.
    bool Close();

    // A game and/or a saved-game file to open (the command line): the game
    // started from the list, then the file opened in the game it names;
    // climb mode ends before a file is opened.
    void OpenRequest(const std::string& game, const std::string& file);
    // The start-up windows, each shown only while its option is on.
    void ShowHelpCenterAtStart();
    void ShowQuickLaunchAtStart();

    // ------------------------------------- what the Options sheet asks for

    // The tool bar and status bar shown or hidden by their options, the tool
    // bar made again with or without labels, the table laid out again.
    void LayoutBars();
    // The current screen shows the options as they are now.
    void RefreshScreen();
    // Makes `name` the current player on the current screen; his
    // statistics summaries are rebuilt when he was just `created`.
    void SwitchPlayer(const std::string& name, bool created);
    void OpenWebPage(const std::string& page, const std::string& sub = {});
    // The card-back chooser; true when it closed with OK.
    bool ChooseCardBack(QWidget* owner);

    vlmTrayIcon& Tray() { return tray_; }

    // vlmGameListHost
    bool StartGame(const vlmGameInfo& game) override;
    void OpenHelp(std::int32_t topic) override;
    void ShowStatistics(const vlmGameInfo& game) override;
    void BackupStatistics() override;
    bool RestoreStatistics() override;

    // The saved-game commands of a game: Save writes the game as it stands
    // to a file the player names; Open replays a file (a file saved for
    // another game opens that game first) and the game goes on.
    void SaveGame();
    void OpenGame();
    // Opens the game named in the file (when it is another) and replays
    // the file in it.
    void OpenGameFile(const std::string& path);
    // The game goes on after an Open: from the file when it opened; the
    // player is told why when it did not.
    void ContinueAfterOpen(const vlmOpenOutcome& outcome, const std::string& path);

private:
    bool ShellCommand(std::int32_t command);
    void RefreshList();
    void SetListToolBar();
    void OpenPage(const std::string& address);
    // The open game's statistics; Clear may start its climb again.
    void ShowGameStatistics();
    // After a victory: the Results (or, in a climb, Victory) dialog, and
    // its button carried out; Exit closes the game.
    void ShowResults();
    void ShowHelpCenter();
    void ShowQuickLaunch();
    void ShowOptions();
    // The options game control reads, taken again by the open game.
    void TakeControlOptions();
    void ToggleClimbMode();
    void Minimised();

    vlmMainWindow& window_;
    vlmGameHost& host_;
    const vlmGameCatalogue& catalogue_;
    const vlmGameGroups& groups_;
    vlmOptions& options_;
    vlmSoundService& sounds_;
    std::string folder_;
    std::function<vlmPlayerContext(const std::string& player)> contextOf_;
    vlmDataFolders folders_;
    vlmPrompter& prompter_;
    vlmShortcutPlatform& shortcuts_;
    std::function<void(const QUrl&)> openUrl_;
    vlmInterfaceParts pictures_;
    QStackedWidget* stack_; // owned by the window
    QWidget* table_;
    std::unique_ptr<vlmGameList> list_;
    vlmGameListView* view_ = nullptr; // owned by the stack
    vlmTrayIcon tray_;
    // The side of the Custom Card Size dialog chosen last, while the
    // program runs.
};

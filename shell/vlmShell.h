#pragma once
// The two screens of the main window and the switch between them: the game
// list, and a game of the catalogue. Starting a game from the list replaces
// the list; closing the game (its Close command or the window's close
// button) brings a new list back; closing the window on the list ends the
// program. The shell's own commands (help, About, web pages) work on both.

#include "control/vlmGameList.h"
#include "definitions/vlmGameGroups.h"
#include "shell/vlmGameHost.h"
#include "shell/vlmGameListView.h"

#include <QPixmap>
#include <QStackedWidget>
#include <memory>
#include <string>

class vlmShell final : public vlmGameListHost {
public:
    // `host` has made the table the window's central widget; the shell puts
    // it in a stack with the list. All must outlive the shell.
    vlmShell(vlmMainWindow& window, vlmGameHost& host, const vlmGameCatalogue& catalogue,
             const vlmGameGroups& groups, vlmOptions& options, std::string programFolder);
    ~vlmShell() override;

    // Shows a new game list (closing the game, if one is open).
    void ShowList();
    // The list, then the game named (by name or base name); false leaves
    // the list.
    bool StartByName(const std::string& name);
    bool IsGameShown() const { return host_.Screen() != nullptr; }
    // Every command of the menus, tool bar and accelerators.
    void Dispatch(std::int32_t command);
    // The window's close button: a game closes to the list; true when the
    // program may end.
    bool Close();

    // vlmGameListHost
    bool StartGame(const vlmGameInfo& game) override;
    void OpenHelp(std::int32_t topic) override;
    void ShowStatistics(const vlmGameInfo& game) override;
    void BackupStatistics() override;
    bool RestoreStatistics() override;

private:
    bool ShellCommand(std::int32_t command);
    void RefreshList();
    void OpenPage(const std::string& address);
    // The open game's statistics; Clear may start its climb again.
    void ShowGameStatistics();
    // After a victory: the Results (or, in a climb, Victory) dialog, and
    // its button carried out; Exit closes the game.
    void ShowResults();

    vlmMainWindow& window_;
    vlmGameHost& host_;
    const vlmGameCatalogue& catalogue_;
    const vlmGameGroups& groups_;
    vlmOptions& options_;
    std::string folder_;
    QPixmap iface_;
    QStackedWidget* stack_; // owned by the window
    QWidget* table_;
    std::unique_ptr<vlmGameList> list_;
    vlmGameListView* view_ = nullptr; // owned by the stack
};

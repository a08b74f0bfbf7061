#pragma once
// The main window: the menu bar, accelerators, tool bar and status bar of
// the current screen, built from the command data of control/vlmMenus, and
// the screen's own widget in the middle. Every menu item, button and
// accelerator arrives as one numbered command through OnCommand; what a
// command does is the dispatcher's.

#include "control/vlmMenus.h"
#include "shell/vlmInterfaceParts.h"

#include <QLabel>
#include <QMainWindow>
#include <QPixmap>
#include <QToolBar>
#include <functional>
#include <map>
#include <vector>

class vlmMainWindow : public QMainWindow {
public:
    // `pictures` gives the tool-bar buttons their 32 × 32 cells.
    explicit vlmMainWindow(vlmInterfaceParts pictures);
    const vlmInterfaceParts& Pictures() const { return pictures_; }

    void OnCommand(std::function<void(std::int32_t)> run) { run_ = std::move(run); }
    // Asked before the window closes; false keeps it open (a game closes to
    // the game list instead).
    void OnClose(std::function<bool()> close) { close_ = std::move(close); }
    // Called once the window has been minimised.
    void OnMinimised(std::function<void()> minimised) { minimised_ = std::move(minimised); }
    // Whether the window was maximised before it was minimised (a restore
    // forgets it).
    bool WasMaximised() const { return maximised_; }

    void SetMenuBar(const std::vector<vlmMenuItem>& bar);
    // Re-creates the tool bar from scratch; its buttons take the states the
    // commands have.
    void SetToolBar(const std::vector<vlmToolButton>& buttons, bool labels,
                    QWidget* leading = nullptr, int leadingWidth = 0);
    // The "toolbar" and "statusbar" options.
    void ShowBars(bool tools, bool status);
    QToolBar* ToolBar() const { return toolBar_; }
    // Enables and ticks menu items, their buttons and accelerators.
    void SetCommandStates(const std::vector<vlmCommandState>& states);
    bool IsEnabled(std::int32_t command) const;
    // Status-bar panes sized by their sample texts; the pane before the last
    // takes the room left over.
    void SetPanes(const std::vector<QString>& samples);
    void SetPaneText(int pane, const QString& text);
    QString PaneText(int pane) const;

    // Sends `command` as a menu item would (tests and the tray menu).
    void Run(std::int32_t command);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QAction* ActionFor(std::int32_t command, const QString& text);
    void ApplyState(QAction* action, std::int32_t command) const;
    void AddItems(QMenu* menu, const std::vector<vlmMenuItem>& items);
    void InstallAccelerators();

    vlmInterfaceParts pictures_;
    QToolBar* toolBar_ = nullptr;
    std::multimap<std::int32_t, QAction*> actions_;
    std::map<std::int32_t, bool> enabled_;
    std::map<std::int32_t, bool> checked_;
    std::vector<QLabel*> panes_;
    std::vector<QAction*> accelerators_;
    std::function<void(std::int32_t)> run_;
    std::function<bool()> close_;
    std::function<void()> minimised_;
    bool maximised_ = false;
};

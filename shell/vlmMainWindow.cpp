/*
 * Builds the window's bars from command data and leads menu items, buttons and keys into Run,
 * which drops disabled commands and passes the others to the handler. actions_ maps a command to
 * its menu items and buttons, while enabled_ and checked_ remember the last states given, so
 * actions made later start out right. SetMenuBar forgets the enabled states, so the new screen's
 * states have to be set after it. The accelerators are made once and stay through changes of
 * screen.
 */
#include "shell/vlmMainWindow.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QMenuBar>
#include <QStatusBar>

namespace {
constexpr int kCell = 32;
constexpr int kMaxPanes = 16;
constexpr int kFallbackPaneWidth = 96;

// A pane asks for its sample's width but can be cut short: with minimum
// widths, a window narrower than all of them laid the panes over each other.
class StatusPane final : public QLabel {
public:
    StatusPane(int width, QWidget* parent) : QLabel(parent), width_(width) {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    }
    QSize sizeHint() const override { return {width_, QLabel::sizeHint().height()}; }
    // Zero width lets the layout squeeze a pane below its text; only the height stays a lower
    // bound.
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

private:
    int width_;
};
} // namespace

vlmMainWindow::vlmMainWindow(vlmInterfaceParts pictures) : pictures_(std::move(pictures)) {
    setWindowTitle("Quillon");
    toolBar_ = addToolBar("Tools");
    toolBar_->setMovable(false);
    toolBar_->setIconSize(QSize(kCell, kCell));
    InstallAccelerators();
}

// Makes the action for one menu item or button and enters it in actions_, where SetCommandStates
// finds it. The window is its parent, so taking it out of a menu or the tool bar does not delete
// it.
QAction* vlmMainWindow::ActionFor(std::int32_t command, const QString& text) {
    auto* action = new QAction(text, this);
    action->setData(command);
    connect(action, &QAction::triggered, this, [this, command] { Run(command); });
    actions_.emplace(command, action);
    ApplyState(action, command);
    return action;
}

void vlmMainWindow::ApplyState(QAction* action, std::int32_t command) const {
    if (const auto it = enabled_.find(command); it != enabled_.end())
        action->setEnabled(it->second);
    // Only a tick needs work here: a new action is unticked already, and making it checkable
    // without need could draw an empty box beside it.
    if (const auto it = checked_.find(command); it != checked_.end() && it->second) {
        action->setCheckable(true);
        action->setChecked(true);
    }
}

void vlmMainWindow::AddItems(QMenu* menu, const std::vector<vlmMenuItem>& items) {
    for (const vlmMenuItem& item : items) {
        // An item with children becomes a submenu, filled by recursion; its own command number is
        // not used.
        if (!item.children.empty()) {
            AddItems(menu->addMenu(QString::fromStdString(item.text)), item.children);
        } else if (item.IsSeparator()) {
            menu->addSeparator();
        } else {
            // The text after the tab is drawn as the item's shortcut; the
            // keys themselves are the window's accelerators.
            menu->addAction(ActionFor(item.command, QString::fromStdString(item.text)));
        }
    }
}

void vlmMainWindow::SetMenuBar(const std::vector<vlmMenuItem>& bar) {
    for (auto it = actions_.begin(); it != actions_.end();) {
        // actions_ holds menu items and buttons together; an action on the tool bar is a button
        // and must outlive the change of menus.
        if (!it->second->associatedObjects().contains(toolBar_)) {
            // Deletion waits for the event loop, because the menus may be changed by a command
            // whose own action is still sending its signal.
            it->second->deleteLater();
            it = actions_.erase(it);
        } else {
            ++it;
        }
    }
    menuBar()->clear();
    // The states the screen before gave do not hold for the new menus: a
    // command the list had disabled must not stay refused in a game.
    enabled_.clear();
    for (const vlmMenuItem& top : bar)
        AddItems(menuBar()->addMenu(QString::fromStdString(top.text)), top.children);
}

void vlmMainWindow::SetToolBar(const std::vector<vlmToolButton>& buttons, bool labels,
                               QWidget* leading, int leadingWidth) {
    // The old buttons leave actions_ before the bar is cleared, since the bar's own list is what
    // tells them from menu items. Separators and the leading widget have no entry, and the search
    // passes over them.
    for (QAction* action : toolBar_->actions()) {
        for (auto it = actions_.begin(); it != actions_.end(); ++it)
            if (it->second == action) {
                actions_.erase(it);
                break;
            }
    }
    toolBar_->clear();
    toolBar_->setToolButtonStyle(labels ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
    if (leading) {
        // The width is fixed so that the buttons after the widget start at the same place whatever
        // it contains.
        leading->setFixedWidth(leadingWidth);
        toolBar_->addWidget(leading);
    }
    for (const vlmToolButton& button : buttons) {
        if (button.IsSeparator()) {
            toolBar_->addSeparator();
            continue;
        }
        QAction* action =
            ActionFor(button.command, QString::fromUtf8(button.caption.data(),
                                                        static_cast<int>(button.caption.size())));
        action->setIcon(QIcon(pictures_.Cell(button.image)));
        action->setToolTip(QString::fromUtf8(vlmToolTip(button.command).data(),
                                             static_cast<int>(vlmToolTip(button.command).size())));
        toolBar_->addAction(action);
    }
}

// The shortcuts belong to actions of the window itself, so they work without a menu item. These
// actions are not in actions_ and SetCommandStates does not disable them; the test in Run refuses
// a disabled command's key.
void vlmMainWindow::InstallAccelerators() {
    for (const vlmAccelerator& accelerator : vlmAccelerators()) {
        auto* action = new QAction(this);
        action->setShortcut(QKeySequence(
            QString::fromUtf8(accelerator.keys.data(), static_cast<int>(accelerator.keys.size()))));
        action->setShortcutContext(Qt::WindowShortcut);
        const std::int32_t command = accelerator.command;
        connect(action, &QAction::triggered, this, [this, command] { Run(command); });
        addAction(action);
        accelerators_.push_back(action);
    }
}

void vlmMainWindow::SetCommandStates(const std::vector<vlmCommandState>& states) {
    for (const vlmCommandState& state : states) {
        enabled_[state.command] = state.enabled;
        checked_[state.command] = state.checked;
        // One command can have several actions, such as a menu item and a button, and all of them
        // take the state.
        auto [first, last] = actions_.equal_range(state.command);
        for (auto it = first; it != last; ++it) {
            it->second->setEnabled(state.enabled);
            // An action once checkable stays so, which lets a later state untick it; one never
            // ticked stays plain. This comes before setChecked because only a checkable action
            // shows a tick. Setting the tick does not emit triggered, so no command runs from
            // here.
            it->second->setCheckable(state.checked || it->second->isCheckable());
            it->second->setChecked(state.checked);
        }
    }
}

bool vlmMainWindow::IsEnabled(std::int32_t command) const {
    const auto it = enabled_.find(command);
    // A command without a stated state counts as enabled, so a screen only has to name those it
    // wants refused.
    return it == enabled_.end() || it->second;
}

void vlmMainWindow::Run(std::int32_t command) {
    // A disabled command is not sent, whichever way it was given.
    if (!IsEnabled(command)) return;
    if (run_) run_(command);
}

void vlmMainWindow::SetPanes(const std::vector<QString>& samples) {
    for (QLabel* pane : panes_) {
        // The status bar only hides a removed widget, hence the delete that follows.
        statusBar()->removeWidget(pane);
        delete pane;
    }
    panes_.clear();
    const QFontMetrics metrics(statusBar()->font());
    const int count = std::min<int>(static_cast<int>(samples.size()), kMaxPanes);
    for (int i = 0; i < count; ++i) {
        // The index counts from the panes really made: 5 samples stretch pane 3, and 20 samples
        // are cut to 16 and stretch pane 14. With a single pane the index would be -1 and none
        // stretches.
        const bool stretching = i == count - 2;
        // The stretching pane asks for nothing and lives on the room left over. The others get
        // their sample's width plus that of "0 " as a margin, or 96 pixels when the sample is
        // empty.
        const int width = stretching             ? 0
                          : samples[i].isEmpty() ? kFallbackPaneWidth
                                                 : metrics.horizontalAdvance(samples[i] + "0 ");
        auto* pane = new StatusPane(width, statusBar());
        statusBar()->addPermanentWidget(pane, stretching ? 1 : 0);
        panes_.push_back(pane);
    }
}

void vlmMainWindow::SetPaneText(int pane, const QString& text) {
    if (pane >= 0 && pane < static_cast<int>(panes_.size())) panes_[pane]->setText(text);
}

QString vlmMainWindow::PaneText(int pane) const {
    return pane >= 0 && pane < static_cast<int>(panes_.size()) ? panes_[pane]->text() : QString();
}

void vlmMainWindow::ShowBars(bool tools, bool status) {
    toolBar_->setVisible(tools);
    statusBar()->setVisible(status);
}

void vlmMainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    const Qt::WindowStates state = windowState();
    if (state & Qt::WindowMinimized) {
        // Qt keeps the maximised flag of a minimised window; some desktops
        // do not, so the flag seen before minimising counts.
        maximised_ = maximised_ || (state & Qt::WindowMaximized);
        if (minimised_) minimised_();
    } else {
        // Any other state sets the flag afresh: a restore to normal size clears it, a restore to
        // maximised keeps it true.
        maximised_ = (state & Qt::WindowMaximized) != 0;
    }
}

void vlmMainWindow::closeEvent(QCloseEvent* event) {
    // Without a handler the window simply closes.
    if (close_ && !close_()) {
        event->ignore();
        return;
    }
    event->accept();
}

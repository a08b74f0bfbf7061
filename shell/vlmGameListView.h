#pragma once
// The game list on screen: the list view over a vlmGameList in its four
// views (large icons, small icons, list, details), the ten columns with
// their sort clicks, stored widths and order, selection, starting a game by
// double click or Enter, the right-button menu, the background tile and the
// family icons, and the player box of the tool bar. What the list decides
// (order, texts, states) is the vlmGameList's; this only shows it and
// passes the player's actions back.

#include "control/vlmGameList.h"
#include "shell/vlmInterfaceParts.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class QAbstractItemView;
class QComboBox;
class QListWidget;
class QMenu;
class QStackedWidget;
class QTreeWidget;

class vlmGameListView : public QWidget {
public:
    // The list must be initialised and outlive the view. `pictures` give
    // the background tile and the family icons; without them the background
    // is plain green and the items have no icons.
    vlmGameListView(vlmGameList& list, const vlmInterfaceParts& pictures,
                    QWidget* parent = nullptr);

    // Called after every change the window shows around the list: the
    // selection and status text, the view, the player, the menu states.
    void OnChanged(std::function<void()> changed) { changed_ = std::move(changed); }
    // Carries out a command of the list's menus and keys (Play, Enter,
    // Random, Rules, Games, Statistics, backup and restore, the views and
    // Reset) and shows the outcome; false for any other command.
    bool Run(std::int32_t command);
    // Shows the list's items again (after options, statistics or the player
    // changed elsewhere).
    void Reload();
    QString StatusText() const;

    // A new player box for the leading 160-pixel gap of the tool bar: a
    // drop-down of the player names at (4, 4), the current one chosen.
    // Choosing another player switches the list to him. The caller (the tool
    // bar) owns it; the view keeps it up to date while it lives.
    QWidget* CreatePlayerBox(QWidget* parent = nullptr);

    // The right-button menu with the list's current enabled and checked
    // states; its actions carry their command numbers as data.
    std::unique_ptr<QMenu> CreatePopupMenu();

    // The widget of the current view: the details table or the icon list.
    QAbstractItemView* CurrentView() const;
    QTreeWidget* DetailsView() const { return details_; }
    QListWidget* IconView() const { return icons_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildDetails();
    void BuildIcons();
    void ApplyView();
    void ApplyColumns();
    void ShowSelection();
    void SelectionChanged(QAbstractItemView* view);
    void Activate(int index);
    void ShowPopup(QAbstractItemView* view, const QPoint& at);
    void ColumnsChanged();
    void ChoosePlayer(int index);
    void FillPlayerBox();
    void Changed();
    QIcon IconOf(std::int32_t code) const;

    vlmGameList& list_;
    vlmInterfaceParts pictures_;
    QStackedWidget* stack_ = nullptr;
    QTreeWidget* details_ = nullptr;
    QListWidget* icons_ = nullptr;
    QPointer<QComboBox> playerBox_;
    std::function<void()> changed_;
    // While the view rebuilds itself, the widgets' own signals are not the
    // player's doing and are not passed to the list.
    bool updating_ = false;
    // Set by a header double click, so the click its release reports does
    // not sort again.
    bool skipHeaderClick_ = false;
};

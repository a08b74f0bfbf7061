/*
 * Shows the game list in two widgets, a table for the details view and an icon list for the other
 * three, and turns clicks, keys and menu choices into calls on list_. The data goes round in a
 * circle: an action changes list_, then Reload rebuilds both widgets from it and calls Changed.
 * Filling widgets makes them send the same signals as the player does, so updating_ is set
 * meanwhile and the handlers return early. Rows stay in the order of list_.Items(), and a row's
 * index there is what passes between widgets and list.
 */
#include "shell/vlmGameListView.h"

#include "definitions/vlmGameInfo.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kFamilyIcon = vlmInterfaceParts::kFamilyIcon;
constexpr int kSmallIcon = 16;
// The list keeps this much of the window free on each side.
constexpr int kMargin = 8;
// Without the tile the background is green (0xFF00 as 0xBBGGRR).
const QColor kFallbackBackground(0, 255, 0);
// Light text stands out on the dark felt of the tile.
const QColor kTextOnTile(246, 240, 222);

// Columns holding numbers are read from the right.
bool IsNumberColumn(int column) {
    return column != vlmListColumn::name && column != vlmListColumn::lastPlayed;
}

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Reload stores the index in the item's user data; -1 stands for no item, which Activate ignores.
int IndexOf(const QListWidgetItem* item) {
    return item ? item->data(Qt::UserRole).toInt() : -1;
}

int IndexOf(const QTreeWidgetItem* item) {
    return item ? item->data(0, Qt::UserRole).toInt() : -1;
}

} // namespace

vlmGameListView::vlmGameListView(vlmGameList& list, const vlmInterfaceParts& pictures,
                                 QWidget* parent)
    : QWidget(parent), list_(list), pictures_(pictures) {
    QBrush background(kFallbackBackground);
    QColor text = Qt::black;
    if (!pictures_.Tile().isNull()) {
        text = kTextOnTile;
        background = QBrush(pictures_.Tile());
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    stack_ = new QStackedWidget(this);
    layout->addWidget(stack_);
    // Both widgets must exist before the loop below styles them and before Reload fills them.
    BuildDetails();
    BuildIcons();
    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(details_), static_cast<QAbstractItemView*>(icons_)}) {
        QPalette palette = view->palette();
        palette.setBrush(QPalette::Base, background);
        palette.setColor(QPalette::Text, text);
        view->setPalette(palette);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        // The filter sees key presses before the view does, which lets Return open a game from
        // either view.
        view->installEventFilter(this);
        connect(view, &QWidget::customContextMenuRequested, this,
                [this, view](const QPoint& at) { ShowPopup(view, at); });
        stack_->addWidget(view);
    }
    Reload();
}

void vlmGameListView::BuildDetails() {
    details_ = new QTreeWidget(this);
    details_->setRootIsDecorated(false);
    details_->setUniformRowHeights(true);
    details_->setIconSize(QSize(kSmallIcon, kSmallIcon));
    details_->setAllColumnsShowFocus(true);
    details_->setColumnCount(vlmListColumn::kCount);
    QStringList headings;
    for (const vlmListColumnInfo& column : kListColumns) headings << Text(column.heading);
    details_->setHeaderLabels(headings);

    QHeaderView* header = details_->header();
    header->setStretchLastSection(false);
    header->setSectionsClickable(true);
    header->setSectionsMovable(true);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setSortIndicatorShown(false);
    // Mouse presses on the headings arrive at the header's viewport, not at the header, so the
    // filter has to sit there for eventFilter to see them.
    header->viewport()->installEventFilter(this);
    for (int column = 0; column < vlmListColumn::kCount; ++column)
        if (IsNumberColumn(column))
            details_->headerItem()->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);

    connect(header, &QHeaderView::sectionClicked, this, [this](int column) {
        if (updating_) return;
        // A double click can be followed by one more sectionClicked when the button is released.
        // That click is swallowed here, as it would sort the list again right after
        // DoubleClickHeader.
        if (skipHeaderClick_) {
            skipHeaderClick_ = false;
            return;
        }
        list_.ClickColumn(column);
        Reload();
    });
    connect(header, &QHeaderView::sectionDoubleClicked, this, [this](int) {
        if (updating_) return;
        // If no further click follows, the flag stays set until the next plain press on a heading,
        // where eventFilter clears it; otherwise the player's next real click would be lost.
        skipHeaderClick_ = true;
        list_.DoubleClickHeader();
        Reload();
    });
    // ApplyColumns resizes sections too; the guard keeps those widths from being written back as
    // if the player had dragged them.
    connect(header, &QHeaderView::sectionResized, this, [this](int column, int, int width) {
        if (!updating_) list_.SetColumnWidth(column, width);
    });
    connect(header, &QHeaderView::sectionMoved, this, [this] { ColumnsChanged(); });

    connect(details_, &QTreeWidget::itemSelectionChanged, this,
            [this] { SelectionChanged(details_); });
    connect(details_, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { Activate(IndexOf(item)); });
}

void vlmGameListView::BuildIcons() {
    icons_ = new QListWidget(this);
    icons_->setMovement(QListView::Static);
    icons_->setResizeMode(QListView::Adjust);
    connect(icons_, &QListWidget::itemSelectionChanged, this, [this] { SelectionChanged(icons_); });
    connect(icons_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { Activate(IndexOf(item)); });
}

QIcon vlmGameListView::IconOf(std::int32_t code) const {
    // A family without a picture gets an empty icon, so its row shows text alone.
    const QPixmap icon = pictures_.Family(code);
    return icon.isNull() ? QIcon() : QIcon(icon);
}

// ------------------------------------------------------------------ showing

void vlmGameListView::Reload() {
    // Clearing and filling below emit selection, resize and move signals. Without the flag,
    // clear() would report an empty selection to list_ before ShowSelection could read the old
    // one.
    updating_ = true;
    details_->clear();
    icons_->clear();
    const std::vector<vlmGameListItem>& items = list_.Items();
    for (size_t i = 0; i < items.size(); ++i) {
        const vlmGameListItem& item = items[i];
        const QIcon icon = IconOf(item.game->icon);
        auto* row = new QTreeWidgetItem(details_);
        for (int column = 0; column < vlmListColumn::kCount; ++column) {
            row->setText(column, QString::fromStdString(item.texts[size_t(column)]));
            if (IsNumberColumn(column))
                row->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        }
        row->setIcon(vlmListColumn::name, icon);
        // The handlers get an item and find its game through this number, which holds until the
        // next Reload.
        row->setData(0, Qt::UserRole, static_cast<int>(i));
        auto* entry = new QListWidgetItem(icon, QString::fromStdString(item.game->name), icons_);
        entry->setData(Qt::UserRole, static_cast<int>(i));
    }
    ApplyView();
    ApplyColumns();
    ShowSelection();
    FillPlayerBox();
    // The flag is dropped before Changed, so whatever the callback does to the widgets is handled
    // as usual.
    updating_ = false;
    Changed();
}

void vlmGameListView::ApplyView() {
    switch (list_.View()) {
    case vlmListView::largeIcons:
        icons_->setViewMode(QListView::IconMode);
        icons_->setFlow(QListView::LeftToRight);
        icons_->setIconSize(QSize(kFamilyIcon, kFamilyIcon));
        // Room for a name of three lines under the icon.
        icons_->setGridSize(QSize(112, 84));
        icons_->setWordWrap(true);
        break;
    case vlmListView::smallIcons:
        icons_->setViewMode(QListView::ListMode);
        icons_->setFlow(QListView::LeftToRight);
        icons_->setIconSize(QSize(kSmallIcon, kSmallIcon));
        icons_->setGridSize(QSize(176, 22));
        icons_->setWordWrap(false);
        break;
    // Takes the list view and also details, where the icon list is set up but stays hidden behind
    // the table.
    default:
        icons_->setViewMode(QListView::ListMode);
        icons_->setFlow(QListView::TopToBottom);
        icons_->setIconSize(QSize(kSmallIcon, kSmallIcon));
        icons_->setGridSize(QSize(176, 22));
        icons_->setWordWrap(false);
        break;
    }
    // Both flows wrap: the small icons fill rows, the list fills columns.
    icons_->setWrapping(true);
    icons_->setResizeMode(QListView::Adjust);
    icons_->setMovement(QListView::Static);
    stack_->setCurrentWidget(list_.View() == vlmListView::details ? static_cast<QWidget*>(details_)
                                                                  : static_cast<QWidget*>(icons_));
}

void vlmGameListView::ApplyColumns() {
    QHeaderView* header = details_->header();
    const vlmListColumnSettings& columns = list_.Columns();
    for (int column = 0; column < vlmListColumn::kCount; ++column)
        header->resizeSection(column, columns.widths[size_t(column)]);
    // Places are settled from left to right. A column moved to a place comes from further right,
    // so those already placed stay put. With three columns and the order 2, 0, 1, column 2 moves
    // from place 2 to 0, which pushes 0 and 1 to their places, and no other move is needed.
    for (int position = 0; position < vlmListColumn::kCount; ++position) {
        const int column = columns.order[size_t(position)];
        const int from = header->visualIndex(column);
        if (from != position) header->moveSection(from, position);
    }
    // The key holds both column and direction: a positive key is the column plus one, ascending,
    // and a negative one its bitwise complement, descending. So 3 means column 2 ascending, and -3
    // means column 2 descending, as ~(-3) is 2. The plus one leaves column 0 a key with a sign.
    const std::int32_t key = list_.SortKey();
    header->setSortIndicatorShown(key != vlmListSort::kNone);
    // This draws the arrow and nothing more: sorting is not switched on in the table, so the rows
    // keep the order of list_.
    if (key != vlmListSort::kNone)
        header->setSortIndicator(key > 0 ? key - 1 : ~key,
                                 key > 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
}

// The selection is set in both widgets, so a change of view finds the same game marked. A negative
// index leaves both without one.
void vlmGameListView::ShowSelection() {
    const int selected = list_.Selected();
    details_->clearSelection();
    icons_->clearSelection();
    if (selected < 0) return;
    // Rows are in list order, so the index finds the row directly; an index beyond the last row
    // gives null and is passed over.
    if (QTreeWidgetItem* row = details_->topLevelItem(selected)) {
        details_->setCurrentItem(row);
        details_->scrollToItem(row);
    }
    if (QListWidgetItem* entry = icons_->item(selected)) {
        icons_->setCurrentItem(entry);
        icons_->scrollToItem(entry);
    }
}

QAbstractItemView* vlmGameListView::CurrentView() const {
    return list_.View() == vlmListView::details ? static_cast<QAbstractItemView*>(details_)
                                                : static_cast<QAbstractItemView*>(icons_);
}

QString vlmGameListView::StatusText() const {
    return QString::fromStdString(list_.StatusText());
}

void vlmGameListView::Changed() {
    if (changed_) changed_();
}

// -------------------------------------------------------- the player's actions

void vlmGameListView::SelectionChanged(QAbstractItemView* view) {
    if (updating_) return;
    // Stays -1 when the player cleared the selection, and list_ is told that too. The other widget
    // catches up at the next Reload, which a change of view always brings.
    int index = -1;
    if (view == details_) {
        const QList<QTreeWidgetItem*> rows = details_->selectedItems();
        if (!rows.isEmpty()) index = IndexOf(rows.front());
    } else {
        const QList<QListWidgetItem*> entries = icons_->selectedItems();
        if (!entries.isEmpty()) index = IndexOf(entries.front());
    }
    list_.SelectItem(index);
    Changed();
}

void vlmGameListView::Activate(int index) {
    if (updating_ || index < 0) return;
    list_.Activate(index);
    // A game that opened closes the list; the window replaces it.
    if (!list_.IsClosed()) Reload();
}

// Carries out a command of the list and shows the result; false means the command is not one of
// these, and nothing was changed or reloaded.
bool vlmGameListView::Run(std::int32_t command) {
    switch (command) {
    case vlmCommandId::newGame:
        list_.New();
        break;
    case vlmCommandId::enter:
        list_.Enter();
        break;
    case vlmCommandId::random:
        list_.Random();
        break;
    case vlmCommandId::hint:
        list_.Hint();
        break;
    case vlmCommandId::rules:
        list_.Rules();
        break;
    case vlmCommandId::statistics:
        list_.Statistics();
        break;
    case vlmCommandId::backupStatistics:
        list_.Snapshot();
        break;
    case vlmCommandId::restoreStatistics:
        list_.UndoToSnapshot();
        break;
    case vlmCommandId::viewReset:
        list_.ResetView();
        break;
    case vlmCommandId::viewLargeIcons:
    case vlmCommandId::viewSmallIcons:
    case vlmCommandId::viewList:
    case vlmCommandId::viewDetails:
        // The distance from viewLargeIcons is the view's number, 0 for large icons itself. The
        // four ids must therefore stay in a row, in the same order as the views.
        list_.SetView(command - vlmCommandId::viewLargeIcons);
        break;
    default:
        return false;
    }
    // A command may have opened a game and closed the list; then there is nothing to fill again,
    // but the command still counts as handled.
    if (!list_.IsClosed()) Reload();
    return true;
}

// The reverse of ApplyColumns: place by place, it notes which column stands there. The whole order
// is read because moving one column shifts those it passes. Moves made by ApplyColumns itself are
// ignored.
void vlmGameListView::ColumnsChanged() {
    if (updating_) return;
    QHeaderView* header = details_->header();
    std::array<std::int32_t, vlmListColumn::kCount> order{};
    for (int position = 0; position < vlmListColumn::kCount; ++position)
        order[size_t(position)] = header->logicalIndex(position);
    list_.SetColumnOrder(order);
}

bool vlmGameListView::eventFilter(QObject* watched, QEvent* event) {
    // The second press of a double click comes as a different event type, so it does not clear the
    // flag. The press is only observed here and goes on to the header.
    if (watched == details_->header()->viewport() && event->type() == QEvent::MouseButtonPress)
        skipHeaderClick_ = false;
    if ((watched == details_ || watched == icons_) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Run(vlmCommandId::enter);
            // The key is used up, so the view does not act on it a second time.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ------------------------------------------------------------ the pop-up menu

std::unique_ptr<QMenu> vlmGameListView::CreatePopupMenu() {
    auto menu = std::make_unique<QMenu>(this);
    const std::vector<vlmCommandState> states = list_.MenuState();
    for (const vlmMenuItem& item : list_.PopupMenu()) {
        if (item.IsSeparator()) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QString::fromStdString(item.text));
        // The command travels with the action, so ShowPopup can run the choice without knowing the
        // menu's order.
        action->setData(item.command);
        // An item for which list_ gives no state stays enabled and without a check place, as
        // addAction made it.
        for (const vlmCommandState& state : states) {
            if (state.command != item.command) continue;
            action->setEnabled(state.enabled);
            // The views are a choice of one: each carries a check place.
            action->setCheckable(state.command >= vlmCommandId::viewLargeIcons &&
                                 state.command <= vlmCommandId::viewDetails);
            action->setChecked(state.checked);
        }
    }
    return menu;
}

void vlmGameListView::ShowPopup(QAbstractItemView* view, const QPoint& at) {
    const std::unique_ptr<QMenu> menu = CreatePopupMenu();
    // The position is in the viewport's coordinates, which in the table begin below the headings,
    // so it is mapped from there. exec waits for the choice and gives null when the menu is
    // dismissed.
    if (QAction* chosen = menu->exec(view->viewport()->mapToGlobal(at)))
        Run(chosen->data().toInt());
}

// ------------------------------------------------------------- the player box

QWidget* vlmGameListView::CreatePlayerBox(QWidget* parent) {
    // The box sits at a fixed place inside a wider empty widget, which keeps the space around it.
    // Adding kPlayerBoxY twice to the height leaves the same room below the box as above it.
    auto* gap = new QWidget(parent);
    gap->setFixedWidth(vlmGameList::kPlayerGap);
    auto* box = new QComboBox(gap);
    box->move(vlmGameList::kPlayerBoxX, vlmGameList::kPlayerBoxY);
    box->setFixedWidth(vlmGameList::kPlayerBoxWidth);
    gap->setMinimumHeight(box->sizeHint().height() + 2 * vlmGameList::kPlayerBoxY);
    playerBox_ = box;
    FillPlayerBox();
    // activated is sent for the player's own choice, not for setCurrentIndex, so filling the box
    // does not change the player.
    connect(box, &QComboBox::activated, this, [this](int index) { ChoosePlayer(index); });
    return gap;
}

void vlmGameListView::FillPlayerBox() {
    // Reload also runs in the constructor, before there is a box to fill.
    if (!playerBox_) return;
    // Reload calls this with updating_ already set, so the earlier value is put back; plain false
    // would lift the guard before Reload is done.
    const bool wasUpdating = updating_;
    updating_ = true;
    playerBox_->clear();
    for (const std::string& name : list_.PlayerNames())
        playerBox_->addItem(QString::fromStdString(name));
    playerBox_->setCurrentIndex(list_.CurrentPlayerIndex());
    updating_ = wasUpdating;
}

void vlmGameListView::ChoosePlayer(int index) {
    // Choosing the player who is already current does nothing, which saves a change of player and
    // a Reload.
    if (updating_ || index < 0 || index == list_.CurrentPlayerIndex()) return;
    const std::vector<std::string> names = list_.PlayerNames();
    // The names are fetched anew and may be fewer than when the box was filled, so the index is
    // checked against them.
    if (size_t(index) >= names.size()) return;
    list_.PlayerChanged(names[size_t(index)]);
    Reload();
}

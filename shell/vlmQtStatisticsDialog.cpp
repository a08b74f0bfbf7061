/*
 * Fills a tab strip, a result table and a summary list from a report model, and sets them in a
 * modal statistics window with a Clear button. The model decides the shown tally, the order of the
 * rows and the summary lines, and the widgets hold copies that are rebuilt from it. A tab change
 * goes to the model first, then to both lists, then to the owner's callback, while a click on a
 * header sorts the model and refills the table alone. Clear works through the model as well, and
 * its outcome tells the window whether to redraw and whether to close for a climb restart.
 */
#include "shell/vlmQtStatisticsDialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Only the disc scales with this value: the tick and the cross in OutcomeIcon have fixed
// coordinates drawn for 17 pixels and must be changed with it.
constexpr int kImageSide = 17;

// The result list's two images: a lost game's and a won game's.
QIcon OutcomeIcon(bool won) {
    QPixmap pixmap(kImageSide, kImageSide);
    // A new pixmap has undefined contents, so the corners outside the disc have to be cleared
    // first.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(won ? QColor(0, 150, 0) : QColor(200, 0, 0));
    // The disc is 14 wide, from 1.5 to 15.5, so its centre is 8.5, which is also the middle of the
    // cross drawn from 6 to 11.
    painter.drawEllipse(QRectF(1.5, 1.5, kImageSide - 3, kImageSide - 3));
    painter.setPen(QPen(Qt::white, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (won) {
        painter.drawPolyline(QPolygonF({QPointF(5, 9), QPointF(7.5, 11.5), QPointF(12, 6)}));
    } else {
        painter.drawLine(QPointF(6, 6), QPointF(11, 11));
        painter.drawLine(QPointF(11, 6), QPointF(6, 11));
    }
    return QIcon(pixmap);
}

// The longest summary lines a tally can give, so the list never clips them.
constexpr const char* kSummarySamples[] = {
    "Games: 0000000, Wins: 0000000, Losses: 0000000  (100.0%)",
    "Last 100 Games - Wins: 000, Losses: 000",
    "Highest Non-Winning Score: -0000000",
};

} // namespace

// The model is held by reference and must outlive the widget. Its tab titles must stand in the
// order of its Tab values, because a tab's index is cast straight to one.
vlmQtReportLists::vlmQtReportLists(vlmReportDialog& model, QWidget* parent)
    : QWidget(parent), model_(model), tabs_(new QTabBar(this)), results_(new QTableWidget(this)),
      summary_(new QListWidget(this)), won_(OutcomeIcon(true)), lost_(OutcomeIcon(false)) {
    clDialog::Bind(tabs_, 1017);
    clDialog::Bind(results_, 1013);
    clDialog::Bind(summary_, 1014);
    // The tabs keep the usual face on a coloured dialog.
    QPalette plain = tabs_->palette();
    plain.setColor(QPalette::Window, QApplication::palette().color(QPalette::Window));
    tabs_->setPalette(plain);
    // A game's name is shown as it is, never read as a mnemonic.
    for (const std::string& title : model_.TabTitles())
        tabs_->addTab(QString::fromStdString(title).replace('&', "&&"));
    tabs_->setCurrentIndex(model_.Shown());
    tabs_->setExpanding(false);

    const std::vector<vlmResultColumn>& columns = model_.Columns();
    results_->setColumnCount(static_cast<int>(columns.size()));
    int width = 0;
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        const vlmResultColumn& column = columns[static_cast<size_t>(i)];
        results_->setHorizontalHeaderItem(i, new QTableWidgetItem(column.title));
        // A title wider than its column (larger fonts) widens it.
        const int wanted = std::max<int>(
            column.width, results_->fontMetrics().horizontalAdvance(column.title) + 24);
        // The 24 pixels are room around the title: a title of 80 in a column of 90 asks for 104
        // and gets it, while a title of 50 leaves the column at 90.
        results_->setColumnWidth(i, wanted);
        width += wanted;
    }
    results_->verticalHeader()->hide();
    results_->setShowGrid(true);
    results_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    results_->setSelectionBehavior(QAbstractItemView::SelectRows);
    results_->setSelectionMode(QAbstractItemView::SingleSelection);
    results_->setIconSize(QSize(kImageSide, kImageSide));
    results_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Room is kept for the bar (the minimum width below); it shows only when
    // the rows need it.
    results_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    results_->horizontalHeader()->setSectionsClickable(true);
    results_->horizontalHeader()->setHighlightSections(false);
    // With the horizontal bar off, the minimum width has to hold all columns, both frame edges and
    // the vertical bar, or the last column could be cut when that bar appears.
    results_->setMinimumWidth(width + results_->verticalScrollBar()->sizeHint().width() +
                              2 * results_->frameWidth());
    results_->setMinimumHeight(results_->fontMetrics().height() * 12);

    int summaryWidth = 0;
    for (const char* sample : kSummarySamples)
        summaryWidth = std::max(summaryWidth, summary_->fontMetrics().horizontalAdvance(sample));
    summary_->setMinimumWidth(summaryWidth + 16 + 2 * summary_->frameWidth());
    summary_->setSelectionMode(QAbstractItemView::NoSelection);
    summary_->setFocusPolicy(Qt::NoFocus);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tabs_);
    auto* lists = new QHBoxLayout;
    lists->setSpacing(6);
    lists->addWidget(results_, 1);
    lists->addWidget(summary_, 1);
    layout->addLayout(lists, 1);

    // Connected only after the tabs are filled, because adding the first tab already emits this
    // signal. The test drops the index -1 of an empty strip and a tab the model shows already.
    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
        if (index < 0 || index == model_.Shown()) return;
        model_.ShowTab(static_cast<vlmReportDialog::Tab>(index));
        Show();
        if (changed_) changed_();
    });
    connect(results_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        model_.SortBy(column);
        ShowRows();
    });
    Show();
}

// The signal blocker keeps a move of the strip that follows the model from coming back as a tab
// change made by the player.
void vlmQtReportLists::Show() {
    if (tabs_->currentIndex() != model_.Shown()) {
        const QSignalBlocker quiet(tabs_);
        tabs_->setCurrentIndex(model_.Shown());
    }
    ShowRows();
    summary_->clear();
    for (const std::string& line : model_.Summary())
        summary_->addItem(QString::fromStdString(line));
}

// Builds every cell anew from the model's rows, with painting held back until the table is
// complete.
void vlmQtReportLists::ShowRows() {
    const std::vector<vlmResultRow>& rows = model_.Rows();
    const int columns = results_->columnCount();
    results_->setUpdatesEnabled(false);
    results_->clearContents();
    results_->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const vlmResultRow& row = rows[static_cast<size_t>(r)];
        // The order here must match the model's columns. With three columns the loop below stops
        // after the game, and no date cell is made.
        const std::string* cells[] = {&row.score, &row.time, &row.game, &row.date};
        for (int c = 0; c < columns && c < 4; ++c) {
            auto* item = new QTableWidgetItem(QString::fromStdString(*cells[c]));
            if (c == 0) item->setIcon(row.won ? won_ : lost_);
            results_->setItem(r, c, item);
        }
    }
    results_->setUpdatesEnabled(true);
}

vlmQtStatisticsDialog::vlmQtStatisticsDialog(vlmStatistics& statistics, bool showDates,
                                             bool climbMode, bool overGame, vlmPrompter& prompter,
                                             QWidget* owner)
    : clDialog(owner, "Statistics"), model_(statistics, showDates, climbMode, overGame),
      prompter_(prompter) {
    setWindowTitle(QString::fromStdString(model_.Caption()));
    auto* layout = new QVBoxLayout(this);
    lists_ = new vlmQtReportLists(model_, this);
    layout->addWidget(lists_, 1);
    QDialogButtonBox* buttons = MakeButtons("OK");
    clear_ = buttons->addButton("&Clear", QDialogButtonBox::ResetRole);
    Bind(clear_, kClear);
    // An auto-default button takes over Enter when it has the focus, which Clear must not do.
    clear_->setAutoDefault(false);
    layout->addWidget(buttons);
    clear_->setEnabled(model_.ClearEnabled());
    lists_->OnTabChanged([this] { clear_->setEnabled(model_.ClearEnabled()); });
    connect(clear_, &QPushButton::clicked, this, [this] { Clear(); });
}

// A refused Clear leaves the window untouched. Otherwise the lists and the button follow the model
// again, and an emptied climb also closes the window, with the flag set first for the caller to
// read.
void vlmQtStatisticsDialog::Clear() {
    const vlmStatisticsDialog::Cleared cleared = model_.Clear(prompter_);
    if (cleared == vlmStatisticsDialog::Cleared::no) return;
    lists_->Show();
    clear_->setEnabled(model_.ClearEnabled());
    if (cleared == vlmStatisticsDialog::Cleared::restartClimb) {
        restartClimb_ = true;
        QDialog::accept();
    }
}

bool vlmShowStatistics(vlmStatistics& statistics, bool showDates, bool climbMode, bool overGame,
                       vlmPrompter& prompter, QWidget* owner) {
    vlmQtStatisticsDialog dialog(statistics, showDates, climbMode, overGame, prompter, owner);
    dialog.Run();
    return dialog.RestartClimb();
}

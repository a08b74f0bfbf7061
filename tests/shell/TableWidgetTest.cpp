// The table in a real window under Qt's test events: FreeCell 1 dealt, a
// card dragged to a cell, cards double-clicked until an ace reaches a
// foundation, the move undone by its accelerator; the widget must show the
// display's pixels exactly (the surface's rows are stored bottom-up) and
// its panes the game's texts. Screenshots of each step are kept in
// build/artifacts/shell/ for a person to look at.
#include "DialogTestSupport.h"
#include "definitions/vlmGameCatalogue.h"
#include "engine/vlmTableText.h"
#include "playerdata/vlmMemorySettingsStore.h"
#include "playerdata/vlmOptions.h"
#include "playerdata/vlmPrompter.h"
#include "shell/clDialog.h"
#include "shell/vlmGameHost.h"
#include "shell/vlmPictureFile.h"
#include "tests/playerdata/PlayerDataTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using shelltest::App;

class Yes final : public vlmPrompter {
public:
    std::optional<std::string> PickFolder(const std::string&) override { return std::nullopt; }
    bool Ask(const std::string&, const std::string&) override { return true; }
    void Tell(const std::string&, const std::string&) override {}
};

struct Window {
    QApplication& app = App(); // before any picture is made
    playerdatatest::TempFolder dir;
    vlmMemorySettingsStore store;
    vlmOptions options{store};
    vlmGameCatalogue catalogue;
    Yes yes;
    std::vector<vlmSound> sounds;
    vlmMainWindow window{vlmInterfaceParts(
        vlmInterfaceCuts::From(vlmReadPicture(QString(QUILLON_BUILD_DATA) + "/quillon.iface")))};
    std::unique_ptr<vlmGameHost> host;

    Window() {
        options.CreatePlayer("Ann");
        options.global.player = "Ann";
        options.LoadPlayer();
        options.player.autosave = false;
        if (!catalogue.Load(std::string(QUILLON_BUILD_DATA) + "/quillon.vlmgames"))
            throw std::runtime_error("no catalogue in " QUILLON_BUILD_DATA);
        host = std::make_unique<vlmGameHost>(
            vlmGameHost::Parts{window, options, catalogue, yes, QUILLON_BUILD_DATA,
                               [this](const std::string& player) {
                                   return vlmPlayerContext{&store, player, dir / player};
                               },
                               [this](vlmSound sound) { sounds.push_back(sound); }});
        window.OnCommand([this](std::int32_t command) { host->Dispatch(command); });
    }
    ~Window() { host.reset(); }

    vlmGameScreen& Screen() { return *host->Screen(); }
    vlmSolitaireGame& Game() { return Screen().Session().Game(); }
    QWidget* Viewport() { return host->Table().viewport(); }
    vlmPile& Pile(std::int32_t type, std::int32_t index) { return *Game().PileAt(type, index); }
    std::string Top(std::int32_t type, std::int32_t index) {
        const vlmCard* top = Pile(type, index).Top();
        return top ? vlmCardName(*top) : "-";
    }
    // A point of the viewport on the uncovered part of a card (the top card
    // by default) or on an empty pile's place.
    QPoint On(std::int32_t type, std::int32_t index, std::int32_t card = -1) {
        const vlmPile& pile = Pile(type, index);
        const clRect r =
            pile.Count() == 0
                ? Screen().Graphics().PileRect(pile)
                : Screen().Graphics().CardRect(*pile.At(card < 0 ? pile.TopIndex() : card));
        const clRect w = host->Display().Layout().SurfaceToWindow(r);
        const qreal ratio = Viewport()->devicePixelRatioF();
        return QPoint(static_cast<int>((w.x + w.width / 2) / ratio),
                      static_cast<int>((w.y + 6) / ratio));
    }
    void DoubleClick(QPoint at) {
        QTest::mouseDClick(Viewport(), Qt::LeftButton, {}, at);
        FinishFlights();
    }
    void FinishFlights() {
        Screen().Graphics().FinishAnimation();
        host->Table().Flush();
    }
    // The widget as painted, and whether it shows the surface as it is.
    QImage Shot(const char* name) {
        QApplication::processEvents();
        const QImage image = Viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QString folder = QString(QUILLON_ARTIFACTS) + "/shell";
        QDir().mkpath(folder);
        const qreal ratio = Viewport()->devicePixelRatioF();
        image.save(folder + "/" + name + (ratio == 1 ? "" : "@" + QString::number(ratio) + "x") +
                   ".png");
        return image;
    }
    bool ShowsSurface(const QImage& shot) {
        const clImage& surface = host->Display().Surface();
        const vlmTableLayout& layout = host->Display().Layout();
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const uint8_t* p = surface.Pixel(x + layout.ScrollX(), y + layout.ScrollY());
                if (shot.pixel(x, y) != qRgb(p[2], p[1], p[0])) {
                    ADD_FAILURE() << "first difference at " << x << "," << y;
                    return false;
                }
            }
        return true;
    }
};

} // namespace

TEST(TableWidget, FreeCellOneDragDoubleClickAndUndoInTheWindow) {
    Window w;
    ASSERT_TRUE(w.host->Open("FreeCell"));
    w.Screen().Control().Select(1);
    // Automatic play would carry the aces home by itself.
    for (const vlmCommandState& state : w.Screen().MenuState())
        if (state.command == vlmCommandId::autoPlay && state.checked)
            w.window.Run(vlmCommandId::autoPlay);
    w.window.resize(900, 700);
    w.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window));
    EXPECT_EQ(w.window.windowTitle(), "Quillon: FreeCell [Ann]");
    // The table is laid out in device pixels: a high-DPI screen gets larger
    // cards drawn at their own size, not small ones blown up.
    const qreal ratio = w.Viewport()->devicePixelRatioF();
    EXPECT_EQ(w.host->Display().Layout().TableArea().width, qRound(w.Viewport()->width() * ratio));
    EXPECT_EQ(w.window.PaneText(0), "Game #1");
    ASSERT_EQ(w.Top(vlmPileType::tableau, 0), "6S");
    EXPECT_TRUE(w.ShowsSurface(w.Shot("1-dealt")));

    // 6S dragged from T0 onto the first cell.
    const QPoint from = w.On(vlmPileType::tableau, 0);
    const QPoint cell = w.On(vlmPileType::reserve, 0);
    QTest::mousePress(w.Viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(w.Viewport(), from + QPoint(30, 40));
    EXPECT_TRUE(w.Screen().Input().Dragging());
    EXPECT_TRUE(w.ShowsSurface(w.Shot("2-dragging")));
    QTest::mouseMove(w.Viewport(), cell);
    QTest::mouseRelease(w.Viewport(), Qt::LeftButton, {}, cell);
    EXPECT_EQ(w.Top(vlmPileType::reserve, 0), "6S");
    EXPECT_EQ(w.Pile(vlmPileType::tableau, 0).Count(), 6);
    EXPECT_TRUE(w.ShowsSurface(w.Shot("3-dragged")));

    // T5 ends AC 2C 3D: two double clicks clear the ace, the third sends it home.
    w.DoubleClick(w.On(vlmPileType::tableau, 5));
    w.DoubleClick(w.On(vlmPileType::tableau, 5));
    ASSERT_EQ(w.Top(vlmPileType::tableau, 5), "AC");
    w.DoubleClick(w.On(vlmPileType::tableau, 5));
    ASSERT_EQ(w.Top(vlmPileType::foundation, 0), "AC");
    EXPECT_TRUE(w.ShowsSurface(w.Shot("4-ace-home")));
    EXPECT_FALSE(w.sounds.empty());

    QTest::keyClick(&w.window, Qt::Key_Z, Qt::ControlModifier);
    w.FinishFlights();
    EXPECT_EQ(w.Top(vlmPileType::tableau, 5), "AC");
    EXPECT_EQ(w.Pile(vlmPileType::foundation, 0).Count(), 0);
    EXPECT_TRUE(w.ShowsSurface(w.Shot("5-undone")));
    EXPECT_EQ(w.Game().History().Count(), 4);
}

TEST(TableWidget, ASmallWindowScrollsTheTable) {
    Window w;
    w.options.player.minsize = w.options.player.maxsize = 1; // Huge cards
    ASSERT_TRUE(w.host->Open("FreeCell"));
    w.window.resize(500, 400);
    w.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window));
    QScrollBar* bar = w.host->Table().horizontalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum() / 2);
    EXPECT_EQ(w.host->Display().Layout().ScrollX(), bar->maximum() / 2);
    EXPECT_TRUE(w.ShowsSurface(w.Shot("6-scrolled")));
}

TEST(TableWidget, SelectDealsTheNumberTyped) {
    Window w;
    ASSERT_TRUE(w.host->Open("FreeCell"));
    w.window.show();
    // Once the game-number dialog is up: the number typed, then Play.
    QTimer typing;
    QObject::connect(&typing, &QTimer::timeout, [&typing] {
        QWidget* dialog = QApplication::activeModalWidget();
        auto* field = dialog ? dialog->findChild<QLineEdit*>(clDialog::NameOf(1026)) : nullptr;
        auto* play = dialog ? dialog->findChild<QPushButton*>(clDialog::NameOf(1)) : nullptr;
        if (!field || !play || !dialog->isVisible()) return;
        typing.stop();
        field->selectAll();
        QTest::keyClicks(field, "617");
        play->click();
    });
    typing.start(10);
    w.window.Run(vlmCommandId::select);
    EXPECT_EQ(w.Game().GameNumber(), 617);
    EXPECT_EQ(w.window.PaneText(0), "Game #617");
}

TEST(TableWidget, TheCardSetMenuSwitchesTheSetAndTicksIt) {
    Window w;
    ASSERT_TRUE(w.host->Open("FreeCell"));
    w.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window));
    vlmCardSetList* sets = w.host->Display().CardSets();
    ASSERT_TRUE(sets);
    const int large = sets->Find("largeprint.cards");
    const int standard = sets->Find("quillon.cards");
    ASSERT_GE(large, 0);
    ASSERT_GE(standard, 0);
    // The menu items of the two sets, by their descriptions.
    auto item = [&](int index) -> QAction* {
        const QString text = QString::fromStdString(sets->Sets()[size_t(index)].description);
        for (QAction* action : w.window.findChildren<QAction*>())
            if (action->text() == text) return action;
        return nullptr;
    };
    ASSERT_TRUE(item(large) && item(standard));
    EXPECT_TRUE(item(standard)->isChecked());

    w.window.Run(vlmCommandId::cardSetFirst + large);
    EXPECT_EQ(w.options.player.cardset, "largeprint.cards");
    EXPECT_EQ(w.host->Display().CardChoice()->cardset, "largeprint.cards");
    EXPECT_TRUE(item(large)->isChecked());
    EXPECT_FALSE(item(standard)->isChecked());
    EXPECT_TRUE(w.ShowsSurface(w.Shot("7-large-print-set")));
}

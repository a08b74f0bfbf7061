// The card-back chooser and Custom Card Size opened offscreen: the strip's
// cells probed for the selection's yellow and the empty cells' grey, a
// press selecting, the scroll bar, OK and Cancel; the size dialog's sides.
#include "DialogTestSupport.h"
#include "shell/vlmQtCardBackDialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using shelltest::App;
using shelltest::Screenshot;

class Backs final : public vlmBackSetHost {
public:
    // The set's name decides how many backs there are: 20 for Many, which need scrolling, and 5
    // for anything else, which fit the strip.
    int UseBackSet(const std::string& description) override {
        return description == "Many" ? 20 : 5;
    }
    int CurrentBack() const override { return back; }
    void SetBack(int index) override { back = index; }
    // Starts at 1 so the first selection is the second cell; OK writes the new choice here.
    int back = 1;
};

// One flat colour per back, so any pixel tells which back it is: the hue is 37 for back 1 and 111
// for back 3.
QImage Back(int i) {
    QImage image(40, 56, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((i * 37) % 360, 200, 160));
    return image;
}

TEST(CardBackDialog, StripCellsPressAndScroll) {
    App();
    Backs host;
    vlmCardBackDialog model(host, {"Five", "Many"}, "Five", 5);
    vlmQtCardBackDialog dialog(model, {40, 56}, Back, nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QWidget* strip = dialog.findChild<QWidget*>(clDialog::NameOf(1031));
    // Six cells, each the 40 x 56 card with 2 pixels around it: 44 x 60, so 264 x 60 in all.
    ASSERT_EQ(strip->size(), QSize(6 * 44, 60));
    EXPECT_FALSE(dialog.findChild<QScrollBar*>(clDialog::NameOf(1032))->isEnabled());
    QImage shown = strip->grab().toImage();
    EXPECT_EQ(shown.pixelColor(44 + 1, 1), QColor(255, 255, 0)) << "the selected cell's frame";
    EXPECT_EQ(shown.pixelColor(1, 1), QColor(64, 64, 64));
    EXPECT_EQ(shown.pixelColor(5 * 44 + 20, 30), QColor(64, 64, 64)) << "the sixth cell is empty";
    // x = 66 is the middle of the card in the second cell, inside its frame.
    EXPECT_EQ(shown.pixelColor(44 + 2 + 20, 30), Back(1).pixelColor(0, 0));
    // x = 142 lies in the fourth cell, 132 to 175, so back 3 is selected.
    QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(3 * 44 + 10, 20));
    EXPECT_EQ(model.Selected(), 3);

    dialog.findChild<QComboBox*>(clDialog::NameOf(1033))->setCurrentText("Many");
    auto* scroll = dialog.findChild<QScrollBar*>(clDialog::NameOf(1032));
    EXPECT_TRUE(scroll->isEnabled());
    // 20 backs less the 6 in view.
    EXPECT_EQ(scroll->maximum(), 14);
    scroll->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(model.First(), 6);
    EXPECT_TRUE(Screenshot(dialog, "card-backs"));
    // The third cell now shows back 6 + 2 = 8, and Return acts as OK and hands it to the host.
    QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(2 * 44 + 10, 20));
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_EQ(host.back, 8);
}

TEST(CustomSizeDialog, OnlyTheChosenSideIsEnabledAndOkNeedsASize) {
    App();
    auto side = vlmCustomSizeDialog::Side::native;
    vlmCustomSizeDialog model({{71, 96}, {150, 200}}, {90, 120}, side);
    vlmQtCustomSizeDialog dialog(model, nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* combo = dialog.findChild<QComboBox*>();
    // Sets are numbered from 0, so the second size is Set #1.
    EXPECT_EQ(combo->itemText(1), "Set #1: 150 x 200");
    auto edits = dialog.findChildren<QLineEdit*>();
    ASSERT_EQ(edits.size(), 2);
    EXPECT_FALSE(edits[0]->isEnabled());
    // The labels of the fields grey with them.
    auto label = [&](const char* text) {
        for (QLabel* l : dialog.findChildren<QLabel*>())
            if (l->text() == text) return l;
        // The cast gives both returns of the lambda the same type, which its deduced return type
        // needs.
        return static_cast<QLabel*>(nullptr);
    };
    ASSERT_TRUE(label("&Width:") && label("&Height:"));
    EXPECT_FALSE(label("&Width:")->isEnabled());
    for (QRadioButton* radio : dialog.findChildren<QRadioButton*>())
        if (radio->text() == "C&ustom size:") radio->click();
    EXPECT_TRUE(edits[0]->isEnabled());
    EXPECT_TRUE(label("&Height:")->isEnabled());
    EXPECT_FALSE(combo->isEnabled());
    edits[0]->selectAll();
    // The selected text is replaced, so the width reads 0, which is no size.
    QTest::keyClicks(edits[0], "0");
    auto* ok = dialog.findChild<QPushButton*>(clDialog::NameOf(1));
    EXPECT_FALSE(ok->isEnabled());
    edits[0]->selectAll();
    QTest::keyClicks(edits[0], "100");
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_TRUE(Screenshot(dialog, "custom-size"));
    dialog.accept();
    const auto result = model.Accept();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->size.width, 100);
    // The height was never edited and keeps the 120 the dialog was given.
    EXPECT_EQ(result->size.height, 120);
}

} // namespace

// The Options sheet opened offscreen: every page shown, screenshotted and
// driven through its main path; Apply follows the changed-checks, OK applies
// every page shown, Cancel nothing.
#include "DialogTestSupport.h"
#include "definitions/vlmGameInfo.h"
#include "playerdata/vlmMemorySettingsStore.h"
#include "playerdata/vlmPlayers.h"
#include "shell/vlmQtOptionsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using shelltest::App;
using shelltest::Screenshot;

// Writes each call down as a word with a space after it, so one string comparison checks which
// calls came, how often and in what order.
class Host final : public vlmOptionsHost {
public:
    explicit Host(vlmOptions& options) : options_(options) {}
    void Refresh() override { calls += "refresh "; }
    void ReloadCards() override { calls += "reload "; }
    // Switching is really done, not only noted, so that the test can afterwards read from the
    // store what the switch saved for the player left behind. The second argument is ignored.
    void SwitchPlayer(const std::string& name, bool) override {
        calls += "switch " + name + " ";
        vlmSwitchPlayer(options_, name);
    }
    std::string calls;

private:
    vlmOptions& options_;
};

// A sound source where each kind is on with a file of its own, kind 4 with "sound4.wav". Only
// SwitchOff leaves a trace, in the order of the calls; the other changes are dropped.
class Sounds final : public vlmSoundSettings {
public:
    std::optional<Setting> Get(int kind) const override { return Setting{DefaultFile(kind), true}; }
    std::string DefaultFile(int kind) const override {
        return "sound" + std::to_string(kind) + ".wav";
    }
    void SetFile(int, const std::string&) override {}
    void SwitchOff(int kind) override { off.push_back(kind); }
    void SetSwitch(bool) override {}
    void PlayFile(const std::string&) override {}
    std::vector<int> off;
};

// The order of the members matters: the options refer to the store, the host to the options, and
// the sources to host and sounds. Members are built in the order declared, so moving one up would
// bind a reference to something not yet built.
struct Fixture {
    vlmMemorySettingsStore store;
    vlmOptions options{store};
    Host host{options};
    Sounds sounds;
    vlmOptionsSources sources{
        host,    sounds, {{"Standard", "quillon.cards"}, {"Big", "big.cards"}},
        nullptr, {},     {"felt.png"},
        "",      {}};

    Fixture() {
        for (const char* name : {"Ann", "Bob"}) options.CreatePlayer(name);
        // LoadPlayer takes no name, so the current player has to be set before it is called.
        options.global.player = "Ann";
        options.LoadPlayer();
    }
};

// Controls are known by number, which NameOf turns into the object name. The search covers all
// pages of the sheet and gives null when the number is absent or belongs to another widget type.
template <class T> T* Find(QWidget& w, int number) {
    return w.findChild<T*>(clDialog::NameOf(number));
}

// A click on a check box's or radio's indicator (a stretched box is empty
// in its middle).
void Tick(QWidget* box) {
    // 8 pixels from the left edge and halfway down lies on the indicator, however wide the layout
    // has made the box.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}

// Walks one sheet through all pages; the changes from the second page on stay unapplied until
// accept() at the end, whose result is read from the store.
TEST(OptionsDialog, EveryPageOpensAndApplyFollowsTheChanges) {
    App();
    Fixture f;
    std::unique_ptr<clPropertySheet> sheet(vlmMakeOptionsSheet(f.options, f.sources, nullptr));
    sheet->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet.get()));
    auto* tabs = sheet->findChild<QTabWidget*>();
    ASSERT_EQ(tabs->count(), 6);
    QPushButton* apply = nullptr;
    // The button has no number here, so it is found by its text, the mnemonic's ampersand
    // included.
    for (QPushButton* button : sheet->findChildren<QPushButton*>())
        if (button->text() == "&Apply") apply = button;
    ASSERT_NE(apply, nullptr);
    EXPECT_FALSE(apply->isEnabled());

    const char* names[] = {"options-general",    "options-interface", "options-graphics",
                           "options-background", "options-audio",     "options-players"};
    // Besides taking pictures, this shows every page once, and filling in a page's controls must
    // not count as a change by the player.
    for (int i = 0; i < 6; ++i) {
        tabs->setCurrentIndex(i);
        EXPECT_TRUE(Screenshot(*sheet, names[i])) << names[i];
    }
    EXPECT_FALSE(apply->isEnabled()) << "opening pages changes nothing";

    tabs->setCurrentIndex(0);
    Tick(Find<QCheckBox>(*sheet, 1044));
    EXPECT_TRUE(apply->isEnabled());
    // Applying writes the option, turns the button gray again and refreshes the host exactly once,
    // with no reload of cards and no switch of player.
    QTest::mouseClick(apply, Qt::LeftButton);
    EXPECT_TRUE(f.options.player.keyboard);
    EXPECT_FALSE(apply->isEnabled());
    EXPECT_EQ(f.host.calls, "refresh ");

    tabs->setCurrentIndex(1);
    // Turns the tool bar off. The labels box reacts at once, while the stored value follows only
    // when the sheet is accepted.
    Tick(Find<QCheckBox>(*sheet, 1045));
    EXPECT_FALSE(Find<QCheckBox>(*sheet, 1046)->isEnabled()) << "labels follow the tool bar";

    tabs->setCurrentIndex(2);
    auto* size = Find<QComboBox>(*sheet, 1036);
    EXPECT_EQ(size->count(), 6);
    // The chosen row is itself the stored value: row 2 is read back as minsize 2 at the end.
    size->setCurrentIndex(2);
    EXPECT_TRUE(apply->isEnabled());

    tabs->setCurrentIndex(3);
    EXPECT_FALSE(Find<QRadioButton>(*sheet, 1059)->isVisible()) << "no global choice on the list";
    // This choice opens the combo box 1064 and closes the button 1063 that belongs to another
    // choice; it is stored as background 4.
    Tick(Find<QRadioButton>(*sheet, 1062));
    EXPECT_TRUE(Find<QComboBox>(*sheet, 1064)->isEnabled());
    EXPECT_FALSE(Find<QPushButton>(*sheet, 1063)->isEnabled());

    tabs->setCurrentIndex(4);
    // Row 4 stands for sound kind 4, and the tick that follows switches that kind off; the host's
    // record must then be exactly {4}.
    Find<QComboBox>(*sheet, 1002)->setCurrentIndex(4);
    Tick(Find<QCheckBox>(*sheet, 1070));
    EXPECT_TRUE(f.sounds.off.empty()) << "the card sound stays until Apply";

    tabs->setCurrentIndex(5);
    auto* players = Find<QListWidget>(*sheet, 1001);
    // The first row, Ann, is the current player, for whom this button is off; row 1 is Bob, and
    // selecting him enables it.
    EXPECT_FALSE(Find<QPushButton>(*sheet, 1073)->isEnabled());
    players->setCurrentRow(1);
    EXPECT_TRUE(Find<QPushButton>(*sheet, 1073)->isEnabled());
    EXPECT_TRUE(Screenshot(*sheet, "options-players-other"));

    sheet->accept();
    // Switching to Bob stored Ann's options as the pages before had set them.
    const auto ann = vlmOptions::PlayerKey("Ann");
    // Read from the store, because the options in memory belong to Bob by now.
    EXPECT_EQ(f.store.ReadNumber(ann, "toolbar"), 0u);
    EXPECT_EQ(f.store.ReadNumber(ann, "minsize"), 2u);
    EXPECT_EQ(f.store.ReadNumber(ann, "background"), 4u);
    EXPECT_EQ(f.sounds.off, std::vector<int>{4});
    EXPECT_EQ(f.options.global.player, "Bob") << "OK makes the selected player current";
}

// The tick changes only the box on the page. Escape closes the sheet with the option still on and
// without a single call to the host.
TEST(OptionsDialog, CancelAppliesNothing) {
    App();
    Fixture f;
    std::unique_ptr<clPropertySheet> sheet(vlmMakeOptionsSheet(f.options, f.sources, nullptr));
    sheet->show();
    Tick(Find<QCheckBox>(*sheet, 1039));
    QTest::keyClick(sheet.get(), Qt::Key_Escape);
    EXPECT_TRUE(f.options.player.autosave);
    EXPECT_EQ(f.host.calls, "");
}

} // namespace

#include "DialogTestSupport.h"
#include "shell/vlmDataMessages.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A message comes while a game step or a paint is under way: the box waits
// for the event loop, and the same text is shown once however often it comes.
TEST(DataMessages, ShownFromTheEventLoopOncePerText) {
    shelltest::App();
    std::vector<std::string> shown;
    QWidget window;
    {
        vlmDataMessages messages([&](QWidget* owner, const std::string& text) {
            EXPECT_EQ(owner, &window);
            shown.push_back(text);
        });
        messages.SetOwner(&window);
        messages.Tell("freecell.log was damaged");
        messages.Tell("freecell.log was damaged");
        messages.Tell("the result could not be written");
        EXPECT_TRUE(shown.empty()) << "not from inside the step that told it";
        QCoreApplication::processEvents();
        EXPECT_EQ(shown, (std::vector<std::string>{"freecell.log was damaged",
                                                   "the result could not be written"}));
        messages.Tell("freecell.log was damaged");
        messages.TellNow("the result could not be written");
        messages.TellNow("settings damaged");
        messages.Tell("");
        QCoreApplication::processEvents();
        EXPECT_EQ(shown.size(), 3u);
        messages.Tell("pending when the window goes");
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(shown.size(), 3u);
}

} // namespace

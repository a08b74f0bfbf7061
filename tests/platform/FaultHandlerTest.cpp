// Processor faults end the program with a report appended to the error
// file: a real division by zero and a real write to address 0 (raised in
// assembly, so the sanitizers do not catch them first), the descriptions of
// the fault table, and the report of an unidentified error.
#include "platform/vlmFaultHandler.h"
#include "tests/platform/ProcessorFaults.h"
#include "tests/playerdata/PlayerDataTestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

using faulttest::DivideByZero;
using faulttest::WriteToAddressZero;
using playerdatatest::ReadText;
using playerdatatest::TempFolder;

// Counts the places where `part` begins. The search resumes one character after each hit, so
// overlapping matches count too: "aa" is found twice in "aaa".
int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

} // namespace

#if defined(__x86_64__)
TEST(FaultHandler, AFaultEndsTheProgramWithAReportAppended) {
    TempFolder dir;
    // Both faults below share this file, so the second report must be added behind the first and
    // not replace it.
    const std::string file = vlmFault::ErrorFileIn(dir.Path());
    // EXPECT_EXIT runs the block in a child process, so neither the installed handler nor the
    // fault touches the test program, while the file the child wrote stays for the parent to read.
    // The parent sees just the low 8 bits of an exit code, hence the cast of kFaultExit.
    EXPECT_EXIT(
        {
            vlmFault::Install({file, ""});
            DivideByZero();
        },
        testing::ExitedWithCode(static_cast<unsigned char>(vlmFault::kFaultExit)), "");
    EXPECT_EXIT(
        {
            vlmFault::Install({file, ""});
            WriteToAddressZero();
        },
        testing::ExitedWithCode(static_cast<unsigned char>(vlmFault::kFaultExit)), "");
    const std::string report = ReadText(file);
    EXPECT_EQ(Count(report, "Quillon 4.40 error - "), 2) << report;
    EXPECT_EQ(Count(report, "-----\n"), 2) << "two runs, two reports";
    // The codes are those Windows uses: C0000094 for an integer division by zero, C0000005 for an
    // access violation. They have to be reported for real faults of this processor too.
    EXPECT_NE(report.find("Exception code: C0000094\n"), std::string::npos) << report;
    EXPECT_NE(report.find("Exception code: C0000005\n"), std::string::npos) << report;
    EXPECT_NE(report.find("Exception parameters: 2\n    00000001\n    00000000\n"),
              std::string::npos)
        << "a write, to address 0\n"
        << report;
    EXPECT_NE(report.find("Registers:\n  RAX="), std::string::npos);
}
#endif

TEST(FaultHandler, DescriptionsFollowTheFaultTable) {
    struct Case {
        vlmFault::Record record;
        const char* text;
    };
    // In each record the first number is the code, the third the address and the fourth how many
    // parameters follow. For C0000005 the first parameter picks the wording, 0 for reading, 1 for
    // writing and anything else shown as a number, and the second is the address touched.
    // Addresses are padded to 8 hex digits, but a longer one such as 7FFF12345678 is shown whole.
    // A code with no description of its own falls back to "Exception code".
    const Case cases[] = {
        {{0xC0000094, 0, 0x401000, 0, {}}, "Integer divide by zero at 00401000\n"},
        {{0xC0000005, 0, 0x401234, 2, {1, 0}},
         "Access violation at 00401234: writing to address 00000000\n"},
        {{0xC0000005, 0, 0x401234, 2, {0, 0x10}},
         "Access violation at 00401234: reading from address 00000010\n"},
        {{0xC0000005, 0, 0x1, 2, {8, 0x20}},
         "Access violation at 00000001: accessing (8) address 00000020\n"},
        {{0xC00000FD, 0, 0x7FFF12345678, 0, {}}, "Stack overflow at 7FFF12345678\n"},
        {{0xE06D7363, 0, 0x10, 0, {}}, "Exception code E06D7363 at 00000010\n"},
    };
    for (const Case& c : cases) {
        char text[520];
        vlmFault::Describe(c.record, text, sizeof text);
        EXPECT_STREQ(text, c.text);
    }
    char message[1024];
    vlmFault::MessageText(&cases[0].record, message, sizeof message);
    // rfind with position 0 can match at the very start alone, so a result of 0 means the message
    // begins with this text.
    EXPECT_EQ(std::string(message).rfind("The following error has occurred in Quillon:\n\t"
                                         "Integer divide by zero at 00401000\n",
                                         0),
              0u);
    EXPECT_NE(std::string(message).find("The program will now exit."), std::string::npos);
}

TEST(FaultHandler, AnUnidentifiedErrorReportsWithoutDetails) {
    TempFolder dir;
    const std::string file = vlmFault::ErrorFileIn(dir.Path());
    // ReportUnidentified has to return here: the exit code 0 comes from the std::exit after it,
    // where a processor fault would have ended the child with kFaultExit.
    EXPECT_EXIT(
        {
            vlmFault::Install({file, ""});
            vlmFault::ReportUnidentified();
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
    const std::string report = ReadText(file);
    EXPECT_NE(report.find(" - "), std::string::npos);
    // The first line is the heading, whose text varies, so just its " - " is checked. Everything
    // after it is compared exactly, which also proves that no code, address or registers are
    // listed.
    const auto body = report.find('\n');
    ASSERT_NE(body, std::string::npos);
    EXPECT_EQ(report.substr(body + 1), "Unidentified exception.\n-----\n");
    char message[1024];
    // A null record selects the text for an unidentified error.
    vlmFault::MessageText(nullptr, message, sizeof message);
    EXPECT_EQ(std::string(message).rfind("An unidentified error has occurred in Quillon.\n\n", 0),
              0u);
}

TEST(FaultHandler, AMissingDocumentsFolderSendsTheReportToThePlayerDataFolder) {
    TempFolder dir;
    // This folder does not exist yet. The first check passes an existing documents folder, which
    // wins over it; the loop then passes a missing folder and an empty path, and both must lead
    // here and create it.
    const std::string data = dir.Path() + "/share/Velmora/Quillon";
    EXPECT_EQ(vlmFault::ErrorFileIn(dir.Path(), data), dir.Path() + "/velmora.error");
    for (const std::string& documents : {dir.Path() + "/Documents", std::string()}) {
        EXPECT_EQ(vlmFault::ErrorFileIn(documents, data), data + "/velmora.error") << documents;
        EXPECT_TRUE(std::filesystem::is_directory(data)) << "made for the report";
    }
    // Without a usable folder the bare file name is left, which means the current directory.
    EXPECT_EQ(vlmFault::ErrorFileIn(""), "velmora.error") << "neither folder known";
    // The loop above has created the folder, so its permissions can be changed now. Opened to all
    // users, it must be passed over, just as if no folder were known.
    std::filesystem::permissions(data, std::filesystem::perms::all);
    EXPECT_EQ(vlmFault::ErrorFileIn("", data), "velmora.error") << "a folder others may write to";
}

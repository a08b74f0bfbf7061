/*
 * Checks the game log, a text file with a header line and then one result per line, each closed by
 * a check value over its fields. Single lines are formatted and parsed first, then whole logs are
 * read through a sink that receives a result or, for an invalid line, an empty optional. The later
 * tests append to real files and read them back, covering cut-off lines, writes that fail partway,
 * paths that are not regular files and two processes writing at once.
 */
#include "PlayerDataTestSupport.h"
#include "playerdata/vlmCheckValue.h"
#include "playerdata/vlmGameLog.h"

#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace playerdatatest;

vlmGameResult Example() {
    vlmGameResult r;
    r.number = 12345;
    r.won = true;
    r.score = 612;
    r.time = 1534;
    r.date = {2024, 3, 5, 7, 4, 9};
    return r;
}

// Gives eight upper-case digits with leading zeros, the spelling a log line uses for its check
// value; a shorter one is refused by the parser.
std::string Hex(std::uint32_t v) {
    char text[16];
    std::snprintf(text, sizeof text, "%08X", v);
    return text;
}

// Collects what the reader hands to its sink, in file order, with an empty optional standing for
// an invalid line. The sink returns true each time so that reading goes on to the end.
std::vector<std::optional<vlmGameResult>> ReadAll(const std::string& bytes,
                                                  vlmGameLog::Status* status = nullptr) {
    std::vector<std::optional<vlmGameResult>> lines;
    const auto s = vlmGameLog::Read(
        std::span(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()),
        [&](const std::optional<vlmGameResult>& r) {
            lines.push_back(r);
            return true;
        });
    if (status) *status = s;
    return lines;
}

TEST(GameLog, LineFormatAndCheckValue) {
    const vlmGameResult r = Example();
    const std::string line = vlmGameLog::FormatLine(r);
    EXPECT_EQ(line, "12345,W,612,1534,2024-03-05 07:04:09," + Hex(vlmCheckValue(r)) + "\r\n");
    // ParseLine takes the line without its line end, so the CR and LF are cut off first.
    const auto back = vlmGameLog::ParseLine(line.substr(0, line.size() - 2));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, r);

    // Every field takes part in the check value.
    vlmGameResult changed[10];
    // Ten copies of the same result, each then altered in exactly one field, so an equal check
    // value would point to a field that is left out.
    for (auto& c : changed) c = r;
    changed[0].number++, changed[1].won = false, changed[2].score = -612, changed[3].time++;
    changed[4].date.year++, changed[5].date.month++, changed[6].date.day++, changed[7].date.hour++;
    changed[8].date.minute++, changed[9].date.second++;
    for (const auto& c : changed) EXPECT_NE(vlmCheckValue(c), vlmCheckValue(r));
}

TEST(GameLog, InvalidLinesAreRefused) {
    const vlmGameResult r = Example();
    const std::string check = Hex(vlmCheckValue(r));
    // The check value covers whether the game was won, not the letter itself. An "X" therefore
    // reads as a loss and passes with the check value of the lost game, but fails with that of the
    // won one.
    vlmGameResult lost = r;
    lost.won = false;
    const std::string lostCheck = Hex(vlmCheckValue(lost));
    EXPECT_TRUE(vlmGameLog::ParseLine("12345,X,612,1534,2024-03-05 07:04:09," + lostCheck))
        << "any other letter loses";
    EXPECT_FALSE(vlmGameLog::ParseLine("12345,X,612,1534,2024-03-05 07:04:09," + check));
    // The lines with a changed separator or a short month keep the right check value, so they must
    // be refused for their spelling alone. 99999999999 does not fit into 32 bits, and a leading
    // plus sign is no part of a number here.
    const std::string bad[] = {
        "12346,W,612,1534,2024-03-05 07:04:09," + check,       // another number
        "12345,W,612,1534,2024-03-05 07:04:09,00000000",       // wrong check value
        "12345,W,612,1534,2024-03-05 07:04:09," + check + " ", // anything before the line end
        "12345;W,612,1534,2024-03-05 07:04:09," + check,
        "12345,W,612,1534,2024/03/05 07:04:09," + check,
        "12345,W,612,1534,2024-03-05T07:04:09," + check,
        "12345,W,612,1534,2024-03-05 07.04:09," + check,
        "12345,W,612,1534,2024-3-05 07:04:09," + check,
        "12345,W,612,1534,2024-03-05 07:04:09," + check.substr(1),
        "12345,W,612,1534,2024-03-05 07:04:09," + std::string(check).replace(0, 1, "g"),
        "99999999999,W,612,1534,2024-03-05 07:04:09," + check,
        ",W,612,1534,2024-03-05 07:04:09," + check,
        "+12345,W,612,1534,2024-03-05 07:04:09," + check,
        "",
    };
    for (const auto& line : bad) EXPECT_FALSE(vlmGameLog::ParseLine(line)) << line;
}

TEST(GameLog, ReadingLines) {
    const std::string header = "#VELMORA V1 and anything\r\n";
    const std::string line = vlmGameLog::FormatLine(Example());
    vlmGameLog::Status status;

    auto lines = ReadAll(header + line + line.substr(0, line.size() - 2) + "\n" +
                             line.substr(0, line.size() - 2),
                         &status);
    EXPECT_EQ(status, vlmGameLog::Status::read);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[0]);
    EXPECT_TRUE(lines[1]) << "a lone LF ends a line too";
    EXPECT_FALSE(lines[2]) << "a line without its line end";

    // The over-long line counts as one invalid line, and the reader finds its end, so the good
    // line after it is not lost.
    lines = ReadAll(header + std::string(5000, '7') + "\r\n" + line, &status);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_FALSE(lines[0]) << "over-long";
    EXPECT_TRUE(lines[1]);

    ReadAll("", &status);
    EXPECT_EQ(status, vlmGameLog::Status::empty);
    // A bare header without a line end is a valid log with no results, unlike a file of no bytes,
    // which has its own status.
    ReadAll("#VELMORA V1", &status);
    EXPECT_EQ(status, vlmGameLog::Status::read);
    ReadAll("#VELMORA V2\r\n" + line, &status);
    EXPECT_EQ(status, vlmGameLog::Status::badHeader);
    ReadAll(line, &status);
    // A good result in first place does not stand in for the header.
    EXPECT_EQ(status, vlmGameLog::Status::badHeader);
    EXPECT_EQ(vlmGameLog::Read("/nonexistent/x.log", [](auto&) { return true; }),
              vlmGameLog::Status::missing);
}

TEST(GameLog, ADamagedHeaderCanBeReadPast) {
    const std::string line = vlmGameLog::FormatLine(Example());
    struct Case {
        const char* what;
        std::string log;
        std::vector<bool> lines; // valid or not, as salvaging hands them on
    };
    // With salvaging, the first line is treated as a log line like the others. Where the header is
    // missing, that line is a real result and is kept; where it is merely damaged, it comes out as
    // one invalid line ahead of the good ones.
    const Case cases[] = {
        {"header cut away", line + line, {true, true}},
        {"byte-order mark", "\xEF\xBB\xBF#VELMORA V1\r\n" + line, {false, true}},
        {"lower case", "#velmora v1\n" + line + "junk\r\n", {false, true, false}},
        {"only a cut-off line", line.substr(0, 20), {false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::span bytes(reinterpret_cast<const unsigned char*>(c.log.data()), c.log.size());
        std::vector<bool> seen;
        auto sink = [&](const std::optional<vlmGameResult>& r) {
            seen.push_back(r.has_value());
            return true;
        };
        EXPECT_EQ(vlmGameLog::Read(bytes, sink), vlmGameLog::Status::badHeader);
        EXPECT_TRUE(seen.empty()) << "by default a bad header stops the reading";
        // The status stays badHeader even when lines are salvaged, so a caller can still tell that
        // the log was damaged. The first read left the list empty, so it now holds the salvaged
        // lines alone.
        EXPECT_EQ(vlmGameLog::Read(bytes, sink, vlmGameLog::HeaderRule::salvage),
                  vlmGameLog::Status::badHeader);
        EXPECT_EQ(seen, c.lines);
    }
}

TEST(GameLog, AnAppendedLineNeverJoinsACutOffOne) {
    TempFolder dir;
    const std::string path = dir / "g.log";
    const std::string first = vlmGameLog::FormatLine(Example());
    // The last line lost its CR LF (or only its LF).
    for (const std::string& cut :
         {first.substr(0, first.size() - 2), first.substr(0, first.size() - 1)}) {
        WriteText(path, "#VELMORA V1\r\n" + cut);
        // Append has to complete the missing line end before it writes. Otherwise both results
        // would run together into one line that fits no check value, and the older game would be
        // lost with the new one.
        vlmGameResult next = Example();
        next.number = 7;
        ASSERT_TRUE(vlmGameLog::Append(path, next));
        const auto lines = ReadAll(ReadText(path));
        ASSERT_EQ(lines.size(), 2u);
        ASSERT_TRUE(lines[0]) << "the cut-off line is whole again";
        ASSERT_TRUE(lines[1]);
        EXPECT_EQ(lines[1]->number, 7);
    }
}

TEST(GameLog, FailedAppendLeavesTheLogAsItWas) {
    TempFolder dir;
    const std::string path = dir / "g.log";
    ASSERT_TRUE(vlmGameLog::Append(path, Example()));
    const std::string before = ReadText(path);
    EXPECT_TRUE(before.starts_with("#VELMORA V1\r\n"));
    vlmGameResult next = Example();
    next.number = 7;
    const long lineSize = static_cast<long>(vlmGameLog::FormatLine(next).size());
    // The budget runs from 0 to one less than the line's size, so the write stops short at each
    // possible length. After each failure the bytes already written must be gone again, since a
    // remainder would spoil the next comparison as well as the log.
    for (long budget = 0; budget < lineSize; ++budget) {
        EXPECT_FALSE(vlmGameLog::Append(path, next, FailingWriter{budget})) << budget;
        EXPECT_EQ(ReadText(path), before) << budget;
    }
    // A new log that fails keeps no half header either.
    const std::string fresh = dir / "fresh.log";
    // The header with its CR LF is 13 bytes long, so a budget of 5 fails inside it. If those 5
    // bytes stayed, the next append would find a file that is not empty and has a bad header.
    EXPECT_FALSE(vlmGameLog::Append(fresh, next, FailingWriter{5}));
    EXPECT_EQ(ReadText(fresh), "");
    EXPECT_TRUE(vlmGameLog::Append(fresh, next));
    EXPECT_TRUE(ReadText(fresh).starts_with("#VELMORA V1\r\n"))
        << "an empty log is started with the header";
}

// Only a regular file is a log: a pipe would wait at the open and a device
// never ends or swallows the line.
TEST(GameLog, WhatIsNotARegularFileIsNeitherReadNorAppendedTo) {
    TempFolder folder;
    const std::string pipe = folder / "pipe.log";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string device = folder / "zero.log";
    // The link brings a device into the test folder without the rights needed to create a device
    // node.
    std::filesystem::create_symlink("/dev/zero", device);
    for (const std::string& path : {pipe, device}) {
        int lines = 0;
        EXPECT_EQ(vlmGameLog::Read(path,
                                   [&](const std::optional<vlmGameResult>&) {
                                       ++lines;
                                       return true;
                                   }),
                  vlmGameLog::Status::missing)
            << path;
        EXPECT_EQ(lines, 0);
        EXPECT_FALSE(vlmGameLog::Append(path, vlmGameResult{})) << path;
    }
}

TEST(GameLog, TwoWritersAppendingAtOnceLoseNoLine) {
    TempFolder dir;
    const std::string path = dir / "g.log";
    constexpr int kEach = 300;
    // Two processes, as two copies of the program would be.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // From here on both processes run the same loop. Their numbers, 100000 to 100299 and 200000 to
    // 200299, do not overlap.
    const int base = child == 0 ? 100000 : 200000;
    for (int i = 0; i < kEach; ++i) {
        vlmGameResult r = Example();
        r.number = base + i;
        vlmGameLog::Append(path, r);
    }
    // The child leaves at once, without unwinding, so the rest of the test and the destructor of
    // the folder run in the parent alone.
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    auto lines = ReadAll(ReadText(path));
    // The log is complete only after the wait above. 600 lines also means a single header: both
    // processes may find no file at first, and a second header would be handed on as an extra
    // invalid line.
    ASSERT_EQ(lines.size(), 2u * kEach);
    for (const auto& line : lines) EXPECT_TRUE(line);
}

} // namespace

// The contract of `quillon-cli deal` and `play` that scripts rely on: exit
// statuses, the refusal line, steps from standard input, the JSON form.
// What the steps do to the table is in the scenario files beside this one.
#include "cli/Commands.h"
#include "tests/support/CliRun.h"

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kGames = std::string(QUILLON_TEST_DATA) + "/games.xml";

using Result = clitest::CliRun;

// Puts the catalogue ahead of the caller's words, so a global option such as --json must come
// first in args, before the command name; input is what the command reads as standard input.
Result Cli(std::vector<std::string> args, const std::string& input = {}) {
    args.insert(args.begin(), {"--games", kGames});
    return clitest::RunCli(args, input);
}

int Lines(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

TEST(PlayCommands, DealPrintsTheSameTableEveryTime) {
    const Result a = Cli({"deal", "Cells", "1"});
    const Result b = Cli({"deal", "cells", "1"});
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(a.out, b.out) << "names are matched without regard to case";
    EXPECT_EQ(a.out.substr(0, a.out.find('\n')), "Cells #1");
    // The newlines at both ends pin the whole line: T0 holds these seven cards and no others.
    EXPECT_NE(a.out.find("\nT0: JD KD 2S 4C 3S 6D 6S\n"), std::string::npos);
    EXPECT_NE(a.out.find("\nR0:\n"), std::string::npos)
        << "an empty pile shows nothing after the colon";
    EXPECT_NE(a.out.find("\nscore: 0\nwon: no\nmoves: 0/0\n"), std::string::npos);
    // The largest 32-bit signed number is still a deal; one more is a usage error in the test
    // below.
    EXPECT_EQ(Cli({"deal", "Klondike Like", "2147483647"}).status, 0);
}

TEST(PlayCommands, UsageErrorsGiveStatus2AndOneLine) {
    // The case with T6>R0 before jump matters most: its first step is good, yet nothing may be
    // printed, so a bad later step must be found before the run shows a table.
    const std::vector<std::vector<std::string>> cases = {
        {"deal", "Cells"},
        {"deal", "No Such Game", "1"},
        {"deal", "Cells", "0"},
        {"deal", "Cells", "2147483648"},
        {"deal", "Cells", "-5"},
        {"deal", "Cells", "1x"},
        {"play", "Cells"},
        {"play", "Cells", "1", "T0>"},
        {"play", "Cells", "1", "X0>F0"},
        {"play", "Cells", "1", "T0:x>F0"},
        {"play", "Cells", "1", "T6>R0", "jump"},
        {"play", "Cells", "1", "key"},
        {"play", "Cells", "1", "dclick T0"},
    };
    for (const auto& args : cases) {
        const Result r = Cli(args);
        EXPECT_EQ(r.status, 2) << args.back();
        EXPECT_EQ(Lines(r.err), 1) << r.err;
        EXPECT_TRUE(r.out.empty()) << "nothing is dealt or played: " << r.out;
    }
}

TEST(PlayCommands, RefusedStepGivesStatus3AndTheTableBeforeIt) {
    const Result before = Cli({"play", "Cells", "1", "T6>R0", "T6>R1"});
    ASSERT_EQ(before.status, 0) << before.err;
    // These steps are well formed and fail only when played, hence status 3; compare X0>F0 above,
    // which is not accepted as a step at all and gives 2.
    const char* refusals[] = {"T0>F0", "T9>F0", "T0:99>R3", "T0>T0",
                              "Y0>T1", "T0>S0", "click T0", "backsnap"};
    for (const char* step : refusals) {
        // The bad step is third, and T6>R2 after it would change the table if the run went on.
        const Result r = Cli({"play", "Cells", "1", "T6>R0", "T6>R1", step, "T6>R2"});
        EXPECT_EQ(r.status, 3) << step;
        EXPECT_EQ(r.out, "refused step 3: " + std::string(step) + "\n" + before.out);
        EXPECT_NE(r.err.find("refused"), std::string::npos);
    }
    const Result rule = Cli({"play", "Cells", "1", "T6>R0", "T6>R1", "T0>F0"});
    EXPECT_NE(rule.err.find("the card does not follow the destination's BUILD rule"),
              std::string::npos)
        << rule.err;
    const Result undo = Cli({"play", "Cells", "1", "undo"});
    EXPECT_EQ(undo.status, 3) << "nothing to undo";
    EXPECT_EQ(undo.out.substr(0, undo.out.find('\n')), "refused step 1: undo");
}

TEST(PlayCommands, StepsFromStandardInput) {
    const Result args = Cli({"play", "Cells", "1", "T6>R0", "T6>R1", "undo", "T6>F0"});
    // The dash stands for the steps read from standard input, at its own place: T6>R0, then T6>R1
    // and undo from the text, then T6>F0. The comment, the blank line, the spaces and the carriage
    // return must leave no trace.
    const Result piped =
        Cli({"play", "Cells", "1", "T6>R0", "-", "T6>F0"}, "# a comment\nT6>R1\n\n  undo  \r\n");
    EXPECT_EQ(piped.status, args.status);
    EXPECT_EQ(piped.out, args.out);
    // Two moves less one undone is position 1 of 2. Had T6>F0 been carried out the position would
    // have moved on, so the last step made no move.
    EXPECT_NE(piped.out.find("moves: 1/2"), std::string::npos) << piped.out;
}

TEST(PlayCommands, JsonNamesPilesCardsStepsAndOutcomes) {
    const Result r = Cli({"--json", "play", "Cells", "1", "T6>R0", "T0>F0", "undo"});
    EXPECT_EQ(r.status, 3);
    const std::string& j = r.out;
    EXPECT_EQ(j.front(), '{');
    EXPECT_NE(j.find("\"game\": \"Cells\""), std::string::npos);
    EXPECT_NE(j.find("\"number\": 1"), std::string::npos);
    EXPECT_NE(j.find("{\"name\": \"R0\", \"type\": \"reserve\", \"index\": 0, \"cards\": "
                     "[{\"card\": \"8C\", \"faceDown\": false, \"blocked\": false}]}"),
              std::string::npos)
        << j;
    EXPECT_NE(j.find("\"score\": 0,"), std::string::npos);
    EXPECT_NE(j.find("\"won\": false,"), std::string::npos);
    EXPECT_NE(j.find("\"history\": {\"position\": 1, \"count\": 1}"), std::string::npos);
    EXPECT_NE(j.find("{\"step\": \"T6>R0\", \"outcome\": \"done\"}"), std::string::npos);
    EXPECT_NE(j.find("{\"step\": \"T0>F0\", \"outcome\": \"refused\""), std::string::npos);
    // Steps after the refused one are listed too, marked as not run.
    EXPECT_NE(j.find("{\"step\": \"undo\", \"outcome\": \"not run\"}"), std::string::npos);
    // Steps count from 1 here, as in the refusal line of the text form.
    EXPECT_NE(j.find("\"refused\": {\"index\": 2"), std::string::npos);
    EXPECT_NE(j.find("\"rule\": \"buildRule\""), std::string::npos)
        << "which rule refused the move";
}

TEST(PlayCommands, FaceDownCardsInBrackets) {
    const Result r = Cli({"deal", "Klondike Like", "5"});
    ASSERT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("\nT0: JC\nT1: [8S] 9H\n"), std::string::npos) << r.out;
}

} // namespace

TEST(PlayCommands, HintsListsInOrderWhatTheHintStepPlays) {
    // The steps after the number are played first, and the hints are for the table they lead to.
    const Result listed = Cli({"hints", "Cells", "1", "T6>R0"});
    ASSERT_EQ(listed.status, 0) << listed.err;
    const std::string first = listed.out.substr(0, listed.out.find('\n'));
    ASSERT_FALSE(first.empty());
    const Result hinted = Cli({"play", "Cells", "1", "T6>R0", "hint"});
    // A listed hint is written in the notation of play, so its line can be handed back as a step.
    const Result played = Cli({"play", "Cells", "1", "T6>R0", first});
    ASSERT_EQ(hinted.status, 0) << hinted.err;
    EXPECT_EQ(hinted.out, played.out) << "the hint is the first move listed: " << first;

    const Result json = Cli({"--json", "hints", "Cells", "1"});
    // Card positions count from 0 at the bottom: T0 holds seven cards in this deal, so T0:6 is its
    // last one, 6S.
    EXPECT_NE(json.out.find("\"hints\": [\"T0:6>R0\""), std::string::npos) << json.out;
    EXPECT_EQ(Cli({"hints", "Cells", "1", "T0>F0"}).status, 3);
}

TEST(PlayCommands, AWonGamePrintsItsScoreAndEnd) {
    const Result r =
        Cli({"--json", "play", "Clear", "5", "T0:0>R0", "T1:0>R0", "T2:0>R0", "T3:0>R0"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"score\": 0,"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"won\": true,"), std::string::npos) << r.out;
}

TEST(PlayCommands, GameControlStepsDealAndPause) {
    const Result next = Cli({"play", "Cells", "1", "T6>R0", "next"});
    ASSERT_EQ(next.status, 0) << next.err;
    EXPECT_EQ(next.out.substr(0, next.out.find('\n')), "Cells #2");
    // A new deal starts with an empty history, so the move made in deal 1 is gone.
    EXPECT_NE(next.out.find("moves: 0/0"), std::string::npos);
    const Result previous = Cli({"play", "Cells", "1", "previous"});
    // Numbers wrap: going back from 1 gives the largest deal.
    EXPECT_EQ(previous.out.substr(0, previous.out.find('\n')), "Cells #2147483647");

    const Result paused = Cli({"play", "Cells", "1", "pause", "T6>R0"});
    EXPECT_EQ(paused.status, 3);
    EXPECT_NE(paused.err.find("the game is paused"), std::string::npos) << paused.err;
    // The second pause ends the first, so the move is accepted.
    EXPECT_EQ(Cli({"play", "Cells", "1", "pause", "pause", "T6>R0"}).status, 0);

    const Result json = Cli({"--json", "play", "Cells", "1", "T6>R0"});
    EXPECT_NE(json.out.find("\"status\": [\"Game #1\", \" score: 0\"]"), std::string::npos)
        << json.out;
}

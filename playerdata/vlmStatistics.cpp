/*
 * Keeps one game's results for a player in three tallies (standard, climb and both together),
 * backed by a log file for each mode and a summary in the settings store. Load empties the tallies
 * and rebuilds them from the logs, setting a damaged log aside when it meets one. Record adds a
 * result to the tallies first and then appends it to its log. The summary takes its counts from
 * the tallies, so it is written after they change. Load has to come before the other changes, as
 * it sets the names that the summary and the clearing use.
 */
#include "playerdata/vlmStatistics.h"

#include "definitions/vlmGameInfo.h"
#include "playerdata/vlmDataFolders.h"
#include "playerdata/vlmGameLog.h"
#include "playerdata/vlmOptions.h"
#include "playerdata/vlmSavedGame.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

std::string vlmPlayerContext::FileOf(const std::string& baseName, const char* ending) const {
    if (folder.empty() || baseName.empty()) return {};
    // The base name becomes part of a path, so a dot or a slash, which could lead out of the
    // folder, gives an empty result. The ranges are spelled out so that the locale has no say in
    // what a letter is.
    for (char c : baseName) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok) return {};
    }
    return folder + "/" + baseName + ending;
}

namespace {

void Remove(const std::string& path) {
    if (!path.empty()) std::remove(path.c_str());
}

std::string Quoted(const std::string& path) {
    return "\"" + path + "\"";
}

// "1 result", "3 levels".
std::string Count(std::int64_t n, const char* noun) {
    return std::to_string(n) + " " + noun + (n == 1 ? "" : "s");
}

// Sets a damaged log aside and writes the results that could be read (the
// lines of `fresh` after its header) to a new log in its place. Answers the
// sentences that tell the player what became of it.
std::string SetAsideLog(const std::string& path, const char* what, const std::string& fresh,
                        std::int64_t kept, const char* noun) {
    const std::string readable = Count(kept, noun) + " that could be read";
    // The damaged file must be out of the way before the fresh log takes its path. If it cannot be
    // moved, nothing is written and it stays where it is.
    const auto aside = cl::SetAside(path);
    // Taken at once, before building the message can change errno.
    const int error = errno;
    if (!aside)
        return std::string("The ") + what + " " + Quoted(path) +
               " is damaged and could not be moved aside (" + std::strerror(error) + "); the " +
               readable + " still count.";
    std::string told = std::string("The ") + what + " " + Quoted(path) +
                       " was damaged; it was moved to " + Quoted(*aside) + ".";
    if (kept == 0) return told + " No result in it could be read.";
    if (!cl::WriteFileAtomic(path, fresh)) {
        const int failed = errno;
        return told + " The " + readable + " could not be written to a fresh log (" +
               std::strerror(failed) + ").";
    }
    return told + " The " + readable + (kept == 1 ? " was" : " were") + " kept.";
}

std::string LogStart() {
    return std::string(vlmGameLog::kHeader) + "\r\n";
}

} // namespace

std::uint64_t vlmIntervalsSince1601(const vlmDateTime& d) {
    // Days from the civil date (proleptic Gregorian), counted from 1601-01-01.
    std::int64_t y = d.year;
    const std::int64_t m = d.month;
    // The year is counted from March, which puts the leap day at its very end; January and
    // February belong to the year before.
    y -= m <= 2;
    // Division in C++ rounds toward zero, so the 399 is needed to round down for years below 0.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // Gives the days since 1 March. Before April come (153 * 1 + 2) / 5 = 31 days, before May (153
    // * 2 + 2) / 5 = 61.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d.day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the year is 1969, so `era` is 4, `yoe` 369, `doy` 306 and `doe` 135080, and
    // 584388 + 135080 - 719468 makes 0.
    const std::int64_t daysFrom1970 = era * 146097 + doe - 719468;
    const std::int64_t days = daysFrom1970 + 134774; // 1601-01-01 .. 1970-01-01
    const std::int64_t seconds = days * 86400 + d.hour * 3600 + d.minute * 60 + d.second;
    // Ten million intervals of 100 nanoseconds make a second. A date before 1601 has negative
    // seconds and would wrap to a huge number.
    return static_cast<std::uint64_t>(seconds) * 10000000ull;
}

vlmStatistics::vlmStatistics(vlmPlayerContext context) : context_(std::move(context)) {}

// A kind that is neither standard nor climb gets the combined tally.
const vlmTally& vlmStatistics::Of(int kind) const {
    return kind == vlmTallyKind::standard ? standard_ : kind == vlmTallyKind::climb ? climb_ : all_;
}

void vlmStatistics::Load(const std::string& baseName, const std::string& gameName, bool stamp) {
    all_.Clear();
    standard_.Clear();
    climb_.Clear();
    baseName_ = baseName;
    gameName_ = gameName.substr(0, kGameNameLength);
    LoadStandard();
    LoadClimb();
    // Without `stamp` the last time in the store is left alone; with it the present time is
    // written, even when no game was played.
    WriteSummary(stamp, stamp);
}

void vlmStatistics::LoadStandard() {
    const std::string path = context_.FileOf(baseName_, ".log");
    if (path.empty()) return;
    // A line that cannot be read arrives as an empty result and is passed over. It does not get
    // the log set aside; here only a bad header does.
    auto count = [this](const std::optional<vlmGameResult>& r) {
        if (r) {
            all_.Add(*r);
            standard_.Add(*r);
        }
        return true;
    };
    if (vlmGameLog::Read(path, count) != vlmGameLog::Status::badHeader) return;
    // A damaged or missing header says nothing about the lines after it: each
    // carries its own check value.
    std::string fresh = LogStart();
    std::int64_t kept = 0;
    vlmGameLog::Read(
        path,
        [&](const std::optional<vlmGameResult>& r) {
            if (r) {
                count(r);
                // Formatted anew from the result and not copied, so the fresh log holds just what
                // could be read.
                fresh += vlmGameLog::FormatLine(*r);
                ++kept;
            }
            return true;
        },
        vlmGameLog::HeaderRule::salvage);
    context_.Tell(SetAsideLog(path, "statistics log", fresh, kept, "result"));
}

void vlmStatistics::LoadClimb() {
    const std::string path = context_.FileOf(baseName_, ".climb");
    if (path.empty()) return;
    // Results are counted as they come, so memory never grows with the file.
    // Line n holds level n; the levels before the first line that does not
    // are the climb, and the climb goes on from there.
    std::int32_t levels = 0;
    bool damaged = false;
    bool firstLine = true;
    const auto countLevels = [&](const std::optional<vlmGameResult>& r) {
        const bool first = std::exchange(firstLine, false);
        // Salvaging, a first line that is no result was the damaged header.
        if (!r && first && damaged) return true;
        if (!r || r->number != levels + 1) {
            // Answering false stops the reading, so nothing after a gap counts: lines of levels 1,
            // 2 and 4 make a climb of two levels.
            damaged = true;
            return false;
        }
        ++levels;
        vlmGameResult result = *r;
        result.climb = true;
        all_.Add(result);
        climb_.Add(result);
        return true;
    };
    vlmGameLog::HeaderRule rule = vlmGameLog::HeaderRule::stop;
    if (vlmGameLog::Read(path, countLevels) == vlmGameLog::Status::badHeader) {
        rule = vlmGameLog::HeaderRule::salvage;
        // Must be set before the second pass, since countLevels forgives an unreadable first line
        // only when `damaged` is already true.
        damaged = true;
        vlmGameLog::Read(path, countLevels, rule);
    }
    if (!damaged) return;

    std::string fresh = LogStart();
    // Counts results and not lines, because a salvaging pass may begin with the unreadable header.
    // Under the same rule as the counting pass, the copy ends where the climb does.
    std::int32_t copied = 0;
    vlmGameLog::Read(
        path,
        [&](const std::optional<vlmGameResult>& r) {
            if (copied == levels) return false;
            if (r) {
                fresh += vlmGameLog::FormatLine(*r);
                ++copied;
            }
            return true;
        },
        rule);
    std::string told = SetAsideLog(path, "climb log", fresh, levels, "level");
    // The climb's saved game goes on only from the level after the last one
    // kept; any other is set aside with the log.
    const std::string saved = context_.FileOf(baseName_, ".velmorac");
    std::error_code ec;
    if (std::filesystem::exists(saved, ec)) {
        // With seven levels kept, a saved game of level 8 stays and one of level 9 is moved.
        vlmMoveHistory history;
        vlmSavedGame game;
        game.history = &history;
        if (!vlmReadSavedGame(game, saved) || game.number != levels + 1) {
            const auto aside = cl::SetAside(saved);
            const int error = errno;
            told +=
                " The climb's saved game, not of level " + std::to_string(levels + 1) + ", " +
                (aside ? "was moved to " + Quoted(*aside)
                       : "could not be moved aside (" + std::string(std::strerror(error)) + ")") +
                ".";
        }
    }
    context_.Tell(told);
}

vlmRecordOutcome vlmStatistics::Record(const std::string& baseName, vlmGameResult result,
                                       bool climbMode, const cl::WriteCall& write) {
    result.climb = climbMode;
    const std::string lost =
        "The result of game " + std::to_string(result.number) + " could not be saved";
    // Line n of the climb log must hold level n: any other line would damage
    // the climb. The same result again is the duplicate below.
    const std::int32_t level = climb_.Games() + 1;
    // Checked before a tally is touched. With four levels climbed only level 5 is accepted, but a
    // result already counted passes, to be answered as a duplicate and not as a wrong level.
    if (climbMode && result.number != level && !all_.IsDuplicate(result))
        return {vlmRecordOutcome::notSaved,
                {"vlmStatistics::Record", "The result of game " + std::to_string(result.number) +
                                              " was not recorded: the climb is at level " +
                                              std::to_string(level) + "."}};
    // The combined tally looks for duplicates in both modes; when it refuses, nothing else is
    // counted, logged or summed up.
    if (!all_.Add(result)) return {vlmRecordOutcome::duplicate, {}};
    (climbMode ? climb_ : standard_).Add(result);
    vlmRecordOutcome outcome;
    const std::string path = context_.FileOf(baseName, climbMode ? ".climb" : ".log");
    // A failure here does not take the result back out of the tallies: the summary below still
    // counts it, until the next Load goes by the logs.
    auto notSaved = [&](const std::string& why) {
        outcome = {vlmRecordOutcome::notSaved, {"vlmStatistics::Record", lost + ": " + why + "."}};
    };
    // The comma in the condition runs the creation just for its reason in `ec`; whether the folder
    // is there afterwards is what decides.
    std::error_code ec;
    if (path.empty()) {
        notSaved("the player has no data folder for the game \"" + baseName + "\"");
    } else if (std::filesystem::create_directories(context_.folder, ec),
               !std::filesystem::is_directory(context_.folder)) {
        notSaved("the folder " + Quoted(context_.folder) + " cannot be made (" +
                 (ec ? ec.message() : std::string("it is not a folder")) + ")");
    } else if (!vlmGameLog::Append(path, result, write)) {
        const int error = errno;
        notSaved(Quoted(path) + " cannot be written (" + std::strerror(error) + ")");
    }
    WriteSummary(false, true);
    return outcome;
}

void vlmStatistics::ClearStandard() {
    standard_.Clear();
    // With the standard results gone, both together are the climb alone, so no log has to be read
    // again.
    all_.CopyFrom(climb_);
    Remove(context_.FileOf(baseName_, ".log"));
    WriteSummary(true, true);
}

void vlmStatistics::ClearClimb() {
    climb_.Clear();
    all_.CopyFrom(standard_);
    Remove(context_.FileOf(baseName_, ".climb"));
    // A cleared climb starts again at level 1, so a saved game from further up no longer fits it.
    Remove(context_.FileOf(baseName_, ".velmorac"));
    WriteSummary(true, true);
}

void vlmStatistics::ClearAll() {
    // This leaves `all_` equal to the climb; ClearClimb then copies the empty standard tally into
    // it, and all three are empty.
    ClearStandard();
    ClearClimb();
}

void vlmStatistics::WriteSummary(bool useNow, bool writeLastTime) {
    // Without a store, a player or a game name there is no key to write to. That is not reported,
    // as tallies and logs do not depend on it.
    if (!context_.store || context_.player.empty() || gameName_.empty()) return;
    vlmSettingsStore& store = *context_.store;
    const vlmSettingsKey key = vlmOptions::GameKey(context_.player, gameName_);
    if (!store.CreateKey(key)) return;
    auto put = [&](const char* name, std::int64_t value) {
        // Values are kept as 32 bits, so a negative one is stored as its two's complement: -1
        // becomes 0xFFFFFFFF.
        store.WriteNumber(key, name, static_cast<std::uint32_t>(value));
    };
    put("GamesPlayed", standard_.Games());
    put("GamesWon", standard_.Wins());
    put("AverageScore", standard_.AverageScore());
    put("BestTime", standard_.BestWinningTime());
    put("AverageTime", standard_.AverageTime());
    put("ClimbGames", climb_.Games());
    put("ClimbScore", climb_.TotalScore());
    put("ClimbTime", climb_.AverageTime());
    put("Victories", all_.Wins());
    if (writeLastTime && (useNow || all_.Games() > 0)) {
        const vlmDateTime& last = all_.LastResult().date;
        // A last result whose year is 0 has no usable date, so the clock stands in for it.
        const vlmDateTime moment = !useNow && last.year != 0 ? last : context_.clock();
        const std::uint64_t stamp = vlmIntervalsSince1601(moment);
        put("LastTimeLow", static_cast<std::int64_t>(stamp & 0xFFFFFFFFu));
        put("LastTimeHigh", static_cast<std::int64_t>(stamp >> 32));
    }
}

void vlmRebuildAllSummaries(const vlmPlayerContext& context, std::span<const vlmGameInfo> games) {
    std::error_code ec;
    // A folder that is missing or holds no file ends the work here, so such a player does not get
    // a summary of zeros for every game.
    bool anyFile = false;
    for (std::filesystem::directory_iterator it(context.folder, ec), end; !ec && it != end;
         it.increment(ec))
        if (it->is_regular_file(ec)) {
            anyFile = true;
            break;
        }
    if (!anyFile) return;
    for (const vlmGameInfo& game : games) {
        // A new object for each game keeps their results apart. Loading can also set a damaged log
        // aside and tell the player, so a rebuild may change files.
        vlmStatistics scratch(context);
        scratch.Load(game.baseName, game.name, false);
        scratch.WriteSummary(false, false);
    }
}

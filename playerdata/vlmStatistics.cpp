#include "playerdata/vlmStatistics.h"

#include "definitions/vlmGameInfo.h"
#include "playerdata/vlmDataFolders.h"
#include "playerdata/vlmGameLog.h"
#include "playerdata/vlmOptions.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

std::string vlmPlayerContext::FileOf(const std::string& baseName, const char* ending) const {
    if (folder.empty() || baseName.empty()) return {};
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

} // namespace

std::uint64_t vlmIntervalsSince1601(const vlmDateTime& d) {
    // Days from the civil date (proleptic Gregorian), counted from 1601-01-01.
    std::int64_t y = d.year;
    const std::int64_t m = d.month;
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d.day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const std::int64_t daysFrom1970 = era * 146097 + doe - 719468;
    const std::int64_t days = daysFrom1970 + 134774; // 1601-01-01 .. 1970-01-01
    const std::int64_t seconds = days * 86400 + d.hour * 3600 + d.minute * 60 + d.second;
    return static_cast<std::uint64_t>(seconds) * 10000000ull;
}

vlmStatistics::vlmStatistics(vlmPlayerContext context) : context_(std::move(context)) {}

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
    WriteSummary(stamp, stamp);
}

void vlmStatistics::LoadStandard() {
    const std::string path = context_.FileOf(baseName_, ".log");
    if (path.empty()) return;
    const auto status = vlmGameLog::Read(path, [this](const std::optional<vlmGameResult>& r) {
        if (r) {
            all_.Add(*r);
            standard_.Add(*r);
        }
        return true;
    });
    if (status != vlmGameLog::Status::badHeader) return;
    Remove(path);
    standard_.Clear();
    all_.CopyFrom(climb_);
    WriteSummary(true, true);
}

void vlmStatistics::LoadClimb() {
    const std::string path = context_.FileOf(baseName_, ".climb");
    if (path.empty()) return;
    // Results are counted as they come; a damaged line later on wipes them
    // all again, so memory never grows with the file.
    std::int32_t line = 0;
    bool damaged = false;
    const auto status = vlmGameLog::Read(path, [&](const std::optional<vlmGameResult>& r) {
        // Line n holds level n: anything else is a damaged climb.
        if (!r || r->number != ++line) {
            damaged = true;
            return false;
        }
        vlmGameResult result = *r;
        result.climb = true;
        all_.Add(result);
        climb_.Add(result);
        return true;
    });
    if (damaged || status == vlmGameLog::Status::badHeader) WipeClimb();
}

void vlmStatistics::WipeClimb() {
    climb_.Clear();
    all_.CopyFrom(standard_);
    Remove(context_.FileOf(baseName_, ".climb"));
    Remove(context_.FileOf(baseName_, ".velmorac"));
    WriteSummary(true, true);
}

bool vlmStatistics::Record(const std::string& baseName, vlmGameResult result, bool climbMode,
                           const cl::WriteCall& write) {
    result.climb = climbMode;
    if (!all_.Add(result)) return false;
    (climbMode ? climb_ : standard_).Add(result);
    const std::string path = context_.FileOf(baseName, climbMode ? ".climb" : ".log");
    if (!path.empty() && vlmEnsureFolder(context_.folder)) vlmGameLog::Append(path, result, write);
    WriteSummary(false, true);
    return true;
}

void vlmStatistics::ClearStandard() {
    standard_.Clear();
    all_.CopyFrom(climb_);
    Remove(context_.FileOf(baseName_, ".log"));
    WriteSummary(true, true);
}

void vlmStatistics::ClearClimb() {
    climb_.Clear();
    all_.CopyFrom(standard_);
    Remove(context_.FileOf(baseName_, ".climb"));
    Remove(context_.FileOf(baseName_, ".velmorac"));
    WriteSummary(true, true);
}

void vlmStatistics::ClearAll() {
    ClearStandard();
    ClearClimb();
}

void vlmStatistics::WriteSummary(bool useNow, bool writeLastTime) {
    if (!context_.store || context_.player.empty() || gameName_.empty()) return;
    vlmSettingsStore& store = *context_.store;
    const vlmSettingsKey key = vlmOptions::GameKey(context_.player, gameName_);
    if (!store.CreateKey(key)) return;
    auto put = [&](const char* name, std::int64_t value) {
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
        const vlmDateTime moment = !useNow && last.year != 0 ? last : context_.clock();
        const std::uint64_t stamp = vlmIntervalsSince1601(moment);
        put("LastTimeLow", static_cast<std::int64_t>(stamp & 0xFFFFFFFFu));
        put("LastTimeHigh", static_cast<std::int64_t>(stamp >> 32));
    }
}

void vlmRebuildAllSummaries(const vlmPlayerContext& context, std::span<const vlmGameInfo> games) {
    std::error_code ec;
    bool anyFile = false;
    for (std::filesystem::directory_iterator it(context.folder, ec), end; !ec && it != end;
         it.increment(ec))
        if (it->is_regular_file(ec)) {
            anyFile = true;
            break;
        }
    if (!anyFile) return;
    for (const vlmGameInfo& game : games) {
        vlmStatistics scratch(context);
        scratch.Load(game.baseName, game.name, false);
        scratch.WriteSummary(false, false);
    }
}

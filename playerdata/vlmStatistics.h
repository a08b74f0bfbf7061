#pragma once
// The statistics of one game for the current player: three tallies (all,
// standard, climb) rebuilt from the two logs whenever the game is opened, the
// recording of finished games, clearing, and the summary values the game list
// shows without opening the logs.

#include "lib/clFailure.h"
#include "lib/clFile.h"
#include "playerdata/vlmPlayerContext.h"
#include "playerdata/vlmTally.h"

#include <span>
#include <string>

class vlmGameInfo;

namespace vlmTallyKind {
enum Code : int { all = 0, standard = 1, climb = 2 };
}

// What became of a finished game handed to vlmStatistics::Record. True only
// when it was counted and its line is in the log.
struct vlmRecordOutcome {
    enum Kind { saved, duplicate, notSaved };
    Kind kind = saved;
    // notSaved: which file and why (or, for a climb result other than the
    // next level, that it was refused), a sentence for the player.
    clFailure failure;

    explicit operator bool() const { return kind == saved; }
};

class vlmStatistics {
public:
    static constexpr std::size_t kGameNameLength = 63;

    explicit vlmStatistics(vlmPlayerContext context);

    // Resets the tallies, reads the standard log, then the climb log, then
    // writes the summary values (with the last-played time when `stamp`).
    // A damaged log is never deleted: it is set aside, the results that can
    // be read go to a fresh log and count, and the player is told (when the
    // context has someone to tell). A climb keeps its leading levels 1..k,
    // and its saved game only when that is level k+1.
    void Load(const std::string& baseName, const std::string& gameName, bool stamp);
    // Adds a finished game; the climb flag is taken from `climbMode`. A
    // duplicate of the last result changes nothing and writes no line. A line
    // that cannot be written is `notSaved`, with the reason; the tallies
    // still count it until the game is opened again.
    [[nodiscard]] vlmRecordOutcome Record(const std::string& baseName, vlmGameResult result,
                                          bool climbMode, const cl::WriteCall& write = {});
    void ClearStandard();
    void ClearClimb();
    void ClearAll();
    void WriteSummary(bool useNow, bool writeLastTime);

    const vlmTally& All() const { return all_; }
    const vlmTally& Standard() const { return standard_; }
    const vlmTally& Climb() const { return climb_; }
    const vlmTally& Of(int kind) const;
    const std::string& GameName() const { return gameName_; }
    const vlmPlayerContext& Context() const { return context_; }

private:
    void LoadStandard();
    void LoadClimb();

    vlmPlayerContext context_;
    std::string baseName_;
    std::string gameName_;
    vlmTally all_;
    vlmTally standard_;
    vlmTally climb_{true};
};

// Summary values of every game of the catalogue, from its logs, without the
// last-played time; nothing when the player's folder holds no file.
void vlmRebuildAllSummaries(const vlmPlayerContext& context, std::span<const vlmGameInfo> games);

// 100-nanosecond intervals since 1 January 1601 of a local date and time, as
// "LastTimeLow" and "LastTimeHigh" store it.
std::uint64_t vlmIntervalsSince1601(const vlmDateTime& date);

#pragma once
// The statistics of one kind of game (all, standard or climb): counters,
// streaks, averages kept up to date on every addition, and a ring of the last
// 2000 results, so memory stays the same however long the log grows.

#include "playerdata/vlmGameResult.h"

#include <cstdint>
#include <vector>

class vlmTally {
public:
    static constexpr std::int32_t kRing = 2000;

    // Which averages the tally keeps: the climb tally's average time counts
    // every game, the others' only the won ones.
    explicit vlmTally(bool climb = false);

    // False, with nothing changed, for a duplicate of the last result (same
    // number, score, time, outcome and climb flag).
    bool Add(const vlmGameResult& result);
    bool IsDuplicate(const vlmGameResult& result) const;
    // Back to a fresh tally of the same kind.
    void Clear();
    // Takes over another tally's counters and ring, keeping this one's kind.
    void CopyFrom(const vlmTally& other);

    // The results held, oldest first (at most 2000).
    std::vector<const vlmGameResult*> Recent() const;
    struct Outcomes {
        std::int32_t wins = 0;
        std::int32_t losses = 0;
    };
    // Wins and losses among the last min(games, n) results.
    Outcomes LastGames(std::int32_t n) const;

    const vlmGameResult& LastResult() const { return last_; }
    const vlmGameResult& BestResult() const { return best_; }
    std::int32_t Games() const { return games_; }
    std::int32_t NextSlot() const { return next_; }
    std::int32_t Wins() const { return wins_; }
    std::int32_t Losses() const { return losses_; }
    std::uint32_t Streak() const { return streak_; }
    bool StreakIsWinning() const { return winningStreak_; }
    std::int32_t TotalScore() const { return totalScore_; }
    std::int32_t AverageScore() const { return averageScore_; }
    std::int32_t HighestNonWinningScore() const { return highestLoss_; }
    std::int32_t BestWinningTime() const { return bestTime_; }
    std::int32_t AverageTime() const { return averageTime_; }
    std::int64_t TotalTime() const { return totalTime_; }
    bool IsClimb() const { return climb_; }

private:
    const vlmGameResult& Slot(std::int32_t i) const { return ring_[static_cast<std::size_t>(i)]; }

    bool climb_;
    std::vector<vlmGameResult> ring_;
    vlmGameResult last_;
    vlmGameResult best_;
    std::int32_t games_ = 0;
    std::int32_t next_ = 0;
    std::int32_t wins_ = 0;
    std::int32_t losses_ = 0;
    std::uint32_t streak_ = 0;
    bool winningStreak_ = false;
    std::int32_t totalScore_ = 0;
    std::int32_t averageScore_ = 0;
    std::int32_t highestLoss_ = 0;
    std::int32_t bestTime_ = 0;
    std::int32_t averageTime_ = 0;
    std::int64_t totalTime_ = 0;
};

/*
 * Keeps running statistics of finished games without rereading earlier ones. Add first refuses a
 * repeat of the last result, then updates counters, averages, streak and best result, and finally
 * stores the result in a fixed ring. Recent and LastGames read that ring through the next write
 * position and the game count, so these two must change together.
 */
#include "playerdata/vlmTally.h"

#include <algorithm>
#include <ctime>

vlmDateTime vlmLocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    vlmDateTime d;
    d.year = static_cast<std::int16_t>(local.tm_year + 1900);
    // The C library counts months from 0 and years from 1900.
    d.month = static_cast<std::int16_t>(local.tm_mon + 1);
    d.day = static_cast<std::int16_t>(local.tm_mday);
    d.hour = static_cast<std::int16_t>(local.tm_hour);
    d.minute = static_cast<std::int16_t>(local.tm_min);
    d.second = static_cast<std::int16_t>(local.tm_sec);
    return d;
}

namespace {

// Counters are 32-bit, as they are stored; a log of billions of games wraps
// them rather than overflowing into undefined behaviour.
std::int32_t Wrapping(std::int64_t v) {
    // Going through the unsigned type keeps the low 32 bits: 2147483648 becomes -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
}

// Won beats lost; then the higher score; then the strictly shorter time.
bool Beats(const vlmGameResult& candidate, const vlmGameResult& best) {
    if (candidate.won != best.won) return candidate.won;
    if (candidate.score != best.score) return candidate.score > best.score;
    return candidate.time < best.time;
}

} // namespace

vlmTally::vlmTally(bool climb) : climb_(climb), ring_(kRing) {}

void vlmTally::Clear() {
    *this = vlmTally(climb_);
}

void vlmTally::CopyFrom(const vlmTally& other) {
    const bool climb = climb_;
    *this = other;
    // The assignment also copied the other tally's kind, which decides how later times are
    // averaged, so the saved one is put back.
    climb_ = climb;
}

bool vlmTally::IsDuplicate(const vlmGameResult& r) const {
    // The date is not compared, and only the latest result is checked; the same result counts
    // again once another has come between.
    return r.number == last_.number && r.score == last_.score && r.time == last_.time &&
           r.won == last_.won && r.climb == last_.climb;
}

bool vlmTally::Add(const vlmGameResult& r) {
    if (IsDuplicate(r)) return false;
    last_ = r;
    totalScore_ = Wrapping(std::int64_t{totalScore_} + r.score);
    games_ = Wrapping(std::int64_t{games_} + 1);
    // Integer division drops the fraction: scores 100 and 51 average 75. The test also covers a
    // game count that has wrapped.
    averageScore_ = games_ > 0 ? totalScore_ / games_ : 0;
    if (climb_) {
        totalTime_ += r.time;
        averageTime_ = games_ > 0 ? static_cast<std::int32_t>(totalTime_ / games_) : 0;
    }
    if (r.won) {
        // The win count must still be the old one here. The first win sets the time outright,
        // since min with the starting 0 would stay 0.
        bestTime_ = wins_ == 0 ? r.time : std::min(bestTime_, r.time);
        wins_ = Wrapping(std::int64_t{wins_} + 1);
        if (!climb_) {
            totalTime_ += r.time;
            averageTime_ = wins_ > 0 ? static_cast<std::int32_t>(totalTime_ / wins_) : 0;
        }
        // A change of outcome restarts the streak at 1; a win after three losses gives a winning
        // streak of 1.
        streak_ = winningStreak_ ? streak_ + 1 : 1;
        winningStreak_ = true;
    } else {
        losses_ = Wrapping(std::int64_t{losses_} + 1);
        highestLoss_ = std::max(highestLoss_, r.score);
        streak_ = winningStreak_ ? 1 : streak_ + 1;
        winningStreak_ = false;
    }
    ring_[static_cast<std::size_t>(next_)] = r;
    next_ = (next_ + 1) % kRing;
    // The first game is taken whatever its values, as there is no real best to beat yet. On a full
    // tie the earlier result stays.
    if (games_ == 1 || Beats(r, best_)) best_ = r;
    return true;
}

std::vector<const vlmGameResult*> vlmTally::Recent() const {
    std::vector<const vlmGameResult*> rows;
    if (games_ <= 0) return rows;
    const std::int32_t held = games_ < kRing ? games_ : kRing;
    // Until the ring has wrapped, slot 0 is the oldest. After 2001 games the newest is in slot 0
    // and next_ is 1, which is then the oldest.
    const std::int32_t first = games_ <= kRing ? 0 : next_;
    rows.reserve(static_cast<std::size_t>(held));
    for (std::int32_t i = 0; i < held; ++i) rows.push_back(&Slot((first + i) % kRing));
    return rows;
}

vlmTally::Outcomes vlmTally::LastGames(std::int32_t n) const {
    Outcomes o;
    const std::int32_t count = std::clamp(std::min(games_, n), 0, kRing);
    for (std::int32_t i = 1; i <= count; ++i) {
        // i = 1 is the newest result. Adding kRing keeps the index from going negative: with next_
        // at 0 it gives slot 1999.
        const vlmGameResult& r = Slot((next_ - i + kRing) % kRing);
        (r.won ? o.wins : o.losses) += 1;
    }
    return o;
}

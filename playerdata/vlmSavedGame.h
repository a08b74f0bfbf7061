#pragma once
// Saved games: the game's name, number and clock and the whole move history
// (with its redo list and the snapshot), never the table - opening re-deals
// the number and replays the moves.
//
// File layout, 32-bit little-endian signed numbers throughout:
//   header (88 bytes): "LOSX", version 1, name (64 bytes, zero-terminated),
//     game number, elapsed tenths, record count, extra-data length;
//   the records, each: kind, then by kind 1: a, from, to; 2: from, to;
//     3 and 5: a, b; 4: n and n values; 6: b; 7: n and n records
//     (a location is pile type, pile index, card index);
//   chunks of tag and length: tag 2 (length 4) the position, written only
//     when it differs from the count; tag 1 (length 8) the snapshot's count
//     and position followed by its records (which the length does not
//     count); tag 3 the pile of every pile action (kind 6), whose record
//     keeps only the code: their number, then one location each, in the
//     order of the records (the history's, then the snapshot's, a
//     compound's parts in turn); tag 4 (length 8) the check value of the
//     table at the history's position, low word first; other tags are
//     skipped by their length, so readers that do not know 3 and 4 read
//     these files as before;
//   the extra data, when its length is not 0 (never written by the game).

#include "engine/vlmMoveHistory.h"
#include "lib/clFile.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string>

struct vlmSavedGame {
    static constexpr std::size_t kNameSize = 64;

    std::string name; // cut to 63 bytes when written
    std::int32_t number = 0;
    std::int32_t elapsed = 0;                 // tenths of a second
    vlmMoveHistory* history = nullptr;        // filled or written; not owned
    std::unique_ptr<vlmMoveHistory> snapshot; // made by the reader when the file has one
    const vlmMoveHistory* snapshotToWrite = nullptr;
    // The reader fills this buffer (zeroing what the file does not cover).
    std::span<unsigned char> extra;
    // The check value of the table the moves lead to; written when set, and
    // set by the reader when the file has one.
    std::optional<std::uint64_t> tableCheck;
    // Set by the reader when the file names the pile of every pile action;
    // files written before the piles were kept do not.
    bool pilesKnown = false;
    // Why the reader refused the file, as a phrase to follow its name.
    std::string problem;
};

namespace vlmSavedGameFile {
inline constexpr std::int32_t kVersion = 1;
inline constexpr std::int32_t kHeaderSize = 88;
inline constexpr std::int32_t kPositionTag = 2;
inline constexpr std::int32_t kSnapshotTag = 1;
inline constexpr std::int32_t kPilesTag = 3;
inline constexpr std::int32_t kTableCheckTag = 4;
// Bounds of what a real game can need, so a file of valid records cannot
// take the memory and the minutes its size would ask for. A record is one
// action of the player or of automatic play; the clock stops at 99:59.9,
// and even ten records a second for all that time make 60000, so no game
// reaches 100000 records in its history (nor in its snapshot). Follow-ups
// merge into compounds, which most often hold a few parts: half a million
// records in all (about 64 MB in memory) is far beyond any game. The
// bytes of that many records, 36 at most each, stay below 32 MB.
inline constexpr std::int32_t kMaxRecords = 100000;
inline constexpr std::int64_t kMaxAllRecords = 500000;
inline constexpr std::int64_t kMaxFileBytes = 32 * 1024 * 1024;
// Compounds inside compounds are never written by the game; a file is not
// allowed to nest them deeper than this, so reading cannot exhaust the stack.
inline constexpr int kMaxNesting = 4;
} // namespace vlmSavedGameFile

// The file's bytes; nothing when a history holds a record of kind 0.
std::optional<std::string> vlmEncodeSavedGame(const vlmSavedGame& game);
// Writes through a temporary file renamed into place, creating the folder
// chain: a failure at any byte leaves the old file as it was. On failure
// `why` (when given) says why, for the player.
bool vlmWriteSavedGame(const vlmSavedGame& game, const std::string& path,
                       const cl::WriteCall& write = {}, std::string* why = nullptr);

// False, with the history untouched, for a short header, a wrong magic or a
// version other than 1; false with the history cleared when a record cannot
// be read or the file holds more than a game can need (the bounds above).
// A bad snapshot is dropped. The history must be given. `problem` says why
// a file was refused.
bool vlmReadSavedGame(vlmSavedGame& game, const std::string& path);
bool vlmReadSavedGame(vlmSavedGame& game, std::FILE* file);
bool vlmReadSavedGame(vlmSavedGame& game, std::span<const unsigned char> bytes);
// Only the header's game name, with the same checks.
std::optional<std::string> vlmReadSavedGameName(const std::string& path);

// Removes from `folder` the temporary files a save killed half-way leaves
// ("NAME.velmora.XXXXXX" or "NAME.velmorac.XXXXXX", six letters or digits,
// as the atomic write makes them); nothing else. Answers how many went.
int vlmRemoveUnfinishedSaves(const std::string& folder);

// The auto-save of a game: its file base name with ".velmora", or ".velmorac"
// in climb mode.
std::string vlmAutoSaveName(const std::string& baseName, bool climbMode);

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
//     count); other tags are skipped by their length;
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
};

namespace vlmSavedGameFile {
inline constexpr std::int32_t kVersion = 1;
inline constexpr std::int32_t kHeaderSize = 88;
inline constexpr std::int32_t kPositionTag = 2;
inline constexpr std::int32_t kSnapshotTag = 1;
// Compounds inside compounds are never written by the game; a file is not
// allowed to nest them deeper than this, so reading cannot exhaust the stack.
inline constexpr int kMaxNesting = 4;
} // namespace vlmSavedGameFile

// The file's bytes; nothing when a history holds a record of kind 0.
std::optional<std::string> vlmEncodeSavedGame(const vlmSavedGame& game);
// Writes through a temporary file renamed into place, creating the folder
// chain: a failure at any byte leaves the old file as it was.
bool vlmWriteSavedGame(const vlmSavedGame& game, const std::string& path,
                       const cl::WriteCall& write = {});

// False, with the history untouched, for a short header, a wrong magic or a
// version other than 1; false with the history cleared when a record cannot
// be read. A bad snapshot is dropped. The history must be given.
bool vlmReadSavedGame(vlmSavedGame& game, const std::string& path);
bool vlmReadSavedGame(vlmSavedGame& game, std::FILE* file);
bool vlmReadSavedGame(vlmSavedGame& game, std::span<const unsigned char> bytes);
// Only the header's game name, with the same checks.
std::optional<std::string> vlmReadSavedGameName(const std::string& path);

// The auto-save of a game: its file base name with ".velmora", or ".velmorac"
// in climb mode.
std::string vlmAutoSaveName(const std::string& baseName, bool climbMode);

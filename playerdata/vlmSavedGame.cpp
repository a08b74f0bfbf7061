/*
 * Turns a game and its move history into bytes and back, and tends the files that hold them.
 * Encoding writes the records first and the optional chunks after them, and the whole image exists
 * before the disk is touched. The reading functions for games share one routine: it checks the
 * header, reads the records through a bounded reader, then gathers chunks, and fills the history
 * last. Pile actions are stored without their pile, so writer and reader must walk the records in
 * the same order to pair the two again.
 */
#include "playerdata/vlmSavedGame.h"

#include "lib/clLittleEndian.h"
#include "playerdata/vlmDataFolders.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {

// Four characters without a terminating zero, so the code that writes or compares them gives the
// length 4 itself.
constexpr unsigned char kMagic[4] = {'L', 'O', 'S', 'X'};

// Takes 12 bytes, a size the length of the piles chunk relies on.
void PutLocation(std::string& out, const vlmCardLocation& l) {
    clPutLE32(out, static_cast<std::uint32_t>(l.pileType));
    clPutLE32(out, static_cast<std::uint32_t>(l.pileIndex));
    clPutLE32(out, static_cast<std::uint32_t>(l.cardIndex));
}

// Appends one record, its kind first so that the reader knows which fields follow. When it answers
// false, part of the record may already be in `out`, so the caller has to throw the whole text
// away.
bool PutRecord(std::string& out, const vlmMove& m) {
    auto put = [&out](std::int32_t v) { clPutLE32(out, static_cast<std::uint32_t>(v)); };
    put(m.kind);
    switch (m.kind) {
    // Eight numbers with the kind, 1 + 1 + 3 + 3, so 32 bytes: the longest of the kinds with a
    // fixed size.
    case vlmMoveKind::cardMove:
        put(m.a);
        PutLocation(out, m.from);
        PutLocation(out, m.to);
        return true;
    case vlmMoveKind::redeal:
        PutLocation(out, m.from);
        PutLocation(out, m.to);
        return true;
    case vlmMoveKind::pair:
    case vlmMoveKind::cardState:
        put(m.a);
        put(m.b);
        return true;
    case vlmMoveKind::valueList: {
        // The count written and the loop use the same clamped number, so a count out of range
        // neither reads past `values` nor promises more numbers than follow.
        const std::int32_t n = std::clamp(m.n, 0, vlmMove::kMaxValues);
        put(n);
        for (std::int32_t i = 0; i < n; ++i) put(m.values[static_cast<std::size_t>(i)]);
        return true;
    }
    case vlmMoveKind::pileAction:
        put(m.b);
        return true;
    case vlmMoveKind::compound:
        // Each part is a full record with its own kind, so nesting needs no format of its own. One
        // part that cannot be written fails the whole compound.
        put(static_cast<std::int32_t>(m.Subs().size()));
        for (const vlmMove& sub : m.Subs())
            if (!PutRecord(out, sub)) return false;
        return true;
    default:
        return false; // kind 0 (or a damaged kind) cannot be written
    }
}

bool PutHistory(std::string& out, const vlmMoveHistory& history) {
    for (std::int32_t i = 0; i < history.Count(); ++i)
        if (!PutRecord(out, *history.At(i))) return false;
    return true;
}

// Every pile action of a record, in order, a compound's parts in turn.
template <class Visit> void ForEachPileAction(const vlmMove& m, const Visit& visit) {
    // This walk sets the order in which piles are written; WithPiles hands them out in the same
    // order, so the two must change together.
    if (m.kind == vlmMoveKind::pileAction) visit(m);
    if (m.kind == vlmMoveKind::compound)
        for (const vlmMove& sub : m.Subs()) ForEachPileAction(sub, visit);
}

void CollectPiles(const vlmMoveHistory& history, std::vector<vlmCardLocation>& piles) {
    for (std::int32_t i = 0; i < history.Count(); ++i)
        ForEachPileAction(*history.At(i), [&](const vlmMove& m) { piles.push_back(m.from); });
}

std::size_t CountPileActions(const std::vector<vlmMove>& records) {
    std::size_t n = 0;
    for (const vlmMove& m : records) ForEachPileAction(m, [&n](const vlmMove&) { ++n; });
    return n;
}

// The record with the next piles of `piles` given to its pile actions.
vlmMove WithPiles(const vlmMove& m, const std::vector<vlmCardLocation>& piles, std::size_t& next) {
    // `next` is shared by the recursion and by the caller's loop, so the list is used up once from
    // front to back. An action, a compound of two actions and another action take piles 0, then 1
    // and 2, then 3. Nothing here checks the index: the caller must first have compared the number
    // of piles with the number of pile actions.
    if (m.kind == vlmMoveKind::pileAction) {
        vlmMove r = m;
        r.from = piles[next++];
        return r;
    }
    if (m.kind != vlmMoveKind::compound) return m;
    std::vector<vlmMove> parts;
    for (const vlmMove& sub : m.Subs()) parts.push_back(WithPiles(sub, piles, next));
    return vlmMove::Compound(parts);
}

// Reads numbers and records while adding up the bytes and records used, so a false count in the
// file runs into a bound. `used_` starts at what was read before, which is the header. After a
// failure TooLarge and TooMany tell a passed bound from data that is short or wrong.
class Reader {
public:
    explicit Reader(std::FILE* file, std::int64_t used) : file_(file), used_(used) {}

    bool Int(std::int32_t& v) {
        unsigned char b[4];
        // Counted before it is read: a number that would pass the bound is left alone, while a
        // file that merely ends fails in fread and sets no flag.
        if (!Take(4) || std::fread(b, 1, 4, file_) != 4) return false;
        v = static_cast<std::int32_t>(clGetLE32(b));
        return true;
    }
    // A skip past the bound or backwards ends the reading of chunks; it
    // does not make the file too large (the bytes are never read).
    bool Skip(std::int32_t length) {
        if (length < 0 || used_ + length > vlmSavedGameFile::kMaxFileBytes) return false;
        used_ += length;
        // Seeking past the end of a file can succeed; the next Int then finds nothing and stops
        // the chunk loop.
        return std::fseek(file_, length, SEEK_CUR) == 0;
    }
    std::size_t Bytes(unsigned char* out, std::size_t size) {
        // After a failed Take the difference is negative, and as a size_t it would be huge; the
        // max turns it into no room at all.
        const std::size_t room = static_cast<std::size_t>(
            std::max<std::int64_t>(0, vlmSavedGameFile::kMaxFileBytes - used_));
        return std::fread(out, 1, std::min(size, room), file_);
    }
    bool TooLarge() const { return tooLarge_; }
    bool TooMany() const { return tooMany_; }

    bool Location(vlmCardLocation& l) {
        return Int(l.pileType) && l.pileType != 0 && Int(l.pileIndex) && Int(l.cardIndex);
    }

    // The record, or false (with `m` left empty) for anything the game
    // could not have written.
    bool Record(vlmMove& m, int depth) {
        m = vlmMove();
        // Counts the parts of compounds too, and goes on from the history into the snapshot
        // because one Reader serves both. The bound in Records covers one list; this one covers
        // what nesting adds up to.
        if (++records_ > vlmSavedGameFile::kMaxAllRecords) {
            tooMany_ = true;
            return false;
        }
        vlmMove r;
        if (!Int(r.kind)) return false;
        bool ok = false;
        switch (r.kind) {
        case vlmMoveKind::cardMove:
            ok = Int(r.a) && Location(r.from) && Location(r.to);
            break;
        case vlmMoveKind::redeal:
            ok = Location(r.from) && Location(r.to);
            break;
        case vlmMoveKind::pair:
        case vlmMoveKind::cardState:
            ok = Int(r.a) && Int(r.b);
            break;
        case vlmMoveKind::pileAction:
            ok = Int(r.b);
            break;
        case vlmMoveKind::valueList: {
            std::int32_t n = 0;
            std::int32_t values[vlmMove::kMaxValues] = {};
            // The upper bound has to be checked before the loop, which fills an array of exactly
            // that size.
            ok = Int(n) && n <= vlmMove::kMaxValues;
            for (std::int32_t i = 0; ok && i < n; ++i) ok = Int(values[i]);
            if (ok) {
                r = vlmMove::Values(values, n);
            }
            break;
        }
        case vlmMoveKind::compound: {
            std::int32_t n = 0;
            // The depth is tested before the count is read. Records passes 0 for its own records,
            // so compounds may stand at depths 0 to 3, and one at depth 4 is refused.
            ok =
                depth < vlmSavedGameFile::kMaxNesting && Int(n) && n >= 1 && n <= vlmMove::kMaxSubs;
            std::vector<vlmMove> parts;
            for (std::int32_t i = 0; ok && i < n; ++i) {
                parts.emplace_back();
                ok = Record(parts.back(), depth + 1);
            }
            if (ok) r = vlmMove::Compound(parts);
            break;
        }
        // An unknown kind leaves `ok` false. Records carry no length, so there would be no way to
        // find where the next one begins.
        default:
            break;
        }
        if (ok) m = std::move(r);
        return ok;
    }

    // `count` records into `out`; false at the first that cannot be read
    // or when there are more than a game can make.
    bool Records(std::int32_t count, std::vector<vlmMove>& out) {
        if (count > vlmSavedGameFile::kMaxRecords) {
            tooMany_ = true;
            return false;
        }
        out.clear();
        // Grows with the records really read and reserves nothing for `count`, so a short file
        // that claims many records costs little memory.
        for (std::int32_t i = 0; i < count; ++i) {
            out.emplace_back();
            if (!Record(out.back(), 0)) return false;
        }
        return true;
    }

private:
    bool Take(std::int64_t bytes) {
        // The sum is kept even when it passes the bound, so every later Take fails as well.
        used_ += bytes;
        if (used_ <= vlmSavedGameFile::kMaxFileBytes) return true;
        tooLarge_ = true;
        return false;
    }

    std::FILE* file_;
    std::int64_t used_;
    std::int64_t records_ = 0;
    bool tooLarge_ = false;
    bool tooMany_ = false;
};

// The header's fields as they stand in the file. ReadHeader does not check their range; that is
// left to the code that uses them.
struct Header {
    std::string name;
    std::int32_t number = 0;
    std::int32_t elapsed = 0;
    std::int32_t count = 0;
    std::int32_t extra = 0;
};

// Changes `h` only once the length, the magic and the version have all passed.
bool ReadHeader(std::FILE* file, Header& h) {
    unsigned char bytes[vlmSavedGameFile::kHeaderSize];
    if (std::fread(bytes, 1, sizeof bytes, file) != sizeof bytes) return false;
    auto at = [&bytes](int offset) {
        const unsigned char* b = bytes + offset;
        // The top byte is shifted as an unsigned number, since a byte of 128 or more would run
        // into the sign bit of an int. Four bytes of 0xFF give -1.
        return static_cast<std::int32_t>(b[0] | (b[1] << 8) | (b[2] << 16) |
                                         (std::uint32_t(b[3]) << 24));
    };
    if (std::memcmp(bytes, kMagic, 4) != 0 || at(4) != vlmSavedGameFile::kVersion) return false;
    const char* name = reinterpret_cast<const char*>(bytes + 8);
    // Looks at 63 bytes at most, so a name field without a zero does not run on into the numbers
    // behind it.
    h.name.assign(name, strnlen(name, vlmSavedGame::kNameSize - 1));
    // The magic, the version and the name take 4 + 4 + 64 bytes, which puts the number at 72; the
    // three after it follow in steps of 4 and end at 88.
    h.number = at(72);
    h.elapsed = at(76);
    h.count = at(80);
    h.extra = at(84);
    return true;
}

} // namespace

std::optional<std::string> vlmEncodeSavedGame(const vlmSavedGame& game) {
    if (!game.history) return std::nullopt;
    const vlmMoveHistory& h = *game.history;
    std::string out(reinterpret_cast<const char*>(kMagic), 4);
    clPutLE32(out, vlmSavedGameFile::kVersion);
    std::string name = game.name.substr(0, vlmSavedGame::kNameSize - 1);
    // Cut to 63 bytes and padded to 64, the field has at least one zero at its end and the header
    // keeps its fixed size.
    name.resize(vlmSavedGame::kNameSize, '\0');
    out += name;
    clPutLE32(out, static_cast<std::uint32_t>(game.number));
    clPutLE32(out, static_cast<std::uint32_t>(game.elapsed));
    clPutLE32(out, static_cast<std::uint32_t>(h.Count()));
    clPutLE32(out, 0);
    if (!PutHistory(out, h)) return std::nullopt;
    // Ten records with three of them undone write a 7 here. With nothing undone the chunk is left
    // out, and the reader does not set a position of its own.
    if (h.Position() != h.Count()) {
        clPutLE32(out, vlmSavedGameFile::kPositionTag);
        clPutLE32(out, 4);
        clPutLE32(out, static_cast<std::uint32_t>(h.Position()));
    }
    if (const vlmMoveHistory* s = game.snapshotToWrite) {
        clPutLE32(out, vlmSavedGameFile::kSnapshotTag);
        clPutLE32(out, 8); // counts the two numbers only, not the records after them
        clPutLE32(out, static_cast<std::uint32_t>(s->Count()));
        clPutLE32(out, static_cast<std::uint32_t>(s->Position()));
        if (!PutHistory(out, *s)) return std::nullopt;
    }
    // The history's piles go in before the snapshot's, because the reader hands them out in that
    // order with one running index.
    std::vector<vlmCardLocation> piles;
    CollectPiles(h, piles);
    if (game.snapshotToWrite) CollectPiles(*game.snapshotToWrite, piles);
    if (!piles.empty()) {
        clPutLE32(out, vlmSavedGameFile::kPilesTag);
        // Four bytes for the number and 12 for each location, so two piles give 28. The reader
        // passes over a chunk whose length does not fit its number exactly.
        clPutLE32(out, static_cast<std::uint32_t>(4 + 12 * piles.size()));
        clPutLE32(out, static_cast<std::uint32_t>(piles.size()));
        for (const vlmCardLocation& pile : piles) PutLocation(out, pile);
    }
    if (game.tableCheck) {
        clPutLE32(out, vlmSavedGameFile::kTableCheckTag);
        clPutLE32(out, 8);
        // The cast keeps the lower half: 0x0000000100000002 is written as 2, then 1.
        clPutLE32(out, static_cast<std::uint32_t>(*game.tableCheck));
        clPutLE32(out, static_cast<std::uint32_t>(*game.tableCheck >> 32));
    }
    return out;
}

bool vlmWriteSavedGame(const vlmSavedGame& game, const std::string& path,
                       const cl::WriteCall& write, std::string* why) {
    const auto fail = [why](const std::string& reason) {
        if (why) *why = reason;
        return false;
    };
    // Encoding comes first, so a game that cannot be encoded fails before a folder is made or a
    // file is touched.
    const auto bytes = vlmEncodeSavedGame(game);
    if (!bytes) return fail("the game holds a damaged move record");
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty() && !vlmEnsureFolder(parent.string())) {
        // vlmEnsureFolder answers only yes or no, so the folder is tried once more to learn the
        // system's reason for the message; the save fails either way.
        std::error_code error;
        std::filesystem::create_directories(parent, error);
        return fail("its folder cannot be made: " +
                    (error ? error.message() : std::string("not a folder")));
    }
    // Cleared so that a write failing without setting errno is not explained with an older error.
    errno = 0;
    if (!cl::WriteFileAtomic(path, *bytes, write))
        return fail(errno ? std::strerror(errno) : "the write failed");
    return true;
}

namespace {

bool ReadSavedGame(vlmSavedGame& game, std::FILE* file) {
    game.problem.clear();
    // `problem` stays empty here, because it is the caller who gave no history and the file has
    // not been looked at.
    if (!game.history) return false;
    Header h;
    if (!ReadHeader(file, h)) {
        game.problem = "is not a saved game";
        return false;
    }
    // From here on a refusal leaves the caller's game changed: these fields already hold the
    // file's values, though its moves may yet prove unreadable.
    game.name = h.name;
    game.number = h.number;
    game.elapsed = h.elapsed;
    game.tableCheck.reset();
    game.pilesKnown = false;
    vlmMoveHistory& history = *game.history;
    history.Clear();
    Reader in(file, vlmSavedGameFile::kHeaderSize);
    std::vector<vlmMove> records;
    if (!in.Records(h.count, records)) {
        game.problem = in.TooLarge()  ? "is larger than any saved game"
                       : in.TooMany() ? "holds more moves than a game can make"
                                      : "is damaged: its moves cannot be read";
        return false;
    }
    // The chunks are gathered in locals because they may come in any order, and the piles must be
    // joined to the records before a move enters the history.
    std::optional<std::int32_t> position;
    std::vector<vlmMove> snapshot;
    std::int32_t snapshotPosition = 0;
    bool hasSnapshot = false;
    std::vector<vlmCardLocation> piles;
    bool chunks = true;
    // The loop ends at the first tag or length that cannot be read, so a file that stops right
    // after its records still opens.
    for (std::int32_t tag = 0, length = 0;
         chunks && in.Int(tag) && in.Int(length) && length >= 0;) {
        if (tag == vlmSavedGameFile::kSnapshotTag) {
            std::int32_t n = 0;
            if (!in.Int(n) || !in.Int(snapshotPosition)) break;
            hasSnapshot = in.Records(n, snapshot);
            // A bad snapshot is dropped, and nothing after it is trusted.
            chunks = hasSnapshot;
        } else if (tag == vlmSavedGameFile::kPositionTag) {
            std::int32_t p = 0;
            if (!in.Int(p)) break;
            position = p;
            // Skips what a longer chunk holds beyond the position, so the next tag is looked for
            // where the length says.
            if (length > 4 && !in.Skip(length - 4)) break;
        } else if (tag == vlmSavedGameFile::kPilesTag) {
            std::int32_t n = 0;
            if (length < 4 || !in.Int(n)) break;
            // The number must keep to the bound and account for the length exactly before memory
            // is taken for it: three piles need 40. Otherwise the rest of the chunk is skipped,
            // less the four bytes already read.
            if (n < 0 || n > vlmSavedGameFile::kMaxAllRecords ||
                static_cast<std::int64_t>(n) * 12 + 4 != length) {
                if (!in.Skip(length - 4)) break;
                continue;
            }
            piles.assign(static_cast<std::size_t>(n), {});
            bool whole = true;
            for (vlmCardLocation& l : piles)
                if (!(whole = in.Int(l.pileType) && in.Int(l.pileIndex) && in.Int(l.cardIndex)))
                    break;
            // Piles are matched by their place in the list, so half a list is of no use and is
            // dropped. The moves still load.
            if (!whole) {
                piles.clear();
                break;
            }
        } else if (tag == vlmSavedGameFile::kTableCheckTag && length == 8) {
            std::int32_t low = 0, high = 0;
            if (!in.Int(low) || !in.Int(high)) break;
            // The low word goes through an unsigned type first; read as -1 and widened directly,
            // it would fill the upper half with ones.
            game.tableCheck = static_cast<std::uint32_t>(low) |
                              static_cast<std::uint64_t>(static_cast<std::uint32_t>(high)) << 32;
        } else if (!in.Skip(length)) {
            break;
        }
    }
    // Passing the size bound refuses the game even this late, while other failures among the
    // chunks leave its moves readable.
    if (in.TooLarge()) {
        game.problem = "is larger than any saved game";
        return false;
    }
    // The piles count only when they match the pile actions one for one.
    if (!piles.empty() && piles.size() == CountPileActions(records) +
                                              (hasSnapshot ? CountPileActions(snapshot) : 0)) {
        // One index runs through both lists: after three pile actions in the history, the
        // snapshot's first one takes `piles[3]`.
        std::size_t next = 0;
        for (vlmMove& m : records) m = WithPiles(m, piles, next);
        if (hasSnapshot)
            for (vlmMove& m : snapshot) m = WithPiles(m, piles, next);
        game.pilesKnown = true;
    } else if (CountPileActions(records) == 0 &&
               (!hasSnapshot || CountPileActions(snapshot) == 0)) {
        // Without any pile action no pile can be missing, so they count as known even when the
        // file has no such chunk.
        game.pilesKnown = true;
    }
    // The moves go in before the position, which counts into the records just added.
    for (const vlmMove& m : records) history.Add(m);
    if (position) history.SetPosition(*position);
    if (hasSnapshot) {
        if (!game.snapshot) game.snapshot = std::make_unique<vlmMoveHistory>();
        game.snapshot->Clear();
        for (const vlmMove& m : snapshot) game.snapshot->Add(m);
        game.snapshot->SetPosition(snapshotPosition);
    }
    if (chunks && h.extra != 0 && !game.extra.empty()) {
        std::fill(game.extra.begin(), game.extra.end(), 0);
        const std::size_t want =
            std::min(game.extra.size(), static_cast<std::size_t>(std::max(h.extra, 0)));
        const std::size_t got = in.Bytes(game.extra.data(), want);
        (void)got; // what the file lacks stays zero
    }
    return true;
}

} // namespace

bool vlmReadSavedGame(vlmSavedGame& game, std::FILE* file) {
    return ReadSavedGame(game, file);
}

bool vlmReadSavedGame(vlmSavedGame& game, const std::string& path) {
    game.problem.clear();
    std::error_code error;
    // A file past the bound is refused before a byte of it is read.
    const auto size = std::filesystem::file_size(path, error);
    // When the size cannot be learned the file is opened all the same: fopen then gives the
    // reason, or the reader's own byte count keeps the bound.
    if (!error && size > static_cast<std::uintmax_t>(vlmSavedGameFile::kMaxFileBytes)) {
        game.problem = "is larger than any saved game";
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        game.problem = std::string("cannot be read: ") + std::strerror(errno);
        return false;
    }
    const bool ok = ReadSavedGame(game, file);
    std::fclose(file);
    return ok;
}

bool vlmReadSavedGame(vlmSavedGame& game, std::span<const unsigned char> bytes) {
    // Set in advance for the empty input and for a failing fmemopen; ReadSavedGame clears it when
    // it starts.
    game.problem = "is not a saved game";
    if (bytes.empty()) return false;
    if (bytes.size() > static_cast<std::size_t>(vlmSavedGameFile::kMaxFileBytes)) {
        game.problem = "is larger than any saved game";
        return false;
    }
    // fmemopen takes a pointer that is not const, but mode "rb" does not write through it. The
    // stream works on the caller's bytes, which must outlive it.
    std::FILE* file = ::fmemopen(const_cast<unsigned char*>(bytes.data()), bytes.size(), "rb");
    if (!file) return false;
    const bool ok = ReadSavedGame(game, file);
    std::fclose(file);
    return ok;
}

// A name from here says nothing about the moves, which are not looked at.
std::optional<std::string> vlmReadSavedGameName(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return std::nullopt;
    Header h;
    const bool ok = ReadHeader(file, h);
    std::fclose(file);
    if (!ok) return std::nullopt;
    return h.name;
}

std::string vlmAutoSaveName(const std::string& baseName, bool climbMode) {
    return baseName + (climbMode ? ".velmorac" : ".velmora");
}

namespace {

bool IsUnfinishedSave(const std::string& name) {
    constexpr std::size_t kRandom = 6; // the XXXXXX of mkstemp
    if (name.size() <= kRandom + 1) return false;
    // "deal.velmora.a1B2c3" has 19 bytes, so the dot is expected at 12 and the stem is
    // "deal.velmora". A bare ".velmora" before the dot is refused, as a base name has to stand in
    // front of the ending.
    const std::size_t dot = name.size() - kRandom - 1;
    if (name[dot] != '.') return false;
    for (std::size_t i = dot + 1; i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    const std::string stem = name.substr(0, dot);
    for (const std::string ending : {".velmora", ".velmorac"})
        if (stem.size() > ending.size() && stem.ends_with(ending)) return true;
    return false;
}

} // namespace

// Call it while no save is running in the folder, since the temporary file of a save in progress
// matches the pattern too.
int vlmRemoveUnfinishedSaves(const std::string& folder) {
    int removed = 0;
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    if (error) return 0;
    for (const auto& entry : it) {
        // Each entry has its own error code, so a file that cannot be examined or removed is left
        // uncounted and the rest are still tried.
        std::error_code e;
        if (!entry.is_regular_file(e) || e) continue;
        if (IsUnfinishedSave(entry.path().filename().string()) &&
            std::filesystem::remove(entry.path(), e))
            ++removed;
    }
    return removed;
}

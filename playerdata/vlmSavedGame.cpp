#include "playerdata/vlmSavedGame.h"

#include "lib/clLittleEndian.h"
#include "playerdata/vlmDataFolders.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace {

constexpr unsigned char kMagic[4] = {'L', 'O', 'S', 'X'};

void PutLocation(std::string& out, const vlmCardLocation& l) {
    clPutLE32(out, static_cast<std::uint32_t>(l.pileType));
    clPutLE32(out, static_cast<std::uint32_t>(l.pileIndex));
    clPutLE32(out, static_cast<std::uint32_t>(l.cardIndex));
}

bool PutRecord(std::string& out, const vlmMove& m) {
    auto put = [&out](std::int32_t v) { clPutLE32(out, static_cast<std::uint32_t>(v)); };
    put(m.kind);
    switch (m.kind) {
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
        const std::int32_t n = std::clamp(m.n, 0, vlmMove::kMaxValues);
        put(n);
        for (std::int32_t i = 0; i < n; ++i) put(m.values[static_cast<std::size_t>(i)]);
        return true;
    }
    case vlmMoveKind::pileAction:
        put(m.b);
        return true;
    case vlmMoveKind::compound:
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

class Reader {
public:
    explicit Reader(std::FILE* file) : file_(file) {}

    bool Int(std::int32_t& v) {
        unsigned char b[4];
        if (std::fread(b, 1, 4, file_) != 4) return false;
        v = static_cast<std::int32_t>(b[0] | (b[1] << 8) | (b[2] << 16) |
                                      (std::uint32_t(b[3]) << 24));
        return true;
    }
    bool Bytes(void* out, std::size_t size) { return std::fread(out, 1, size, file_) == size; }
    bool Skip(std::int32_t length) { return std::fseek(file_, length, SEEK_CUR) == 0; }

    bool Location(vlmCardLocation& l) {
        return Int(l.pileType) && l.pileType != 0 && Int(l.pileIndex) && Int(l.cardIndex);
    }

    // The record, or false (with `m` left empty) for anything the game
    // could not have written.
    bool Record(vlmMove& m, int depth) {
        m = vlmMove();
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
            ok = Int(n) && n <= vlmMove::kMaxValues;
            for (std::int32_t i = 0; ok && i < n; ++i) ok = Int(values[i]);
            if (ok) {
                r = vlmMove::Values(values, n);
            }
            break;
        }
        case vlmMoveKind::compound: {
            std::int32_t n = 0;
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
        default:
            break;
        }
        if (ok) m = std::move(r);
        return ok;
    }

private:
    std::FILE* file_;
};

struct Header {
    std::string name;
    std::int32_t number = 0;
    std::int32_t elapsed = 0;
    std::int32_t count = 0;
    std::int32_t extra = 0;
};

bool ReadHeader(std::FILE* file, Header& h) {
    unsigned char bytes[vlmSavedGameFile::kHeaderSize];
    if (std::fread(bytes, 1, sizeof bytes, file) != sizeof bytes) return false;
    auto at = [&bytes](int offset) {
        const unsigned char* b = bytes + offset;
        return static_cast<std::int32_t>(b[0] | (b[1] << 8) | (b[2] << 16) |
                                         (std::uint32_t(b[3]) << 24));
    };
    if (std::memcmp(bytes, kMagic, 4) != 0 || at(4) != vlmSavedGameFile::kVersion) return false;
    const char* name = reinterpret_cast<const char*>(bytes + 8);
    h.name.assign(name, strnlen(name, vlmSavedGame::kNameSize - 1));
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
    name.resize(vlmSavedGame::kNameSize, '\0');
    out += name;
    clPutLE32(out, static_cast<std::uint32_t>(game.number));
    clPutLE32(out, static_cast<std::uint32_t>(game.elapsed));
    clPutLE32(out, static_cast<std::uint32_t>(h.Count()));
    clPutLE32(out, 0);
    if (!PutHistory(out, h)) return std::nullopt;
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
    return out;
}

bool vlmWriteSavedGame(const vlmSavedGame& game, const std::string& path,
                       const cl::WriteCall& write) {
    const auto bytes = vlmEncodeSavedGame(game);
    if (!bytes) return false;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty() && !vlmEnsureFolder(parent.string())) return false;
    return cl::WriteFileAtomic(path, *bytes, write);
}

bool vlmReadSavedGame(vlmSavedGame& game, std::FILE* file) {
    if (!game.history) return false;
    Header h;
    if (!ReadHeader(file, h)) return false;
    game.name = h.name;
    game.number = h.number;
    game.elapsed = h.elapsed;
    vlmMoveHistory& history = *game.history;
    history.Clear();
    Reader in(file);
    vlmMove record;
    for (std::int32_t i = 0; i < h.count; ++i) {
        if (!in.Record(record, 0)) {
            history.Clear();
            return false;
        }
        history.Add(record);
    }
    bool chunks = true;
    for (std::int32_t tag = 0, length = 0;
         chunks && in.Int(tag) && in.Int(length) && length >= 0;) {
        if (tag == vlmSavedGameFile::kSnapshotTag) {
            std::int32_t n = 0;
            std::int32_t p = 0;
            if (!in.Int(n) || !in.Int(p)) break;
            if (!game.snapshot) game.snapshot = std::make_unique<vlmMoveHistory>();
            game.snapshot->Clear();
            for (std::int32_t i = 0; i < n; ++i) {
                if (!in.Record(record, 0)) {
                    game.snapshot.reset();
                    chunks = false;
                    break;
                }
                game.snapshot->Add(record);
            }
            if (game.snapshot) game.snapshot->SetPosition(p);
        } else if (tag == vlmSavedGameFile::kPositionTag) {
            std::int32_t position = 0;
            if (!in.Int(position)) break;
            history.SetPosition(position);
            if (length > 4 && !in.Skip(length - 4)) break;
        } else if (!in.Skip(length)) {
            break;
        }
    }
    if (chunks && h.extra != 0 && !game.extra.empty()) {
        std::fill(game.extra.begin(), game.extra.end(), 0);
        const std::size_t want =
            std::min(game.extra.size(), static_cast<std::size_t>(std::max(h.extra, 0)));
        const std::size_t got = std::fread(game.extra.data(), 1, want, file);
        (void)got; // what the file lacks stays zero
    }
    return true;
}

bool vlmReadSavedGame(vlmSavedGame& game, const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    const bool ok = vlmReadSavedGame(game, file);
    std::fclose(file);
    return ok;
}

bool vlmReadSavedGame(vlmSavedGame& game, std::span<const unsigned char> bytes) {
    if (bytes.empty()) return false;
    std::FILE* file = ::fmemopen(const_cast<unsigned char*>(bytes.data()), bytes.size(), "rb");
    if (!file) return false;
    const bool ok = vlmReadSavedGame(game, file);
    std::fclose(file);
    return ok;
}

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

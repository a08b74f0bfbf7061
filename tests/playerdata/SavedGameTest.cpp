/*
 * Checks that a saved game survives the trip from move history to bytes to file and back onto a
 * table, and that damaged input is turned away in a known way. The first group works on the
 * encoder and reader alone, comparing bytes at fixed offsets or building files by hand. The second
 * group saves games and opens the files in a game, where the stored number is dealt and the moves
 * are replayed. Several tests cut off a file's tail to get one without the later chunks, so they
 * depend on the order in which chunks are written.
 */
#include "../engine/PlayTestSupport.h"
#include "PlayerDataTestSupport.h"
#include "definitions/vlmGameCatalogue.h"
#include "definitions/vlmTemplateReader.h"
#include "engine/vlmCommand.h"
#include "engine/vlmSolitaireGame.h"
#include "engine/vlmTableText.h"
#include "lib/clLittleEndian.h"
#include "playerdata/vlmOpenSavedGame.h"
#include "playerdata/vlmSavedGame.h"

#include <cstring>

namespace {

using namespace playerdatatest;

// Seven moves, one from each factory, so a round trip passes through records of different shapes.
// The single pile action makes the pile chunk one entry long, which the layout test counts on.
vlmMoveHistory Sample() {
    vlmMoveHistory h;
    const std::int32_t values[] = {4, 5, 6};
    h.Add(vlmMove::CardMove(7, {3, 1, 4}, {2, 0, 0}));
    h.Add(vlmMove::Redeal({5, 0, 0}, {1, 0, 0}));
    h.Add(vlmMove::Pair(1, 2));
    h.Add(vlmMove::Values(values, 3));
    h.Add(vlmMove::CardState(9, 1));
    h.Add(vlmMove::PileAction(40));
    h.Add(
        vlmMove::Compound({vlmMove::CardMove(1, {3, 0, 0}, {4, 0, 0}), vlmMove::CardState(2, 1)}));
    return h;
}

std::vector<unsigned char> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

// Copies four bytes out, since an offset into the text need not be aligned for an int. No bound is
// checked, so the caller must know that offset + 4 lies inside.
std::int32_t At(const std::string& bytes, std::size_t offset) {
    std::int32_t v = 0;
    std::memcpy(&v, bytes.data() + offset, 4);
    return v;
}

// The history is copied because a saved game's pointer is also the one the reader fills, so it
// cannot take a const history. The copy keeps the position too: after an undo the file still says
// 6 of 7. A refused encoding comes back as empty text, which the size checks of the layout test
// catch.
std::string Encode(const vlmMoveHistory& h, const vlmMoveHistory* snapshot = nullptr) {
    vlmMoveHistory copy;
    copy.CopyFrom(h);
    vlmSavedGame g;
    g.name = "FreeCell";
    g.number = 617;
    g.elapsed = 1234;
    g.history = &copy;
    g.snapshotToWrite = snapshot;
    return vlmEncodeSavedGame(g).value_or("");
}

void ExpectSame(const vlmMoveHistory& a, const vlmMoveHistory& b) {
    // ASSERT leaves this helper only, not the calling test. It keeps the loop from asking b for a
    // move it does not have.
    ASSERT_EQ(a.Count(), b.Count());
    EXPECT_EQ(a.Position(), b.Position());
    for (std::int32_t i = 0; i < a.Count(); ++i) EXPECT_TRUE(*a.At(i) == *b.At(i)) << i;
}

TEST(SavedGame, LayoutAndRoundTrip) {
    vlmMoveHistory h = Sample();
    std::string bytes = Encode(h);
    // The header is 88 bytes: 4 of magic, 4 of version, 64 of name and four 4-byte numbers. That
    // puts the first record at offset 88.
    ASSERT_GE(bytes.size(), 88u);
    EXPECT_EQ(bytes.substr(0, 4), "LOSX");
    EXPECT_EQ(At(bytes, 4), 1);
    EXPECT_EQ(std::string(bytes.c_str() + 8), "FreeCell");
    EXPECT_EQ(At(bytes, 72), 617);
    EXPECT_EQ(At(bytes, 76), 1234);
    EXPECT_EQ(At(bytes, 80), 7);
    EXPECT_EQ(At(bytes, 84), 0);
    EXPECT_EQ(At(bytes, 88), 1) << "first record: kind";
    EXPECT_EQ(At(bytes, 92), 7) << "then a";
    EXPECT_EQ(At(bytes, 96), 3) << "then the from location";
    // The last chunk names the pile of the one pile action.
    const std::size_t recordsEnd = bytes.size() - 24;
    // A chunk starts with its type and a length. Here the type is 3 and the length 16, for a
    // 4-byte pile count and one 12-byte location; with the chunk's own 8 bytes that makes 24.
    EXPECT_EQ(At(bytes, recordsEnd), 3);
    EXPECT_EQ(At(bytes, recordsEnd + 4), 16);
    EXPECT_EQ(At(bytes, recordsEnd + 8), 1);

    // Position equal to the count: no position chunk. After an undo: one.
    h.StepBack();
    bytes = Encode(h);
    // One undo leaves position 6 of 7. The position chunk takes 8 + 4 = 12 bytes and goes ahead of
    // the 24-byte pile chunk.
    ASSERT_EQ(bytes.size(), recordsEnd + 12 + 24);
    EXPECT_EQ(At(bytes, recordsEnd), 2);
    EXPECT_EQ(At(bytes, recordsEnd + 4), 4);
    EXPECT_EQ(At(bytes, recordsEnd + 8), 6);

    // The snapshot chunk says length 8 and its records follow anyway.
    vlmMoveHistory snapshot;
    snapshot.Add(vlmMove::PileAction(3));
    snapshot.Add(vlmMove::Pair(5, 6));
    snapshot.StepBack();
    bytes = Encode(h, &snapshot);
    // The snapshot chunk follows the position chunk, hence the extra 12. The 8 bytes it admits to
    // are the snapshot's move count, 2, and its position, 1; the first record comes after them at
    // + 28.
    EXPECT_EQ(At(bytes, recordsEnd + 12), 1);
    EXPECT_EQ(At(bytes, recordsEnd + 16), 8);
    EXPECT_EQ(At(bytes, recordsEnd + 20), 2);
    EXPECT_EQ(At(bytes, recordsEnd + 24), 1);
    EXPECT_EQ(At(bytes, recordsEnd + 28), 6) << "the snapshot's first record";

    vlmMoveHistory read;
    // A move already in the history must be gone after the read, or ExpectSame would find one too
    // many.
    read.Add(vlmMove::PileAction(99));
    vlmSavedGame g;
    g.history = &read;
    ASSERT_TRUE(vlmReadSavedGame(g, Bytes(bytes)));
    EXPECT_TRUE(g.pilesKnown);
    EXPECT_EQ(g.name, "FreeCell");
    EXPECT_EQ(g.number, 617);
    EXPECT_EQ(g.elapsed, 1234);
    ExpectSame(read, h);
    ASSERT_TRUE(g.snapshot);
    ExpectSame(*g.snapshot, snapshot);
}

TEST(SavedGame, KindZeroAndLongNamesWhenWriting) {
    vlmMoveHistory h;
    // A default move has kind 0, which the reader refuses as well, so the encoder gives back
    // nothing.
    h.Add(vlmMove());
    vlmSavedGame g;
    g.history = &h;
    EXPECT_FALSE(vlmEncodeSavedGame(g));

    vlmMoveHistory empty;
    g.history = &empty;
    g.name = std::string(100, 'n');
    const std::string bytes = vlmEncodeSavedGame(g).value();
    // An empty history sits at position 0 of 0 and has no pile actions, so no chunk is written and
    // the header stands alone.
    EXPECT_EQ(bytes.size(), 88u);
    // The name field is 64 bytes and keeps its closing zero, so 63 of the 100 letters remain.
    EXPECT_EQ(std::string(bytes.c_str() + 8), std::string(63, 'n'));
}

// A header and then whatever the case appends.
std::string File(std::int32_t count, const std::string& body, const char* magic = "LOSX",
                 std::int32_t version = 1) {
    std::string out(magic, 4);
    clPutLE32(out, static_cast<std::uint32_t>(version));
    // 8 letters and 56 zeros fill the 64-byte name field. Four numbers follow it, so the body
    // starts at offset 88 and can hold records and then chunks.
    out += std::string("freecell").append(56, '\0');
    clPutLE32(out, 5);
    clPutLE32(out, 10);
    clPutLE32(out, static_cast<std::uint32_t>(count));
    clPutLE32(out, 0);
    return out + body;
}

std::string Ints(std::initializer_list<std::int32_t> values) {
    std::string out;
    for (std::int32_t v : values) clPutLE32(out, static_cast<std::uint32_t>(v));
    return out;
}

TEST(SavedGame, ReaderRejections) {
    // The outcomes leave different traces: a bad header leaves the history as it was, a bad record
    // leaves it empty, and trouble in a chunk after good records does not cost those records.
    enum Expect { headerRefused, recordsRefused, accepted };
    struct Case {
        const char* what;
        std::string bytes;
        Expect expect;
        std::int32_t count = 0;
    };
    // Eleven compounds, each with one part, wrap the pile action that the case appends. A count of
    // 1 is legal, so the depth is what gets the file refused.
    std::string deep = Ints({7, 1});
    for (int i = 0; i < 10; ++i) deep += Ints({7, 1});
    // The list of 17 brings all its 17 * 4 = 68 bytes, so its length is at fault and not missing
    // data. In the unknown chunk case, type 9 with 4 bytes of data is stepped over and the
    // position chunk behind it is reached. The bad snapshot announces 2 records, gives one good
    // one and then kind 0: the main record is kept and the snapshot dropped.
    const Case cases[] = {
        {"short header", File(0, "").substr(0, 87), headerRefused},
        {"wrong magic", File(0, "", "LOSY"), headerRefused},
        {"version 2", File(0, "", "LOSX", 2), headerRefused},
        {"version 0", File(0, "", "LOSX", 0), headerRefused},
        {"kind 0", File(1, Ints({0})), recordsRefused},
        {"kind 8", File(1, Ints({8, 1})), recordsRefused},
        {"kind -1", File(1, Ints({-1})), recordsRefused},
        {"list of 17", File(1, Ints({4, 17}) + std::string(68, '\0')), recordsRefused},
        {"list of 16", File(1, Ints({4, 16}) + std::string(64, '\0')), accepted, 1},
        {"negative list", File(1, Ints({4, -5})), accepted, 1},
        {"compound of 0", File(1, Ints({7, 0})), recordsRefused},
        {"compound of 65", File(1, Ints({7, 65}) + std::string(65 * 8, '\x06')), recordsRefused},
        {"compound of 64",
         File(1,
              [] {
                  std::string s = Ints({7, 64});
                  for (int i = 0; i < 64; ++i) s += Ints({6, i});
                  return s;
              }()),
         accepted, 1},
        {"compounds nested too deep", File(1, deep + Ints({6, 1})), recordsRefused},
        {"pile type 0", File(1, Ints({2, 0, 0, 0, 1, 0, 0})), recordsRefused},
        {"records missing", File(3, Ints({6, 1})), recordsRefused},
        {"huge count", File(0x7FFFFFFF, Ints({6, 1})), recordsRefused},
        {"negative count", File(-4, ""), accepted, 0},
        {"negative chunk length", File(1, Ints({6, 1, 9, -1, 2, 4, 0})), accepted, 1},
        {"huge chunk length", File(1, Ints({6, 1, 9, 0x7FFFFFFF})), accepted, 1},
        {"unknown chunk skipped", File(2, Ints({6, 1, 6, 2, 9, 4, 77, 2, 4, 1})), accepted, 2},
        {"position out of range", File(1, Ints({6, 1, 2, 4, 5})), accepted, 1},
        {"bad snapshot record", File(1, Ints({6, 1, 1, 8, 2, 0, 6, 1, 0})), accepted, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vlmMoveHistory h;
        // This earlier move makes an untouched history, count 1, differ from a cleared one, count
        // 0.
        h.Add(vlmMove::PileAction(99));
        vlmSavedGame g;
        g.history = &h;
        const bool ok = vlmReadSavedGame(g, Bytes(c.bytes));
        EXPECT_EQ(ok, c.expect == accepted);
        const std::int32_t expectedCount = c.expect == headerRefused    ? 1
                                           : c.expect == recordsRefused ? 0
                                                                        : c.count;
        EXPECT_EQ(h.Count(), expectedCount) << "untouched, cleared, or the records read";
        // Only the bad snapshot case can fail here; for the others the second half is false.
        EXPECT_FALSE(g.snapshot && std::string(c.what) == "bad snapshot record");
    }
    vlmMoveHistory h;
    vlmSavedGame g;
    g.history = &h;
    // Two pile actions, then a position chunk, type 2 with length 4, that puts the history after
    // the first of them.
    ASSERT_TRUE(vlmReadSavedGame(g, Bytes(File(2, Ints({6, 1, 6, 2, 2, 4, 1})))));
    EXPECT_EQ(h.Position(), 1);
    EXPECT_FALSE(vlmReadSavedGame(g, std::span<const unsigned char>()));
}

TEST(SavedGame, FailedWriteLeavesTheOldFile) {
    TempFolder dir;
    const std::string path = dir / "nested/deeper/game.velmora";
    vlmMoveHistory h = Sample();
    vlmSavedGame g;
    g.name = "FreeCell";
    g.history = &h;
    ASSERT_TRUE(vlmWriteSavedGame(g, path)) << "creates the folder chain";
    const std::string before = ReadText(path);
    EXPECT_EQ(vlmReadSavedGameName(path), "FreeCell");
    h.Add(vlmMove::PileAction(1));
    // The added action makes the new file 20 bytes longer than the old one: 8 for its record and
    // 12 for its pile entry. The budgets stay below the old size plus 8, so each attempt runs out
    // before the end. The step of 7 makes failures fall inside the 4-byte fields as well as
    // between them.
    for (long budget = 0; budget < static_cast<long>(before.size()) + 8; budget += 7) {
        // A writer uses up its budget, so each attempt needs a new one.
        EXPECT_FALSE(vlmWriteSavedGame(g, path, FailingWriter{budget}));
        EXPECT_EQ(ReadText(path), before);
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "nested/deeper"),
                            std::filesystem::directory_iterator()),
              1)
        << "no temporary file left behind";
    EXPECT_EQ(vlmAutoSaveName("freecell", false), "freecell.velmora");
    EXPECT_EQ(vlmAutoSaveName("freecell", true), "freecell.velmorac");
}

// A pile action's record is just its kind and one number. The pile it ran on has no place there
// and travels in a chunk behind the records.
TEST(SavedGame, ThePilesOfPileActionsComeBackAndOlderReadersSkipThem) {
    vlmMoveHistory h;
    vlmMove onReserve = vlmMove::PileAction(5);
    onReserve.from = {4, 2, 0};
    vlmMove onSymbol = vlmMove::PileAction(7);
    onSymbol.from = {6, 1, 0};
    h.Add(onReserve);
    h.Add(vlmMove::Compound({vlmMove::CardMove(1, {3, 0, 0}, {4, 0, 0}), onSymbol}));
    h.Add(vlmMove::PileAction(9)); // no pile pointed at
    vlmMoveHistory snapshot;
    snapshot.Add(onSymbol);
    // One list of entries serves the history, parts of compounds included, and the snapshot. That
    // makes four here: the reserve, the symbol inside the compound, the action with no pile, and
    // the snapshot's symbol.
    const std::string bytes = Encode(h, &snapshot);

    vlmMoveHistory read;
    vlmSavedGame g;
    g.history = &read;
    ASSERT_TRUE(vlmReadSavedGame(g, Bytes(bytes)));
    EXPECT_TRUE(g.pilesKnown);
    ASSERT_EQ(read.Count(), 3);
    EXPECT_TRUE(read.At(0)->from == onReserve.from);
    EXPECT_TRUE(read.At(1)->Subs().at(1).from == onSymbol.from);
    EXPECT_EQ(read.At(2)->from.pileType, 0);
    ASSERT_TRUE(g.snapshot);
    EXPECT_TRUE(g.snapshot->At(0)->from == onSymbol.from);

    // Without the chunk (an older file), the records read as before.
    const std::size_t chunk = 8 + 4 + 4 * 12;
    // The pile chunk is the last in this file and takes 8 + 4 + 4 * 12 = 60 bytes, so dropping
    // that tail leaves the records and the snapshot whole.
    vlmSavedGame old;
    old.history = &read;
    ASSERT_TRUE(vlmReadSavedGame(old, Bytes(bytes.substr(0, bytes.size() - chunk))));
    EXPECT_FALSE(old.pilesKnown);
    EXPECT_EQ(read.At(0)->from.pileType, 0);
    // A chunk that does not match the records one for one is not used.
    std::string wrong = bytes;
    // The chunk's type and length take 8 bytes, so + 8 is the low byte of the pile count.
    wrong[bytes.size() - chunk + 8] = 3; // says 3 piles, holds 4
    ASSERT_TRUE(vlmReadSavedGame(old, Bytes(wrong)));
    EXPECT_FALSE(old.pilesKnown);
}

TEST(SavedGame, FilesBeyondWhatAGameCanNeedAreRefused) {
    TempFolder dir;
    // The count alone is past the bound: refused before a record is read.
    vlmMoveHistory h;
    vlmSavedGame g;
    g.history = &h;
    EXPECT_FALSE(vlmReadSavedGame(g, Bytes(File(vlmSavedGameFile::kMaxRecords + 1, Ints({6, 1})))));
    EXPECT_EQ(g.problem, "holds more moves than a game can make");
    // Valid records up to the bound, then one more (as a snapshot).
    std::string records;
    // Exactly as many moves as allowed, 8 bytes each: the bound itself must still pass.
    for (std::int32_t i = 0; i < vlmSavedGameFile::kMaxRecords; ++i) records += Ints({6, 1});
    EXPECT_TRUE(vlmReadSavedGame(g, Bytes(File(vlmSavedGameFile::kMaxRecords, records))));
    EXPECT_EQ(h.Count(), vlmSavedGameFile::kMaxRecords);
    // Compounds count their parts against the bound of all records.
    std::string full;
    // A compound of 64 counts as 65, itself and its parts. Were the bound 1000, 1000 / 65 gives
    // 15, and one more makes 16 * 65 = 1040, just past it. The compounds must themselves stay
    // within kMaxRecords to reach this bound, because passing either one gives the same message.
    const std::int32_t compounds =
        static_cast<std::int32_t>(vlmSavedGameFile::kMaxAllRecords / 65) + 1;
    for (std::int32_t i = 0; i < compounds; ++i) {
        full += Ints({7, 64});
        for (int k = 0; k < 64; ++k) full += Ints({6, k});
    }
    EXPECT_FALSE(vlmReadSavedGame(g, Bytes(File(compounds, full))));
    EXPECT_EQ(g.problem, "holds more moves than a game can make");
    // The moves of the read before this one are gone too: a refusal among the records clears the
    // history.
    EXPECT_EQ(h.Count(), 0);
    // A file larger than any saved game is refused by its size, unread.
    const std::string big = dir / "big.velmora";
    // The file begins as a valid one and resize_file adds only zeros, so its size is the reason
    // left to refuse it.
    WriteText(big, File(1, Ints({6, 1})));
    std::filesystem::resize_file(big, vlmSavedGameFile::kMaxFileBytes + 1);
    EXPECT_FALSE(vlmReadSavedGame(g, big));
    EXPECT_EQ(g.problem, "is larger than any saved game");
}

TEST(SavedGame, UnfinishedSavesAreRemovedAndNothingElse) {
    TempFolder dir;
    const char* gone[] = {"klondike.velmora.aB3xY9", "klondike.velmorac.000000"};
    // A name to be removed ends in .velmora or .velmorac, then a dot and six letters or digits.
    // The kept ones miss that by little: five or seven characters, a dash, another ending, or no
    // base name in front. Files set aside as damaged must stay, and the word has seven letters, so
    // it does not fit either.
    const char* kept[] = {
        "klondike.velmora",    "klondike.velmora.damaged", "klondike.velmora.damaged.2",
        "klondike.log.aB3xY9", "klondike.velmora.aB3xY",   "klondike.velmora.aB3xY9z",
        ".velmora.aB3xY9",     "klondike.velmora.aB-xY9"};
    for (const char* name : gone) WriteText(dir / name, "x");
    for (const char* name : kept) WriteText(dir / name, "x");
    // The name fits the pattern, but this is a folder, so the count below is 2 and not 3.
    std::filesystem::create_directory(dir / "folder.velmora.abcdef");
    EXPECT_EQ(vlmRemoveUnfinishedSaves(dir.Path()), 2);
    for (const char* name : gone) EXPECT_FALSE(Exists(dir / name)) << name;
    for (const char* name : kept) EXPECT_TRUE(Exists(dir / name)) << name;
    EXPECT_TRUE(Exists(dir / "folder.velmora.abcdef"));
    // A folder that does not exist has nothing to remove and is not an error.
    EXPECT_EQ(vlmRemoveUnfinishedSaves(dir / "missing"), 0);
}

class OpenSavedGame : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with an
        // empty catalogue.
        ASSERT_TRUE(catalogue_.Load(QUILLON_FREECELL_FILE)) << QUILLON_FREECELL_FILE;
        game_ = Make("FreeCell");
    }
    // Gives back null when the name is not in the catalogue or its template cannot be read, which
    // is why tests assert game_ first. The new game is on deal 1, so a test that saved another
    // number can see that opening a file changed the deal.
    std::unique_ptr<vlmSolitaireGame> Make(const char* name) {
        const vlmGameInfo* entry = catalogue_.FindByName(name);
        vlmGameDefinition definition;
        if (!entry || !vlmTemplateReader::Read(*entry, definition, nullptr)) return nullptr;
        auto game = std::make_unique<vlmSolitaireGame>(std::move(definition), entry->name);
        game->NewDeal(1);
        return game;
    }
    void Play(vlmSolitaireGame& game, std::initializer_list<const char*> steps) {
        for (const char* text : steps) {
            auto step = vlmParseCommand(text);
            // The ASSERT ends Play at the first step that cannot be parsed or run; the calling
            // test still goes on from there.
            ASSERT_TRUE(step && vlmRunCommand(game, *step)) << text;
        }
    }
    // Writes to one fixed file, so a second save in the same test replaces the first. The name is
    // a parameter so that a file can claim to belong to another game.
    std::string Save(vlmSolitaireGame& game, const std::string& name) {
        vlmSavedGame g;
        g.name = name;
        g.number = game.GameNumber();
        g.elapsed = 321;
        // This points into the running game, so the file must be written while that game lives and
        // before its history changes again.
        g.history = &game.History();
        g.snapshotToWrite = game.SnapshotHistory();
        const std::string path = dir_ / "saved.velmora";
        EXPECT_TRUE(vlmWriteSavedGame(g, path));
        return path;
    }

    TempFolder dir_;
    vlmGameCatalogue catalogue_;
    // Members are destroyed in reverse order, so the game goes before the catalogue it was made
    // from.
    std::unique_ptr<vlmSolitaireGame> game_;
};

TEST_F(OpenSavedGame, ReplaysTheMovesWithSnapshotAndRedoList) {
    ASSERT_TRUE(game_);
    game_->NewDeal(5);
    // Three moves are recorded, with the snapshot taken after the first. The undo leaves position
    // 2 of 3, so the file carries both a position and a snapshot, and one move waits to be redone.
    Play(*game_, {"T0>R0", "snapshot", "T1>R1", "T2>R2", "undo"});
    const std::string table = vlmTableText(*game_);
    const std::string path = Save(*game_, "freecell"); // name case does not matter

    auto other = Make("FreeCell");
    const vlmOpenOutcome outcome = vlmOpenSavedGame(*other, path);
    ASSERT_EQ(outcome.kind, vlmOpenOutcome::opened);
    EXPECT_EQ(outcome.elapsed, 321);
    EXPECT_EQ(other->GameNumber(), 5);
    EXPECT_EQ(vlmTableText(*other), table);
    EXPECT_TRUE(other->HasSnapshot());
    EXPECT_EQ(other->SnapshotHistory()->Count(), 1);
    EXPECT_TRUE(other->Redo()) << "the redo list came along";
}

TEST_F(OpenSavedGame, AnotherGamesFileAndMovesThatDoNotReplay) {
    ASSERT_TRUE(game_);
    Play(*game_, {"T0>R0"});
    const std::string table = vlmTableText(*game_);
    std::string path = Save(*game_, "Baker's Game");
    vlmOpenOutcome outcome = vlmOpenSavedGame(*game_, path);
    EXPECT_EQ(outcome.kind, vlmOpenOutcome::otherGame);
    EXPECT_EQ(outcome.gameName, "Baker's Game");
    EXPECT_EQ(vlmTableText(*game_), table) << "the current game goes on";

    // Moves recorded on another deal do not replay on deal 2.
    vlmMoveHistory h;
    h.Add(vlmMove::CardMove(999, {3, 0, 6}, {4, 0, 0}));
    vlmSavedGame g;
    g.name = "FreeCell";
    g.number = 2;
    g.history = &h;
    ASSERT_TRUE(vlmWriteSavedGame(g, path));
    outcome = vlmOpenSavedGame(*game_, path);
    // Unlike a file of another game, a refused one has already changed the table: the game in
    // progress is replaced by deal 2 with no moves and is not put back.
    EXPECT_EQ(outcome.kind, vlmOpenOutcome::refused);
    EXPECT_EQ(game_->GameNumber(), 2) << "the stored number is dealt afresh";
    EXPECT_EQ(game_->History().Count(), 0);

    // A number no deal has: no table could have been saved from it.
    for (const std::int32_t number : {0, -1}) {
        g.number = number;
        // With no moves left to replay, the number is what makes the file damaged.
        h.Clear();
        ASSERT_TRUE(vlmWriteSavedGame(g, path));
        outcome = vlmOpenSavedGame(*game_, path);
        EXPECT_EQ(outcome.kind, vlmOpenOutcome::damaged) << number;
        EXPECT_EQ(outcome.problem,
                  "is damaged: " + std::to_string(number) + " is not a game number");
    }

    // 39 bytes, short of the 88-byte header. Like a missing file, this counts as unreadable and
    // not as damaged.
    WriteText(path, "not a saved game at all, not even close");
    EXPECT_EQ(vlmOpenSavedGame(*game_, path).kind, vlmOpenOutcome::unreadable);
    EXPECT_EQ(vlmOpenSavedGame(*game_, dir_ / "missing").kind, vlmOpenOutcome::unreadable);
}

// Two symbol piles run the same redeal, each counting its own allowance.
constexpr const char* kTwoSymbols =
    R"(<LAYOUT><TABLEAU count="4"><START count="13"/></TABLEAU><SYMBOL/><SYMBOL/></LAYOUT>
      <RULES><ACTION><SYMBOL action="redealtableau" limit="3"/></ACTION></RULES>)";

TEST_F(OpenSavedGame, APileActionReplaysOnItsOwnPileAndAnotherTableIsRefused) {
    quillon::test::PlayGame game(kTwoSymbols, 7);
    ASSERT_TRUE(game);
    // The second pile is the telling choice: a replay that fell back on the first could lay the
    // same cards yet count the redeals on the wrong pile.
    vlmPile* second = game->PilesOf(vlmPileType::symbol)[1];
    for (int i = 0; i < 2; ++i) {
        game->PointAt(second);
        ASSERT_TRUE(game->RunEmptyAction());
    }
    const std::string live = vlmTableState(game->Table());
    vlmSavedGame saved = vlmSavedGameOf(*game, 50);
    saved.name = "T";
    const std::string path = dir_ / "t.velmora";
    ASSERT_TRUE(vlmWriteSavedGame(saved, path));
    const std::string bytes = ReadText(path);

    // Starting on deal 1 shows that opening deals the stored number, 7, by itself.
    quillon::test::PlayGame other(kTwoSymbols, 1);
    vlmOpenOutcome outcome = vlmOpenSavedGame(*other, path);
    ASSERT_EQ(outcome.kind, vlmOpenOutcome::opened) << outcome.problem;
    EXPECT_EQ(vlmTableState(other->Table()), live);
    EXPECT_EQ(other->PilesOf(vlmPileType::symbol)[1]->redealsUsed, 2);

    // A file that leads to another table than the one saved is refused.
    std::string tampered = bytes;
    // The table check is the last chunk written, so this byte belongs to it and the moves stay
    // intact. They replay to the right table, and the comparison with the check is what fails.
    tampered[tampered.size() - 1] ^= 1; // the table check's last byte
    WriteText(path, tampered);
    outcome = vlmOpenSavedGame(*other, path);
    EXPECT_EQ(outcome.kind, vlmOpenOutcome::refused);
    EXPECT_EQ(outcome.problem, "replays game 7 to another table than the one it was saved with");

    // An older file names no pile: either symbol could have run the
    // action, so it cannot be told which table the file means.
    const std::size_t chunks = (8 + 4 + 2 * 12) + (8 + 8);
    // The tail is 36 bytes of pile chunk, for two actions, and 16 of table check. Cutting all 52
    // leaves the header and the records.
    WriteText(path, bytes.substr(0, bytes.size() - chunks));
    outcome = vlmOpenSavedGame(*other, path);
    EXPECT_EQ(outcome.kind, vlmOpenOutcome::refused);
    EXPECT_NE(outcome.problem.find("several piles could have"), std::string::npos);
    EXPECT_EQ(other->History().Count(), 0) << "the stored number dealt afresh";

    // With one pile that runs the action, an older file finds it again.
    constexpr const char* kOneSymbol =
        R"(<LAYOUT><TABLEAU count="4"><START count="13"/></TABLEAU><SYMBOL/></LAYOUT>
      <RULES><ACTION><SYMBOL action="redealtableau" limit="3"/></ACTION></RULES>)";
    quillon::test::PlayGame single(kOneSymbol, 3);
    single->PointAt(single->PilesOf(vlmPileType::symbol)[0]);
    ASSERT_TRUE(single->RunEmptyAction());
    const std::string after = vlmTableState(single->Table());
    vlmSavedGame one = vlmSavedGameOf(*single, 0);
    // Without a table check the pile chunk comes last, so the 8 + 4 + 12 = 24 bytes cut below are
    // exactly that chunk.
    one.tableCheck.reset();
    ASSERT_TRUE(vlmWriteSavedGame(one, path));
    const std::string oneBytes = ReadText(path);
    WriteText(path, oneBytes.substr(0, oneBytes.size() - (8 + 4 + 12)));
    quillon::test::PlayGame again(kOneSymbol, 1);
    outcome = vlmOpenSavedGame(*again, path);
    ASSERT_EQ(outcome.kind, vlmOpenOutcome::opened) << outcome.problem;
    EXPECT_EQ(vlmTableState(again->Table()), after);
    // The pile found during the replay is put into the move, which had none in the file.
    EXPECT_EQ(again->History().At(0)->from.pileType, vlmPileType::symbol);
}

// Every saved game of the fuzz corpus and a few written here, cut short or
// with one bit flipped, opens to a table whose moves replay cleanly or is
// refused with a reason. The positions are a fixed sample, to keep the test
// short: cuts at every byte of the header and the first record, then at
// every 5th; flips of every bit of the magic and version, then of every
// 11th bit (11 being prime to 8, each bit of a byte is hit in a file).
TEST_F(OpenSavedGame, CutOrFlippedFilesOpenCleanlyOrAreRefused) {
    // Two files made here join the corpus, one with a snapshot and a move to redo, one with a pile
    // action, so that cuts and flips also reach those chunks.
    std::vector<std::pair<std::string, std::string>> files; // name, bytes
    for (const auto& entry : std::filesystem::directory_iterator(QUILLON_SAVEDGAME_CORPUS))
        files.emplace_back(entry.path().filename().string(), ReadText(entry.path().string()));
    ASSERT_TRUE(game_);
    game_->NewDeal(5);
    Play(*game_, {"T0>R0", "snapshot", "T1>R1", "T2>R2", "undo"});
    files.emplace_back("written", ReadText(Save(*game_, "FreeCell")));
    quillon::test::PlayGame symbols(kTwoSymbols, 7);
    symbols->PointAt(symbols->PilesOf(vlmPileType::symbol)[1]);
    ASSERT_TRUE(symbols->RunEmptyAction());
    vlmSavedGame withPiles = vlmSavedGameOf(*symbols, 9);
    const std::string piles = dir_ / "piles.velmora";
    ASSERT_TRUE(vlmWriteSavedGame(withPiles, piles));
    files.emplace_back("pile actions", ReadText(piles));

    const std::string path = dir_ / "mutated.velmora";
    quillon::test::PlayGame fresh(kTwoSymbols, 1);
    int opened = 0, refused = 0;
    // The same two games serve all the files, so a mutated file is opened over whatever the one
    // before it left on the table, a refusal included.
    auto check = [&](const std::string& bytes, const std::string& what) {
        WriteText(path, bytes);
        // Offset 8 is the first byte of the name. A T there picks the game with the symbol piles.
        // A flip in that byte can send the file to the FreeCell game, where a name that does not
        // match is an outcome of its own.
        const bool isSymbols = bytes.size() > 8 && bytes[8] == 'T';
        vlmSolitaireGame& game = isSymbols ? *fresh : *game_;
        const vlmOpenOutcome outcome = vlmOpenSavedGame(game, path);
        if (outcome.kind == vlmOpenOutcome::opened) {
            ++opened;
            // The table is noted before VerifyMoves runs, because that check must leave it as it
            // was.
            const std::string table = vlmTableState(game.Table());
            EXPECT_TRUE(game.VerifyMoves()) << what;
            EXPECT_EQ(vlmTableState(game.Table()), table) << what;
        } else {
            ++refused;
            // A file of another game may come without a text, as nothing need be wrong with the
            // file.
            EXPECT_TRUE(!outcome.problem.empty() || outcome.kind == vlmOpenOutcome::otherGame)
                << what;
        }
    };
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        for (std::size_t cut = 0; cut < bytes.size(); cut += cut < 96 ? 1 : 5)
            check(bytes.substr(0, cut), "cut at " + std::to_string(cut));
        for (std::size_t bit = 0; bit < bytes.size() * 8; bit += bit < 64 ? 1 : 11) {
            std::string flipped = bytes;
            // Bit 75, for example, is bit 3 of byte 9, as 75 / 8 is 9 with 3 left over. The cast
            // brings the int result of ^ back to a char.
            flipped[bit / 8] = static_cast<char>(flipped[bit / 8] ^ (1 << (bit % 8)));
            check(flipped, "bit " + std::to_string(bit));
        }
    }
    // Both counts must rise, or one branch of check never ran and the sample proves less than it
    // seems to.
    EXPECT_GT(opened, 0);
    EXPECT_GT(refused, 0);
}

TEST_F(OpenSavedGame, AGameSavedAfterItEndedOpensToItsDeal) {
    ASSERT_TRUE(game_);
    Play(*game_, {"T0>R0", "T1>R1"});
    // As a victory leaves it: the table stands, the moves are gone.
    game_->History().Clear();
    game_->SetEnded(true);
    const std::string path = dir_ / "ended.velmora";
    ASSERT_TRUE(vlmWriteSavedGame(vlmSavedGameOf(*game_, 0), path));
    auto other = Make("FreeCell");
    const vlmOpenOutcome outcome = vlmOpenSavedGame(*other, path);
    EXPECT_EQ(outcome.kind, vlmOpenOutcome::opened) << outcome.problem;
}

TEST_F(OpenSavedGame, DeletingTheAutoSave) {
    WriteText(dir_ / "freecell.velmorac", "x");
    WriteText(dir_ / "freecell.velmora", "x");
    // The flag picks the climb's file, .velmorac, and the standard autosave beside it must remain.
    EXPECT_TRUE(vlmDeleteAutoSave(dir_.Path(), "freecell", true));
    EXPECT_FALSE(Exists(dir_ / "freecell.velmorac"));
    EXPECT_TRUE(Exists(dir_ / "freecell.velmora"));
    // A base name that leads out of the folder is turned down.
    EXPECT_FALSE(vlmDeleteAutoSave(dir_.Path(), "../freecell", false));
}

} // namespace

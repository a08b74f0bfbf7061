/*
 * Turns one game's GAME element into a filled vlmGameDefinition. Read clears the definition, has
 * the catalogue place the XML cursor on the entry and hands both to a Reader, which walks the
 * sections by moving that one shared cursor. Piles are created during LAYOUT and then changed in
 * place by their declarations and, later, by the RULES actions. A refusal travels as a vlmFailure
 * up to Read, which clears the definition again and reports the failure.
 */
#include "definitions/vlmTemplateReader.h"

#include "definitions/vlmGameCatalogue.h"
#include "definitions/vlmGameInfo.h"
#include "definitions/vlmKeywords.h"
#include "definitions/vlmNumbers.h"
#include "engine/vlmFailure.h"
#include "lib/clXMLDocument.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <span>
#include <vector>

namespace {

using namespace vlmKeywords;
using Piles = std::span<vlmPile* const>;

constexpr const char* kSetPile = "vlmSolitaireTemplate::SetPile";
constexpr const char* kReadLayout = "vlmSolitaireTemplate::ReadLayout";
constexpr const char* kReadDefinition = "vlmSolitaireTemplate::ReadDefinition";

// Card units beyond any table; larger reals from a file are cut to this so
// that positions and spreads stay finite when turned into pixels.
constexpr double kMaxCardUnits = 10000.0;
// Below this a spread or a range counts as none.
constexpr double kSpreadEpsilon = 0.01;

// Bases of the grid shortcuts. Character codes of digits and letters run on in order, so adding a
// row or column number to them gives the key.
constexpr std::int32_t kFirstDigitKey = '1';
constexpr std::int32_t kFirstLetterKey = 'A';

// Key codes are single bytes; letters are kept upper-case because typed keys
// are upper-cased before they are matched.
std::int32_t KeyCode(std::int64_t key) {
    // Subtracting the distance between the cases turns 'z' (122) into 'Z' (90).
    if (key >= 'a' && key <= 'z') key -= 'a' - 'A';
    // A code outside one byte becomes 0 instead of being cut to its low byte, so 321 does not turn
    // into 65, the letter A.
    return key >= 1 && key <= 255 ? static_cast<std::int32_t>(key) : 0;
}

double ClampUnits(double v) {
    // Infinity and NaN are caught first because std::clamp would hand a NaN straight back. A
    // finite 25000 is cut to 10000.
    if (!std::isfinite(v)) return 0.0;
    return std::clamp(v, -kMaxCardUnits, kMaxCardUnits);
}

// Lives for a single Read and holds only references, so the document, the entry and the definition
// must outlive it. Every helper works on the element the cursor is on, and each one that descends
// has to climb back out before its caller reads further attributes or siblings.
class Reader {
public:
    Reader(clXMLDocument& doc, const vlmGameInfo& entry, vlmGameDefinition& out)
        : doc_(doc), entry_(entry), out_(out) {}

    // The order is fixed by the code, not by the file: RULES has to follow LAYOUT because its
    // actions are written into piles that must already exist. A section the game lacks keeps the
    // values Reset gave it.
    void ReadGame() {
        Section("GOAL", [&] { ReadGoal(); });
        Section("CARDS", [&] { ReadCards(); });
        Section("LAYOUT", [&] { ReadLayout(); });
        Section("DEAL", [&] { ReadDeal(); });
        Section("RULES", [&] { ReadRules(); });
    }

private:
    // ------------------------------------------------------------ walking

    template <class F> void Section(const char* name, F read) {
        // The section is left only when it was found; an unmatched LeaveElement would move the
        // cursor above the game's own element. A throw from `read` skips the climb, which does no
        // harm since Read then gives up and positions the cursor anew next time.
        if (!doc_.FindElement(name)) return;
        read();
        doc_.LeaveElement();
    }

    // Visits each element child of the cursor's node with the cursor on it;
    // `visit` must leave the cursor where it found it.
    template <class F> void ForEachChild(F visit) {
        // Without a first child the cursor has not gone down, so there is nothing to leave. After
        // the loop one LeaveElement is enough, because stepping between siblings stays on the same
        // level.
        if (!doc_.FirstChild()) return;
        do {
            if (doc_.GetKind() == clXMLKind::element) visit(doc_.GetName());
        } while (doc_.NextChild());
        doc_.LeaveElement();
    }

    static bool Is(const char* name, const char* wanted) {
        return name && std::strcmp(name, wanted) == 0;
    }

    // ------------------------------------------------------------ attributes

    const char* Text(const char* name) const { return doc_.GetAttribute(name); }
    bool Has(const char* name) const { return doc_.GetAttribute(name) != nullptr; }
    // The default is passed in as the variable the document may overwrite, so it is what comes
    // back when the document writes nothing. Real and Flag work the same way, and Real also limits
    // the result, defaults included.
    std::int32_t Int(const char* name, std::int32_t value) const {
        doc_.GetAttributeInt(name, value);
        return value;
    }
    double Real(const char* name, double value) const {
        doc_.GetAttributeReal(name, value);
        return ClampUnits(value);
    }
    bool Flag(const char* name, bool value) const {
        doc_.GetAttributeBool(name, value);
        return value;
    }
    std::int32_t Keyword(std::span<const vlmKeyword> table, const char* name,
                         std::int32_t fallback) const {
        return Lookup(table, Text(name), fallback);
    }

    // ------------------------------------------------------------ sections

    void ReadGoal() {
        out_.rules.goalObject = Keyword(kGoalObjects, "object", vlmGoal::standard);
        out_.rules.scoring = Keyword(kScoringMethods, "scoring", vlmScoring::standard);
    }

    void ReadCards() {
        vlmTemplateSettings& t = out_.table;
        t.deckCount = Int("decks", 1);
        std::int32_t flags = Keyword(kDeckTypes, "type", 0);
        // All flags are cleared first, then set from the bits of the one keyword, so a single deck
        // type can switch on several of them.
        t.deckType = {};
        t.deckType.onesuit = flags & vlmDeckFlag::onesuit;
        t.deckType.twosuits = flags & vlmDeckFlag::twosuits;
        t.deckType.chinese = flags & vlmDeckFlag::chinese;
        t.deckType.piquet = flags & vlmDeckFlag::piquet;
        t.deckType.euchre = flags & vlmDeckFlag::euchre;
        t.deckType.nokings = flags & vlmDeckFlag::nokings;
        t.deckType.noqueens = flags & vlmDeckFlag::noqueens;
        t.deckType.amazons = flags & vlmDeckFlag::amazons;
        t.freecellShuffle = Keyword(kShuffles, "shuffle", 0) == 1;
    }

    void ReadDeal() {
        out_.table.swap = Flag("swap", true);
        out_.table.dealMethod = Keyword(kDealMethods, "method", vlmDealMethod::standard);
    }

    // ------------------------------------------------------------ LAYOUT

    void ReadLayout() {
        // Each child names a pile class and stands for `count` piles of it, which share the
        // declarations nested inside. Names that are no pile class are passed over with all they
        // contain.
        ForEachChild([&](const char* name) {
            std::int32_t type = PileClassOf(name);
            if (type == vlmPileType::none) return;
            std::int32_t count = Int("count", 1);
            // A count of zero or less makes no piles, and its nested declarations are skipped too.
            if (count <= 0) return;
            // Checked before the first Add, so the pile table is never asked to go beyond its
            // limits and the reserve below stays small whatever count the file gives.
            MakeRoom(type, count);
            // The place of the first new pile in the list of all piles, taken before any is added:
            // after one stock and one waste, four foundations start at place 2. The grid shortcuts
            // count from it.
            std::int32_t firstPlace = out_.piles.Count();
            std::vector<vlmPile*> made;
            made.reserve(static_cast<size_t>(count));
            for (std::int32_t i = 0; i < count; ++i) made.push_back(out_.piles.Add(type));
            ReadDeclarations(made, firstPlace);
        });
    }

    // Refuses the game when `count` more piles of `type` do not fit.
    void MakeRoom(std::int32_t type, std::int32_t count) {
        const vlmPileTable& piles = out_.piles;
        const std::string what(PileClassName(type));
        // Summed in 64 bits because `count` comes from the file and may be close to the largest
        // 32-bit number, where adding the piles already there would overflow.
        const std::int64_t ofType = piles.CountOf(type) + static_cast<std::int64_t>(count);
        const std::int64_t inAll = piles.Count() + static_cast<std::int64_t>(count);
        std::string asks = "game \"" + entry_.name + "\" asks for ";
        if (ofType > vlmPileLimits::ForType(type)) {
            throw vlmFailure(clFailure{
                kReadLayout,
                asks + std::to_string(ofType) + " " + what + " piles; a game holds at most " +
                    std::to_string(vlmPileLimits::ForType(type)) + " " + what + " piles"});
        }
        // Tested after the class limit, so a game that breaks both is told about the class.
        if (inAll > vlmPileLimits::kAll) {
            throw vlmFailure(
                clFailure{kReadLayout, asks + std::to_string(inAll) + " piles with its " + what +
                                           " piles; a game holds at most " +
                                           std::to_string(vlmPileLimits::kAll) + " piles"});
        }
    }

    // Declarations are applied in file order, each to all piles of the group, so a later element
    // overrides what an earlier one wrote to the same fields. Unknown elements are ignored.
    void ReadDeclarations(Piles piles, std::int32_t firstPlace) {
        ForEachChild([&](const char* name) {
            if (Is(name, "PILE"))
                SetPile(piles);
            else if (Is(name, "START"))
                ReadStart(piles);
            else if (Is(name, "MOVE"))
                ReadRun(piles, &vlmPile::moveSeq, &vlmPile::movePattern, &vlmPile::moveStep,
                        &vlmPile::moveMax, &vlmPile::moveMin);
            else if (Is(name, "BUILD"))
                ReadRun(piles, &vlmPile::buildSeq, &vlmPile::buildPattern, &vlmPile::buildStep,
                        &vlmPile::buildMax, &vlmPile::buildMin);
            else if (Is(name, "SOURCE"))
                ReadPileSet(piles, &vlmPile::sourceSet);
            else if (Is(name, "TARGET"))
                ReadPileSet(piles, &vlmPile::targetSet);
            else if (Is(name, "FILL"))
                ReadPileSet(piles, &vlmPile::fillSet);
            else if (Is(name, "POSITION"))
                ReadPosition(piles);
            else if (Is(name, "SPREAD"))
                ReadSpread(piles);
            else if (Is(name, "SHORTCUT"))
                ReadShortcut(piles, firstPlace);
            else if (Is(name, "HINT"))
                ReadHint(piles);
        });
    }

    void SetPile(Piles piles) {
        // A missing size and a size of 0 both select the default capacity; only a negative one or
        // one above kMaxCapacity is refused here.
        std::int32_t size = Int("size", 0);
        if (size < 0 || static_cast<std::uint32_t>(size) > vlmGroup::kMaxCapacity) {
            throw vlmFailure(clFailure{kSetPile, "game \"" + entry_.name + "\": a pile size of " +
                                                     std::to_string(size) +
                                                     " cannot be set (1 to " +
                                                     std::to_string(vlmGroup::kMaxCapacity) + ")"});
        }
        auto capacity =
            size == 0 ? vlmPileLimits::kDefaultCapacity : static_cast<std::uint32_t>(size);
        // Capacity is set first, and a pile that cannot take it ends the whole read. The
        // attributes below are each written only when present, so leaving one out keeps the pile's
        // earlier value.
        for (vlmPile* pile : piles)
            if (!pile->Initialize(capacity))
                throw vlmFailure(clFailure{kSetPile, "game \"" + entry_.name +
                                                         "\": a pile size of " +
                                                         std::to_string(size) + " cannot be set"});

        // The base also decides the symbol shown on the empty pile. This has to stay ahead of the
        // `symbol` attribute below, which replaces that choice when it is given.
        if (const char* text = Text("base")) {
            std::int32_t base = Lookup(kRanks, text, vlmRank::none);
            for (vlmPile* pile : piles) {
                pile->base = base;
                pile->emptySymbol = EmptySymbolOfBase(base);
            }
        }
        if (Has("suit")) {
            std::int32_t suit = Keyword(kSuits, "suit", vlmSuitSelector::any);
            for (vlmPile* pile : piles) pile->suitRestriction = suit;
        }
        if (Has("terminus")) {
            std::int32_t terminus = Keyword(kRanks, "terminus", vlmRank::none);
            // A terminus of any rank would stop at no particular card, so it is stored as having
            // none.
            if (terminus == vlmRank::any) terminus = vlmRank::none;
            for (vlmPile* pile : piles) pile->terminus = terminus;
        }
        if (Has("face")) {
            std::int32_t face = Keyword(kFaceRules, "face", vlmFacePattern::leave);
            for (vlmPile* pile : piles) pile->faceRule = face;
        }
        if (const char* text = Text("symbol")) {
            std::int32_t symbol = 0;
            // Symbol names are tried first, then rank names, so a pile can show a rank other than
            // its base. A word found in neither table gives no symbol but still overwrites the one
            // taken from the base.
            if (!Find(kSymbols, text, symbol)) {
                std::int32_t rank = Lookup(kRanks, text, vlmRank::none);
                symbol = rank == vlmRank::none ? std::int32_t{vlmEmptySymbol::none}
                                               : vlmEmptySymbol::ForRank(rank);
            }
            for (vlmPile* pile : piles) pile->emptySymbol = symbol;
        }
    }

    // Bases that do not settle on one fixed rank get a blank symbol, a foundation base has a
    // symbol of its own, and a base that names a rank shows that rank.
    static std::int32_t EmptySymbolOfBase(std::int32_t base) {
        switch (base) {
        case vlmRank::any:
        case vlmRank::aceOrKing:
        case vlmRank::dynamic:
            return vlmEmptySymbol::blank;
        case vlmRank::foundation:
            return vlmEmptySymbol::foundationBase;
        case vlmRank::same:
        case vlmRank::none:
            return vlmEmptySymbol::nothing;
        default:
            return vlmEmptySymbol::ForRank(base);
        }
    }

    void ReadStart(Piles piles) {
        auto n = static_cast<std::int32_t>(piles.size());
        std::int32_t type = Keyword(kStartTypes, "type", vlmStartType::normal);
        // The default first count depends on the shape: for seven piles a decreasing start deals 7
        // 6 5 4 3 2 1, while an increasing or up-down one begins at 1. A `count` attribute
        // replaces this first value and the later piles follow from it.
        std::int32_t first = type == vlmStartType::normal       ? 0
                             : type == vlmStartType::decreasing ? n
                                                                : 1;
        // Kept in 64 bits so that counting on from a very large value cannot overflow; each pile
        // stores it cut to the 32-bit range.
        std::int64_t count = Int("count", first);
        // Up-down climbs to the middle pile, holds once when the number of
        // piles is even, then falls: 1 2 3 4 4 3 2 1.
        const std::int32_t half = (n - 1) / 2;
        for (std::int32_t i = 0; i < n; ++i) {
            piles[static_cast<size_t>(i)]->startCount = vlmNumbers::Clamp(count);
            switch (type) {
            case vlmStartType::increasing:
                ++count;
                break;
            case vlmStartType::decreasing:
                --count;
                break;
            case vlmStartType::upDown:
                // With eight piles `half` is 3: places 0 to 2 step up, place 3 holds because eight
                // is even, and the rest step down. With seven piles `half` is also 3, but place 3
                // steps down at once, giving 1 2 3 4 3 2 1.
                if (i < half)
                    ++count;
                else if (i > half || n % 2 != 0)
                    --count;
                break;
            default:
                break;
            }
        }
        if (Has("rank")) {
            std::int32_t rank = Keyword(kRanks, "rank", vlmRank::none);
            for (vlmPile* pile : piles) pile->startRank = rank;
        }
        if (Has("suit")) {
            std::int32_t suit = Keyword(kSuits, "suit", vlmSuitSelector::any);
            for (vlmPile* pile : piles) pile->startSuit = suit;
        }
        if (Has("face")) {
            std::int32_t face = Keyword(kStartFaces, "face", vlmFacePattern::up);
            for (vlmPile* pile : piles) pile->startFace = face;
        }
    }

    using Field = std::int32_t vlmPile::*;

    // MOVE and BUILD: type, then sequence and pattern over it; step, max and
    // min are written whenever the element is present.
    void ReadRun(Piles piles, Field seq, Field pattern, Field step, Field max, Field min) {
        // The member pointers let MOVE and BUILD share this code while filling different fields. A
        // `type` word stands for a sequence and a pattern together; one missing from the table
        // counts as no sequence with any pattern, and that pair is still written.
        bool hasType = Has("type");
        std::int32_t typeSeq = vlmSequence::none, typePattern = vlmPattern::any;
        if (hasType) {
            const char* text = Text("type");
            for (const RunType& row : kRunTypes) {
                if (SameWord(row.word, text)) {
                    typeSeq = row.sequence;
                    typePattern = row.pattern;
                    break;
                }
            }
        }
        // An attribute of its own beats the half that came from `type`: a type with a `pattern`
        // beside it keeps the type's sequence and takes the given pattern. If neither was given,
        // the pile's field is left alone.
        const bool hasSeq = Has("sequence"), hasPattern = Has("pattern");
        const std::int32_t seqValue =
            hasSeq ? Keyword(kSequences, "sequence", vlmSequence::none) : typeSeq;
        const std::int32_t patternValue =
            hasPattern ? Keyword(kPatterns, "pattern", vlmPattern::any) : typePattern;
        // Unlike sequence and pattern these have no presence test, so a second MOVE or BUILD
        // without them puts step back to 1 and max and min back to 0.
        const std::int32_t stepValue = Int("step", 1), maxValue = Int("max", 0),
                           minValue = Int("min", 0);
        for (vlmPile* pile : piles) {
            if (hasType || hasSeq) pile->*seq = seqValue;
            if (hasType || hasPattern) pile->*pattern = patternValue;
            pile->*step = stepValue;
            pile->*max = maxValue;
            pile->*min = minValue;
        }
    }

    void ReadPileSet(Piles piles, vlmPileTypeSet vlmPile::*member) {
        // A new set is built and replaces the old one as a whole, so entries from an earlier
        // element of the same kind are not merged in. A false `default` zeroes all entries before
        // the named classes are filled in.
        vlmPileTypeSet set;
        bool sense = Flag("default", true);
        if (!sense)
            for (auto& entry : set.entries) entry = {0, 0, 0};
        for (std::int32_t type = vlmPileType::stock; type <= vlmPileType::waste; ++type) {
            // Every pile class from stock to waste may appear as an attribute under its own name;
            // classes not mentioned keep the default entry.
            const char* text = Text(vlmPileType::Name(type).data());
            if (text) *set.Entry(type) = PileSetEntry(text, sense);
        }
        for (vlmPile* pile : piles) pile->*member = set;
    }

    // "true", "false", a class index "3", or a range "2-4" / "3-" (to the
    // last pile); a range of one pile is stored as that index alone.
    static vlmPileTypeSetEntry PileSetEntry(const char* text, bool sense) {
        constexpr std::int32_t kEveryPile = vlmNumbers::kMax;
        // The two words fix the entry whatever `default` says, while an index or a range takes its
        // first value from `default`. The last two values are the high and the low index.
        if (SameWord(text, "true")) return {1, kEveryPile, 0};
        if (SameWord(text, "false")) return {0, kEveryPile, 0};
        // With a true `default`, "2-4" gives {1, 4, 2}. For "3-" nothing follows the dash, so the
        // high end becomes kEveryPile.
        std::int32_t low = std::max(0, vlmNumbers::ParseDecimal(text));
        std::int32_t high = low;
        if (const char* dash = std::strchr(text, '-')) {
            high = vlmNumbers::ParseDecimal(dash + 1);
            if (high <= 0) high = kEveryPile;
        }
        // High starts out equal to low, so a plain "3" ends up here and becomes {1, -1, 3}, the
        // same as "3-3".
        if (high == low) high = -1;
        return {sense ? 1 : 0, high, low};
    }

    void ReadPosition(Piles piles) {
        auto n = static_cast<std::int64_t>(piles.size());
        double x = Real("x", 0.0), y = Real("y", 0.0);
        std::int64_t xoff = Int("xoff", 0);
        const std::int32_t yoff = Int("yoff", 0);
        const std::int64_t gap = Int("gap", 4);
        const double space = Real("space", 0.25);
        const std::int32_t placement = Keyword(kPlacements, "type", vlmPlacement::absolute);
        const bool rotate = Has("rotated");
        const std::int32_t rotation = Keyword(kRotations, "rotated", vlmRotation::none);

        // Moves the start back so that the row is centred on x or ends at it, each pile being one
        // card unit wide. Seven piles with a gap of 4 start 3.5 units and 12 offset steps back
        // when centred, 7 units and 24 steps back when set to the right.
        if (placement == vlmPlacement::center) {
            x -= static_cast<double>(n) * 0.5;
            xoff -= (n - 1) * gap / 2;
        } else if (placement == vlmPlacement::right) {
            x -= static_cast<double>(n);
            xoff -= (n - 1) * gap;
        }
        for (std::int64_t i = 0; i < n; ++i) {
            vlmPile* pile = piles[static_cast<size_t>(i)];
            // Placements not handled in the switch below never advance x or y, so all piles of
            // such a group share one anchor.
            pile->SetAnchor(x, y, vlmNumbers::Clamp(xoff), yoff);
            // Without the attribute the piles keep their rotation; with it each pile is set either
            // way, so a keyword that fits no case turns rotation off.
            if (rotate) {
                // "odd" rotates the first, third ... pile; "even" the second, fourth ...
                const bool evenPlace = i % 2 == 1;
                pile->SetRotated(rotation == vlmRotation::all ||
                                 (rotation == vlmRotation::odd && !evenPlace) ||
                                 (rotation == vlmRotation::even && evenPlace));
            }
            // POSITION and SPREAD each need what the other writes, the spread here and the anchor
            // there. Both therefore fit the range again, and the elements may come in either
            // order.
            pile->maxLength = ClampRange(pile->maxLength, pile->spreadX, pile->spreadY, x, y, true);
            switch (placement) {
            case vlmPlacement::left:
            case vlmPlacement::center:
            case vlmPlacement::right:
                x += 1.0;
                // Held within 32 bits after each step, so a huge gap over many piles can neither
                // overflow nor wrap.
                xoff = std::clamp<std::int64_t>(xoff + gap, vlmNumbers::kMin, vlmNumbers::kMax);
                break;
            case vlmPlacement::across:
                // Across and down use `space` in card units and ignore `gap`: at the default 0.25
                // the anchors lie 1.25 units apart.
                x += 1.0 + space;
                break;
            case vlmPlacement::down:
                y += 1.0 + space;
                break;
            default:
                break;
            }
        }
    }

    // A spread pile's range never reaches past the table: with a spread
    // across it ends at the right edge, with one downwards at the bottom. An
    // unset range (below 0.01) takes the whole room. POSITION judges the
    // downward case on the range as it came; SPREAD on the range as it now is.
    double ClampRange(double range, double dx, double dy, double x, double y,
                      bool judgeOnGiven) const {
        // Room left from the anchor to the table's edge. The flag matters only for a spread going
        // both ways: with 3 units of width, 5 of height and no range set, judging the given range
        // ends at 5, while judging the updated one stops at 3.
        const double width = entry_.layoutWidth - x, height = entry_.layoutHeight - y;
        double r = range;
        if (dx >= kSpreadEpsilon && (range > width || range < kSpreadEpsilon)) r = width;
        const double judged = judgeOnGiven ? range : r;
        if (dy >= kSpreadEpsilon && (judged > height || judged < kSpreadEpsilon)) r = height;
        return r;
    }

    void ReadSpread(Piles piles) {
        // The first preset serves when `type` is missing or unknown. A preset supplies only
        // defaults, so any single attribute can still replace its part of it.
        SpreadPreset preset = kSpreadPresets[0];
        if (const char* type = Text("type")) {
            for (const SpreadPreset& row : kSpreadPresets)
                if (SameWord(row.word, type)) preset = row;
        }
        const double dx = Real("dx", preset.dx), dy = Real("dy", preset.dy);
        const std::int32_t dxo = Int("dxo", preset.dxo), dyo = Int("dyo", preset.dyo);
        const std::int32_t shield = Int("shield", preset.shield);
        double range = Real("range", 0.0);
        for (vlmPile* pile : piles) {
            pile->spreadX = dx;
            pile->spreadY = dy;
            pile->spreadPixelsX = dxo;
            pile->spreadPixelsY = dyo;
            // The fitted range is carried on to the next pile, so the result depends on pile
            // order: with no range set and a spread across only, piles with 8, 9 and 6 units of
            // width left get 8, 8 and 6.
            range = ClampRange(range, dx, dy, pile->anchor.x, pile->anchor.y, false);
            pile->maxLength = range;
            pile->fullSpacing = shield;
        }
    }

    void ReadShortcut(Piles piles, std::int32_t firstPlace) {
        const bool persistent = Flag("persistent", false);
        const char* typeText = Text("type");
        const std::int32_t type = typeText
                                      ? Lookup(kShortcutTypes, typeText, vlmShortcutType::unknown)
                                      : std::int32_t{vlmShortcutType::single};
        // Common exit of all shortcut types: keys pass through KeyCode here, and a prefix of 0
        // means the key works alone.
        auto give = [&](vlmPile* pile, std::int64_t key, std::int64_t prefix) {
            pile->SetShortcut(KeyCode(key), prefix ? KeyCode(prefix) : 0, persistent);
        };
        switch (type) {
        case vlmShortcutType::numbers: {
            std::int64_t key = Int("key", '1');
            for (vlmPile* pile : piles) {
                give(pile, key, 0);
                // Follows the keyboard's digit row, so the tenth pile gets 0 after 9, and an
                // eleventh would start over at 1.
                key = key == '9' ? '0' : key + 1;
            }
            break;
        }
        case vlmShortcutType::letters: {
            std::int64_t key = Int("key", 'A');
            for (vlmPile* pile : piles) give(pile, key++, 0);
            break;
        }
        case vlmShortcutType::custom: {
            const char* keys = Text("keys");
            if (!keys) break;
            // One character for each pile in order; the shorter of the two ends it, so surplus
            // piles keep their shortcut and surplus characters are dropped.
            for (size_t i = 0; i < piles.size() && keys[i]; ++i)
                give(piles[i], static_cast<unsigned char>(keys[i]), 0);
            break;
        }
        case vlmShortcutType::grid:
            ReadGrid(piles, firstPlace, give);
            break;
        case vlmShortcutType::single: {
            const char* key = Text("key");
            // One key can only name one pile, so the element is ignored for a larger group.
            if (key && piles.size() == 1) give(piles[0], static_cast<unsigned char>(key[0]), 0);
            break;
        }
        default:
            break;
        }
    }

    // Row r (digit keys from 1) and column c (letter keys from A) over
    // rows x columns piles of the list of all piles. A single pile far enough
    // down the list closes the grid instead of opening it.
    template <class Give> void ReadGrid(Piles piles, std::int32_t firstPlace, Give& give) {
        const std::int64_t columns = Int("columns", 2), rows = Int("rows", 2);
        if (columns <= 0 || rows <= 0) return;
        // The product is formed in 64 bits, where two 32-bit factors cannot overflow.
        const std::int64_t cells = columns * rows;
        std::int64_t start = firstPlace;
        // With 4 columns and 2 rows the grid has 8 cells, so a single pile at place 9 closes a
        // grid that starts at place 2. A single pile nearer the top than that opens one instead.
        if (piles.size() == 1 && firstPlace >= cells - 1) start = firstPlace - (cells - 1);
        const vlmPileTable& all = out_.piles;
        // Only piles made so far can be reached, so a grid reaching past the end of the list is
        // cut short. With 4 columns, k = 5 is column 1 and row 1, giving key B after prefix 2.
        for (std::int64_t k = 0; k < cells && start + k < all.Count(); ++k) {
            give(all.At(static_cast<std::int32_t>(start + k)), kFirstLetterKey + k % columns,
                 kFirstDigitKey + k / columns);
        }
    }

    void ReadHint(Piles piles) {
        const char* card = Text("card");
        const char* space = Text("space");
        for (vlmPile* pile : piles) {
            // Each text is replaced only when its attribute is present, so two HINT elements can
            // supply one each.
            if (card) pile->hintCardText = card;
            if (space) pile->hintSpaceText = space;
        }
    }

    // ------------------------------------------------------------ RULES

    void ReadRules() {
        // A rule whose element is absent keeps its reset value; one that is present is always
        // written, with the fallback standing in for a keyword not in the table.
        vlmRulesSettings& r = out_.rules;
        ForEachChild([&](const char* name) {
            if (Is(name, "ACTION"))
                ReadActions();
            else if (Is(name, "AUTOPLAY"))
                r.autoplay = Keyword(kAutoplayTypes, "type", vlmAutoplay::standard);
            else if (Is(name, "FORCE"))
                r.forceAction = Keyword(kForceActions, "action", vlmForce::none);
            else if (Is(name, "UPDATE"))
                r.update = Keyword(kUpdateTypes, "type", vlmUpdate::none);
            else if (Is(name, "FIND"))
                r.find = Keyword(kFindTypes, "type", vlmFind::standard);
            else if (Is(name, "LEGALITY"))
                r.legality = Keyword(kLegalityTypes, "type", vlmLegality::standard);
            else if (Is(name, "KLUDGE"))
                r.kludge = Keyword(kKludgeTypes, "type", vlmKludge::none);
        });
    }

    vlmClassActions ClassActions() const {
        return {Keyword(kActions, "quick", vlmAction::none),
                Keyword(kActions, "empty", vlmAction::none)};
    }

    void ReadActions() {
        vlmRulesSettings& r = out_.rules;
        const vlmPileTable& piles = out_.piles;
        ForEachChild([&](const char* name) {
            std::int32_t type = PileClassOf(name);
            switch (type) {
            case vlmPileType::symbol: {
                r.symbolAction = Keyword(kActions, "action", vlmAction::none);
                // Only a positive limit is stored. The piles are then given the stored value, or
                // -1 when there is none.
                if (std::int32_t limit = Int("limit", 0); limit > 0) r.symbolLimit = limit;
                for (vlmPile* pile : piles.OfType(type))
                    pile->SetRedealLimit(r.symbolLimit > 0 ? r.symbolLimit : -1);
                break;
            }
            case vlmPileType::stock: {
                r.stock = ClassActions();
                if (std::int32_t cards = Int("cards", 0); cards > 0) r.stockDealCount = cards;
                if (std::int32_t limit = Int("limit", 0); limit > 0) r.stockLimit = limit;
                // Without a limit a stock that has an empty action redeals
                // without end, and one without cannot redeal at all.
                std::int32_t limit = r.stockLimit > 0                   ? r.stockLimit
                                     : r.stock.empty != vlmAction::none ? -1
                                                                        : 0;
                for (vlmPile* pile : piles.OfType(type)) {
                    // A quick action of none is not copied, so the piles keep the one they were
                    // created with, while the redeal limit is written to every stock pile.
                    if (r.stock.quick != vlmAction::none) pile->quickAction = r.stock.quick;
                    pile->SetRedealLimit(limit);
                }
                break;
            }
            case vlmPileType::foundation:
                // Foundation actions stay in the rules only; no pile's own quick action is
                // changed, unlike for the tableau, reserve and waste.
                r.foundation = ClassActions();
                break;
            case vlmPileType::tableau:
                GiveQuickAction(r.tableau, type);
                break;
            case vlmPileType::reserve:
                GiveQuickAction(r.reserve, type);
                break;
            case vlmPileType::waste:
                GiveQuickAction(r.waste, type);
                break;
            default:
                break;
            }
        });
    }

    void GiveQuickAction(vlmClassActions& actions, std::int32_t type) {
        // The class settings are stored even when both actions are none; only the copy to the
        // piles depends on a quick action being given.
        actions = ClassActions();
        if (actions.quick == vlmAction::none) return;
        for (vlmPile* pile : out_.piles.OfType(type)) pile->quickAction = actions.quick;
    }

    clXMLDocument& doc_;
    const vlmGameInfo& entry_;
    vlmGameDefinition& out_;
};

// Called before a read and again after a failed one, so the caller never sees settings or piles
// left from an earlier or half-finished game.
void Reset(vlmGameDefinition& out) {
    out.table = {};
    out.rules = {};
    out.piles.Clear();
}

} // namespace

// Only vlmFailure and std::bad_alloc are turned into a reported failure; any other exception goes
// on to the caller, with whatever was read so far still in `out`.
bool vlmTemplateReader::Read(const vlmGameInfo& entry, vlmGameDefinition& out, clFailure* failure) {
    Reset(out);
    clFailure error;
    try {
        clXMLDocument* doc = vlmGameCatalogue::Position(entry);
        if (!doc)
            throw vlmFailure(clFailure{kReadDefinition,
                                       "game \"" + entry.name + "\" has no definition to read"});
        Reader(*doc, entry, out).ReadGame();
        return true;
    } catch (const vlmFailure& e) {
        // The failure is copied out of the exception, so its texts are still there for the report
        // after the handler ends.
        error = e.Failure();
        // The engine names only the operation; say which game it was.
        if (error.message.empty()) error.message = "game \"" + entry.name + "\" cannot be set up";
    } catch (const std::bad_alloc&) {
        error = {kReadDefinition, "game \"" + entry.name + "\": out of memory"};
    }
    Reset(out);
    return clFailure::Report(failure, std::move(error.operation), std::move(error.message));
}

// games and show: the catalogue and one game's definition as the reader
// derives it, for checking a game file by eye or from a script.
#include "cli/CommandTable.h"
#include "cli/Json.h"
#include "definitions/vlmGameCatalogue.h"
#include "definitions/vlmKeywords.h"
#include "definitions/vlmTemplateReader.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#ifndef QUILLON_BUILD_DATA_DIR
// Used when the build defines no folder. The path is relative, so it is looked up from the current
// directory.
#define QUILLON_BUILD_DATA_DIR "data"
#endif

namespace quillon::cli {

namespace {
// An installed quillon-cli finds the data installed beside it, in
// ../share/quillon; empty when there is none (as in the build tree).
std::string InstalledDataDir() {
    std::error_code error;
    // On Linux this link leads to the running program. With the error_code form a system without
    // it gives an error value and not an exception, and the search goes on with the next folder.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    // Two steps up from the program: /usr/bin/quillon-cli gives /usr, and so /usr/share/quillon.
    const std::filesystem::path dir = program.parent_path().parent_path() / "share" / "quillon";
    // The folder counts only when the game file is really in it. Otherwise the empty string lets
    // DataDir fall through to the build's folder.
    return std::filesystem::is_regular_file(dir / "quillon.vlmgames", error) ? dir.string()
                                                                             : std::string();
}
} // namespace

// --games FILE, else DIR/quillon.vlmgames with DIR from --data, the
// QUILLON_DATA environment variable, the installed data folder or the
// build's data folder.
std::string DataDir(const Options& o) {
    // Each source is tried only while dir is still empty, so the order of these lines is the order
    // of precedence. A QUILLON_DATA that is set but empty counts as unset. A folder from --data or
    // the environment is taken as given, without a look at what it holds.
    std::string dir = o.dataDir;
    if (dir.empty())
        if (const char* env = std::getenv("QUILLON_DATA"); env && *env) dir = env;
    if (dir.empty()) dir = InstalledDataDir();
    if (dir.empty()) dir = QUILLON_BUILD_DATA_DIR;
    return dir;
}

// With --games the data folder is not consulted at all, so --data then has no effect on which game
// file is read.
std::string GameFilePath(const Options& o) {
    if (!o.gamesFile.empty()) return o.gamesFile;
    return DataDir(o) + "/quillon.vlmgames";
}

// Loads the catalogue; on failure prints why and gives false. A custom file
// that is left out is told on standard error, and the command goes on
// without its games, as the window does.
bool LoadCatalogue(const Context& c, vlmGameCatalogue& catalogue, int& status) {
    clFailure failure;
    const std::string& custom = c.options.customFile;
    // A failure here ends the command, and status is written only in this case: callers start it
    // at kExitOk and must look at the returned bool first.
    if (!catalogue.Load(GameFilePath(c.options), custom, &failure)) {
        status = c.Fail(failure);
        return false;
    }
    // Taken so that exists reports trouble through this variable and does not throw. The value
    // itself is not looked at.
    std::error_code error;
    if (!catalogue.CustomProblem().empty())
        std::fprintf(c.err, "quillon-cli: %s\n", catalogue.CustomProblem().c_str());
    else if (!custom.empty() && !std::filesystem::exists(custom, error))
        // Named on the command line, its absence is worth a word.
        std::fprintf(c.err, "quillon-cli: %s: no such file; the custom games are left out.\n",
                     custom.c_str());
    return true;
}

namespace {

using namespace vlmKeywords;

// ------------------------------------------------------------------ output

std::string Real(double v) {
    // Six significant digits without trailing zeros: 2.0 prints as 2 and 0.25 as 0.25. The longest
    // form, such as -1.23457e+308, fits the buffer easily.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

// A list of name/value fields written either as "name=value" words on one
// line or as the members of a JSON object.
class Fields {
public:
    // The form is fixed at construction and cannot change later, because the separators and quotes
    // are already in text_ once a field is added.
    explicit Fields(bool json) : json_(json) {}

    // The other adders end up here. The value is put in as it stands, so it must already be valid
    // in the chosen form: Int("index", 3) gives index=3 as text and "index": 3 as JSON. The
    // returned reference lets calls be chained, and fields appear in call order.
    Fields& Raw(std::string_view name, const std::string& value) {
        if (!text_.empty()) text_ += json_ ? ", " : " ";
        text_ += json_ ? JsonString(name) + ": " + value : std::string(name) + "=" + value;
        return *this;
    }
    Fields& Int(std::string_view name, std::int64_t v) { return Raw(name, std::to_string(v)); }
    Fields& Flag(std::string_view name, bool v) {
        return Raw(name, json_ ? (v ? "true" : "false") : (v ? "1" : "0"));
    }
    // The qualified name is needed: inside the class a plain Real would find this method and not
    // the function that formats the number.
    Fields& Real(std::string_view name, double v) { return Raw(name, cli::Real(v)); }
    // The value is quoted and escaped in the text form too, so a name with spaces or quotes can
    // still be told from the next field.
    Fields& Text(std::string_view name, std::string_view v) { return Raw(name, JsonString(v)); }
    // A code with its keyword: "name=down(3)" as text; as JSON the number,
    // and the keyword under "nameName".
    Fields& Code(std::string_view name, std::int32_t code, std::string_view word) {
        // A code without a keyword shows as "?", for example ?(9), so the number is never lost. In
        // JSON the keyword is then an empty string.
        if (!json_)
            return Raw(name,
                       std::string(word.empty() ? "?" : word) + "(" + std::to_string(code) + ")");
        Int(name, code);
        return Text(std::string(name) + "Name", word);
    }
    // The inner fields are pasted in as finished text, so both objects must have been made with
    // the same json flag.
    Fields& Object(std::string_view name, const Fields& inner) { return Raw(name, inner.Str()); }

    // The braces are added only here, around the whole, and not kept in text_. Show depends on
    // this when it takes them off again to merge groups.
    std::string Str() const { return json_ ? "{" + text_ + "}" : text_; }

private:
    bool json_;
    std::string text_;
};

// ------------------------------------------------------------------ games

std::string_view BackgroundName(std::int32_t kind) {
    std::string_view word = NameOf(kBackgrounds, kind);
    return word.empty() ? "default" : word;
}

// The two forms differ on purpose in places: JSON carries helpId and keeps layout width and height
// as two numbers, where the text joins them, as in 800x600. Games and Show both use this, so an
// entry looks the same in the list and on its own.
Fields Entry(const vlmGameInfo& e, int index, bool json) {
    Fields f(json);
    f.Int("index", index).Text("name", e.name).Text("base", e.baseName).Int("code", e.code);
    if (json) f.Int("helpId", e.helpId);
    f.Int("decks", e.decks);
    if (json)
        f.Int("layoutWidth", e.layoutWidth).Int("layoutHeight", e.layoutHeight);
    else
        f.Raw("layout", std::to_string(e.layoutWidth) + "x" + std::to_string(e.layoutHeight));
    f.Int("icon", e.icon)
        .Text("type", e.typeName)
        .Flag("popular", e.popular)
        .Flag("new", e.isNew)
        .Flag("custom", e.custom);
    f.Code("background", e.backgroundKind, BackgroundName(e.backgroundKind));
    // JSON gives both colour and image whatever the background kind. The text gives the colour
    // only for solid and fade, and for other kinds the image if one is named.
    if (json) {
        f.Int("backgroundColour", e.backgroundColour).Text("backgroundImage", e.backgroundImage);
    } else if (e.backgroundKind == vlmBackground::solid ||
               e.backgroundKind == vlmBackground::fade) {
        char colour[16];
        // At least six hexadecimal digits: 255 prints as 0x0000FF, while JSON shows the same value
        // as decimal 255. The cast matches the unsigned type the format expects.
        std::snprintf(colour, sizeof colour, "0x%06" PRIX32,
                      static_cast<std::uint32_t>(e.backgroundColour));
        f.Raw("colour", colour);
    } else if (!e.backgroundImage.empty()) {
        f.Text("image", e.backgroundImage);
    }
    return f;
}

int Games(const Context& c) {
    if (!c.args.empty()) return c.Fail("usage: games");
    vlmGameCatalogue catalogue;
    int status = kExitOk;
    if (!LoadCatalogue(c, catalogue, status)) return status;
    const bool json = c.options.json;
    if (json) std::fprintf(c.out, "[\n");
    for (int i = 0; i < catalogue.Count(); ++i) {
        std::string line = Entry(*catalogue.At(i), i, json).Str();
        // Each entry takes one line in both forms. In JSON a comma follows all but the last, so
        // with three entries indexes 0 and 1 get one and index 2 does not.
        std::fprintf(c.out, "%s%s\n", line.c_str(), json && i + 1 < catalogue.Count() ? "," : "");
    }
    if (json) std::fprintf(c.out, "]\n");
    return kExitOk;
}

// ------------------------------------------------------------------ show

std::string_view EmptySymbolName(std::int32_t code) {
    switch (code) {
    case vlmEmptySymbol::noDeal:
        return "nodeal";
    case vlmEmptySymbol::redeal:
        return "redeal";
    case vlmEmptySymbol::blank:
        return "blank";
    case vlmEmptySymbol::none:
        return "none";
    case vlmEmptySymbol::noMove:
        return "nomove";
    case vlmEmptySymbol::nothing:
        return "nothing";
    case vlmEmptySymbol::foundationBase:
        return "foundation";
    default:
        // Symbols from ace to king are rank codes moved up by kRankOffset, so taking it off gives
        // the code to look up: kRankOffset + 5 is looked up as rank 5. This relies on the symbol
        // codes running in the same order as the ranks. Any other code gives an empty name, which
        // Code prints as "?".
        if (code >= vlmEmptySymbol::ace && code <= vlmEmptySymbol::king)
            return NameOf(kRanks, code - vlmEmptySymbol::kRankOffset);
        return {};
    }
}

std::string_view FaceName(std::int32_t code) {
    // Serves both faceRule and startFace. The value for leave is tested first and does not go
    // through the kStartFaces lookup.
    return code == vlmFacePattern::leave ? "leave" : NameOf(kStartFaces, code);
}

Fields PileSet(const vlmPileTypeSet& set, bool json) {
    Fields f(json);
    // The loop counts through the type codes, so stock to waste must be consecutive, and the set
    // must have an entry for each of them, because the result of Entry is dereferenced directly.
    for (std::int32_t type = vlmPileType::stock; type <= vlmPileType::waste; ++type) {
        const vlmPileTypeSetEntry& e = *set.Entry(type);
        Fields entry(json);
        entry.Int("allowed", e.allowed).Int("high", e.highIndex).Int("low", e.lowIndex);
        // JSON nests the three numbers as an object. The text form puts them in brackets, as in
        // [allowed=1 high=2 low=0], so that their spaces do not run into the fields of the next
        // pile type.
        if (json)
            f.Object(PileClassName(type), entry);
        else
            f.Raw(PileClassName(type), "[" + entry.Str() + "]");
    }
    return f;
}

// Writes the five fields that moving and building have in common. The prefix keeps them apart:
// "move" gives moveSeq and moveStep, "build" gives buildSeq and buildStep.
void Run(Fields& f, std::string_view prefix, std::int32_t seq, std::int32_t pattern,
         std::int32_t step, std::int32_t max, std::int32_t min) {
    std::string p(prefix);
    f.Code(p + "Seq", seq, NameOf(kSequences, seq))
        .Code(p + "Pattern", pattern, NameOf(kPatterns, pattern))
        .Int(p + "Step", step)
        .Int(p + "Max", max)
        .Int(p + "Min", min);
}

// Tells Show which groups to nest in JSON. The three pile sets use the same member names, one for
// each pile type, so flattening them into the pile's object would produce duplicate keys. A new
// group whose name ends in "Set" would be nested as well.
bool IsSetGroup(std::string_view name) {
    return name.ends_with("Set");
}

// Every field of a pile, grouped by concern; one group per text line.
std::vector<std::pair<const char*, Fields>> PileGroups(const vlmPile& p, int place, bool json) {
    std::vector<std::pair<const char*, Fields>> groups;
    // The reference points into the vector and holds only until the next group is added, since
    // growing may move the elements. Each chain below therefore finishes its group before another
    // is started.
    auto group = [&](const char* name) -> Fields& {
        return groups.emplace_back(name, Fields(json)).second;
    };

    // This group must come first and keep its name: the text output of Show starts a pile's record
    // at "pile" and indents the groups after it. In JSON the fields of all groups but the sets
    // share one object, so a field name must not occur in two groups.
    group("pile")
        .Int("place", place)
        .Code("type", p.PileType(), PileClassName(p.PileType()))
        .Int("typeIndex", p.typeIndex)
        .Int("capacity", p.Capacity())
        .Int("count", p.Count())
        .Flag("locked", p.locked)
        .Flag("canMoveFrom", p.canMoveFrom)
        .Flag("canBuildOn", p.canBuildOn)
        .Code("quickAction", p.quickAction, NameOf(kActions, p.quickAction));
    group("anchor")
        .Real("x", p.anchor.x)
        .Real("y", p.anchor.y)
        .Int("dx", p.anchor.dx)
        .Int("dy", p.anchor.dy)
        .Flag("positioned", p.anchor.shown)
        .Flag("rotated", p.rotated);
    group("spread")
        .Real("spreadX", p.spreadX)
        .Real("spreadY", p.spreadY)
        .Int("spreadPixelsX", p.spreadPixelsX)
        .Int("spreadPixelsY", p.spreadPixelsY)
        .Real("maxLength", p.maxLength)
        .Int("fullSpacing", p.fullSpacing)
        .Flag("arranged", p.arranged)
        .Flag("compressed", p.compressed);
    group("symbol")
        .Code("emptySymbol", p.emptySymbol, EmptySymbolName(p.emptySymbol))
        .Flag("anchorActive", p.anchorActive)
        .Int("shortcutKey", p.shortcutKey)
        .Int("shortcutPrefix", p.shortcutPrefix)
        .Int("redealLimit", p.redealLimit)
        .Int("redealsUsed", p.redealsUsed);
    group("cards")
        .Code("base", p.base, NameOf(kRanks, p.base))
        .Code("terminus", p.terminus, NameOf(kRanks, p.terminus))
        .Code("suitRestriction", p.suitRestriction, NameOf(kSuits, p.suitRestriction))
        .Code("faceRule", p.faceRule, FaceName(p.faceRule))
        .Flag("baseDealt", p.baseDealt)
        .Flag("baseFromFoundation", p.baseFromFoundation);
    group("start")
        .Int("startCount", p.startCount)
        .Code("startRank", p.startRank, NameOf(kRanks, p.startRank))
        .Code("startSuit", p.startSuit, NameOf(kSuits, p.startSuit))
        .Code("startFace", p.startFace, FaceName(p.startFace));
    Run(group("move"), "move", p.moveSeq, p.movePattern, p.moveStep, p.moveMax, p.moveMin);
    Run(group("build"), "build", p.buildSeq, p.buildPattern, p.buildStep, p.buildMax, p.buildMin);
    // The sets come ready-made from PileSet, so they are added directly and not through the
    // lambda, which starts an empty group.
    groups.emplace_back("sourceSet", PileSet(p.sourceSet, json));
    groups.emplace_back("targetSet", PileSet(p.targetSet, json));
    groups.emplace_back("fillSet", PileSet(p.fillSet, json));
    group("hint").Text("hintCardText", p.hintCardText).Text("hintSpaceText", p.hintSpaceText);
    return groups;
}

// Takes the layout size from the catalogue entry and everything else from the settings that were
// read for the game.
Fields TableFields(const vlmGameInfo& e, const vlmTemplateSettings& t, bool json) {
    const vlmDeckType& d = t.deckType;
    Fields f(json);
    f.Int("layoutWidth", e.layoutWidth)
        .Int("layoutHeight", e.layoutHeight)
        .Int("cardCount", t.cardCount)
        .Int("deckCount", t.deckCount)
        .Flag("onesuit", d.onesuit)
        .Flag("twosuits", d.twosuits)
        .Flag("chinese", d.chinese)
        .Flag("piquet", d.piquet)
        .Flag("euchre", d.euchre)
        .Flag("nokings", d.nokings)
        .Flag("noqueens", d.noqueens)
        .Flag("amazons", d.amazons)
        .Flag("freecellShuffle", t.freecellShuffle)
        .Flag("swap", t.swap)
        .Code("dealMethod", t.dealMethod, NameOf(kDealMethods, t.dealMethod));
    return f;
}

Fields RulesFields(const vlmRulesSettings& r, bool json) {
    Fields f(json);
    // Appends two fields per pile class, so "stock" gives stockQuick and stockEmpty. It writes to
    // f by reference, which is why the order of the calls below is the order in the output, with
    // the stock counts right after the stock actions.
    auto actions = [&](const char* cls, const vlmClassActions& a) {
        std::string c(cls);
        f.Code(c + "Quick", a.quick, NameOf(kActions, a.quick))
            .Code(c + "Empty", a.empty, NameOf(kActions, a.empty));
    };
    f.Code("goalObject", r.goalObject, NameOf(kGoalObjects, r.goalObject))
        .Code("scoring", r.scoring, NameOf(kScoringMethods, r.scoring))
        .Code("autoplay", r.autoplay, NameOf(kAutoplayTypes, r.autoplay))
        .Code("forceAction", r.forceAction, NameOf(kForceActions, r.forceAction))
        .Code("update", r.update, NameOf(kUpdateTypes, r.update))
        .Code("find", r.find, NameOf(kFindTypes, r.find))
        .Code("legality", r.legality, NameOf(kLegalityTypes, r.legality))
        .Code("kludge", r.kludge, NameOf(kKludgeTypes, r.kludge))
        .Code("symbolAction", r.symbolAction, NameOf(kActions, r.symbolAction))
        .Int("symbolLimit", r.symbolLimit);
    actions("stock", r.stock);
    f.Int("stockDealCount", r.stockDealCount).Int("stockLimit", r.stockLimit);
    actions("foundation", r.foundation);
    actions("tableau", r.tableau);
    actions("reserve", r.reserve);
    actions("waste", r.waste);
    return f;
}

int Show(const Context& c) {
    if (c.args.empty()) return c.Fail("usage: show GAME");
    std::string wanted = c.args[0];
    // The words are joined with single spaces, so a name of several words needs no quotes on the
    // command line: show Two Words looks for "Two Words".
    for (size_t i = 1; i < c.args.size(); ++i) wanted += " " + c.args[i];

    vlmGameCatalogue catalogue;
    int status = kExitOk;
    if (!LoadCatalogue(c, catalogue, status)) return status;
    const vlmGameInfo* entry = catalogue.FindByName(wanted);
    // The base name is tried only when no game has the wanted name, so a game's own name wins over
    // another game's base name.
    if (!entry) entry = catalogue.FindByBaseName(wanted);
    if (!entry) return c.Fail("no game named \"" + wanted + "\" in " + GameFilePath(c.options));

    vlmGameDefinition definition;
    clFailure failure;
    if (!vlmTemplateReader::Read(*entry, definition, &failure)) return c.Fail(failure);

    const bool json = c.options.json;
    // The distance from the first entry is the index that games prints for the same game. This
    // needs the entries to lie side by side in one array, and entry is known not to be null here.
    const int index = static_cast<int>(entry - catalogue.At(0));
    if (json) {
        // The strings made by Str are temporaries that last until the end of the whole call, so
        // their c_str pointers stay valid while fprintf reads them.
        std::fprintf(c.out, "{\"game\": %s,\n \"table\": %s,\n \"rules\": %s,\n \"piles\": [\n",
                     Entry(*entry, index, true).Str().c_str(),
                     TableFields(*entry, definition.table, true).Str().c_str(),
                     RulesFields(definition.rules, true).Str().c_str());
        auto all = definition.piles.All();
        for (size_t i = 0; i < all.size(); ++i) {
            // One object per pile: the pile sets as members of their own,
            // every other group's fields flattened into it.
            std::string members;
            for (auto& [name, fields] : PileGroups(*all[i], static_cast<int>(i), true)) {
                std::string s = fields.Str();
                if (!members.empty()) members += ", ";
                // Str gives a group with its braces. Dropping the first and last character leaves
                // bare members to merge: {"x": 1} has 8 characters, and the 6 from position 1 are
                // "x": 1. Sets keep their braces and go under their own name.
                members +=
                    IsSetGroup(name) ? JsonString(name) + ": " + s : s.substr(1, s.size() - 2);
            }
            std::fprintf(c.out, "  {%s}%s\n", members.c_str(), i + 1 < all.size() ? "," : "");
        }
        std::fprintf(c.out, " ]}\n");
        return kExitOk;
    }
    std::fprintf(c.out, "game %s\n", Entry(*entry, index, false).Str().c_str());
    std::fprintf(c.out, "table %s\n", TableFields(*entry, definition.table, false).Str().c_str());
    std::fprintf(c.out, "rules %s\n", RulesFields(definition.rules, false).Str().c_str());
    std::fprintf(c.out, "piles %d\n", definition.piles.Count());
    auto all = definition.piles.All();
    for (size_t i = 0; i < all.size(); ++i) {
        for (auto& [name, fields] : PileGroups(*all[i], static_cast<int>(i), false)) {
            // The "pile" line stands at the margin and the other groups are indented by two
            // spaces, so a script can find the start of each pile by its first character.
            const bool first = std::string_view(name) == "pile";
            std::fprintf(c.out, "%s%s %s\n", first ? "" : "  ", name, fields.Str().c_str());
        }
    }
    return kExitOk;
}

} // namespace

std::vector<Command> GameCommands() {
    // The synopsis strings pad the description to a fixed column, as the other groups do, because
    // Help prints them one below the other without aligning them.
    return {
        {"games", "games                           list the catalogue (--json: every field)",
         Games},
        {"show", "show GAME                       a game's settings and piles as read (--json)",
         Show},
    };
}

} // namespace quillon::cli

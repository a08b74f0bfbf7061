// render: the table after some steps, drawn by the same display code as the
// window into a PNG file - for pictures to compare in tests and positions
// to share.
#include "cli/CommandTable.h"
#include "engine/vlmSolitaireGame.h"
#include "playerdata/vlmMemorySettingsStore.h"
#include "playerdata/vlmOptions.h"
#include "presentation/clDisplay.h"
#include "presentation/vlmCardSetList.h"
#include "presentation/vlmGraphics.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quillon::cli {
namespace {

constexpr const char* kUsage = "usage: render GAME NUMBER [STEP...] --out FILE.png [--size WxH] "
                               "[--cards FILE] [--card-size N]";
constexpr int kDefaultWidth = 800;
constexpr int kDefaultHeight = 600;

// Starts from the defaults, so an option left out keeps its value. An empty out is how TakeOptions
// notices that --out is missing, and an empty cards sends Render to the data folder for its card
// sets.
struct RenderOptions {
    std::string out;
    int width = kDefaultWidth;
    int height = kDefaultHeight;
    std::string cards;
    int cardSize = 0; // 0 automatic, 1 Huge .. 5 Tiny
};

// Takes digits only, so a sign, a space or a decimal point is refused. The limit of five
// characters keeps v at 99999 or below, so the sum cannot overflow before the range check. "0800"
// gives 800, "0" gives nothing.
std::optional<int> ParseSide(const std::string& text) {
    if (text.empty() || text.size() > 5) return std::nullopt;
    int v = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9') return std::nullopt;
        v = v * 10 + (ch - '0');
    }
    if (v < 1 || v > clImage::kMaxSide) return std::nullopt;
    return v;
}

// "800x600", also with the multiplication sign.
bool ParseSize(const std::string& text, RenderOptions& o) {
    // The first sign in this list that occurs in the text decides the cut. "800x600" splits into
    // "800" and "600"; "800x600x2" leaves "600x2", which ParseSide refuses. Width and height are
    // stored only once both have parsed, so a bad size leaves o as it was.
    for (const char* sign : {"x", "X", "\xC3\x97"}) {
        const auto at = text.find(sign);
        if (at == std::string::npos) continue;
        const auto w = ParseSide(text.substr(0, at));
        // The multiplication sign takes two bytes in UTF-8, so the height begins after the sign's
        // own length, not one character on.
        const auto h = ParseSide(text.substr(at + std::char_traits<char>::length(sign)));
        if (!w || !h) return false;
        o.width = *w;
        o.height = *h;
        return true;
    }
    return false;
}

// Takes the render options out of the arguments; false with the message.
bool TakeOptions(std::vector<std::string>& args, RenderOptions& o, std::string& why) {
    std::vector<std::string> rest;
    for (size_t i = 0; i < args.size(); ++i) {
        // A reference into args, which stays valid because args is replaced only after the loop.
        const std::string& a = args[i];
        const bool takesValue =
            a == "--out" || a == "--size" || a == "--cards" || a == "--card-size";
        if (!takesValue) {
            if (a.starts_with("--")) {
                why = "unknown render option '" + a + "'";
                return false;
            }
            rest.push_back(a);
            continue;
        }
        // Steps onto the value, and the loop's own increment then moves past it. The value is
        // taken as it stands, so "--out --size" names a file "--size". When an option is repeated,
        // the last one counts.
        if (++i == args.size()) {
            why = a + " needs a value";
            return false;
        }
        const std::string& v = args[i];
        if (a == "--out") {
            o.out = v;
        } else if (a == "--cards") {
            o.cards = v;
        } else if (a == "--size") {
            if (!ParseSize(v, o)) {
                why = "--size '" + v + "' is not WIDTHxHEIGHT in pixels";
                return false;
            }
        } else if (v.size() == 1 && v[0] >= '0' && v[0] <= '5') {
            // Of the four names takesValue lets through, only --card-size reaches this branch; the
            // digit '3' becomes 3.
            o.cardSize = v[0] - '0';
        } else {
            why = "--card-size '" + v + "' is not 0 (automatic) or 1 (Huge) to 5 (Tiny)";
            return false;
        }
    }
    // What remains is the game, the number and the steps in their given order. On an error inside
    // the loop args keeps its old contents.
    args = std::move(rest);
    if (o.out.empty()) {
        why = "render needs --out FILE.png";
        return false;
    }
    return true;
}

// Works on a copy of the context, because TakeOptions removes the render options from its
// arguments. Each stage that fails returns at once, so the picture is written only after the game,
// the steps, the cards and the display have all succeeded.
int Render(const Context& given) {
    Context c = given;
    RenderOptions o;
    std::string why;
    if (!TakeOptions(c.args, o, why)) return c.Fail(why + "\n" + kUsage);
    std::int32_t number = 0;
    std::vector<vlmCommand> steps;
    int status = kExitOk;
    // When this or one of the next two helpers returns false, status holds the exit code to hand
    // back.
    if (!ReadNumberAndSteps(c, kUsage, number, steps, status)) return status;
    OpenedGame opened;
    if (!OpenGame(c, c.args[0], number, opened, status)) return status;
    // Refers to the object opened holds, so opened has to stay in scope for as long as the game is
    // drawn.
    vlmSolitaireGame& game = *opened.game;
    if (!RunSteps(c, game, steps, status)) return status;

    // The cards: the program's card sets, or the one file named.
    const std::string dataDir = DataDir(c.options);
    vlmCardSetList list;
    vlmCardChoice choice;
    if (o.cards.empty()) {
        list.Scan(dataDir);
    } else {
        const std::filesystem::path file(o.cards);
        // The set is found by scanning the folder it lies in: "sets/a" scans "sets" and looks for
        // "a", while a bare "a" scans the current folder.
        list.Scan(file.has_parent_path() ? file.parent_path().string() : ".");
        // One file serves as faces, backs and symbols alike.
        choice.cardset = choice.backs = choice.symbols = file.filename().string();
        if (list.Find(choice.cardset) < 0) return c.Fail(o.cards + ": not a card-set file");
    }
    if (list.Empty()) return c.Fail("no card-set file in " + dataDir);

    // The game's own background, else a new player's.
    vlmMemorySettingsStore store;
    vlmOptions options(store);
    const vlmGameInfo* entry = opened.catalogue.FindByName(game.Name());
    if (entry) options.LoadGameSettings(*entry, false);
    vlmBackgroundChoice background = options.currentBackground;
    // The mode player means that the game defers to the player's background, so that one is put in
    // its place before the display receives it.
    if (background.mode == vlmBackgroundMode::player) background = options.player.background;

    clDisplay display;
    vlmTableLayout& layout = display.Layout();
    // Equal limits leave a single size for 1 to 5; 0 in both stands for the automatic choice.
    layout.Sizes().minsize = layout.Sizes().maxsize = o.cardSize;
    layout.SetLayout(static_cast<int>(game.Table().LayoutWidth()),
                     static_cast<int>(game.Table().LayoutHeight()));
    const clRect area{0, 0, o.width, o.height};
    clFailure failure;
    if (!display.Initialize(area, &failure)) return c.Fail(failure);
    display.SetCardSource(&list, &choice);
    display.SetBackground(&background, dataDir);
    // Comes after the sizes, the card source and the background are set, so that it works with all
    // of them; whether the faces loaded is asked only afterwards.
    display.Relayout(area, &failure);
    if (!display.Cards().faces.Loaded())
        return c.Fail("the card set " + choice.cardset + " cannot be loaded");

    vlmGraphics graphics(display, game);
    graphics.SetOptions(vlmGraphicsOptions::From(options.player));
    graphics.RedrawTable();
    std::string message;
    // The PNG is taken from the display's surface, so the options and RedrawTable have to come
    // before it.
    if (!display.Surface().SavePng(o.out, &message)) return c.Fail(message);
    return kExitOk;
}

} // namespace

// The help text repeats kUsage in another layout, so a changed option has to be altered in both.
std::vector<Command> RenderCommands() {
    return {
        {"render",
         "render GAME NUMBER [STEP...] --out FILE.png [--size WxH] [--cards FILE]\n"
         "                                  [--card-size N]  draw the table after the steps\n"
         "                                  (N: 0 automatic, 1 Huge .. 5 Tiny)",
         Render},
    };
}

} // namespace quillon::cli

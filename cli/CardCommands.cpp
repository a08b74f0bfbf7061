// cards: what card-set files hold, and contact sheets of their pictures.
#include "cli/CommandTable.h"
#include "cli/Json.h"
#include "lib/clImage.h"
#include "presentation/vlmCardSet.h"

#include <algorithm>
#include <string>

namespace quillon::cli {
namespace {

// Gives, for example, "71x96, 100x140" with ", " as separator, and an empty string for no sizes.
std::string Sizes(const std::vector<vlmCardSize>& sizes, const char* separator) {
    std::string text;
    for (const auto& s : sizes) {
        if (!text.empty()) text += separator;
        text += std::to_string(s.width) + "x" + std::to_string(s.height);
    }
    return text;
}

// The opening bracket is already in text, so a length above 1 means that a pair came before. No
// sizes give "[]".
std::string JsonSizes(const std::vector<vlmCardSize>& sizes) {
    std::string text = "[";
    for (const auto& s : sizes) {
        if (text.size() > 1) text += ",";
        text += "[" + std::to_string(s.width) + "," + std::to_string(s.height) + "]";
    }
    return text + "]";
}

// A file that cannot be read is reported and passed over; the rest are still described, and the
// exit status stays kExitError.
int Info(const Context& c) {
    int status = kExitOk;
    bool first = true;
    if (c.options.json) std::fprintf(c.out, "[");
    for (const auto& path : c.args) {
        clFailure failure;
        auto info = ReadInfo(path, &failure);
        if (!info) {
            c.Fail(failure);
            status = kExitError;
            continue;
        }
        if (c.options.json) {
            // The comma goes in front of a record, and `first` is cleared only after a success, so
            // a failed file leaves no stray comma and the array stays well formed.
            std::fprintf(c.out,
                         "%s\n{\"file\":%s,\"description\":%s,\"level\":%d,"
                         "\"faces\":%s,\"backs\":%s,\"symbols\":%s}",
                         first ? "" : ",", JsonString(path).c_str(),
                         JsonString(info->description).c_str(), info->level,
                         JsonSizes(info->faces).c_str(), JsonSizes(info->backs).c_str(),
                         JsonSizes(info->symbols).c_str());
        } else {
            std::fprintf(c.out, "%s%s\n  description: %s\n  level: %d\n", first ? "" : "\n",
                         path.c_str(), info->description.c_str(), info->level);
            const std::pair<const char*, const std::vector<vlmCardSize>*> groups[] = {
                {"faces", &info->faces}, {"backs", &info->backs}, {"symbols", &info->symbols}};
            for (const auto& [name, sizes] : groups)
                std::fprintf(c.out, "  %s: %zu variant%s%s%s\n", name, sizes->size(),
                             sizes->size() == 1 ? "" : "s", sizes->empty() ? "" : ": ",
                             Sizes(*sizes, ", ").c_str());
        }
        first = false;
    }
    if (c.options.json) std::fprintf(c.out, "\n]\n");
    return status;
}

// Contact sheet layout: every variant of every group is a block of cells,
// kColumns to a row, on a table-green background so transparency shows.
constexpr int kColumns = 13; // a suit to a row
// Space in pixels between cells, around the edge of a block, and below each block.
constexpr int kGap = 4;
// By the byte order noted here: red 0x32, green 0x7D, blue 0x2E, fully opaque.
constexpr uint32_t kTable = 0xFF2E7D32; // 0xAABBGGRR
constexpr uint32_t kBand = 0xFF1B4D1E;

// One variant's pictures with their size in pixels, margins included. The images belong to the
// card sets loaded in Sheet, which must outlive the block.
struct Block {
    int width = 0;
    int height = 0;
    std::vector<const clImage*> cells;
};

// The count includes the "--sheet" word itself, which Cards leaves in args[0].
int Sheet(const Context& c) {
    if (c.args.size() != 3) return c.Fail("usage: cards --sheet FILE OUT.png");
    const std::string& path = c.args[1];
    const std::string& output = c.args[2];
    clFailure failure;
    auto info = ReadInfo(path, &failure);
    if (!info) return c.Fail(failure);

    // Keep every loaded variant alive until the sheet is drawn.
    std::vector<vlmCardSet> faces(info->faces.size());
    std::vector<vlmCardBacks> backs(info->backs.size());
    std::vector<vlmCardSymbols> symbols(info->symbols.size());
    std::vector<Block> blocks;
    // Generic because the three groups have different element types. The index in the vector is
    // also the variant number passed to Load. Failures are reported here, so the caller just
    // returns the error status.
    auto load = [&](auto& variants) {
        for (size_t i = 0; i < variants.size(); ++i) {
            auto& cells = variants[i];
            if (!cells.Load(path, static_cast<int>(i), &failure)) {
                c.Fail(failure);
                return false;
            }
            Block block;
            int n = cells.ImageCount();
            // Rounds up: 52 pictures take (52 + 12) / 13 = 4 rows, 53 take 5.
            int rows = (n + kColumns - 1) / kColumns;
            // Each cell brings one gap and the block one more, so 13 cells 71 wide need 13 * 75 +
            // 4 = 979 pixels. Fewer than 13 pictures make a narrower block.
            block.width = std::min(n, kColumns) * (cells.Width() + kGap) + kGap;
            block.height = rows * (cells.Height() + kGap) + kGap;
            // These pointers stay good because the vectors were given their full length beforehand
            // and do not grow.
            for (int k = 0; k < n; ++k) block.cells.push_back(cells.Image(k));
            blocks.push_back(std::move(block));
        }
        return true;
    };
    // The order of the calls is the order of the groups down the sheet; the first failure stops
    // the rest.
    if (!load(faces) || !load(backs) || !load(symbols)) return kExitError;
    if (blocks.empty()) return c.Fail(path + ": holds no pictures");

    // Summed in 64 bits so that the limits are checked on the true totals before they are narrowed
    // to int.
    int64_t width = 0, height = 0;
    for (const auto& b : blocks) {
        width = std::max<int64_t>(width, b.width);
        height += b.height + kGap;
    }
    clImage sheet;
    if (width > clImage::kMaxSide || height > clImage::kMaxSide ||
        !sheet.Create(static_cast<int>(width), static_cast<int>(height)))
        return c.Fail(path + ": the sheet would be too large (" + std::to_string(width) + "x" +
                      std::to_string(height) + ")");
    sheet.Fill(kBand);
    int top = 0;
    for (const auto& b : blocks) {
        // Painted across the whole sheet, not just the block's own width, so the band colour shows
        // only in the gaps below the blocks.
        sheet.FillRect(kTable, {0, top, static_cast<int>(width), b.height});
        for (size_t k = 0; k < b.cells.size(); ++k) {
            const clImage& cell = *b.cells[k];
            // With cells 71 by 96, picture 14 falls in column 1 of row 1: x = 4 + 75 = 79, y = top
            // + 4 + 100.
            int x = kGap + static_cast<int>(k % kColumns) * (cell.Width() + kGap);
            int y = top + kGap + static_cast<int>(k / kColumns) * (cell.Height() + kGap);
            sheet.Blend(cell, x, y);
        }
        // Has to advance by the same amount as the height sum above, or the blocks would not fit
        // the sheet.
        top += b.height + kGap;
    }
    std::string message;
    if (!sheet.SavePng(output, &message)) return c.Fail(message);
    return kExitOk;
}

// "--sheet" counts only as the first argument; anywhere later it is taken as a file name.
int Cards(const Context& c) {
    if (!c.args.empty() && c.args[0] == "--sheet") return Sheet(c);
    if (c.args.empty()) return c.Fail("usage: cards FILE... | cards --sheet FILE OUT.png");
    return Info(c);
}

} // namespace

std::vector<Command> CardCommands() {
    return {
        {"cards",
         "cards FILE...                   "
         "describe card-set files (faces, backs, symbols and sizes)\n"
         "  cards --sheet FILE OUT.png      contact sheet of every picture of a card-set file",
         Cards},
    };
}

} // namespace quillon::cli

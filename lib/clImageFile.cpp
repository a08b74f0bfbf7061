// Choosing a reader for a picture file, and the messages of a failed load.
#include "lib/clByteBuffer.h"
#include "lib/clImage.h"
#include "lib/clImageCodecs.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <sys/stat.h>

namespace {

// Larger files cannot hold a picture within clImage's caps in any format we read.
constexpr int64_t kMaxFileBytes = clImage::kMaxPixels * 4 + (int64_t{1} << 20);

// Returns the extension with its dot, in lower case: "Card.PNG" gives ".png". A dot before the
// last slash belongs to a directory, so "set.png/card" gives an empty string, and LoadFile then
// goes straight to the BMP reader.
std::string LowerExtension(const std::string& path) {
    size_t dot = path.find_last_of('.');
    size_t slash = path.find_last_of("/\\");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    std::string ext = path.substr(dot);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char holding a non-ASCII byte can have.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return ext;
}

enum class ReadStatus { ok, missing, unreadable };

// Any failure of fopen counts as missing, whatever its cause; unreadable means the file opened but
// was refused or came up short.
ReadStatus ReadWhole(const std::string& path, std::vector<uint8_t>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return ReadStatus::missing;
    struct stat info {};
    // Type and size are checked on the open handle before the resize, so a directory or an
    // oversized file never causes an allocation.
    bool ok =
        ::fstat(fileno(f), &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= kMaxFileBytes;
    if (ok) {
        bytes.resize(static_cast<size_t>(info.st_size));
        // A short read is a failure. An empty file passes (0 == 0) and is left for the readers to
        // judge.
        ok = std::fread(bytes.data(), 1, bytes.size(), f) == bytes.size();
    }
    std::fclose(f);
    return ok ? ReadStatus::ok : ReadStatus::unreadable;
}

void Say(std::string* message, std::string text) {
    if (message) *message = std::move(text);
}

} // namespace

bool clImage::LoadFile(const std::string& path, std::string* message) {
    Destroy();
    auto bytes = std::make_shared<std::vector<uint8_t>>();
    switch (ReadWhole(path, *bytes)) {
    case ReadStatus::missing:
        Say(message, "Cannot find '" + path + "' file.");
        return false;
    case ReadStatus::unreadable:
        Say(message, "Unable to load '" + path + "' file.");
        return false;
    case ReadStatus::ok:
        break;
    }
    std::string ext = LowerExtension(path);
    if ((ext == ".png" || ext == ".iface") && clDecodePng(*bytes, *this)) return true;
    if ((ext == ".jpg" || ext == ".jpeg") && clDecodeJpeg(*bytes, *this)) return true;
    // The aliasing shared_ptr points at the bytes but owns the whole vector, so an image that
    // takes it as its block keeps the file's bytes alive after this function returns.
    if (clDecodeBmp(*bytes, *this, std::shared_ptr<uint8_t>(bytes, bytes->data()))) return true;
    Say(message, "Unable to load bitmap file.");
    return false;
}

// The caller keeps ownership of the bytes, so no `keep` is passed and the image cannot adopt them.
bool clImage::LoadMemory(std::span<const uint8_t> bmp, std::string* message) {
    if (clDecodeBmp(bmp, *this)) return true;
    Say(message, "Invalid bitmap file data.");
    return false;
}

bool clImage::LoadMemory(std::vector<uint8_t>&& bmp, std::string* message) {
    auto keep = std::make_shared<std::vector<uint8_t>>(std::move(bmp));
    // The span must come from `keep`, since `bmp` has already been moved from.
    if (clDecodeBmp(*keep, *this, std::shared_ptr<uint8_t>(keep, keep->data()))) return true;
    Say(message, "Invalid bitmap file data.");
    return false;
}

bool clImage::LoadMemory(clByteBuffer&& bmp, std::string* message) {
    auto keep = std::make_shared<clByteBuffer>(std::move(bmp));
    if (clDecodeBmp({keep->data(), keep->size()}, *this,
                    std::shared_ptr<uint8_t>(keep, keep->data())))
        return true;
    Say(message, "Invalid bitmap file data.");
    return false;
}

bool clImage::LoadPngMemory(std::span<const uint8_t> png, int64_t maxPixels) {
    return clDecodePng(png, *this, maxPixels);
}

bool clImage::LoadJpegMemory(std::span<const uint8_t> jpeg, int64_t maxPixels) {
    return clDecodeJpeg(jpeg, *this, maxPixels);
}

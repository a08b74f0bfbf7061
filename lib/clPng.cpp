// PNG reading and writing through libpng. libpng reports errors by
// longjmp, so the functions that call it keep every C++ object with a
// destructor in their caller's frame: a jump never skips a destructor.
#include "lib/clFile.h"
#include "lib/clImageCodecs.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <png.h>

namespace {

struct PngRead {
    std::span<const uint8_t> data;
    size_t at = 0;
    clImage* image = nullptr;
    int64_t maxPixels = 0;
    png_bytep* rows = nullptr; // malloc'd, freed by the caller
};

[[noreturn]] void JumpOnError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void IgnoreWarning(png_structp, png_const_charp) {}

void ReadFromMemory(png_structp png, png_bytep out, size_t n) {
    auto* job = static_cast<PngRead*>(png_get_io_ptr(png));
    if (n > job->data.size() - job->at) png_error(png, "truncated");
    std::memcpy(out, job->data.data() + job->at, n);
    job->at += n;
}

bool ReadPng(PngRead* job) {
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, JumpOnError, IgnoreWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, job, ReadFromMemory);
    png_set_user_limits(png, clImage::kMaxSide, clImage::kMaxSide);
    // libpng sizes an ancillary chunk's buffer by its declared length before
    // reading it; no chunk can be longer than the file, so a tiny file cannot
    // make it allocate hundreds of megabytes.
    png_set_chunk_malloc_max(png, std::max<size_t>(job->data.size(), size_t{1} << 16));
    // That limit is only a warning on reading ("benign"), so the chunks whose
    // content we never use are skipped unread as well: skipping reads the
    // declared length in small pieces and meets the end of the file instead
    // of allocating it. Palette and transparency are all we need.
    static const png_byte kIgnored[] = "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0"
                                       "pCAL\0pHYs\0sBIT\0sCAL\0sPLT\0sRGB\0sTER\0tEXt\0tIME\0zTXt";
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kIgnored,
                                static_cast<int>(sizeof kIgnored / 5));
    png_read_info(png, info);
    // Every kind of PNG ends up as 8-bit blue, green, red, alpha: 16-bit
    // channels stripped, small depths unpacked, palettes, grey and
    // transparency chunks expanded, a filler alpha of 255 where none exists.
    png_set_strip_16(png);
    png_set_packing(png);
    png_set_expand(png);
    png_set_gray_to_rgb(png);
    png_set_bgr(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);

    png_uint_32 width = png_get_image_width(png, info);
    png_uint_32 height = png_get_image_height(png, info);
    if (png_get_bit_depth(png, info) != 8 || png_get_channels(png, info) != 4 ||
        !clImageSizeAllowed(width, height, job->maxPixels) ||
        png_get_rowbytes(png, info) != size_t{width} * 4)
        png_error(png, "unexpected layout");
    if (!job->image->Create(static_cast<int>(width), static_cast<int>(height)))
        png_error(png, "no memory");
    job->rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * height));
    if (!job->rows) png_error(png, "no memory");
    for (png_uint_32 y = 0; y < height; ++y) job->rows[y] = job->image->Row(static_cast<int>(y));
    png_read_image(png, job->rows);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

struct PngWrite {
    const clImage* image = nullptr;
    png_bytep* rows = nullptr; // malloc'd, freed by the caller
    uint8_t* bytes = nullptr;  // malloc'd, freed by the caller
    size_t size = 0;
    size_t room = 0;
};

void WriteToMemory(png_structp png, png_bytep data, size_t n) {
    auto* job = static_cast<PngWrite*>(png_get_io_ptr(png));
    if (n > job->room - job->size) {
        size_t room = job->room ? job->room : 65536;
        while (n > room - job->size) room *= 2;
        auto* grown = static_cast<uint8_t*>(std::realloc(job->bytes, room));
        if (!grown) png_error(png, "no memory");
        job->bytes = grown;
        job->room = room;
    }
    std::memcpy(job->bytes + job->size, data, n);
    job->size += n;
}

void FlushNothing(png_structp) {}

bool WritePng(PngWrite* job) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, JumpOnError, IgnoreWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    const clImage& image = *job->image;
    png_set_write_fn(png, job, WriteToMemory, FlushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.Width()),
                 static_cast<png_uint_32>(image.Height()), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_set_bgr(png);
    job->rows = static_cast<png_bytep*>(
        std::malloc(sizeof(png_bytep) * static_cast<size_t>(image.Height())));
    if (!job->rows) png_error(png, "no memory");
    for (int y = 0; y < image.Height(); ++y) job->rows[y] = image.Row(y);
    png_write_image(png, job->rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool clDecodePng(std::span<const uint8_t> data, clImage& image, int64_t maxPixels) {
    image.Destroy();
    if (data.size() < 8 || png_sig_cmp(data.data(), 0, 8) != 0) return false;
    PngRead job;
    job.data = data;
    job.image = &image;
    job.maxPixels = maxPixels;
    bool ok = ReadPng(&job);
    std::free(job.rows);
    if (!ok) image.Destroy();
    return ok;
}

std::vector<uint8_t> clImage::EncodePng() const {
    if (!Valid()) return {};
    PngWrite job;
    job.image = this;
    bool ok = WritePng(&job);
    std::vector<uint8_t> bytes;
    if (ok) bytes.assign(job.bytes, job.bytes + job.size);
    std::free(job.rows);
    std::free(job.bytes);
    return bytes;
}

bool clImage::SavePng(const std::string& path, std::string* message) const {
    std::vector<uint8_t> bytes = EncodePng();
    if (bytes.empty()) {
        if (message) *message = "Unable to encode '" + path + "' file.";
        return false;
    }
    if (!cl::WriteFileAtomic(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()})) {
        if (message) *message = "Unable to write '" + path + "' file.";
        return false;
    }
    return true;
}

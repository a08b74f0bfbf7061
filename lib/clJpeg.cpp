// JPEG reading through libjpeg. The library's error exit jumps back into
// ReadJpeg, so all state lives in the caller's Job and no frame that a jump
// leaves holds an object with a destructor.
#include "lib/clImageCodecs.h"

#include <csetjmp>
#include <cstdio>
#include <jerror.h>
#include <jpeglib.h>
#include <memory>

namespace {

// Progressive files may hold any number of scans, each a pass over the whole
// picture; real encoders write a dozen at most.
constexpr int kMaxScans = 256;
constexpr long kMaxDecoderMemory = 512L << 20;

struct Job {
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr errors;
    jpeg_progress_mgr progress;
    std::jmp_buf jump;
    std::span<const uint8_t> data;
    clImage* image = nullptr;
    int64_t maxPixels = 0;
};

Job* JobOf(j_common_ptr cinfo) {
    return static_cast<Job*>(cinfo->client_data);
}

[[noreturn]] void JumpOnError(j_common_ptr cinfo) {
    std::longjmp(JobOf(cinfo)->jump, 1);
}

void Message(j_common_ptr cinfo, int level) {
    // A file that ends early decodes as grey to the bottom; that is damage,
    // not a picture. Other warnings (stray bytes between markers) are
    // tolerated as every viewer does.
    if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF) JumpOnError(cinfo);
}

void Silence(j_common_ptr) {}

void LimitScans(j_common_ptr cinfo) {
    auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (d->input_scan_number > kMaxScans) JumpOnError(cinfo);
}

bool ReadJpeg(Job* job) {
    j_decompress_ptr cinfo = &job->cinfo;
    cinfo->err = jpeg_std_error(&job->errors);
    job->errors.error_exit = JumpOnError;
    job->errors.emit_message = Message;
    job->errors.output_message = Silence;
    // Creation keeps client_data, and the error exit needs it from the start.
    cinfo->client_data = job;
    if (setjmp(job->jump)) {
        jpeg_destroy_decompress(cinfo);
        return false;
    }
    jpeg_create_decompress(cinfo);
    job->progress.progress_monitor = LimitScans;
    cinfo->progress = &job->progress;
    cinfo->mem->max_memory_to_use = kMaxDecoderMemory;
    jpeg_mem_src(cinfo, job->data.data(), static_cast<unsigned long>(job->data.size()));
    jpeg_read_header(cinfo, TRUE);
    // Only three-component colour pictures are read; grey and CMYK files fail.
    if (cinfo->num_components != 3 || cinfo->out_color_space != JCS_RGB ||
        !clImageSizeAllowed(cinfo->image_width, cinfo->image_height, job->maxPixels))
        JumpOnError(reinterpret_cast<j_common_ptr>(cinfo));
    cinfo->out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(cinfo);
    if (cinfo->output_components != 4 ||
        !job->image->Create(static_cast<int>(cinfo->output_width),
                            static_cast<int>(cinfo->output_height)))
        JumpOnError(reinterpret_cast<j_common_ptr>(cinfo));
    while (cinfo->output_scanline < cinfo->output_height) {
        JSAMPROW row = job->image->Row(static_cast<int>(cinfo->output_scanline));
        if (jpeg_read_scanlines(cinfo, &row, 1) != 1)
            JumpOnError(reinterpret_cast<j_common_ptr>(cinfo));
    }
    jpeg_destroy_decompress(cinfo);
    return true;
}

} // namespace

bool clDecodeJpeg(std::span<const uint8_t> data, clImage& image, int64_t maxPixels) {
    image.Destroy();
    if (data.size() < 3 || data[0] != 0xFF || data[1] != 0xD8) return false;
    auto job = std::make_unique<Job>();
    job->data = data;
    job->image = &image;
    job->maxPixels = maxPixels;
    if (ReadJpeg(job.get())) return true;
    image.Destroy();
    return false;
}

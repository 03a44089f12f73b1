// Picture decoding: PNG through libpng, JPEG through libjpeg, into ARGB pixels.
#include <png.h>
#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "media/core.h"

namespace media {

namespace {
// Pictures larger than this are refused rather than decoded.
constexpr uint64_t kMaxPixels = 16u << 20;
}  // namespace

// Returns false for a null path, a file that won't open, a read error, or more than limit bytes.
// out can then hold the part read so far.
bool ReadWholeFile(const char* path, std::string& out, size_t limit) {
  out.clear();
  if (!path) return false;
  FILE* f = fopen(path, "rb");
  if (!f) return false;
  char buf[65536];
  size_t n;
  bool ok = true;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) {
    // Checked before appending, so out never grows past limit.
    if (out.size() + n > limit) {
      ok = false;
      break;
    }
    out.append(buf, n);
  }
  if (ferror(f)) ok = false;
  fclose(f);
  return ok;
}

bool DecodePng(const std::string& bytes, Pixels& out, bool& has_alpha) {
  png_image img;
  memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  // Reads only the header; nothing is allocated for pixels yet.
  if (!png_image_begin_read_from_memory(&img, bytes.data(), bytes.size())) return false;
  // Sizes are checked before the buffer is allocated. The cap is 16,777,216 pixels: 4096x4096
  // fits, 8192x4096 does not.
  if (img.width == 0 || img.height == 0 || (uint64_t)img.width * img.height > kMaxPixels) {
    png_image_free(&img);
    return false;
  }
  has_alpha = (img.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  // BGRA bytes make ARGB words on a little-endian host.
  img.format = PNG_FORMAT_BGRA;  // little-endian ARGB words
  out.w = (int)img.width;
  out.h = (int)img.height;
  out.data.assign((size_t)out.w * out.h, 0);
  if (!png_image_finish_read(&img, nullptr, out.data.data(), out.w * 4, nullptr)) {
    png_image_free(&img);
    out.data.clear();
    return false;
  }
  if (!has_alpha)
    for (uint32_t& p : out.data) p |= 0xFF000000u;
  return true;
}

namespace {
struct JpegError {
  jpeg_error_mgr mgr;
  jmp_buf jump;
};
// libjpeg's default error_exit ends the process; this one jumps back to the setjmp in
// DecodeJpegRows instead.
void JpegFail(j_common_ptr cinfo) { longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1); }
// Warnings and trace messages are dropped.
void JpegQuiet(j_common_ptr, int) {}
}  // namespace

namespace {
// The row buffer lives in the caller so that nothing this frame owns is
// changed between setjmp and a longjmp.
bool DecodeJpegRows(const std::string& bytes, Pixels& out, std::vector<unsigned char>& row) {
  jpeg_decompress_struct cinfo;
  JpegError err;
  cinfo.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = JpegFail;
  err.mgr.emit_message = JpegQuiet;
  // Every failure lands here, from libjpeg or from the checks below. The decompressor is destroyed
  // and out emptied, so a failed decode leaves no pixels.
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&cinfo);
    out.data.clear();
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.data()),
               (unsigned long)bytes.size());
  if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) longjmp(err.jump, 1);
  // RGB output is asked for, so grayscale and color files both give 3 bytes a pixel; anything else
  // is refused just below.
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  if (cinfo.output_components != 3 || cinfo.output_width == 0 || cinfo.output_height == 0 ||
      (uint64_t)cinfo.output_width * cinfo.output_height > kMaxPixels)
    longjmp(err.jump, 1);
  out.w = (int)cinfo.output_width;
  out.h = (int)cinfo.output_height;
  // Prefilled opaque black, so every pixel is opaque.
  out.data.assign((size_t)out.w * out.h, 0xFF000000u);
  row.resize((size_t)out.w * 3);
  while (cinfo.output_scanline < cinfo.output_height) {
    int y = (int)cinfo.output_scanline;
    unsigned char* rp = row.data();
    if (jpeg_read_scanlines(&cinfo, &rp, 1) != 1) longjmp(err.jump, 1);
    uint32_t* dst = out.data.data() + (size_t)y * out.w;
    for (int x = 0; x < out.w; ++x)
      dst[x] = 0xFF000000u | (uint32_t)row[x * 3] << 16 | (uint32_t)row[x * 3 + 1] << 8 |
               row[x * 3 + 2];
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return true;
}
}  // namespace

bool DecodeJpeg(const std::string& bytes, Pixels& out) {
  // Input shorter than 4 bytes is refused before libjpeg sees it.
  if (bytes.size() < 4) return false;
  std::vector<unsigned char> row;
  return DecodeJpegRows(bytes, out, row);
}

}  // namespace media

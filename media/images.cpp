// Picture handles: blank drawables, loaded pictures and their cells, the back
// buffer and the current draw target.
#include <cstring>

#include "media/core.h"

namespace media {

namespace {
constexpr int kMaxSide = 16384;
// 16<<20 = 16,777,216 pixels: 4096x4096 fits, 8192x4096 does not.
constexpr int64_t kMaxArea = 16 << 20;

// Handle h lives at index h, and deleted slots hold null. FindImage never returns slot 0 or a
// negative handle.
std::vector<std::unique_ptr<Image>> g_images;  // indexed by handle value
Image g_back;
GraphHandle g_target = kBackBufferHandle;
// Read only when CreateDrawable makes a new picture.
bool g_make_drawable = false;

void MakeBackBuffer() {
  // Built once; later calls keep the same pixels.
  if (g_back.pix && g_back.w == kScreenW) return;
  g_back.pix = std::make_shared<Pixels>();
  g_back.pix->w = kScreenW;
  g_back.pix->h = kScreenH;
  g_back.pix->data.assign((size_t)kScreenW * kScreenH, 0xFF000000u);
  g_back.w = kScreenW;
  g_back.h = kScreenH;
  g_back.drawable = true;
}

GraphHandle Store(std::unique_ptr<Image> img) {
  // The value comes from NewHandle, and the vector grows to fit it, so slots below it may stay
  // empty.
  int32_t h = NewHandle();
  if (h < 0) return -1;
  if ((size_t)h >= g_images.size()) g_images.resize((size_t)h + 1);
  g_images[(size_t)h] = std::move(img);
  return h;
}

bool LoadPixels(const char* path, std::shared_ptr<Pixels>& pix, bool& has_alpha) {
  std::string bytes;
  if (!ReadWholeFile(DataPath(path).c_str(), bytes)) return false;
  pix = std::make_shared<Pixels>();
  has_alpha = false;
  // The fixed PNG signature and the JPEG start bytes pick the decoder; any other file fails to
  // load.
  static const unsigned char kPngSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (bytes.size() >= 8 && memcmp(bytes.data(), kPngSig, 8) == 0)
    return DecodePng(bytes, *pix, has_alpha);
  if (bytes.size() >= 3 && (unsigned char)bytes[0] == 0xFF && (unsigned char)bytes[1] == 0xD8)
    return DecodeJpeg(bytes, *pix);
  return false;
}
}  // namespace

Image* FindImage(GraphHandle h) {
  // Handles of 0 or below, past the end, or already deleted all give null.
  if (h <= 0 || (size_t)h >= g_images.size()) return nullptr;
  return g_images[(size_t)h].get();
}

Image& BackBuffer() {
  MakeBackBuffer();
  return g_back;
}

GraphHandle TargetHandle() { return g_target; }

Image& Target() {
  // A target that has since disappeared falls back to the back buffer, and that fallback is
  // remembered.
  if (g_target != kBackBufferHandle) {
    if (Image* img = FindImage(g_target)) return *img;
    g_target = kBackBufferHandle;
  }
  return BackBuffer();
}

void ResetImages() {
  g_images.clear();
  // Frees the vector's storage too, not only its entries.
  g_images.shrink_to_fit();
  g_target = kBackBufferHandle;
  g_make_drawable = false;
  MakeBackBuffer();
  // The back buffer is kept and cleared to opaque black rather than made anew.
  std::fill(g_back.pix->data.begin(), g_back.pix->data.end(), 0xFF000000u);
}

size_t LiveImages() {
  MEDIA_LOCK;
  size_t n = 0;
  // Counts occupied slots, so each cell counts once even though the cells share one set of pixels.
  for (const auto& img : g_images) n += img != nullptr;
  return n;
}

}  // namespace media

using namespace media;

int SetMakeDrawableFlag(int flag) {
  MEDIA_LOCK;
  g_make_drawable = flag != 0;
  return 0;
}

GraphHandle CreateDrawable(int width, int height, int flag) {
  MEDIA_LOCK;
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
      (int64_t)width * height > kMaxArea) {
    // Refuses sizes of zero or below, a side over 16384, and areas over kMaxArea: 8192x4096 is
    // 33,554,432 pixels and is refused.
    Log("グラフィックの作成に失敗しました\n");
    return -1;
  }
  auto img = std::make_unique<Image>();
  img->pix = std::make_shared<Pixels>();
  img->pix->w = width;
  img->pix->h = height;
  img->pix->data.assign((size_t)width * height, 0xFF000000u);
  img->w = width;
  img->h = height;
  // A new picture can become a draw target only while SetMakeDrawableFlag is on.
  img->drawable = g_make_drawable;
  return Store(std::move(img));
}

GraphHandle LoadImage(const char* path, int flag) {
  MEDIA_LOCK;
  auto img = std::make_unique<Image>();
  if (!LoadPixels(path, img->pix, img->has_alpha)) return -1;
  img->w = img->pix->w;
  img->h = img->pix->h;
  return Store(std::move(img));
}

int LoadImageCells(const char* path, int count, int across, int down, int cell_w, int cell_h,
                   GraphHandle* out, int flag) {
  MEDIA_LOCK;
  if (!out || count <= 0 || across <= 0 || down <= 0 || cell_w <= 0 || cell_h <= 0 ||
      (int64_t)across * down < count)
    return -1;
  std::shared_ptr<Pixels> pix;
  bool alpha = false;
  if (!LoadPixels(path, pix, alpha)) return -1;
  std::vector<GraphHandle> made;
  bool ok = true;
  // Cells are cut row by row, left to right, until count handles exist. Each cell shares the one
  // decoded Pixels through the shared pointer and keeps its own offset.
  for (int r = 0; r < down && ok && (int)made.size() < count; ++r) {
    for (int c = 0; c < across && (int)made.size() < count; ++c) {
      int64_t x = (int64_t)c * cell_w, y = (int64_t)r * cell_h;
      // Example: a picture 100 wide with cell_w 32 and across 4 fails at c = 3, since 96 + 32 >
      // 100.
      if (x + cell_w > pix->w || y + cell_h > pix->h) {  // cell outside the picture
        ok = false;
        break;
      }
      auto img = std::make_unique<Image>();
      img->pix = pix;
      img->x0 = (int)x;
      img->y0 = (int)y;
      img->w = cell_w;
      img->h = cell_h;
      img->has_alpha = alpha;
      GraphHandle h = Store(std::move(img));
      if (h < 0) {
        ok = false;
        break;
      }
      made.push_back(h);
    }
  }
  if (!ok) {
    // All or nothing: the handles made so far are freed, and nothing is written to out.
    for (GraphHandle h : made) g_images[(size_t)h].reset();
    return -1;
  }
  for (size_t k = 0; k < made.size(); ++k) out[k] = made[k];
  return 0;
}

int DeleteImage(GraphHandle handle) {
  MEDIA_LOCK;
  if (!FindImage(handle)) return -1;
  g_images[(size_t)handle].reset();
  // Deleting the current target sends later drawing to the back buffer.
  if (g_target == handle) g_target = kBackBufferHandle;
  return 0;
}

int SetDrawTarget(GraphHandle target) {
  MEDIA_LOCK;
  if (target == kBackBufferHandle) {
    MakeBackBuffer();
    g_target = target;
    return 0;
  }
  Image* img = FindImage(target);
  // Only pictures made while the drawable flag was on can become targets.
  if (!img || !img->drawable) return -1;
  g_target = target;
  return 0;
}

int ClearDrawTarget() {
  MEDIA_LOCK;
  Image& t = Target();
  // The fast path is taken when the target spans whole rows of its Pixels. A cell is cleared row
  // by row, so neighbouring cells in the same picture stay untouched.
  if (t.x0 == 0 && t.w == t.pix->w) {  // rows are contiguous: one fill
    FillPixels(t.Row(0), (size_t)t.w * t.h, 0xFF000000u);
  } else {
    for (int y = 0; y < t.h; ++y) FillPixels(t.Row(y), (size_t)t.w, 0xFF000000u);
  }
  return 0;
}

int CaptureDrawTarget(int x1, int y1, int x2, int y2, GraphHandle dest, int flag) {
  MEDIA_LOCK;
  Image* d = FindImage(dest);
  if (!d) return -1;
  Image& t = Target();
  // x2 and y2 are exclusive, and the rectangle must lie inside the target.
  if (x1 < 0 || y1 < 0 || x2 > t.w || y2 > t.h || x2 <= x1 || y2 <= y1) return -1;
  // The rectangle must match the destination exactly: (10,10)-(74,42) needs a 64x32 destination.
  if (x2 - x1 != d->w || y2 - y1 != d->h) return -1;
  for (int y = 0; y < d->h; ++y)
    memmove(d->Row(y), t.Row(y1 + y) + x1, (size_t)d->w * 4);
  if (d->has_alpha)  // the copy is opaque wherever it is drawn later
    for (int y = 0; y < d->h; ++y)
      for (int x = 0; x < d->w; ++x) d->Row(y)[x] |= 0xFF000000u;
  return 0;
}

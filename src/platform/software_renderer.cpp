// The picture store and every drawing operation, done in software into the 320x240 back buffer.
// The same code draws for both backends, so a headless run shows exactly what the window shows.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/arith.h"
#include "platform/dx.h"
#include "platform/platform_internal.h"

namespace plat {
namespace {

struct DrawState {
    int blendMode = 0; // 0 opaque, 1 alpha
    int blendAlpha = 255;
    int brightR = 255, brightG = 255, brightB = 255;
    int clipX1 = 0, clipY1 = 0, clipX2 = kScreenWidth, clipY2 = kScreenHeight;
    uint32_t transColour = 0x0000FF;
};

DrawState gDraw;
std::vector<uint32_t> gBackBuffer(kScreenWidth* kScreenHeight, 0);
std::map<int, Picture> gPictures;
int gNextPictureHandle = 1;
bool gRecording = false;
std::vector<DrawCall> gDrawCalls;
std::string gDrawOwner;
DrawWatcher gDrawWatcher;

inline int clampByte(int v) {
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}

// The opacity the current blend mode gives a source pixel of alpha a (0..255).
inline int effectiveAlpha(int a) {
    int alpha = gDraw.blendMode == 1 ? gDraw.blendAlpha : 255;
    return a == 255 ? alpha : alpha * a / 255;
}

inline bool brightIsFull() {
    return gDraw.brightR == 255 && gDraw.brightG == 255 && gDraw.brightB == 255;
}

// Source colour through the draw brightness.
inline uint32_t brighten(uint32_t c) {
    if (brightIsFull()) return c & 0xFFFFFF;
    uint32_t r = ((c >> 16) & 255) * static_cast<uint32_t>(gDraw.brightR) / 255;
    uint32_t g = ((c >> 8) & 255) * static_cast<uint32_t>(gDraw.brightG) / 255;
    uint32_t b = (c & 255) * static_cast<uint32_t>(gDraw.brightB) / 255;
    return (r << 16) | (g << 8) | b;
}

// v / 255 for v up to 255 * 255, exactly, with shifts alone (so that rows of pixels can be
// worked on side by side).
inline uint32_t div255(uint32_t v) {
    return (v + 1 + (v >> 8)) >> 8;
}

// Colour c (0xRRGGBB) over colour d at opacity a (0..255), each channel rounded down.
inline uint32_t blendColour(uint32_t c, uint32_t d, uint32_t a) {
    uint32_t ia = 255 - a;
    uint32_t r = div255(((c >> 16) & 255) * a + ((d >> 16) & 255) * ia);
    uint32_t g = div255(((c >> 8) & 255) * a + ((d >> 8) & 255) * ia);
    uint32_t b = div255((c & 255) * a + (d & 255) * ia);
    return (r << 16) | (g << 8) | b;
}

// Writes colour c (0xRRGGBB, already brightened) over the pixel at opacity alpha (1..255).
inline void blendPixel(uint32_t& dst, uint32_t c, int alpha) {
    if (alpha >= 255) {
        dst = c;
        return;
    }
    dst = blendColour(c, dst, static_cast<uint32_t>(alpha));
}

// Each channel value through the draw brightness (v * bright / 255), kept until the brightness
// changes: the tinted layers draw hundreds of cells in a row at the same brightness.
struct TintTables {
    int r = -1, g = -1, b = -1;
    uint32_t red[256], green[256], blue[256]; // already shifted into place
};
TintTables gTint;

const TintTables& tintTables() {
    if (gTint.r != gDraw.brightR || gTint.g != gDraw.brightG || gTint.b != gDraw.brightB) {
        gTint.r = gDraw.brightR;
        gTint.g = gDraw.brightG;
        gTint.b = gDraw.brightB;
        for (uint32_t v = 0; v < 256; ++v) {
            gTint.red[v] = (v * static_cast<uint32_t>(gTint.r) / 255) << 16;
            gTint.green[v] = (v * static_cast<uint32_t>(gTint.g) / 255) << 8;
            gTint.blue[v] = v * static_cast<uint32_t>(gTint.b) / 255;
        }
    }
    return gTint;
}

// The drawing state a picture call needs, copied once per call: the back buffer's pixels are
// unsigned ints like the state's fields, so without the copy every pixel written would make the
// compiler read the state again.
struct Pen {
    bool keyed;
    uint32_t key;
    int alpha; // opacity of the blend mode, 0..255
    bool fullBright;
    const TintTables* tint;

    uint32_t brighten(uint32_t c) const {
        if (fullBright) return c & 0xFFFFFF;
        return tint->red[(c >> 16) & 255] | tint->green[(c >> 8) & 255] | tint->blue[c & 255];
    }
    // One source pixel of a picture: the colour key (with trans) and a see-through PNG pixel
    // leave the screen as it is.
    void plot(uint32_t& dst, uint32_t src) const {
        uint32_t a = src >> 24;
        if (a == 0) return;
        if (keyed && (src & 0xFFFFFF) == key) return;
        int opacity = a == 255 ? alpha : alpha * static_cast<int>(a) / 255;
        if (opacity <= 0) return;
        blendPixel(dst, brighten(src), opacity);
    }
    // plot for a pen known to be at full brightness (Full) or fully opaque (!Blend): the same
    // pixels, with the tests for the common case settled outside the loop.
    template <bool Full, bool Blend> void plotAs(uint32_t& dst, uint32_t src) const {
        uint32_t a = src >> 24;
        if (a == 255) {
            if (keyed && (src & 0xFFFFFF) == key) return;
            uint32_t c =
                Full ? (src & 0xFFFFFF)
                     : (tint->red[(src >> 16) & 255] | tint->green[(src >> 8) & 255] | tint->blue[src & 255]);
            if (Blend)
                blendPixel(dst, c, alpha);
            else
                dst = c;
        } else if (a != 0) {
            plot(dst, src);
        }
    }
};

// Runs body with a plot function for the pen's case: body(plot) where plot(dst, src).
template <typename Body> void withPlot(const Pen& pen, Body&& body) {
    bool blend = pen.alpha < 255;
    if (pen.fullBright) {
        if (blend)
            body([&pen](uint32_t& d, uint32_t c) { pen.plotAs<true, true>(d, c); });
        else
            body([&pen](uint32_t& d, uint32_t c) { pen.plotAs<true, false>(d, c); });
    } else {
        if (blend)
            body([&pen](uint32_t& d, uint32_t c) { pen.plotAs<false, true>(d, c); });
        else
            body([&pen](uint32_t& d, uint32_t c) { pen.plotAs<false, false>(d, c); });
    }
}

// One row of a picture with no partly see-through pixels, onto n screen pixels from out
// leftward (Turn: the source read right to left). Every pixel is worked out and then kept or
// left out, without a branch, so that the compiler can take several pixels at a time.
#if defined(__SSE2__)
// div255 on eight 16-bit lanes.
inline __m128i div255x8(__m128i v) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, _mm_set1_epi16(1)), _mm_srli_epi16(v, 8)), 8);
}
#endif

template <bool Full, bool Blend, bool Turn>
void drawRowSolid(uint32_t* __restrict out, const uint32_t* __restrict in, int64_t n, const Pen& pen) {
    // A key no 24-bit colour can match when the colour key is off.
    const uint32_t key = pen.keyed ? pen.key : 0xFFFFFFFFu;
    const uint32_t alpha = static_cast<uint32_t>(pen.alpha);
    const uint32_t brightR = static_cast<uint32_t>(gDraw.brightR),
                   brightG = static_cast<uint32_t>(gDraw.brightG),
                   brightB = static_cast<uint32_t>(gDraw.brightB);
    int64_t i = 0;
#if defined(__SSE2__)
    // Four pixels at a time; each channel in a 16-bit lane (a pixel's bytes are blue, green,
    // red, alpha in memory).
    const __m128i keyV = _mm_set1_epi32(static_cast<int>(key));
    const __m128i rgbMask = _mm_set1_epi32(0xFFFFFF);
    const __m128i zero = _mm_setzero_si128();
    const auto lanes = [](uint32_t b, uint32_t g, uint32_t r) {
        return _mm_setr_epi16(static_cast<short>(b), static_cast<short>(g), static_cast<short>(r), 0,
                              static_cast<short>(b), static_cast<short>(g), static_cast<short>(r), 0);
    };
    const __m128i bright = lanes(brightB, brightG, brightR);
    const __m128i alphaV = _mm_set1_epi16(static_cast<short>(alpha));
    const __m128i inverse = _mm_set1_epi16(static_cast<short>(255 - alpha));
    for (; i + 4 <= n; i += 4) {
        const __m128i src =
            Turn ? _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in - i - 3)), 0x1B)
                 : _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
        const __m128i c = _mm_and_si128(src, rgbMask);
        const __m128i hidden =
            _mm_or_si128(_mm_cmpeq_epi32(_mm_srli_epi32(src, 24), zero), _mm_cmpeq_epi32(c, keyV));
        __m128i shown = c;
        if (!Full || Blend) {
            __m128i lo = _mm_unpacklo_epi8(c, zero), hi = _mm_unpackhi_epi8(c, zero);
            if (!Full) {
                lo = div255x8(_mm_mullo_epi16(lo, bright));
                hi = div255x8(_mm_mullo_epi16(hi, bright));
            }
            if (Blend) {
                const __m128i dlo = _mm_unpacklo_epi8(dst, zero), dhi = _mm_unpackhi_epi8(dst, zero);
                lo = div255x8(_mm_add_epi16(_mm_mullo_epi16(lo, alphaV), _mm_mullo_epi16(dlo, inverse)));
                hi = div255x8(_mm_add_epi16(_mm_mullo_epi16(hi, alphaV), _mm_mullo_epi16(dhi, inverse)));
            }
            shown = _mm_and_si128(_mm_packus_epi16(lo, hi), rgbMask);
        }
        const __m128i result = _mm_or_si128(_mm_and_si128(hidden, dst), _mm_andnot_si128(hidden, shown));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), result);
    }
#endif
    for (; i < n; ++i) {
        const uint32_t src = Turn ? in[-i] : in[i];
        const uint32_t dst = out[i];
        const uint32_t c = src & 0xFFFFFF;
        const bool hidden = (src >> 24) == 0 || c == key;
        uint32_t shown = c;
        if (!Full) {
            // Each channel through the brightness, v * bright / 255 as the tables hold it.
            shown = (div255((c >> 16) * brightR) << 16) | (div255(((c >> 8) & 255) * brightG) << 8) |
                    div255((c & 255) * brightB);
        }
        if (Blend) shown = blendColour(shown, dst, alpha);
        out[i] = hidden ? dst : shown;
    }
}

// n pixels from out covered by colour c (already brightened) at opacity alpha (1..255).
void fillSpan(uint32_t* out, int64_t n, uint32_t c, int alpha) {
    if (alpha >= 255) {
        std::fill(out, out + n, c);
        return;
    }
    const uint32_t a = static_cast<uint32_t>(alpha);
    int64_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i colour = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(c)), zero);
    // The colour's share of every pixel, worked out once.
    const __m128i part = _mm_mullo_epi16(colour, _mm_set1_epi16(static_cast<short>(a)));
    const __m128i inverse = _mm_set1_epi16(static_cast<short>(255 - a));
    const __m128i rgbMask = _mm_set1_epi32(0xFFFFFF);
    for (; i + 4 <= n; i += 4) {
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
        __m128i lo = _mm_unpacklo_epi8(dst, zero), hi = _mm_unpackhi_epi8(dst, zero);
        lo = div255x8(_mm_add_epi16(part, _mm_mullo_epi16(lo, inverse)));
        hi = div255x8(_mm_add_epi16(part, _mm_mullo_epi16(hi, inverse)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                         _mm_and_si128(_mm_packus_epi16(lo, hi), rgbMask));
    }
#endif
    for (; i < n; ++i)
        out[i] = blendColour(c, out[i], a);
}

template <bool Turn> void drawRowSolidAs(uint32_t* out, const uint32_t* in, int64_t n, const Pen& pen) {
    const bool blend = pen.alpha < 255;
    if (pen.fullBright) {
        if (blend)
            drawRowSolid<true, true, Turn>(out, in, n, pen);
        else
            drawRowSolid<true, false, Turn>(out, in, n, pen);
    } else {
        if (blend)
            drawRowSolid<false, true, Turn>(out, in, n, pen);
        else
            drawRowSolid<false, false, Turn>(out, in, n, pen);
    }
}

Pen currentPen(bool keyed) {
    bool full = brightIsFull();
    return Pen{keyed, gDraw.transColour, gDraw.blendMode == 1 ? gDraw.blendAlpha : 255, full,
               full ? nullptr : &tintTables()};
}

// Plots a solid colour (boxes, circles, lines).
inline void plotSolid(int x, int y, uint32_t colour) {
    if (x < gDraw.clipX1 || x >= gDraw.clipX2 || y < gDraw.clipY1 || y >= gDraw.clipY2) return;
    int alpha = effectiveAlpha(255);
    if (alpha <= 0) return;
    blendPixel(gBackBuffer[static_cast<size_t>(y) * kScreenWidth + x], brighten(colour), alpha);
}

// The part of a picture a cell may read: the cell clipped to the picture.
struct SourceRect {
    int x1, y1, x2, y2;
};
SourceRect cellWithin(const Picture& p, int srcX, int srcY, int width, int height) {
    return SourceRect{std::max(srcX, 0), std::max(srcY, 0),
                      static_cast<int>(std::min<int64_t>(int64_t{srcX} + width, p.width)),
                      static_cast<int>(std::min<int64_t>(int64_t{srcY} + height, p.height))};
}

// Floor of a real number, nudged so that a value a rounding error away from a whole number
// lands on it (rotations by multiples of a quarter turn stay exact).
// The same for a value known to be finite and well inside the 64-bit range: no library call.
inline int64_t floorNudgedFinite(double v) {
    v += 1e-7;
    auto t = static_cast<int64_t>(v);
    return t - (static_cast<double>(t) > v ? 1 : 0);
}
inline int64_t floorNudged(double v) {
    return truncToI64(std::floor(v + 1e-7));
}

// Cuts [kFrom, kTo) down to the steps k at which start + k * step may lie within a pixel of
// [from, from + count]. False when no step does.
inline bool narrowToCell(double start, double step, double from, double count, double& kFrom, double& kTo) {
    const double lo = from - 1 - start, hi = from + count + 1 - start;
    if (std::fabs(step) < 1e-12) return lo <= 0 && 0 <= hi;
    double a = lo / step, b = hi / step;
    if (a > b) std::swap(a, b);
    kFrom = std::max(kFrom, std::floor(a) - 1);
    kTo = std::min(kTo, std::ceil(b) + 1);
    return kFrom < kTo;
}

} // namespace

Picture* findPicture(int handle) {
    auto it = gPictures.find(handle);
    return it == gPictures.end() ? nullptr : &it->second;
}

void markPartialAlpha(Picture& picture) {
    picture.partialAlpha = std::any_of(picture.pixels.begin(), picture.pixels.end(), [](uint32_t c) {
        uint32_t a = c >> 24;
        return a != 0 && a != 255;
    });
}

int addPicture(Picture picture) {
    markPartialAlpha(picture);
    int handle = gNextPictureHandle++;
    gPictures.emplace(handle, std::move(picture));
    return handle;
}

void dropAllPictures() {
    gPictures.clear();
}

std::vector<uint32_t>& backBuffer() {
    return gBackBuffer;
}

void recordDrawCall(const char* name, std::initializer_list<double> args) {
    const bool watched = gDrawWatcher && !gDrawOwner.empty();
    if (!gRecording && !watched) return;
    DrawCall call{name, std::vector<double>(args), gDrawOwner};
    if (watched) gDrawWatcher(call);
    if (gRecording) gDrawCalls.push_back(std::move(call));
}

void resetDrawingState() {
    gDraw = DrawState{};
    gRecording = false;
    gDrawCalls.clear();
    gDrawOwner.clear();
    std::fill(gBackBuffer.begin(), gBackBuffer.end(), 0u);
}

} // namespace plat

using namespace plat;

// --- pictures --------------------------------------------------------------------------------

namespace {
// The size a PNG file declares in its header, read before anything is decoded, so that a damaged
// or hostile file cannot make the decoder allocate without bound. False when the file cannot be
// read; a file that is not a PNG reports 0 x 0 and is left to the decoder.
bool declaredPngSize(const std::string& realPath, uint32_t& width, uint32_t& height) {
    width = height = 0;
    SDL_RWops* rw = SDL_RWFromFile(realPath.c_str(), "rb");
    if (rw == nullptr) return false;
    uint8_t head[24] = {};
    size_t got = SDL_RWread(rw, head, 1, sizeof head);
    SDL_RWclose(rw);
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (got == sizeof head && std::memcmp(head, kSignature, sizeof kSignature) == 0) {
        width =
            (uint32_t{head[16]} << 24) | (uint32_t{head[17]} << 16) | (uint32_t{head[18]} << 8) | head[19];
        height =
            (uint32_t{head[20]} << 24) | (uint32_t{head[21]} << 16) | (uint32_t{head[22]} << 8) | head[23];
    }
    return true;
}
} // namespace

namespace {
// Decodes a picture file by its game path; false (and a line in the log) when it cannot be used.
bool decodePictureFile(const char* path, Picture* out) {
    std::string real = platformResolvePath(path);
    uint32_t declaredW = 0, declaredH = 0;
    if (!declaredPngSize(real, declaredW, declaredH)) {
        logLine(std::string("cannot load picture ") + path + ": no such file");
        return false;
    }
    if (declaredW > kMaxPictureSide || declaredH > kMaxPictureSide) {
        logLine(std::string("picture ") + path + " declares a size the game cannot use (" +
                std::to_string(declaredW) + "x" + std::to_string(declaredH) + ")");
        return false;
    }
    SDL_Surface* loaded = IMG_Load(real.c_str());
    if (loaded == nullptr) {
        logLine(std::string("cannot load picture ") + path + ": " + IMG_GetError());
        return false;
    }
    if (loaded->w <= 0 || loaded->h <= 0 || loaded->w > kMaxPictureSide || loaded->h > kMaxPictureSide) {
        logLine(std::string("picture ") + path + " has a size the game cannot use");
        SDL_FreeSurface(loaded);
        return false;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (argb == nullptr) {
        logLine(std::string("cannot convert picture ") + path + ": " + SDL_GetError());
        return false;
    }
    Picture& p = *out;
    p.width = argb->w;
    p.height = argb->h;
    p.pixels.resize(static_cast<size_t>(p.width) * p.height);
    SDL_LockSurface(argb);
    for (int y = 0; y < p.height; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        std::copy(row, row + p.width, p.pixels.begin() + static_cast<ptrdiff_t>(y) * p.width);
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    p.path = path;
    return true;
}
} // namespace

int dxLoadGraph(const char* path, int notUse3DFlag) {
    if (path == nullptr || *path == 0) return -1;
    Picture p;
    if (!decodePictureFile(path, &p)) return -1;
    return addPicture(std::move(p));
}

int dxDeleteGraph(int handle, int logOutFlag) {
    gPictures.erase(handle); // 0, -1, unknown and deleted handles find nothing
    return 0;
}

int dxMakeGraph(int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide) return -1;
    Picture p;
    p.width = width;
    p.height = height;
    p.pixels.assign(static_cast<size_t>(width) * height, 0xFF000000u);
    return addPicture(std::move(p));
}

int dxGetDrawScreenGraph(int x1, int y1, int x2, int y2, int handle) {
    Picture* p = findPicture(handle);
    if (p == nullptr) return -1;
    // Screen pixels inside both the screen and the picture (placed with its corner at x1, y1).
    int64_t fromY = std::max(y1, 0), toY = std::min<int64_t>({y2, kScreenHeight, int64_t{y1} + p->height});
    int64_t fromX = std::max(x1, 0), toX = std::min<int64_t>({x2, kScreenWidth, int64_t{x1} + p->width});
    for (int64_t y = fromY; y < toY; ++y) {
        int64_t py = y - y1;
        for (int64_t x = fromX; x < toX; ++x) {
            int64_t px = x - x1;
            p->pixels[static_cast<size_t>(py) * p->width + px] =
                0xFF000000u | gBackBuffer[static_cast<size_t>(y) * kScreenWidth + x];
        }
    }
    return 0;
}

int dxGetGraphSize(int handle, int* width, int* height) {
    Picture* p = findPicture(handle);
    if (p == nullptr) return -1;
    if (width) *width = p->width;
    if (height) *height = p->height;
    return 0;
}

int platformCreatePicture(int width, int height, const uint32_t* pixels) {
    if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide || pixels == nullptr)
        return -1;
    Picture p;
    p.width = width;
    p.height = height;
    p.pixels.assign(pixels, pixels + static_cast<size_t>(width) * height);
    return addPicture(std::move(p));
}

// --- drawing state ---------------------------------------------------------------------------

int dxSetDrawScreen(int screen) {
    return 0;
}

int dxSetDrawArea(int x1, int y1, int x2, int y2) {
    recordDrawCall("dxSetDrawArea", {double(x1), double(y1), double(x2), double(y2)});
    gDraw.clipX1 = std::clamp(std::min(x1, x2), 0, kScreenWidth);
    gDraw.clipX2 = std::clamp(std::max(x1, x2), 0, kScreenWidth);
    gDraw.clipY1 = std::clamp(std::min(y1, y2), 0, kScreenHeight);
    gDraw.clipY2 = std::clamp(std::max(y1, y2), 0, kScreenHeight);
    return 0;
}

int dxSetTransColor(int r, int g, int b) {
    gDraw.transColour = dxGetColor(r, g, b);
    return 0;
}

int dxClearDrawScreen() {
    recordDrawCall("dxClearDrawScreen", {});
    // The whole buffer, whatever the drawing area: the next frame starts from black everywhere.
    std::fill(gBackBuffer.begin(), gBackBuffer.end(), 0u);
    return 0;
}

int dxClsDx() {
    return 0;
}

int dxSetDrawBlendMode(int mode, int param) {
    recordDrawCall("dxSetDrawBlendMode", {double(mode), double(param)});
    // Only opaque and alpha exist; an alpha below 0 draws nothing, above 255 draws opaque.
    gDraw.blendMode = mode == 1 ? 1 : 0;
    gDraw.blendAlpha = gDraw.blendMode == 1 ? clampByte(param) : 255;
    return 0;
}

int dxSetDrawBright(int r, int g, int b) {
    recordDrawCall("dxSetDrawBright", {double(r), double(g), double(b)});
    gDraw.brightR = clampByte(r);
    gDraw.brightG = clampByte(g);
    gDraw.brightB = clampByte(b);
    return 0;
}

unsigned int dxGetColor(int r, int g, int b) {
    // 0xRRGGBB: at most 24 bits, so a double holds it exactly.
    return (static_cast<unsigned>(r & 255) << 16) | (static_cast<unsigned>(g & 255) << 8) |
           static_cast<unsigned>(b & 255);
}

// --- pictures onto the screen ------------------------------------------------------------------

int dxDrawRectGraph(int x, int y, int srcX, int srcY, int width, int height, int handle, int trans,
                    int turn) {
    recordDrawCall("dxDrawRectGraph", {double(x), double(y), double(srcX), double(srcY), double(width),
                                       double(height), double(handle), double(trans), double(turn)});
    const Picture* p = findPicture(handle);
    if (p == nullptr || width <= 0 || height <= 0) return -1;
    if (gDraw.blendMode == 1 && gDraw.blendAlpha <= 0) return 0;
    SourceRect src = cellWithin(*p, srcX, srcY, width, height);
    // Screen rows and columns covered by the cell, clipped to the drawing area.
    int64_t dx1 = std::max<int64_t>(x, gDraw.clipX1),
            dx2 = std::min<int64_t>(int64_t{x} + width, gDraw.clipX2);
    int64_t dy1 = std::max<int64_t>(y, gDraw.clipY1),
            dy2 = std::min<int64_t>(int64_t{y} + height, gDraw.clipY2);
    bool keyed = trans != 0;
    const Pen pen = currentPen(keyed);
    // Only columns whose source lies inside the picture.
    if (!turn) {
        dx1 = std::max<int64_t>(dx1, int64_t{x} + (int64_t{src.x1} - srcX));
        dx2 = std::min<int64_t>(dx2, int64_t{x} + (int64_t{src.x2} - srcX));
    } else {
        dx1 = std::max<int64_t>(dx1, int64_t{x} + width - 1 - (int64_t{src.x2} - 1 - srcX));
        dx2 = std::min<int64_t>(dx2, int64_t{x} + width - (int64_t{src.x1} - srcX));
    }
    if (dx1 >= dx2) return 0;
    for (int64_t sy = dy1; sy < dy2; ++sy) {
        int64_t py = srcY + (sy - y);
        if (py < src.y1 || py >= src.y2) continue;
        const uint32_t* row = p->pixels.data() + py * p->width;
        uint32_t* out = gBackBuffer.data() + sy * kScreenWidth;
        // turn mirrors the cell left-right within its own rectangle; the columns were cut above
        // to those whose source lies inside the picture.
        const uint32_t* in = row + (srcX + (turn ? (width - 1 - (dx1 - x)) : (dx1 - x)));
        if (!p->partialAlpha) {
            if (turn)
                drawRowSolidAs<true>(out + dx1, in, dx2 - dx1, pen);
            else
                drawRowSolidAs<false>(out + dx1, in, dx2 - dx1, pen);
            continue;
        }
        int64_t step = turn ? -1 : 1;
        withPlot(pen, [&](auto plot) {
            for (int64_t sx = dx1; sx < dx2; ++sx, in += step)
                plot(out[sx], *in);
        });
    }
    return 0;
}

int dxDrawGraph(int x, int y, int handle, int trans) {
    recordDrawCall("dxDrawGraph", {double(x), double(y), double(handle), double(trans)});
    const Picture* p = findPicture(handle);
    if (p == nullptr) return -1;
    bool recording = gRecording; // one call in the record, not two
    gRecording = false;
    int result = dxDrawRectGraph(x, y, 0, 0, p->width, p->height, handle, trans, 0);
    gRecording = recording;
    return result;
}

int dxDrawRectExtendGraph(int x1, int y1, int x2, int y2, int srcX, int srcY, int width, int height,
                          int handle, int trans) {
    recordDrawCall("dxDrawRectExtendGraph",
                   {double(x1), double(y1), double(x2), double(y2), double(srcX), double(srcY), double(width),
                    double(height), double(handle), double(trans)});
    const Picture* p = findPicture(handle);
    if (p == nullptr || width <= 0 || height <= 0) return -1;
    if (x1 == x2 || y1 == y2) return 0;
    if (gDraw.blendMode == 1 && gDraw.blendAlpha <= 0) return 0;
    SourceRect src = cellWithin(*p, srcX, srcY, width, height);
    // Each screen pixel takes the cell pixel under its centre; a box given right to left or
    // bottom to top shows the cell mirrored that way.
    double spanX = static_cast<double>(x2) - x1, spanY = static_cast<double>(y2) - y1;
    int64_t dx1 = std::max<int64_t>(std::min(x1, x2), gDraw.clipX1);
    int64_t dx2 = std::min<int64_t>(std::max(x1, x2), gDraw.clipX2);
    int64_t dy1 = std::max<int64_t>(std::min(y1, y2), gDraw.clipY1);
    int64_t dy2 = std::min<int64_t>(std::max(y1, y2), gDraw.clipY2);
    bool keyed = trans != 0;
    const Pen pen = currentPen(keyed);
    if (dx1 >= dx2 || dy1 >= dy2) return 0;
    // The source column of each screen column, worked out once for all rows (-1: outside the
    // picture).
    int64_t columns[kScreenWidth];
    for (int64_t sx = dx1; sx < dx2; ++sx) {
        int64_t u = floorNudged((static_cast<double>(sx) + 0.5 - x1) * width / spanX);
        int64_t px = srcX + std::clamp<int64_t>(u, 0, width - 1);
        columns[sx] = (px < src.x1 || px >= src.x2) ? -1 : px;
    }
    withPlot(pen, [&](auto plot) {
        for (int64_t sy = dy1; sy < dy2; ++sy) {
            int64_t v = floorNudged((static_cast<double>(sy) + 0.5 - y1) * height / spanY);
            int64_t py = srcY + std::clamp<int64_t>(v, 0, height - 1);
            if (py < src.y1 || py >= src.y2) continue;
            const uint32_t* row = p->pixels.data() + py * p->width;
            uint32_t* out = gBackBuffer.data() + sy * kScreenWidth;
            for (int64_t sx = dx1; sx < dx2; ++sx) {
                int64_t px = columns[sx];
                if (px < 0) continue;
                plot(out[sx], row[px]);
            }
        }
    });
    return 0;
}

// The cell is centred on (x, y) (for an even size the centre lies between the two middle
// pixels: a 16x16 cell at scale 1 and angle 0 covers x - 8 to x + 7), scaled, mirrored in its
// own frame by turn, then turned by angle radians.
//
// A positive angle turns the picture clockwise as seen on screen (y grows downward). The actors
// pair their drawn angles with rotatePoint, which turns counter-clockwise as seen, by handing it
// the negated angle (2 pi - angle): a hub blade drawn at angle A sits where (0, 40) below the hub
// lands when turned by 2 pi - A, and a chain head drawn at angle v heads toward (sin v, -cos v),
// straight up at 0 and to the right at a quarter turn. Both hold only when a positive drawn angle
// turns clockwise.
int dxDrawRectRotaGraph(int x, int y, int srcX, int srcY, int width, int height, double scale, double angle,
                        int handle, int trans, int turn) {
    recordDrawCall("dxDrawRectRotaGraph",
                   {double(x), double(y), double(srcX), double(srcY), double(width), double(height), scale,
                    angle, double(handle), double(trans), double(turn)});
    const Picture* p = findPicture(handle);
    if (p == nullptr || width <= 0 || height <= 0) return -1;
    // A scale this small shows nothing; it also keeps every cell coordinate below well in range.
    if (!std::isfinite(scale) || !std::isfinite(angle) || scale < 1e-6) return 0;
    if (gDraw.blendMode == 1 && gDraw.blendAlpha <= 0) return 0;
    SourceRect src = cellWithin(*p, srcX, srcY, width, height);
    double c = std::cos(angle), s = std::sin(angle);
    double halfW = width * scale / 2.0, halfH = height * scale / 2.0;
    // Screen extent of the turned cell.
    double extX = std::fabs(halfW * c) + std::fabs(halfH * s);
    double extY = std::fabs(halfW * s) + std::fabs(halfH * c);
    if (extX > 1e6 || extY > 1e6) return 0;
    int64_t dx1 = std::max<int64_t>(truncToI64(std::floor(x - extX)) - 1, gDraw.clipX1);
    int64_t dx2 = std::min<int64_t>(truncToI64(std::ceil(x + extX)) + 1, gDraw.clipX2);
    int64_t dy1 = std::max<int64_t>(truncToI64(std::floor(y - extY)) - 1, gDraw.clipY1);
    int64_t dy2 = std::min<int64_t>(truncToI64(std::ceil(y + extY)) + 1, gDraw.clipY2);
    bool keyed = trans != 0;
    const Pen pen = currentPen(keyed);
    double inv = 1.0 / scale;
    // Undo the clockwise turn, then the scale, then the mirror: screen steps to the right move
    // through the cell by (du, dv).
    const double du = c * inv * (turn ? -1 : 1), dv = -s * inv;
    const double halfWidth = width / 2.0, halfHeight = height / 2.0;
    // The cell coordinates that are both inside the cell and inside the picture.
    const int64_t cuFrom = int64_t{src.x1} - srcX, cvFrom = int64_t{src.y1} - srcY;
    const uint64_t cuCount = static_cast<uint64_t>(std::max<int64_t>(int64_t{src.x2} - src.x1, 0));
    const uint64_t cvCount = static_cast<uint64_t>(std::max<int64_t>(int64_t{src.y2} - src.y1, 0));
    if (cuCount == 0 || cvCount == 0) return 0;
    const uint32_t* origin = p->pixels.data() + static_cast<size_t>(src.y1) * p->width + src.x1;
    const size_t stride = static_cast<size_t>(p->width);
    // Unscaled and turned by a whole number of half turns (a reflected tile): every screen row
    // reads one cell row, a pixel per pixel, straight or backward. For an even-sized cell each
    // screen pixel's centre falls halfway between cell pixels, so the hair's breadth by which
    // the sine misses 0 moves no pixel, and the rows are drawn like plain cells.
    if (scale == 1.0 && (c == 1.0 || c == -1.0) && width % 2 == 0 && height % 2 == 0 &&
        std::fabs(s) * (extX + extY + 4) < 0.25 && !p->partialAlpha) {
        const int64_t dir = du > 0 ? 1 : -1;
        for (int64_t sy = dy1; sy < dy2; ++sy) {
            double ry = static_cast<double>(sy) + 0.5 - y;
            double rx = static_cast<double>(dx1) + 0.5 - x;
            double u = (rx * c + ry * s) * inv * (turn ? -1 : 1) + halfWidth;
            double v = (-rx * s + ry * c) * inv + halfHeight;
            const int64_t iv = floorNudgedFinite(v) - cvFrom;
            if (iv < 0 || iv >= static_cast<int64_t>(cvCount)) continue;
            // Cell column of the row's first screen pixel, and the screen pixels whose column
            // lies inside the cell and the picture.
            const int64_t iu0 = floorNudgedFinite(u) - cuFrom;
            const int64_t count = static_cast<int64_t>(cuCount);
            int64_t kFrom = 0, kTo = dx2 - dx1;
            if (dir > 0) {
                kFrom = std::max<int64_t>(kFrom, -iu0);
                kTo = std::min<int64_t>(kTo, count - iu0);
            } else {
                kFrom = std::max<int64_t>(kFrom, iu0 - count + 1);
                kTo = std::min<int64_t>(kTo, iu0 + 1);
            }
            if (kFrom >= kTo) continue;
            uint32_t* out = gBackBuffer.data() + sy * kScreenWidth + dx1 + kFrom;
            const uint32_t* in = origin + static_cast<size_t>(iv) * stride + (iu0 + dir * kFrom);
            if (dir > 0)
                drawRowSolidAs<false>(out, in, kTo - kFrom, pen);
            else
                drawRowSolidAs<true>(out, in, kTo - kFrom, pen);
        }
        return 0;
    }
    // Cells drawn at no less than a sixty-fourth of their size step through the cell in fixed
    // point with 40 bits of fraction; the step and every coordinate reached stay far inside 64
    // bits.
    constexpr int kFixedBits = 40;
    constexpr double kFixedOne = 1099511627776.0; // 2 to the 40th
    const bool fixedSteps =
        std::fabs(du) <= 64 && std::fabs(dv) <= 64 && cuCount <= 65536 && cvCount <= 65536;
    const int64_t fdu = fixedSteps ? truncToI64(std::nearbyint(du * kFixedOne)) : 0;
    const int64_t fdv = fixedSteps ? truncToI64(std::nearbyint(dv * kFixedOne)) : 0;
    withPlot(pen, [&](auto plot) {
        for (int64_t sy = dy1; sy < dy2; ++sy) {
            double ry = static_cast<double>(sy) + 0.5 - y;
            double rx = static_cast<double>(dx1) + 0.5 - x;
            double u = (rx * c + ry * s) * inv * (turn ? -1 : 1) + halfWidth;
            double v = (-rx * s + ry * c) * inv + halfHeight;
            uint32_t* out = gBackBuffer.data() + sy * kScreenWidth;
            // Only the stretch of the row whose cell coordinates can fall inside the cell (a
            // pixel's margin either side); the pixels left out would all be skipped below.
            double kFrom = 0, kTo = static_cast<double>(dx2 - dx1);
            if (!narrowToCell(u, du, static_cast<double>(cuFrom), static_cast<double>(cuCount), kFrom, kTo) ||
                !narrowToCell(v, dv, static_cast<double>(cvFrom), static_cast<double>(cvCount), kFrom, kTo))
                continue;
            const int64_t skip = truncToI64(kFrom);
            const int64_t rowEnd = std::min<int64_t>(dx2, dx1 + truncToI64(kTo) + 2);
            u += static_cast<double>(skip) * du;
            v += static_cast<double>(skip) * dv;
            if (fixedSteps) {
                // The cell coordinates in fixed point, the nudge put in once; over the short
                // stretch of a row the steps' rounding stays far below it.
                int64_t fu = truncToI64(std::floor((u + 1e-7) * kFixedOne));
                int64_t fv = truncToI64(std::floor((v + 1e-7) * kFixedOne));
                for (int64_t sx = dx1 + skip; sx < rowEnd; ++sx, fu += fdu, fv += fdv) {
                    auto iu = static_cast<uint64_t>((fu >> kFixedBits) - cuFrom);
                    auto iv = static_cast<uint64_t>((fv >> kFixedBits) - cvFrom);
                    if (iu >= cuCount || iv >= cvCount) continue;
                    plot(out[sx], origin[iv * stride + iu]);
                }
                continue;
            }
            for (int64_t sx = dx1 + skip; sx < rowEnd; ++sx, u += du, v += dv) {
                auto iu = static_cast<uint64_t>(floorNudgedFinite(u) - cuFrom);
                auto iv = static_cast<uint64_t>(floorNudgedFinite(v) - cvFrom);
                if (iu >= cuCount || iv >= cvCount) continue;
                plot(out[sx], origin[iv * stride + iu]);
            }
        }
    });
    return 0;
}

// --- shapes ----------------------------------------------------------------------------------

int dxDrawBox(int x1, int y1, int x2, int y2, unsigned int colour, int fill) {
    recordDrawCall("dxDrawBox",
                   {double(x1), double(y1), double(x2), double(y2), double(colour), double(fill)});
    int left = std::min(x1, x2), right = std::max(x1, x2), top = std::min(y1, y2), bottom = std::max(y1, y2);
    if (left == right || top == bottom) return 0;
    uint32_t c = colour & 0xFFFFFF;
    if (fill) {
        int cx1 = std::max(left, gDraw.clipX1), cx2 = std::min(right, gDraw.clipX2);
        int cy1 = std::max(top, gDraw.clipY1), cy2 = std::min(bottom, gDraw.clipY2);
        int alpha = effectiveAlpha(255);
        if (alpha <= 0) return 0;
        uint32_t bc = brighten(c);
        if (cx1 >= cx2) return 0;
        for (int y = cy1; y < cy2; ++y)
            fillSpan(gBackBuffer.data() + static_cast<size_t>(y) * kScreenWidth + cx1, cx2 - cx1, bc, alpha);
        return 0;
    }
    // The one-pixel border of the same pixels the filled box covers, each pixel once.
    int fromX = std::max(left, gDraw.clipX1 - 1), toX = std::min(right, gDraw.clipX2 + 1);
    int fromY = std::max(top + 1, gDraw.clipY1 - 1), toY = std::min(bottom - 1, gDraw.clipY2 + 1);
    for (int x = fromX; x < toX; ++x) {
        plotSolid(x, top, c);
        if (bottom - 1 != top) plotSolid(x, bottom - 1, c);
    }
    for (int y = fromY; y < toY; ++y) {
        plotSolid(left, y, c);
        if (right - 1 != left) plotSolid(right - 1, y, c);
    }
    return 0;
}

namespace {
// Half-width of a circle of radius r in row dy: the widest x with x*x + dy*dy <= r*r + r, the
// pixels whose centres lie within r + 1/2 of the centre. -1 outside the circle.
int64_t circleHalfWidth(int64_t r, int64_t dy) {
    if (dy < 0) dy = -dy;
    if (dy > r) return -1;
    int64_t limit = r * r + r - dy * dy;
    auto hw = static_cast<int64_t>(std::sqrt(static_cast<double>(limit)));
    while (hw * hw > limit)
        --hw;
    while ((hw + 1) * (hw + 1) <= limit)
        ++hw;
    return hw;
}
} // namespace

int dxDrawCircle(int x, int y, int radius, unsigned int colour, int fill) {
    recordDrawCall("dxDrawCircle", {double(x), double(y), double(radius), double(colour), double(fill)});
    if (radius < 0 || radius > 100000) return 0;
    int alpha = effectiveAlpha(255);
    if (alpha <= 0) return 0;
    const uint32_t bc = brighten(colour & 0xFFFFFF);
    int64_t r = radius;
    int64_t top = std::max<int64_t>(int64_t{y} - r, gDraw.clipY1),
            bottom = std::min<int64_t>(int64_t{y} + r + 1, gDraw.clipY2);
    for (int64_t sy = top; sy < bottom; ++sy) {
        int64_t dy = sy - y;
        int64_t hw = circleHalfWidth(r, dy);
        uint32_t* out = gBackBuffer.data() + sy * kScreenWidth;
        if (fill) {
            int64_t from = std::max<int64_t>(x - hw, gDraw.clipX1),
                    to = std::min<int64_t>(x + hw + 1, gDraw.clipX2);
            if (from < to) fillSpan(out + from, to - from, bc, alpha);
            continue;
        }
        // The outline: the circle's pixels with a neighbour above, below or beside outside it.
        int64_t above = circleHalfWidth(r, dy - 1), below = circleHalfWidth(r, dy + 1);
        int64_t inner = std::min(above, below); // pixels with |dx| <= inner have both neighbours inside
        int64_t fromDx = std::max<int64_t>(-hw, gDraw.clipX1 - int64_t{x});
        int64_t toDx = std::min<int64_t>(hw, gDraw.clipX2 - 1 - int64_t{x});
        for (int64_t dx = fromDx; dx <= toDx; ++dx) {
            int64_t adx = dx < 0 ? -dx : dx;
            if (adx == hw || adx > inner) blendPixel(out[x + dx], bc, alpha);
        }
    }
    return 0;
}

int dxDrawLine(int x1, int y1, int x2, int y2, unsigned int colour) {
    recordDrawCall("dxDrawLine", {double(x1), double(y1), double(x2), double(y2), double(colour)});
    // A line far off the screen is first cut down to the part near it (Liang-Barsky).
    double ax = x1, ay = y1, bx = x2, by = y2;
    const double lo = -16, hiX = kScreenWidth + 16, hiY = kScreenHeight + 16;
    bool endsOnLine = true; // the second point is still the line's own end
    if (std::min({ax, bx, ay, by}) < lo || std::max(ax, bx) > hiX || std::max(ay, by) > hiY) {
        double t0 = 0, t1 = 1, dx = bx - ax, dy = by - ay;
        const double p[4] = {-dx, dx, -dy, dy}, q[4] = {ax - lo, hiX - ax, ay - lo, hiY - ay};
        for (int i = 0; i < 4; ++i) {
            if (p[i] == 0) {
                if (q[i] < 0) return 0;
                continue;
            }
            double t = q[i] / p[i];
            if (p[i] < 0)
                t0 = std::max(t0, t);
            else
                t1 = std::min(t1, t);
        }
        if (t0 > t1) return 0;
        endsOnLine = t1 >= 1;
        double nax = ax + t0 * dx, nay = ay + t0 * dy, nbx = ax + t1 * dx, nby = ay + t1 * dy;
        ax = std::round(nax), ay = std::round(nay), bx = std::round(nbx), by = std::round(nby);
    }
    // Bresenham's line from the first point up to, not including, the second.
    int64_t px = static_cast<int64_t>(ax), py = static_cast<int64_t>(ay);
    int64_t ex = static_cast<int64_t>(bx), ey = static_cast<int64_t>(by);
    int64_t dx = std::abs(ex - px), dy = -std::abs(ey - py);
    int sx = px < ex ? 1 : -1, sy = py < ey ? 1 : -1;
    int64_t err = dx + dy;
    uint32_t c = colour & 0xFFFFFF;
    for (;;) {
        if (px == ex && py == ey) {
            if (!endsOnLine) plotSolid(static_cast<int>(px), static_cast<int>(py), c);
            break;
        }
        plotSolid(static_cast<int>(px), static_cast<int>(py), c);
        int64_t e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            px += sx;
        }
        if (e2 <= dx) {
            err += dx;
            py += sy;
        }
    }
    return 0;
}

// --- the drawing record ---

void platformRecordDrawCalls(bool on) {
    gRecording = on;
    gDrawCalls.clear();
}
const std::vector<DrawCall>& platformDrawCalls() {
    return gDrawCalls;
}
void platformClearDrawCalls() {
    gDrawCalls.clear();
}

void platformSetDrawOwner(std::string owner) {
    gDrawOwner = std::move(owner);
}
bool platformDrawOwnersWanted() {
    return gRecording || static_cast<bool>(gDrawWatcher);
}
void platformSetDrawWatcher(DrawWatcher watcher) {
    gDrawWatcher = std::move(watcher);
}

bool platformPictureView(int handle, PictureView* out) {
    const Picture* p = findPicture(handle);
    if (p == nullptr) return false;
    *out = PictureView{p->path, p->width, p->height, p->pixels.data(), gDraw.transColour};
    return true;
}

// --- the back buffer for tests and tools -------------------------------------------------------

const std::vector<uint32_t>& platformFramebuffer() {
    return gBackBuffer;
}

bool platformSaveFramebufferPng(const std::string& path) {
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s == nullptr) return false;
    SDL_LockSurface(s);
    for (int y = 0; y < kScreenHeight; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < kScreenWidth; ++x)
            row[x] = 0xFF000000u | gBackBuffer[static_cast<size_t>(y) * kScreenWidth + x];
    }
    SDL_UnlockSurface(s);
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) logLine("cannot write " + path + ": " + IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

// --- saved states ----------------------------------------------------------------------------------

namespace plat {

namespace {
constexpr size_t kMaxSavedPath = 1024;

// A picture's game path as the game loads them: under the data folder, never climbing out of it.
bool plausibleGamePath(const std::string& path) {
    if (path.empty() || path.find("..") != std::string::npos || path[0] == '/' || path[0] == '\\')
        return false;
    return std::all_of(path.begin(), path.end(), [](char c) { return c >= 0x20 && c != 0x7F; });
}
} // namespace

void saveDrawing(ByteWriter& w) {
    const int draw[] = {gDraw.blendMode, gDraw.blendAlpha, gDraw.brightR, gDraw.brightG, gDraw.brightB,
                        gDraw.clipX1,    gDraw.clipY1,     gDraw.clipX2,  gDraw.clipY2};
    for (int v : draw)
        w.number(static_cast<int32_t>(v));
    w.number(gDraw.transColour);
    w.block(gBackBuffer.data(), gBackBuffer.size() * sizeof(uint32_t));
    w.number(static_cast<int32_t>(gNextPictureHandle));
    w.number(static_cast<uint32_t>(gPictures.size()));
    for (const auto& [handle, p] : gPictures) {
        w.number(static_cast<int32_t>(handle));
        w.text(p.path);
        if (!p.path.empty()) continue;
        // Made in memory (screen copies): the pixels themselves.
        w.number(static_cast<int32_t>(p.width));
        w.number(static_cast<int32_t>(p.height));
        w.block(p.pixels.data(), p.pixels.size() * sizeof(uint32_t));
    }
}

bool loadDrawing(ByteReader& r, bool apply, std::string* reason) {
    DrawState draw;
    int* const fields[] = {&draw.blendMode, &draw.blendAlpha, &draw.brightR, &draw.brightG, &draw.brightB,
                           &draw.clipX1,    &draw.clipY1,     &draw.clipX2,  &draw.clipY2};
    for (int* f : fields)
        *f = r.number<int32_t>();
    draw.transColour = r.number<uint32_t>();
    const std::string_view back = r.block(gBackBuffer.size() * sizeof(uint32_t));
    const int next = r.number<int32_t>();
    const uint32_t count = r.count(8, 1u << 16);
    std::map<int, Picture> pictures;
    int last = 0;
    for (uint32_t i = 0; i < count && r.ok(); ++i) {
        const int handle = r.number<int32_t>();
        Picture p;
        p.path = r.text(kMaxSavedPath);
        if (handle <= last || handle >= next) {
            *reason = "picture handles out of order";
            return false;
        }
        last = handle;
        if (p.path.empty()) {
            p.width = r.number<int32_t>();
            p.height = r.number<int32_t>();
            if (p.width <= 0 || p.height <= 0 || p.width > kMaxPictureSide || p.height > kMaxPictureSide) {
                *reason = "a picture of an impossible size";
                return false;
            }
            const size_t size = static_cast<size_t>(p.width) * p.height * sizeof(uint32_t);
            if (size > r.left()) break; // truncated: the reader's check below says so
            const std::string_view pixels = r.block(size);
            p.pixels.resize(static_cast<size_t>(p.width) * p.height);
            if (!pixels.empty()) std::memcpy(p.pixels.data(), pixels.data(), size);
        } else if (!plausibleGamePath(p.path)) {
            *reason = "a picture path outside the data folder";
            return false;
        }
        pictures.emplace(handle, std::move(p));
    }
    if (!r.ok()) {
        *reason = "the pictures are cut short";
        return false;
    }
    if (draw.blendMode < 0 || draw.blendMode > 1 || next < 1) {
        *reason = "the drawing state is out of range";
        return false;
    }
    if (!apply) return true;

    gDraw = draw;
    std::memcpy(gBackBuffer.data(), back.data(), back.size());
    std::map<int, Picture> restored;
    for (auto& [handle, p] : pictures) {
        auto have = gPictures.find(handle);
        if (!p.path.empty() && have != gPictures.end() && have->second.path == p.path) {
            // Loaded from the same file under the same handle: kept as it is.
            restored.emplace(handle, std::move(have->second));
            continue;
        }
        if (!p.path.empty() && !decodePictureFile(p.path.c_str(), &p)) {
            *reason = "picture " + p.path + " cannot be loaded";
            return false;
        }
        markPartialAlpha(p);
        restored.emplace(handle, std::move(p));
    }
    gPictures = std::move(restored);
    gNextPictureHandle = next;
    return true;
}

} // namespace plat

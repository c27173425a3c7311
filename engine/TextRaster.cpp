#include "engine/TextRaster.h"

#include <SDL.h>
#include <SDL_ttf.h>
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <utility>

#include "engine/LineBreaks.h"
#include "engine/Log.h"
#include "engine/PrivateFiles.h"
#include "engine/SurfaceImage.h"

namespace engine {
namespace {

std::string FontPath(const char* env, const char* fallback) {
    const char* v = std::getenv(env);
    return v && *v ? v : fallback;
}

#if defined(__EMSCRIPTEN__)
// The page keeps its CJK and Thai faces beside it in fonts/, fetched into the page's file system at
// the path the game opens when a text first needs one (most players never need either).
TextRaster::FaceFetcher PageFetcher() {
    return [](const std::string& path, std::function<void(bool)> done) {
        std::string url = "fonts/" + std::filesystem::path(path).filename().string();
        auto* waiting = new std::function<void(bool)>(std::move(done));
        emscripten_async_wget2(
            url.c_str(), path.c_str(), "GET", "", waiting,
            [](unsigned, void* arg, const char*) {
                std::unique_ptr<std::function<void(bool)>> d(static_cast<std::function<void(bool)>*>(arg));
                (*d)(true);
            },
            [](unsigned, void* arg, int status) {
                std::unique_ptr<std::function<void(bool)>> d(static_cast<std::function<void(bool)>*>(arg));
                Log::Error("text: the page cannot fetch a font (HTTP status " + std::to_string(status) + ")");
                (*d)(false);
            },
            nullptr);
        return true;
    };
}
#endif

}  // namespace

TextRaster::TextRaster() {
#if defined(__EMSCRIPTEN__)
    fetcher_ = PageFetcher();
#endif
}

void TextRaster::SetFaceFetcher(FaceFetcher fetcher) { fetcher_ = std::move(fetcher); }

TextRaster& TextRaster::Instance() {
    static TextRaster r;
    return r;
}

const std::vector<TextRaster::FontFile>& TextRaster::FontChain() {
    static const std::vector<FontFile> chain = {
        {"MUNCHLANE_FONT", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "fonts-dejavu-core", {}},
        // Hangul Jamo; CJK punctuation, kana and ideographs; Hangul syllables; compatibility
        // ideographs; full-width forms.
        {"MUNCHLANE_CJK_FONT", "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", "fonts-noto-cjk",
         {{0x1100, 0x11FF}, {0x2E80, 0x9FFF}, {0xAC00, 0xD7AF}, {0xF900, 0xFAFF}, {0xFF00, 0xFFEF}}},
        {"MUNCHLANE_THAI_FONT", "/usr/share/fonts/truetype/tlwg/Loma-Bold.ttf", "fonts-tlwg-loma-ttf", {{0x0E00, 0x0E7F}}},
    };
    return chain;
}

TextRaster::~TextRaster() {
    for (auto& [size, f] : fonts_) TTF_CloseFont(f);
    for (auto& fallback : fallbacks_)
        for (auto& [size, f] : fallback.sizes) TTF_CloseFont(f);
    if (started_) TTF_Quit();
}

TTF_Font* TextRaster::TextFont(int pixelSize) {
    if (failed_) return nullptr;
    if (!started_) {
        if (TTF_Init() != 0) {
            Log::Error(std::string("text: SDL_ttf cannot start: ") + TTF_GetError());
            failed_ = true;
            return nullptr;
        }
        started_ = true;
    }
    pixelSize = std::clamp(pixelSize, 6, 256);
    if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second;
    if (!textPath_.empty()) {
        TTF_Font* f = TTF_OpenFont(textPath_.c_str(), pixelSize);
        if (f) fonts_[pixelSize] = f;
        return f;
    }
    // The text face, or when it cannot be opened the first other face installed here: text in
    // another face reads, no text at all does not.
    const FontFile& file = FontChain().front();
    const std::string wanted = FontPath(file.env, file.path);
    std::vector<std::string> faces = {wanted, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                      "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf",
                                      "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
                                      "/usr/share/fonts/truetype/freefont/FreeSansBold.ttf"};
    for (size_t n = 1; n < FontChain().size(); ++n) faces.push_back(FontPath(FontChain()[n].env, FontChain()[n].path));
    std::string why;
    for (auto& face : faces) {
        // Only a regular file is opened: a FIFO in the font's place would keep the start waiting.
        std::string notAFile;
        TTF_Font* f = files::IsReadableRegular(face, notAFile) ? TTF_OpenFont(face.c_str(), pixelSize) : nullptr;
        if (!f) {
            if (face == wanted) why = notAFile.empty() ? TTF_GetError() : notAFile;
            continue;
        }
        if (face != wanted)
            Log::Error("text: cannot open the font " + wanted + " (Debian " + file.package + "): " + why + "; text is drawn with " + face);
        textPath_ = face;
        fonts_[pixelSize] = f;
        return f;
    }
    Log::Error("text: cannot open the font " + wanted + " (Debian " + file.package + "): " + why + "; no other face is installed, so no text is drawn");
    failed_ = true;
    return nullptr;
}

TTF_Font* TextRaster::FallbackFont(size_t n, int pixelSize, int index) {
    if (n == 0 || n >= FontChain().size() || !TextFont(pixelSize)) return nullptr;
    fallbacks_.resize(FontChain().size());
    Fallback& fallback = fallbacks_[n];
    if (fallback.failed || fallback.pending) return nullptr;
    pixelSize = std::clamp(pixelSize, 6, 256);
    const int key = (index << 16) | pixelSize;
    if (auto it = fallback.sizes.find(key); it != fallback.sizes.end()) return it->second;
    const FontFile& file = FontChain()[n];
    std::string path = FontPath(file.env, file.path);
    std::string notAFile;
    TTF_Font* f = files::IsReadableRegular(path, notAFile) ? TTF_OpenFontIndex(path.c_str(), pixelSize, index) : nullptr;
    if (!f && notAFile.empty() && index != 0) {
        // A file of one face (the browser's cut of the collection) draws every language's characters.
        f = TTF_OpenFontIndex(path.c_str(), pixelSize, 0);
    }
    if (!f && !notAFile.empty()) TTF_SetError("%s", notAFile.c_str());
    if (!f) {
        Log::Error("text: cannot open the font " + path + " (Debian " + file.package + "): " + TTF_GetError());
        fallback.failed = true;
        return nullptr;
    }
    fallback.sizes[key] = f;
    return f;
}

int TextRaster::CjkFaceIndex(const std::string& locale) {
    std::string lower;
    for (char c : locale) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c == '-' ? '_' : c))));
    const std::string lang = lower.substr(0, lower.find('_'));
    if (lang == "ko") return 1;
    if (lang == "zh") {
        const std::string region = lower.size() > 3 ? lower.substr(3) : "";
        if (region.rfind("tw", 0) == 0 || region.rfind("hant", 0) == 0 || region.rfind("mo", 0) == 0) return 3;
        if (region.rfind("hk", 0) == 0) return 4;
        return 2;
    }
    return 0;  // Japanese, and every other language's odd CJK character
}

void TextRaster::SetLocale(const std::string& locale) { locale_ = locale.empty() ? "en" : locale; }

std::string TextRaster::FaceName(const std::string& utf8, int pixelSize) {
    TTF_Font* f = FontFor(utf8, pixelSize);
    const char* family = f ? TTF_FontFaceFamilyName(f) : nullptr;
    return family ? family : "";
}

namespace {
// The code points of UTF-8 text; a broken sequence counts as U+FFFD.
std::vector<uint32_t> CodePoints(const std::string& s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        uint32_t cp = len == 1 ? c : c & (0x7F >> len);
        for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += len;
    }
    return out;
}

void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

bool HasAll(TTF_Font* f, const std::vector<uint32_t>& cps) {
    for (uint32_t cp : cps)
        if (cp >= 0x20 && cp != 0xFFFD && !TTF_GlyphIsProvided32(f, cp)) return false;
    return true;
}
}  // namespace

bool TextRaster::FallbackReady(size_t n, const std::vector<uint32_t>& cps) {
    fallbacks_.resize(FontChain().size());
    const FontFile& file = FontChain()[n];
    std::string path = FontPath(file.env, file.path);
    if (fallbacks_[n].path != path) {  // another file named for this face: start over with it
        for (auto& [size, f] : fallbacks_[n].sizes) TTF_CloseFont(f);
        fallbacks_[n] = Fallback{};
        fallbacks_[n].path = path;
    }
    Fallback& fallback = fallbacks_[n];
    if (fallback.failed || fallback.pending) return false;
    std::error_code ec;
    if (fallback.asked || !fetcher_ || !fallback.sizes.empty() || std::filesystem::exists(path, ec)) return true;
    bool wanted = std::any_of(cps.begin(), cps.end(), [&](uint32_t cp) {
        return std::any_of(file.scripts.begin(), file.scripts.end(),
                           [cp](const auto& range) { return cp >= range.first && cp <= range.second; });
    });
    if (!wanted) return false;
    fallback.asked = fallback.pending = true;
    Log::Info("text: bringing in the font " + path);
    bool started = fetcher_(path, [this, n, path](bool ok) {
        if (n >= fallbacks_.size() || fallbacks_[n].path != path) return;
        fallbacks_[n].pending = false;
        if (ok) {
            ++arrived_;
            Log::Info("text: the font " + path + " has come");
        } else {
            fallbacks_[n].failed = true;
            Log::Error("text: the font " + path + " cannot be brought in; its texts are drawn in the text font");
        }
    });
    if (!started) fallbacks_[n].pending = false;  // opened as it is: a missing file fails as one
    return !fallbacks_[n].pending && !fallbacks_[n].failed;
}

uint16_t TextRaster::FaceFor(const std::string& utf8, int pixelSize) {
    TTF_Font* f = TextFont(pixelSize);
    if (!f) return 0;
    bool plain = std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (plain) return 0;
    auto cps = CodePoints(utf8);
    if (HasAll(f, cps)) return 0;
    for (size_t n = 1; n < FontChain().size(); ++n) {
        if (!FallbackReady(n, cps)) continue;
        if (TTF_Font* fallback = FallbackFont(n, pixelSize, FaceIndexOf(n)); fallback && HasAll(fallback, cps))
            return static_cast<uint16_t>(n | (FaceIndexOf(n) << 4));
    }
    return 0;
}

int TextRaster::FaceIndexOf(size_t n) const {
    return std::string_view(FontChain()[n].env) == "MUNCHLANE_CJK_FONT" ? CjkFaceIndex(locale_) : 0;
}

TTF_Font* TextRaster::FontAt(uint16_t face, int pixelSize) {
    return face == 0 ? TextFont(pixelSize) : FallbackFont(face & 15, pixelSize, face >> 4);
}

TTF_Font* TextRaster::FontFor(const std::string& utf8, int pixelSize) { return FontAt(FaceFor(utf8, pixelSize), pixelSize); }

std::vector<uint32_t> TextRaster::MissingGlyphs(const std::string& utf8) {
    std::vector<uint32_t> missing;
    TTF_Font* f = FontFor(utf8, 32);
    for (uint32_t cp : CodePoints(utf8)) {
        if (cp < 0x20 || std::find(missing.begin(), missing.end(), cp) != missing.end()) continue;
        if (!f || cp == 0xFFFD || !TTF_GlyphIsProvided32(f, cp)) missing.push_back(cp);
    }
    return missing;
}

std::vector<TextRaster::Run> TextRaster::ColorRuns(const std::string& utf8) {
    std::vector<Run> runs;
    std::vector<uint32_t> stack{0xFFFFFF};
    size_t at = 0;
    auto push = [&](size_t from, size_t to) {
        if (to > from) runs.push_back({utf8.substr(from, to - from), stack.back()});
    };
    while (at < utf8.size()) {
        size_t open = utf8.find("<color=#", at), close = utf8.find("</color>", at);
        size_t next = std::min(open, close);
        if (next == std::string::npos) break;
        push(at, next);
        if (next == close) {
            if (stack.size() > 1) stack.pop_back();
            at = close + 8;
            continue;
        }
        size_t end = utf8.find('>', open);
        std::string hex = end == std::string::npos ? "" : utf8.substr(open + 8, end - open - 8);
        bool ok = (hex.size() == 6 || hex.size() == 8) &&
                  hex.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
        if (!ok) {  // not a tag after all: shown as it is
            push(open, open + 1);
            at = open + 1;
            continue;
        }
        stack.push_back(static_cast<uint32_t>(std::stoul(hex.substr(0, 6), nullptr, 16)));
        at = end + 1;
    }
    push(at, utf8.size());
    // Neighbouring runs of one colour are one run.
    std::vector<Run> merged;
    for (auto& r : runs) {
        if (!merged.empty() && merged.back().rgb == r.rgb) merged.back().text += r.text;
        else merged.push_back(r);
    }
    return merged;
}

namespace {
// The width a text breaks into lines at: 0 when it fits on one line. Lines break only where the
// language allows (between words, or between the characters of Chinese and Japanese): a piece that
// cannot break and is wider than the width widens the lines instead, and the label scales the
// picture down to its rectangle.
int WrapWidthFor(TTF_Font* f, const std::string& utf8, int wrapWidth, const std::vector<size_t>& breaks) {
    int w = 0, h = 0;
    if (wrapWidth <= 0 || TTF_SizeUTF8(f, utf8.c_str(), &w, &h) != 0 || w <= wrapWidth) return 0;
    size_t from = 0;
    for (size_t i = 0; i <= breaks.size(); ++i) {
        size_t end = i < breaks.size() ? breaks[i] : utf8.size();
        const size_t next = end;
        while (end > from && (utf8[end - 1] == ' ' || utf8[end - 1] == '\n')) --end;  // the space it breaks at
        int ww = 0, wh = 0;
        if (end > from && TTF_SizeUTF8(f, utf8.substr(from, end - from).c_str(), &ww, &wh) == 0)
            wrapWidth = std::max(wrapWidth, ww);
        from = next;
    }
    return wrapWidth;
}

bool IsDelimiter(uint32_t c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The length of the UTF-8 sequence that starts with this byte (1 for a broken one).
size_t SequenceLength(unsigned char c) { return c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1; }
}  // namespace

std::vector<std::pair<size_t, size_t>> TextRaster::Lines(TTF_Font* f, const std::string& utf8, int wrapWidth,
                                                         const std::vector<size_t>& breaks) {
    std::vector<std::pair<size_t, size_t>> lines;
    size_t at = 0;
    while (at < utf8.size()) {
        // As many characters as fit, at least one; a newline among them ends the line there, else the
        // line ends at the last place among them where it may break (after a space it keeps), or
        // after them all when there is none.
        int extent = 0, fit = 0;
        const std::string rest = utf8.substr(at);
        if (TTF_MeasureUTF8(f, rest.c_str(), wrapWidth, &extent, &fit) != 0) fit = static_cast<int>(rest.size());
        fit = std::max(fit, 1);
        size_t end = at;
        bool newline = false;
        for (int n = 0; end < utf8.size() && n < fit; ++n) {
            const unsigned char c = static_cast<unsigned char>(utf8[end]);
            end += SequenceLength(c);
            if (c == '\n' || c == '\r') {
                newline = true;
                break;
            }
        }
        if (newline) {
            lines.emplace_back(at, end - 1);
            at = end;
            continue;
        }
        if (end < utf8.size()) {
            size_t best = std::string::npos;
            for (size_t b : breaks)
                if (b > at && b <= end) best = b;
            if (best != std::string::npos) end = best;
        }
        lines.emplace_back(at, end);
        at = end;
    }
    return lines;
}

namespace {
// SDL_ttf built with HarfBuzz (the desktop's) places glyphs by their advances alone with these faces;
// built without it (the browser's) it adds the faces' kerning.
bool ShaperKerns() {
    static const bool kerns = [] {
        int major = 0, minor = 0, patch = 0;
        TTF_GetHarfBuzzVersion(&major, &minor, &patch);
        return major == 0 && minor == 0 && patch == 0;
    }();
    return kerns;
}
}  // namespace

void TextRaster::LayLine(TTF_Font* f, uint16_t face, int pixelSize, const std::string& line, uint32_t rgb, int x,
                         int top, std::vector<PlacedGlyph>& glyphs) {
    const size_t first = glyphs.size();
    const int ascent = TTF_FontAscent(f);
    int pen = 0, lowest = 0, highest = 0;
    uint32_t prev = 0;
    std::string cluster;  // the characters of the last glyph when marks sit on it
    for (uint32_t cp : CodePoints(line)) {
        if (cp < 0x20 || cp == 0xFEFF || cp == 0xFFFE) continue;
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &advance) != 0) continue;
        lowest = std::min(lowest, pen + minx);
        highest = std::min(highest, ascent - maxy);
        if (advance == 0 && minx < 0 && !glyphs.empty() && glyphs.size() > first) {
            // A mark that takes no room (Thai vowels and tones above and below) is drawn with the
            // glyph before it as one picture, which the shaper places the mark in.
            if (cluster.empty()) AppendUtf8(cluster, glyphs.back().code);
            AppendUtf8(cluster, cp);
            glyphs.back().code = ClusterCode(cluster);
            continue;
        }
        cluster.clear();
        if (prev && ShaperKerns()) pen += TTF_GetFontKerningSizeGlyphs32(f, prev, cp);
        prev = cp;
        glyphs.push_back({face, static_cast<uint16_t>(pixelSize), cp, pen, 0, rgb});
        pen += advance;
    }
    // Glyphs reaching left of the pen's start or above the ascent move the whole line right or down.
    for (size_t i = first; i < glyphs.size(); ++i) {
        glyphs[i].x += x - lowest;
        glyphs[i].y = top - highest;
    }
}

uint32_t TextRaster::ClusterCode(const std::string& utf8) {
    auto [it, added] = clusterCodes_.emplace(utf8, kFirstCluster + static_cast<uint32_t>(clusters_.size()));
    if (added) clusters_.push_back(utf8);
    return it->second;
}

bool TextRaster::LayOut(const std::string& utf8, int pixelSize, Layout& out, int wrapWidth) {
    out = Layout{};
    pixelSize = std::clamp(pixelSize, 6, 256);
    const uint16_t face = FaceFor(utf8, pixelSize);
    TTF_Font* f = FontAt(face, pixelSize);
    if (!f || utf8.empty()) return false;
    int w = 0, h = 0;
    if (utf8.find("<color=#") != std::string::npos) {
        // Runs side by side on one line, each in its colour, their tops aligned.
        for (auto& run : ColorRuns(utf8)) {
            if (TTF_SizeUTF8(f, run.text.c_str(), &w, &h) != 0 || w <= 0) continue;
            LayLine(f, face, pixelSize, run.text, run.rgb, out.width, 0, out.glyphs);
            out.width += w;
            out.height = std::max(out.height, h);
        }
        return out.width > 0;
    }
    if (TTF_SizeUTF8(f, utf8.c_str(), &w, &h) != 0 || w <= 0) return false;
    const std::vector<size_t> breaks = wrapWidth > 0 ? LineBreaks::Opportunities(utf8, locale_) : std::vector<size_t>{};
    const int wrap = WrapWidthFor(f, utf8, wrapWidth, breaks);
    if (wrap == 0) {
        out.width = w;
        out.height = h;
        LayLine(f, face, pixelSize, utf8, 0xFFFFFF, 0, 0, out.glyphs);
        return true;
    }
    // Centred lines one line skip apart.
    const int skip = TTF_FontLineSkip(f);
    auto lines = Lines(f, utf8, wrap, breaks);
    if (lines.size() > 1 && utf8.find_first_of(" \n") == std::string::npos) {
        // Lines of a language written without spaces are evened out, so that the last is not a lone
        // character or two: the narrowest width that keeps as few lines.
        int lo = 1, hi = wrap;
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            if (Lines(f, utf8, mid, breaks).size() <= lines.size()) hi = mid;
            else lo = mid + 1;
        }
        lines = Lines(f, utf8, lo, breaks);
    }
    out.width = wrap;
    out.height = std::max(h, skip) + skip * (static_cast<int>(lines.size()) - 1);
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string line = utf8.substr(lines[i].first, lines[i].second - lines[i].first);
        int lw = 0, lh = 0;
        if (line.empty() || TTF_SizeUTF8(f, line.c_str(), &lw, &lh) != 0) continue;
        LayLine(f, face, pixelSize, line, 0xFFFFFF, wrap / 2 - lw / 2, static_cast<int>(i) * skip, out.glyphs);
    }
    return true;
}

bool TextRaster::Glyph(uint16_t face, int pixelSize, uint32_t code, PixelImage& out, int& left, int& top) {
    out = PixelImage{};
    TTF_Font* f = FontAt(face, pixelSize);
    if (!f) return false;
    const int ascent = TTF_FontAscent(f);
    if (code >= kFirstCluster) {
        // A glyph and its marks: their picture as the shaper draws them, placed from where the
        // glyphs alone would reach.
        if (code - kFirstCluster >= clusters_.size()) return false;
        const std::string& text = clusters_[code - kFirstCluster];
        int pen = 0, lowest = 0, highest = 0;
        for (uint32_t cp : CodePoints(text)) {
            int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
            if (TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &advance) != 0) continue;
            lowest = std::min(lowest, pen + minx);
            highest = std::min(highest, ascent - maxy);
            pen += advance;
        }
        left = lowest;
        top = highest;
        SurfaceToImage(TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255}), out);
        return true;
    }
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(f, code, &minx, &maxx, &miny, &maxy, &advance) != 0) return false;
    left = minx;
    top = ascent - maxy;
    if (maxx <= minx || maxy <= miny) return true;  // no ink
    PixelImage whole;
    if (!SurfaceToImage(TTF_RenderGlyph32_Blended(f, code, SDL_Color{255, 255, 255, 255}), whole)) return true;
    // The glyph alone is drawn as a line of one glyph: its ink sits where LayLine puts it.
    const int x0 = std::max(0, -minx) + minx, y0 = std::max(0, -top) + top;
    const int w = std::min(maxx - minx, whole.width - x0), h = std::min(maxy - miny, whole.height - y0);
    if (x0 < 0 || y0 < 0 || w <= 0 || h <= 0) return true;
    out.width = w;
    out.height = h;
    out.rgba.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        std::copy_n(whole.rgba.data() + ((static_cast<size_t>(y0 + y) * whole.width) + x0) * 4, static_cast<size_t>(w) * 4,
                    out.rgba.data() + static_cast<size_t>(y) * w * 4);
    return true;
}

bool TextRaster::Text(const std::string& utf8, int pixelSize, PixelImage& out, int wrapWidth) {
    TTF_Font* f = FontFor(utf8, pixelSize);
    if (!f || utf8.empty()) return false;
    const SDL_Color white{255, 255, 255, 255};
    if (utf8.find("<color=#") != std::string::npos) {
        // Runs side by side on one line, each in its colour.
        std::vector<PixelImage> parts;
        int width = 0, height = 0;
        for (auto& run : ColorRuns(utf8)) {
            SDL_Color c{static_cast<Uint8>(run.rgb >> 16), static_cast<Uint8>(run.rgb >> 8), static_cast<Uint8>(run.rgb), 255};
            PixelImage part;
            if (!SurfaceToImage(TTF_RenderUTF8_Blended(f, run.text.c_str(), c), part)) continue;
            width += part.width;
            height = std::max(height, part.height);
            parts.push_back(std::move(part));
        }
        if (parts.empty()) return false;
        out.width = width;
        out.height = height;
        out.rgba.assign(static_cast<size_t>(width) * height * 4, 0);
        int x = 0;
        for (auto& p : parts) {
            for (int y = 0; y < p.height; ++y)
                std::copy_n(p.rgba.data() + static_cast<size_t>(y) * p.width * 4, static_cast<size_t>(p.width) * 4,
                            out.rgba.data() + (static_cast<size_t>(y) * width + x) * 4);
            x += p.width;
        }
        return true;
    }
    // SDL_ttf breaks its wrapped lines after spaces only.
    std::vector<size_t> spaces;
    for (size_t i = 0; i + 1 < utf8.size(); ++i)
        if (utf8[i] == ' ' || utf8[i] == '\n') spaces.push_back(i + 1);
    if (const int wrap = WrapWidthFor(f, utf8, wrapWidth, spaces); wrap > 0) {
        wrapWidth = wrap;
        TTF_SetFontWrappedAlign(f, TTF_WRAPPED_ALIGN_CENTER);
        return SurfaceToImage(TTF_RenderUTF8_Blended_Wrapped(f, utf8.c_str(), white, static_cast<Uint32>(wrapWidth)), out);
    }
    return SurfaceToImage(TTF_RenderUTF8_Blended(f, utf8.c_str(), white), out);
}

namespace {
// Whether a point (in units of the half size, y down, centred) lies in a five-pointed star whose
// points touch the unit circle and whose inner corners lie at 0.45 of it, one point straight up.
bool InStar(float px, float py) {
    constexpr int kCorners = 10;
    constexpr float kInner = 0.45f;
    bool in = false;
    auto corner = [](int i) {
        const float a = static_cast<float>(i) * 3.14159265f / 5.0f;
        const float r = i % 2 == 0 ? 1.0f : kInner;
        return std::pair{r * std::sin(a), -r * std::cos(a)};
    };
    for (int i = 0, j = kCorners - 1; i < kCorners; j = i++) {
        auto [xi, yi] = corner(i);
        auto [xj, yj] = corner(j);
        if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
}
}  // namespace

void TextRaster::Shape(const std::string& shape, int size, PixelImage& out) {
    out.width = out.height = size;
    out.rgba.assign(static_cast<size_t>(size) * size * 4, 255);
    if (shape == "star" || shape == "ring") {
        // Four by four samples a pixel, so the edges are smooth at any size.
        constexpr int kSamples = 4;
        const float half = size * 0.5f;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                int hits = 0;
                for (int sy = 0; sy < kSamples; ++sy)
                    for (int sx = 0; sx < kSamples; ++sx) {
                        const float px = (x + (sx + 0.5f) / kSamples - half) / half;
                        const float py = (y + (sy + 0.5f) / kSamples - half) / half;
                        const float d = std::sqrt(px * px + py * py);
                        hits += shape == "star" ? InStar(px, py - 0.095f) : (d <= 1.0f && d >= 0.5f);
                    }
                out.rgba[(static_cast<size_t>(y) * size + x) * 4 + 3] =
                    static_cast<uint8_t>(hits * 255 / (kSamples * kSamples));
            }
        return;
    }
    const float r = size * 0.5f;
    const float corner = shape == "rounded" ? size * 0.22f : 0.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float px = x + 0.5f - r, py = y + 0.5f - r, cover = 1.0f;
            if (shape == "circle") {
                cover = std::clamp(r - std::sqrt(px * px + py * py), 0.0f, 1.0f);
            } else if (corner > 0) {
                float qx = std::max(std::abs(px) - (r - corner), 0.0f), qy = std::max(std::abs(py) - (r - corner), 0.0f);
                cover = std::clamp(corner - std::sqrt(qx * qx + qy * qy), 0.0f, 1.0f);
            }
            out.rgba[(static_cast<size_t>(y) * size + x) * 4 + 3] = static_cast<uint8_t>(cover * 255.0f);
        }
}

}  // namespace engine

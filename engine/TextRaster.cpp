#include "engine/TextRaster.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/Log.h"
#include "engine/PrivateFiles.h"
#include "engine/SurfaceImage.h"

namespace engine {
namespace {

std::string FontPath(const char* env, const char* fallback) {
    const char* v = std::getenv(env);
    return v && *v ? v : fallback;
}

}  // namespace

TextRaster& TextRaster::Instance() {
    static TextRaster r;
    return r;
}

const std::vector<TextRaster::FontFile>& TextRaster::FontChain() {
    static const std::vector<FontFile> chain = {
        {"MUNCHLANE_FONT", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "fonts-dejavu-core"},
        {"MUNCHLANE_CJK_FONT", "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", "fonts-noto-cjk"},
        {"MUNCHLANE_THAI_FONT", "/usr/share/fonts/truetype/tlwg/Loma-Bold.ttf", "fonts-tlwg-loma-ttf"},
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

TTF_Font* TextRaster::FallbackFont(size_t n, int pixelSize) {
    if (n == 0 || n >= FontChain().size() || !TextFont(pixelSize)) return nullptr;
    fallbacks_.resize(FontChain().size());
    Fallback& fallback = fallbacks_[n];
    if (fallback.failed) return nullptr;
    pixelSize = std::clamp(pixelSize, 6, 256);
    if (auto it = fallback.sizes.find(pixelSize); it != fallback.sizes.end()) return it->second;
    const FontFile& file = FontChain()[n];
    std::string path = FontPath(file.env, file.path);
    std::string notAFile;
    TTF_Font* f = files::IsReadableRegular(path, notAFile) ? TTF_OpenFontIndex(path.c_str(), pixelSize, 0) : nullptr;
    if (!f && !notAFile.empty()) TTF_SetError("%s", notAFile.c_str());
    if (!f) {
        Log::Error("text: cannot open the font " + path + " (Debian " + file.package + "): " + TTF_GetError());
        fallback.failed = true;
        return nullptr;
    }
    fallback.sizes[pixelSize] = f;
    return f;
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

bool HasAll(TTF_Font* f, const std::vector<uint32_t>& cps) {
    for (uint32_t cp : cps)
        if (cp >= 0x20 && cp != 0xFFFD && !TTF_GlyphIsProvided32(f, cp)) return false;
    return true;
}
}  // namespace

TTF_Font* TextRaster::FontFor(const std::string& utf8, int pixelSize) {
    TTF_Font* f = TextFont(pixelSize);
    if (!f) return nullptr;
    bool plain = std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (plain) return f;
    auto cps = CodePoints(utf8);
    if (HasAll(f, cps)) return f;
    for (size_t n = 1; n < FontChain().size(); ++n)
        if (TTF_Font* fallback = FallbackFont(n, pixelSize); fallback && HasAll(fallback, cps)) return fallback;
    return f;
}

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
    int w = 0, h = 0;
    if (wrapWidth > 0 && TTF_SizeUTF8(f, utf8.c_str(), &w, &h) == 0 && w > wrapWidth) {
        // Lines break between words only: SDL_ttf cuts a word wider than the width anywhere (even
        // between a letter and its accent), so such a word widens the lines instead and the label
        // scales the picture down to its rectangle.
        size_t from = 0;
        while (from < utf8.size()) {
            size_t end = utf8.find_first_of(" \n", from);
            if (end == std::string::npos) end = utf8.size();
            int ww = 0, wh = 0;
            if (end > from && TTF_SizeUTF8(f, utf8.substr(from, end - from).c_str(), &ww, &wh) == 0)
                wrapWidth = std::max(wrapWidth, ww);
            from = end + 1;
        }
        TTF_SetFontWrappedAlign(f, TTF_WRAPPED_ALIGN_CENTER);
        return SurfaceToImage(TTF_RenderUTF8_Blended_Wrapped(f, utf8.c_str(), white, static_cast<Uint32>(wrapWidth)), out);
    }
    return SurfaceToImage(TTF_RenderUTF8_Blended(f, utf8.c_str(), white), out);
}

void TextRaster::Shape(const std::string& shape, int size, PixelImage& out) {
    out.width = out.height = size;
    out.rgba.assign(static_cast<size_t>(size) * size * 4, 255);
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

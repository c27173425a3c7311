#pragma once
// Text turned into pixels with SDL_ttf: text in DejaVu Sans Bold (white, for tinting), or, when
// DejaVu lacks one of its characters, in the first font of the fallback chain that has them all
// (Noto Sans CJK Bold for Chinese, Japanese and Korean, Loma Bold for Thai); and the drawn shapes of
// sprite atlases. Pictures are the game's own drawings on atlas pages, never a font's.
#include <map>
#include <string>
#include <vector>

#include "engine/Renderer.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class TextRaster {
public:
    static TextRaster& Instance();
    ~TextRaster();
    // White text on transparent at the given pixel height, broken into centred lines no wider than
    // wrapWidth pixels when that is above 0; false when no font could be opened.
    bool Text(const std::string& utf8, int pixelSize, PixelImage& out, int wrapWidth = 0);
    // Text split at rich-text colour tags ("<color=#RRGGBB>green</color>/3"): each run with its
    // colour (white outside tags), the tags themselves not shown.
    struct Run {
        std::string text;
        uint32_t rgb = 0xFFFFFF;
    };
    static std::vector<Run> ColorRuns(const std::string& utf8);
    // The characters of the text that the font it would be drawn in lacks (shown as empty boxes),
    // in order, each once; empty when every character can be drawn.
    std::vector<uint32_t> MissingGlyphs(const std::string& utf8);
    // The fonts text is drawn in: the text font first, then the fallbacks in the order they are tried.
    struct FontFile {
        const char* env;      // the environment variable that names another file
        const char* path;     // the file Debian installs
        const char* package;  // the Debian package that holds it
    };
    static const std::vector<FontFile>& FontChain();
    // "circle" (anti-aliased disc), "rounded" (a rounded square) or anything else (a filled square).
    static void Shape(const std::string& shape, int size, PixelImage& out);

private:
    TextRaster() = default;
    TTF_Font* TextFont(int pixelSize);
    // The text font when it has every character of the text, else the first fallback that has them
    // all (SDL_ttf does not fall back between fonts by itself), else the text font.
    TTF_Font* FontFor(const std::string& utf8, int pixelSize);
    // Fallback n of the chain (1 is the first after the text font); nullptr when it cannot be opened.
    TTF_Font* FallbackFont(size_t n, int pixelSize);
    bool started_ = false;
    bool failed_ = false;
    std::map<int, TTF_Font*> fonts_;
    std::string textPath_;  // the face the text is drawn with, once one opened
    struct Fallback {
        std::map<int, TTF_Font*> sizes;
        bool failed = false;
    };
    std::vector<Fallback> fallbacks_;
};

}  // namespace engine

#pragma once
// Text turned into pixels with SDL_ttf: text in DejaVu Sans Bold (white, for tinting), or, when
// DejaVu lacks one of its characters, in the first font of the fallback chain that has them all
// (Noto Sans CJK Bold for Chinese, Japanese and Korean, Loma Bold for Thai); and the drawn shapes of
// sprite atlases. Pictures are the game's own drawings on atlas pages, never a font's. A fallback
// face that is not there yet can be brought in when a text first needs it (the page fetches its CJK
// and Thai faces then): meanwhile that text is drawn in the text font, and FacesArrived() tells a
// renderer to draw its texts again once the face has come.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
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
    // A text laid out as the glyphs Text() draws, for drawing glyph by glyph from an atlas: the size of
    // the picture Text() makes, and each glyph's face (its place in FontChain()), pixel size,
    // character (or, for a glyph with marks on it, a code above U+10FFFF that names the cluster), colour and pen position on its line's top, in pixels from the picture's top left.
    struct PlacedGlyph {
        uint16_t face = 0;
        uint16_t size = 0;
        uint32_t code = 0;
        int x = 0, y = 0;
        uint32_t rgb = 0xFFFFFF;
    };
    struct Layout {
        int width = 0, height = 0;
        std::vector<PlacedGlyph> glyphs;
    };
    // Lays the text out as Text() would draw it (the same lines and colour runs); false when no font
    // could be opened or the text is empty.
    bool LayOut(const std::string& utf8, int pixelSize, Layout& out, int wrapWidth = 0);
    // One glyph's picture (white, its coverage in alpha), cut to its ink, and where its top left lies
    // from the pen on the line's top; false when its face cannot be opened. A glyph without ink gives
    // an empty picture.
    bool Glyph(uint16_t face, int pixelSize, uint32_t code, PixelImage& out, int& left, int& top);
    // The characters of the text that the font it would be drawn in lacks (shown as empty boxes),
    // in order, each once; empty when every character can be drawn.
    std::vector<uint32_t> MissingGlyphs(const std::string& utf8);
    // The fonts text is drawn in: the text font first, then the fallbacks in the order they are tried.
    struct FontFile {
        const char* env;      // the environment variable that names another file
        const char* path;     // the file Debian installs
        const char* package;  // the Debian package that holds it
        // The characters the face is there for (first and last code point of each range): a face
        // that still has to be brought in is asked for only by a text with one of them.
        std::vector<std::pair<uint32_t, uint32_t>> scripts;
    };
    static const std::vector<FontFile>& FontChain();
    // The language texts are laid out for ("en", "ja", "zh_TW"...): where lines may break, and which
    // face of the CJK collection draws Chinese, Japanese and Korean characters.
    void SetLocale(const std::string& locale);
    const std::string& Locale() const { return locale_; }
    // The face of Noto Sans CJK's collection for a language: 0 Japanese, 1 Korean, 2 Simplified
    // Chinese, 3 Traditional Chinese, 4 Hong Kong (as fonts-noto-cjk orders them).
    static int CjkFaceIndex(const std::string& locale);
    // The family name of the face the text is drawn in ("" when none opens).
    std::string FaceName(const std::string& utf8, int pixelSize);
    // "circle" (anti-aliased disc), "ring" (a circle's outline), "star" (five-pointed), "rounded" (a rounded square) or anything else (a filled square).
    static void Shape(const std::string& shape, int size, PixelImage& out);
    // Brings in a fallback face file that is missing: starts bringing the file to path and returns
    // true, then calls done(true) once it is there or done(false) when it cannot come; returns
    // false when it cannot start (the face is then missing, as on the desktop, where the default
    // brings nothing). The page's default fetches the file from the page's fonts/ folder.
    using FaceFetcher = std::function<bool(const std::string& path, std::function<void(bool)> done)>;
    void SetFaceFetcher(FaceFetcher fetcher);
    // How many faces have arrived since the start: when it changes, texts drawn before may now
    // have their characters.
    unsigned FacesArrived() const { return arrived_; }

private:
    TextRaster();
    TTF_Font* TextFont(int pixelSize);
    // The text font when it has every character of the text, else the first fallback that has them
    // all (SDL_ttf does not fall back between fonts by itself), else the text font.
    TTF_Font* FontFor(const std::string& utf8, int pixelSize);
    // The face FontFor() picks: its place in FontChain(), plus 16 times its index in a collection.
    uint16_t FaceFor(const std::string& utf8, int pixelSize);
    // The face at a place of the chain at a size (0 the text font); nullptr when it cannot be opened.
    TTF_Font* FontAt(uint16_t face, int pixelSize);
    // The byte ranges of the lines a text breaks into at the given width, at the places it may break
    // (byte offsets), filled as SDL_ttf's wrapped rendering fills them (a line keeps the space it
    // broke at, a newline ends a line).
    std::vector<std::pair<size_t, size_t>> Lines(TTF_Font* font, const std::string& utf8, int wrapWidth,
                                                 const std::vector<size_t>& breaks);
    // Lays one line out from the pen at (0, top), adding its glyphs; its width, and its start (the
    // pen's offset that keeps glyphs reaching left of it inside the picture).
    void LayLine(TTF_Font* font, uint16_t face, int pixelSize, const std::string& line, uint32_t rgb, int x, int top,
                 std::vector<PlacedGlyph>& glyphs);
    // Fallback n of the chain (1 is the first after the text font), the face of that index in a
    // collection; nullptr when it cannot be opened.
    TTF_Font* FallbackFont(size_t n, int pixelSize, int index = 0);
    // The face index in fallback n's file for the language.
    int FaceIndexOf(size_t n) const;
    std::string locale_ = "en";
    // A glyph with the marks on it is drawn as one picture: such a cluster gets a code of its own,
    // above every character's.
    static constexpr uint32_t kFirstCluster = 0x110000;
    uint32_t ClusterCode(const std::string& utf8);
    std::vector<std::string> clusters_;
    std::map<std::string, uint32_t> clusterCodes_;
    bool started_ = false;
    bool failed_ = false;
    std::map<int, TTF_Font*> fonts_;
    std::string textPath_;  // the face the text is drawn with, once one opened
    struct Fallback {
        std::string path;  // the file the sizes were opened from
        std::map<int, TTF_Font*> sizes;
        bool failed = false;
        bool pending = false;  // being brought in
        bool asked = false;    // brought in once already (or asked for)
    };
    // Whether fallback n can be used for text of these characters now; starts bringing its file in
    // when it is missing and the text has a character of its scripts.
    bool FallbackReady(size_t n, const std::vector<uint32_t>& cps);
    FaceFetcher fetcher_;
    unsigned arrived_ = 0;
    std::vector<Fallback> fallbacks_;
};

}  // namespace engine

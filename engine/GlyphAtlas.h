#pragma once
// Where each glyph sits in the pages of the text atlas: glyphs of every face and size are packed
// once, on first use, into square pages in shelves (rows as tall as their tallest glyph), a new page
// opened when the last one is full. It only places; the renderer keeps the pages' textures.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class GlyphAtlas {
public:
    explicit GlyphAtlas(int pageSize = 512) : pageSize_(pageSize) {}
    // A glyph's face (its place in the font chain), pixel size and character.
    struct Key {
        uint16_t face = 0;
        uint16_t size = 0;
        uint32_t code = 0;
        bool operator==(const Key& o) const { return face == o.face && size == o.size && code == o.code; }
    };
    // A glyph's place: its page and the rectangle of its picture there (padding excluded); left and top
    // are the picture's offset from the pen on the line's top, in pixels. empty: a glyph without ink
    // (a space), placed nowhere.
    struct Slot {
        int page = 0, x = 0, y = 0, width = 0, height = 0;
        int left = 0, top = 0;
        bool empty = true;
    };
    // The slot of a glyph already packed, or nullptr.
    const Slot* Find(const Key& key) const;
    // Packs a glyph of the given picture size (a transparent border of kPadding pixels kept around
    // it) and returns its slot; a picture larger than a page gets an empty slot.
    const Slot& Add(const Key& key, int width, int height, int left, int top);
    int Pages() const { return pages_; }
    int PageSize() const { return pageSize_; }
    static constexpr int kPadding = 1;

private:
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return (static_cast<size_t>(k.code) * 1000003u) ^ (static_cast<size_t>(k.size) << 8) ^ k.face;
        }
    };
    int pageSize_;
    int pages_ = 0;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;  // the open shelf of the last page
    std::unordered_map<Key, Slot, KeyHash> slots_;
};

}  // namespace engine

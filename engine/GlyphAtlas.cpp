/*
 * Packs glyph pictures left to right into shelves and keeps one slot per key; Find should come
 * first, since Add takes new room even for a known key.
 */
#include "engine/GlyphAtlas.h"

namespace engine {

const GlyphAtlas::Slot* GlyphAtlas::Find(const Key& key) const {
    auto it = slots_.find(key);
    return it == slots_.end() ? nullptr : &it->second;
}

const GlyphAtlas::Slot& GlyphAtlas::Add(const Key& key, int width, int height, int left, int top) {
    Slot slot;
    slot.left = left;
    slot.top = top;
    const int w = width + 2 * kPadding, h = height + 2 * kPadding;
    if (width > 0 && height > 0 && w <= pageSize_ && h <= pageSize_) {
        if (pages_ == 0) pages_ = 1;
        // This check precedes the page check because it moves shelfY_, which that one reads.
        if (shelfX_ + w > pageSize_) {  // the shelf is full: the next one starts below it
            shelfY_ += shelfHeight_;
            shelfX_ = 0;
            shelfHeight_ = 0;
        }
        if (shelfY_ + h > pageSize_) {  // the page is full: a new one
            ++pages_;
            shelfX_ = shelfY_ = shelfHeight_ = 0;
        }
        slot.page = pages_ - 1;
        // On a fresh page a 10 by 12 picture takes 12 by 14 pixels and sits at (1, 1); the next
        // starts at x 13.
        slot.x = shelfX_ + kPadding;
        slot.y = shelfY_ + kPadding;
        slot.width = width;
        slot.height = height;
        slot.empty = false;
        shelfX_ += w;
        if (h > shelfHeight_) shelfHeight_ = h;
    }
    // Empty slots are stored too, so Find knows them next time.
    return slots_[key] = slot;
}

}  // namespace engine

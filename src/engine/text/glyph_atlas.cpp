#include "engine/text/glyph_atlas.h"

#include <algorithm>
#include <utility>

#include "engine/text/fonts.h"

namespace rilobix {
namespace {

constexpr int kPageSide = 1024;
constexpr int kMostPages = 4;
// Clear pixels around each glyph, for filtering to fade into.
constexpr int kMargin = 1;

}  // namespace

std::size_t GlyphAtlas::Hash::operator()(const Key& key) const {
  return std::hash<const Font*>()(key.font) ^
         ((std::size_t{key.glyph} * (kLargestSize + 1) + key.size) * kPhases + key.phase);
}

const GlyphAtlas::Entry& GlyphAtlas::find(const Key& key) {
  if (const auto known = entries_.find(key); known != entries_.end()) return known->second;
  Entry entry = render(key);
  return entries_[key] = std::move(entry);
}

GlyphAtlas::Entry GlyphAtlas::render(const Key& key) {
  const GlyphImage image = key.font->render(key.glyph, key.size, static_cast<float>(key.phase) / kPhases);
  const glm::ivec2 size = glm::ivec2(image.bitmap.width(), image.bitmap.height()) + 2 * kMargin;
  if (image.bitmap.empty() || size.x > kPageSide || size.y > kPageSide) return {};

  const glm::ivec2 place = reserve(size);
  page_->write(place.x + kMargin, place.y + kMargin, image.bitmap);
  const Vec2 low(image.left - kMargin, image.top + kMargin - size.y);
  const Vec2 low_on_page(place.x, kPageSide - place.y - size.y);
  return {page_,
          {low, low + Vec2(size)},
          {low_on_page / float{kPageSide}, (low_on_page + Vec2(size)) / float{kPageSide}},
          key.font->colored()};
}

glm::ivec2 GlyphAtlas::reserve(glm::ivec2 size) {
  if (cursor_.x + size.x > kPageSide) cursor_ = {0, shelf_bottom_};
  if (!page_ || cursor_.y + size.y > kPageSide) {
    // Forgetting is safe in the middle of a frame: draw lists keep the pages that they use.
    if (pages_++ % kMostPages == 0) entries_.clear();
    page_ = std::make_shared<Texture>(Bitmap(kPageSide, kPageSide), Texture::Mipmaps::kNo);
    cursor_ = {0, 0};
    shelf_bottom_ = 0;
  }
  shelf_bottom_ = std::max(shelf_bottom_, cursor_.y + size.y);
  return std::exchange(cursor_, {cursor_.x + size.x, cursor_.y});
}

}  // namespace rilobix

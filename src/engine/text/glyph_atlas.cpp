#include "engine/text/glyph_atlas.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "engine/text/fonts.h"

namespace rilobix {
namespace {

constexpr int kPageSide = 1024;
// A scene's text seldom fills a tenth of a page, so a page starts this many rows high and doubles as it
// fills.
constexpr int kFirstRows = 256;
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
  const Vec2 page_size(kPageSide, page_->height());
  const Vec2 low_on_page(place.x, page_size.y - place.y - size.y);
  return {page_,
          {low, low + Vec2(size)},
          {low_on_page / page_size, (low_on_page + Vec2(size)) / page_size},
          key.font->colored()};
}

void GlyphAtlas::grow_page(int rows) {
  const auto grown = std::make_shared<Texture>(Bitmap(kPageSide, rows), Texture::Mipmaps::kNo);
  grown->write(0, 0, page_->bitmap());
  // The rows keep their place from the top, and v counts from the bottom.
  const float old_rows = static_cast<float>(page_->height()), added = static_cast<float>(rows) - old_rows;
  for (auto& [key, entry] : entries_) {
    if (entry.page != page_) continue;
    entry.page = grown;
    for (float* v : {&entry.uv.min.y, &entry.uv.max.y})
      *v = (*v * old_rows + added) / static_cast<float>(rows);
  }
  // What was drawn from the old page keeps it until it is painted again.
  page_ = grown;
}

glm::ivec2 GlyphAtlas::reserve(glm::ivec2 size) {
  if (cursor_.x + size.x > kPageSide) cursor_ = {0, shelf_bottom_};
  const int rows_needed = cursor_.y + size.y;
  if (page_ && rows_needed > page_->height() && rows_needed <= kPageSide) {
    grow_page(static_cast<int>(std::bit_ceil(static_cast<unsigned>(rows_needed))));
  }
  if (!page_ || rows_needed > page_->height()) {
    // Forgetting is safe in the middle of a frame: draw lists keep the pages that they use.
    if (pages_++ % kMostPages == 0) entries_.clear();
    page_ = std::make_shared<Texture>(Bitmap(kPageSide, std::max(kFirstRows, size.y)), Texture::Mipmaps::kNo);
    cursor_ = {0, 0};
    shelf_bottom_ = 0;
  }
  shelf_bottom_ = std::max(shelf_bottom_, cursor_.y + size.y);
  return std::exchange(cursor_, {cursor_.x + size.x, cursor_.y});
}

}  // namespace rilobix

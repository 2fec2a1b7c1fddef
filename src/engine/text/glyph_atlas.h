#pragma once

#include <glm/ext/vector_int2.hpp>

#include <memory>
#include <unordered_map>

#include "engine/base/math.h"
#include "engine/render/texture.h"

namespace rilobix {

class Font;

// Keeps rendered glyphs in shared textures.
class GlyphAtlas {
 public:
  // A glyph is rendered for this many positions within a pixel, which keeps letters evenly spaced.
  static constexpr int kPhases = 3;
  static constexpr int kLargestSize = 256;

  struct Key {
    const Font* font;
    unsigned glyph;
    int size;  // Pixels to the em.
    int phase;

    bool operator==(const Key&) const = default;
  };

  struct Entry {
    std::shared_ptr<const Texture> page;  // None for a glyph without ink.
    Rect quad;                            // In pixels from the glyph's origin.
    Rect uv;
    bool colored = false;
  };

  // Valid until the next call.
  const Entry& find(const Key& key);

 private:
  struct Hash {
    std::size_t operator()(const Key& key) const;
  };

  Entry render(const Key& key);
  // The top-left pixel of a free area on the current page, which may be a new one.
  glm::ivec2 reserve(glm::ivec2 size);
  // Moves the current page and its glyphs to a taller one.
  void grow_page(int rows);

  std::unordered_map<Key, Entry, Hash> entries_;
  std::shared_ptr<Texture> page_;
  int pages_ = 0;
  glm::ivec2 cursor_;
  int shelf_bottom_ = 0;
};

}  // namespace rilobix

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lesson_scene/dictionary/records.h"

namespace rilobix::Pictionary {

// The variants of a dictionary, normalised once for the searches. Results point into that dictionary.
class WordIndex {
 public:
  // What the index keeps of each variant, normalised.
  struct Keys {
    std::string french;
    std::string translation;
    std::vector<std::string> forms;
  };
  // The keys of the variants in table order, and the variants' positions in that order sorted by id: what a
  // ready record keeps, so that its index is not made again.
  struct Made {
    std::vector<Keys> keys;
    std::vector<std::uint32_t> by_id;
  };

  explicit WordIndex(std::shared_ptr<const LangDic> dictionary);
  // Throws when `made` is not the index of that dictionary's variants: another count, or not an order.
  WordIndex(std::shared_ptr<const LangDic> dictionary, Made made);

  Made made() const;

  // Sorted by id.
  Variants variants() const;
  // Those whose French or translation contains the query, whatever the case and the blanks, in table order.
  Variants matching(std::string_view query) const;
  // Those that stand in the text as a word, in any of their forms, sorted by id.
  Variants occurring_in(std::string_view text) const;

 private:
  struct Entry {
    const wordVariant* variant;
    Keys keys;
  };

  std::shared_ptr<const LangDic> dictionary_;
  std::vector<Entry> entries_;
  std::vector<std::uint32_t> by_id_;
};

// The variants that contain the query as it is written, in the first theme whose name contains `theme_name`.
Variants matching_in_theme(const LangDic& dictionary, std::string_view theme_name, std::string_view query);

}  // namespace rilobix::Pictionary

#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lesson_scene/dictionary/records.h"

namespace rilobix::Pictionary {

// The variants of a dictionary, normalised once for the searches. Results point into that dictionary.
class WordIndex {
 public:
  explicit WordIndex(std::shared_ptr<const LangDic> dictionary);

  // Sorted by id.
  Variants variants() const;
  // Those whose French or translation contains the query, whatever the case and the blanks, in table order.
  Variants matching(std::string_view query) const;
  // Those that stand in the text as a word, in any of their forms, sorted by id.
  Variants occurring_in(std::string_view text) const;

 private:
  struct Entry {
    const wordVariant* variant;
    std::string french;
    std::string translation;
    std::vector<std::string> forms;
  };

  std::shared_ptr<const LangDic> dictionary_;
  std::vector<Entry> entries_;
  std::vector<std::size_t> by_id_;
};

// The variants that contain the query as it is written, in the first theme whose name contains `theme_name`.
Variants matching_in_theme(const LangDic& dictionary, std::string_view theme_name, std::string_view query);

}  // namespace rilobix::Pictionary

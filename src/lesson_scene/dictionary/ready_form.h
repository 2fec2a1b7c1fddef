#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/files.h"
#include "lesson_scene/dictionary/records.h"
#include "lesson_scene/dictionary/word_index.h"

// The ready form of a record: what its YAML file gives, and its word index, in a form that is read without
// parsing, kept in the cache folder after the first reading. It names the file that it was made from and
// holds that file's stamp, and checks of the rest: one that is damaged, made by another version of the app,
// for another file or from a version of the file that has changed since is not used, and is made again.
namespace rilobix::Pictionary::ready_form {

// A record's fields but its language, an asset, which stays the text of its reference.
struct Ready {
  LangDic record;
  std::string language;  // empty for none
  WordIndex::Made index;
};

std::string encode(const Ready& ready, const std::filesystem::path& source, const files::Stamp& stamp);
// Only the language, for a choice among records, when `bytes` are the ready form of `source` as `stamp` is.
std::optional<std::string> language_in(std::string_view bytes, const std::filesystem::path& source,
                                       const files::Stamp& stamp);
// The whole record on the same condition.
std::optional<Ready> decode(std::string_view bytes, const std::filesystem::path& source,
                            const files::Stamp& stamp);

// Where the ready form of `source` is kept within `cache`.
std::filesystem::path path_in(const std::filesystem::path& cache, const std::filesystem::path& source);

}  // namespace rilobix::Pictionary::ready_form

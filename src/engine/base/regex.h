#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rilobix {

// A compiled Unicode regular expression. A search that runs away gives up and throws.
class Regex {
 public:
  enum class Case { sensitive, ignored };

  struct Match {
    std::size_t index = 0;            // in characters
    std::vector<std::string> groups;  // the whole match, then each group

    const std::string& value() const { return groups.front(); }
  };

  // Throws when the pattern is not valid.
  explicit Regex(std::string_view pattern, Case letter_case = Case::sensitive);

  // A pattern that matches exactly `literal`, also inside a character class.
  static std::string escape(std::string_view literal);

  bool found_in(std::string_view text) const { return find(text).has_value(); }
  std::optional<Match> find(std::string_view text) const;
  std::vector<Match> find_all(std::string_view text) const;
  // `replacement` may name groups as $1, $2.
  std::string replace_all(std::string_view text, std::string_view replacement) const;

 private:
  struct Compiled;
  std::vector<Match> search(std::string_view text, std::size_t limit) const;

  std::shared_ptr<const Compiled> compiled_;
};

}  // namespace rilobix

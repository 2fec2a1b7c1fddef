#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rilobix {

// A value of a YAML file that remembers where it stands. Reading it as the wrong kind throws an Error that
// starts with the file and line.
class Node {
 public:
  enum class Kind { null, scalar, list, map };

  // `file` is the name that errors show.
  static Node parse(std::string_view yaml, std::string file);

  bool is_null() const { return kind_ == Kind::null; }
  bool is_scalar() const { return kind_ == Kind::scalar; }
  bool is_list() const { return kind_ == Kind::list; }
  bool is_map() const { return kind_ == Kind::map; }

  const std::string& as_text() const;
  bool as_bool() const;
  int as_int() const;
  double as_double() const;
  float as_float() const { return static_cast<float>(as_double()); }

  // A null reads as an empty list or map. The entries of a map are in file order and each has its key().
  const std::vector<Node>& items() const;
  const std::vector<Node>& entries() const;
  const std::string& key() const { return key_; }
  const Node* find(std::string_view key) const;
  const Node& at(std::string_view key) const;
  void allow_only(std::initializer_list<std::string_view> keys) const;

  // "M1_L2.yaml:14"
  std::string where() const;
  [[noreturn]] void fail(std::string_view message) const;

 private:
  friend class NodeBuilder;

  Kind kind_ = Kind::null;
  int line_ = 0;
  std::shared_ptr<const std::string> file_;
  std::string key_;
  std::string text_;
  std::vector<Node> children_;
};

}  // namespace rilobix

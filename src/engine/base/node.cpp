/*
 * Turns the first document of a YAML text into a tree of nodes, then answers typed reads of it.
 * The parser sends events; containers still being read wait on a stack, and a finished value goes
 * through add(), which puts it into its parent or makes it the root. Aliases are stored as full
 * copies of the anchored value, so the branches of a finished tree do not depend on each other.
 * The nodes share one string for the file name, which errors show with the line.
 */
#include "engine/base/node.h"

#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/exceptions.h>
#include <yaml-cpp/parser.h>

#include <algorithm>
#include <map>
#include <optional>
#include <sstream>

#include "engine/base/error.h"
#include "engine/base/text.h"

namespace rilobix {

namespace {

// Far beyond what a scene holds, and small enough that a crafted file is refused in little memory and time:
// aliases that copy each other ten times over would otherwise grow without end.
constexpr std::size_t kMostCopiedValues = 100'000;
constexpr std::size_t kLongestValue = 64 << 10;  // bytes

}  // namespace

// Grows a Node tree from the parser's events.
class NodeBuilder final : public YAML::EventHandler {
 public:
  // An empty stream sends no value, and the root then stays this null node, so it needs the file
  // name for its errors.
  explicit NodeBuilder(std::string file) : file_(std::make_shared<const std::string>(std::move(file))) {
    root_.file_ = file_;
  }

  Node take() { return std::move(root_); }

  void OnDocumentStart(const YAML::Mark&) override {}
  void OnDocumentEnd() override {}
  void OnNull(const YAML::Mark& mark, YAML::anchor_t anchor) override {
    add(make(Node::Kind::null, mark), anchor);
  }
  void OnAlias(const YAML::Mark& mark, YAML::anchor_t anchor) override {
    const auto found = anchors_.find(anchor);
    // add() records an anchor once its value is complete, so an alias met earlier, as in &a [*a],
    // finds none.
    if (found == anchors_.end()) make(Node::Kind::null, mark).fail("an alias stands inside its own anchor");
    // Counted before the copy is made.
    if ((copied_ += found->second.values) > kMostCopiedValues)
      make(Node::Kind::null, mark)
          .fail(fmt::format("the aliases copy more than {} values", kMostCopiedValues));
    // The size of the copy goes to the parent too. If &a holds 4 values and &b is a list of ten
    // *a, then *b counts as 41.
    add(found->second.node, YAML::NullAnchor, found->second.values);
  }
  void OnScalar(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                const std::string& value) override {
    Node node = make(Node::Kind::scalar, mark);
    if (value.size() > kLongestValue) {
      // Rounded up, so 65537 bytes show as 65 KB and not as the permitted 64.
      node.fail(fmt::format("a value may hold {} KB, and this one holds {} KB", kLongestValue >> 10,
                            (value.size() + 1023) >> 10));
    }
    node.text_ = value;
    add(std::move(node), anchor);
  }
  void OnSequenceStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                       YAML::EmitterStyle::value) override {
    open_.push_back({make(Node::Kind::list, mark), anchor});
  }
  void OnSequenceEnd() override { close(); }
  void OnMapStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                  YAML::EmitterStyle::value) override {
    open_.push_back({make(Node::Kind::map, mark), anchor});
  }
  void OnMapEnd() override { close(); }

 private:
  struct Open {
    Node node;
    YAML::anchor_t anchor;
    std::optional<Node> key;
    // For a map the keys count as well: {a: 1} makes 3.
    std::size_t values = 1;  // itself and all that it holds
  };
  struct Anchored {
    Node node;
    std::size_t values;
  };

  Node make(Node::Kind kind, const YAML::Mark& mark) const {
    Node node;
    node.kind_ = kind;
    // Marks count lines from 0.
    node.line_ = mark.line + 1;
    node.file_ = file_;
    return node;
  }

  void close() {
    Open finished = std::move(open_.back());
    // Taken off the stack before add(), which expects the parent on top.
    open_.pop_back();
    add(std::move(finished.node), finished.anchor, finished.values);
  }

  void add(Node node, YAML::anchor_t anchor, std::size_t values = 1) {
    // Copied before the key is set, so an alias elsewhere does not bring this entry's key along.
    if (anchor != YAML::NullAnchor) anchors_[anchor] = {node, values};
    if (open_.empty()) {
      root_ = std::move(node);
      return;
    }
    Open& parent = open_.back();
    parent.values += values;
    if (parent.node.is_map()) {
      // Inside a map, keys and values arrive in turn, and a stored key says that its value is due.
      // as_text() refuses a key that is a list, a map or null.
      if (!parent.key) {
        if (parent.node.find(node.as_text())) node.fail(fmt::format("\"{}\" is given twice", node.text_));
        parent.key = std::move(node);
        return;
      }
      // The entry takes the line of its key, so errors about a value that starts further down
      // point to the key.
      node.key_ = std::move(parent.key->text_);
      node.line_ = parent.key->line_;
      parent.key.reset();
    }
    parent.node.children_.push_back(std::move(node));
  }

  std::shared_ptr<const std::string> file_;
  std::vector<Open> open_;
  std::map<YAML::anchor_t, Anchored> anchors_;
  std::size_t copied_ = 0;
  Node root_;
};

Node Node::parse(std::string_view yaml, std::string file) {
  if (!text::is_valid(yaml)) {
    const auto lines = text::lines(yaml);
    throw Error("{}:{}: not valid UTF-8", file,
                std::ranges::find_if_not(lines, text::is_valid) - lines.begin() + 1);
  }
  NodeBuilder builder(file);
  try {
    std::istringstream stream{std::string(yaml)};
    YAML::Parser(stream).HandleNextDocument(builder);
  } catch (const YAML::Exception& failure) {
    throw Error("{}:{}: {}", file, failure.mark.line + 1, failure.msg);
  }
  return builder.take();
}

const std::string& Node::as_text() const {
  if (!is_scalar()) fail("expected a single value");
  return text_;
}

bool Node::as_bool() const {
  // as_text() comes first: it refuses what is not a scalar, and text_ can then be read directly.
  // Other spellings, such as yes or True, are refused.
  if (as_text() != "true" && text_ != "false") fail(fmt::format("expected true or false, not \"{}\"", text_));
  return text_ == "true";
}

int Node::as_int() const {
  const auto value = text::parse_int(as_text());
  if (!value) fail(fmt::format("expected a whole number, not \"{}\"", text_));
  return *value;
}

double Node::as_double() const {
  const auto value = text::parse_double(as_text());
  if (!value) fail(fmt::format("expected a number, not \"{}\"", text_));
  return *value;
}

const std::vector<Node>& Node::items() const {
  if (!is_list() && !is_null()) fail("expected a list");
  return children_;
}

const std::vector<Node>& Node::entries() const {
  if (!is_map() && !is_null()) fail("expected keys with values");
  return children_;
}

const Node* Node::find(std::string_view key) const {
  for (const Node& entry : entries()) {
    // Points into children_, so it holds for as long as this node lives unchanged.
    if (entry.key_ == key) return &entry;
  }
  return nullptr;
}

const Node& Node::at(std::string_view key) const {
  const Node* entry = find(key);
  if (!entry) fail(fmt::format("\"{}\" is missing", key));
  return *entry;
}

void Node::allow_only(std::initializer_list<std::string_view> keys) const {
  for (const Node& entry : entries()) {
    if (std::ranges::find(keys, entry.key_) != keys.end()) continue;
    const std::vector<std::string> known(keys.begin(), keys.end());
    entry.fail(fmt::format("unknown key \"{}\"{}", entry.key_, text::suggestion(entry.key_, known)));
  }
}

std::string Node::where() const { return fmt::format("{}:{}", file_ ? *file_ : "?", line_); }

void Node::fail(std::string_view message) const { throw Error("{}: {}", where(), message); }

}  // namespace rilobix

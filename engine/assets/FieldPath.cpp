/*
 * Sets a single field deep inside a component by letting the component describe its own fields to
 * a visitor that ignores all but one. ParsePath cuts the path into steps, and FieldPathVisitor
 * takes one step per level, making a new visitor for the rest each time it enters a list element
 * or a record. At the last step the field goes to a JsonFieldReader, which reads the value. Faults
 * in the path travel back through one shared string, while faults in the value are added by the
 * reader itself.
 */
#include "engine/assets/FieldPath.h"

#include <charconv>
#include <optional>
#include <span>
#include <variant>

#include "engine/scene/Component.h"

namespace kb {

namespace {

using nlohmann::json;

// A field name, or an index into the list the previous step named.
using Step = std::variant<std::string, std::size_t>;

// Cuts "clips[2].tracks[1].keys" into "clips", 2, "tracks", 1, "keys". A path that parses begins
// with a name, which ReadFieldAt relies on when it takes the first step as a string.
std::optional<std::vector<Step>> ParsePath(std::string_view path) {
  std::vector<Step> steps;
  std::size_t at = 0;
  // The bound includes the end of the text so that an empty path or a trailing dot goes round once
  // more, finds an empty name and is refused.
  while (at <= path.size()) {
    const std::size_t end = std::min(path.find_first_of(".[", at), path.size());
    if (end == at) return std::nullopt;
    steps.emplace_back(std::string(path.substr(at, end - at)));
    at = end;
    while (at < path.size() && path[at] == '[') {
      const std::size_t close = path.find(']', at);
      if (close == std::string_view::npos) return std::nullopt;
      std::size_t index = 0;
      const char* first = path.data() + at + 1;
      const char* last = path.data() + close;
      auto [stop, ec] = std::from_chars(first, last, index);
      // The digits must fill the brackets, so "[]", "[-1]", "[2x]" and a number too large for the
      // index are all refused.
      if (ec != std::errc() || stop != last || first == last) return std::nullopt;
      steps.emplace_back(index);
      at = close + 1;
    }
    if (at == path.size()) return steps;
    if (path[at] != '.') return std::nullopt;
    ++at;
  }
  return std::nullopt;
}

// Walks the fields down the steps and hands the field at the end to `leaf`. At each level it
// answers to one name: the step's, or "" for the element of a list it was sent into.
class FieldPathVisitor final : public FieldVisitor {
 public:
  // `want`, `rest`, `leaf` and `error` are held by view or reference and must outlive the visitor;
  // `rest` leaves out the step being matched.
  FieldPathVisitor(std::string_view want, std::span<const Step> rest, FieldVisitor& leaf, std::string& error)
      : want_(want), rest_(rest), leaf_(leaf), error_(error) {}

  bool Found() const { return found_; }

  void Field(std::string_view n, bool& v) override { Leaf(n, [&] { leaf_.Field(n, v); }); }
  void Field(std::string_view n, int& v) override { Leaf(n, [&] { leaf_.Field(n, v); }); }
  void Field(std::string_view n, float& v) override { Leaf(n, [&] { leaf_.Field(n, v); }); }
  void Field(std::string_view n, std::string& v) override { Leaf(n, [&] { leaf_.Field(n, v); }); }
  void Field(std::string_view n, Vector2& v) override { Leaf(n, [&] { leaf_.Field(n, v); }); }
  void Field(std::string_view n, Vector3& v) override { Leaf(n, [&] { leaf_.Field(n, v); }); }
  void Field(std::string_view n, Quaternion& v) override { Leaf(n, [&] { leaf_.Field(n, v); }); }
  void Field(std::string_view n, Color& v) override { Leaf(n, [&] { leaf_.Field(n, v); }); }
  void Field(std::string_view n, ActionList& v) override { Leaf(n, [&] { leaf_.Field(n, v); }); }
  void Reference(std::string_view n, RefBase& ref, const RefKind& kind) override {
    Leaf(n, [&] { leaf_.Reference(n, ref, kind); });
  }
  void Enum(std::string_view n, int& v, std::span<const std::string_view> names) override {
    Leaf(n, [&] { leaf_.Enum(n, v, names); });
  }

  // For "clips[2].length" the visitor wanting "clips" takes the 2 here and sends an element
  // visitor wanting "" with "length" left over. With no steps left the list is handed over whole.
  void List(std::string_view n, ListAccess& list) override {
    if (!Matches(n)) return;
    if (rest_.empty()) return leaf_.List(n, list);
    const std::size_t* index = std::get_if<std::size_t>(&rest_.front());
    if (!index) return Fail("is a list; name an element as [i]");
    // An index has to name an existing element, so a path cannot lengthen a list.
    if (*index >= list.Size()) return Fail("has " + std::to_string(list.Size()) + " elements, no [" + std::to_string(*index) + "]");
    FieldPathVisitor element("", rest_.subspan(1), leaf_, error_);
    list.VisitElement(*index, element);
  }

  void Record(std::string_view n, const std::function<void(FieldVisitor&)>& fields) override {
    if (!Matches(n)) return;
    if (rest_.empty()) return leaf_.Record(n, fields);
    const std::string* name = std::get_if<std::string>(&rest_.front());
    if (!name) return Fail("is a record, not a list");
    FieldPathVisitor inner(*name, rest_.subspan(1), leaf_, error_);
    fields(inner);
    // An error set deeper down is kept, being closer to the fault.
    if (!inner.Found() && error_.empty()) error_ = "no field \"" + *name + "\" there";
  }

 private:
  // Answers once: after the first field of the wanted name, later ones are ignored. found_ means
  // the name was met, not that the value could be read.
  bool Matches(std::string_view n) {
    if (n != want_ || found_) return false;
    found_ = true;
    return true;
  }
  template <class F>
  void Leaf(std::string_view n, F forward) {
    if (!Matches(n)) return;
    // Steps left over mean the path goes on past a value that has no parts here; vectors and
    // colours count as such, so "position.x" is refused.
    if (rest_.empty()) forward();
    else Fail("is a single value");
  }
  void Fail(const std::string& why) {
    if (error_.empty()) error_ = (want_.empty() ? "the element" : "\"" + std::string(want_) + "\"") + " " + why;
  }

  std::string_view want_;
  std::span<const Step> rest_;
  FieldVisitor& leaf_;
  std::string& error_;
  bool found_ = false;
};

}  // namespace

void ReadFieldAt(Component& component, std::string_view path, const json& value, RefCodec& codec,
                 const std::string& place, std::vector<std::string>& errors) {
  const std::optional<std::vector<Step>> steps = ParsePath(path);
  if (!steps) {
    errors.push_back(place + ": \"" + std::string(path) + "\" is not a field path such as clips[2].length");
    return;
  }
  // The leaf reads the value as the field it names, or as the list element it indexes.
  const auto* last = std::get_if<std::string>(&steps->back());
  // For "part.weight" and 3 this makes {"weight": 3}, because the leaf is asked for "weight" by
  // name. For "numbers[0]" the value stays a bare 3, as an element has no name.
  const json wrapped = last ? json{{*last, value}} : value;
  std::string readerPlace = place;
  // The reader's place stops short of a final name but includes a final index: "clips[2].length"
  // adds ".clips[2]", "numbers[0]" adds ".numbers[0]", and plain "count" adds nothing.
  if (const std::size_t dot = path.rfind('.'); last && dot != std::string_view::npos)
    readerPlace += "." + std::string(path.substr(0, dot));
  else if (!last)
    readerPlace += "." + std::string(path);
  JsonFieldReader leaf(wrapped, codec, readerPlace, errors);

  std::string error;
  FieldPathVisitor top(std::get<std::string>(steps->front()), std::span(*steps).subspan(1), leaf, error);
  component.Fields(top);
  if (!top.Found()) error = "unknown field \"" + std::get<std::string>(steps->front()) + "\"";
  if (!error.empty()) errors.push_back(place + "." + std::string(path) + ": " + error);
}

}  // namespace kb

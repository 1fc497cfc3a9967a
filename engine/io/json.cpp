/*
 * Parses JSON text under a nesting cap, writes values compactly and checks text for UTF-8.
 * ParseJson feeds the library's parser events to a builder that keeps a stack of the open
 * containers and puts each value into the innermost one. An event that returns false stops the
 * parse, and the builder then holds the reason, either the parser's message or its own about
 * depth.
 */
#include "engine/io/json.h"

#include <cstdint>
#include <vector>

#include "engine/core/outside_text.h"

namespace engine {

namespace {

// Builds the value from the parser's events, like the library's own DOM builder, but stops the
// parse as soon as the nesting passes the cap.
class DepthLimitedBuilder final : public nlohmann::json_sax<Json> {
 public:
  explicit DepthLimitedBuilder(int maxDepth) : maxDepth_(maxDepth) {}

  Json& Root() { return root_; }
  const std::string& Error() const { return error_; }

  bool null() override { return Add(nullptr); }
  bool boolean(bool value) override { return Add(value); }
  bool number_integer(number_integer_t value) override { return Add(value); }
  bool number_unsigned(number_unsigned_t value) override { return Add(value); }
  bool number_float(number_float_t value, const string_t&) override { return Add(value); }
  bool string(string_t& value) override { return Add(std::move(value)); }
  bool binary(binary_t& value) override { return Add(Json::binary(std::move(value))); }

  bool start_object(std::size_t) override { return Open(Json::object()); }
  // The name waits here for the value that follows. A nested object may overwrite it, since its
  // container has been placed by then.
  bool key(string_t& value) override {
    key_ = std::move(value);
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(Json::array()); }
  bool end_array() override { return Close(); }

  bool parse_error(std::size_t, const std::string&,
                   const nlohmann::detail::exception& exception) override {
    error_ = exception.what();
    return false;
  }

 private:
  // Returns where the value landed. Object members keep the last of duplicate names, in the
  // place of the first, as the library does.
  Json* Place(Json&& value) {
    if (open_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    Json& parent = *open_.back();
    if (parent.is_array()) {
      parent.push_back(std::move(value));
      return &parent.back();
    }
    // operator[] finds an existing member or appends one, so {"a":1,"b":2,"a":3} ends as a=3, b=2.
    Json& slot = parent[key_];
    slot = std::move(value);
    return &slot;
  }

  bool Add(Json&& value) {
    Place(std::move(value));
    return true;
  }

  bool Open(Json&& container) {
    // Checked before the push: with a cap of 2, "[[1]]" passes, but a third "[" finds two
    // containers open and is refused. Scalars add no depth.
    if (static_cast<int>(open_.size()) >= maxDepth_) {
      error_ = "nesting deeper than " + std::to_string(maxDepth_) + " levels";
      return false;
    }
    open_.push_back(Place(std::move(container)));
    return true;
  }

  bool Close() {
    open_.pop_back();
    return true;
  }

  int maxDepth_;
  Json root_;
  // Points into root_ and the containers below it. A container grows only while it is innermost,
  // after its earlier children have closed and been popped, so growth never moves a value that is
  // still pointed at.
  std::vector<Json*> open_;
  std::string key_;
  std::string error_;
};

}  // namespace

JsonParseResult ParseJson(std::string_view text, int maxDepth) {
  JsonParseResult result;
  DepthLimitedBuilder builder(maxDepth);
  // On failure the partly built root is dropped with the builder and the result's value stays
  // null.
  if (Json::sax_parse(text.begin(), text.end(), &builder)) {
    result.ok = true;
    result.value = std::move(builder.Root());
  } else {
    result.error = builder.Error().empty() ? "not valid JSON" : builder.Error();
  }
  return result;
}

std::string DumpCompact(const Json& value) {
  // An indent of -1 selects the one-line form, and the false leaves non-ASCII characters
  // unescaped.
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool IsValidUtf8(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    const Utf8Sequence sequence = ReadUtf8Sequence(text, pos);
    if (!sequence.valid) return false;
    pos += sequence.length;
  }
  return true;
}

}  // namespace engine

/*
 * Resolves the names a file uses into nodes, templates and content records, and turns a failure
 * into an error carrying the file, line and current label. Node paths are searched in the tree of
 * the file itself, while templates and content go through the environment. Template lookups also
 * keep the nesting record up to date: the depth of this file goes in with the lookup, and the
 * depth the template reaches comes back to widen the total.
 */
#include "engine/data/parse_context.h"

#include <algorithm>

#include "engine/data/template_library.h"
#include "engine/data/yaml_tree.h"

namespace engine {

void ParseContext::Error(int line, std::string message, int column) {
  errors_.push_back({file_, line, label_, std::move(message), column});
}

void ParseContext::Error(const YamlNode& at, std::string message) {
  Error(at.line, std::move(message), at.column);
}

std::optional<std::size_t> ParseContext::FindNode(std::string_view path, int line) {
  // A template whose tree has no root falls back to the top-node search, which finds nothing, so
  // the path is reported instead of front() being called on an empty list.
  const bool inTemplate = root_ == PathRoot::TemplateRoot && !nodes_.roots.empty();
  if (inTemplate && path == ".") return nodes_.roots.front();
  const std::optional<std::size_t> found = FindInBlueprint(
      nodes_, path, inTemplate ? std::optional(nodes_.roots.front()) : std::nullopt);
  if (found) return found;
  Error(line, "no node at path '" + std::string(path) + "'");
  return std::nullopt;
}

std::shared_ptr<const void> ParseContext::FindContent(std::type_index type, std::string_view name,
                                                      int line) {
  if (!environment_.content || !environment_.content->find) {
    Error(line, "content record '" + std::string(name) +
                    "' cannot be looked up: no content resolver is installed");
    return nullptr;
  }
  const ContentResolver& resolver = *environment_.content;
  std::shared_ptr<const void> found = resolver.find(type, name);
  if (found) return found;
  std::string why = resolver.whyMissing ? resolver.whyMissing(type, name) : std::string();
  // The resolver's own explanation wins; the plain message is used when it has none to give.
  Error(line, why.empty() ? "no content record '" + std::string(name) + "'" : std::move(why));
  return nullptr;
}

const Template* ParseContext::FindTemplate(std::string_view key, int line) {
  return LookUpTemplate(key, line, TemplateUse::Field, 1);
}

// At level 3 of a file read with 0 levels above, the step is 2; if the template then goes 4 levels
// deep, this file's levels become at least 6.
const TemplateFile* ParseContext::FindTemplateToInstantiate(std::string_view key, int line,
                                                            int level) {
  // The template's root takes the instance's place, and the template counts one level.
  return LookUpTemplate(key, line, TemplateUse::Instance, level - 1);
}

const TemplateFile* ParseContext::LookUpTemplate(std::string_view key, int line, TemplateUse use,
                                                 int step) {
  if (!environment_.templates) {
    Error(line, "template '" + std::string(key) + "' cannot be looked up: no template library");
    return nullptr;
  }
  const TemplateLibrary::Lookup found =
      environment_.templates->Resolve(key, nesting_.levelsAbove + step);
  switch (found.status) {
    case TemplateLibrary::Status::Ready:
      // A maximum, since templates side by side overlap in depth rather than add up.
      nesting_.levels = std::max(nesting_.levels, step + found.levels);
      return found.file;
    case TemplateLibrary::Status::Loading:
      // A field may name a template that is still being read (a template whose component
      // makes copies of itself); an instance cannot contain itself.
      if (use == TemplateUse::Field) return found.file;
      Error(line, "template '" + std::string(key) + "' contains an instance of itself");
      return nullptr;
    case TemplateLibrary::Status::TooDeep: {
      // The refusal depends on levelsAbove, so the same file may pass when read from higher up;
      // the flag lets the caller tell this from an ordinary error.
      nesting_.ranOut = true;
      const std::string limit = std::to_string(kMaxYamlNesting);
      Error(line, use == TemplateUse::Instance
                      ? "nested more than " + limit + " levels deep through template '" +
                            std::string(key) + "'"
                      : "template '" + std::string(key) + "' goes more than " + limit +
                            " levels deep, counting the templates it brings in");
      return nullptr;
    }
    case TemplateLibrary::Status::Missing:
      Error(line, "no template '" + std::string(key) + "' in the assets");
      return nullptr;
    case TemplateLibrary::Status::Broken:
      Error(line, "template '" + std::string(key) + "' has errors");
      // Its own errors once per file, however often the file names it.
      if (found.errors && brokenTemplatesReported_.emplace(key).second)
        errors_.insert(errors_.end(), found.errors->begin(), found.errors->end());
      return nullptr;
  }
  return nullptr;
}

}  // namespace engine

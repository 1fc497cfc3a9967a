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

namespace {

// The first child of that name; the same rule as SceneNode::Find, so a path means in a file
// what it means at run time.
std::optional<std::size_t> FindAmong(const NodeTreeBlueprint& nodes,
                                     const std::vector<std::size_t>& candidates,
                                     std::string_view name) {
  for (std::size_t index : candidates)
    if (nodes.nodes[index].name == name) return index;
  return std::nullopt;
}

}  // namespace

std::optional<std::size_t> ParseContext::FindNode(std::string_view path, int line) {
  if (root_ == PathRoot::TemplateRoot && path == ".") {
    if (!nodes_.roots.empty()) return nodes_.roots.front();
  } else if (!path.empty()) {
    std::string_view rest = path;
    std::optional<std::size_t> at;
    if (root_ == PathRoot::TemplateRoot && !nodes_.roots.empty()) at = nodes_.roots.front();
    bool found = true;
    while (found && !rest.empty()) {
      const std::size_t slash = rest.find('/');
      const std::string_view part = rest.substr(0, slash);
      rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
      at = FindAmong(nodes_, at ? nodes_.nodes[*at].children : nodes_.roots, part);
      found = at.has_value() && (slash == std::string_view::npos || !rest.empty());
    }
    if (found && at) return at;
  }
  Error(line, "no node at path '" + std::string(path) + "'");
  return std::nullopt;
}

std::shared_ptr<const void> ParseContext::FindContent(std::type_index type, std::string_view name,
                                                      int line) {
  if (!environment_.content || !*environment_.content) {
    Error(line, "content record '" + std::string(name) +
                    "' cannot be looked up: no content resolver is installed");
    return nullptr;
  }
  std::shared_ptr<const void> found = (*environment_.content)(type, name);
  if (!found) Error(line, "no content record '" + std::string(name) + "'");
  return found;
}

const Template* ParseContext::FindTemplate(std::string_view key, int line) {
  return LookUpTemplate(key, line, TemplateUse::Field, 1);
}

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
      nesting_.levels = std::max(nesting_.levels, step + found.levels);
      return found.file;
    case TemplateLibrary::Status::Loading:
      // A field may name a template that is still being read (a template whose component
      // makes copies of itself); an instance cannot contain itself.
      if (use == TemplateUse::Field) return found.file;
      Error(line, "template '" + std::string(key) + "' contains an instance of itself");
      return nullptr;
    case TemplateLibrary::Status::TooDeep: {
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

#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/data/content_resolver.h"
#include "engine/data/data_error.h"
#include "engine/data/node_blueprint.h"

namespace engine {

class AssetCatalogue;
class ComponentRegistry;
class Template;
class TemplateFile;
class TemplateLibrary;
class YamlNode;

// What a file is read against. The template library and the content resolver may be absent;
// references to templates or content records are then errors.
struct ParseEnvironment {
  const ComponentRegistry* registry = nullptr;
  const AssetCatalogue* catalogue = nullptr;
  TemplateLibrary* templates = nullptr;
  const ContentResolver* content = nullptr;
};

// How deep a file sits among the files that bring it in, and how deep it goes, in levels of
// lists and maps (the document's own map is level 1). Nesting counts across templates: an
// instance's template goes on at the instance's level, counting the template itself as one
// more, and the template a field names sits one level below the file of the field. Bounding
// the levels bounds how deep templates can bring in templates, and so the reading's stack.
struct FileNesting {
  int levelsAbove = 0;  // given: 0 for a scene, or for a template read for itself
  int levels = 0;       // found: the file's own levels and those its templates bring in
  bool ranOut = false;  // found: something was refused for the levels it would reach
};

// Where node paths of a file start: a scene's paths name one of its top nodes first; a
// template's start at its root, which is "." itself.
enum class PathRoot { SceneTop, TemplateRoot };

// What a field kind's reader sees while it reads a value: where errors go (with the file, the
// line and the field being read), the assets and the nodes of the file. The whole node tree of
// the file is known by then, so references are checked as they are read.
class ParseContext {
 public:
  ParseContext(const ParseEnvironment& environment, std::string file, PathRoot root,
               const NodeTreeBlueprint& nodes, DataErrors& errors, FileNesting& nesting)
      : environment_(environment),
        file_(std::move(file)),
        root_(root),
        nodes_(nodes),
        errors_(errors),
        nesting_(nesting) {}

  const std::string& File() const { return file_; }
  // Whether the file is a template's (its paths start at its root).
  bool InTemplate() const { return root_ == PathRoot::TemplateRoot; }

  // Records an error at `line` (and `column`, when known) for the field being read.
  void Error(int line, std::string message, int column = 0);
  // The same at where `at` was written.
  void Error(const YamlNode& at, std::string message);
  std::size_t ErrorCount() const { return errors_.size(); }

  // "Inbox.messages[2]": the field being read, for messages.
  const std::string& Label() const { return label_; }
  void SetLabel(std::string label) { label_ = std::move(label); }

  // "[2]", for the label of a list element.
  static std::string IndexSuffix(std::size_t index) {
    std::string suffix = "[";
    suffix += std::to_string(index);
    suffix += ']';
    return suffix;
  }

  // Extends the label while it lives: "[2]" for a list element, ".anchor" for a part.
  class LabelScope {
   public:
    LabelScope(ParseContext& context, std::string_view suffix)
        : context_(context), length_(context.label_.size()) {
      context_.label_ += suffix;
    }
    ~LabelScope() { context_.label_.resize(length_); }
    LabelScope(const LabelScope&) = delete;
    LabelScope& operator=(const LabelScope&) = delete;

   private:
    ParseContext& context_;
    std::size_t length_;
  };

  const ComponentRegistry& Registry() const { return *environment_.registry; }
  const AssetCatalogue& Catalogue() const { return *environment_.catalogue; }

  // Each reports its own error and returns null (or nothing) when the thing is not there.
  // A template named by a field:
  const Template* FindTemplate(std::string_view key, int line);
  // A template to place an instance of, the instance being written at `level` of this file:
  const TemplateFile* FindTemplateToInstantiate(std::string_view key, int line, int level);
  std::shared_ptr<const void> FindContent(std::type_index type, std::string_view name, int line);
  std::optional<std::size_t> FindNode(std::string_view path, int line);

  const NodeBlueprint& Node(std::size_t index) const { return nodes_.nodes[index]; }

 private:
  enum class TemplateUse { Field, Instance };
  // `step`: the levels between this file's document and the template's.
  const TemplateFile* LookUpTemplate(std::string_view key, int line, TemplateUse use, int step);

  const ParseEnvironment& environment_;
  std::string file_;
  PathRoot root_;
  const NodeTreeBlueprint& nodes_;
  DataErrors& errors_;
  FileNesting& nesting_;
  std::string label_;
  std::set<std::string, std::less<>> brokenTemplatesReported_;
};

}  // namespace engine

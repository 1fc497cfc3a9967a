/*
 * Turns the text of a scene or template file into a flat list of nodes, linked to their parents
 * and children by index. The parse functions lead to a parser that reads the YAML tree, adds nodes
 * and copies of template nodes, and queues the components it meets; once the tree stands, it reads
 * the queued components' fields. Problems are appended to the caller's error list and reading goes
 * on where it can, so a parse succeeds only if nothing was appended. On failure the blueprint may
 * be left partly filled. Two helpers load a file's text under a size limit and make its label for
 * messages.
 */
#include "engine/data/file_parser.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/data/component_registry.h"
#include "engine/data/field_reading.h"
#include "engine/data/rect_reader.h"
#include "engine/data/template_file.h"
#include "engine/data/yaml_tree.h"
#include "engine/io/asset_catalogue.h"
#include "engine/io/text_file.h"

namespace engine {

namespace {

constexpr std::size_t kMaxFieldsListed = 12;

// Builds the hint for an unknown field. A type with exactly 12 fields is listed in full; a 13th
// turns the rest into ", ...".
std::string FieldList(const ComponentType& type) {
  std::string list;
  std::size_t count = 0;
  for (const FieldInfo& field : type.Fields()) {
    if (count++ == kMaxFieldsListed) {
      list += ", ...";
      break;
    }
    list += (list.empty() ? "" : ", ") + field.name;
  }
  return list.empty() ? type.Name() + " has no fields" : type.Name() + " has " + list;
}

// A file is read in two passes: first the node tree (names, flags, rects, component types,
// template instances), then the components' values, so that every reference can be checked
// against the whole tree as soon as it is read.
class FileParser {
 public:
  FileParser(const ParseEnvironment& environment, const std::string& file, PathRoot root,
             FileNesting& nesting, NodeTreeBlueprint& blueprint, DataErrors& errors)
      : environment_(environment),
        blueprint_(blueprint),
        errors_(errors),
        firstError_(errors.size()),
        nesting_(nesting),
        context_(environment, file, root, blueprint, errors, nesting) {}

  bool ParseScene(std::string_view text) {
    const YamlNode* nodes = nullptr;
    if (!ReadTop(text, "nodes", "a scene file is a map with a list of nodes under 'nodes'",
                 "a scene file has its list of nodes under 'nodes'", nodes))
      return false;
    // An empty `nodes:` is accepted as a scene without nodes, while a missing key was already
    // reported by ReadTop.
    if (nodes && !nodes->IsNull()) {
      context_.SetLabel("nodes");
      if (!nodes->IsSequence()) {
        context_.Error(nodes->line, "expected a list of nodes, got " + nodes->Describe());
      } else {
        for (const YamlNode& node : nodes->items) ReadNode(node, kNoParent, {}, kSceneNodeLevel);
      }
    }
    // Runs even after errors in the first pass, so that mistakes in component fields are reported
    // in the same run.
    ReadAllFields();
    return Succeeded();
  }

  bool ParseTemplate(std::string_view text, std::string_view templateName) {
    const YamlNode* root = nullptr;
    if (!ReadTop(text, "root", "a template file is a map with one node under 'root'",
                 "a template file has its node under 'root'", root))
      return false;
    // The template's name stands in when the root gives no name of its own. Unlike a scene's list,
    // an empty `root:` is an error, since ReadNode wants a map.
    if (root) ReadNode(*root, kNoParent, templateName, kTemplateRootLevel);
    ReadAllFields();
    return Succeeded();
  }

 private:
  // The levels at which nodes are written: the document's map is 1, a scene's list of nodes 2.
  static constexpr int kSceneNodeLevel = 3;
  static constexpr int kTemplateRootLevel = 2;
  // From a node to its children: the list, then the child.
  static constexpr int kChildLevels = 2;

  // Holds indices, not references: the node and component vectors still grow while the first pass
  // queues these, and growth would leave references dangling. `yaml` points into document_.
  struct PendingComponent {
    std::size_t node;
    std::size_t slot;
    const YamlNode* yaml;
  };

  // Errors were found pass by pass; a reader wants them by line. An error of another file (a
  // template's) stays right after the error of this file that brought it in.
  bool Succeeded() {
    std::vector<std::vector<DataError>> groups;
    for (std::size_t i = firstError_; i < errors_.size(); ++i) {
      if (groups.empty() || errors_[i].file == context_.File()) groups.emplace_back();
      groups.back().push_back(std::move(errors_[i]));
    }
    std::stable_sort(groups.begin(), groups.end(),
                     [](const auto& a, const auto& b) { return a.front().line < b.front().line; });
    // The entries past firstError_ have been moved from, so they are dropped before the sorted
    // ones go back. Errors the caller already had stay untouched in front.
    errors_.resize(firstError_);
    for (auto& group : groups)
      for (DataError& error : group) errors_.push_back(std::move(error));
    return errors_.size() == firstError_;
  }

  // Reads the file as a map holding only `key`; false when it is no such map (reported as
  // `notMap`). `entry` is what stands under `key`, null (reported as `missing`) when nothing does.
  bool ReadTop(std::string_view text, std::string_view key, const std::string& notMap,
               const std::string& missing, const YamlNode*& entry) {
    const YamlNode* document = ReadDocument(text);
    if (!document) return false;
    context_.SetLabel("");
    if (!document->IsMap()) {
      context_.Error(document->line, notMap);
      return false;
    }
    // The result is ignored on purpose: a stray key is reported, which fails the parse in the end,
    // but the wanted entry is still read for further errors.
    CheckKeys(*document, context_, {key});
    entry = document->Find(key);
    if (!entry) context_.Error(document->line, missing);
    return true;
  }

  // Parses the text and keeps the tree in document_, because the returned pointer and the queued
  // components refer into it until the second pass ends. Returns null after an error.
  const YamlNode* ReadDocument(std::string_view text) {
    if (text.size() > kMaxDataFileBytes) {
      context_.Error(0,
                     "the file is larger than 1 MiB (" + std::to_string(text.size()) + " bytes)");
      return nullptr;
    }
    YamlReadRules rules;
    // Levels already used by the files above count against the same limit: with 10 levels above,
    // this file may nest 10 levels less. The depth reached and a hit on the limit go back through
    // nesting_, and are recorded before the check for failure so that the caller sees them in
    // either case.
    rules.maxNesting = kMaxYamlNesting - nesting_.levelsAbove;
    YamlParseResult parsed = ParseYamlTree(text, rules);
    nesting_.levels = std::max(nesting_.levels, parsed.depth);
    if (parsed.tooDeep) nesting_.ranOut = true;
    if (!parsed.ok) {
      for (const YamlProblem& problem : parsed.problems)
        context_.Error(problem.line, problem.message, problem.column);
      return nullptr;
    }
    document_ = std::move(parsed.root);
    if (document_.IsNull()) {
      context_.Error(document_.line, "the file is empty");
      return nullptr;
    }
    return &document_;
  }

  // A name in the file wins over `defaultName`; with neither, it is an error. Callers replace a
  // failed name with "?" so that the node still takes its place in the tree and its contents are
  // checked.
  std::optional<std::string> ReadName(const YamlNode& node, std::string_view defaultName) {
    context_.SetLabel("name");
    const YamlNode* name = node.Find("name");
    if (!name) {
      if (!defaultName.empty()) return std::string(defaultName);
      context_.Error(node.line, "a node needs a name");
      return std::nullopt;
    }
    if (!name->IsScalar() || name->scalar.empty()) {
      context_.Error(name->line, "expected the node's name, got " + name->Describe());
      return std::nullopt;
    }
    // Names are path parts: one with a slash could never be found again.
    if (name->scalar.find('/') != std::string::npos || name->scalar == ".") {
      context_.Error(name->line,
                     "a node's name cannot be '.' or contain '/', got " + name->Describe());
      return std::nullopt;
    }
    return name->scalar;
  }

  // Call before adding `count` nodes; a file may hold exactly kMaxNodesPerFile. The error is given
  // once per file, or every further node would repeat it.
  bool HasRoomFor(std::size_t count, int line) {
    if (blueprint_.nodes.size() + count <= kMaxNodesPerFile) return true;
    if (!tooManyReported_) {
      context_.Error(line, "more than " + std::to_string(kMaxNodesPerFile) + " nodes in one file");
      tooManyReported_ = true;
    }
    return false;
  }

  // Appends a node and links it both ways. The parent must already be in the list, so a parent's
  // index is always lower than its children's; ReadInstance relies on this order.
  std::size_t AddNode(NodeBlueprint node, std::size_t parent) {
    const std::size_t index = blueprint_.nodes.size();
    node.parent = parent;
    blueprint_.nodes.push_back(std::move(node));
    if (parent == kNoParent) {
      blueprint_.roots.push_back(index);
    } else {
      blueprint_.nodes[parent].children.push_back(index);
    }
    return index;
  }

  // `level`: where the node's map is written (kSceneNodeLevel for a scene's top nodes).
  void ReadNode(const YamlNode& yaml, std::size_t parent, std::string_view defaultName, int level) {
    context_.SetLabel("node");
    if (!yaml.IsMap()) {
      context_.Error(yaml.line, "expected a node (a map with a name), got " + yaml.Describe());
      return;
    }
    // Checked before the keys, since an instance allows a different set: it has no components or
    // children of its own.
    if (yaml.Find("template")) {
      ReadInstance(yaml, parent, level);
      return;
    }
    CheckKeys(yaml, context_, {"name", "active", "rect", "components", "children"});
    if (!HasRoomFor(1, yaml.line)) return;
    NodeBlueprint node;
    node.line = yaml.line;
    node.name = ReadName(yaml, defaultName).value_or("?");
    ReadNodeState(yaml, node);
    const std::size_t index = AddNode(std::move(node), parent);

    // Passes the index on rather than a reference, as reading the children appends to the node
    // list.
    if (const YamlNode* components = yaml.Find("components")) ReadComponents(*components, index);
    if (const YamlNode* children = yaml.Find("children")) {
      context_.SetLabel("children");
      if (children->IsSequence()) {
        // A scene's top node is at level 3, its children's list at 4 and each child at 5; a
        // template's root is at 2 and its children at 4.
        for (const YamlNode& child : children->items)
          ReadNode(child, index, {}, level + kChildLevels);
      } else if (!children->IsNull()) {
        context_.Error(children->line, "expected a list of nodes, got " + children->Describe());
      }
    }
  }

  // Changes only what the file states, so an instance keeps its template's flag and rect where it
  // is silent. An unreadable `active` counts as true, an unreadable rect leaves the old one.
  void ReadNodeState(const YamlNode& yaml, NodeBlueprint& node) {
    if (const YamlNode* active = yaml.Find("active")) {
      context_.SetLabel("active");
      node.active = ReadBool(*active, context_).value_or(true);
    }
    if (const YamlNode* rect = yaml.Find("rect")) {
      context_.SetLabel("rect");
      if (std::optional<RectTransform> read = ReadRect(*rect, context_)) node.rect = *read;
    }
  }

  // `- template: InboxEntry` with optional name, active and rect for the instance's root.
  void ReadInstance(const YamlNode& yaml, std::size_t parent, int level) {
    CheckKeys(yaml, context_, {"template", "name", "active", "rect"});
    context_.SetLabel("template");
    // The `template` key must be present, which ReadNode has checked before calling.
    const YamlNode* key =
        ReadNameOrKeyed(*yaml.Find("template"), context_, "template", "a template");
    const TemplateFile* source =
        key ? context_.FindTemplateToInstantiate(key->scalar, key->line, level) : nullptr;
    if (source && source->Blueprint().nodes.empty())
      source = nullptr;  // not expected of a read one
    NodeBlueprint root;
    if (source) {
      const NodeTreeBlueprint& inner = source->Blueprint();
      // Room is asked for the whole template at once, so an instance is added completely or not at
      // all.
      if (!HasRoomFor(inner.nodes.size(), yaml.line)) return;
      // The template's root is its first node. Its components come along in the copy with their
      // fields already read, so they are not queued again.
      root = inner.nodes.front();
    } else if (!HasRoomFor(1, yaml.line)) {
      return;
    }
    // Without its template the instance still stands as a plain node, so that a reference to
    // it is not reported as a second error.
    const std::string fallbackName = source ? root.name : (key ? key->scalar : "?");
    root.name = ReadName(yaml, fallbackName).value_or("?");
    root.line = yaml.line;
    ReadNodeState(yaml, root);
    // These are indices into the template's own list; AddNode fills in new ones as the copies are
    // added.
    root.children.clear();
    const std::size_t base = AddNode(std::move(root), parent);
    if (!source) return;

    const NodeTreeBlueprint& inner = source->Blueprint();
    NodeBlueprint& added = blueprint_.nodes[base];
    // Shifts the component's node offset from the template's numbering to this file's. It adds
    // rather than assigns because a nested instance already has an offset: 3 inside the template
    // becomes 10 when the copy starts at 7. Done before the loop, where AddNode may move the nodes
    // and invalidate `added`.
    for (ComponentBlueprint& component : added.components) component.base += base;
    for (std::size_t i = 1; i < inner.nodes.size(); ++i) {
      NodeBlueprint copy = inner.nodes[i];
      copy.children.clear();
      for (ComponentBlueprint& component : copy.components) component.base += base;
      // The copies land one after another, so node i of the template becomes base + i. With base
      // 7, template node 2 under parent 1 becomes node 9 under node 8.
      AddNode(std::move(copy), base + inner.nodes[i].parent);
    }
  }

  void ReadComponents(const YamlNode& list, std::size_t node) {
    context_.SetLabel("components");
    if (list.IsNull()) return;
    if (!list.IsSequence()) {
      context_.Error(list.line, "expected a list of components, got " + list.Describe());
      return;
    }
    for (const YamlNode& item : list.items) {
      context_.SetLabel("components");
      if (!item.IsMap()) {
        context_.Error(item.line, "expected a component {type: Name, ...}, got " + item.Describe());
        continue;
      }
      context_.SetLabel("type");
      const YamlNode* typeName = item.Find("type");
      if (!typeName) {
        context_.Error(item.line, "a component needs a type");
        continue;
      }
      const ComponentType* type =
          typeName->IsScalar() ? environment_.registry->FindType(typeName->scalar) : nullptr;
      if (!type) {
        context_.Error(typeName->line, "unknown component type " + typeName->Describe());
        continue;
      }
      std::vector<ComponentBlueprint>& components = blueprint_.nodes[node].components;
      ComponentBlueprint component;
      component.type = type;
      component.line = item.line;
      // The slot is taken before the push, so it is the new component's index. Rejected entries
      // take no slot: after one of unknown type, the next good component still gets slot 0 on an
      // otherwise empty node.
      pending_.push_back({node, components.size(), &item});
      components.push_back(std::move(component));
    }
  }

  void ReadAllFields() {
    for (const PendingComponent& pending : pending_) ReadFields(pending);
  }

  void ReadFields(const PendingComponent& pending) {
    // The reference holds through the loop because this parser adds nodes and components only in
    // the first pass.
    ComponentBlueprint& component = blueprint_.nodes[pending.node].components[pending.slot];
    const ComponentType& type = *component.type;
    auto setters = std::make_shared<FieldSetters>();
    for (const YamlNode::Entry& entry : pending.yaml->entries) {
      if (entry.key == "type") continue;
      context_.SetLabel(type.Name() + "." + entry.key);
      // Handled ahead of the type's own fields, so a registered field named "enabled" would not be
      // reached from a file.
      if (entry.key == "enabled") {
        component.enabled = ReadBool(entry.value, context_).value_or(true);
        continue;
      }
      const FieldInfo* field = type.FindField(entry.key);
      if (!field) {
        context_.Error(entry.keyLine, "unknown field (" + FieldList(type) + ")");
        continue;
      }
      // A null setter means the value could not be read; it is left out and the remaining fields
      // are still parsed.
      if (std::unique_ptr<const FieldSetter> setter = field->parse(entry.value, context_))
        setters->push_back(std::move(setter));
    }
    // Held by shared pointer, so copies of this component made for template instances share one
    // set of setters.
    component.fields = std::move(setters);
  }

  const ParseEnvironment& environment_;
  NodeTreeBlueprint& blueprint_;
  DataErrors& errors_;
  // Size of the error list when parsing began; only entries from here on are sorted and decide
  // success.
  std::size_t firstError_;
  FileNesting& nesting_;
  ParseContext context_;
  YamlNode document_;
  std::vector<PendingComponent> pending_;
  bool tooManyReported_ = false;
};

}  // namespace

bool ParseSceneFile(std::string_view text, const std::string& file,
                    const ParseEnvironment& environment, NodeTreeBlueprint& blueprint,
                    DataErrors& errors) {
  FileNesting nesting;
  return FileParser(environment, file, PathRoot::SceneTop, nesting, blueprint, errors)
      .ParseScene(text);
}

bool ParseTemplateFile(std::string_view text, const std::string& file,
                       std::string_view templateName, const ParseEnvironment& environment,
                       NodeTreeBlueprint& blueprint, DataErrors& errors) {
  FileNesting nesting;
  return ParseTemplateFile(text, file, templateName, environment, nesting, blueprint, errors);
}

// Takes the caller's nesting record, so that a template read on behalf of another file spends the
// same depth limit and reports its depth back.
bool ParseTemplateFile(std::string_view text, const std::string& file,
                       std::string_view templateName, const ParseEnvironment& environment,
                       FileNesting& nesting, NodeTreeBlueprint& blueprint, DataErrors& errors) {
  return FileParser(environment, file, PathRoot::TemplateRoot, nesting, blueprint, errors)
      .ParseTemplate(text, templateName);
}

// With the root "game/assets/", the file "game/assets/scenes/a.yaml" is labelled
// "assets/scenes/a.yaml". A file outside the root, or one with no relative path to it, keeps its
// full path. The work is on path text alone, without touching the disk.
std::string DataFileLabel(const AssetCatalogue& catalogue, const AssetFile& file) {
  std::filesystem::path root = catalogue.Root().lexically_normal();
  if (root.filename().empty()) root = root.parent_path();  // "assets/" -> "assets"
  if (!root.empty()) {
    const std::filesystem::path relative = file.file.lexically_normal().lexically_relative(root);
    if (!relative.empty() && *relative.begin() != "..")
      return (root.filename() / relative).generic_string();
  }
  return file.file.generic_string();
}

bool ReadDataFile(const AssetFile& asset, const std::string& label, std::string& text,
                  DataErrors& errors) {
  ReadResult read = ReadAsset(asset, kMaxDataFileBytes);
  if (read.ok) {
    text = std::move(read.text);
    return true;
  }
  const std::optional<std::uintmax_t> size = AssetSize(asset);
  if (size && *size > kMaxDataFileBytes) {
    errors.push_back(
        {label, 0, "", "the file is larger than 1 MiB (" + std::to_string(*size) + " bytes)"});
  } else {
    errors.push_back({label, 0, "", "cannot be read: " + read.error});
  }
  return false;
}

}  // namespace engine

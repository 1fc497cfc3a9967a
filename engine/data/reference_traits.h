#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_node.h"
#include "engine/core/template.h"
#include "engine/data/component_type.h"
#include "engine/data/field_traits.h"
#include "engine/io/asset_catalogue.h"

namespace engine {

// Every reference may be written as null (`~`) to leave the field unset.

// {node: Phone/Screens/Inbox}
template <>
struct FieldTraits<Ref<SceneNode>> {
  using Parsed = std::optional<std::size_t>;  // empty: unset
  // Two layers of optional: an empty outer one means the reading failed, an empty inner one means
  // the file said null. Returning std::nullopt for null would turn an unset field into a failure.
  static std::optional<Parsed> Parse(const YamlNode& yaml, ParseContext& context) {
    if (yaml.IsNull()) return Parsed();
    const std::optional<std::size_t> node = ReadNodeRef(yaml, context);
    if (!node) return std::nullopt;
    return Parsed(*node);
  }
  static Ref<SceneNode> Resolve(const Parsed& parsed, const BuildContext& build) {
    if (!parsed) return nullptr;
    return Ref<SceneNode>(build.Node(*parsed));
  }
};

// {node: Managers, component: Inbox}, or {node: Managers} for the first fitting component.
template <class T>
requires std::is_base_of_v<Component, T>
struct FieldTraits<Ref<T>> {
  using Parsed = std::optional<ComponentSlot>;
  static std::optional<Parsed> Parse(const YamlNode& yaml, ParseContext& context) {
    if (yaml.IsNull()) return Parsed();
    const std::optional<ComponentSlot> slot = ReadComponentRef(
        yaml, context, [](const ComponentType& type) { return type.Makes<T>(); }, typeid(T));
    if (!slot) return std::nullopt;
    return Parsed(*slot);
  }
  static Ref<T> Resolve(const Parsed& parsed, const BuildContext& build) {
    if (!parsed) return nullptr;
    // ComponentAt gives the base type, so the cast recovers T. A component of another type would
    // give a null pointer here rather than a mistyped one.
    return Ref<T>(dynamic_cast<T*>(&build.ComponentAt(parsed->node, parsed->slot)));
  }
};

// {template: InboxEntry} or InboxEntry: the template file with that catalogue key.
template <>
struct FieldTraits<const Template*> : PlainFieldTraits<const Template*> {
  static std::optional<const Template*> Parse(const YamlNode& yaml, ParseContext& context) {
    // A present optional holding a null pointer: the field is left unset, and that counts as a
    // success.
    if (yaml.IsNull()) return static_cast<const Template*>(nullptr);
    const YamlNode* name = ReadNameOrKeyed(yaml, context, "template", "a template");
    if (!name) return std::nullopt;
    // A failure has already been reported by FindTemplate. It may return a template that is still
    // being read, so only the pointer is passed on and nothing in it is looked at.
    const Template* found = context.FindTemplate(name->scalar, name->line);
    if (!found) return std::nullopt;
    return found;
  }
};

// How an asset kind of the catalogue is written in a field and told of in an error.
struct CatalogueKind {
  const char* key;        // {picture: ...}
  const char* name;       // no picture '...' in the assets
  const char* described;  // expected a picture
};

template <class Asset, const CatalogueKind& Kind,
          const Asset* (AssetCatalogue::*Find)(std::string_view) const>
struct CatalogueFieldTraits : PlainFieldTraits<const Asset*> {
  static std::optional<const Asset*> Parse(const YamlNode& yaml, ParseContext& context) {
    if (yaml.IsNull()) return static_cast<const Asset*>(nullptr);
    const YamlNode* name = ReadNameOrKeyed(yaml, context, Kind.key, Kind.described);
    if (!name) return std::nullopt;
    const Asset* found = (context.Catalogue().*Find)(name->scalar);
    if (!found) {
      context.Error(name->line,
                    std::string("no ") + Kind.name + " '" + name->scalar + "' in the assets");
      return std::nullopt;
    }
    return found;
  }
};

// {picture: GalleryImages/Office} or GalleryImages/Office.
inline constexpr CatalogueKind kPictureKind{"picture", "picture", "a picture"};
template <>
struct FieldTraits<const PictureAsset*>
    : CatalogueFieldTraits<PictureAsset, kPictureKind, &AssetCatalogue::FindPicture> {};

// {clip: calls/MiaWelcome} or calls/MiaWelcome.
inline constexpr CatalogueKind kClipKind{"clip", "audio clip", "an audio clip"};
template <>
struct FieldTraits<const ClipAsset*>
    : CatalogueFieldTraits<ClipAsset, kClipKind, &AssetCatalogue::FindClip> {};

// A content record of the game: Welcome or {content: Welcome}, found through the resolver.
template <class R>
struct FieldTraits<std::shared_ptr<const R>> : PlainFieldTraits<std::shared_ptr<const R>> {
  static std::optional<std::shared_ptr<const R>> Parse(const YamlNode& yaml,
                                                       ParseContext& context) {
    if (yaml.IsNull()) return std::shared_ptr<const R>();
    const YamlNode* name = ReadNameOrKeyed(yaml, context, "content", "a content record");
    if (!name) return std::nullopt;
    std::shared_ptr<const void> found = context.FindContent(typeid(R), name->scalar, name->line);
    if (!found) return std::nullopt;
    // The cast relies on the resolver handing back an R when asked for typeid(R). The result
    // shares ownership with what was found, so the record stays alive as long as the field holds
    // it.
    return std::static_pointer_cast<const R>(std::move(found));
  }
};

// A list of any kind that resolves to a value.
template <class X>
struct FieldTraits<std::vector<X>> {
  using Element = FieldTraits<X>;
  using Parsed = std::vector<typename Element::Parsed>;
  static std::optional<Parsed> Parse(const YamlNode& yaml, ParseContext& context) {
    if (yaml.IsNull()) return Parsed();
    if (!yaml.IsSequence()) {
      context.Error(yaml.line, "expected a list, got " + yaml.Describe());
      return std::nullopt;
    }
    Parsed parsed;
    parsed.reserve(yaml.items.size());
    bool ok = true;
    for (std::size_t i = 0; i < yaml.items.size(); ++i) {
      // The scope ends with each pass, so the suffix is gone before the next element; in a list of
      // lists the suffixes pile up, as in [2][0].
      ParseContext::LabelScope scope(context, ParseContext::IndexSuffix(i));
      std::optional<typename Element::Parsed> item = Element::Parse(yaml.items[i], context);
      if (item) {
        parsed.push_back(std::move(*item));
      } else {
        ok = false;  // read on, to report every bad element at once
      }
    }
    if (!ok) return std::nullopt;
    return parsed;
  }
  static std::vector<X> Resolve(const Parsed& parsed, const BuildContext& build) {
    std::vector<X> values;
    values.reserve(parsed.size());
    for (const auto& item : parsed) values.push_back(Element::Resolve(item, build));
    return values;
  }
};

}  // namespace engine

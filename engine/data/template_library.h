#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/template.h"
#include "engine/data/data_error.h"
#include "engine/data/parse_context.h"
#include "engine/data/template_file.h"

namespace engine {

class AssetCatalogue;
class ComponentRegistry;
struct AssetFile;

// The template files of the asset catalogue, each read on first use and kept (errors too), so
// pointers to them stay valid for the library's lifetime: the library must outlive every
// component that holds one.
class TemplateLibrary {
 public:
  // `content` may be null; it must outlive the library.
  TemplateLibrary(const ComponentRegistry& registry, const AssetCatalogue& catalogue,
                  const ContentResolver* content);
  TemplateLibrary(const TemplateLibrary&) = delete;
  TemplateLibrary& operator=(const TemplateLibrary&) = delete;

  // The template with that catalogue key ("InboxEntry", "Chat/Bubble"); null when there is
  // none or it has errors, which are then appended.
  const TemplateFile* Find(std::string_view key, DataErrors& errors);
  // The same for code that has no use for the errors: they are logged.
  const Template* Get(std::string_view key);

  // Reads a template from text under a key of its own, as if it were a file of the catalogue
  // (tests, tools, fuzzing). An existing key is left as it is and null returned.
  const TemplateFile* AddFromText(std::string key, std::string_view text, std::string file,
                                  DataErrors& errors);
  // The same, read only when first named, as a catalogue file is: templates given this way
  // may name each other in any order. False, changing nothing, for a key already known.
  bool Provide(std::string key, std::string text, std::string file);

  enum class Status { Missing, Loading, Broken, Ready, TooDeep };
  struct Lookup {
    Status status = Status::Missing;
    const TemplateFile* file = nullptr;  // set unless Missing
    const DataErrors* errors = nullptr;  // set when Broken
    int levels = 0;                      // when Ready: how deep the file goes (FileNesting)
  };
  // For readers of files: a template still Loading is one whose own file is being read.
  // `levelsAbove` says how deep in other files the template would start (FileNesting);
  // TooDeep when the template would go past kMaxYamlNesting from there.
  Lookup Resolve(std::string_view key, int levelsAbove = 0);

  // The keys of the templates read without errors, in key order.
  std::vector<std::string> ReadyKeys() const;
  // Makes each template of this library that `newer` read without errors build from the newer
  // file from now on. The templates keep their addresses, so a component that holds one builds
  // the newer version without being told: what live reloading needs.
  void ForwardTo(const TemplateLibrary& newer);

 private:
  enum class State { NotRead, Loading, Broken, Ready };
  struct Entry {
    std::unique_ptr<TemplateFile> file;  // made once: fields may hold it from the first look
    State state = State::NotRead;
    DataErrors errors;
    int levels = 0;
    // A read with this many levels left ran out of them, and would with fewer left.
    int refusedBudget = 0;
    const AssetFile* asset = nullptr;  // null for a provided text
    std::string text;                  // a provided text
  };

  Entry* FindOrAdd(std::string_view key);
  Lookup Read(Entry& entry, int levelsAbove);
  static Lookup LookupOf(const Entry& entry);

  ParseEnvironment environment_;
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace engine

/*
 * Keeps one entry per template key and takes it from NotRead through Loading to Ready or Broken.
 * Resolve makes the entry if needed, reads its text on first use and later answers from the kept
 * state; Find and Get wrap it for callers that want errors listed or logged. The parser is handed
 * this same library through environment_, so reading one template can come back into Resolve for
 * another.
 */
#include "engine/data/template_library.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/data/file_parser.h"
#include "engine/data/yaml_tree.h"
#include "engine/io/asset_catalogue.h"

namespace engine {

namespace {

std::string LastPart(std::string_view key) {
  const std::size_t slash = key.rfind('/');
  return std::string(slash == std::string_view::npos ? key : key.substr(slash + 1));
}

}  // namespace

TemplateLibrary::TemplateLibrary(const ComponentRegistry& registry, const AssetCatalogue& catalogue,
                                 const ContentResolver* content) {
  environment_.registry = &registry;
  environment_.catalogue = &catalogue;
  environment_.templates = this;
  environment_.content = content;
}

TemplateLibrary::Entry* TemplateLibrary::FindOrAdd(std::string_view key) {
  if (auto it = entries_.find(key); it != entries_.end()) return &it->second;
  const AssetFile* asset = environment_.catalogue->FindTemplate(key);
  if (!asset) return nullptr;
  // References to map elements survive later insertions, so the Entry that Read is working on
  // stays valid when a nested lookup adds more.
  Entry& entry = entries_[std::string(key)];
  entry.asset = asset;
  entry.file = std::make_unique<TemplateFile>(std::string(key), LastPart(key),
                                              DataFileLabel(*environment_.catalogue, *asset));
  return &entry;
}

TemplateLibrary::Lookup TemplateLibrary::LookupOf(const Entry& entry) {
  switch (entry.state) {
    case State::Ready:
      return {Status::Ready, entry.file.get(), nullptr, entry.levels};
    case State::Broken:
      // The errors are the entry's own, not a copy, and ForwardTo may clear them, so callers copy
      // what they keep.
      return {Status::Broken, entry.file.get(), &entry.errors};
    case State::Loading:
    case State::NotRead:
      break;
  }
  // Only Loading gets here, as Resolve reads a NotRead entry before asking.
  return {Status::Loading, entry.file.get()};
}

TemplateLibrary::Lookup TemplateLibrary::Resolve(std::string_view key, int levelsAbove) {
  Entry* entry = FindOrAdd(key);
  if (!entry) return {};
  // The levels left for this template. If a read with 4 left ran out, a request with 4 or fewer is
  // refused without reading, and one with 5 reads again. A Ready template fits when its levels
  // equal the budget.
  const int budget = kMaxYamlNesting - levelsAbove;
  if (entry->state == State::NotRead) {
    if (budget <= entry->refusedBudget) return {Status::TooDeep, entry->file.get()};
    return Read(*entry, levelsAbove);
  }
  if (entry->state == State::Ready && entry->levels > budget)
    return {Status::TooDeep, entry->file.get()};
  return LookupOf(*entry);
}

TemplateLibrary::Lookup TemplateLibrary::Read(Entry& entry, int levelsAbove) {
  TemplateFile& result = *entry.file;
  std::string read;
  if (entry.asset) {
    DataErrors readErrors;
    if (!ReadDataFile(*entry.asset, result.File(), read, readErrors)) {
      // A file that could not be read stays Broken in this library; later lookups repeat these
      // errors without trying the file again.
      entry.state = State::Broken;
      entry.errors = std::move(readErrors);
      return LookupOf(entry);
    }
  }
  const std::string_view text = entry.asset ? std::string_view(read) : entry.text;
  // Loading while read, so that the file's own references to it find it so.
  entry.state = State::Loading;
  DataErrors errors;
  FileNesting nesting{levelsAbove};
  result.blueprint_ = {};
  const bool ok = ParseTemplateFile(text, result.File(), result.Name(), environment_, nesting,
                                    result.blueprint_, errors);
  result.valid_ = ok;
  // Drops whatever was parsed before the error, so no partial tree is left.
  if (!ok) result.blueprint_ = {};
  // With levelsAbove at 0 there is no higher place to start from, so running out of levels there
  // makes the template Broken instead.
  if (!ok && nesting.ranOut && levelsAbove > 0) {
    // Too deep where it was named, which is the naming file's error; the template itself may
    // be fine where it starts higher up, so it is read again there.
    entry.state = State::NotRead;
    entry.refusedBudget = std::max(entry.refusedBudget, kMaxYamlNesting - levelsAbove);
    return {Status::TooDeep, entry.file.get()};
  }
  entry.state = ok ? State::Ready : State::Broken;
  entry.levels = nesting.levels;
  entry.errors = std::move(errors);
  return LookupOf(entry);
}

const TemplateFile* TemplateLibrary::Find(std::string_view key, DataErrors& errors) {
  const Lookup found = Resolve(key);
  switch (found.status) {
    case Status::Ready:
    // A template still being read is returned as well: its address is final, though it builds
    // nothing until the read succeeds.
    case Status::Loading:
      return found.file;
    case Status::Missing:
      errors.push_back({"", 0, "", "Template '" + std::string(key) + "' does not exist."});
      return nullptr;
    case Status::Broken:
      errors.insert(errors.end(), found.errors->begin(), found.errors->end());
      return nullptr;
    case Status::TooDeep:  // not from the top; listed for completeness
      errors.push_back({"", 0, "", "Template '" + std::string(key) + "' is nested too deeply."});
      return nullptr;
  }
  return nullptr;
}

const Template* TemplateLibrary::Get(std::string_view key) {
  DataErrors errors;
  const TemplateFile* found = Find(key, errors);
  for (const DataError& error : errors) Log::Error(error.ToString());
  return found;
}

std::vector<std::string> TemplateLibrary::ReadyKeys() const {
  std::vector<std::string> keys;
  for (const auto& [key, entry] : entries_)
    if (entry.state == State::Ready) keys.push_back(key);
  return keys;
}

void TemplateLibrary::ForwardTo(const TemplateLibrary& newer) {
  for (auto& [key, entry] : entries_) {
    const auto found = newer.entries_.find(key);
    // A template that the newer library does not have Ready keeps its old tree. One that was
    // Broken here becomes Ready when its newer file read well.
    if (found == newer.entries_.end() || found->second.state != State::Ready) continue;
    // The blueprint's setters are shared, not copied; references in it point at the newer
    // library's templates, which live as long as this one does (SceneLoader keeps both).
    entry.file->blueprint_ = found->second.file->blueprint_;
    entry.file->valid_ = true;
    entry.state = State::Ready;
    entry.levels = found->second.levels;
    entry.errors.clear();
  }
}

const TemplateFile* TemplateLibrary::AddFromText(std::string key, std::string_view text,
                                                 std::string file, DataErrors& errors) {
  // A key already known gives null with no error added, unlike a text that fails to parse.
  if (!Provide(key, std::string(text), std::move(file))) return nullptr;
  const Lookup found = Resolve(key);
  if (found.status != Status::Ready) {
    // Only a Broken lookup carries errors; for other states the pointer is null.
    if (found.errors) errors.insert(errors.end(), found.errors->begin(), found.errors->end());
    return nullptr;
  }
  return found.file;
}

bool TemplateLibrary::Provide(std::string key, std::string text, std::string file) {
  // Known means looked up or provided before. The catalogue is not asked, and FindOrAdd checks
  // entries_ first, so a text provided for a catalogue key not yet looked up is used in place of
  // the file.
  if (entries_.contains(key)) return false;
  // The name and the map's copy of the key are taken before the key is moved into the
  // TemplateFile.
  std::string name = LastPart(key);
  Entry& entry = entries_[key];
  entry.file = std::make_unique<TemplateFile>(std::move(key), std::move(name), std::move(file));
  entry.text = std::move(text);
  return true;
}

}  // namespace engine

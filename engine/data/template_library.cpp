#include "engine/data/template_library.h"

#include "engine/core/log.h"
#include "engine/data/file_parser.h"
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

TemplateLibrary::Lookup TemplateLibrary::Resolve(std::string_view key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    const AssetFile* asset = environment_.catalogue->FindTemplate(key);
    if (!asset) return {};
    const std::string label = DataFileLabel(*environment_.catalogue, *asset);
    std::string text;
    DataErrors readErrors;
    if (!ReadDataFile(*asset, label, text, readErrors)) {
      Entry& entry = entries_[std::string(key)];
      entry.file = std::make_unique<TemplateFile>(std::string(key), LastPart(key), label);
      entry.status = Status::Broken;
      entry.errors = std::move(readErrors);
      return {entry.status, entry.file.get(), &entry.errors};
    }
    Entry& entry = Read(std::string(key), LastPart(key), label, text);
    return {entry.status, entry.file.get(), &entry.errors};
  }
  Entry& entry = it->second;
  return {entry.status, entry.file.get(), entry.status == Status::Broken ? &entry.errors : nullptr};
}

TemplateLibrary::Entry& TemplateLibrary::Read(std::string key, std::string name, std::string file,
                                              std::string_view text) {
  // Entered before reading, so that the file's own references to it find it Loading; std::map
  // keeps the entry where it is while nested templates are added.
  Entry& entry = entries_[key];
  entry.file = std::make_unique<TemplateFile>(key, name, file);
  entry.status = Status::Loading;
  DataErrors errors;
  TemplateFile& result = *entry.file;
  const bool ok = ParseTemplateFile(text, file, name, environment_, result.blueprint_, errors);
  result.valid_ = ok;
  entry.status = ok ? Status::Ready : Status::Broken;
  entry.errors = std::move(errors);
  if (!ok) result.blueprint_ = {};
  return entry;
}

const TemplateFile* TemplateLibrary::Find(std::string_view key, DataErrors& errors) {
  const Lookup found = Resolve(key);
  switch (found.status) {
    case Status::Ready:
    case Status::Loading:
      return found.file;
    case Status::Missing:
      errors.push_back({"", 0, "", "Template '" + std::string(key) + "' does not exist."});
      return nullptr;
    case Status::Broken:
      errors.insert(errors.end(), found.errors->begin(), found.errors->end());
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
    if (entry.status == Status::Ready) keys.push_back(key);
  return keys;
}

void TemplateLibrary::ForwardTo(const TemplateLibrary& newer) {
  for (auto& [key, entry] : entries_) {
    const auto found = newer.entries_.find(key);
    if (found == newer.entries_.end() || found->second.status != Status::Ready) continue;
    // The blueprint's setters are shared, not copied; references in it point at the newer
    // library's templates, which live as long as this one does (SceneLoader keeps both).
    entry.file->blueprint_ = found->second.file->blueprint_;
    entry.file->valid_ = true;
    entry.status = Status::Ready;
    entry.errors.clear();
  }
}

const TemplateFile* TemplateLibrary::AddFromText(std::string key, std::string_view text,
                                                 std::string file, DataErrors& errors) {
  if (entries_.contains(key)) return nullptr;
  std::string name = LastPart(key);
  Entry& entry = Read(std::move(key), std::move(name), std::move(file), text);
  if (entry.status != Status::Ready) {
    errors.insert(errors.end(), entry.errors.begin(), entry.errors.end());
    return nullptr;
  }
  return entry.file.get();
}

}  // namespace engine

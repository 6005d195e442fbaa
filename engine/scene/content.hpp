#pragma once
// The content loader: JSON scenes, templates and data tables under the content folder, by
// resource name ("Screen/Screen100" is <content>/Screen/Screen100.json). Every fault names the
// file and the JSON path in the log; a template or scene with a fault yields nothing.
//
// An object:  {"name", "tag", "active", "transform": {"position", "rotation", "scale"},
//              "components": [{"type": "Name", setting: value, ...}], "children": [...]}
// or a template placed as a child: {"template": "Name", "name", "tag", "active", "transform"}.
// A scene: {"roots": [object, ...]}.  A data table: {"sheets": [{"name", "list": [row, ...]}]}.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/scene/settings.hpp"
#include "engine/services/log.hpp"

namespace engine {

class Object;
class World;

template <class Row>
struct DataTable {
  std::vector<Row> rows;               // the rows that read cleanly, in file order
  std::vector<std::size_t> positions;  // the index of each of them in the file's list

  // The row at `index` of the file's list; null when there is none or it was skipped.
  const Row* AtPosition(std::size_t index) const {
    const auto it = std::lower_bound(positions.begin(), positions.end(), index);
    if (it == positions.end() || *it != index) return nullptr;
    return &rows[static_cast<std::size_t>(it - positions.begin())];
  }
};

// Bounds on hostile or broken content; past any of them a load is a content error.
struct ContentLimits {
  std::size_t maxDocumentBytes = std::size_t{16} << 20;  // one JSON file
  int maxDocumentDepth = 512;                           // nested arrays and objects in one file
  int maxObjectDepth = 128;                             // objects below the root of one instantiation
  std::size_t maxObjects = 100000;                      // objects one instantiation creates
  // Template files one instantiation reads, counted once per placement.
  std::size_t maxPlacedBytes = std::size_t{64} << 20;
  std::size_t maxReportedErrors = 100;  // faults logged for one load; the rest are counted
};

class Content {
 public:
  Content(std::filesystem::path root, Log& log, ContentLimits limits = {});
  const ContentLimits& limits() const { return limits_; }

  const std::filesystem::path& root() const { return root_; }
  // The file of a resource, or nothing when the name is unsafe (absolute, "..", backslashes).
  std::optional<std::filesystem::path> PathOf(std::string_view name, std::string_view extension = ".json") const;
  bool Exists(std::string_view name, std::string_view extension = ".json") const;
  // The parsed document, cached; nullptr when missing, too large or malformed (logged the first
  // time; the failure is cached too).
  const Json* Load(std::string_view name);
  // A document from bytes in hand; nullptr (logged with `label` and the JSON path) when malformed.
  std::unique_ptr<Json> Parse(std::string_view bytes, std::string_view label) const;
  // Whole file bytes of a resource; nothing when absent or over `maxBytes` (the reason in `error`).
  std::optional<std::string> ReadBytes(std::string_view name, std::string_view extension,
                                       std::size_t maxBytes = ContentLimits{}.maxDocumentBytes,
                                       std::string* error = nullptr) const;

  // Creates the template's objects under `parent` (null: a scene root). Null on any fault.
  Object* Instantiate(World& world, std::string_view name, Object* parent = nullptr);
  // The same from a document in hand; `label` names it in errors.
  Object* InstantiateJson(World& world, const Json& doc, std::string_view label, Object* parent = nullptr);
  // Adds the scene's roots to the world. False (nothing added) on any fault.
  bool LoadScene(World& world, std::string_view name);
  // The same from a scene document in hand; `label` names it in errors.
  bool LoadSceneJson(World& world, const Json& doc, std::string_view label);
  // The scene's roots built apart from the world, references resolved (the scene's own objects
  // first, then the world's), not yet adopted. Nothing (logged) on any fault.
  std::optional<std::vector<std::unique_ptr<Object>>> BuildScene(World& world, const Json& doc, std::string_view label);

  // The rows of the first sheet of a data table, read once and kept: a row with a fault is
  // skipped (logged once, with file and JSON path) and the others are kept. Null (logged once)
  // when the table cannot be read at all.
  template <class Row>
  const DataTable<Row>* Table(std::string_view name);

  // Object keys beyond the built-in ones (the UI adds "rect").
  using ObjectKeyReader = std::function<bool(Object&, const Json&, ReadContext&, const std::string&)>;
  void AddObjectKey(const std::string& key, ObjectKeyReader reader) { objectKeys_[key] = std::move(reader); }

  Log& log() const { return log_; }
  std::string FileLabel(std::string_view name) const;
  // The fault text for a name PathOf refuses.
  static std::string InvalidNameText(std::string_view name);

 private:
  struct Build;
  friend struct Build;
  // Puts a detached object under a detached parent while a tree is being built.
  static void AttachChild(Object& parent, std::unique_ptr<Object> child);
  struct Document {
    std::unique_ptr<Json> json;  // null: the file could not be read (already logged)
    std::size_t bytes = 0;
    std::string label;  // the file, as errors name it
  };
  const Document& LoadDocument(std::string_view name);
  Object* InstantiateDocument(World& world, const Json& doc, std::string_view label, std::string_view name,
                              Object* parent);
  const Json* FirstSheetList(const Json& doc, ReadContext& ctx) const;
  void Report(const std::vector<std::string>& errors) const;

  std::filesystem::path root_;
  Log& log_;
  ContentLimits limits_;
  std::map<std::string, Document, std::less<>> cache_;
  // Data tables by name and row type; a null entry is a table that could not be read.
  std::map<std::string, std::shared_ptr<const void>, std::less<>> tables_;
  std::map<std::string, ObjectKeyReader, std::less<>> objectKeys_;
};

template <class Row>
const DataTable<Row>* Content::Table(std::string_view name) {
  std::string key = std::string(name) + '\n' + typeid(Row).name();
  if (auto it = tables_.find(key); it != tables_.end()) return static_cast<const DataTable<Row>*>(it->second.get());
  std::shared_ptr<DataTable<Row>> table;
  if (const Json* doc = Load(name)) {
    std::vector<std::string> errors;
    ReadContext ctx{FileLabel(name), &errors, nullptr, this};
    if (const Json* list = FirstSheetList(*doc, ctx)) {
      table = std::make_shared<DataTable<Row>>();
      for (std::size_t i = 0; i < list->size(); ++i) {
        const std::size_t faults = errors.size();
        Row row{};
        SettingCodec<Row>::Read((*list)[i], row, ctx, "/sheets/0/list/" + std::to_string(i));
        if (errors.size() == faults) {
          table->rows.push_back(std::move(row));
          table->positions.push_back(i);
        } else {
          for (std::size_t e = faults; e < errors.size(); ++e) errors[e] += "; the row is skipped";
        }
      }
    }
    Report(errors);
  }
  const DataTable<Row>* raw = table.get();
  tables_.emplace(std::move(key), std::move(table));
  return raw;
}

}  // namespace engine

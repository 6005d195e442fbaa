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

class Content {
 public:
  Content(std::filesystem::path root, Log& log);

  const std::filesystem::path& root() const { return root_; }
  // The file of a resource, or nothing when the name is unsafe (absolute, "..", backslashes).
  std::optional<std::filesystem::path> PathOf(std::string_view name, std::string_view extension = ".json") const;
  bool Exists(std::string_view name, std::string_view extension = ".json") const;
  // The parsed document, cached; nullptr (logged) when missing or malformed.
  const Json* Load(std::string_view name);
  // Whole file bytes of a resource with another extension (pictures, texts); nothing if absent.
  std::optional<std::string> ReadBytes(std::string_view name, std::string_view extension) const;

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

 private:
  struct Build;
  friend struct Build;
  // Puts a detached object under a detached parent while a tree is being built.
  static void AttachChild(Object& parent, std::unique_ptr<Object> child);
  std::vector<std::unique_ptr<Object>> BuildRoots(World& world, const std::vector<const Json*>& docs,
                                                  const std::string& file, std::vector<std::string>& errors);
  const Json* FirstSheetList(const Json& doc, ReadContext& ctx) const;
  void Report(const std::vector<std::string>& errors) const;

  std::filesystem::path root_;
  Log& log_;
  std::map<std::string, std::unique_ptr<Json>, std::less<>> cache_;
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

#include "engine/scene/content.hpp"

#include <fstream>
#include <sstream>

#include "engine/scene/object.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/world.hpp"

namespace engine {

namespace {

constexpr int kMaxTemplateDepth = 16;

// A reference with the template root it is relative to.
struct BoundRef {
  PendingRef ref;
  Object* base = nullptr;
  std::string file;
};

Object* FindInRoots(const std::vector<std::unique_ptr<Object>>& roots, std::string_view path) {
  const auto slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  for (const auto& r : roots) {
    if (r->name() != rootName) continue;
    if (slash == std::string_view::npos) return r.get();
    if (Object* o = r->Find(path.substr(slash + 1))) return o;
  }
  return nullptr;
}

Object* FindTagIn(Object* o, std::string_view tag) {
  if (tag.empty()) return nullptr;
  if (o->tag() == tag) return o;
  for (std::size_t i = 0; i < o->childCount(); ++i) {
    if (Object* f = FindTagIn(o->child(i), tag)) return f;
  }
  return nullptr;
}

}  // namespace

struct Content::Build {
  Content& content;
  World& world;
  std::vector<std::string>& errors;
  std::vector<BoundRef> refs;

  std::unique_ptr<Object> Node(const Json& j, ReadContext& ctx, const std::string& path, int depth) {
    if (!j.is_object()) {
      ctx.Error(path, std::string("expected an object, found ") + JsonTypeName(j));
      return nullptr;
    }
    if (j.contains("template")) return Placed(j, ctx, path, depth);

    std::string name = "Object";
    if (j.contains("name")) SettingCodec<std::string>::Read(j["name"], name, ctx, JoinPath(path, "name"));
    auto obj = world.CreateDetached(name);
    bool ok = true;
    for (const auto& [key, value] : j.items()) {
      const std::string at = JoinPath(path, key);
      if (key == "name") continue;
      if (key == "tag") {
        std::string tag;
        if (SettingCodec<std::string>::Read(value, tag, ctx, at)) obj->SetTag(tag);
      } else if (key == "active") {
        bool active = true;
        if (SettingCodec<bool>::Read(value, active, ctx, at)) obj->SetActive(active);
      } else if (key == "transform") {
        ok = TransformOf(*obj, value, ctx, at) && ok;
      } else if (key == "components") {
        ok = Components(*obj, value, ctx, at) && ok;
      } else if (key == "children") {
        if (!value.is_array()) {
          ctx.Error(at, "expected an array of objects");
          ok = false;
          continue;
        }
        for (std::size_t i = 0; i < value.size(); ++i) {
          auto child = Node(value[i], ctx, JoinPath(at, i), depth);
          if (!child) {
            ok = false;
            continue;
          }
          AttachChild(*obj, std::move(child));
        }
      } else if (auto it = content.objectKeys_.find(key); it != content.objectKeys_.end()) {
        ok = it->second(*obj, value, ctx, at) && ok;
      } else {
        ctx.Error(at, "unknown object key");
        ok = false;
      }
    }
    (void)ok;  // faults are in `errors`; the caller decides on them
    return obj;
  }

  bool TransformOf(Object& obj, const Json& j, ReadContext& ctx, const std::string& path) {
    if (!j.is_object()) {
      ctx.Error(path, "expected {\"position\", \"rotation\", \"scale\"}");
      return false;
    }
    bool ok = true;
    for (const auto& [key, value] : j.items()) {
      glm::vec3 v{};
      const std::string at = JoinPath(path, key);
      if (key != "position" && key != "rotation" && key != "scale") {
        ctx.Error(at, "unknown transform key");
        ok = false;
        continue;
      }
      if (!SettingCodec<glm::vec3>::Read(value, v, ctx, at)) {
        ok = false;
        continue;
      }
      if (key == "position") obj.transform().SetLocalPosition(v);
      else if (key == "rotation") obj.transform().SetLocalEulerAngles(v);
      else obj.transform().SetLocalScale(v);
    }
    return ok;
  }

  bool Components(Object& obj, const Json& j, ReadContext& ctx, const std::string& path) {
    if (!j.is_array()) {
      ctx.Error(path, "expected an array of components");
      return false;
    }
    bool ok = true;
    for (std::size_t i = 0; i < j.size(); ++i) {
      const Json& c = j[i];
      const std::string at = JoinPath(path, i);
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
        ctx.Error(at, "expected a component {\"type\": \"Name\", ...}");
        ok = false;
        continue;
      }
      const auto typeName = c["type"].get<std::string>();
      const TypeDesc* desc = world.registry().Find(typeName);
      if (desc == nullptr) {
        ctx.Error(JoinPath(at, "type"), "unknown component type '" + typeName + "'");
        ok = false;
        continue;
      }
      Behaviour* b = obj.AddComponent(*desc);
      for (const auto& [key, value] : c.items()) {
        if (key == "type") continue;
        auto it = desc->settings.find(key);
        if (it == desc->settings.end()) {
          ctx.Error(JoinPath(at, key), "unknown setting of " + typeName);
          ok = false;
          continue;
        }
        ok = it->second.read(*b, value, ctx, JoinPath(at, key)) && ok;
      }
    }
    return ok;
  }

  // {"template": "Name", ...overrides}: a whole template placed in this tree.
  std::unique_ptr<Object> Placed(const Json& j, ReadContext& ctx, const std::string& path, int depth) {
    std::string name;
    if (!SettingCodec<std::string>::Read(j["template"], name, ctx, JoinPath(path, "template"))) return nullptr;
    if (depth >= kMaxTemplateDepth) {
      ctx.Error(path, "templates nested deeper than " + std::to_string(kMaxTemplateDepth) + " (a cycle?)");
      return nullptr;
    }
    const Json* doc = content.Load(name);
    if (doc == nullptr) {
      ctx.Error(JoinPath(path, "template"), "no template '" + name + "'");
      return nullptr;
    }
    auto obj = Template(*doc, content.FileLabel(name), depth + 1);
    if (!obj) return nullptr;
    for (const auto& [key, value] : j.items()) {
      const std::string at = JoinPath(path, key);
      if (key == "template") continue;
      if (key == "name") {
        std::string n;
        if (SettingCodec<std::string>::Read(value, n, ctx, at)) obj->SetName(n);
      } else if (key == "tag") {
        std::string t;
        if (SettingCodec<std::string>::Read(value, t, ctx, at)) obj->SetTag(t);
      } else if (key == "active") {
        bool a = true;
        if (SettingCodec<bool>::Read(value, a, ctx, at)) obj->SetActive(a);
      } else if (key == "transform") {
        TransformOf(*obj, value, ctx, at);
      } else {
        ctx.Error(at, "a placed template takes only name, tag, active and transform");
      }
    }
    return obj;
  }

  // One template document: its references are relative to its own root.
  std::unique_ptr<Object> Template(const Json& doc, const std::string& file, int depth) {
    std::vector<PendingRef> pending;
    ReadContext ctx{file, &errors, &pending, &content};
    auto root = Node(doc, ctx, "", depth);
    for (auto& p : pending) refs.push_back(BoundRef{std::move(p), root.get(), file});
    return root;
  }

  void Resolve(const std::vector<std::unique_ptr<Object>>& roots) {
    for (auto& b : refs) {
      Object* found = nullptr;
      const PendingRef& r = b.ref;
      switch (r.kind) {
        case PendingRef::Kind::Ref:
          found = (r.path.empty() || r.path == ".") ? b.base : (b.base ? b.base->Find(r.path) : nullptr);
          break;
        case PendingRef::Kind::Scene:
          found = world.Find(r.path);
          if (!found) found = FindInRoots(roots, r.path);
          break;
        case PendingRef::Kind::Tag:
          found = world.FindWithTag(r.path);
          for (std::size_t i = 0; !found && i < roots.size(); ++i) found = FindTagIn(roots[i].get(), r.path);
          break;
      }
      const std::string where = b.file + ": " + (r.jsonPath.empty() ? "/" : r.jsonPath) + ": ";
      if (found == nullptr) {
        const char* kind = r.kind == PendingRef::Kind::Tag ? "no object tagged '" : "no object at '";
        errors.push_back(where + kind + r.path + "'");
        continue;
      }
      const std::string fault = r.assign(found);
      if (!fault.empty()) errors.push_back(where + fault);
    }
  }
};

void Content::AttachChild(Object& parent, std::unique_ptr<Object> child) {
  parent.AttachChild(std::move(child));
}

Content::Content(std::filesystem::path root, Log& log) : root_(std::move(root)), log_(log) {}

std::optional<std::filesystem::path> Content::PathOf(std::string_view name, std::string_view extension) const {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
      name.find('\0') != std::string_view::npos) {
    return std::nullopt;
  }
  std::string_view rest = name;
  while (!rest.empty()) {
    const auto slash = rest.find('/');
    const std::string_view part = rest.substr(0, slash);
    if (part.empty() || part == "." || part == "..") return std::nullopt;
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  return root_ / (std::string(name) + std::string(extension));
}

bool Content::Exists(std::string_view name, std::string_view extension) const {
  auto p = PathOf(name, extension);
  std::error_code ec;
  return p && std::filesystem::is_regular_file(*p, ec);
}

std::string Content::FileLabel(std::string_view name) const {
  auto p = PathOf(name);
  return p ? p->string() : std::string(name);
}

std::optional<std::string> Content::ReadBytes(std::string_view name, std::string_view extension) const {
  auto p = PathOf(name, extension);
  if (!p) return std::nullopt;
  std::ifstream in(*p, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

const Json* Content::Load(std::string_view name) {
  if (auto it = cache_.find(name); it != cache_.end()) return it->second.get();
  auto path = PathOf(name);
  if (!path) {
    log_.Error("content: '" + std::string(name) + "' is not a valid resource name");
    return nullptr;
  }
  auto bytes = ReadBytes(name, ".json");
  if (!bytes) {
    log_.Error("content: " + path->string() + ": file not found");
    return nullptr;
  }
  auto doc = std::make_unique<Json>(Json::parse(*bytes, nullptr, false));
  if (doc->is_discarded()) {
    // Parse again with exceptions on for the position of the fault.
    std::string why = "malformed JSON";
    try {
      const Json again = Json::parse(*bytes);
      (void)again;
    } catch (const Json::parse_error& e) {
      why = e.what();
    }
    log_.Error("content: " + path->string() + ": /: " + why);
    return nullptr;
  }
  const Json* raw = doc.get();
  cache_.emplace(std::string(name), std::move(doc));
  return raw;
}

void Content::Report(const std::vector<std::string>& errors) const {
  for (const auto& e : errors) log_.Error("content: " + e);
}

Object* Content::Instantiate(World& world, std::string_view name, Object* parent) {
  const Json* doc = Load(name);
  if (doc == nullptr) return nullptr;
  return InstantiateJson(world, *doc, FileLabel(name), parent);
}

Object* Content::InstantiateJson(World& world, const Json& doc, std::string_view label, Object* parent) {
  std::vector<std::string> errors;
  Build build{*this, world, errors, {}};
  auto root = build.Template(doc, std::string(label), 0);
  std::vector<std::unique_ptr<Object>> roots;
  if (root) roots.push_back(std::move(root));
  build.Resolve(roots);
  if (!errors.empty() || roots.empty()) {
    Report(errors);
    return nullptr;
  }
  return world.Adopt(std::move(roots.front()), parent);
}

bool Content::LoadScene(World& world, std::string_view name) {
  const Json* doc = Load(name);
  if (doc == nullptr) return false;
  return LoadSceneJson(world, *doc, FileLabel(name));
}

bool Content::LoadSceneJson(World& world, const Json& sceneDoc, std::string_view label) {
  const Json* doc = &sceneDoc;
  const std::string file(label);
  std::vector<std::string> errors;
  if (!doc->is_object() || !doc->contains("roots") || !(*doc)["roots"].is_array()) {
    log_.Error("content: " + file + ": /: expected a scene {\"roots\": [...]}");
    return false;
  }
  for (const auto& [key, value] : doc->items()) {
    if (key != "roots") errors.push_back(file + ": /" + key + ": unknown scene key");
  }
  Build build{*this, world, errors, {}};
  std::vector<std::unique_ptr<Object>> roots;
  const Json& list = (*doc)["roots"];
  std::vector<PendingRef> pending;
  ReadContext ctx{file, &errors, &pending, this};
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::size_t before = pending.size();
    auto obj = build.Node(list[i], ctx, "/roots/" + std::to_string(i), 0);
    // A scene's {"ref"} paths are relative to the root they appear under.
    for (std::size_t k = before; k < pending.size(); ++k) {
      build.refs.push_back(BoundRef{std::move(pending[k]), obj.get(), file});
    }
    if (obj) roots.push_back(std::move(obj));
  }
  build.Resolve(roots);
  if (!errors.empty()) {
    Report(errors);
    return false;
  }
  world.AdoptAll(std::move(roots), nullptr);
  return true;
}

const Json* Content::FirstSheetList(const Json& doc, ReadContext& ctx) const {
  if (!doc.is_object() || !doc.contains("sheets") || !doc["sheets"].is_array() || doc["sheets"].empty()) {
    ctx.Error("/sheets", "expected a non-empty array of sheets");
    return nullptr;
  }
  const Json& sheet = doc["sheets"][0];
  if (!sheet.is_object() || !sheet.contains("list") || !sheet["list"].is_array()) {
    ctx.Error("/sheets/0/list", "expected an array of rows");
    return nullptr;
  }
  return &sheet["list"];
}

}  // namespace engine

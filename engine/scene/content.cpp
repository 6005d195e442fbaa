/*
 * Turns JSON templates and scenes into object trees. A resource name becomes a path under the root
 * folder, the file is read and parsed into a cache, and Build walks the document, creating
 * detached objects with their components. References between objects are only queued during that
 * walk and are resolved once the tree is complete. Faults are gathered in one list for the whole
 * build: if it holds a single entry, the tree is dropped and nothing is handed to the world, so a
 * caller gets a complete result or none.
 */
#include "engine/scene/content.hpp"

#include <algorithm>
#include <exception>
#include <set>

#include "engine/scene/object.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/world.hpp"
#include "engine/services/files.hpp"

namespace engine {

namespace {

// Builds a document from the parser's events. It knows the JSON path of the value being read,
// so a fault (a malformed token, a number beyond double range) names where it is, and it stops
// at a nesting no content needs, so nothing that walks the document can run out of stack.
class DocumentBuilder {
 public:
  explicit DocumentBuilder(int maxDepth) : maxDepth_(maxDepth) {}

  using number_integer_t = Json::number_integer_t;
  using number_unsigned_t = Json::number_unsigned_t;
  using number_float_t = Json::number_float_t;
  using string_t = Json::string_t;
  using binary_t = Json::binary_t;

  bool null() { return Put(Json(nullptr)); }
  bool boolean(bool value) { return Put(Json(value)); }
  bool number_integer(number_integer_t value) { return Put(Json(value)); }
  bool number_unsigned(number_unsigned_t value) { return Put(Json(value)); }
  bool number_float(number_float_t value, const string_t&) { return Put(Json(value)); }
  bool string(string_t& value) { return Put(Json(std::move(value))); }
  bool binary(binary_t& value) { return Put(Json::binary(std::move(value))); }
  bool start_object(std::size_t) { return Open(Json::object()); }
  bool start_array(std::size_t) { return Open(Json::array()); }
  // The name waits in the open level until its value arrives: Slot stores the value under it, and
  // PathHere uses it to say where a fault is.
  bool key(string_t& name) {
    open_.back().key = std::move(name);
    return true;
  }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  // Returning false ends the parse; Parse then fetches the text through error().
  bool parse_error(std::size_t, const std::string&, const Json::exception& e) {
    error_ = PathHere() + ": " + e.what();
    return false;
  }

  Json& root() { return root_; }
  const std::string& error() const { return error_; }

 private:
  struct Level {
    Json* container;
    std::string key;  // of the member being read, in an object
  };

  // Where the next value goes: the root, the end of an array or the current key of an object.
  Json& Slot(Json value) {
    // With no container open, the value is the document itself. Below, a key repeated in an object
    // overwrites the earlier value.
    if (open_.empty()) return root_ = std::move(value);
    Level& top = open_.back();
    if (top.container->is_array()) {
      top.container->push_back(std::move(value));
      return top.container->back();
    }
    return (*top.container)[top.key] = std::move(value);
  }
  bool Put(Json value) {
    Slot(std::move(value));
    return true;
  }
  bool Open(Json container) {
    // Checked before the container is stored, so the path names the one refused: with a limit of
    // 2, the third bracket of [[[ fails at element 0 of element 0.
    if (open_.size() >= static_cast<std::size_t>(maxDepth_)) {
      error_ = PathHere() + ": nested deeper than " + std::to_string(maxDepth_) + " levels";
      return false;
    }
    // An array's elements are never added to while a child is open, so the pointer holds.
    Json* opened = &Slot(std::move(container));
    open_.push_back({opened, {}});
    return true;
  }
  bool Close() {
    open_.pop_back();
    return true;
  }
  std::string PathHere() const {
    std::string path;
    // For a bad token after [[7, the outer array holds one element and gives index 0, while the
    // inner one also holds one but gives index 1, the place of the token.
    for (const Level& o : open_) {
      // In an open array the element being read is the last one added, but in the innermost
      // array it is the next one.
      const std::size_t index = o.container->size() - (&o == &open_.back() ? 0 : 1);
      path = o.container->is_array() ? JoinPath(path, index) : JoinPath(path, o.key);
    }
    return path.empty() ? "/" : path;
  }

  int maxDepth_;
  Json root_;
  std::vector<Level> open_;
  std::string error_;
};

// A reference with the template root it is relative to.
struct BoundRef {
  PendingRef ref;
  // Still valid after the owning unique_ptr is moved into the list of roots; null when that root
  // could not be built.
  Object* base = nullptr;
  std::string file;
};

// "Menu/Panel/OK" looks for a root called Menu and asks it for "Panel/OK". Several roots may share
// a name, so a failed search goes on to the next one; a path without a slash is the root itself.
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

// Depth first, with an object before its children and children in order, so the first match in
// document order wins. An empty tag finds nothing.
Object* FindTagIn(Object* o, std::string_view tag) {
  if (tag.empty()) return nullptr;
  if (o->tag() == tag) return o;
  for (std::size_t i = 0; i < o->childCount(); ++i) {
    if (Object* f = FindTagIn(o->child(i), tag)) return f;
  }
  return nullptr;
}

}  // namespace

// State of one instantiation, shared by all the templates nested in it, so the limits apply to the
// whole tree and not to each document. Node or Template must have built everything before Resolve
// is called, because Resolve searches the finished roots and works through the queued references.
struct Content::Build {
  Build(Content& c, World& w, std::vector<std::string>& e) : content(c), world(w), errors(e) {}

  Content& content;
  World& world;
  std::vector<std::string>& errors;
  std::vector<BoundRef> refs;
  bool ownRootsFirst = false;  // {"scene"} and {"tag"} look in the roots being built first
  // The templates being placed, outermost first: a name already here is a cycle.
  std::vector<std::string> chain;
  // A placeholder is not counted itself; the root of its template is, when Node reaches it.
  std::size_t objects = 0;
  // Grows on every placement, although the file is read once: a 1000-byte template placed three
  // times counts 3000. This bounds templates that multiply by placing each other repeatedly.
  std::size_t placedBytes = 0;
  // Set when a limit of the whole instantiation is reached: nothing more is built.
  bool stopped = false;

  // `depth` counts objects above this one, up to the root of the instantiation.
  std::unique_ptr<Object> Node(const Json& j, ReadContext& ctx, const std::string& path, int depth) {
    // No message here, because Stop has already reported the reason.
    if (stopped) return nullptr;
    if (!j.is_object()) {
      ctx.Error(path, std::string("expected an object, found ") + JsonTypeName(j));
      return nullptr;
    }
    // The root has depth 0, so a limit of 2 allows three levels of objects.
    if (depth > limits().maxObjectDepth) {
      ctx.Error(path, "objects nested deeper than " + std::to_string(limits().maxObjectDepth));
      return nullptr;
    }
    if (j.contains("template")) return Placed(j, ctx, path, depth);
    if (++objects > limits().maxObjects) {
      Stop(ctx, path, "more than " + std::to_string(limits().maxObjects) + " objects in one instantiation");
      return nullptr;
    }
    try {
      return Members(j, ctx, path, depth);
    } catch (const std::exception& e) {
      // A reader that throws (a library fault, memory) fails this object, not the program.
      ctx.Error(path, std::string("cannot read: ") + e.what());
      return nullptr;
    }
  }

  const ContentLimits& limits() const { return content.limits_; }

  void Stop(ReadContext& ctx, const std::string& path, const std::string& why) {
    ctx.Error(path, why + "; nothing is created");
    stopped = true;
  }

  // Builds one object and its subtree. A faulty member does not end the loop: the others are still
  // read, so that one run reports more than the first fault, and the incomplete object is
  // returned. Callers therefore cannot tell failure from the pointer alone, and a new kind of
  // fault must be put into `errors` too.
  std::unique_ptr<Object> Members(const Json& j, ReadContext& ctx, const std::string& path, int depth) {
    std::string name = "Object";
    // Creating the object needs the name, so it is read ahead of the loop, which then skips it.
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
        // The call stands to the left of `&& ok` so that it still runs after an earlier fault.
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
          auto child = Node(value[i], ctx, JoinPath(at, i), depth + 1);
          if (!child) {
            ok = false;
            continue;
          }
          AttachChild(*obj, std::move(child));
        }
      } else if (auto it = content.objectKeys_.find(key); it != content.objectKeys_.end()) {
        // Registered keys are looked up last, so they cannot replace the built-in ones above.
        ok = it->second(*obj, value, ctx, at) && ok;
      } else {
        ctx.Error(at, "unknown object key");
        ok = false;
      }
    }
    (void)ok;  // faults are in `errors`; the caller decides on them
    return obj;
  }

  // Sets only the parts that are present. Placed relies on this: an override with just a
  // "position" keeps the rotation and scale the template gave its root.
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

  // An entry with a missing or unknown type is reported and skipped, and the entries after it are
  // still read.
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
      // The component exists before its settings are read, since each reader writes straight into
      // it. Settings the content leaves out are not touched.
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

  // {"template": "Name", ...overrides}: a whole template placed in this tree; its root takes
  // the place (and the depth) of the placeholder.
  std::unique_ptr<Object> Placed(const Json& j, ReadContext& ctx, const std::string& path, int depth) {
    std::string name;
    if (!SettingCodec<std::string>::Read(j["template"], name, ctx, JoinPath(path, "template"))) return nullptr;
    // If template A places B and B places A, the chain is A, B when A comes up again, and the
    // message shows A -> B -> A.
    if (const auto loop = std::find(chain.begin(), chain.end(), name); loop != chain.end()) {
      std::string cycle;
      for (auto it = loop; it != chain.end(); ++it) cycle += *it + " -> ";
      ctx.Error(JoinPath(path, "template"), "template '" + name + "' places itself (" + cycle + name + ")");
      return nullptr;
    }
    // The reference is used while nested templates load further documents, so inserting into
    // cache_ must not move the entries already there.
    const Document& doc = content.LoadDocument(name);
    if (doc.json == nullptr) {
      ctx.Error(JoinPath(path, "template"), "no template '" + name + "'");
      return nullptr;
    }
    placedBytes += doc.bytes;
    if (placedBytes > limits().maxPlacedBytes) {
      Stop(ctx, path, "templates of more than " + std::to_string(limits().maxPlacedBytes) +
                          " bytes placed in one instantiation");
      return nullptr;
    }
    // Only the templates around the current one are in the chain, so the same template may be
    // placed twice side by side without counting as a cycle.
    chain.push_back(name);
    auto obj = Template(*doc.json, doc.label, depth);
    chain.pop_back();
    if (!obj) return nullptr;
    // Overrides are applied once the template is complete, so they win over the values in its own
    // document.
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
    // Each template has its own list, so a {"ref"} inside it starts from its own root even when it
    // is placed deep in another tree. Nested templates have already moved theirs to `refs` when
    // this one does so.
    std::vector<PendingRef> pending;
    ReadContext ctx{file, &errors, &pending, &content};
    auto root = Node(doc, ctx, "", depth);
    for (auto& p : pending) refs.push_back(BoundRef{std::move(p), root.get(), file});
    return root;
  }

  // Runs after building because a reference may point to an object that appears later in the
  // document. Each failure is recorded and the loop goes on.
  void Resolve(const std::vector<std::unique_ptr<Object>>& roots) {
    for (auto& b : refs) {
      Object* found = nullptr;
      const PendingRef& r = b.ref;
      switch (r.kind) {
        case PendingRef::Kind::Ref:
          // An empty path or "." means the root itself. A base that was never built finds nothing
          // and ends as a "no object" error.
          found = (r.path.empty() || r.path == ".") ? b.base : (b.base ? b.base->Find(r.path) : nullptr);
          break;
        case PendingRef::Kind::Scene:
          // Both places are searched, and ownRootsFirst only decides the order: a template prefers
          // objects already in the world, a scene prefers its own.
          found = ownRootsFirst ? FindInRoots(roots, r.path) : world.Find(r.path);
          if (!found) found = ownRootsFirst ? world.Find(r.path) : FindInRoots(roots, r.path);
          break;
        case PendingRef::Kind::Tag: {
          const auto inRoots = [&] {
            Object* f = nullptr;
            for (std::size_t i = 0; !f && i < roots.size(); ++i) f = FindTagIn(roots[i].get(), r.path);
            return f;
          };
          found = ownRootsFirst ? inRoots() : world.FindWithTag(r.path);
          if (!found) found = ownRootsFirst ? world.FindWithTag(r.path) : inRoots();
          break;
        }
      }
      const std::string where = b.file + ": " + (r.jsonPath.empty() ? "/" : r.jsonPath) + ": ";
      if (found == nullptr) {
        const char* kind = r.kind == PendingRef::Kind::Tag ? "no object tagged '" : "no object at '";
        errors.push_back(where + kind + r.path + "'");
        continue;
      }
      // The object was found but may still not suit the field; assign then returns the reason, and
      // an empty text means success.
      const std::string fault = r.assign(found);
      if (!fault.empty()) errors.push_back(where + fault);
    }
  }
};

void Content::AttachChild(Object& parent, std::unique_ptr<Object> child) {
  parent.AttachChild(std::move(child));
}

Content::Content(std::filesystem::path root, Log& log, ContentLimits limits)
    : root_(std::move(root)), log_(log), limits_(limits) {}

// Maps a resource name to a path by looking at the text alone; whether the file exists is left to
// the callers. "ui/../x" is refused at its second part and "a//b" at the empty one, so a name
// cannot climb above the root folder with "..".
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
  // The extension is joined as text, so a name with a dot keeps it: "menu.v2" is not cut at the
  // dot.
  return root_ / (std::string(name) + std::string(extension));
}

bool Content::Exists(std::string_view name, std::string_view extension) const {
  auto p = PathOf(name, extension);
  std::error_code ec;
  // With the error code overload, a file that cannot be examined counts as absent instead of
  // throwing.
  return p && std::filesystem::is_regular_file(*p, ec);
}

// For messages only: a name that has no valid path is shown as it was given.
std::string Content::FileLabel(std::string_view name) const {
  auto p = PathOf(name);
  return p ? p->string() : std::string(name);
}

std::string Content::InvalidNameText(std::string_view name) {
  std::string text = "'";  // built piecewise: "'" + string trips a false -Wrestrict in GCC 12
  text += name;
  text += "' is not a valid resource name";
  return text;
}

// `error` may be null when the caller does not want the reason. Nothing is logged here, unlike in
// LoadDocument.
std::optional<std::string> Content::ReadBytes(std::string_view name, std::string_view extension,
                                              std::size_t maxBytes, std::string* error) const {
  auto p = PathOf(name, extension);
  if (!p) {
    if (error) *error = InvalidNameText(name);
    return std::nullopt;
  }
  return ReadWholeFile(*p, maxBytes, error);
}

// Returns null after logging the reason, so callers need not report it again. The builder is
// created outside the try block because its root and its error are read after the parse.
std::unique_ptr<Json> Content::Parse(std::string_view bytes, std::string_view label) const {
  DocumentBuilder builder(limits_.maxDocumentDepth);
  std::string why;
  try {
    if (Json::sax_parse(bytes.begin(), bytes.end(), &builder)) return std::make_unique<Json>(std::move(builder.root()));
    why = builder.error();
  } catch (const std::exception& e) {
    // An exception carries no position in the document, so the fault is placed at the root.
    why = std::string("/: ") + e.what();
  }
  log_.Error("content: " + std::string(label) + ": " + why);
  return nullptr;
}

// An entry is returned whether or not it holds a document, so callers must check `json` for null.
// A cached name is answered without looking at the disk, so later changes to the file are not
// seen.
const Content::Document& Content::LoadDocument(std::string_view name) {
  if (auto it = cache_.find(name); it != cache_.end()) return it->second;
  Document doc;
  if (auto path = PathOf(name)) {
    doc.label = path->string();
    std::string why;
    if (auto bytes = ReadWholeFile(*path, limits_.maxDocumentBytes, &why)) {
      // Kept for Placed, which adds it to the total on each placement.
      doc.bytes = bytes->size();
      doc.json = Parse(*bytes, path->string());
    } else {
      log_.Error("content: " + path->string() + ": " + why);
    }
  } else {
    log_.Error("content: " + InvalidNameText(name));
  }
  // A failure is kept too: a broken template placed many times is read and reported once.
  return cache_.emplace(std::string(name), std::move(doc)).first->second;
}

// The document stays owned by the cache; null means that the load failed and was logged.
const Json* Content::Load(std::string_view name) { return LoadDocument(name).json.get(); }

// Repeated faults are neither printed nor counted. With a limit of 2 and five different faults,
// two are logged, followed by a line saying 3 more. The set holds views into `errors`, which must
// not change meanwhile.
void Content::Report(const std::vector<std::string>& errors) const {
  // The same fault reached along several paths (a template placed twice) is one line.
  std::set<std::string_view> seen;
  std::size_t reported = 0;
  std::size_t more = 0;
  for (const auto& e : errors) {
    if (!seen.insert(e).second) continue;
    if (reported == limits_.maxReportedErrors) {
      ++more;
      continue;
    }
    log_.Error("content: " + e);
    ++reported;
  }
  if (more > 0) log_.Error("content: " + std::to_string(more) + " more faults not shown");
}

Object* Content::Instantiate(World& world, std::string_view name, Object* parent) {
  const Json* doc = Load(name);
  if (doc == nullptr) return nullptr;
  return InstantiateDocument(world, *doc, FileLabel(name), name, parent);
}

// Without a resource name the cycle check starts with an empty chain.
Object* Content::InstantiateJson(World& world, const Json& doc, std::string_view label, Object* parent) {
  return InstantiateDocument(world, doc, label, {}, parent);
}

// `name` is the template's resource name when it has one, so that it cannot place itself.
Object* Content::InstantiateDocument(World& world, const Json& doc, std::string_view label, std::string_view name,
                                     Object* parent) {
  // Declared before Build, which keeps a reference to it.
  std::vector<std::string> errors;
  Build build(*this, world, errors);
  if (!name.empty()) build.chain.emplace_back(name);
  auto root = build.Template(doc, std::string(label), 0);
  std::vector<std::unique_ptr<Object>> roots;
  if (root) roots.push_back(std::move(root));
  build.Resolve(roots);
  // One fault is enough to give up: the objects are still detached and owned by `roots`, so
  // returning destroys them and the world never adopts them.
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

// The world receives the roots only after all of them are built and resolved; on failure the
// faults are already logged and nothing is adopted.
bool Content::LoadSceneJson(World& world, const Json& sceneDoc, std::string_view label) {
  auto roots = BuildScene(world, sceneDoc, label);
  if (!roots) return false;
  world.AdoptAll(std::move(*roots), nullptr);
  return true;
}

// Returns detached roots that the caller must hand to a world. An empty "roots" array is a valid
// scene and gives an empty list, which differs from the nullopt of a failure.
std::optional<std::vector<std::unique_ptr<Object>>> Content::BuildScene(World& world, const Json& sceneDoc,
                                                                          std::string_view label) {
  const Json* doc = &sceneDoc;
  const std::string file(label);
  std::vector<std::string> errors;
  if (!doc->is_object() || !doc->contains("roots") || !(*doc)["roots"].is_array()) {
    log_.Error("content: " + file + ": /: expected a scene {\"roots\": [...]}");
    return std::nullopt;
  }
  for (const auto& [key, value] : doc->items()) {
    if (key != "roots") errors.push_back(file + ": /" + key + ": unknown scene key");
  }
  // One Build serves all the roots, so the limits cover the scene as a whole and a {"scene"}
  // reference in one root can reach another.
  Build build(*this, world, errors);
  // A scene that replaces another must not bind to the objects about to go.
  build.ownRootsFirst = true;
  std::vector<std::unique_ptr<Object>> roots;
  const Json& list = (*doc)["roots"];
  std::vector<PendingRef> pending;
  ReadContext ctx{file, &errors, &pending, this};
  for (std::size_t i = 0; i < list.size(); ++i) {
    // All roots share one pending list, and this marks where the current root's part begins: if
    // the first root queued three references, the second owns those from index 3 on.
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
    return std::nullopt;
  }
  return roots;
}

// Only the first sheet is used. Each key is checked before it is read, because operator[] on a
// const Json must not be given a missing key.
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
  // Points into `doc`, so it is valid only as long as that document; the list may be empty.
  return &sheet["list"];
}

}  // namespace engine

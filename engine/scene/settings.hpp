#pragma once
// Reading component settings and records from content JSON. Each supported field type has a
// SettingCodec; a failed read records an error naming the file and the JSON path and leaves
// the field alone. Object references are resolved after the whole tree exists.
#include <array>
#include <concepts>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/scene/color.hpp"
#include "engine/scene/ref.hpp"

namespace engine {

using Json = nlohmann::json;
class Content;
class Object;

// A template named by resource ("Screen/Screen100").
struct TemplateRef {
  std::string name;
  bool empty() const { return name.empty(); }
  bool operator==(const TemplateRef&) const = default;
};

// An object reference waiting for its tree: {"ref": path below the template root},
// {"scene": path from a scene root} or {"tag": "Tag"}.
struct PendingRef {
  enum class Kind { Ref, Scene, Tag };
  Kind kind = Kind::Ref;
  std::string path;
  std::string jsonPath;
  // Takes the found object; returns an error text when it does not fit (e.g. lacks a component).
  std::function<std::string(Object*)> assign;
};

struct ReadContext {
  std::string file;
  std::vector<std::string>* errors = nullptr;
  std::vector<PendingRef>* refs = nullptr;
  const Content* content = nullptr;

  void Error(const std::string& path, std::string_view what) const;
};

std::string JoinPath(const std::string& base, std::string_view key);
std::string JoinPath(const std::string& base, std::size_t index);
const char* JsonTypeName(const Json& j);

template <class T, class Enable = void>
struct SettingCodec;  // static bool Read(const Json&, T&, ReadContext&, const std::string& path)

// Records (plain structs) describe their fields once:
//   static void Describe(engine::Fields<MoveButtonInfo>& f) { f("leftNo", &MoveButtonInfo::leftNo); }
template <class T>
class Fields {
 public:
  using Reader = std::function<bool(T&, const Json&, ReadContext&, const std::string&)>;
  template <class F>
  Fields& operator()(const std::string& name, F T::*member) {
    readers_[name] = [member](T& target, const Json& j, ReadContext& ctx, const std::string& path) {
      return SettingCodec<F>::Read(j, target.*member, ctx, path);
    };
    return *this;
  }
  const std::map<std::string, Reader, std::less<>>& readers() const { return readers_; }

 private:
  std::map<std::string, Reader, std::less<>> readers_;
};

template <class T>
concept DescribedRecord = requires(Fields<T>& f) { T::Describe(f); };

template <>
struct SettingCodec<bool> {
  static bool Read(const Json& j, bool& out, ReadContext& ctx, const std::string& path);
};
template <>
struct SettingCodec<int> {
  static bool Read(const Json& j, int& out, ReadContext& ctx, const std::string& path);
};
template <>
struct SettingCodec<float> {
  static bool Read(const Json& j, float& out, ReadContext& ctx, const std::string& path);
};
template <>
struct SettingCodec<double> {
  static bool Read(const Json& j, double& out, ReadContext& ctx, const std::string& path);
};
template <>
struct SettingCodec<std::string> {
  static bool Read(const Json& j, std::string& out, ReadContext& ctx, const std::string& path);
};
template <>
struct SettingCodec<glm::vec2> {
  static bool Read(const Json& j, glm::vec2& out, ReadContext& ctx, const std::string& path);
};
template <>
struct SettingCodec<glm::vec3> {
  static bool Read(const Json& j, glm::vec3& out, ReadContext& ctx, const std::string& path);
};
template <>
struct SettingCodec<glm::vec4> {
  static bool Read(const Json& j, glm::vec4& out, ReadContext& ctx, const std::string& path);
};
template <>
struct SettingCodec<Color> {
  static bool Read(const Json& j, Color& out, ReadContext& ctx, const std::string& path);
};
template <>
struct SettingCodec<Color32> {
  static bool Read(const Json& j, Color32& out, ReadContext& ctx, const std::string& path);
};
template <>
struct SettingCodec<TemplateRef> {
  static bool Read(const Json& j, TemplateRef& out, ReadContext& ctx, const std::string& path);
};

// Parses {"ref"|"scene"|"tag": "..."} into a PendingRef; null means no object.
bool ReadObjectRef(const Json& j, ReadContext& ctx, const std::string& path,
                   std::function<std::string(Object*)> assign);

template <>
struct SettingCodec<Ref> {
  static bool Read(const Json& j, Ref& out, ReadContext& ctx, const std::string& path) {
    out = nullptr;
    return ReadObjectRef(j, ctx, path, [&out](Object* o) {
      out = o;
      return std::string();
    });
  }
};

std::string MissingComponentText(const Object* o, std::type_index type);

template <class T>
struct SettingCodec<CRef<T>> {
  static bool Read(const Json& j, CRef<T>& out, ReadContext& ctx, const std::string& path) {
    out = nullptr;
    return ReadObjectRef(j, ctx, path, [&out](Object* o) -> std::string {
      T* c = FindComponent(o);
      if (c == nullptr) return MissingComponentText(o, typeid(T));
      out = c;
      return {};
    });
  }
  static T* FindComponent(Object* o);  // defined in world.hpp, where Object is complete
};

template <class T>
struct SettingCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static bool Read(const Json& j, T& out, ReadContext& ctx, const std::string& path) {
    int v = 0;
    if (!SettingCodec<int>::Read(j, v, ctx, path)) return false;
    out = static_cast<T>(v);
    return true;
  }
};

template <class T>
struct SettingCodec<std::vector<T>> {
  static bool Read(const Json& j, std::vector<T>& out, ReadContext& ctx, const std::string& path) {
    if (!j.is_array()) {
      ctx.Error(path, std::string("expected an array, found ") + JsonTypeName(j));
      return false;
    }
    // Sized first: pending object references point into the elements.
    out.assign(j.size(), T{});
    bool ok = true;
    for (std::size_t i = 0; i < j.size(); ++i) {
      ok = SettingCodec<T>::Read(j[i], out[i], ctx, JoinPath(path, i)) && ok;
    }
    return ok;
  }
};

template <class T, std::size_t N>
struct SettingCodec<std::array<T, N>> {
  static bool Read(const Json& j, std::array<T, N>& out, ReadContext& ctx, const std::string& path) {
    if (!j.is_array() || j.size() != N) {
      ctx.Error(path, "expected an array of " + std::to_string(N) + " elements");
      return false;
    }
    bool ok = true;
    for (std::size_t i = 0; i < N; ++i) {
      ok = SettingCodec<T>::Read(j[i], out[i], ctx, JoinPath(path, i)) && ok;
    }
    return ok;
  }
};

template <DescribedRecord T>
struct SettingCodec<T> {
  static const Fields<T>& Table() {
    static const Fields<T> fields = [] {
      Fields<T> f;
      T::Describe(f);
      return f;
    }();
    return fields;
  }
  static bool Read(const Json& j, T& out, ReadContext& ctx, const std::string& path) {
    if (!j.is_object()) {
      ctx.Error(path, std::string("expected an object, found ") + JsonTypeName(j));
      return false;
    }
    bool ok = true;
    for (const auto& [key, value] : j.items()) {
      auto it = Table().readers().find(key);
      if (it == Table().readers().end()) {
        ctx.Error(JoinPath(path, key), "unknown field");
        ok = false;
        continue;
      }
      ok = it->second(out, value, ctx, JoinPath(path, key)) && ok;
    }
    return ok;
  }
};

}  // namespace engine

/*
 * Turns content JSON into typed setting values, with a check of type and shape before anything is
 * stored. Each codec returns false after reporting through the ReadContext, and assigns its output
 * only once the whole value has passed. Array elements and object keys extend the path handed
 * down, so an error names the exact spot. Object references take a second route: they are queued
 * with a callback, to be assigned later.
 */
#include "engine/scene/settings.hpp"

#include <cmath>
#include <limits>

#include "engine/scene/content.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/registry.hpp"

namespace engine {

// Without an error list the message is dropped, but the caller still returns false. An empty path
// is the document root and prints as "/".
void ReadContext::Error(const std::string& path, std::string_view what) const {
  if (errors) errors->push_back(file + ": " + (path.empty() ? "/" : path) + ": " + std::string(what));
}

std::string JoinPath(const std::string& base, std::string_view key) {
  std::string out = base;
  out += '/';
  // JSON pointer escapes, so a path can be pasted back into a tool.
  for (char c : key) {
    // Escaping per character in one pass keeps the "~" of a new "~1" from being escaped again: key
    // "a/b~c" becomes "a~1b~0c".
    if (c == '~') out += "~0";
    else if (c == '/') out += "~1";
    else out += c;
  }
  return out;
}

std::string JoinPath(const std::string& base, std::size_t index) {
  return base + '/' + std::to_string(index);
}

// The article is part of the text because callers splice it in after "found".
const char* JsonTypeName(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "an integer";
    case Json::value_t::number_float: return "a number";
    case Json::value_t::string: return "a string";
    case Json::value_t::array: return "an array";
    case Json::value_t::object: return "an object";
    default: return "an unsupported value";
  }
}

namespace {

// Returns ok unchanged, so a reader can test, report and bail out in one condition.
bool Expect(bool ok, const Json& j, const char* wanted, ReadContext& ctx, const std::string& path) {
  if (!ok) ctx.Error(path, std::string("expected ") + wanted + ", found " + JsonTypeName(j));
  return ok;
}

template <int N, class V>
bool ReadFloats(const Json& j, V& out, ReadContext& ctx, const std::string& path) {
  if (!j.is_array() || j.size() != N) {
    ctx.Error(path, "expected an array of " + std::to_string(N) + " numbers");
    return false;
  }
  // Filled aside and copied at the end, so a bad third element does not leave the first two in
  // out.
  V v{};
  for (int i = 0; i < N; ++i) {
    if (!Expect(j[i].is_number(), j[i], "a number", ctx, JoinPath(path, static_cast<std::size_t>(i)))) {
      return false;
    }
    v[i] = j[i].get<float>();
  }
  out = v;
  return true;
}

}  // namespace

bool SettingCodec<bool>::Read(const Json& j, bool& out, ReadContext& ctx, const std::string& path) {
  if (!Expect(j.is_boolean(), j, "a boolean", ctx, path)) return false;
  out = j.get<bool>();
  return true;
}

bool SettingCodec<int>::Read(const Json& j, int& out, ReadContext& ctx, const std::string& path) {
  if (j.is_number_integer()) {
    // Read wide so the range test comes before narrowing: 3000000000 is reported, not wrapped.
    const auto v = j.get<long long>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
      ctx.Error(path, "integer out of range");
      return false;
    }
    out = static_cast<int>(v);
    return true;
  }
  if (j.is_number_float()) {
    const double d = j.get<double>();
    // Accepts whole numbers written as floats: 2.0 gives 2, while 2.5 falls through to the error.
    // The 2e9 bound keeps the cast within int.
    if (std::floor(d) == d && std::abs(d) < 2e9) {
      out = static_cast<int>(d);
      return true;
    }
  }
  return Expect(false, j, "an integer", ctx, path);
}

bool SettingCodec<float>::Read(const Json& j, float& out, ReadContext& ctx, const std::string& path) {
  if (!Expect(j.is_number(), j, "a number", ctx, path)) return false;
  out = j.get<float>();
  return true;
}

bool SettingCodec<double>::Read(const Json& j, double& out, ReadContext& ctx, const std::string& path) {
  if (!Expect(j.is_number(), j, "a number", ctx, path)) return false;
  out = j.get<double>();
  return true;
}

bool SettingCodec<std::string>::Read(const Json& j, std::string& out, ReadContext& ctx,
                                     const std::string& path) {
  if (!Expect(j.is_string(), j, "a string", ctx, path)) return false;
  out = j.get<std::string>();
  return true;
}

bool SettingCodec<glm::vec2>::Read(const Json& j, glm::vec2& out, ReadContext& ctx, const std::string& path) {
  return ReadFloats<2>(j, out, ctx, path);
}
bool SettingCodec<glm::vec3>::Read(const Json& j, glm::vec3& out, ReadContext& ctx, const std::string& path) {
  return ReadFloats<3>(j, out, ctx, path);
}
bool SettingCodec<glm::vec4>::Read(const Json& j, glm::vec4& out, ReadContext& ctx, const std::string& path) {
  return ReadFloats<4>(j, out, ctx, path);
}

bool SettingCodec<Color32>::Read(const Json& j, Color32& out, ReadContext& ctx, const std::string& path) {
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) {
    ctx.Error(path, "expected a colour [r, g, b, a] with channels 0..255");
    return false;
  }
  // Alpha stays 255 when only three channels are given, so [10, 20, 30] reads as [10, 20, 30,
  // 255].
  int ch[4] = {255, 255, 255, 255};
  for (std::size_t i = 0; i < j.size(); ++i) {
    // Unlike the int codec, this takes no floats: 255.0 is an error.
    if (!j[i].is_number_integer() || j[i].get<long long>() < 0 || j[i].get<long long>() > 255) {
      ctx.Error(JoinPath(path, i), "expected a colour channel 0..255");
      return false;
    }
    ch[i] = j[i].get<int>();
  }
  out = Color32{static_cast<std::uint8_t>(ch[0]), static_cast<std::uint8_t>(ch[1]),
                static_cast<std::uint8_t>(ch[2]), static_cast<std::uint8_t>(ch[3])};
  return true;
}

bool SettingCodec<Color>::Read(const Json& j, Color& out, ReadContext& ctx, const std::string& path) {
  Color32 c;
  // Shares the 0..255 format and its checks; conversion happens only after success.
  if (!SettingCodec<Color32>::Read(j, c, ctx, path)) return false;
  out = ToColor(c);
  return true;
}

bool SettingCodec<TemplateRef>::Read(const Json& j, TemplateRef& out, ReadContext& ctx,
                                     const std::string& path) {
  if (j.is_null()) {
    out = {};
    return true;
  }
  // The order matters: indexing a const object needs the key to exist, so contains comes first.
  // The size test rejects extra keys.
  if (!j.is_object() || j.size() != 1 || !j.contains("template") || !j["template"].is_string()) {
    ctx.Error(path, "expected {\"template\": \"Name\"} or null");
    return false;
  }
  const auto name = j["template"].get<std::string>();
  // With no content to ask, the name is accepted unchecked.
  if (ctx.content && !ctx.content->Exists(name)) {
    ctx.Error(JoinPath(path, "template"), "no template '" + name + "'");
    return false;
  }
  out.name = name;
  return true;
}

bool ReadObjectRef(const Json& j, ReadContext& ctx, const std::string& path,
                   std::function<std::string(Object*)> assign) {
  // Nothing is queued and assign never runs, so callers clear their target beforehand.
  if (j.is_null()) return true;
  if (j.is_object() && j.size() == 1) {
    const auto item = *j.items().begin();
    const std::string& key = item.key();
    const Json& value = item.value();
    PendingRef ref;
    bool known = true;
    if (key == "ref") ref.kind = PendingRef::Kind::Ref;
    else if (key == "scene") ref.kind = PendingRef::Kind::Scene;
    else if (key == "tag") ref.kind = PendingRef::Kind::Tag;
    else known = false;
    if (known && value.is_string()) {
      ref.path = value.get<std::string>();
      // Kept for errors found at resolution, when the JSON is no longer being walked.
      ref.jsonPath = path;
      ref.assign = std::move(assign);
      // The callback may hold a reference to the field being filled, so that field must stay in
      // place until the queue is resolved.
      if (ctx.refs) ctx.refs->push_back(std::move(ref));
      return true;
    }
  }
  // Reached by a wrong shape, an unknown key or a non-string value alike.
  ctx.Error(path, "expected an object reference {\"ref\"|\"scene\"|\"tag\": \"...\"} or null");
  return false;
}

// A null object is named "?".
std::string MissingComponentText(const Object* o, std::type_index type) {
  return "object '" + (o ? o->name() : std::string("?")) + "' has no component " + ReadableTypeName(type);
}

}  // namespace engine

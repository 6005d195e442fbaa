/*
 * Reads event handlers from content and fires them. Reading turns a JSON object into a target, a
 * message and an optional typed argument; firing sends each message through the world to the
 * target its reference gives at that moment.
 */
#include "engine/ui/handler.hpp"

#include "engine/engine.hpp"
#include "engine/scene/guard.hpp"

namespace engine {

bool SettingCodec<UiHandler>::Read(const Json& j, UiHandler& out, ReadContext& ctx, const std::string& path) {
  if (!j.is_object() || !j.contains("target") || !j.contains("message")) {
    ctx.Error(path, "expected a handler {\"target\": {...}, \"message\": \"Name\", \"arg\": value}");
    return false;
  }
  // Reading goes on after a bad key so that one pass reports every fault; `out` may then be partly
  // filled although the result is false.
  bool ok = true;
  for (const auto& [key, value] : j.items()) {
    const std::string at = JoinPath(path, key);
    if (key == "target") {
      ok = SettingCodec<Ref>::Read(value, out.target, ctx, at) && ok;
    } else if (key == "message") {
      ok = SettingCodec<std::string>::Read(value, out.message, ctx, at) && ok;
    } else if (key == "arg") {
      // The JSON type fixes the type held in the argument: 3 is stored as an int, 3.5 as a float.
      // Integers are tested first because is_number() holds for them too.
      if (value.is_boolean()) {
        out.arg = value.get<bool>();
      } else if (value.is_number_integer()) {
        int v = 0;
        if (SettingCodec<int>::Read(value, v, ctx, at))
          out.arg = v;
        else
          ok = false;
      } else if (value.is_number()) {
        out.arg = value.get<float>();
      } else if (value.is_string()) {
        out.arg = value.get<std::string>();
      } else {
        ctx.Error(at, "expected an int, float, bool or string argument");
        ok = false;
      }
    } else {
      ctx.Error(at, "unknown handler key");
      ok = false;
    }
  }
  return ok;
}

void FireHandlers(Engine& engine, const std::vector<UiHandler>& handlers, std::string_view where,
                  const std::any& value) {
  // A handler may change the list (a board rebinding its buttons): work on a copy.
  const std::vector<UiHandler> list = handlers;
  for (const auto& h : list) {
    Guard(
        engine.log(), [&] { return std::string(where) + " -> " + h.message; },
        [&] {
          // Looked up only when this handler's turn comes, so what earlier handlers did to the
          // target counts.
          Object* target = h.target.get();
          if (target == nullptr) {
            engine.log().Error(std::string(where) + ": the target of \"" + h.message + "\" is gone");
            return;
          }
          // Presence decides, not truth: an own argument of 0 or false still wins over `value`.
          engine.world().Send(target, h.message, h.arg.has_value() ? h.arg : value, Receiver::Required);
        });
  }
}

}  // namespace engine

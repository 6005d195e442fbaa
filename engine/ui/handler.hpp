#pragma once
// A UI event handler bound in content: a message sent by name to a target object, with an
// optional argument: {"target": {"ref"|"scene"|"tag": ...}, "message": "Name", "arg": 3}.
#include <any>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/ref.hpp"
#include "engine/scene/settings.hpp"

namespace engine {

class Engine;

struct UiHandler {
  Ref target;
  std::string message;
  std::any arg;  // none, int, float, bool or string
};

template <>
struct SettingCodec<UiHandler> {
  static bool Read(const Json& j, UiHandler& out, ReadContext& ctx, const std::string& path);
};

// Sends each handler's message (its own argument, else `value`) to its required receiver; each
// is an entry point of its own, so a content error ends only that handler. `where` names the
// source in the log.
void FireHandlers(Engine& engine, const std::vector<UiHandler>& handlers, std::string_view where,
                  const std::any& value = {});

}  // namespace engine

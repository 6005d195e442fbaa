#pragma once
// The messages that hint and answer views and their pages send to the room. A tag or path that
// no object carries is a content error naming `who` (the view or page), which ends the handler.
#include <string>

namespace engine {
class Behaviour;
}

namespace game {

// "Page" + 3, "m_OnHikidashi" + 3 + "Open": names of numbered parts and settings.
inline std::string Numbered(const char* before, int k, const char* after = "") {
  return before + std::to_string(k) + after;
}

// To the first object tagged `tag`.
void SendToTagged(const engine::Behaviour& from, const std::string& who, const std::string& tag,
                  const std::string& message);
// To every object tagged `tag`; at least one must carry it.
void SendToAllTagged(const engine::Behaviour& from, const std::string& who, const std::string& tag,
                     const std::string& message);
// To the object at `path` below the object tagged `RoomController`.
void SendToRoomPath(const engine::Behaviour& from, const std::string& who, const std::string& path,
                    const std::string& message);

}  // namespace game

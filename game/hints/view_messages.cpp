/*
 * Delivers a view's messages by tag or by a path below the room. Each function looks up its target
 * first and throws a ContentError if there is none, so a wrong name in the content is reported
 * with its sender and message.
 */
#include "game/hints/view_messages.hpp"

#include "engine/scene/content_error.hpp"
#include "engine/scene/world.hpp"

namespace game {

namespace {

// Being noreturn, it lets callers use the looked-up pointer right after their null check.
[[noreturn]] void NoTag(const std::string& who, const std::string& tag, const std::string& message) {
  throw engine::ContentError(who + ": no object tagged '" + tag + "' for message '" + message + "'");
}

}  // namespace

void SendToTagged(const engine::Behaviour& from, const std::string& who, const std::string& tag,
                  const std::string& message) {
  engine::Object* o = from.world().FindWithTag(tag);
  if (o == nullptr) NoTag(who, tag, message);
  from.Send(o, message);
}

void SendToAllTagged(const engine::Behaviour& from, const std::string& who, const std::string& tag,
                     const std::string& message) {
  // This lookup only proves that somebody carries the tag; the sending below goes by tag again.
  if (from.world().FindWithTag(tag) == nullptr) NoTag(who, tag, message);
  from.world().SendToAllWithTag(tag, message);
}

void SendToRoomPath(const engine::Behaviour& from, const std::string& who, const std::string& path,
                    const std::string& message) {
  engine::Object* room = from.world().FindWithTag("RoomController");
  if (room == nullptr) NoTag(who, "RoomController", message);
  engine::Object* o = room->Find(path);
  // Reported apart from a missing room, so the log shows whether the tag or the path is wrong.
  if (o == nullptr) {
    throw engine::ContentError(who + ": no object at '" + path + "' below the object tagged 'RoomController' for message '" +
                               message + "'");
  }
  from.Send(o, message);
}

}  // namespace game

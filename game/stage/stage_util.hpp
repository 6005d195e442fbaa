#pragma once
// What the stage's gimmicks, characters and close-ups share: creating objects from templates at
// a pose, finding the room's gimmicks and named children (a missing one is logged and skipped),
// the animator on a character's own object, and callbacks that run only while their owner lives.
#include <functional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/settings.hpp"

namespace engine {
class Animator;
class Object;
class World;
}  // namespace engine

namespace game {

// A callback that remembers who asked for it and runs only while that component exists.
template <class... Args>
struct OwnedFn {
  engine::CRef<engine::Behaviour> owner;
  std::function<void(Args...)> fn;

  void Run(Args... args) const {
    if (owner && fn) fn(args...);
  }
};
using OwnedCallback = OwnedFn<>;
// The same with a verdict (true: solved).
using OwnedVerdict = OwnedFn<bool>;

// "Q47CharaKame on 'CharaKame'" plus the text, as an error line.
void StageFault(const engine::Behaviour& who, const std::string& text);

// A new object from `tmpl` at the scene root, at the template's own pose; null (logged, naming
// the setting `what`) when the template is not set or cannot be made.
engine::Object* Spawn(const engine::Behaviour& who, const engine::TemplateRef& tmpl, std::string_view what);
// The same at a pose of the scene (Euler degrees; a scale when given).
engine::Object* SpawnAt(const engine::Behaviour& who, const engine::TemplateRef& tmpl, std::string_view what,
                        const glm::vec3& position, const glm::vec3& euler, float scale = 0.0f);

// The child `path` of `from`, or null with an error naming both.
engine::Object* NeedChild(const engine::Behaviour& who, const engine::Object* from, std::string_view path);
// The room's gimmick "ShikakeObj/<name>" below the object tagged `RoomController`, or null (logged).
engine::Object* FindGimmick(const engine::Behaviour& who, std::string_view name);
// A configured object of the content, or null with an error naming the setting.
engine::Object* NeedRef(const engine::Behaviour& who, const engine::Ref& ref, std::string_view setting);
// Shows or hides a configured part; nothing for a missing one.
void Show(const engine::Ref& part, bool shown);
// Destroys a held object and lets go of it; nothing when it is gone already.
void Remove(engine::World& world, engine::Ref& o);
// Local pose of an object at the scene root; nothing for a missing one.
void PlaceAt(engine::Object* o, const glm::vec3& position, const glm::vec3& euler);

// The local Y of a part (0 for a missing one), and setting it keeping X and Z.
float LocalY(const engine::Ref& part);
void SetLocalY(const engine::Ref& part, float y);
// The object's path from its scene root ("RoomController/ShikakeObj/ShikakeDokutsu").
std::string ScenePath(const engine::Object& o);

// The animator on the component's own object, or null (logged).
engine::Animator* OwnAnimator(const engine::Behaviour& who);

}  // namespace game

/*
 * Helpers for creating, finding, showing, moving and destroying scene objects without a null check
 * at every step. Lookups that fail log an error naming the component that asked and return null,
 * and the functions that act on a part accept null and do nothing. Calls can therefore be chained,
 * as SpawnAt does with Spawn and PlaceAt.
 */
#include "game/stage/stage_util.hpp"

#include "engine/engine.hpp"
#include "engine/render/animator.hpp"
#include "game/room/owner_label.hpp"

namespace game {

void StageFault(const engine::Behaviour& who, const std::string& text) {
  who.engine().log().Error(OwnerLabel(who) + ": " + text);
}

engine::Object* Spawn(const engine::Behaviour& who, const engine::TemplateRef& tmpl, std::string_view what) {
  if (tmpl.empty()) {
    StageFault(who, "no template " + std::string(what));
    return nullptr;
  }
  engine::Object* o = who.engine().content().Instantiate(who.world(), tmpl.name);
  if (o == nullptr) StageFault(who, "template '" + tmpl.name + "' (" + std::string(what) + ") could not be made");
  return o;
}

engine::Object* SpawnAt(const engine::Behaviour& who, const engine::TemplateRef& tmpl, std::string_view what,
                        const glm::vec3& position, const glm::vec3& euler, float scale) {
  engine::Object* o = Spawn(who, tmpl, what);
  PlaceAt(o, position, euler);
  // The default scale of 0 means "leave it": the object keeps its template's scale. Negative
  // values are ignored in the same way.
  if (o != nullptr && scale > 0.0f) o->transform().SetLocalScale(glm::vec3(scale));
  return o;
}

engine::Object* NeedChild(const engine::Behaviour& who, const engine::Object* from, std::string_view path) {
  engine::Object* o = from ? from->Find(path) : nullptr;
  if (o == nullptr) {
    // `from` may itself be null, for instance when an earlier lookup failed; the message then says
    // "(nothing)" instead of reading a name.
    StageFault(who, "no child '" + std::string(path) + "' below '" + (from ? from->name() : std::string("(nothing)")) +
                        "'");
  }
  return o;
}

// Searches anew on every call and keeps no pointer. A missing room and a missing gimmick end in
// the same error.
engine::Object* FindGimmick(const engine::Behaviour& who, std::string_view name) {
  engine::Object* room = who.world().FindWithTag("RoomController");
  engine::Object* gimmick = room ? room->Find("ShikakeObj/" + std::string(name)) : nullptr;
  if (gimmick == nullptr) StageFault(who, "no gimmick 'ShikakeObj/" + std::string(name) + "' below the room");
  return gimmick;
}

engine::Object* NeedRef(const engine::Behaviour& who, const engine::Ref& ref, std::string_view setting) {
  if (!ref) StageFault(who, "no object " + std::string(setting));
  return ref.get();
}

void Show(const engine::Ref& part, bool shown) {
  if (part) part->SetActive(shown);
}

// Resetting the caller's own reference makes a second call harmless, as the test then fails.
void Remove(engine::World& world, engine::Ref& o) {
  if (o) world.Destroy(o.get());
  o.reset();
}

void PlaceAt(engine::Object* o, const glm::vec3& position, const glm::vec3& euler) {
  if (o == nullptr) return;
  o->transform().SetLocalPosition(position);
  o->transform().SetLocalEulerAngles(euler);
}

float LocalY(const engine::Ref& part) { return part ? part->transform().localPosition().y : 0.0f; }

// Reads the whole position and writes it back with Y replaced, which is how X and Z survive.
void SetLocalY(const engine::Ref& part, float y) {
  if (!part) return;
  glm::vec3 p = part->transform().localPosition();
  p.y = y;
  part->transform().SetLocalPosition(p);
}

std::string ScenePath(const engine::Object& o) {
  std::string path = o.name();
  // Walks upwards and puts each parent in front: "C" becomes "B/C", then "A/B/C".
  for (const engine::Object* p = o.parent(); p != nullptr; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

engine::Animator* OwnAnimator(const engine::Behaviour& who) {
  auto* animator = who.gameObject().GetComponent<engine::Animator>();
  if (animator == nullptr) StageFault(who, "no Animator on its own object");
  return animator;
}

}  // namespace game

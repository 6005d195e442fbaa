/*
 * Runs the key's movement as one tween sequence whose last callback plays the unlock sound and
 * schedules the screen change. A run starts from the `AnimeKey` message or, with `m_PlayOnAwake`,
 * at creation. `m_Sequence` and `m_MoveStep` hold what is still in progress, and a new run stops
 * both before it starts.
 */
#include "game/room/anime_item_key.hpp"

#include <algorithm>
#include <string>

#include "engine/engine.hpp"
#include "game/inventory/bar.hpp"
#include "game/room/mechanism.hpp"
#include "game/room/owner_label.hpp"

namespace game {

namespace {
constexpr double kLeadIn = 0.5;     // before the slide
constexpr float kSlideTime = 1.0f;
constexpr float kTurnTime = 0.2f;
constexpr double kMoveDelay = 0.5;  // from the unlock sound to the next screen

// Keeps an out-of-range setting from indexing past the vector: 5 becomes 2 (z) and -1 becomes 0
// (x).
int AxisIndex(int axis) { return std::clamp(axis, 0, 2); }
bool IsAxis(int axis) { return axis >= 0 && axis <= 2; }
}  // namespace

void AnimeItemKey::Describe(engine::TypeInfo<AnimeItemKey>& t) {
  t.Setting("KeyHoko", &AnimeItemKey::KeyHoko);
  t.Setting("m_MovePos", &AnimeItemKey::m_MovePos);
  t.Setting("m_KeyAngle", &AnimeItemKey::m_KeyAngle);
  t.Setting("m_KaitenKakudo", &AnimeItemKey::m_KaitenKakudo);
  t.Setting("m_ScreenNo", &AnimeItemKey::m_ScreenNo);
  t.Setting("m_PlayOnAwake", &AnimeItemKey::m_PlayOnAwake);
  t.Setting("m_PlayOnEnable", &AnimeItemKey::m_PlayOnEnable);
  t.Setting("m_OnDestroy", &AnimeItemKey::m_OnDestroy);
  t.Message("AnimeKey", &AnimeItemKey::AnimeKey);
}

void AnimeItemKey::Awake() {
  if (!IsAxis(static_cast<int>(KeyHoko)) || !IsAxis(static_cast<int>(m_KeyAngle))) {
    engine().log().Error("content error: " + OwnerLabel(*this) + ": KeyHoko " + std::to_string(static_cast<int>(KeyHoko)) +
                         " or m_KeyAngle " + std::to_string(static_cast<int>(m_KeyAngle)) +
                         " is none of x 0, y 1, z 2; the nearest axis is used");
  }
  if (m_PlayOnAwake) {
    AnimeKey();
  } else if (m_PlayOnEnable) {
    // Saved before hiding, because `AnimeKey` puts the key back to this pose at the start of a
    // run.
    m_PosBK = transform().localPosition();
    m_RotateBK = transform().localRotation();
    gameObject().SetActive(false);
  }
}

void AnimeItemKey::AnimeKey() {
  // One run at a time: a repeated message starts over from the saved pose.
  StopTween(m_Sequence);
  if (m_MoveStep != 0) StopStep(m_MoveStep);
  m_MoveStep = 0;
  if (m_PlayOnEnable) {
    PlaceLocal(&gameObject(), m_PosBK);
    transform().SetLocalRotation(m_RotateBK);
    // Hidden since its creation; no other message shows it.
    gameObject().SetActive(true);
  }
  // `m_MovePos` is a local coordinate, not a distance, and the other two components stay: from (1,
  // 2, 3) with axis y and `m_MovePos` 5 the target is (1, 5, 3).
  glm::vec3 target = transform().localPosition();
  target[AxisIndex(static_cast<int>(KeyHoko))] = m_MovePos;
  glm::vec3 turn{0.0f};
  turn[AxisIndex(static_cast<int>(m_KeyAngle))] = m_KaitenKakudo;
  auto& tweens = engine().tweens();
  engine::Object* key = &gameObject();
  m_Sequence = tweens.NewSequence(this);
  m_Sequence.AppendInterval(kLeadIn);
  m_Sequence.Append(tweens.Move(key, this, target, kSlideTime));
  m_Sequence.Append(tweens.RotateBy(key, this, turn, kTurnTime));
  m_Sequence.AppendCallback([this] { Unlocked(); });
}

void AnimeItemKey::Unlocked() {
  PlayRoomSound(*this, "PlayUnlockKeySound");
  m_MoveStep = After(kMoveDelay, [this] {
    // This step is already running, so its id is cleared first; a later `AnimeKey` then does not
    // try to stop it.
    m_MoveStep = 0;
    SendToTag("PanelWall", "OnScreenButton", m_ScreenNo);
    // Only now: gone or hidden earlier, the key would take this step with it.
    if (m_OnDestroy) world().Destroy(&gameObject());
    else if (m_PlayOnEnable) gameObject().SetActive(false);
  });
}

}  // namespace game

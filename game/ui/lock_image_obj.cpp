/*
 * Swaps a lock picture between its locked and unlocked sprites on request, with an optional sound
 * on unlocking. The picture on screen is the sole record of the state.
 */
#include "game/ui/lock_image_obj.hpp"

#include "engine/audio/audio.hpp"
#include "engine/engine.hpp"
#include "engine/ui/graphic.hpp"
#include "game/room/audio_mixer_controller.hpp"

namespace game {

void LockImageObj::Describe(engine::TypeInfo<LockImageObj>& t) {
  t.Setting("m_LockSprite", &LockImageObj::m_LockSprite);
  t.Setting("m_UnLockSprite", &LockImageObj::m_UnLockSprite);
  t.Message("LockKey", &LockImageObj::LockKey);
  t.Message("UnlockKey", &LockImageObj::UnlockKey);
  t.Message("UnlockKeyNoSound", &LockImageObj::UnlockKeyNoSound);
}

void LockImageObj::Awake() {
  engine::Object* child = gameObject().Find("Image");
  m_LockImage = child ? child->GetComponent<engine::Image>() : nullptr;
  if (!m_LockImage) engine().log().Error("LockImageObj: no image on the child 'Image'");
  m_AudioSource = gameObject().GetComponent<engine::SoundPlayer>();
  // Comes after the image lookup, since LockKey does nothing without it. The object thus starts
  // out locked.
  LockKey();
}

void LockImageObj::LockKey() {
  if (m_LockImage) m_LockImage->SetSprite(m_LockSprite);
}

void LockImageObj::UnlockKeyNoSound() {
  if (m_LockImage) m_LockImage->SetSprite(m_UnLockSprite);
}

void LockImageObj::UnlockKey() {
  // The picture changes before the sound player is checked, so a missing player costs the sound
  // and an error line but not the unlocking.
  UnlockKeyNoSound();
  if (!m_AudioSource) {
    engine().log().Error("LockImageObj: no sound player for the unlock sound");
    return;
  }
  PlayAtEffectVolume(*m_AudioSource);
}

}  // namespace game

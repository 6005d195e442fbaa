#pragma once
// The lock icon of the menu row: closed while a puzzle waits, open (with the unlock sound
// unless sound is off) once it is solved.
#include "engine/scene/behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/registry.hpp"
#include "engine/ui/picture_ref.hpp"

namespace engine {
class Image;
class SoundPlayer;
}

namespace game {

class LockImageObj : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<LockImageObj>& t);

  void Awake() override;

  void LockKey();
  void UnlockKey();
  void UnlockKeyNoSound();

  engine::PictureRef m_LockSprite;
  engine::PictureRef m_UnLockSprite;
  engine::CRef<engine::Image> m_LockImage;
  engine::CRef<engine::SoundPlayer> m_AudioSource;
};

}  // namespace game

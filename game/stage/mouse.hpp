#pragma once
// The mouse in its beach chair, the letter with the player's mission that it throws once the
// aeroplane is repaired, the letter's full-screen view, and the pieces that show the letter's
// picture in the player's language (Japanese, Korean and Spanish have their own; every other
// language reads the English one).
#include <string>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/settings.hpp"
#include "engine/time/coroutine.hpp"
#include "engine/ui/picture_ref.hpp"

namespace engine {
class Animator;
}

namespace game {

class Q47CharaNezumi : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<Q47CharaNezumi>& t);

  void Awake() override;

  void InitCharaNezumi();
  void SetPosBeachChair();
  void DeleteAnimeMission();
  void PlayAnimeFurimuku() { Trigger("furimuku"); }
  void PlayAnimeModosuSunglass() { Trigger("modosu"); }
  void PlayAnimeToridasuMission() { Trigger("toridasu"); }
  void AnimationEventEndToridasuMission();
  void DispMission();
  void NoseruHikoki();
  void StartTransitionTojoHikoki();
  void PlayAnimeGoo() { Trigger("goo"); }
  void PlayAnimeTeWoDasu();
  void PlayAnimeIdleChair() { Trigger("idleChair"); }

  // Settings.
  engine::Ref m_HigeObj;
  engine::Ref m_MeganeObj;
  engine::Ref m_GogglesObj;
  engine::Ref m_GogglesGlassObj;
  engine::Ref m_SunGlassObj;
  engine::TemplateRef m_AnimeMissionPrefab;

  engine::CRef<engine::Animator> m_Animator;
  engine::Ref m_AnimeMissionObj;

 private:
  void Trigger(const char* trigger);
  // The beach-chair outfit (moustache and sunglasses) or the flying one (goggles).
  void Dress(bool flying);
  engine::Co ThrowLetter();
};

// The four pictures of the letter's text, as textures, and the one for the player's language.
class MissionTextures : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<MissionTextures>& t);

  const std::string& Texture() const;

  std::string m_JapaneseTexture;
  std::string m_EnglishTexture;
  std::string m_KoreanTexture;
  std::string m_SpainTexture;
};

// The thrown letter: folded, then opened.
class Q47AnimeMission : public MissionTextures {
 public:
  static void Describe(engine::TypeInfo<Q47AnimeMission>& t);

  void Awake() override;

  void InitAnimeMission();
  void PlayAnimeOpen();

  engine::CRef<engine::Animator> m_Animator;
};

// The letter item's 3D model.
class Q47ItemMission : public MissionTextures {
 public:
  static void Describe(engine::TypeInfo<Q47ItemMission>& t) { t.Inherit<MissionTextures>(); }
  void Awake() override;
};

// A 2D picture of the letter in screen or hint content.
class Q47HintMission : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<Q47HintMission>& t);
  void Awake() override;

  engine::PictureRef m_JapaneseSprite;
  engine::PictureRef m_EnglishSprite;
  engine::PictureRef m_KoreanSprite;
  engine::PictureRef m_SpainSprite;
};

// The letter read full screen (screen 212): it goes into the bar, and closing it starts the
// boarding.
class Q47ShikakeMissionMachiScreen : public engine::Behaviour {
 public:
  static constexpr int kLetterItem = 21;
  static constexpr int kReadEvent = 40;

  static void Describe(engine::TypeInfo<Q47ShikakeMissionMachiScreen>& t);

  void Awake() override;

  void MoveEnd();
  void OnCloseButton();

  engine::Ref m_CloseButtonObj;
  bool m_OnButton = false;
};

}  // namespace game

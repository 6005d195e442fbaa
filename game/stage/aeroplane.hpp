#pragma once
// The damaged aeroplane on the beach and the wooden box that holds its first part: the
// aeroplane gimmick (its look by the progress, the fitting of the five pieces, the take-off),
// the spinning propeller, their close-ups.
#include <functional>

#include <glm/glm.hpp>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/settings.hpp"
#include "engine/time/coroutine.hpp"
#include "game/stage/stage_util.hpp"

namespace engine {
class SoundPlayer;
}

namespace game {

class Q47ShikakeHikoki : public engine::Behaviour {
 public:
  static constexpr const char* kPath = "ShikakeHikoki";  // below "ShikakeObj"
  // The pieces in fitting order: items 2 to 6, events 22 to 26.
  static constexpr int kPieces = 5;
  static constexpr int kFirstItem = 2;
  static constexpr int kFirstEvent = 22;
  static constexpr int kRepaired = 27;

  static void Describe(engine::TypeInfo<Q47ShikakeHikoki>& t);

  void InitProc();
  // Each keeps `onSetComplete` (run only while its owner lives) and fits its piece.
  void SetParts1(OwnedCallback onSetComplete) { Fit(0, std::move(onSetComplete)); }
  void SetParts2(OwnedCallback onSetComplete) { Fit(1, std::move(onSetComplete)); }
  void SetParts3(OwnedCallback onSetComplete) { Fit(2, std::move(onSetComplete)); }
  void SetParts4(OwnedCallback onSetComplete) { Fit(3, std::move(onSetComplete)); }
  void SetItakire(OwnedCallback onSetComplete) { Fit(4, std::move(onSetComplete)); }
  // Piece 0..4 as above.
  void Fit(int piece, OwnedCallback onSetComplete);
  void UgokasuHikoki();
  void DispHikoki();
  void DeleteHikoki();
  void CheckSetAllParts();

  // Settings.
  engine::TemplateRef m_HikokiPrefab;
  engine::Ref m_HikokiOtiteruHaneObj;
  engine::TemplateRef m_EffSunaBokoriPrefab;

  // Run-time state.
  engine::Ref m_HikokiObj;
  engine::Ref m_HikokiHaneObj;
  engine::Ref m_Parts1Obj;
  engine::Ref m_Parts2Obj;
  engine::Ref m_Parts3Obj;
  engine::Ref m_Parts4Obj;
  glm::vec3 m_Parts1PosBK{0.0f};
  glm::vec3 m_Parts2PosBK{0.0f};
  glm::vec3 m_Parts4PosBK{0.0f};
  engine::Ref m_ItakireObj;
  OwnedCallback m_Callback;

 private:
  // A part comes in from `offset` off its authored place and slides back along that axis.
  void SlideIn(const engine::Ref& part, const glm::vec3& rest, const glm::vec3& offset);
  void Level();
  void Mend();
  void Putting(const engine::Ref& shown);
  engine::Co TakeOff();
};

class Q47Hikoki : public engine::Behaviour {
 public:
  static constexpr float kPropellerDegreesPerSecond = 1800.0f;

  static void Describe(engine::TypeInfo<Q47Hikoki>& t);

  void Awake() override;
  void Update(float dt) override;

  void StartKaitenPuropera();
  void PlayPuroperaSound();

  engine::Ref m_Parts2Obj;
  bool m_OnKaitenPuropera = false;
  engine::CRef<engine::SoundPlayer> m_AudioSource;
};

// The aeroplane's close-up: a tap fits the selected piece.
class Q47ShikakeHikokiScreen : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<Q47ShikakeHikokiScreen>& t);

  void Awake() override;

  void OnHikokiButton();
  void SetPartsCallback() { m_OnButton = false; }

  engine::CRef<Q47ShikakeHikoki> m_ShikakeHikoki;
  bool m_OnButton = false;
};

class Q47ShikakeKibako : public engine::Behaviour {
 public:
  static constexpr const char* kPath = "ShikakeKibako";  // below "ShikakeObj"

  static void Describe(engine::TypeInfo<Q47ShikakeKibako>& t);

  void InitProc();
  void KowasuKibako();
  void UnDispItemHikokiParts1() { Show(m_GetItemHikokiParts1Obj, false); }
  void UnDispItemItakire() { Show(m_GetItemItakireObj, false); }

  engine::Ref m_KibakoObj;
  engine::Ref m_KowaretaKibakoObj;
  engine::Ref m_GetItemHikokiParts1Obj;
  engine::Ref m_GetItemItakireObj;
};

// The broken box's close-up: the first part, then the plate.
class Q47ShikakeKibakoScreen : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<Q47ShikakeKibakoScreen>& t);

  void Awake() override;

  void OnKibakoButton();

  engine::Ref m_ShikakeKibakoObj;
};

}  // namespace game

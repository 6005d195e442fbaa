#pragma once
// The waterway: a crank handle fitted onto its axle and turned lets water pour into a dry
// channel; the water rises and lifts jewel 1 within reach. The crank and the water play on the
// gimmick's own sound player.
#include <string>

#include "engine/audio/audio.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/settings.hpp"
#include "engine/time/coroutine.hpp"

namespace game {

class Q47ShikakeSuiro : public engine::Behaviour {
 public:
  static constexpr const char* kPath = "ShikakeSuiro";
  static constexpr int kFittedEvent = 93;
  static constexpr int kTurnedEvent = 82;
  static constexpr int kTakenEvent = 94;
  static constexpr float kFilledWaterY = 0.48f;
  static constexpr float kFilledJewelY = 0.557f;

  static void Describe(engine::TypeInfo<Q47ShikakeSuiro>& t);

  void Awake() override;
  void InitProc();
  void DispSetItemCrankHandle();
  void KaitenCrankHandle();
  void TamaruSuiroWater();
  void UnDispGetItemJewel1();
  void SetPosSuiroWater(float posY);
  void SetPosJewel(float posY);
  void PlaySound(const std::string& clip);
  void StopSound();
  void CoMoveScreen(int screenNo);

  // Settings.
  engine::Ref m_SetItemCrankHandleObj;
  engine::Ref m_JikuObj;
  engine::TemplateRef m_EffSosoguWaterPrefab;
  engine::Ref m_SuiroWaterObj;
  engine::Ref m_GetItemJewel1Obj;
  std::string m_CrankHandleSound;
  std::string m_WaterSound;

  // Run-time state.
  float m_SuiroWaterPosYBK = 0.0f;
  float m_GetItemJewel1PosYBK = 0.0f;
  engine::CRef<engine::SoundPlayer> m_AudioSource;
  engine::Ref m_EffSosoguWaterObj;  // the pouring effect while it runs

 private:
  engine::Co CoKaitenCrankHandle();
};

}  // namespace game

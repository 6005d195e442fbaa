/*
 * Runs the aeroplane's repair and take-off from saved event flags. A tap in the close-up saves the
 * piece's event, removes the item and calls Fit, whose animation ends in CheckSetAllParts. That
 * either hands control back through the stored callback or, with the set complete, saves the
 * repaired event and starts the letter scene on the beach. InitProc rebuilds the same look from
 * the flags, so the animations have to end in the pose it would set. The wooden box gives out two
 * of the pieces.
 */
#include "game/stage/aeroplane.hpp"

#include <string>

#include "engine/audio/audio.hpp"
#include "engine/engine.hpp"
#include "engine/tween/tween.hpp"
#include "game/core/application_controller.hpp"
#include "game/core/gameplay_controller.hpp"
#include "game/room/audio_mixer_controller.hpp"
#include "game/room/hotspot.hpp"
#include "game/room/mechanism.hpp"

namespace game {

namespace {

using App = ApplicationController;

constexpr glm::vec3 kParked{60.9f, 0.02f, -86.8f};
constexpr float kHeading = -17.44f;
// How far it leans on its damaged side: without the third part or the plate, with the plate.
constexpr float kLeanDamaged = 36.2f;
// The leans and the turn belong together: 36.2 - 13.2 = 23.0. Mend turns by the difference while
// InitProc sets the lean outright, so one number changed alone makes the aeroplane jump at the
// next rebuild.
constexpr float kLeanMended = 23.0f;
constexpr float kPlateTurn = 13.2f;
constexpr glm::vec3 kDust{60.423f, 0.102f, -86.876f};
constexpr glm::vec3 kDustEuler{-90, 0, 0};
constexpr glm::vec3 kRunwayEnd{54.09f, 0.02f, -97.88f};
constexpr int kTakeOffScreen = 214;
constexpr int kLetterSceneScreen = 211;

// Event 24, the third part, wins over event 26, the plate: with both set the aeroplane stands
// level, with 26 alone it leans 23.0 degrees.
float Lean() {
  if (App::GetEventInfo(24)) return 0.0f;
  return App::GetEventInfo(26) ? kLeanMended : kLeanDamaged;
}

GameplayController* Gameplay(const engine::Behaviour& who) {
  engine::Object* o = who.world().FindWithTag("GameController");
  auto* gameplay = o ? o->GetComponent<GameplayController>() : nullptr;
  if (gameplay == nullptr) StageFault(who, "no GameplayController on the object tagged 'GameController'");
  return gameplay;
}

}  // namespace

void Q47ShikakeHikoki::Describe(engine::TypeInfo<Q47ShikakeHikoki>& t) {
  t.Setting("m_HikokiPrefab", &Q47ShikakeHikoki::m_HikokiPrefab);
  t.Setting("m_HikokiOtiteruHaneObj", &Q47ShikakeHikoki::m_HikokiOtiteruHaneObj);
  t.Setting("m_EffSunaBokoriPrefab", &Q47ShikakeHikoki::m_EffSunaBokoriPrefab);
  t.Message("InitProc", &Q47ShikakeHikoki::InitProc);
  t.Message("UgokasuHikoki", &Q47ShikakeHikoki::UgokasuHikoki);
  t.Message("DispHikoki", &Q47ShikakeHikoki::DispHikoki);
  t.Message("DeleteHikoki", &Q47ShikakeHikoki::DeleteHikoki);
  t.Message("CheckSetAllParts", &Q47ShikakeHikoki::CheckSetAllParts);
}

void Q47ShikakeHikoki::InitProc() {
  StopAllSteps();  // rebuilt from the flags: a fitting or take-off from before ends here
  DeleteHikoki();
  if (App::GetEventInfo(kRepaired)) return;  // it has left
  DispHikoki();
  if (m_HikokiObj) m_HikokiObj->transform().SetLocalEulerAngles({0, kHeading, Lean()});
  const engine::Ref* parts[] = {&m_Parts1Obj, &m_Parts2Obj, &m_Parts3Obj, &m_Parts4Obj};
  for (int k = 0; k < 4; ++k) Show(*parts[k], App::GetEventInfo(kFirstEvent + k));
  const bool mended = App::GetEventInfo(26);
  Show(m_HikokiHaneObj, mended);
  Show(m_ItakireObj, mended);
  if (NeedRef(*this, m_HikokiOtiteruHaneObj, "m_HikokiOtiteruHaneObj (the fallen wing)")) {
    m_HikokiOtiteruHaneObj->SetActive(!mended);
  }
}

void Q47ShikakeHikoki::DispHikoki() {
  DeleteHikoki();
  m_HikokiObj = SpawnAt(*this, m_HikokiPrefab, "m_HikokiPrefab", kParked, {0, kHeading, 0});
  engine::Object* plane = m_HikokiObj.get();
  if (plane == nullptr) return;
  m_HikokiHaneObj = NeedChild(*this, plane, "q47_hikoki_hane");
  m_Parts1Obj = NeedChild(*this, plane, "q47_hikoki_parts1");
  m_Parts2Obj = NeedChild(*this, plane, "q47_hikoki_parts2");
  m_Parts3Obj = NeedChild(*this, plane, "q47_hikoki_parts3");
  m_Parts4Obj = NeedChild(*this, plane, "q47_hikoki_parts4");
  m_ItakireObj = NeedChild(*this, plane, "q47_hikoki_itakire");
  // The authored places are read before SlideIn moves a part off them. The third part needs none,
  // as Level shows it where it is.
  if (m_Parts1Obj) m_Parts1PosBK = m_Parts1Obj->transform().localPosition();
  if (m_Parts2Obj) m_Parts2PosBK = m_Parts2Obj->transform().localPosition();
  if (m_Parts4Obj) m_Parts4PosBK = m_Parts4Obj->transform().localPosition();
}

// The ref is cleared at once, so later tests of m_HikokiObj fail straight away and a second call
// finds nothing to destroy.
void Q47ShikakeHikoki::DeleteHikoki() {
  if (m_HikokiObj) world().Destroy(m_HikokiObj.get());
  m_HikokiObj.reset();
}

// The piece's event must be saved before the call, because CheckSetAllParts goes by the flags. One
// callback is held at a time, so a second Fit during a running one would replace it.
void Q47ShikakeHikoki::Fit(int piece, OwnedCallback onSetComplete) {
  m_Callback = std::move(onSetComplete);
  SendToTag("UIController", "StartCinema");
  After(0.5, [this, piece] {
    switch (piece) {
      case 0: SlideIn(m_Parts1Obj, m_Parts1PosBK, {0, 0.6f, 0}); break;
      case 1: SlideIn(m_Parts2Obj, m_Parts2PosBK, {0, 0, 1.2f}); break;
      case 2: Level(); break;
      case 3: SlideIn(m_Parts4Obj, m_Parts4PosBK, {0, 0.98f, 0}); break;
      default: Mend(); break;
    }
  });
}

// Common end of the slides and of Level. SlideIn passes an empty ref since it activates its part
// itself; Level's part appears here, once the turn is done.
void Q47ShikakeHikoki::Putting(const engine::Ref& shown) {
  PlayRoomSound(*this, "PlayPuttingSound");
  Show(shown, true);
  CheckSetAllParts();
}

void Q47ShikakeHikoki::SlideIn(const engine::Ref& part, const glm::vec3& rest, const glm::vec3& offset) {
  engine::Object* o = part.get();
  // A missing part still goes through Putting, otherwise the cinema mode would stay on and the
  // close-up's button would stay busy.
  if (o == nullptr) {  // reported when the aeroplane was made
    Putting({});
    return;
  }
  o->transform().SetLocalPosition(rest + offset);
  o->SetActive(true);
  After(0.5, [this, part, rest, offset] {
    engine::Object* p = part.get();
    if (p == nullptr) return;
    auto& tweens = engine().tweens();
    // Fit's offsets have a single nonzero component, so one axis is enough. For {0, 0, 1.2} y is
    // 0, and the part slides along Z from rest.z + 1.2 to rest.z; {0, 0.6, 0} slides along Y.
    const engine::Axis axis = offset.y != 0.0f ? engine::Axis::Y : engine::Axis::Z;
    const float to = axis == engine::Axis::Y ? rest.y : rest.z;
    tweens.MoveAxis(p, this, axis, to, 1.0f).OnComplete([this] { Putting({}); });
  });
}

void Q47ShikakeHikoki::Level() {
  engine::Object* plane = m_HikokiObj.get();
  if (plane == nullptr) {
    Putting(m_Parts3Obj);
    return;
  }
  // Event 24 is already saved at this point, so Lean() would answer 0. The turn is chosen by event
  // 26 to undo the lean still on show: 23.0 with the plate, 36.2 without.
  const float turn = App::GetEventInfo(26) ? -kLeanMended : -kLeanDamaged;
  engine().tweens().RotateBy(plane, this, {0, 0, turn}, 1.0f).OnComplete([this] { Putting(m_Parts3Obj); });
}

void Q47ShikakeHikoki::Mend() {
  const auto fit = [this] {
    Show(m_HikokiOtiteruHaneObj, false);
    Show(m_HikokiHaneObj, true);
    After(1.0, [this] {
      PlayRoomSound(*this, "PlayRepairSound");
      Show(m_ItakireObj, true);
      CheckSetAllParts();
    });
  };
  // Already level (the third part is in): no turn and no wait for it.
  if (App::GetEventInfo(24) || !m_HikokiObj) {
    fit();
    return;
  }
  // A turn of 13.2 from 36.2 leaves 23.0, the lean InitProc sets for the plate alone. The
  // one-second wait outlasts the half-second turn, so the wing is swapped on an aeroplane at rest.
  engine().tweens().RotateBy(m_HikokiObj.get(), this, {0, 0, -kPlateTurn}, 0.5f);
  After(1.0, fit);
}

// Pieces can be fitted in any order, so all five events are tested. The first unset one ends the
// cinema mode and runs the callback, which frees the close-up's button.
void Q47ShikakeHikoki::CheckSetAllParts() {
  for (int e = kFirstEvent; e < kFirstEvent + kPieces; ++e) {
    if (App::GetEventInfo(e)) continue;
    SendToTag("UIController", "EndCinema");
    m_Callback.Run();
    return;
  }
  App::SaveEventInfoProc(kRepaired);
  // The close-up stays busy: the scene goes on across the transition.
  const engine::CRef<Q47ShikakeHikoki> self(this);
  // The transition may outlast this object or the controller, so the lambdas hold refs and test
  // them instead of capturing this.
  const auto letterScene = [self] {
    if (self) SendToGimmick(*self, "ShikakeSunahama", "NezumiNageruMission");
  };
  GameplayController* gameplay = Gameplay(*this);
  if (gameplay == nullptr) {
    GoToScreen(*this, kLetterSceneScreen);
    letterScene();
    return;
  }
  const engine::CRef<GameplayController> transition(gameplay);
  gameplay->StartTransition([self, transition, letterScene] {
    if (!self || !transition) return;
    GoToScreen(*self, kLetterSceneScreen);
    transition->EndTransition(letterScene);
  });
}

void Q47ShikakeHikoki::UgokasuHikoki() { StartCoroutine(TakeOff()); }

// Times from the start: propeller 0.5 s, dust and turn 2.5, wave 6.0, move 7.5, removal and screen
// change 9.0. The waits outlast the tweens they cover (3.5 over 3.0, 1.5 over 1.0), so a longer
// tween needs a longer wait. The aeroplane is tested again after a wait, as it may be gone.
engine::Co Q47ShikakeHikoki::TakeOff() {
  auto& tweens = engine().tweens();
  co_await engine::Wait(0.5);
  if (m_HikokiObj) Send(m_HikokiObj.get(), "StartKaitenPuropera");
  co_await engine::Wait(2.0);
  SpawnAt(*this, m_EffSunaBokoriPrefab, "m_EffSunaBokoriPrefab", kDust, kDustEuler);
  if (m_HikokiObj) tweens.RotateBy(m_HikokiObj.get(), this, {0, -131, 0}, 3.0f);
  co_await engine::Wait(3.5);
  // The mouse on board waves; without it the take-off goes on.
  TrySendToTag("CharaNezumi", "PlayAnimeGoo");
  co_await engine::Wait(1.5);
  if (m_HikokiObj) tweens.Move(m_HikokiObj.get(), this, kRunwayEnd, 1.0f);
  co_await engine::Wait(1.5);
  DeleteHikoki();
  GoToScreen(*this, kTakeOffScreen);
}

// ---- the propeller -----------------------------------------------------------------------

void Q47Hikoki::Describe(engine::TypeInfo<Q47Hikoki>& t) {
  t.Message("StartKaitenPuropera", &Q47Hikoki::StartKaitenPuropera);
  t.Message("PlayPuroperaSound", &Q47Hikoki::PlayPuroperaSound);
}

void Q47Hikoki::Awake() {
  m_Parts2Obj = NeedChild(*this, &gameObject(), "q47_hikoki_parts2");
  m_AudioSource = gameObject().GetComponent<engine::SoundPlayer>();
  if (!m_AudioSource) StageFault(*this, "no sound player of its own for the propeller");
}

// Scaling by dt keeps the speed independent of the frame rate: at 60 frames a second one frame
// turns 1800 / 60 = 30 degrees. The spin ends when TakeOff deletes the aeroplane.
void Q47Hikoki::Update(float dt) {
  if (m_OnKaitenPuropera && m_Parts2Obj) m_Parts2Obj->transform().RotateBy({0, 0, kPropellerDegreesPerSecond * dt});
}

void Q47Hikoki::StartKaitenPuropera() {
  m_OnKaitenPuropera = true;
  PlayPuroperaSound();
}

void Q47Hikoki::PlayPuroperaSound() {
  if (m_AudioSource) PlayAtEffectVolume(*m_AudioSource);
}

// ---- the aeroplane's close-up ------------------------------------------------------------

void Q47ShikakeHikokiScreen::Describe(engine::TypeInfo<Q47ShikakeHikokiScreen>& t) {
  t.Message("OnHikokiButton", &Q47ShikakeHikokiScreen::OnHikokiButton);
  t.Message("SetPartsCallback", &Q47ShikakeHikokiScreen::SetPartsCallback);
}

void Q47ShikakeHikokiScreen::Awake() {
  engine::Object* gimmick = FindGimmick(*this, Q47ShikakeHikoki::kPath);
  m_ShikakeHikoki = gimmick ? gimmick->GetComponent<Q47ShikakeHikoki>() : nullptr;
  if (gimmick != nullptr && !m_ShikakeHikoki) StageFault(*this, "the gimmick 'ShikakeHikoki' has no Q47ShikakeHikoki");
}

void Q47ShikakeHikokiScreen::OnHikokiButton() {
  if (m_OnButton) return;
  Q47ShikakeHikoki* gimmick = m_ShikakeHikoki.get();
  if (gimmick == nullptr) return;  // reported on creation
  for (int piece = 0; piece < Q47ShikakeHikoki::kPieces; ++piece) {
    // Piece 2, for example, is item 4 and event 24. The event is saved before the animation, so
    // leaving midway keeps the piece, and Level, Mend and CheckSetAllParts count on finding it
    // set.
    const int item = Q47ShikakeHikoki::kFirstItem + piece;
    if (!ItemSelected(item)) continue;
    m_OnButton = true;
    App::SaveEventInfoProc(Q47ShikakeHikoki::kFirstEvent + piece);
    SendToItems(*this, "DeleteItem", item);
    gimmick->Fit(piece, OwnedCallback{this, [this] { SetPartsCallback(); }});
    return;
  }
}

// ---- the wooden box ----------------------------------------------------------------------

void Q47ShikakeKibako::Describe(engine::TypeInfo<Q47ShikakeKibako>& t) {
  t.Setting("m_KibakoObj", &Q47ShikakeKibako::m_KibakoObj);
  t.Setting("m_KowaretaKibakoObj", &Q47ShikakeKibako::m_KowaretaKibakoObj);
  t.Setting("m_GetItemHikokiParts1Obj", &Q47ShikakeKibako::m_GetItemHikokiParts1Obj);
  t.Setting("m_GetItemItakireObj", &Q47ShikakeKibako::m_GetItemItakireObj);
  t.Message("InitProc", &Q47ShikakeKibako::InitProc);
  t.Message("KowasuKibako", &Q47ShikakeKibako::KowasuKibako);
  t.Message("UnDispItemHikokiParts1", &Q47ShikakeKibako::UnDispItemHikokiParts1);
  t.Message("UnDispItemItakire", &Q47ShikakeKibako::UnDispItemItakire);
}

// Event 2 swaps the whole box for the broken one. The two items depend on their own events, 3 and
// 4, and are shown even while the box is whole.
void Q47ShikakeKibako::InitProc() {
  const bool whole = !App::GetEventInfo(2);
  Show(m_KibakoObj, whole);
  Show(m_KowaretaKibakoObj, !whole);
  Show(m_GetItemHikokiParts1Obj, !App::GetEventInfo(3));
  Show(m_GetItemItakireObj, !App::GetEventInfo(4));
}

// Changes the look and saves no event; a rebuild takes the broken box from event 2.
void Q47ShikakeKibako::KowasuKibako() {
  PlayRoomSound(*this, "PlayKowasuKibakoSound");
  Show(m_KowaretaKibakoObj, true);
  Show(m_KibakoObj, false);
}

void Q47ShikakeKibakoScreen::Describe(engine::TypeInfo<Q47ShikakeKibakoScreen>& t) {
  t.Message("OnKibakoButton", &Q47ShikakeKibakoScreen::OnKibakoButton);
}

void Q47ShikakeKibakoScreen::Awake() { m_ShikakeKibakoObj = FindGimmick(*this, Q47ShikakeKibako::kPath); }

// One item is taken per tap: first item 2 with event 3, then item 6 with event 4, after that
// nothing. They are the aeroplane's pieces 0 and 4. The hide names must match those registered in
// Q47ShikakeKibako::Describe.
void Q47ShikakeKibakoScreen::OnKibakoButton() {
  const struct {
    int eventNo;
    int itemNo;
    const char* hide;
  } kTakes[] = {{3, 2, "UnDispItemHikokiParts1"}, {4, 6, "UnDispItemItakire"}};
  for (const auto& take : kTakes) {
    if (App::GetEventInfo(take.eventNo)) continue;
    App::SaveEventInfoProc(take.eventNo);
    SendToItems(*this, "GetItem", take.itemNo);
    if (m_ShikakeKibakoObj) Send(m_ShikakeKibakoObj.get(), take.hide);
    return;
  }
}

}  // namespace game

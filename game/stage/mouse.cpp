/*
 * Plays the scene from the mouse's chair to the aeroplane's departure, passing control by named
 * messages, tweens and screen changes. The end of the taking-out animation starts a coroutine that
 * spawns the letter, flies it forward and opens the letter's view. That view records the reading,
 * and its close button messages the mouse, which boards during a screen transition and then has
 * the aeroplane moved. The letter's pictures are picked by one language helper, shared by textures
 * and sprites. Missing objects are reported as stage faults.
 */
#include "game/stage/mouse.hpp"

#include "engine/engine.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/render.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/graphic.hpp"
#include "game/core/application_controller.hpp"
#include "game/core/const.hpp"
#include "game/core/gameplay_controller.hpp"
#include "game/inventory/bar.hpp"
#include "game/inventory/zoom_board.hpp"
#include "game/room/hotspot.hpp"
#include "game/room/mechanism.hpp"
#include "game/stage/stage_util.hpp"

namespace game {

namespace {

using App = ApplicationController;
using Lang = Const::Language;

constexpr glm::vec3 kChair{32.467f, 0.403f, -65.39f};
constexpr glm::vec3 kChairEuler{0, 240, 0};
// The letter starts about 0.28 above the chair's origin and travels roughly 4.9 units to
// kLetterEnd; at the 0.4 s used by ThrowLetter that averages about 12 units a second.
constexpr glm::vec3 kLetterStart{32.461f, 0.686f, -65.528f};
constexpr glm::vec3 kLetterEuler{0, 290.66f, 0};
constexpr glm::vec3 kLetterEnd{27.818f, 1.525f, -64.105f};
constexpr glm::vec3 kSeat{-0.5f, 1.563f, 0.084f};
constexpr int kLetterScreen = 212;
constexpr int kBoardingScreen = 213;

// Returns one of its arguments by reference, so pass objects that outlive the result, such as
// members; a temporary would dangle.
template <class P>
const P& ForLanguage(const P& japanese, const P& english, const P& korean, const P& spanish) {
  switch (App::language) {
    case Lang::JAPANESE: return japanese;
    case Lang::KOREAN: return korean;
    case Lang::SPANISH: return spanish;
    default: return english;
  }
}

}  // namespace

// ---- the mouse ---------------------------------------------------------------------------

void Q47CharaNezumi::Describe(engine::TypeInfo<Q47CharaNezumi>& t) {
  // The strings are the binding: messages are sent by these names, as OnCloseButton does with
  // "StartTransitionTojoHikoki", so renaming one here without its senders breaks the link with no
  // compile error.
  t.Setting("m_HigeObj", &Q47CharaNezumi::m_HigeObj);
  t.Setting("m_MeganeObj", &Q47CharaNezumi::m_MeganeObj);
  t.Setting("m_GogglesObj", &Q47CharaNezumi::m_GogglesObj);
  t.Setting("m_GogglesGlassObj", &Q47CharaNezumi::m_GogglesGlassObj);
  t.Setting("m_SunGlassObj", &Q47CharaNezumi::m_SunGlassObj);
  t.Setting("m_AnimeMissionPrefab", &Q47CharaNezumi::m_AnimeMissionPrefab);
  t.Message("InitCharaNezumi", &Q47CharaNezumi::InitCharaNezumi);
  t.Message("SetPosBeachChair", &Q47CharaNezumi::SetPosBeachChair);
  t.Message("DeleteAnimeMission", &Q47CharaNezumi::DeleteAnimeMission);
  t.Message("PlayAnimeFurimuku", &Q47CharaNezumi::PlayAnimeFurimuku);
  t.Message("PlayAnimeModosuSunglass", &Q47CharaNezumi::PlayAnimeModosuSunglass);
  t.Message("PlayAnimeToridasuMission", &Q47CharaNezumi::PlayAnimeToridasuMission);
  t.Message("AnimationEventEndToridasuMission", &Q47CharaNezumi::AnimationEventEndToridasuMission);
  t.Message("DispMission", &Q47CharaNezumi::DispMission);
  t.Message("NoseruHikoki", &Q47CharaNezumi::NoseruHikoki);
  t.Message("StartTransitionTojoHikoki", &Q47CharaNezumi::StartTransitionTojoHikoki);
  t.Message("PlayAnimeGoo", &Q47CharaNezumi::PlayAnimeGoo);
  t.Message("PlayAnimeTeWoDasu", &Q47CharaNezumi::PlayAnimeTeWoDasu);
  t.Message("PlayAnimeIdleChair", &Q47CharaNezumi::PlayAnimeIdleChair);
}

void Q47CharaNezumi::Awake() { m_Animator = OwnAnimator(*this); }

void Q47CharaNezumi::Trigger(const char* trigger) {
  if (m_Animator) m_Animator->SetTrigger(trigger);
}

// Sets all five pieces each time, so either outfit can follow the other without leftovers.
// m_MeganeObj is hidden in both.
void Q47CharaNezumi::Dress(bool flying) {
  Show(m_HigeObj, !flying);
  Show(m_MeganeObj, false);
  Show(m_GogglesObj, flying);
  Show(m_GogglesGlassObj, flying);
  Show(m_SunGlassObj, !flying);
}

void Q47CharaNezumi::InitCharaNezumi() {
  SetPosBeachChair();
  DeleteAnimeMission();
}

void Q47CharaNezumi::SetPosBeachChair() {
  PlaceAt(&gameObject(), kChair, kChairEuler);
  Dress(false);
  if (m_Animator) m_Animator->Play("idleChair");
}

// Clears the reference along with the object, so a repeated call finds nothing to destroy and
// DispMission can call it unconditionally.
void Q47CharaNezumi::DeleteAnimeMission() {
  if (m_AnimeMissionObj) world().Destroy(m_AnimeMissionObj.get());
  m_AnimeMissionObj.reset();
}

void Q47CharaNezumi::AnimationEventEndToridasuMission() { StartCoroutine(ThrowLetter()); }

// Timeline from the message: the letter appears and the throw starts at 0.5 s, the sound plays at
// 0.7 s, halfway through the flight, and the flight ends at 0.9 s with the change of screen.
// Without a letter the screen changes at 0.5 s and the sound still follows.
engine::Co Q47CharaNezumi::ThrowLetter() {
  co_await engine::Wait(0.5);
  DispMission();
  Trigger("nageru");
  if (engine::Object* letter = m_AnimeMissionObj.get()) {
    Send(letter, "PlayAnimeOpen");
    engine().tweens().Move(letter, this, kLetterEnd, 0.4f).OnComplete([this] { GoToScreen(*this, kLetterScreen); });
  } else {
    GoToScreen(*this, kLetterScreen);  // no letter to fly: straight to its view
  }
  co_await engine::Wait(0.2);
  PlayRoomSound(*this, "PlayOpenMemoSound");
}

// Removes an earlier letter first, so the mouse holds at most one. The new letter is put in its
// closed state here, before ThrowLetter tells it to open.
void Q47CharaNezumi::DispMission() {
  DeleteAnimeMission();
  m_AnimeMissionObj = SpawnAt(*this, m_AnimeMissionPrefab, "m_AnimeMissionPrefab", kLetterStart, kLetterEuler);
  if (m_AnimeMissionObj) Send(m_AnimeMissionObj.get(), "InitAnimeMission");
}

void Q47CharaNezumi::NoseruHikoki() {
  engine::Object* plane = world().FindWithTag("Hikoki");
  if (plane == nullptr) {
    StageFault(*this, "no object tagged 'Hikoki' to board");
    return;
  }
  // The pose is set after the change of parent, so kSeat is what finally holds whatever
  // re-parenting does to the transform.
  gameObject().SetParent(plane, false);
  PlaceAt(&gameObject(), kSeat, {0, 0, 0});
  Dress(true);
  if (m_Animator) m_Animator->Play("idleChair");
}

// Boarding has to come before take-off: the mouse must already be a child of the aeroplane when
// that is told to move, or it would be left behind. Without a GameplayController both steps run at
// once, with no transition, so the story still goes on.
void Q47CharaNezumi::StartTransitionTojoHikoki() {
  engine::Object* o = world().FindWithTag("GameController");
  auto* gameplay = o ? o->GetComponent<GameplayController>() : nullptr;
  // The callbacks can run after this call has returned, so they hold a checked reference instead
  // of a bare this and do nothing once the mouse is gone.
  const engine::CRef<Q47CharaNezumi> self(this);
  const auto board = [self] {
    if (!self) return;
    self->DeleteAnimeMission();
    self->NoseruHikoki();
    GoToScreen(*self, kBoardingScreen);
  };
  const auto takeOff = [self] {
    if (self) SendToGimmick(*self, "ShikakeHikoki", "UgokasuHikoki");
  };
  if (gameplay == nullptr) {
    StageFault(*this, "no GameplayController on the object tagged 'GameController'");
    board();
    takeOff();
    return;
  }
  const engine::CRef<GameplayController> transition(gameplay);
  // Captures by value, because the local lambdas no longer exist when the transition calls back.
  // Take-off is handed to EndTransition instead of being called here, which keeps it behind the
  // boarding.
  gameplay->StartTransition([board, takeOff, transition] {
    board();
    if (transition) transition->EndTransition(takeOff);
  });
}

void Q47CharaNezumi::PlayAnimeTeWoDasu() {
  if (m_Animator) m_Animator->Play("teWoDasu");
}

// ---- the letter's pictures ---------------------------------------------------------------

void MissionTextures::Describe(engine::TypeInfo<MissionTextures>& t) {
  t.Setting("m_JapaneseTexture", &MissionTextures::m_JapaneseTexture);
  t.Setting("m_EnglishTexture", &MissionTextures::m_EnglishTexture);
  t.Setting("m_KoreanTexture", &MissionTextures::m_KoreanTexture);
  t.Setting("m_SpainTexture", &MissionTextures::m_SpainTexture);
}

// Chosen from the current language at each call, but the letter and the item model ask only in
// Awake, so a later language change does not repaint them.
const std::string& MissionTextures::Texture() const {
  return ForLanguage(m_JapaneseTexture, m_EnglishTexture, m_KoreanTexture, m_SpainTexture);
}

void Q47AnimeMission::Describe(engine::TypeInfo<Q47AnimeMission>& t) {
  t.Inherit<MissionTextures>();
  t.Message("InitAnimeMission", &Q47AnimeMission::InitAnimeMission);
  t.Message("PlayAnimeOpen", &Q47AnimeMission::PlayAnimeOpen);
}

// The animator is fetched before the mesh is checked, so a letter without its picture can still
// fold and open. A missing child is left to NeedChild; the fault here covers a child that exists
// but lacks the renderer.
void Q47AnimeMission::Awake() {
  m_Animator = OwnAnimator(*this);
  engine::Object* mesh = NeedChild(*this, &gameObject(), "q47_anime_mission");
  auto* renderer = mesh ? mesh->GetComponent<engine::SkinnedMeshRenderer>() : nullptr;
  if (mesh != nullptr && renderer == nullptr) StageFault(*this, "'q47_anime_mission' has no skinned mesh");
  if (renderer) renderer->material().SetMainTexture(Texture());
}

void Q47AnimeMission::InitAnimeMission() {
  if (m_Animator) m_Animator->Play("closeStatus");
}

void Q47AnimeMission::PlayAnimeOpen() {
  if (m_Animator) m_Animator->SetTrigger("open");
}

void Q47ItemMission::Awake() {
  auto* renderer = gameObject().GetComponent<engine::MeshRenderer>();
  if (renderer == nullptr) {
    StageFault(*this, "no mesh on its own object");
    return;
  }
  renderer->material().SetMainTexture(Texture());
}

void Q47HintMission::Describe(engine::TypeInfo<Q47HintMission>& t) {
  t.Setting("m_JapaneseSprite", &Q47HintMission::m_JapaneseSprite);
  t.Setting("m_EnglishSprite", &Q47HintMission::m_EnglishSprite);
  t.Setting("m_KoreanSprite", &Q47HintMission::m_KoreanSprite);
  t.Setting("m_SpainSprite", &Q47HintMission::m_SpainSprite);
}

void Q47HintMission::Awake() {
  auto* image = gameObject().GetComponent<engine::Image>();
  if (image == nullptr) {
    StageFault(*this, "no image on its own object");
    return;
  }
  // PictureRefs go through the same choice as the texture names, which is why ForLanguage is a
  // template.
  image->SetSprite(ForLanguage(m_JapaneseSprite, m_EnglishSprite, m_KoreanSprite, m_SpainSprite));
}

// ---- the letter's view -------------------------------------------------------------------

void Q47ShikakeMissionMachiScreen::Describe(engine::TypeInfo<Q47ShikakeMissionMachiScreen>& t) {
  t.Message("MoveEnd", &Q47ShikakeMissionMachiScreen::MoveEnd);
  t.Message("OnCloseButton", &Q47ShikakeMissionMachiScreen::OnCloseButton);
}

void Q47ShikakeMissionMachiScreen::Awake() {
  m_CloseButtonObj = NeedChild(*this, &gameObject(), "CloseButton");
  if (m_CloseButtonObj) m_CloseButtonObj->SetActive(true);
  // The button sits 50 units lower when App::onAspect919 is set: -320 instead of -270.
  PlaceLocal(m_CloseButtonObj.get(), {0.0f, App::onAspect919 ? -320.0f : -270.0f, 0.0f});
  m_OnButton = false;
}

// The event is saved on arrival, not on closing, so the letter counts as read even if the button
// is never tapped.
void Q47ShikakeMissionMachiScreen::MoveEnd() {
  App::SaveEventInfoProc(kReadEvent);
  // Into the bar without a sound or a close-up.
  SendToItems(*this, "GetItemProc", kLetterItem);
  SendToTag("UIController", "UnDispMenuButton");
  SendToTag("ItemController", "SetActiveItemSlot", false);
}

void Q47ShikakeMissionMachiScreen::OnCloseButton() {
  // Further taps during the punch are ignored; otherwise each would start another boarding. Only
  // Awake clears the flag.
  if (m_OnButton) return;
  m_OnButton = true;
  SendToTag("AudioMixerController", "PlaySystemButtonTapSound");
  // Shared by the tween's end and the fallback below. It only hides the button and messages the
  // mouse; the move to the next screen comes from the mouse's boarding step.
  const auto close = [this] {
    Show(m_CloseButtonObj, false);
    SendToTag("CharaNezumi", "StartTransitionTojoHikoki");
  };
  // The punch scales the child picture, not the button object. If the picture is missing, closing
  // happens immediately, so the player is not stuck in this view.
  engine::Object* image = m_CloseButtonObj ? m_CloseButtonObj->Find("Image") : nullptr;
  if (image == nullptr) {
    StageFault(*this, "no picture 'CloseButton/Image'; it closes unpunched");
    close();
    return;
  }
  engine().tweens()
      .PunchScale(image, this, glm::vec3(ZoomBoard::kClosePunch), ZoomBoard::kClosePunchSeconds, 1, 0.0f)
      .OnComplete(close);
}

}  // namespace game

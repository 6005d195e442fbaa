/*
 * Plays the fall through the cracked floor and the lowering of the lid over it, and restores both
 * from two saved events. OtiruOtoshiAna starts the Fall coroutine, which drops the pieces if they
 * are still whole, fades to black and returns to the start screen. The lever screen saves the
 * covered event and turns the lever; OriruHibiFuta then animates the lid separately. InitProc can
 * cut into a running fall, so it also clears up the fade layer that Fall would have hidden.
 */
#include "game/stage/cave_floor.hpp"

#include "engine/engine.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/graphic.hpp"
#include "game/core/application_controller.hpp"
#include "game/room/hotspot.hpp"
#include "game/room/mechanism.hpp"
#include "game/stage/stage_util.hpp"

namespace game {

namespace {

using App = ApplicationController;

constexpr float kFallenY = -6.33f;
constexpr float kPieceFallSeconds = 1.0f;
constexpr double kPieceGap = 0.5;
// Indices into m_HibiObj: piece 0 goes first and piece 1 last.
constexpr int kFallOrder[] = {0, 2, 3, 1};
constexpr float kLidSeconds = 1.0f;
// Used as an absolute angle in InitProc and as a relative turn in OnLeverButton; the two agree
// because the unpulled lever stands at zero rotation.
constexpr glm::vec3 kLeverPulled{-60, 0, 0};
constexpr float kLeverSeconds = 0.3f;
constexpr int kFallScreen = 722;
constexpr int kStartScreen = 500;
constexpr int kLidScreen = 785;
constexpr int kLeverScreen = 788;


}  // namespace

void Q47ShikakeDokutsuHibi::Describe(engine::TypeInfo<Q47ShikakeDokutsuHibi>& t) {
  t.Setting("m_HibiObj", &Q47ShikakeDokutsuHibi::m_HibiObj);
  t.Setting("m_HibiFutaObj", &Q47ShikakeDokutsuHibi::m_HibiFutaObj);
  t.Setting("m_LeverObj", &Q47ShikakeDokutsuHibi::m_LeverObj);
  t.Message("InitProc", &Q47ShikakeDokutsuHibi::InitProc);
  t.Message("OtiruOtoshiAna", &Q47ShikakeDokutsuHibi::OtiruOtoshiAna);
  t.Message("OriruHibiFuta", &Q47ShikakeDokutsuHibi::OriruHibiFuta);
  t.Message("SetPosHibiFuta", &Q47ShikakeDokutsuHibi::SetPosHibiFuta);
  t.Message("CoMoveScreen", &Q47ShikakeDokutsuHibi::CoMoveScreen);
}

// Records the heights of the intact floor and the raised lid. InitProc puts them back, so this has
// to run before anything moves.
void Q47ShikakeDokutsuHibi::Awake() {
  for (std::size_t i = 0; i < m_HibiObj.size(); ++i) m_HibiPosYBK[i] = LocalY(m_HibiObj[i]);
  m_HibiFutaPosYBK = LocalY(m_HibiFutaObj);
}

void Q47ShikakeDokutsuHibi::InitProc() {
  auto& tweens = engine().tweens();
  // A fall still running belongs to a scene that is over: it ends here, and its fade with it.
  StopAllSteps();
  if (m_Falling) {
    // The completion that normally clears this flag belongs to the interrupted fall; left set, it
    // would make OtiruOtoshiAna ignore later falls.
    m_Falling = false;
    engine::Object* ui = world().FindWithTag("CanvasUI");
    engine::Object* layer = ui ? ui->Find("FadeUICanvas") : nullptr;
    for (const char* part : {"FadeImage", "FailedImage"}) {
      engine::Object* o = layer ? layer->Find(part) : nullptr;
      if (o == nullptr) continue;
      // Ends a running colour fade too, so that it does not play on after the layer is hidden.
      tweens.KillTarget(o);
      o->SetActive(false);
    }
    if (layer != nullptr) layer->SetActive(false);
  }
  const bool broken = App::GetEventInfo(kBrokenEvent);
  for (std::size_t i = 0; i < m_HibiObj.size(); ++i) {
    engine::Object* piece = NeedRef(*this, m_HibiObj[i], "m_HibiObj[" + std::to_string(i) + "]");
    if (piece == nullptr) continue;
    tweens.KillTarget(piece);
    // Broken pieces stay hidden; otherwise they return to their recorded height, even if a fall
    // had begun to move them.
    piece->SetActive(!broken);
    if (!broken) SetLocalY(piece, m_HibiPosYBK[i]);
  }
  const bool covered = App::GetEventInfo(kCoveredEvent);
  if (engine::Object* lid = NeedRef(*this, m_HibiFutaObj, "m_HibiFutaObj")) tweens.KillTarget(lid);
  // The lid's tween is stopped first, or a lowering under way would override this height.
  SetPosHibiFuta(covered ? CONST_DOWN_HIBI_FUTA_POSY : m_HibiFutaPosYBK);
  if (engine::Object* lever = NeedRef(*this, m_LeverObj, "m_LeverObj")) {
    tweens.KillTarget(lever);
    lever->transform().SetLocalEulerAngles(covered ? kLeverPulled : glm::vec3(0.0f));
  }
}

void Q47ShikakeDokutsuHibi::OtiruOtoshiAna() {
  // The fall takes the player back to the start; one that runs already is left to finish.
  if (m_Falling) return;
  m_Falling = true;
  StartCoroutine(Fall());
}

engine::Co Q47ShikakeDokutsuHibi::Fall() {
  if (!App::GetEventInfo(kBrokenEvent)) {
    // Saved before the pieces move, so an interrupted fall still counts as the one time the floor
    // breaks.
    App::SaveEventInfoProc(kBrokenEvent);
    PlayRoomSound(*this, "PlayKuzureruIshiSound");
    for (std::size_t n = 0; n < std::size(kFallOrder); ++n) {
      // Pieces start at 0, 0.5, 1.0 and 1.5 seconds. A missing piece is skipped but its gap is
      // still waited out.
      if (n > 0) co_await engine::Wait(kPieceGap);
      engine::Object* piece = m_HibiObj[static_cast<std::size_t>(kFallOrder[n])].get();
      if (piece == nullptr) continue;
      engine::Ref held = piece;
      // The callback holds a reference of its own, since the piece finishes after this loop has
      // moved on.
      engine().tweens().MoveY(piece, this, kFallenY, kPieceFallSeconds).OnComplete([held] { Show(held, false); });
    }
    // The view changes 2.0 seconds after the first piece starts, while the last one is still
    // falling until 2.5.
    co_await engine::Wait(kPieceGap);
  }
  GoToScreen(*this, kFallScreen);
  engine::Object* ui = world().FindWithTag("CanvasUI");
  engine::Object* layer = ui ? NeedChild(*this, ui, "FadeUICanvas") : nullptr;
  engine::Object* fade = layer ? NeedChild(*this, layer, "FadeImage") : nullptr;
  engine::Object* failed = layer ? NeedChild(*this, layer, "FailedImage") : nullptr;
  engine::Graphic* fadeImage = fade ? fade->GetComponent<engine::Graphic>() : nullptr;
  if (fade != nullptr && fadeImage == nullptr) StageFault(*this, "'FadeImage' has no image to fade");
  // References, not raw pointers, are carried across the waits, because the objects may be gone
  // when the coroutine resumes.
  engine::Ref layerRef = layer;
  engine::Ref fadeRef = fade;
  engine::Ref failedRef = failed;
  Show(layerRef, true);
  Show(failedRef, false);
  Show(fadeRef, true);
  if (fadeImage != nullptr) {
    // Starts transparent, since the image keeps its colour between falls.
    fadeImage->SetColor({0, 0, 0, 0});
    fadeImage->ColorTo(this, {0, 0, 0, 1}, 2.5f);
  }
  // The fade takes 2.5 seconds, so the view has been fully black for half a second when the
  // failure picture appears.
  co_await engine::Wait(3.0);
  Show(failedRef, true);
  co_await engine::Wait(3.0);
  Show(failedRef, false);
  co_await engine::Wait(1.0);
  // The screen changes while the image is still black, which hides the jump; only then does the
  // fade clear.
  GoToScreen(*this, kStartScreen);
  auto done = [this, layerRef, fadeRef] {
    Show(fadeRef, false);
    Show(layerRef, false);
    m_Falling = false;
  };
  // Looked up again after seven seconds of waiting, as the earlier pointer may no longer be valid.
  fadeImage = fadeRef ? fadeRef->GetComponent<engine::Graphic>() : nullptr;
  if (fadeImage == nullptr) {
    // With nothing to fade, the layer is hidden and m_Falling cleared at once; otherwise no
    // further fall could start.
    done();
    co_return;
  }
  fadeImage->ColorTo(this, {0, 0, 0, 0}, 1.5f).OnComplete(done);
}

// Plays the lowering only; the covered event was saved by the lever screen. The lid sinks for one
// second, the sound plays as it lands, and CoMoveScreen changes the view a second later.
void Q47ShikakeDokutsuHibi::OriruHibiFuta() {
  engine::Object* lid = NeedRef(*this, m_HibiFutaObj, "m_HibiFutaObj");
  if (lid == nullptr) return;
  engine().tweens().MoveY(lid, this, CONST_DOWN_HIBI_FUTA_POSY, kLidSeconds).OnComplete([this] {
    PlayRoomSound(*this, "PlayOtiruTeppanSound");
    CoMoveScreen(kLidScreen);
  });
}

void Q47ShikakeDokutsuHibi::SetPosHibiFuta(float posY) { SetLocalY(m_HibiFutaObj, posY); }

void Q47ShikakeDokutsuHibi::CoMoveScreen(int screenNo) {
  After(1.0, [this, screenNo] { GoToScreen(*this, screenNo); });
}

// ---- the lever's close-up ----------------------------------------------------------------

void Q47ShikakeDokutsuLeverScreen::Describe(engine::TypeInfo<Q47ShikakeDokutsuLeverScreen>& t) {
  t.Message("OnLeverButton", &Q47ShikakeDokutsuLeverScreen::OnLeverButton);
}

void Q47ShikakeDokutsuLeverScreen::OnLeverButton() {
  if (m_OnButton) return;
  m_OnButton = true;  // one pull for good
  // Saved ahead of the animation, so InitProc shows the lid down and the lever pulled even if the
  // scene breaks off.
  App::SaveEventInfoProc(Q47ShikakeDokutsuHibi::kCoveredEvent);
  SendToItems(*this, "DeleteItem", kLeverItem);
  SendToTag("UIController", "StartCinema");
  PlayRoomSound(*this, "PlayLeverSound");
  engine::Object* floor = FindGimmick(*this, Q47ShikakeDokutsuHibi::kPath);
  engine::Object* lever = floor ? NeedChild(*this, floor, Q47ShikakeDokutsuHibi::kLeverPath) : nullptr;
  // Shared by both paths below, so the view changes 0.3 + 1.0 = 1.3 seconds after the pull with or
  // without a lever.
  auto moveOn = [this] { After(1.0, [this] { GoToScreen(*this, kLeverScreen); }); };
  if (lever == nullptr) {
    // Without the lever the scene still ends where it would, so the cinema mode is given back.
    After(kLeverSeconds, moveOn);
    return;
  }
  engine().tweens().RotateBy(lever, this, kLeverPulled, kLeverSeconds).OnComplete(moveOn);
}

}  // namespace game

/*
 * Holds two close-up screens: a box opened by a four-wheel code, and an inner lid that covers an
 * item. The first adds a length check and a choice about the hammer to the wheel classes it builds
 * on. The second takes two taps, one to lift the lid and one to take the item, and sets the lid
 * down again when it is destroyed.
 */
#include "game/stage/cave_number_box.hpp"

#include "engine/engine.hpp"
#include "engine/tween/tween.hpp"
#include "game/core/application_controller.hpp"
#include "game/room/hotspot.hpp"
#include "game/room/mechanism.hpp"
#include "game/stage/stage_util.hpp"

namespace game {

namespace {

using App = ApplicationController;

constexpr std::size_t kWheels = 4;
constexpr float kLiftedY = 1.2f;
constexpr float kLiftSeconds = 0.3f;

}  // namespace

void Q47ShikakeDokutsuSujiBoxScreen::Describe(engine::TypeInfo<Q47ShikakeDokutsuSujiBoxScreen>& t) {
  WheelForm offered = wheel_forms::kDokutsuSuji4;
  // Changed on a local copy, so the shared form stays as it is; OnOKButton sets the delete fields
  // itself.
  offered.unit.del = UnitForm::Delete::None;
  DescribeFamily(t, offered);
  t.Message("OnOKButton", &Q47ShikakeDokutsuSujiBoxScreen::OnOKButton);
}

void Q47ShikakeDokutsuSujiBoxScreen::Awake() {
  WheelUnit::Awake();
  // A shorter answer or one with another character is reported by the wheels already.
  if (m_Ango.size() > kWheels) {
    Fault("m_Ango \"" + m_Ango + "\" has more than " + std::to_string(kWheels) + " digits; it can never be solved");
    // A code such as "12345" has five characters for four wheels, so it is marked unsolvable.
    m_Solvable = false;
  }
}

void Q47ShikakeDokutsuSujiBoxScreen::OnOKButton() {
  // Read at every press, before the base class handles it, so the choice follows the event's
  // current state.
  m_OnDeleteItem = App::GetEventInfo(kSecondWallEvent);
  m_DeleteItemNo = kHammer;
  UnitShikake::OnOKButton();
}

// ---- the inner lid -------------------------------------------------------------------------

void Q47ShikakeUchiFutaScreen::Describe(engine::TypeInfo<Q47ShikakeUchiFutaScreen>& t) {
  t.Message("OnFutaButton", &Q47ShikakeUchiFutaScreen::OnFutaButton);
}

// Lid progress is not saved: a new screen starts with the lid down, matching the reset in
// OnDestroy.
void Q47ShikakeUchiFutaScreen::Awake() {
  m_OnButton = false;
  m_OnUp = false;
  m_ShikakeDokutsuObj = FindGimmick(*this, kCave);
  if (m_ShikakeDokutsuObj) m_UchiFutaObj = NeedChild(*this, m_ShikakeDokutsuObj.get(), kLidPath);
}

void Q47ShikakeUchiFutaScreen::OnFutaButton() {
  if (m_OnButton) return;
  m_OnButton = true;
  if (!m_OnUp) {
    m_OnUp = true;
    PlayRoomSound(*this, "PlayOpenBoxSound");
    if (!m_UchiFutaObj) {
      // Without a lid m_OnUp stays set, so the next tap still gives the item.
      m_OnButton = false;
      return;
    }
    engine().tweens().MoveY(m_UchiFutaObj.get(), this, kLiftedY, kLiftSeconds).OnComplete([this] {
      m_OnButton = false;
    });
    return;
  }
  // The event makes the item a one-time gift; later taps just release the button.
  if (!App::GetEventInfo(kTakenEvent)) {
    App::SaveEventInfoProc(kTakenEvent);
    SendToItems(*this, "GetItem", kItem);
    for (engine::Object* o : world().FindAllWithTag("GetItemController")) Send(o, "UnDispGetItem", kItem);
  }
  m_OnButton = false;
}

void Q47ShikakeUchiFutaScreen::OnDestroy() {
  // A lift still under way would raise the lid again after it was set down.
  if (m_UchiFutaObj) engine().tweens().KillTarget(m_UchiFutaObj.get());
  if (m_ShikakeDokutsuObj) Send(m_ShikakeDokutsuObj.get(), "ResetPosUchiFuta");
}

}  // namespace game

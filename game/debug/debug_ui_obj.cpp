/*
 * Counts frames between real-time samples and writes the resulting rate to one text, while a
 * second text follows ApplicationController::nowScreenNo. Awake looks up both texts and starts the
 * clock that Update measures from. A text that was not found is logged once there and then
 * skipped, so the other one still works.
 */
#include "game/debug/debug_ui_obj.hpp"

#include <cstdio>
#include <string>

#include "engine/engine.hpp"
#include "game/core/application_controller.hpp"

namespace game {

namespace {

engine::Text* FindText(const engine::Behaviour& owner, const char* path) {
  const engine::Object* o = owner.gameObject().Find(path);
  engine::Text* text = o ? o->GetComponent<engine::Text>() : nullptr;
  if (text == nullptr) {
    owner.engine().log().Error("DebugUIObj on '" + owner.gameObject().name() + "': no text at '" + path + "'");
  }
  return text;
}

}  // namespace

void DebugUIObj::Describe(engine::TypeInfo<DebugUIObj>&) {}

void DebugUIObj::Awake() {
  m_DebugFPSText = FindText(*this, "DebugUICanvas/DebugFPSText");
  m_DebugScreenText = FindText(*this, "DebugUICanvas/DebugScreenText");
  m_PrevTime = engine().realtime();
}

void DebugUIObj::Update(float) {
  ++m_FrameCount;
  const double now = engine().realtime();
  const double elapsed = now - m_PrevTime;
  if (elapsed >= 0.5) {
    if (engine::Text* text = m_DebugFPSText.get()) {
      char rate[32];
      // Divides by the time really elapsed, not by the nominal half second: 33 frames in 0.55 s
      // show as "60.00".
      std::snprintf(rate, sizeof rate, "%.2f", m_FrameCount / elapsed);
      text->SetText(rate);
    }
    m_FrameCount = 0;
    m_PrevTime = now;
  }
  // shownScreenNo_ starts at -1, so even screen 0 counts as a change on the first Update.
  if (ApplicationController::nowScreenNo != shownScreenNo_) {
    shownScreenNo_ = ApplicationController::nowScreenNo;
    if (engine::Text* text = m_DebugScreenText.get()) text->SetText(std::to_string(shownScreenNo_));
  }
}

}  // namespace game

/*
 * Lays out a page each time it is enabled and animates pages 1 to 4. OnEnable calls the virtual
 * DispPage, whose overrides run the base layout and then put their own picture back to its start.
 * The demonstration pages build their tween sequence in Awake through BuildDemo, so Awake has to
 * come before the first showing. From then on DispPage and the loop callback both go through
 * ResetPage and a restart.
 */
#include "game/frontend/how_to_play_page.hpp"

#include <array>
#include <utility>

#include "engine/engine.hpp"
#include "game/core/application_controller.hpp"
#include "game/core/const.hpp"
#include "game/frontend/frontend_util.hpp"

namespace game {

namespace {

using App = ApplicationController;
using L = Const::Language;
using frontend::Place;
using frontend::Show;

// Text x per page, by column: ja, zh-CN and zh-TW, es, fr, de, ru, pt, it, ko, ar, other.
constexpr int kColumns = 11;
// The row is page - 1 and the entries follow the numbers Column returns, so adding a language
// column means changing kColumns, every row and Column together.
constexpr std::array<std::array<float, kColumns>, HowToPlayPage::kPageCount> kTextX{{
    {68, 86, 122, 101, 128, 103, 137, 133, 37, 209, 115},
    {97, 140, 125, 46, 90, 83, 120, 94, 134, 129, 109},
    {77, 94, 90, 57, 39, 77, 107, 59, 111, 163, 39},
    {23, 122, 52, 33, 22, 50, 73, 26, 138, 204, 128},
    {82, 82, 35, 26, 98, 116, 68, 82, 117, 124, 57},
}};

// The result stays within 0 to 10, because a value without a case of its own lands on 10, so it
// can index a row directly.
int Column(int language) {
  switch (language) {
    case L::JAPANESE: return 0;
    case L::CHINESE_SIMPLIFIED:
    case L::CHINESE_TRADITIONAL: return 1;
    case L::SPANISH: return 2;
    case L::FRENCH: return 3;
    case L::GERMAN: return 4;
    case L::RUSSIAN: return 5;
    case L::PORTUGUESE: return 6;
    case L::ITALIAN: return 7;
    case L::KOREAN: return 8;
    case L::ARABIC: return 9;
    default: return 10;
  }
}

constexpr float kBlinkSeconds = 0.7f;

}  // namespace

// Page 2 in Korean reads row 1, column 8, which is 134. A page outside 1 to 5 gives 0 before the
// lookup, since page 0 would turn into a huge index once -1 became a size_t.
float HowToPlayPage::TextX(int page, int language) {
  if (page < 1 || page > kPageCount) return 0;
  return kTextX[static_cast<std::size_t>(page - 1)][static_cast<std::size_t>(Column(language))];
}

void HowToPlayPage::DispPage() {
  if (App::onAspect34) Place(m_PageMarkObj, {-340, 390, 0});
  engine::Ref text;
  frontend::FindChild(&gameObject(), "LocalizeObj/Text", text, "HowToPlayPage");
  // The language is read at each showing, so a change made in between takes effect the next time
  // the page appears.
  Place(text, {TextX(page_, App::language), 160, 0});
}

// ---- page 1: the blinking tap icon ----------------------------------------------------------

void HowToPlayPage1::Describe(engine::TypeInfo<HowToPlayPage1>& t) {
  t.Inherit<HowToPlayPage>();
  t.Setting("m_TapImage", &HowToPlayPage1::m_TapImage);
  t.Setting("m_TapSprite", &HowToPlayPage1::m_TapSprite);
  t.Setting("m_TapOffSprite", &HowToPlayPage1::m_TapOffSprite);
}

void HowToPlayPage1::DispPage() {
  HowToPlayPage::DispPage();
  // The blink starts from the off picture with an empty timer, so the tap picture first appears
  // after 0.7 seconds.
  m_Timer = 0;
  if (engine::Image* image = m_TapImage.get()) image->SetSprite(m_TapOffSprite);
  m_OnTap = false;
}

void HowToPlayPage1::Update(float dt) {
  m_Timer += dt;
  if (m_Timer < kBlinkSeconds) return;
  // m_OnTap tells which picture is up now, so the opposite one is chosen here and the flag turns
  // afterwards.
  if (engine::Image* image = m_TapImage.get()) image->SetSprite(m_OnTap ? m_TapOffSprite : m_TapSprite);
  // Zeroing drops the time past 0.7, so a single long frame of 1.5 seconds makes one flip, not
  // two.
  m_Timer = 0;
  m_OnTap = !m_OnTap;
}

// ---- pages 2 to 4: the demonstrations -------------------------------------------------------

void HowToPlayDemoPage::BuildDemo(engine::Object* finger, std::vector<Step> steps) {
  if (finger == nullptr) {
    engine().log().Error(type().name + " on '" + gameObject().name() + "': no finger icon to move");
    return;
  }
  engine::TweenService& tweens = engine().tweens();
  sequence = tweens.NewSequence(this);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    Step& step = steps[i];
    // An xOnly step hands over just to.x; the y and z written in the step are ignored.
    engine::Tween move = step.xOnly ? tweens.MoveX(finger, this, step.to.x, step.seconds)
                                    : tweens.Move(finger, this, step.to, step.seconds);
    if (step.delay > 0) move.SetDelay(step.delay);
    sequence.Append(move);
    if (i + 1 < steps.size()) {
      if (step.atEnd) sequence.AppendCallback(std::move(step.atEnd));
    } else {
      // An atEnd given to the last step is dropped in favour of this loop. The reset comes before
      // the restart so that each round begins from the same picture.
      sequence.AppendCallback([this] {
        ResetPage();
        sequence.Restart();
      });
    }
  }
  // Kept after an end, so that showing the page again can always restart it.
  sequence.SetAutoKill(false);
  // Building happens in Awake, before the page has been laid out, so the sequence waits here for
  // DispPage to start it.
  sequence.Pause();
}

void HowToPlayDemoPage::DispPage() {
  HowToPlayPage::DispPage();
  ResetPage();
  sequence.Restart();
}

void HowToPlayPage2::Describe(engine::TypeInfo<HowToPlayPage2>& t) {
  // HowToPlayDemoPage adds no settings, so the demonstration pages inherit the page mark straight
  // from HowToPlayPage.
  t.Inherit<HowToPlayPage>();
  t.Setting("m_TapImageObj", &HowToPlayPage2::m_TapImageObj);
  t.Setting("m_SelectImageObj", &HowToPlayPage2::m_SelectImageObj);
  t.Setting("m_DoorObj", &HowToPlayPage2::m_DoorObj);
  t.Setting("m_OpenDoorObj", &HowToPlayPage2::m_OpenDoorObj);
}

void HowToPlayPage2::Awake() {
  // The finger goes down to the selection, then back up to the door, which is swapped for the open
  // one on arrival. The third step aims at the spot already reached, so it only holds the result
  // for 2.0 seconds before the loop.
  BuildDemo(m_TapImageObj.get(), {
                                     {{-16, -275, 0}, 1.5f, 1.0, [this] { Show(m_SelectImageObj, true); }},
                                     {{0, -70, 0}, 1.5f, 0, [this] {
                                        Show(m_DoorObj, false);
                                        Show(m_OpenDoorObj, true);
                                      }},
                                     {{0, -70, 0}, 2.0f},
                                 });
}

// Undoes whatever the callbacks in Awake change. An object that a new step shows or hides needs
// its starting state here too, or the second round would begin with the first one's result.
void HowToPlayPage2::ResetPage() {
  Place(m_TapImageObj, {0, -70, 0});
  Show(m_SelectImageObj, false);
  Show(m_DoorObj, true);
  Show(m_OpenDoorObj, false);
}

void HowToPlayPage3::Describe(engine::TypeInfo<HowToPlayPage3>& t) {
  t.Inherit<HowToPlayPage>();
  t.Setting("m_TapImageObj", &HowToPlayPage3::m_TapImageObj);
  t.Setting("m_SelectImageObj", &HowToPlayPage3::m_SelectImageObj);
  t.Setting("m_ScaleUpObj", &HowToPlayPage3::m_ScaleUpObj);
}

void HowToPlayPage3::Awake() {
  // Only the first step moves the finger. The other two repeat its target, giving a 1.5 second
  // wait before m_ScaleUpObj appears and 2.0 seconds to look at it.
  BuildDemo(m_TapImageObj.get(), {
                                     {{-16, -275, 0}, 1.5f, 1.0, [this] { Show(m_SelectImageObj, true); }},
                                     {{-16, -275, 0}, 1.5f, 0, [this] { Show(m_ScaleUpObj, true); }},
                                     {{-16, -275, 0}, 2.0f},
                                 });
}

void HowToPlayPage3::ResetPage() {
  Place(m_TapImageObj, {0, -70, 0});
  Show(m_SelectImageObj, false);
  Show(m_ScaleUpObj, false);
}

void HowToPlayPage4::Describe(engine::TypeInfo<HowToPlayPage4>& t) {
  t.Inherit<HowToPlayPage>();
  t.Setting("m_TapImageObj", &HowToPlayPage4::m_TapImageObj);
  t.Setting("m_SelectImage1Obj", &HowToPlayPage4::m_SelectImage1Obj);
  t.Setting("m_SelectImage2Obj", &HowToPlayPage4::m_SelectImage2Obj);
  t.Setting("m_ScaleUpObj", &HowToPlayPage4::m_ScaleUpObj);
  t.Setting("m_ScaleUpItemImageObj", &HowToPlayPage4::m_ScaleUpItemImageObj);
  t.Setting("m_ScaleUpJoinItemImageObj", &HowToPlayPage4::m_ScaleUpJoinItemImageObj);
}

void HowToPlayPage4::Awake() {
  // The third step is xOnly: the finger slides from x -90 to -26 and keeps the y of -275 from the
  // step before, not the 0 written there. The fourth lifts it to {0, -90, 0}, where the item
  // picture gives way to the joined one, and the fifth holds that.
  BuildDemo(m_TapImageObj.get(), {
                                     {{-90, -275, 0}, 1.5f, 1.0, [this] { Show(m_SelectImage1Obj, true); }},
                                     {{-90, -275, 0}, 1.0f, 0, [this] { Show(m_ScaleUpObj, true); }},
                                     {{-26, 0, 0}, 1.5f, 0.5, [this] { Show(m_SelectImage2Obj, true); }, true},
                                     {{0, -90, 0}, 1.5f, 1.0, [this] {
                                        Show(m_ScaleUpItemImageObj, false);
                                        Show(m_ScaleUpJoinItemImageObj, true);
                                      }},
                                     {{0, -90, 0}, 2.0f},
                                 });
}

void HowToPlayPage4::ResetPage() {
  Place(m_TapImageObj, {0, -90, 0});
  Show(m_SelectImage1Obj, false);
  Show(m_SelectImage2Obj, false);
  Show(m_ScaleUpObj, false);
  // This pair is swapped by the fourth step, so one starts visible and the other hidden.
  Show(m_ScaleUpItemImageObj, true);
  Show(m_ScaleUpJoinItemImageObj, false);
}

}  // namespace game

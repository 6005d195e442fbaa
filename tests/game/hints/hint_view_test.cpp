// Hint and answer views on their own (created under a stand-in board): which buttons each page
// offers, where the buttons go on each aspect class, the arrows' guard and swing, and the small
// parts of views (the Japanese-only marker and the blinking tap icon).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/render/picture.hpp"
#include "engine/ui/graphic.hpp"
#include "game/core/application_controller.hpp"
#include "game/core/const.hpp"
#include "game/hints/view_base.hpp"
#include "game/hints/view_parts.hpp"
#include "tests/game/hints/hints_fixture.hpp"

namespace game {
namespace {

using App = ApplicationController;
using test::HintTest;

// These tests load a view template, reshape it in MakeView and drive the resulting view by the
// same messages its buttons send. State is then read from the view's objects, its component or the
// message journal of HintTest. Page sends a message and waits out the button punch, so tests that
// need a tap during the punch send it directly. The language and aspect class are static members
// of the application controller shared by every test, and the tests set them before they create a
// view.
class HintViewTest : public HintTest {
 protected:
  // The test view "Hint/Hint1" or "Answer/Answer1" cut or padded to `pages` pages, created under
  // a stand-in board and started.
  engine::Object* MakeView(const char* kind, int pages, bool onAnswer = false) {
    const std::string name = std::string(kind) + "/" + kind + "1";
    engine::Json doc = *h->engine().content().Load(name);
    auto& settings = doc["components"][0];
    settings["m_ScreenNo"] = engine::Json::array();
    // One screen number per page, cycling through 101, 102 and 103, so a fourth page would get 101
    // again.
    for (int k = 0; k < pages; ++k) settings["m_ScreenNo"].push_back(101 + k % 3);
    // Answer views have no such setting written, so `onAnswer` matters for hints alone.
    if (std::string(kind) == "Hint") settings["m_OnAnswer"] = onAnswer;
    auto& children = doc["children"];
    engine::Json kept = engine::Json::array();
    engine::Json lastPage;
    for (const auto& c : children) {
      const std::string n = c["name"];
      if (n.rfind("Page", 0) == 0) {
        // Remembered before the page may be dropped, so that the last page met can serve as the
        // pattern for padding.
        lastPage = c;
        // "Page2" gives 2, which is dropped when `pages` is 1. A child whose name starts with
        // "Page" must go on with a number, or std::stoi throws.
        if (std::stoi(n.substr(4)) > pages) continue;
      }
      kept.push_back(c);
    }
    while (CountPages(kept) < pages) {
      // With two pages kept this names the copy "Page3". The name is set before push_back, which
      // stores a copy of the pattern.
      lastPage["name"] = "Page" + std::to_string(CountPages(kept) + 1);
      kept.push_back(lastPage);
    }
    children = kept;
    engine::Object* stand = h->world().CreateObject("StandInBoard", h->Find(test::kBoards));
    engine::Object* v = h->engine().content().InstantiateJson(h->world(), doc, name, stand);
    // One frame lets the view start, so callers find its first page already shown.
    h->Frames(1);
    return v;
  }
  static int CountPages(const engine::Json& children) {
    int n = 0;
    for (const auto& c : children) n += std::string(c["name"]).rfind("Page", 0) == 0;
    return n;
  }
  // Reads the state through the parents, so a child of a hidden parent counts as hidden. The child
  // must exist.
  static bool Shown(engine::Object* v, const char* child) { return v->Find(child)->activeInHierarchy(); }
  // Right, left and answer button shown, as "RLA" with '-' for a hidden one.
  static std::string Buttons(engine::Object* v) {
    std::string s;
    s += Shown(v, "HintRightButton") ? 'R' : '-';
    s += Shown(v, "HintLeftButton") ? 'L' : '-';
    // The button is looked up before it is read, so a view without one gives '-' as well.
    s += v->Find("HintAnswerButton") && Shown(v, "HintAnswerButton") ? 'A' : '-';
    return s;
  }
  void Page(engine::Object* v, const char* message) {
    h->world().Send(v, message);
    // The wait outlasts the punch. Without it the next message would be dropped, since taps during
    // a punch are ignored.
    h->Advance(0.15);
  }
  static glm::vec2 At(engine::Object* v, const char* child) {
    const glm::vec3 p = v->Find(child)->transform().localPosition();
    return {p.x, p.y};
  }
};

TEST_F(HintViewTest, EachPageOffersTheArrowsAndTheAnswerButtonItNeeds) {
  struct Case {
    const char* kind;
    int pages;
    bool onAnswer;
    std::vector<std::string> buttons;  // per page, paging forward
  };
  const std::vector<Case> cases = {
      {"Hint", 1, false, {"---"}},
      {"Hint", 1, true, {"--A"}},
      {"Hint", 2, false, {"R--", "-L-"}},
      {"Hint", 2, true, {"R--", "-LA"}},
      {"Hint", 3, false, {"R--", "RL-", "-L-"}},
      {"Hint", 3, true, {"R--", "RL-", "-LA"}},
      {"Answer", 1, false, {"---"}},
      {"Answer", 2, false, {"R--", "-L-"}},
      {"Answer", 3, false, {"R--", "RL-", "-L-"}},
  };
  for (const Case& c : cases) {
    const std::string what = std::string(c.kind) + " of " + std::to_string(c.pages) + (c.onAnswer ? " with answer" : "");
    engine::Object* v = MakeView(c.kind, c.pages, c.onAnswer);
    ASSERT_NE(v, nullptr) << what;
    for (int p = 0; p < c.pages; ++p) {
      // Page 1 is checked as the view started, before any message is sent.
      if (p > 0) Page(v, "OnRightButton");
      EXPECT_EQ(Buttons(v), c.buttons[static_cast<std::size_t>(p)]) << what << ", page " << p + 1;
      // Exactly one page may be visible: at p = 1 of three pages, Page2 is shown and Page1 and
      // Page3 are hidden.
      for (int k = 1; k <= c.pages; ++k) EXPECT_EQ(Shown(v, ("Page" + std::to_string(k)).c_str()), k == p + 1) << what;
    }
    Page(v, "OnRightButton");  // past the last page: nothing
    EXPECT_EQ(Buttons(v), c.buttons.back()) << what;
    // The view stands on the last page, so going back starts one before it. With one page p starts
    // at -1 and nothing is sent.
    for (int p = c.pages - 2; p >= 0; --p) {
      Page(v, "OnLeftButton");
      EXPECT_EQ(Buttons(v), c.buttons[static_cast<std::size_t>(p)]) << what << ", back to page " << p + 1;
    }
    h->world().Destroy(v->parent());
    h->Frames(1);
  }
}

TEST_F(HintViewTest, ButtonsArePlacedByAspectClass) {
  struct Case {
    const char* what;
    // Null for the class that has no flag of its own.
    bool* flag;
    glm::vec2 right, left, answer;  // hint view
    glm::vec2 answerRight, answerLeft;  // answer view
  };
  // The places the answer view keeps on 9:19 and on other aspects.
  const glm::vec2 templateRight{200, -378}, templateLeft{-200, -378};
  const std::vector<Case> cases = {
      {"3:4", &App::onAspect34, {310, -378}, {-310, -378}, {310, -378}, {310, -378}, {-310, -378}},
      {"41:59", &App::onAspect4159, {310, -378}, {-310, -378}, {310, -378}, {310, -378}, {-310, -378}},
      {"9:19", &App::onAspect919, {260, -378}, {-260, -378}, {250, -378}, templateRight, templateLeft},
      {"other", nullptr, {260, -378}, {-260, -378}, {250, -378}, templateRight, templateLeft},
  };
  for (const Case& c : cases) {
    // Clears all five flags, also the two without a case here, so that at most one class is set at
    // a time.
    App::onAspect34 = App::onAspect4159 = App::onAspect919 = App::onAspect12 = App::onAspect23 = false;
    if (c.flag) *c.flag = true;
    engine::Object* hint = MakeView("Hint", 2, true);
    EXPECT_EQ(At(hint, "HintRightButton"), c.right) << c.what;
    EXPECT_EQ(At(hint, "HintLeftButton"), c.left) << c.what;
    // Positions are read whether or not the button is shown; on page 1 of 2 the answer button is
    // still hidden.
    EXPECT_EQ(At(hint, "HintAnswerButton"), c.answer) << c.what;
    engine::Object* answer = MakeView("Answer", 2);
    EXPECT_EQ(At(answer, "HintRightButton"), c.answerRight) << c.what;
    EXPECT_EQ(At(answer, "HintLeftButton"), c.answerLeft) << c.what;
  }
}

TEST_F(HintViewTest, ArrowTapsDuringThePunchAreIgnored) {
  engine::Object* v = MakeView("Hint", 3);
  h->world().Send(v, "OnRightButton");
  // Two frames are about 0.03 s, well inside the punch.
  h->Frames(2);
  h->world().Send(v, "OnRightButton");  // the first punch still runs
  h->world().Send(v, "OnAnserButton");
  h->Advance(0.3);
  // Page numbers count from 0, so 1 is the second page: just the first of the two right taps was
  // taken.
  EXPECT_EQ(v->GetComponent<HintBase>()->m_PageNo, 1);
  EXPECT_EQ(Got("PlaySystemButtonTapSound").size(), 1u);
  EXPECT_TRUE(Got("DispAnswerBoard").empty());
  // Once it has ended the next tap is taken.
  Page(v, "OnRightButton");
  EXPECT_EQ(v->GetComponent<HintBase>()->m_PageNo, 2);
}

TEST_F(HintViewTest, RightArrowSwingsWhileShown) {
  engine::Object* v = MakeView("Hint", 2);
  engine::Object* picture = v->Find("HintRightButton/RightImageObj/Image");
  std::vector<float> xs;
  for (int i = 0; i < 90; ++i) {  // 1.5 s: three swings
    h->Frames(1);
    xs.push_back(picture->transform().localPosition().x);
  }
  EXPECT_GE(*std::min_element(xs.begin(), xs.end()), -10.0f);
  EXPECT_LE(*std::max_element(xs.begin(), xs.end()), 10.0f);
  // The first two checks cap the swing at 10 either way. These two demand that it nearly gets
  // there, with a margin because positions are sampled once a frame.
  EXPECT_LT(*std::min_element(xs.begin(), xs.end()), -9.0f);
  EXPECT_GT(*std::max_element(xs.begin(), xs.end()), 9.0f);
  // Hidden on the last page, it stops; shown again, it starts over from -10.
  Page(v, "OnRightButton");
  const float stopped = picture->transform().localPosition().x;
  h->Advance(0.2);
  EXPECT_FLOAT_EQ(picture->transform().localPosition().x, stopped);
  // Sent directly instead of through Page, so that the position is read early in the new swing.
  h->world().Send(v, "OnLeftButton");
  h->Advance(0.1);
  EXPECT_TRUE(picture->activeInHierarchy());
  EXPECT_LT(picture->transform().localPosition().x, -5.0f);
}

TEST_F(HintViewTest, JapaneseOnlyPartsHideForEveryOtherLanguage) {
  for (int language = Const::Language::ENGLISH; language <= Const::Language::ARABIC; ++language) {
    App::language = language;
    engine::Object* v = MakeView("Answer", 2);
    engine::Object* note = v->Find("Page1/JapaneseNote");
    const bool japanese = language == Const::Language::JAPANESE;
    EXPECT_EQ(note->activeInHierarchy(), japanese) << language;
    // Showing the part again must not bring it back in another language, so its own flag is read
    // afterwards.
    note->SetActive(true);  // each time it is shown
    EXPECT_EQ(note->activeSelf(), japanese) << language;
    h->world().Destroy(v->parent());
    h->Frames(1);
  }
}

TEST_F(HintViewTest, TapIconSwitchesPicturesEverySevenTenths) {
  engine::Object* icon = h->world().CreateObject("TapIcon", h->Find(test::kBoards));
  auto* image = icon->AddComponent<engine::Image>();
  // Inactive while the component is added and its fields are filled, so the first activation below
  // finds both pictures in place.
  icon->SetActive(false);
  auto* tap = icon->AddComponent<HintTapImage>();
  tap->m_TapImage = image;
  // Empty pictures are enough, as the checks compare names alone.
  tap->m_TapSprite = engine::PictureRef("on", std::make_shared<engine::Picture>());
  tap->m_TapOffSprite = engine::PictureRef("off", std::make_shared<engine::Picture>());
  const auto shows = [&] { return image->sprite().name; };
  icon->SetActive(true);
  EXPECT_EQ(shows(), "off");
  // At 60 frames a second the switch falls on frame 42 (0.7 s), give or take a frame of rounding.
  h->Frames(40);
  EXPECT_EQ(shows(), "off");
  h->Frames(4);
  EXPECT_EQ(shows(), "on");
  EXPECT_TRUE(tap->m_OnTap);
  // Frame 82 is about 1.37 s, just before the second switch at 1.4 s; six frames later it has
  // passed.
  h->Frames(38);
  EXPECT_EQ(shows(), "on");
  h->Frames(6);
  EXPECT_EQ(shows(), "off");
  // Shown again, it starts over on the "off" picture with its timer at 0.
  h->Frames(30);
  icon->SetActive(false);
  icon->SetActive(true);
  EXPECT_EQ(shows(), "off");
  EXPECT_FLOAT_EQ(tap->m_Timer, 0);
  // Without the restart the timer would already hold about 34 frames, and the picture would turn
  // "on" well within these 40.
  h->Frames(40);
  EXPECT_EQ(shows(), "off");
  h->Frames(4);
  EXPECT_EQ(shows(), "on");
}

}  // namespace
}  // namespace game

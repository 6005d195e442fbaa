// The game's own hint and answer views: one of each for every number the hint choice can give,
// each complete (its pages, buttons and item background, and for a view posed in code the room
// objects it poses in the main scene), offering the answer, with the page counts that the views
// posed in code need, a camera row for each page's screen where that screen is built, and every
// tag and room path it sends to in the main scene. An answer shows a screen where its step is done.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "game/hints/hint_controller.hpp"
#include "game/hints/hint_page.hpp"
#include "game/hints/view_base.hpp"
#include "game/navigation/set_camera_pos.hpp"
#include "tests/game/harness.hpp"

namespace game {
namespace {

// Every tag and room path that the view and its pages send to, where its switch is on.
void ExpectNamedPartsExist(test::GameHarness& h, const std::string& name, const ViewBase& view) {
  engine::Object* room = h.world().FindWithTag("RoomController");
  ASSERT_NE(room, nullptr);
  std::vector<std::string> tags, paths;
  const auto tag = [&](bool on, const std::string& t) {
    if (on) tags.push_back(t);
  };
  const auto path = [&](bool on, const std::string& p) {
    if (on) paths.push_back(p);
  };
  tag(view.m_OnStartSendMessage, view.m_StartSendTag);
  tag(view.m_OnEndSendMessage, view.m_EndSendTag);
  path(view.m_OnStartSendMessagePath, view.m_StartSendPath);
  path(view.m_OnEndSendMessagePath, view.m_EndSendPath);
  if (const auto* answer = dynamic_cast<const AnswerBase*>(&view)) {
    path(answer->m_OnStartSendMessagePath2, answer->m_StartSendPath2);
    path(answer->m_OnEndSendMessagePath2, answer->m_EndSendPath2);
  }
  for (int k = 1; k <= ViewBase::kHikidashiCount; ++k) {
    tag(view.m_OnChangeHikidashiState[static_cast<std::size_t>(k - 1)], "Hikidashi" + std::to_string(k));
  }
  for (int k = 1; k <= ViewBase::kHirakiCount; ++k) {
    tag(view.m_OnChangeHirakiState[static_cast<std::size_t>(k - 1)], "Hiraki" + std::to_string(k));
  }
  for (std::size_t n = 1; n <= view.m_ScreenNo.size(); ++n) {
    const engine::Object* pageObj = view.gameObject().Find("Page" + std::to_string(n));
    const HintPage* page = pageObj ? pageObj->GetComponent<HintPage>() : nullptr;
    if (page == nullptr) continue;  // MissingPart names it
    tag(page->m_OnSendTag1, page->m_SendTag1);
    tag(page->m_OnSendTag2, page->m_SendTag2);
    path(page->m_OnSendPass1, page->m_SendPass1);
    path(page->m_OnSendPass2, page->m_SendPass2);
    for (int k = 1; k <= ViewBase::kHikidashiCount; ++k) {
      const auto i = static_cast<std::size_t>(k - 1);
      tag(page->m_OnHikidashiOpen[i] || page->m_OnHikidashiClose[i], "Hikidashi" + std::to_string(k));
    }
    for (int k = 1; k <= ViewBase::kHirakiCount; ++k) {
      const auto i = static_cast<std::size_t>(k - 1);
      tag(page->m_OnHirakiOpen[i] || page->m_OnHirakiClose[i], "Hiraki" + std::to_string(k));
    }
  }
  for (const std::string& t : tags) EXPECT_NE(h.world().FindWithTag(t), nullptr) << name << ": tag " << t;
  for (const std::string& p : paths) EXPECT_NE(room->Find(p), nullptr) << name << ": path " << p;
}

TEST(ShippedViewsTest, EveryHintNumberHasACompleteHintAndAnswer) {
  test::GameHarness h;
  ASSERT_TRUE(h.Boot());  // the room the posed views pose
  HintController choice;
  const SetCameraPos cameras(h.engine().content());
  std::set<int> numbers(choice.m_HintJunbanNo.begin(), choice.m_HintJunbanNo.end());
  numbers.insert({0, 115, 116, 117});
  ASSERT_EQ(numbers.size(), 112u);
  // Pages the views posed in code turn to.
  const std::map<std::string, std::size_t> posed = {{"Hint/Hint98", 4},      {"Answer/Answer35", 3},
                                                    {"Answer/Answer46", 6},  {"Answer/Answer69", 6},
                                                    {"Answer/Answer49", 13}, {"Answer/Answer96", 8},
                                                    {"Answer/Answer116", 8}, {"Answer/Answer121", 8}};
  engine::Object* parent = h.world().CreateObject("Boards");
  for (int n : numbers) {
    for (const std::string kind : {"Hint", "Answer"}) {
      const std::string name = kind + "/" + kind + std::to_string(n);
      engine::Object* root = h.engine().content().Instantiate(h.world(), name, parent);
      ASSERT_NE(root, nullptr) << name;
      ViewBase* view = kind == "Hint" ? static_cast<ViewBase*>(root->GetComponent<HintBase>())
                                      : static_cast<ViewBase*>(root->GetComponent<AnswerBase>());
      ASSERT_NE(view, nullptr) << name;
      EXPECT_EQ(view->MissingPart(), "") << name;
      EXPECT_EQ(root->name(), kind + std::to_string(n)) << name;  // errors name the view by it
      if (auto* hint = root->GetComponent<HintBase>()) {
        EXPECT_TRUE(hint->m_OnAnswer) << name;
      }
      if (auto it = posed.find(name); it != posed.end()) {
        EXPECT_GE(view->m_ScreenNo.size(), it->second) << name;
      }
      for (int screen : view->m_ScreenNo) {
        EXPECT_GT(screen, 0) << name;
        // A page of an area that is built places the camera at its screen's row.
        if (h.engine().content().Exists("Screen/Screen" + std::to_string(screen))) {
          EXPECT_TRUE(cameras.FindScreenPos(screen).has_value()) << name << ": screen " << screen;
        }
      }
      ExpectNamedPartsExist(h, name, *view);
      h.world().Destroy(root);
    }
  }
  h.Frames(1);
  EXPECT_TRUE(h.Errors().empty()) << h.Errors().front();
  // No view for a number the choice never gives.
  for (const char* kind : {"Hint", "Answer"}) {
    for (const auto& file : std::filesystem::directory_iterator(test::GameHarness::GameContentRoot() / kind)) {
      const std::string stem = file.path().stem().string();
      EXPECT_TRUE(numbers.count(std::stoi(stem.substr(std::string(kind).size())))) << file.path();
    }
  }
}

TEST(ShippedViewsTest, AnAnswerShowsAScreenWhereItsStepIsDone) {
  // The screens whose own settings save each event (a pickup, a used item, a screen entered);
  // screens 250 to 299 are demos.
  test::GameHarness h;
  std::map<int, std::set<int>> doneAt;
  std::function<void(int, const engine::Json&)> scan = [&](int screen, const engine::Json& o) {
    for (const auto& c : o.value("components", engine::Json::array())) {
      if (c.value("m_OnEvent", false) && c.contains("m_EventNo")) doneAt[c["m_EventNo"].get<int>()].insert(screen);
      if (c.value("m_OnSaveEvent", false) && c.contains("m_SaveEventNo")) doneAt[c["m_SaveEventNo"].get<int>()].insert(screen);
    }
    for (const auto& child : o.value("children", engine::Json::array())) scan(screen, child);
  };
  for (const auto& file : std::filesystem::directory_iterator(test::GameHarness::GameContentRoot() / "Screen")) {
    const int screen = std::stoi(file.path().stem().string().substr(std::string("Screen").size()));
    if (screen >= 250 && screen < 300) continue;
    scan(screen, *h.engine().content().Load("Screen/Screen" + std::to_string(screen)));
  }
  ASSERT_TRUE(doneAt.count(12));  // the crab's part, on its own close-up
  for (const auto& [event, screens] : doneAt) {
    const std::string name = "Answer/Answer" + std::to_string(event);
    if (!h.engine().content().Exists(name)) continue;  // a step the hints tell with another
    const auto shown = (*h.engine().content().Load(name))["components"][0]["m_ScreenNo"].get<std::vector<int>>();
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](int s) { return screens.count(s) > 0; }))
        << name << " shows none of the screens where event " << event << " is saved, " << *screens.begin() << " first";
  }
}

}  // namespace
}  // namespace game

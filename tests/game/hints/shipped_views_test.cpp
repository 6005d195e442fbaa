// The game's own hint and answer views: one of each for every number the hint choice can give,
// each complete (its pages, buttons and item background, and for a view posed in code the room
// objects it poses in the main scene), offering the answer, and with the page counts that the
// views posed in code need.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "game/hints/hint_controller.hpp"
#include "game/hints/view_base.hpp"
#include "tests/game/harness.hpp"

namespace game {
namespace {

TEST(ShippedViewsTest, EveryHintNumberHasACompleteHintAndAnswer) {
  test::GameHarness h;
  ASSERT_TRUE(h.Boot());  // the room the posed views pose
  HintController choice;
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
      for (int screen : view->m_ScreenNo) EXPECT_GT(screen, 0) << name;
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

}  // namespace
}  // namespace game

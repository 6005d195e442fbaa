// What each class takes from the protocol: its registered name, its own setting names and the
// defaults of a new component; and the warning for a unit that would set the game's clear.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/registry.hpp"
#include "game/puzzles/order_units.hpp"
#include "game/puzzles/pattern_units.hpp"
#include "game/puzzles/register_puzzles.hpp"
#include "game/puzzles/sequence_units.hpp"
#include "tests/game/puzzles/unit_harness.hpp"

namespace game {
namespace {

TEST(ProtocolTest, EachClassHasItsOwnSettingNames) {
  const struct {
    const char* type;
    std::vector<std::string> has;
    std::vector<std::string> lacks;
  } cases[] = {
      {"UnitShikakeButtonOshi2UI", {"m_Kaito", "m_GuideColorOn", "OnButton1", "OnButton2"},
       {"m_TagName", "OsuHoko", "m_OnDeleteItem", "OnButton3"}},
      {"UnitShikakeButtonOshi3", {"m_Ango", "m_TagName", "m_Button3Pass", "OsuHoko", "m_MoveValue"},
       {"m_Kaito", "m_Button4Pass", "m_OnDeleteItem"}},
      {"UnitShikakeButtonOshi3ScaleUp", {"m_Ango", "m_ScaleValue", "m_Button1Pass"}, {"OsuHoko", "m_MoveValue"}},
      {"UnitShikakeButtonOshi4", {"m_Kaito", "m_TagName", "m_Button4Pass", "m_OnDeleteItem", "m_DeleteItemNo"},
       {"m_OnSendMessage", "m_ButtonPass"}},
      {"UnitShikakeButtonOshi5", {"m_ScaleValue", "m_Button5Pass", "m_OnSendMessage", "m_SendTag", "m_SendMessage"},
       {"m_TagName", "OsuHoko"}},
      {"UnitShikakeButtonOshi6", {"m_Ango", "m_Button6Pass", "OsuHoko"}, {"m_GuideColorOn", "m_GuideColorOff"}},
      {"UnitShikakeButtonOshi9", {"m_ButtonPass", "OnButton0", "OnButton8"}, {"OnButton9", "m_Button1Pass"}},
      {"UnitShikakeButtonOshiLR", {"m_Ango", "m_LeftButtonPass", "m_RightButtonPass", "OnLeftButton", "OnRightButton"},
       {"m_UpButtonPass", "OnUpButton", "OnButton1"}},
      {"UnitShikakeButtonOshiLRScaleUp", {"m_ScaleUpSize", "m_DeleteItemNo"}, {"m_ScaleValue", "OsuHoko"}},
      {"UnitShikakeButtonOshiLRUD", {"m_Kaito", "m_UpButtonPass", "m_DownButtonPass", "OnUpButton", "OnDownButton"},
       {"m_Ango"}},
      {"UnitShikakeCrankHandle", {"m_HandlePass", "m_OnHanten", "Type", "OnLeftButton"}, {"OsuHoko", "OnUpButton"}},
      {"UnitShikakeButtonColor8", {"m_TagName", "m_ButtonPass", "m_OffColor", "m_OnColor", "m_OnChangeSound",
                                   "m_OnSoundName", "OnButton8"},
       {"OsuHoko", "m_OnMoveButton", "OnButton9"}},
      {"UnitShikakeButtonOshiColor9", {"OsuHoko", "m_MoveValue", "m_OnSoundName"}, {"m_TagName", "m_OnMoveButton"}},
      {"UnitShikakeButtonOshiColor10", {"m_TagName", "m_OnMoveButton", "OnButton10"}, {"OnButton11"}},
      {"UnitShikakeSwitchOshi15", {"m_ButtonOffColor", "m_ButtonOnColor", "OnButton15"},
       {"m_OffColor", "m_OnChangeSound"}},
      {"UnitShikakeSwitchOshi18", {"m_ButtonOnColor", "OnButton18"}, {"m_OnSoundName"}},
      {"UnitShikakeJunbanOshi5", {"m_ButtonPass", "m_OffColor", "m_OnDeleteItem", "OsuHoko", "OnButton5"},
       {"m_TagName", "OnButton6"}},
      {"UnitShikakeJunbanOshi6", {"m_DeleteItemNo", "OnButton6"}, {"m_OnSendMessage"}},
      {"UnitShikakeJunbanOshi8", {"OnButton8", "OsuHoko"}, {"m_OnDeleteItem"}},
      {"UnitShikakeJunbanOshi9", {"OnButton9"}, {"OnButton10", "m_OnDeleteItem"}},
      {"UnitShikakeJunbanOshi10", {"OnButton10", "m_OnColor"}, {"OsuHoko", "m_MoveValue"}},
  };
  engine::Registry registry;
  RegisterPuzzles(registry);
  const std::vector<std::string> everyUnit = {"m_EventNo", "m_OnHint", "m_HintNo", "m_OnMoveScreenAfterUnlock",
                                              "m_MoveScreenNo", "MoveEnd", "OnOKButton"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    const engine::TypeDesc* desc = registry.Find(c.type);
    ASSERT_NE(desc, nullptr);
    auto known = [&](const std::string& name) { return desc->settings.contains(name) || desc->FindMessage(name); };
    for (const auto& name : everyUnit) EXPECT_TRUE(known(name)) << name;
    for (const auto& name : c.has) EXPECT_TRUE(known(name)) << name;
    for (const auto& name : c.lacks) EXPECT_FALSE(known(name)) << name;
  }
  EXPECT_EQ(registry.Names().size(), 43u);
}

TEST(ProtocolTest, ANewComponentHoldsItsClassDefaults) {
  const struct {
    std::unique_ptr<UnitShikake> unit;
    std::size_t answer;
    float moveValue;
    std::vector<int> gate;
  } cases[] = {
      {std::make_unique<UnitShikakeButtonOshi3>(), 6, 0.05f, {}},
      {std::make_unique<UnitShikakeButtonOshi4>(), 6, 0.05f, {0}},
      {std::make_unique<UnitShikakeButtonOshiLR>(), 7, 0.05f, {}},
      {std::make_unique<UnitShikakeCrankHandle>(), 5, 0.05f, {}},
      {std::make_unique<UnitShikakeButtonOshiColor10>(), 10, 0.01f, {}},
      {std::make_unique<UnitShikakeSwitchOshi15>(), 0, 0.05f, {}},
      {std::make_unique<UnitShikakeJunbanOshi9>(), 10, 0.01f, {}},
  };
  for (const auto& c : cases) {
    std::size_t answer = 0;
    if (auto* s = dynamic_cast<SequenceUnit*>(c.unit.get())) answer = s->m_Kaito.size();
    if (auto* p = dynamic_cast<PatternUnit*>(c.unit.get())) answer = p->m_Kaito.size();
    if (auto* o = dynamic_cast<OrderUnit*>(c.unit.get())) answer = o->m_Kaito.size();
    EXPECT_EQ(answer, c.answer);
    EXPECT_FLOAT_EQ(c.unit->m_MoveValue, c.moveValue);
    EXPECT_EQ(c.unit->m_HintNoTBL, c.gate);
  }
  EXPECT_EQ(UnitShikakeSwitchOshi15().m_KaitoText, "000000000000000");
  EXPECT_FLOAT_EQ(UnitShikakeButtonOshi3ScaleUp().m_ScaleValue, 1.4f);
  EXPECT_EQ(UnitShikakeButtonOshiLRScaleUp().m_DeleteItemNoTBL, std::vector<int>{0});
  EXPECT_EQ(UnitShikakeJunbanOshi9().m_ButtonPass.size(), 10u);
}

TEST(ProtocolTest, AUnitSettingTheGamesClearEventIsWarnedOf) {
  test::UnitHarness u({.type = "UnitShikakeButtonOshi2UI", .handlers = test::Buttons(1, 2), .dots = 6});
  ASSERT_NE(u.Create({{"m_EventNo", 0}}), nullptr);
  EXPECT_TRUE(u.game().LogContains("UnitShikakeButtonOshi2UI on 'Unit': m_EventNo is 0, the game's clear event"));
  EXPECT_TRUE(u.Errors().empty());
}

}  // namespace
}  // namespace game

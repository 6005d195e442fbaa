// What each class takes from the protocol: its registered name, its own setting names and the
// defaults of a new component; and the warning for a unit that would set the game's clear.
#include <gtest/gtest.h>

#include <algorithm>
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

// Pins down the names and defaults that saved data and scene wiring rely on, in three independent
// tests. The first fills a registry and compares each unit class's described names with a table,
// then walks the registry back against that table so the two cannot drift apart. The second builds
// components directly, with no registry or scene, and reads the values they start with. The third
// creates one unit in the harness and looks at what it logs.
TEST(ProtocolTest, EachClassHasItsOwnSettingNames) {
  // One row a class. The names need not be complete: a name found in neither list is not checked,
  // so a row holds those that tell the class from its neighbours.
  const struct {
    // Serves as the registry key, as the trace label and, in the closing loop, as the text
    // compared with the registered names, so it must match the registration exactly.
    const char* type;
    std::vector<std::string> has;
    // Does two jobs: these names must be unknown to the class, and a name from everyUnit put here
    // is no longer demanded of it.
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
      {"UnitShikakeDial3", {"m_Ango", "m_Dial3Pass", "Type", "m_KaitenKakudo", "OnButton3"},
       {"m_Tag", "m_Dial4Pass", "PASS_KEY_DIAL4", "m_OnChangeDialSound", "OsuHoko"}},
      {"UnitShikakeDial4", {"m_Tag", "m_Dial4Pass", "PASS_KEY_DIAL4", "OnButton4"},
       {"m_TagName", "m_Kaito", "m_OnDeleteItem", "OnButton5"}},
      {"UnitShikakeDial5", {"m_Kaito", "m_Dial5Pass", "m_OnChangeDialSound", "m_ChangeDialSoundName",
                            "m_OnDeleteItem", "m_DeleteItemNo"},
       {"m_Ango", "m_Tag", "m_OnChangeSound", "m_OnSoundName", "PASS_KEY_DIAL4"}},
      {"UnitShikakeDial6", {"m_Tag", "m_Ango", "m_Dial6Pass", "OnButton6"}, {"m_OnDeleteItem", "OnButton7"}},
      {"UnitShikakeKinkoDial", {"m_tagName", "m_DialPass", "m_Kaito", "m_Memori", "Type", "m_KaitenKakudo",
                                "m_OnSendMessage", "m_SendTag", "m_SendMessage", "OnLeftButton", "OnRightButton"},
       {"m_TagName", "m_Dial1Pass", "OnButton1", "OnUpButton"}},
      {"UnitShikakeIroAwase3", {"m_Button3Pass", "m_Kaito", "m_OnMoveButton", "OsuHoko", "m_MoveValue"},
       {"m_Color", "m_TagName", "m_Button4Pass"}},
      {"UnitShikakeIroAwase4", {"m_Button4Pass", "m_Color", "m_OnMoveButton", "OsuHoko"}, {"m_IroAwaseColor"}},
      {"UnitShikakeIroAwase6", {"m_Button6Pass", "OnButton6"}, {"m_Color", "m_OnMoveButton", "OsuHoko"}},
      {"UnitShikakeIroAwase8", {"m_Button8Pass", "OnButton8"}, {"m_Color", "OnButton9"}},
      {"UnitShikakeIroAwase10", {"m_TagName", "m_Button10Pass", "m_IroAwaseColor", "OnButton10"},
       {"m_Color", "m_OnMoveButton"}},
      {"UnitShikakeMoji3", {"m_Ango", "m_OnKomoji", "OnUpButton3", "OnDownButton3"},
       {"OnUpButton4", "OnButton1", "m_OnDeleteItem"}},
      {"UnitShikakeMoji4", {"m_Ango", "m_OnKomoji", "m_OnDeleteItem", "m_DeleteItemNo", "OnDownButton4"},
       {"OnDownButton5"}},
      {"UnitShikakeMoji5", {"m_Kaito", "OnUpButton5"}, {"m_Ango", "m_OnKomoji", "OnUpButton6"}},
      {"UnitShikakeMoji6", {"m_Kaito", "OnUpButton6", "OnDownButton6"}, {"m_OnKomoji"}},
      {"UnitShikakeSuji3", {"m_Ango", "OnButton3"}, {"OnButton4", "OnUpButton1", "m_OnDeleteItem"}},
      {"UnitShikakeSuji4", {"PASS_KEY_SUJI4", "m_OnDeleteItem", "OnButton4"}, {"m_OnKomoji"}},
      {"UnitShikakeSuji5", {"m_OnDeleteItem", "OnButton5"}, {"PASS_KEY_SUJI4"}},
      {"UnitShikakeSuji6", {"OnButton6"}, {"m_OnDeleteItem"}},
      {"UnitShikakeRomanSuji4", {"m_Kaito", "m_RomanSujiSprite", "OnButton4"}, {"m_Ango", "OnButton5"}},
      {"UnitShikakeTakasa4", {"m_Ango", "m_Tag", "m_ObjKyotsuPass", "m_Button4Pass", "m_Memori4Obj", "OsuHoko"},
       {"m_TagName", "m_Button5Pass", "m_ScaleValue", "m_MoveScreenTime"}},
      {"UnitShikakeTakasa5", {"m_Kaito", "m_Button5Pass", "m_Memori5Obj", "OnButton5"}, {"m_Ango", "OnButton6"}},
      {"UnitShikakeTakasa4ButtonScaleUp", {"m_Ango", "m_ScaleValue", "m_Button4Pass"},
       {"OsuHoko", "m_Memori1Obj"}},
      {"UnitShikakeTakasa5ButtonScaleUp", {"m_Kaito", "m_ScaleValue", "m_Button5Pass"}, {"m_Memori1Obj"}},
      {"UnitShikakeTakasaObj4", {"m_Ango", "m_Tag", "m_ObjKyotsuPass", "m_Obj1Pass", "m_Obj4Pass", "OnButton4"},
       {"m_Obj5Pass", "m_Button1Pass", "m_ButtonPass"}},
      {"UnitShikakeTakasaObj5", {"m_ObjPass", "IdoHoko", "m_TakasaPos", "m_MoveScreenTime", "m_OnSendMessage"},
       {"m_ButtonPass", "m_ObjKyotsuPass"}},
      {"UnitShikakeSwitch5", {"m_Ango", "m_SwitchButton5Pass", "Type"}, {"m_Tag", "m_TagName", "m_KaitenKakudo"}},
      {"UnitShikakeSwitch6", {"m_TagName", "m_SwitchButton6Pass", "OnButton6"}, {"m_CenterPos"}},
      {"UnitShikakeToggle5", {"m_ToggleButton5Pass", "m_CenterPos", "m_MoveValue"}, {"Type", "OsuHoko"}},
      {"UnitShikakeTokei2", {"m_Hari2Pass", "Type", "m_KaitenKakudo"}, {"m_Hari3Pass"}},
      {"UnitShikakeTokei3", {"m_Hari3Pass", "OnButton3"}, {"OnButton4"}},
      {"UnitShikakeZukei2x2", {"m_Ango", "m_ZukeiSprite", "OnButton4"}, {"m_Button1Pass", "OnButton5"}},
      {"UnitShikakeZukei3", {"m_ZukeiSprite", "OnButton3"}, {"OnButton4"}},
      {"UnitShikakeZukei4", {"m_ZukeiSprite", "OnButton4"}, {"m_Zukei1Sprite"}},
      {"UnitShikakeZukei5", {"OnButton5"}, {"OnButton6"}},
      {"UnitShikakeZukei6", {"OnButton6"}, {"OnButton7"}},
      {"UnitShikakeZukeiKaiten4", {"m_Ango", "OnButton4"}, {"m_ZukeiSprite"}},
      {"UnitShikakeZukeiSuji2x2", {"m_Kaito", "m_Zukei1Sprite", "m_Zukei4Sprite"}, {"m_Ango", "m_ZukeiSprite"}},
      {"UnitShikakeNarabikae4", {"m_Kaito", "m_PickUpMoveValue", "m_NarabikaeObj4Pass"},
       {"m_NarabikaeObj5Pass", "OnButton5"}},
      {"UnitShikakeNarabikae5", {"m_NarabikaeObj5Pass", "OnButton5"}, {"m_Ango"}},
      {"UnitShikakeSoroban5x3", {"m_Ango", "m_Tag", "m_ObjKyotsuPass", "m_Obj3Pass", "m_KomaMaePos", "m_KomaAtoPos",
                                 "m_MoveTime", "OnButton3"},
       {"m_Obj4Pass", "OnButton4"}},
      {"UnitShikakePicturePuzzle3x4", {"m_PicturePath", "m_SetPartsNo", "m_SetItemNo", "m_SetItemEventNo",
                                       "OnButton1a", "OnButton3d"},
       {"m_OnHint", "m_HintNo", "OnOKButton", "m_ButtonPass", "OnButton4a", "OnButton1"}},
  };
  engine::Registry registry;
  // Has to run before the loops below, since both Find and Names read what it registers.
  RegisterPuzzles(registry);
  // Seven names demanded of each row by default. A name added here becomes a requirement on the
  // whole table, and a class without it must then list it under lacks.
  const std::vector<std::string> everyUnit = {"m_EventNo", "m_OnHint", "m_HintNo", "m_OnMoveScreenAfterUnlock",
                                              "m_MoveScreenNo", "MoveEnd", "OnOKButton"};
  for (const auto& c : cases) {
    // The checks below print only the name that failed; the trace adds which class it belongs to,
    // until the end of this pass.
    SCOPED_TRACE(c.type);
    const engine::TypeDesc* desc = registry.Find(c.type);
    // Fatal because desc is dereferenced below. A row whose class is not registered ends the whole
    // test here, so later rows and the closing loop do not run.
    ASSERT_NE(desc, nullptr);
    // Settings and messages count alike, which lets one list mix "m_Kaito" with "OnButton1". The
    // test therefore proves that a name exists, not which of the two kinds it is.
    auto known = [&](const std::string& name) { return desc->settings.contains(name) || desc->FindMessage(name); };
    // A class may go without the clue gate or OK; it then lists them among what it lacks.
    for (const auto& name : everyUnit) {
      // UnitShikakePicturePuzzle3x4 lists m_OnHint, m_HintNo and OnOKButton as lacking, so three
      // of the seven are skipped and it still has to know m_EventNo, m_OnMoveScreenAfterUnlock,
      // m_MoveScreenNo and MoveEnd.
      if (std::find(c.lacks.begin(), c.lacks.end(), name) == c.lacks.end()) {
        EXPECT_TRUE(known(name)) << name;
      }
    }
    for (const auto& name : c.has) EXPECT_TRUE(known(name)) << name;
    // Catches a class that describes too much, such as one button too many: UnitShikakeButtonOshi9
    // must know OnButton8 but not OnButton9. Letter case counts as well: UnitShikakeKinkoDial has
    // m_tagName and must not know m_TagName.
    for (const auto& name : c.lacks) EXPECT_FALSE(known(name)) << name;
  }
  // Every registered unit class is in the table.
  for (const std::string& name : registry.Names()) {
    // The registry may hold helper types too; the prefix picks out the unit classes, so a unit
    // registered under a name without it would not be demanded of the table.
    if (!name.starts_with("UnitShikake")) continue;
    // The reverse of the lookup above: a newly registered unit fails here until it gets a row. The
    // name is a std::string, so the comparison with the row's char pointer goes by content.
    EXPECT_TRUE(std::any_of(std::begin(cases), std::end(cases), [&](const auto& c) { return name == c.type; }))
        << name << " is not in the table";
  }
}

TEST(ProtocolTest, ANewComponentHoldsItsClassDefaults) {
  const struct {
    // Held by the common base so that one table can mix the families. The unique_ptr makes a row
    // move-only, which is why the loop below takes rows by reference.
    std::unique_ptr<UnitShikake> unit;
    // Expected number of entries in m_Kaito, not their values.
    std::size_t answer;
    float moveValue;
    // Expected m_HintNoTBL: empty for all rows but UnitShikakeButtonOshi4, which starts with the
    // single entry 0.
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
    // Remains 0 when none of the casts below match. UnitShikakeSwitchOshi15 expects 0 here; its
    // default answer is text and is compared after the loop.
    std::size_t answer = 0;
    // m_Kaito is read through the family class, not through UnitShikake. A dynamic_cast to a
    // family the unit does not derive from gives null, so that line leaves the size alone. A unit
    // of a fourth family would need its own line here.
    if (auto* s = dynamic_cast<SequenceUnit*>(c.unit.get())) answer = s->m_Kaito.size();
    if (auto* p = dynamic_cast<PatternUnit*>(c.unit.get())) answer = p->m_Kaito.size();
    if (auto* o = dynamic_cast<OrderUnit*>(c.unit.get())) answer = o->m_Kaito.size();
    EXPECT_EQ(answer, c.answer);
    EXPECT_FLOAT_EQ(c.unit->m_MoveValue, c.moveValue);
    EXPECT_EQ(c.unit->m_HintNoTBL, c.gate);
  }
  // From here on, defaults that belong to single classes and have no column in the table, each
  // read from a temporary component.
  EXPECT_EQ(UnitShikakeSwitchOshi15().m_KaitoText, "000000000000000");
  EXPECT_FLOAT_EQ(UnitShikakeButtonOshi3ScaleUp().m_ScaleValue, 1.4f);
  EXPECT_EQ(UnitShikakeButtonOshiLRScaleUp().m_DeleteItemNoTBL, std::vector<int>{0});
  // Ten entries although the class name ends in 9, the same size as its answer in the table.
  EXPECT_EQ(UnitShikakeJunbanOshi9().m_ButtonPass.size(), 10u);
}

// Event 0 is the value under test. The unit must still be created and the message must name the
// class, the object and the setting, so that whoever edits the scene can find it.
TEST(ProtocolTest, AUnitSettingTheGamesClearEventIsWarnedOf) {
  test::UnitHarness u({.type = "UnitShikakeButtonOshi2UI", .handlers = test::Buttons(1, 2), .dots = 6});
  // Fatal, since the log is only worth reading once the unit exists; it also shows that the
  // setting does not stop creation.
  ASSERT_NE(u.Create({{"m_EventNo", 0}}), nullptr);
  EXPECT_TRUE(u.game().LogContains("UnitShikakeButtonOshi2UI on 'Unit': m_EventNo is 0, the game's clear event"));
  // The message must reach the log without counting as an error, so a change of its level to error
  // would fail here.
  EXPECT_TRUE(u.Errors().empty());
}

}  // namespace
}  // namespace game

// The views that pose the room in code, on the game's main scene: every one puts back exactly
// what it touched whatever pages were shown; paging back undoes the later step; the stone door's
// answer only sends the door its messages; a view whose room objects are missing cannot be shown.
// The beach's views pose the scene's own objects; for the others the test adds the objects they
// name, or takes the scene's own, at odd poses and colours, so that a missed restore shows. The
// answers that the stage content has the gimmicks of show what those gimmicks accept.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/engine.hpp"
#include "engine/render/render.hpp"
#include "engine/scene/color.hpp"
#include "game/core/application_controller.hpp"
#include "game/hints/posed_views.hpp"
#include "game/hints/view_base.hpp"
#include "game/stage/cave_dials.hpp"
#include "game/stage/forest_puzzles.hpp"
#include "tests/game/harness.hpp"

namespace game {
namespace {

using test::GameHarness;

// A room object a view needs: its path below the object tagged `RoomController`, or below the
// object tagged `tag`; `count` numbered objects path + 1 .. count when count > 0.
struct RoomPart {
  const char* path;
  int count = 0;
  // Gives the object a renderer with an odd colour, for views that recolour what they pose.
  bool renderer = false;
  // The state the object has before the view opens. False suits a part that the view itself has to
  // bring up.
  bool shown = true;
  // Null means the object tagged `RoomController`.
  const char* tag = nullptr;
};

struct PosedCase {
  const char* view;  // its template
  // Written over the type of the template's first component before the view is created, so the
  // template supplies the settings and this name the behaviour.
  const char* type;  // its component
  std::vector<RoomPart> room;  // added by the test; empty: the scene's own
};

// The table is static, so references to its entries stay valid across the fresh games a test
// starts. Within a case the parts are added in order, a parent ahead of the numbered children that
// lie below it.
const std::vector<PosedCase>& Cases() {
  static const std::vector<PosedCase> cases = {
      {"Hint/Hint9", "Q47Hint9", {}},
      {"Answer/Answer9", "Q47Answer9", {}},
      {"Answer/Answer20", "Q47Answer20", {}},
      {"Hint/Hint98", "Q47Hint98", {{"ShikakeObj/ShikakeDokutsu/q47_dokutsu_shikake_suji_box_uchi_futa"}}},
      {"Answer/Answer35", "Q47Answer35", {{"ShikakeObj/ShikakeKinoko/q47_takasa_kinoko", 6}}},
      {"Answer/Answer46", "Q47Answer46", {{"ShikakeObj/ShikakeToriOkimono/q47_tori_okimono_daiza_futa/q47_tori_okimono", 4}}},
      {"Answer/Answer49", "Q47Answer49", {{"ShikakeObj/ShikakeDokutsuGate/q47_dokutsu_gate_dial", 6}}},
      {"Answer/Answer69",
       "Q47Answer69",
       {{"q47_dokutsu_tetsu_goshi_door_leaf/q47_dokutsu_tetsu_goshi_door_dial_GRP", 0, false, true, "Hiraki7"},
        {"ShikakeObj/ShikakeTetsuGoshi/q47_dokutsu_tetsu_goshi_door_dial", 0, false, false},
        {"ShikakeObj/ShikakeTetsuGoshi/q47_dokutsu_tetsu_goshi_door_dial/q47_dokutsu_tetsu_goshi_door_dial", 7}}},
      {"Answer/Answer96",
       "Q47Answer96",
       {{"ShikakeObj/ShikakeNekoOkimono/q47_dokutsu_neko_buttonGRP"},
        {"ShikakeObj/ShikakeNekoOkimono/q47_dokutsu_neko_button", 0, false, false},
        {"ShikakeObj/ShikakeNekoOkimono/q47_dokutsu_neko_button/q47_dokutsu_neko_button", 6, true}}},
      {"Answer/Answer113", "Q47Answer113", {}},
      {"Answer/Answer116", "Q47Answer116", {{"ShikakeObj/ShikakeDokutsuTobira"}}},
      {"Answer/Answer121", "Q47Answer121", {}},
  };
  return cases;
}

// What a view may touch of one object.
struct Pose {
  glm::vec3 position;
  glm::quat rotation;
  bool shown;
  // False for an object without a renderer; its colour is then a placeholder that ExpectSame
  // skips.
  bool hasColor;
  // Kept in 8 bits per channel, so differences too small to change a channel do not count.
  engine::Color32 color;
};

struct DoorMessages {
  static constexpr std::array<const char*, 6> kMessages{"StartHint",           "SetKaitoDial1ForHint", "SetKaitoDial2ForHint",
                                                        "SetKaitoDial3ForHint", "SetKaitoDial4ForHint", "EndHint"};
};
using DoorRecorder = test::Recorder<DoorMessages>;

// Each test starts the real game, opens a view on its room with Open, pages it with DispPage and
// ends with SetRestoreGameObject. Snapshot and ExpectSame compare the room before and after.
// AddRoom must run before both the snapshot and the view, so that its odd poses are the state to
// be restored.
class PosedViewsTest : public ::testing::Test {
 protected:
  PosedViewsTest() { DoorRecorder::journal = &journal; }
  ~PosedViewsTest() override {
    // The game goes first, while the journal its recorders write to still exists. Left to the
    // members' own order, the journal would be destroyed before the game, because it is declared
    // later.
    h.reset();
    DoorRecorder::journal = nullptr;
  }
  // Tests also call this themselves to get a fresh game. It replaces the harness, so object
  // pointers taken from the earlier game are no longer valid.
  void SetUp() override {
    h = std::make_unique<GameHarness>();
    ASSERT_TRUE(h->Boot());
    ASSERT_TRUE(h->Tap("CanvasUI/TitleUIObj/TitleUIDynamicCanvas/TitleButtonObj/StartButton").fired);
    h->Advance(0.25);
    room = h->FindWithTag("RoomController");
    ASSERT_NE(room, nullptr);
  }

  // The object at `path` below `base`, made (with its parents) when missing.
  engine::Object* Ensure(engine::Object* base, const std::string& path) {
    engine::Object* at = base;
    std::size_t from = 0;
    // For "a/b" the start goes 0, 2, 4: the last name ends at the path's size 3, and the step past
    // it ends the loop.
    while (from <= path.size()) {
      // When no slash is left, find gives npos and the minimum falls back to the end of the path.
      const std::size_t slash = std::min(path.find('/', from), path.size());
      const std::string name = path.substr(from, slash - from);
      engine::Object* next = at->Find(name);
      at = next ? next : h->world().CreateObject(name, at);
      from = slash + 1;
    }
    return at;
  }
  void AddRoom(const std::vector<RoomPart>& parts) {
    // Counts the objects over all parts of the case, so each gets its own pose: the first has x
    // 0.1 and a turn of 23 degrees about y, the second 0.2 and 46. A view that mixes up two
    // objects on restoring is then caught too.
    int odd = 0;
    for (const RoomPart& part : parts) {
      engine::Object* base = room;
      if (part.tag != nullptr) {
        // An object that already carries the tag is used as it is. Otherwise a new one is made
        // under the room, where Snapshot reaches it.
        base = h->FindWithTag(part.tag);
        if (base == nullptr) {
          base = h->world().CreateObject(std::string(part.tag) + "Door", room);
          base->SetTag(part.tag);
        }
      }
      std::vector<std::string> paths;
      if (part.count == 0) paths.push_back(part.path);
      for (int k = 1; k <= part.count; ++k) paths.push_back(part.path + std::to_string(k));
      for (const std::string& path : paths) {
        // An object the scene already has is not doubled but moved to the odd pose.
        engine::Object* o = Ensure(base, path);
        ++odd;
        o->transform().SetLocalPosition({0.1f * odd, -0.37f, 0.013f * odd});
        o->transform().SetLocalEulerAngles({11.0f, 23.0f * odd, -7.0f});
        o->SetActive(part.shown);
        if (part.renderer) {
          engine::Renderer* r = o->GetComponent<engine::Renderer>();
          if (r == nullptr) r = o->AddComponent<engine::MeshRenderer>();
          // Green grows by 0.01 per object, about 2.5 steps in 8 bits, so neighbouring objects
          // still differ after the colours are rounded.
          r->material().SetColor(engine::Material::kColor, {0.3f, 0.5f + 0.01f * odd, 0.71f, 1});
        }
      }
    }
  }
  // Takes away what the scene has of a case's parts (the gimmick they lie in, or the object
  // tagged for them), so that a view finds none of them.
  void TakeAway(const std::vector<RoomPart>& parts) {
    for (const RoomPart& part : parts) {
      engine::Object* o = nullptr;
      if (part.tag != nullptr) {
        o = h->FindWithTag(part.tag);
      } else {
        const std::string path = part.path;
        // Cuts the path at its second slash: "ShikakeObj/ShikakeKinoko/q47_takasa_kinoko" gives
        // "ShikakeObj/ShikakeKinoko". With a single slash the search gives npos and the whole path
        // is used.
        o = room->Find(path.substr(0, path.find('/', path.find('/') + 1)));
      }
      // Several parts of a case can lie in the same gimmick, which the first of them has then
      // already removed.
      if (o == nullptr) continue;
      // The tag and the parent are taken off before Destroy, so neither a search by tag nor one by
      // path can meet the object, even if it lives on for a while.
      o->SetTag("");
      o->SetParent(nullptr, false);
      h->world().Destroy(o);
    }
  }
  // Every object of the room, and what a view may touch of it.
  std::map<const engine::Object*, Pose> Snapshot() const {
    std::map<const engine::Object*, Pose> out;
    // Walks the tree with a list of its own and looks at hidden objects too. The keys are
    // addresses, so a snapshot is of use just as long as the objects live.
    std::vector<const engine::Object*> todo{room};
    while (!todo.empty()) {
      const engine::Object* o = todo.back();
      todo.pop_back();
      const auto* r = o->GetComponent<engine::Renderer>();
      out[o] = {o->transform().localPosition(), o->transform().localRotation(), o->activeSelf(), r != nullptr,
                r ? ToColor8(r->material().GetColor(engine::Material::kColor)) : engine::Color32{}};
      for (std::size_t k = 0; k < o->childCount(); ++k) todo.push_back(o->child(k));
    }
    return out;
  }
  static void ExpectSame(const std::map<const engine::Object*, Pose>& before,
                         const std::map<const engine::Object*, Pose>& after) {
    // Catches objects a view added to the room or removed from it. As an assertion in a helper it
    // ends the comparison, not the calling test.
    ASSERT_EQ(before.size(), after.size());
    for (const auto& [o, was] : before) {
      const Pose& now = after.at(o);
      const std::string name = o->name();
      // Positions must match exactly: a view has to write back the value it saved, not one it
      // worked out again.
      EXPECT_EQ(now.position, was.position) << name;
      EXPECT_NEAR(std::abs(glm::dot(now.rotation, was.rotation)), 1.0f, 1e-6f) << name;  // q and -q alike
      EXPECT_EQ(now.shown, was.shown) << name;
      if (was.hasColor) {
        EXPECT_TRUE(now.color == was.color) << name;
      }
    }
  }
  // The view of `c` on the room, started under a stand-in board.
  ViewBase* Open(const PosedCase& c) {
    engine::Json doc = *h->engine().content().Load(c.view);
    doc["components"][0]["type"] = c.type;
    engine::Object* stand = h->world().CreateObject("StandInBoard", h->Find("CanvasUI/PanelCanvas"));
    engine::Object* root = h->engine().content().InstantiateJson(h->world(), doc, c.view, stand);
    if (root == nullptr) return nullptr;
    auto* view = root->GetComponent<ViewBase>();
    // Asked before the first frame, because starting the view already backs up and poses these
    // objects. Callers get null and stop at their own assertion.
    if (view != nullptr && !view->MissingPart().empty()) return nullptr;
    h->Frames(1);  // starts it: the back-up and the first page
    return view;
  }
  static const PosedCase& Case(const char* type) {
    // The result is dereferenced without a check against the end, so `type` must be in the table.
    return *std::find_if(Cases().begin(), Cases().end(), [type](const PosedCase& c) { return std::string(c.type) == type; });
  }
  // The settings of the first component of `type` in the template `name`.
  engine::Json UnitOn(const std::string& name, const std::string& type) const {
    engine::Json unit;
    std::function<void(const engine::Json&)> find = [&](const engine::Json& o) {
      for (const auto& c : o.value("components", engine::Json::array())) {
        // Takes the first match, a parent before its children. The walk goes on after that but
        // changes nothing more. With no match the result stays null, which callers notice when
        // they ask for a key.
        if (unit.is_null() && c.value("type", "") == type) unit = c;
      }
      for (const auto& child : o.value("children", engine::Json::array())) find(child);
    };
    find(*h->engine().content().Load(name));
    return unit;
  }
  static glm::vec3 PositionOf(const engine::Ref& o) { return o->transform().localPosition(); }
  // Angles are read back from 0 up to 360, so a turn of -90 appears as 270.
  glm::vec3 Angles(const std::string& path) const { return room->Find(path)->transform().localEulerAngles(); }
  // Whether `o` is turned by `degrees` about `axis` alone (q and -q alike).
  static bool TurnedBy(const engine::Ref& o, float degrees, const glm::vec3& axis) {
    const glm::quat want = glm::angleAxis(glm::radians(degrees), axis);
    // The dot product of two unit quaternions is 1 or -1 for the same rotation, so 270 and -90
    // degrees agree, while a quarter turn off gives about 0.71. An empty reference counts as not
    // turned.
    return o && std::abs(std::abs(glm::dot(o->transform().localRotation(), want)) - 1.0f) < 1e-5f;
  }
  engine::Color32 ColorAt(const std::string& path) const {
    return ToColor8(room->Find(path)->GetComponent<engine::Renderer>()->material().GetColor(engine::Material::kColor));
  }

  std::unique_ptr<GameHarness> h;
  engine::Object* room = nullptr;
  std::vector<std::string> journal;
};

TEST_F(PosedViewsTest, EveryViewPutsBackWhatItPosedWhateverPagesWereShown) {
  // The fixed seed repeats the same page orders on every run, so a failure can be reproduced.
  std::mt19937 shuffle(26);
  for (const PosedCase& c : Cases()) {
    SCOPED_TRACE(c.view);
    // Each case starts from a fresh game, so objects and poses of one case cannot reach the next.
    SetUp();
    AddRoom(c.room);
    // Taken after AddRoom and before Open, since the first frame in Open already poses the room.
    const auto before = Snapshot();
    ViewBase* view = Open(c);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->type().name, c.type);
    std::vector<int> pages(static_cast<std::size_t>(view->m_PageCount));
    // Page numbers run from 0 to the page count less one, and the shuffle below changes their
    // order but leaves none out.
    for (std::size_t k = 0; k < pages.size(); ++k) pages[k] = static_cast<int>(k);
    std::shuffle(pages.begin(), pages.end(), shuffle);
    for (int p : pages) view->DispPage(p);
    EXPECT_NE(Snapshot().size(), 0u);
    view->SetRestoreGameObject();
    ExpectSame(before, Snapshot());
    // Also fails on a logged error that mentions restoring, even where the poses came out right.
    for (const std::string& e : h->Errors()) EXPECT_EQ(e.find("restoring"), std::string::npos) << e;
  }
}

TEST_F(PosedViewsTest, PagingBackUndoesTheLaterStep) {
  {
    SCOPED_TRACE("gate dials");
    AddRoom(Case("Q47Answer49").room);
    ViewBase* view = Open(Case("Q47Answer49"));
    ASSERT_NE(view, nullptr);
    const std::string dial = "ShikakeObj/ShikakeDokutsuGate/q47_dokutsu_gate_dial";
    // Page 8 is entered and left again, so what it adds to page 7 must be gone: dial 1 stands at 0
    // while dial 5 keeps its turn.
    for (int p : {7, 8, 7}) view->DispPage(p);
    const glm::vec3 one = Angles(dial + "1"), five = Angles(dial + "5");
    EXPECT_NEAR(glm::length(one), 0.0f, 1e-3f);
    EXPECT_NEAR(five.z, 270.0f, 1e-3f);  // -90, read back
  }
  {
    SCOPED_TRACE("cat buttons");
    // The gate view above was never told to restore, so this block starts over in a new game.
    SetUp();
    AddRoom(Case("Q47Answer96").room);
    ViewBase* view = Open(Case("Q47Answer96"));
    ASSERT_NE(view, nullptr);
    const std::string button = "ShikakeObj/ShikakeNekoOkimono/q47_dokutsu_neko_button/q47_dokutsu_neko_button";
    constexpr engine::Color32 kOn{250, 200, 40, 255}, kOff{40, 40, 60, 255};  // the view's settings
    // The last step goes back from page 3 to page 2: button 3 stays lit and button 4 must be dark
    // again.
    for (int p : {1, 2, 3, 2}) view->DispPage(p);
    EXPECT_TRUE(ColorAt(button + "3") == kOn);
    EXPECT_TRUE(ColorAt(button + "4") == kOff);
    // Going forward again from there must light the buttons anew, up to all six.
    for (int p : {3, 4, 5, 6, 7}) view->DispPage(p);
    for (int k = 1; k <= 6; ++k) EXPECT_TRUE(ColorAt(button + std::to_string(k)) == kOn) << "all lit at the end: " << k;
  }
}

TEST_F(PosedViewsTest, GratingDialsComeBackWhenClosedOnTheFirstPage) {
  AddRoom(Case("Q47Answer69").room);
  const auto before = Snapshot();
  ViewBase* view = Open(Case("Q47Answer69"));
  ASSERT_NE(view, nullptr);
  const std::string dials = "ShikakeObj/ShikakeTetsuGoshi/q47_dokutsu_tetsu_goshi_door_dial";
  // AddRoom hid this group and showed the one on the door. Opening the view must swap them, even
  // with no page turned.
  EXPECT_TRUE(room->Find(dials)->activeSelf());
  EXPECT_FALSE(h->FindWithTag("Hiraki7")->Find("q47_dokutsu_tetsu_goshi_door_leaf/q47_dokutsu_tetsu_goshi_door_dial_GRP")->activeSelf());
  // AddRoom left this dial at a turn of 184 degrees about y, as the eighth object of the case, so
  // 0 shows that the first page set it.
  EXPECT_NEAR(glm::length(Angles(dials + "/q47_dokutsu_tetsu_goshi_door_dial6")), 0.0f, 1e-3f);
  // Restores with just the first page shown, so the back-up cannot depend on any later page having
  // been reached.
  view->SetRestoreGameObject();
  ExpectSame(before, Snapshot());
}

TEST_F(PosedViewsTest, StoneDoorAnswerOnlyTellsTheDoor) {
  AddRoom(Case("Q47Answer116").room);
  // The recorder sits on the door itself, so it logs what that object is sent.
  room->Find("ShikakeObj/ShikakeDokutsuTobira")->AddComponent<DoorRecorder>();
  const auto before = Snapshot();
  ViewBase* view = Open(Case("Q47Answer116"));
  ASSERT_NE(view, nullptr);
  // Starts at 1 because page 0 was shown when the view started. The pages go in order here, since
  // the order of the messages is checked.
  for (int p = 1; p < view->m_PageCount; ++p) view->DispPage(p);
  view->SetRestoreGameObject();
  const std::string door = "ShikakeDokutsuTobira: ";
  // A journal line is the object's name, a colon and the message. The whole list is compared, so a
  // repeated, missing or misplaced message fails.
  EXPECT_EQ(journal, (std::vector<std::string>{door + "StartHint", door + "SetKaitoDial1ForHint",
                                               door + "SetKaitoDial2ForHint", door + "SetKaitoDial3ForHint",
                                               door + "SetKaitoDial4ForHint", door + "EndHint"}));
  ExpectSame(before, Snapshot());
}

TEST_F(PosedViewsTest, AViewWhoseRoomObjectsAreMissingCannotBeShown) {
  for (const PosedCase& c : Cases()) {
    if (c.room.empty()) continue;  // the scene has them
    SCOPED_TRACE(c.view);
    // What the scene has of these parts is removed first, otherwise the view could find it.
    TakeAway(c.room);
    engine::Json doc = *h->engine().content().Load(c.view);
    doc["components"][0]["type"] = c.type;
    // No frame passes before MissingPart is asked, so the view has not been started on a room that
    // lacks its objects.
    engine::Object* root = h->engine().content().InstantiateJson(h->world(), doc, c.view, h->world().CreateObject("Stand"));
    ASSERT_NE(root, nullptr);
    const std::string missing = root->GetComponent<ViewBase>()->MissingPart();
    // A search from the end limited to position 0 is a test for the beginning: the text has to
    // start with "no ".
    EXPECT_EQ(missing.rfind("no ", 0), 0u) << missing;
    h->world().Destroy(root);
  }
  // Through the board: a content error, and the board closes.
  room->Find("ShikakeObj/ShikakeSunahama/q47_beach_ball")->SetParent(nullptr, false);
  // Number 9 leads to the answer that poses the beach ball, which was detached just above.
  ApplicationController::hintNo = 9;
  ASSERT_TRUE(h->Send("UIController", "DispAnswerBoard"));
  // Gives the board time to open, find the part missing and close again.
  h->Frames(2);
  EXPECT_EQ(h->FindWithTag("AnswerBoard"), nullptr);
  EXPECT_TRUE(h->LogContains("no 'ShikakeObj/ShikakeSunahama/q47_beach_ball' below the object tagged 'RoomController'"));
}

// Expected values come from the stage's own screens and components, so changing a puzzle's
// solution without its answer view fails here. The blocks share one game, and each restores its
// view before the next one opens.
TEST_F(PosedViewsTest, AnswersShowWhatTheStageAccepts) {
  {
    SCOPED_TRACE("cooler box and float ring");
    // The cooler box lock's answer and lit colour, from its screen.
    const engine::Json unit = UnitOn("Screen/Screen191", "Q47ShikakeCoolerBoxScreen");
    // Also stops the block when the unit was not found, since a null value contains no key.
    ASSERT_TRUE(unit.contains("m_Kaito"));
    const auto lit = unit["m_OnColor"].get<std::vector<int>>();
    // The ball turned twice and the ring three times, as a player does.
    engine::Object* beach = room->Find("ShikakeObj/ShikakeSunahama");
    for (const char* turn : {"TurnBeachBall", "TurnBeachBall", "TurnUkiwa", "TurnUkiwa", "TurnUkiwa"}) {
      h->world().Send(beach, turn);
      // A second for each turn, so that one has ended before the next is sent.
      h->Advance(1);
    }
    // The rotations are copies taken before InitProc is sent, so they remain the reference
    // whatever happens to the beach afterwards.
    const glm::quat ball = beach->Find("q47_beach_ball")->transform().localRotation();
    const glm::quat ring = beach->Find("q47_ukiwa")->transform().localRotation();
    h->world().Send(beach, "InitProc");

    ViewBase* view = Open(Case("Q47Answer20"));
    ASSERT_NE(view, nullptr);
    const std::string buttons = "ShikakeObj/ShikakeSunahama/q47_coolerbox_button/q47_coolerbox_button";
    for (std::size_t k = 0; k < unit["m_Kaito"].size(); ++k) {
      const engine::Color32 c = ColorAt(buttons + std::to_string(k + 1));
      const bool on = c.r == lit[0] && c.g == lit[1] && c.b == lit[2] && c.a == lit[3];
      // The check works both ways: an entry of 1 needs the lit colour on all four channels, and
      // any other entry must not have it.
      EXPECT_EQ(on, unit["m_Kaito"][k].get<int>() == 1) << "button " << k + 1;
    }
    EXPECT_NEAR(std::abs(glm::dot(beach->Find("q47_ukiwa")->transform().localRotation(), ring)), 1.0f, 1e-5f);
    // Restored before the next view opens. Otherwise that view would back up these poses as the
    // room's own.
    view->SetRestoreGameObject();
    view = Open(Case("Q47Hint9"));
    ASSERT_NE(view, nullptr);
    EXPECT_NEAR(std::abs(glm::dot(beach->Find("q47_beach_ball")->transform().localRotation(), ball)), 1.0f, 1e-5f);
    view->SetRestoreGameObject();
  }
  {
    SCOPED_TRACE("mushroom heights");
    const engine::Json unit = UnitOn("Screen/Screen361", "Q47ShikakeTakasaKinokoScreen");
    ASSERT_TRUE(unit.contains("m_Ango"));
    const auto ango = unit["m_Ango"].get<std::vector<int>>();
    ASSERT_EQ(ango.size(), 6u);
    ViewBase* view = Open(Case("Q47Answer35"));
    ASSERT_NE(view, nullptr);
    view->DispPage(2);
    for (std::size_t k = 0; k < ango.size(); ++k) {
      const std::string mushroom = "ShikakeObj/ShikakeKinoko/q47_takasa_kinoko" + std::to_string(k + 1);
      // Each entry picks one of three heights, so its range is checked before it is used as an
      // index.
      ASSERT_TRUE(ango[k] >= 0 && ango[k] < 3) << ango[k];
      EXPECT_EQ(room->Find(mushroom)->transform().localPosition().y,
                Q47ShikakeTakasaKinokoScreen::CONST_KINOKO_POS_Y[static_cast<std::size_t>(ango[k])])
          << "mushroom " << k + 1;
    }
    view->SetRestoreGameObject();
  }
  {
    SCOPED_TRACE("bird order");
    const auto* birds = room->Find("ShikakeObj/ShikakeToriOkimono")->GetComponent<Q47ShikakeToriOkimono>();
    ASSERT_NE(birds, nullptr);
    ViewBase* view = Open(Case("Q47Answer46"));
    ASSERT_NE(view, nullptr);
    view->DispPage(5);
    for (std::size_t slot = 0; slot < birds->m_Kaito.size(); ++slot) {
      // The list goes from slot to bird: an entry of 2 at slot 0 means that bird 2 must stand at
      // the first position. A negative entry turns into a huge number here and fails the bound
      // check.
      const auto bird = static_cast<std::size_t>(birds->m_Kaito[slot]);
      ASSERT_LT(bird, birds->m_ToriOkimonoObj.size());
      EXPECT_EQ(PositionOf(birds->m_ToriOkimonoObj[bird]), Q47ShikakeToriOkimono::m_ToriOkimonoPos[slot]) << "slot " << slot;
    }
    view->SetRestoreGameObject();
  }
  {
    SCOPED_TRACE("gate dials, set in order");
    ViewBase* view = Open(Case("Q47Answer49"));
    ASSERT_NE(view, nullptr);
    const auto* gate = room->Find("ShikakeObj/ShikakeDokutsuGate")->GetComponent<Q47ShikakeDokutsuGate>();
    ASSERT_NE(gate, nullptr);
    // With equal sizes the loop over the order has one step for every dial.
    ASSERT_EQ(gate->m_DialObj.size(), gate->kJunban.size());
    const auto atAnswer = [&](std::size_t d) {
      return TurnedBy(gate->m_DialObj[d], gate->dials.Angle(gate->kKaito[d]), {0, 0, 1});
    };
    // Page 7 + k sets the dial the gate takes k-th.
    for (std::size_t k = 0; k < gate->kJunban.size(); ++k) {
      // With six dials this shows pages 7 to 12, one more dial per page.
      view->DispPage(7 + static_cast<int>(k));
      EXPECT_TRUE(atAnswer(static_cast<std::size_t>(gate->kJunban[k]))) << "page " << 7 + k;
    }
    // Checked once more after the last page, so a page that disturbs a dial set earlier is caught.
    for (std::size_t d = 0; d < gate->m_DialObj.size(); ++d) EXPECT_TRUE(atAnswer(d)) << "dial " << d + 1;
    view->SetRestoreGameObject();
  }
  {
    SCOPED_TRACE("grating dials");
    const auto* grating = room->Find("ShikakeObj/ShikakeTetsuGoshi")->GetComponent<Q47ShikakeTetsuGoshi>();
    ASSERT_NE(grating, nullptr);
    ASSERT_EQ(grating->m_Ango.size(), grating->m_DialObj.size());
    ViewBase* view = Open(Case("Q47Answer69"));
    ASSERT_NE(view, nullptr);
    // Just these pages are shown, so together they must bring every dial to its answer without the
    // pages between.
    for (int p : {1, 3, 5}) view->DispPage(p);
    for (std::size_t d = 0; d < grating->m_DialObj.size(); ++d) {
      // These dials turn about x, unlike those of the gate and the stone door, which turn about z.
      EXPECT_TRUE(TurnedBy(grating->m_DialObj[d], grating->dials.Angle(grating->m_Ango[d]), {1, 0, 0})) << "dial " << d + 1;
    }
    view->SetRestoreGameObject();
  }
  {
    SCOPED_TRACE("stone door");
    auto* door = room->Find("ShikakeObj/ShikakeDokutsuTobira")->GetComponent<Q47ShikakeDokutsuTobira>();
    ASSERT_NE(door, nullptr);
    door->DispTobira(Q47ShikakeDokutsuTobira::kClosedY);  // the door as it stands once fallen shut
    // Dial and answer share an index below, so the two lists must be equally long.
    ASSERT_EQ(door->m_Ango.size(), door->m_DialObj.size());
    ViewBase* view = Open(Case("Q47Answer116"));
    ASSERT_NE(view, nullptr);
    for (int p : {1, 3, 5, 7}) view->DispPage(p);
    for (std::size_t d = 0; d < door->m_DialObj.size(); ++d) {
      EXPECT_TRUE(TurnedBy(door->m_DialObj[d], door->dials.Angle(door->m_Ango[d]), {0, 0, 1})) << "dial " << d + 1;
    }
    view->SetRestoreGameObject();
  }
  {
    SCOPED_TRACE("cat buttons");
    const engine::Json unit = UnitOn("Screen/Screen845", "Q47ShikakeNekoButtonScreen");
    ASSERT_TRUE(unit.contains("m_Kaito"));
    const auto order = unit["m_Kaito"].get<std::vector<int>>();
    const auto on = unit["m_OnColor"].get<std::vector<int>>(), off = unit["m_OffColor"].get<std::vector<int>>();
    ASSERT_EQ(order.size(), 6u);
    ViewBase* view = Open(Case("Q47Answer96"));
    ASSERT_NE(view, nullptr);
    const std::string button = "ShikakeObj/ShikakeNekoOkimono/q47_dokutsu_neko_button/q47_dokutsu_neko_button";
    // Compares all four channels with a colour from the settings, given as red, green, blue and
    // alpha.
    const auto is = [](engine::Color32 c, const std::vector<int>& want) {
      return c.r == want[0] && c.g == want[1] && c.b == want[2] && c.a == want[3];
    };
    // Page 2 + k has lit the buttons the cat takes first, up to its k-th, and no other.
    for (std::size_t k = 0; k < order.size(); ++k) {
      view->DispPage(2 + static_cast<int>(k));
      for (int b = 1; b <= 6; ++b) {
        // Looks among the first k + 1 entries of the order. If it begins 3, 4, then at k = 1
        // buttons 3 and 4 are expected lit and the other four dark.
        const bool lit = std::find(order.begin(), order.begin() + static_cast<long>(k) + 1, b) != order.begin() + static_cast<long>(k) + 1;
        EXPECT_TRUE(is(ColorAt(button + std::to_string(b)), lit ? on : off)) << "page " << 2 + k << ", button " << b;
      }
    }
    view->SetRestoreGameObject();
  }
  {
    SCOPED_TRACE("object heights");
    const engine::Json unit = UnitOn("Screen/Screen660", "UnitShikakeTakasaObj5");
    ASSERT_TRUE(unit.contains("m_Ango"));
    const auto levels = unit["m_Ango"].get<std::vector<int>>();
    const auto heights = unit["m_TakasaPos"].get<std::vector<float>>();
    const auto paths = unit["m_ObjPass"].get<std::vector<std::string>>();
    // Level and path share an index: slider k is found by path k and stands at the height its
    // level picks.
    ASSERT_EQ(levels.size(), paths.size());
    engine::Object* sliders = h->FindWithTag(unit["m_Tag"].get<std::string>());
    ASSERT_NE(sliders, nullptr);
    // No page is turned here, so the heights must already be right on the page the view opens
    // with.
    ViewBase* view = Open(Case("Q47Answer113"));
    ASSERT_NE(view, nullptr);
    for (std::size_t k = 0; k < levels.size(); ++k) {
      ASSERT_TRUE(levels[k] >= 0 && static_cast<std::size_t>(levels[k]) < heights.size()) << levels[k];
      // The level is an index into the heights: a level of 2 expects the y of the third entry,
      // matched exactly.
      EXPECT_EQ(sliders->Find(paths[k])->transform().localPosition().y, heights[static_cast<std::size_t>(levels[k])])
          << "slider " << k + 1;
    }
    view->SetRestoreGameObject();
  }
  {
    SCOPED_TRACE("hall clock");
    const engine::Json unit = UnitOn("Screen/Screen920", "UnitShikakeKinkoDial");
    ASSERT_TRUE(unit.contains("m_Kaito"));
    const auto times = unit["m_Kaito"].get<std::vector<std::string>>();
    const auto marks = unit["m_Memori"].get<std::vector<std::string>>();
    const auto angles = unit["m_KaitenKakudo"].get<std::vector<float>>();
    ASSERT_EQ(times.size(), 4u);
    ViewBase* view = Open(Case("Q47Answer121"));
    ASSERT_NE(view, nullptr);
    const engine::Ref needle = room->Find(unit["m_DialPass"].get<std::string>());
    // Pages 1, 3, 5 and 7 show the times turned to ("R7": right to the mark "7"), in order.
    for (std::size_t k = 0; k < times.size(); ++k) {
      // "R7" without its first letter is "7". Its place among the marks is also the place of its
      // angle, so the two lists must run in the same order.
      const auto mark = std::find(marks.begin(), marks.end(), times[k].substr(1));
      ASSERT_NE(mark, marks.end()) << times[k];
      view->DispPage(1 + 2 * static_cast<int>(k));
      // The needle is compared by rotation, so it does not matter whether the view writes an angle
      // such as 270 or -90.
      EXPECT_TRUE(TurnedBy(needle, angles[static_cast<std::size_t>(mark - marks.begin())], {0, 0, 1})) << times[k];
    }
    view->SetRestoreGameObject();
  }
}

TEST(PosedColoursTest, EightBitsRoundHalvesToEven) {
  // 0.5 / 255 .. : exact halves land on even numbers, clamped outside 0..1.
  const engine::Color32 c = ToColor8({2.5f / 255.0f, 3.5f / 255.0f, -0.2f, 1.7f});
  // Rounding halves up would give 3 here. The 3.5 beside it rules out plain truncation, which
  // would give 3 instead of 4.
  EXPECT_EQ(c.r, 2);
  EXPECT_EQ(c.g, 4);
  EXPECT_EQ(c.b, 0);
  EXPECT_EQ(c.a, 255);
}

}  // namespace
}  // namespace game

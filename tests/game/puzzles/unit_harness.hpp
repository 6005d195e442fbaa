#pragma once
// The shared harness of the puzzle unit classes. One world: fake receivers tagged
// `UIController`, `AudioMixerController`, `ItemController`, `PanelWall` and `Receiver` (the
// message option's target), a room below the object tagged `RoomController` holding the parts
// that the unit's path settings name, and a screen root on a canvas with the unit (tagged
// `UnitShikake`) as its direct child, built from a row: its buttons in "GrpButtonObj" bound to
// its handlers, its guide dots, its family groups. Memory store, 1/60 s frames.
//
// Every message a fake receives goes to one timeline, with the time and what the unit showed at
// that moment: its event, its kept entry, whether "GrpButtonObj" is shown.
//
// A row is a class's parameters (when it records, how it guards, what it resets, its key, gate
// and options), its settings and a right and a wrong input. The checklist
// (unit_checklist_test.cpp) runs every applicable item on every row. A family adds its rows
// with a table and one line:
//   INSTANTIATE_TEST_SUITE_P(Family, UnitChecklist, ::testing::ValuesIn(FamilyRows()), RowName);
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/color.hpp"
#include "engine/scene/settings.hpp"
#include "tests/game/harness.hpp"

namespace game::test {

class UnitHarness;

// When a press changes the entry: at the tap, or when its animation ends.
enum class Records { Tap, End };
// The press guard: none; set and cleared inside the call; held while the animation runs.
enum class Busy { None, Call, Flag };
// What a failed OK resets: the entry and its display, or nothing.
enum class Reset { Entry, None };
// The clue gate: one event (`m_HintNo` an int), events that must all be set (an array), or no
// setting (a close-up whose clue event is fixed; the row's `prepare` sets it).
enum class Gate { Int, Array, None };

struct UnitRow {
  std::string type = {};     // the registered class
  std::string variant = {};  // added to the test name when a class has several rows
  std::vector<std::string> handlers = {};  // its answer handlers, each bound to a button
  Records records = Records::Tap;
  double animation = 0;  // seconds a press animates (0: none)
  Busy busy = Busy::None;
  bool turns = false;  // a press turns a room part (a dial, a hand), holding the move lock until it ends
  Reset reset = Reset::Entry;
  std::string key = {};  // the kept entry's key (keeping classes only)
  std::string keySetting = {};  // the setting that changes the key, where the class has one
  int width = 1;    // characters per kept cell
  Gate gate = Gate::Int;
  bool gateRecords = false;  // a closed gate also keeps presses from recording
  bool msg = false;      // `m_SendMessage` to `m_SendTag` on success
  bool del = false;      // one "DeleteItem"
  bool delEach = false;  // "DeleteItem" per element of an array
  bool sound = false;    // `m_OnChangeSound` / `m_OnSoundName`
  std::string soundSwitch = "m_OnChangeSound";  // the sound option's settings
  std::string soundName = "m_OnSoundName";
  std::vector<std::string> groups = {};  // family groups shown at "MoveEnd"
  int cells = 0;  // cells of the first group: "Text1" .. with texts ("Image1" .. in "GrpRomanSuji")
  int dots = 0;                     // guide dots "GuideObj/checkImage1" ..
  bool hidesGuide = false;          // "GuideObj" hidden on success
  bool ownPlayer = false;           // plays a sound player of its own instead of a press sound
  bool offOnDestroy = false;        // its room parts go off when the screen is left
  engine::Json freshColor = nullptr;  // the colour of every part after creation, when not m_OffColor
  bool lockAtCreation = false;      // "DispLockImage"(true) already at creation
  bool buttonsShown = false;        // "GrpButtonObj" as authored (shown) from creation on
  bool ok = true;                   // an OK button; without one the unit solves itself
  bool moves = false;               // a press leaves room parts in a new pose, which a new unit keeps
  std::vector<std::string> images = {};  // UI images below the unit ("GrpZukei/Image1", ...)
  std::vector<glm::vec3> positions = {};  // the room parts' authored positions, in part order
  std::string answer = {};               // the answer's setting name
  bool emptyAnswerSolves = true;    // an answer of length 0 is accepted
  engine::Json settings = engine::Json::object();  // paths, answer, colours, ...
  std::vector<std::string> right = {};   // a right input (handler names, in order)
  std::vector<std::string> wrong = {};   // a complete wrong one
  void (*registerType)(engine::Registry&) = nullptr;  // registers a class made for a test
  engine::Json room = engine::Json::array();  // components of the object tagged `RoomController`
  std::string content = {};  // the folder of tests/content its content comes from ("": the game's)
  void (*prepare)() = nullptr;  // game state set before the unit is first created
  // A class that finds its room parts by itself: more of the room, made below the object tagged
  // `RoomController` first (a gimmick it talks to), and the parts at these paths below it.
  engine::Json roomChildren = nullptr;
  std::vector<std::string> ownParts = {};
  // A close-up of a room, whose events, move and item are fixed instead of set (empty, 0: set).
  std::vector<int> events = {};  // the events a solve sets, the first marking it solved
  int moveScreen = 0;            // the screen a solve moves to
  int deletes = 0;               // the item a solve deletes (with `del`)
  std::vector<std::string> pressSounds = {};  // sounds each press plays after its press sound
  bool okBusy = false;  // the press guard drops an OK too
  bool keyAfterItems = false;  // a solve removes the kept entry after its item step, not before
  // The entry lives in a room gimmick, which outlives the unit; `startOfPlay` puts it back.
  bool roomKeeps = false;
  void (*startOfPlay)(UnitHarness&) = nullptr;
  void (*roomBuilt)(UnitHarness&) = nullptr;  // more of the room's set-up, once it stands
  // False: its presses only feed a room gimmick, whose lock another screen or the gimmick itself
  // judges; the items of a solve skip.
  bool solvesHere = true;
  bool ownsGroup = true;  // it shows and hides "GrpButtonObj" (false: its buttons stand as authored)
  // Taps that turn a dial from where the right input leaves it back to its first position, where
  // every input starts (for a combination that ends elsewhere; empty: it ends there).
  std::vector<std::string> rewind = {};
};

std::string RowName(const ::testing::TestParamInfo<UnitRow>& info);
// Whether registered class `type` has each setting or message of `has` and none of `lacks`.
::testing::AssertionResult HasNames(std::string_view type, const std::vector<std::string>& has,
                                    const std::vector<std::string>& lacks);
void PrintTo(const UnitRow& row, std::ostream* os);

// Row helpers.
inline const engine::Json kOffColor = {40, 40, 60, 255};
inline const engine::Json kOnColor = {250, 200, 40, 255};
inline const engine::Json kDotOff = {90, 90, 90, 255};
inline const engine::Json kDotOn = {40, 220, 90, 255};
// "OnButton<first>" .. "OnButton<first + count - 1>".
std::vector<std::string> Buttons(int first, int count);
// "OnButton<b>" for each b.
std::vector<std::string> Taps(std::initializer_list<int> buttons);
// The row of class `type` in `rows`.
const UnitRow& FindRow(const std::vector<UnitRow>& rows, std::string_view type);
// {"m_Button1Pass": "Buttons/Button1", ...}
engine::Json NumberedPaths(int count);
// {"m_ButtonPass": ["Buttons/Button1", ...]}
engine::Json ArrayPaths(int count);
// `a` with the keys of `b` put over it.
engine::Json Merge(engine::Json a, const engine::Json& b);
// The setting among `m_TagName`, `m_Tag` and `m_tagName` that names the row's anchor ("": none).
std::string AnchorSetting(const UnitRow& row);

// A message one of the fakes received.
struct Moment {
  double time = 0;
  std::string receiver;  // the fake's tag
  std::string message;
  std::string arg;       // "" when none
  bool eventSet = false;               // the unit's event at that moment
  std::optional<std::string> key;      // its kept entry
  bool groupShown = false;             // its "GrpButtonObj"
  // "Receiver Message" or "Receiver Message arg".
  std::string Text() const;
};

// A room part's authored placement.
struct RoomPart {
  std::string path;  // below the anchor
  engine::Ref object;
  glm::vec3 position{0.0f};
  glm::quat rotation{1, 0, 0, 0};
  glm::vec3 scale{1.0f};
};

// Where a room part stands: local position and rotation, equal within rounding.
struct Pose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1, 0, 0, 0};
  bool operator==(const Pose& o) const;
};

// What a unit shows: its parts' colours and poses (the angles of parts that turn among them),
// its dots' colours and scales, its guide shown, its first group's cells' texts or pictures,
// and its row's images ("on Item/item01 z=90": shown, picture, turn about z).
struct Display {
  std::vector<engine::Color32> parts;
  std::vector<Pose> poses;
  std::vector<engine::Color32> dots;
  std::vector<float> dotScales;
  bool guideShown = false;
  std::vector<std::string> cells;
  std::vector<std::string> images;
  bool operator==(const Display&) const = default;
};
void PrintTo(const Display& d, std::ostream* os);

class UnitHarness {
 public:
  static constexpr int kEvent = 70;
  static constexpr int kMoveScreen = 271;
  static constexpr int kItem = 5;
  static constexpr int kItem2 = 6;
  static constexpr const char* kScreen = "Screens/Screen900";
  static constexpr const char* kUnit = "Screens/Screen900/Unit";

  explicit UnitHarness(UnitRow row);
  ~UnitHarness();
  UnitHarness(const UnitHarness&) = delete;
  UnitHarness& operator=(const UnitHarness&) = delete;

  const UnitRow& row() const { return row_; }
  GameHarness& game() { return *game_; }
  // The events the unit's solve sets (its `m_EventNo`, kEvent, unless the row fixes them); the
  // first marks it solved.
  std::vector<int> events() const;
  int event() const { return events().front(); }
  int moveScreen() const { return row_.moveScreen != 0 ? row_.moveScreen : kMoveScreen; }
  // A start of play: the kept entries gone, and what the row's `startOfPlay` resets.
  void StartOfPlay();

  // The room (built once, from the first unit's settings) and the screen with the unit, its
  // settings the row's with `extra` over them; `edit` may change the unit's object document.
  // Null when the content did not load (logged).
  engine::Object* Create(const engine::Json& extra = engine::Json::object(),
                         const std::function<void(engine::Json&)>& edit = {});
  // "MoveEnd" to the screen root's direct children tagged `UnitShikake`, as the screen does.
  void MoveEnd();
  // Create and MoveEnd, the timeline cleared after.
  engine::Object* Arrive(const engine::Json& extra = engine::Json::object());
  // Another unit of the row's class beside the first, on its screen, named `name`, its settings
  // the row's with `extra` over them (its "MoveEnd" sent too). Null when it did not load.
  engine::Object* AddUnit(const std::string& name, const engine::Json& extra = engine::Json::object());
  // Taps the button of `handler` (or OK); true when the tap reached it.
  bool Press(std::string_view handler);
  bool Ok() { return Press("OKButton"); }
  // OK, and whether it solved the unit.
  bool Solves();
  // Each press, then the row's animation.
  void Enter(const std::vector<std::string>& input);
  // The row's animation and one frame more.
  void Wait();
  // The screen destroyed as a screen switch does, and the frame that ends it.
  void Leave();
  void Frames(int n) { game_->Frames(n); }
  void Advance(double seconds) { game_->Advance(seconds); }

  engine::Object* unit() const;
  engine::Object* group() const;
  const std::vector<RoomPart>& parts() const { return parts_; }
  // The part whose path ends in `name`.
  engine::Object* part(std::string_view name) const;
  engine::Color32 color(const engine::Object* part) const;
  Display display() const;

  std::vector<Moment>& timeline() { return timeline_; }
  // The texts of the moments from `from` on.
  std::vector<std::string> Texts(std::size_t from = 0) const;
  // How many moments from `from` on carry `message`.
  int Count(std::string_view message, std::size_t from = 0) const;
  std::size_t mark() const { return timeline_.size(); }
  // Plays of the unit's own sound player since the start.
  int ownPlays() const;
  // Every room part stands where it was authored (position, rotation, scale; not the rotation
  // of parts that turn).
  ::testing::AssertionResult PartsAtRest() const;
  std::vector<std::string> Errors() const { return game_->Errors(); }
  // Errors logged since the harness began or the last call.
  std::vector<std::string> NewErrors();

  void Record(const std::string& receiver, const std::string& message, const std::string& arg);

 private:
  void BuildRoom(const engine::Json& settings);
  engine::Object* AddPart(engine::Object& anchor, const std::string& path);
  // The unit's object; its buttons find it by `name` below the screen, or as the document's root.
  engine::Json UnitDocument(const engine::Json& settings, const std::string& name = "Unit", bool root = false) const;
  // The row's settings with `extra` over them, and `m_EventNo` where the class takes it.
  engine::Json Settings(const engine::Json& extra) const;

  UnitRow row_;
  std::unique_ptr<GameHarness> game_;
  std::vector<RoomPart> parts_;
  std::vector<Moment> timeline_;
  bool roomBuilt_ = false;
  std::size_t errorsSeen_ = 0;
};

// The checklist's fixture: a harness for the row in hand.
class UnitChecklist : public ::testing::TestWithParam<UnitRow> {
 protected:
  void SetUp() override { u = std::make_unique<UnitHarness>(GetParam()); }
  void TearDown() override { u.reset(); }
  const UnitRow& row() const { return GetParam(); }

  std::unique_ptr<UnitHarness> u;
};

}  // namespace game::test

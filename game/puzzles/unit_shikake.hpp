#pragma once
// The protocol every puzzle unit follows. A unit is a component on a direct child of a screen
// root, tagged `UnitShikake`. It is created with its screen and keeps its buttons ("GrpButtonObj")
// hidden until the camera has arrived ("MoveEnd"); then it shows the lock icon and its buttons,
// turns taps into changes of an entry (ButtonProc, filled in by each family), and on OK compares
// the entry with the answer. A wrong entry plays the lock sound and the family's reset; a right
// one opens the lock icon, hides the buttons, sets the unit's event (saved at once) and may
// notify another object, remove items and move to another screen 1 s later.
//
// The room parts a unit drives (buttons that sink in, swell, light up or turn) are found once,
// at creation, by path settings ending in "Pass" below an anchor: the object tagged
// `RoomController`, or the one tagged `m_TagName`. They belong to the room: a unit always puts
// a pushed or pulsed part back where it was at the tap, also when its screen is left halfway
// (the tweens go on without the unit; only their callbacks end with it).
//
// Each class is a registered name with a UnitForm: which of the shared settings it has, under
// which names and with which defaults. Faults of content (a missing anchor, part, group or dot,
// an answer that does not fit) are logged at creation, naming the unit and the setting; the
// unit then works without that part.
#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/color.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/registry.hpp"

namespace engine {
class Renderer;
}

namespace game {

// The direction in which a pressed room button sinks, along its own axes.
enum class Hoko { forward = 0, back = 1, right = 2, left = 3, up = 4, down = 5 };

// What a class takes from the protocol.
struct UnitForm {
  // The clue gate: one event (`m_HintNo` an int), or events that must all be set (an int
  // array, by default empty or one 0), or none at all (no `m_OnHint`, no `m_HintNo`).
  enum class Gate { Int, ArrayEmpty, ArrayZero, None };
  // Items removed on success: none, one (`m_DeleteItemNo` an int) or each of an int array.
  enum class Delete { None, One, Each };
  // How the room parts' paths are set: none; `m_Button1Pass` .. (the prefix `pathName`); the
  // string array `m_ButtonPass` (named by `arrayPath`); `m_LeftButtonPass`, `m_RightButtonPass`,
  // `m_UpButtonPass`, `m_DownButtonPass`; one path, `m_HandlePass` (or `pathName`); one string
  // array per column, `m_Obj1Pass` .. (the prefix `pathName`), whose first array's length gives
  // the rows.
  enum class Paths { None, Numbered, Array, Directions, Handle, Grid };
  // The on-screen answer handlers: `OnButton1` ..; `OnButton0` ..; `OnLeftButton`,
  // `OnRightButton`, `OnUpButton`, `OnDownButton`; `OnUpButton1` .. then `OnDownButton1` ..,
  // `buttons` of each; `OnButton1a` .. `OnButton1d`, `OnButton2a` .., four cells a row. Each calls
  // ButtonProc(0-based index; the down buttons follow the ups).
  enum class Handlers { Numbered1, Numbered0, Directions, UpDown, Lettered };

  Gate gate = Gate::Int;
  Delete del = Delete::None;
  bool message = false;       // `m_OnSendMessage`, `m_SendTag`, `m_SendMessage`
  bool sound = false;         // `m_OnChangeSound`, `m_OnSoundName`
  bool tagAnchor = false;     // parts below the object tagged by the setting `tagSetting`
  const char* tagSetting = "m_TagName";
  Paths paths = Paths::None;
  // Numbered and Grid: the prefix before the number ("m_Button" when null); Handle: the name
  // ("m_HandlePass" when null).
  const char* pathName = nullptr;
  const char* arrayPath = "m_ButtonPass";
  bool sharedPrefix = false;  // `m_ObjKyotsuPass` goes before every path
  int parts = 0;              // room parts (a grid: its columns times its rows by default)
  int pathDefault = 0;        // paths in an array setting of a new component (0: `parts`)
  int columns = 0;            // a grid's columns
  bool colours = false;       // the parts' renderers are taken (their "_Color" is set)
  int directions = 0;         // push directions `OsuHoko` takes: 0 (no push), 4 or 6
  float moveValue = 0.05f;    // default `m_MoveValue`
  Handlers handlers = Handlers::Numbered1;
  int buttons = 0;            // answer handlers
  const char* group = nullptr;  // a family group shown with "GrpButtonObj" ("GrpTextObj", ...)
  bool lockAtCreation = false;  // "DispLockImage"(true) already at creation
  bool hidesButtons = true;     // "GrpButtonObj" hidden until "MoveEnd" (else as authored)
  bool ok = true;               // an OK button (`OnOKButton`); without one the unit solves itself
  bool moveTime = false;        // `m_MoveScreenTime`: the wait before the move, in place of 1 s
};

class UnitShikake : public engine::Behaviour {
 public:
  static constexpr std::size_t kNamedPaths = 10;
  static constexpr std::size_t kGridColumns = 4;
  static constexpr int kMaxButtons = 18;

  // Settings; a class registers those its form names.
  int m_EventNo = 0;
  bool m_OnHint = false;
  int m_HintNo = 0;                   // the gate, int form
  std::vector<int> m_HintNoTBL;       // the gate, array form (the setting "m_HintNo")
  bool m_OnMoveScreenAfterUnlock = false;
  int m_MoveScreenNo = 0;
  bool m_OnDeleteItem = false;
  int m_DeleteItemNo = 0;             // one item
  std::vector<int> m_DeleteItemNoTBL; // each of these (the setting "m_DeleteItemNo")
  bool m_OnSendMessage = false;
  std::string m_SendTag;
  std::string m_SendMessage;
  bool m_OnChangeSound = false;
  std::string m_OnSoundName;
  std::string m_TagName;  // (the setting `form.tagSetting`)
  std::array<std::string, kNamedPaths> m_NamedPass;  // `m_Button1Pass` .., or the direction paths
  std::vector<std::string> m_ButtonPass;
  std::string m_ObjKyotsuPass;  // the prefix of every path, where the class has one
  std::array<std::vector<std::string>, kGridColumns> m_GridPass;  // `m_Obj1Pass` .., one a column
  Hoko OsuHoko = Hoko::forward;
  float m_MoveValue = 0.05f;
  float m_MoveScreenTime = 1.0f;

  // Run-time state.
  engine::Ref m_GrpButtonObj;
  engine::Ref m_GroupObj;  // the family group, where the class has one
  std::vector<engine::Ref> m_ButtonObj;                       // room parts; absent when not found
  std::vector<engine::CRef<engine::Renderer>> m_ButtonRenderer;
  bool m_OnButton = false;  // a press animation runs

  // Messages and handlers.
  void MoveEnd();
  void OnOKButton();
  virtual void ButtonProc(int buttonNo) = 0;

  // The clue gate is open (or off).
  bool CheckHint() const;
  // The push offset of room part `buttonNo`: `m_MoveValue` along its own `OsuHoko` axis in
  // world space (zero for a part that is missing).
  glm::vec3 SetMoveValue(int buttonNo) const;
  // The delayed step after a solve with a move.
  void MoveScreen();

  // Registers the protocol's settings and messages of a class of form `f`.
  template <class T>
  static void DescribeProtocol(engine::TypeInfo<T>& t, const UnitForm& f);
  // The name of the setting of room part `i`'s path, for the forms whose parts each have one
  // (numbered, array, directions, handle); "" for the others and past the form's parts.
  static std::string PathSettingName(const UnitForm& f, int i);
  // The prefix of the numbered and grid path settings: `pathName`, or "m_Button".
  static std::string Numbered(const UnitForm& f) { return f.pathName != nullptr ? f.pathName : "m_Button"; }
  // Registers a base field under a class's name.
  template <class T, class F, class B>
  static void Field(engine::TypeInfo<T>& t, const std::string& name, F B::*field) {
    t.Setting(name, static_cast<F T::*>(field));
  }

 protected:
  explicit UnitShikake(const UnitForm& form);
  const UnitForm& form() const { return form_; }

  // Creation steps: hides "GrpButtonObj" and the family group, warns of event 0, finds the
  // anchor and the room parts.
  void SetUpProtocol();
  // A child below the unit by path; logs and yields null when it is missing.
  engine::Object* FindOwnChild(const std::string& path);
  engine::Object* Part(int buttonNo) const;
  // Rows of a grid of room parts (the length of its first column's array).
  int GridRows() const { return static_cast<int>(m_GridPass[0].size()); }
  void SetPartColor(int buttonNo, engine::Color32 color);

  // The press sound: "PlayButtonTapSound", or `m_OnSoundName` in classes with the sound option.
  void PlayPressSound();
  // Push of room part `buttonNo`, which must be present: sunk at once, 0.05 s at rest, 0.05 s
  // back. `sunk` runs when the first move ends, `done` when the part is back; both are dropped if
  // the unit is gone by then, and the part still returns.
  void Push(int buttonNo, std::function<void()> sunk, std::function<void()> done);
  // Scale pulse of room part `buttonNo` to `scale` and back to 1, over 0.05 s each.
  void Pulse(int buttonNo, float scale, std::function<void()> done);

  // "<class> on '<object>'", for log lines.
  std::string Who() const;
  void Fault(const std::string& text) const;

  // The family's comparison of the entry with the answer (CheckAngo or CheckKaito).
  virtual bool CheckEntry() const = 0;
  // The family's reset after a failed OK.
  virtual void ResetEntry() = 0;
  // What OK does first, before the clue gate (a diagnostic line of the entry).
  virtual void BeforeCheck() {}
  // More to hide on success, right after "GrpButtonObj".
  virtual void HideOnSolve() {}
  // The key of a class that keeps its entry in shikakePass (removed on success), or null.
  virtual const std::string* KeptKey() const { return keeps_ ? &keptKey_ : nullptr; }
  // At creation, for a class that keeps its entry under `key`, `width` characters a cell: a
  // table of `values` values a cell that the width can write is kept, and the entry under the
  // key read into `cells` (a malformed value, or one past the table, reads as absent); a longer
  // one is logged, naming `table` and its `what`, and the unit plays without keeping anything.
  // An empty table reads nothing.
  void OpenKeptEntry(const std::string& key, int width, int values, std::vector<int>& cells, const std::string& table,
                     const char* what = "values");
  // After every change of the entry, when it is kept.
  void WriteKept(const std::vector<int>& cells);
  // Logs at creation an answer (the setting `setting`) shorter than the entry it is compared
  // with: "m_Ango holds 3 levels for 4 columns; it can never be solved".
  void CheckAnswerLength(const std::string& setting, std::size_t answer, const char* what, std::size_t cells,
                         const char* of);
  // The entry equals the first cells of the answer; an answer shorter than the entry never does.
  static bool MatchesAnswer(const std::vector<int>& entry, const std::vector<int>& answer);
  // The success steps: the lock icon opened, the buttons hidden, the event saved, the kept entry
  // removed, the message, the items and the move.
  void Solve();
  bool solved() const { return solved_; }
  // A solve has asked for a screen move (in 1 s, the move lock held till then).
  bool solvedWithMove() const { return solvedWithMove_; }

 private:
  template <int I>
  void OnButtonAt() {
    ButtonProc(I);
  }
  template <class T, int... I>
  static void DescribeHandlers(engine::TypeInfo<T>& t, const UnitForm& f, std::integer_sequence<int, I...>);
  void FindRoomParts();

  UnitForm form_;
  std::string keptKey_;
  int keptWidth_ = 1;
  bool keeps_ = false;
  bool solved_ = false;
  bool solvedWithMove_ = false;
};

// A class of a family: a registered name for one form of the family's implementation.
template <class Family, const auto& Form>
class UnitClass final : public Family {
 public:
  UnitClass() : Family(Form) {}
  static void Describe(engine::TypeInfo<UnitClass>& t) { Family::DescribeFamily(t, Form); }
};

template <class T, int... I>
void UnitShikake::DescribeHandlers(engine::TypeInfo<T>& t, const UnitForm& f, std::integer_sequence<int, I...>) {
  static constexpr std::array<const char*, 4> kDirections{"OnLeftButton", "OnRightButton", "OnUpButton",
                                                          "OnDownButton"};
  const int count = f.handlers == UnitForm::Handlers::UpDown ? 2 * f.buttons : f.buttons;
  auto add = [&](int index, void (UnitShikake::*fn)()) {
    if (index >= count) return;
    std::string name;
    switch (f.handlers) {
      case UnitForm::Handlers::Numbered1: name = "OnButton" + std::to_string(index + 1); break;
      case UnitForm::Handlers::Numbered0: name = "OnButton" + std::to_string(index); break;
      case UnitForm::Handlers::Directions:
        if (index >= static_cast<int>(kDirections.size())) return;
        name = kDirections[static_cast<std::size_t>(index)];
        break;
      case UnitForm::Handlers::UpDown:
        name = index < f.buttons ? "OnUpButton" + std::to_string(index + 1)
                                 : "OnDownButton" + std::to_string(index - f.buttons + 1);
        break;
      case UnitForm::Handlers::Lettered:
        name = "OnButton" + std::to_string(index / 4 + 1) + static_cast<char>('a' + index % 4);
        break;
    }
    t.Message(name, static_cast<void (T::*)()>(fn));
  };
  (add(I, &UnitShikake::OnButtonAt<I>), ...);
}

template <class T>
void UnitShikake::DescribeProtocol(engine::TypeInfo<T>& t, const UnitForm& f) {
  using G = UnitForm::Gate;
  using D = UnitForm::Delete;
  using P = UnitForm::Paths;
  Field(t, "m_EventNo", &UnitShikake::m_EventNo);
  if (f.gate != G::None) Field(t, "m_OnHint", &UnitShikake::m_OnHint);
  if (f.gate == G::Int) Field(t, "m_HintNo", &UnitShikake::m_HintNo);
  if (f.gate == G::ArrayEmpty || f.gate == G::ArrayZero) Field(t, "m_HintNo", &UnitShikake::m_HintNoTBL);
  if (f.moveTime) Field(t, "m_MoveScreenTime", &UnitShikake::m_MoveScreenTime);
  Field(t, "m_OnMoveScreenAfterUnlock", &UnitShikake::m_OnMoveScreenAfterUnlock);
  Field(t, "m_MoveScreenNo", &UnitShikake::m_MoveScreenNo);
  if (f.del != D::None) Field(t, "m_OnDeleteItem", &UnitShikake::m_OnDeleteItem);
  if (f.del == D::One) Field(t, "m_DeleteItemNo", &UnitShikake::m_DeleteItemNo);
  if (f.del == D::Each) Field(t, "m_DeleteItemNo", &UnitShikake::m_DeleteItemNoTBL);
  if (f.message) {
    Field(t, "m_OnSendMessage", &UnitShikake::m_OnSendMessage);
    Field(t, "m_SendTag", &UnitShikake::m_SendTag);
    Field(t, "m_SendMessage", &UnitShikake::m_SendMessage);
  }
  if (f.sound) {
    Field(t, "m_OnChangeSound", &UnitShikake::m_OnChangeSound);
    Field(t, "m_OnSoundName", &UnitShikake::m_OnSoundName);
  }
  if (f.tagAnchor) Field(t, f.tagSetting, &UnitShikake::m_TagName);
  if (f.sharedPrefix) Field(t, "m_ObjKyotsuPass", &UnitShikake::m_ObjKyotsuPass);
  switch (f.paths) {
    case P::None: break;
    case P::Array: Field(t, f.arrayPath, &UnitShikake::m_ButtonPass); break;
    case P::Grid:
      for (int k = 0; k < f.columns && k < static_cast<int>(kGridColumns); ++k) {
        t.Setting(Numbered(f) + std::to_string(k + 1) + "Pass",
                  static_cast<std::array<std::vector<std::string>, kGridColumns> T::*>(&UnitShikake::m_GridPass),
                  static_cast<std::size_t>(k));
      }
      break;
    case P::Numbered:
    case P::Directions:
    case P::Handle:
      for (int i = 0; i < static_cast<int>(kNamedPaths); ++i) {
        const std::string name = PathSettingName(f, i);
        if (name.empty()) break;
        t.Setting(name, static_cast<std::array<std::string, kNamedPaths> T::*>(&UnitShikake::m_NamedPass),
                  static_cast<std::size_t>(i));
      }
      break;
  }
  if (f.directions != 0) {
    Field(t, "OsuHoko", &UnitShikake::OsuHoko);
    Field(t, "m_MoveValue", &UnitShikake::m_MoveValue);
  }
  t.Message("MoveEnd", static_cast<void (T::*)()>(&UnitShikake::MoveEnd));
  if (f.ok) t.Message("OnOKButton", static_cast<void (T::*)()>(&UnitShikake::OnOKButton));
  DescribeHandlers(t, f, std::make_integer_sequence<int, kMaxButtons>{});
}

}  // namespace game

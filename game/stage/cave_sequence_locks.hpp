#pragma once
// Two cave locks opened by six presses in the right order on buttons standing in the room: the
// room panel's eight buttons, whose glass panels then slide apart before the third key, and the
// pot's eight buttons and the circular one fitted into it, which make jewel 3 rise. Each
// gimmick draws its buttons as one group except while its close-up is open, when the separate
// buttons it pulses stand in.
//
// The two close-ups are one sequence-entry design: a press pulses its button and fills the
// first free place of a six-place entry (a press on a full entry starts a new one); a guide
// shows one dot per answer entry. They differ as their forms say: the room panel needs an
// answer of exactly six presses and compares all six places; the pot compares the first
// (answer length) places, so a shorter answer (or none) opens on fewer presses.
#include "engine/scene/behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/registry.hpp"
#include "game/puzzles/sequence_units.hpp"

namespace game {

class Q47ShikakeDokutsuHeyaJunban : public engine::Behaviour {
 public:
  static constexpr const char* kPath = "ShikakeDokutsuHeyaJunban";
  static constexpr int kOpenEvent = 76;

  static void Describe(engine::TypeInfo<Q47ShikakeDokutsuHeyaJunban>& t);

  void Awake() override;
  void InitProc();
  void DispButtonGrp();
  void UnDispButtonGrp();
  void OpenHiraki();

  engine::Ref m_ButtonGrpObj;
  engine::Ref m_ButtonKoObj;
  engine::Ref m_HirakiUeObj;
  engine::Ref m_HirakiShitaObj;

  float m_HirakiUePosYBK = 0.0f;
  float m_HirakiShitaPosYBK = 0.0f;
};

class Q47ShikakeDokutsuTsubo : public engine::Behaviour {
 public:
  static constexpr const char* kPath = "ShikakeDokutsuTsubo";
  static constexpr float CONST_JEWEL3_UP_POS = 2.85f;

  static void Describe(engine::TypeInfo<Q47ShikakeDokutsuTsubo>& t);

  void Awake() override;
  void InitProc();
  void DispTsuboButtonGrp();
  void UnDispTsuboButtonGrp();
  void DispSetItemMaruButton();
  void DetekuruGetItemJewel3();
  void UnDispGetItemJewel3();
  void SetPosGetItemJewel3(float posY);

  engine::Ref m_TsuboButtonGrpObj;
  engine::Ref m_TsuboButtonObj;
  engine::Ref m_SetItemMaruButtonObj;
  engine::Ref m_GetItemJewel3Obj;

  float m_GetItemJewel3PosYBK = 0.0f;
};

// What sets the two close-ups apart.
struct JunbanForm {
  SequenceForm sequence;
  const char* gimmick;      // below "ShikakeObj"
  const char* buttonPath;   // room button k is this followed by k (1 ..)
  int pathButtons;          // buttons found by `buttonPath`
  const char* extraButton;  // one more button after them, or null
  const char* showGroup;    // messages to the gimmick
  const char* hideGroup;
  int eventNo;              // set on success
  int screenNo;             // moved to 1 s after it
  bool exactLength;         // the answer must have as many presses as the entry has places
  bool moveEndClearsBusy;
};

class JunbanScreen : public SequenceUnit {
 public:
  static constexpr std::size_t kPlaces = 6;

  void Awake() override;
  void OnDestroy() override;
  void MoveEnd();

  engine::Ref m_ShikakeObj;  // the gimmick's object
  bool m_Matchable = true;   // the answer has a length the entry can hold

  template <class T>
  static void DescribeFamily(engine::TypeInfo<T>& t, const JunbanForm& f) {
    SequenceUnit::DescribeFamily(t, f.sequence);
    t.Message("MoveEnd", static_cast<void (T::*)()>(&JunbanScreen::MoveEnd));
  }

 protected:
  explicit JunbanScreen(const JunbanForm& form);
  bool CheckEntry() const override { return m_Matchable && CheckAngo(); }

 private:
  JunbanForm junban_;
};

template <const JunbanForm& Form>
class JunbanClass final : public JunbanScreen {
 public:
  JunbanClass() : JunbanScreen(Form) {}
  static void Describe(engine::TypeInfo<JunbanClass>& t) { DescribeFamily(t, Form); }
};

namespace junban_forms {
using F = SequenceForm;
using U = UnitForm;
inline constexpr JunbanForm kHeya{
    .sequence = {.unit = {.gate = U::Gate::Int, .parts = 8, .handlers = U::Handlers::Numbered1, .buttons = 8},
                 .answer = "m_Ango", .press = F::Press::Pulse, .scaleSetting = "m_ScaleValue", .scale = 1.3f},
    .gimmick = Q47ShikakeDokutsuHeyaJunban::kPath,
    .buttonPath = "q47_dokutsu_heya_shikake_junban_button/q47_dokutsu_heya_shikake_junban_button",
    .pathButtons = 8, .extraButton = nullptr, .showGroup = "DispButtonGrp", .hideGroup = "UnDispButtonGrp",
    .eventNo = 76, .screenNo = 742, .exactLength = true, .moveEndClearsBusy = true};
inline constexpr JunbanForm kTsubo{
    .sequence = {.unit = {.gate = U::Gate::Int, .parts = 9, .handlers = U::Handlers::Numbered0, .buttons = 9},
                 .answer = "m_Kaito", .press = F::Press::Pulse, .scaleSetting = "m_ScaleValue", .scale = 1.1f},
    .gimmick = Q47ShikakeDokutsuTsubo::kPath, .buttonPath = "q47_dokutsu_tsubo_button/q47_dokutsu_tsubo_button",
    .pathButtons = 8, .extraButton = "q47_set_item_maru_button", .showGroup = "DispTsuboButtonGrp",
    .hideGroup = "UnDispTsuboButtonGrp", .eventNo = 101, .screenNo = 822, .exactLength = false,
    .moveEndClearsBusy = false};
}  // namespace junban_forms

using Q47ShikakeDokutsuHeyaJunbanScreen = JunbanClass<junban_forms::kHeya>;
using Q47ShikakeDokutsuTsuboButtonScreen = JunbanClass<junban_forms::kTsubo>;

}  // namespace game

#pragma once
// The cave's dial locks that keep their state in a room gimmick: the gate at the entrance (six
// dials that must be finished in a set order), the stone door that falls shut behind the player
// (four dials under a sliding panel) and the iron grating (seven dials set on three screens).
// Their close-ups only forward taps. Positions live in the gimmick for the visit and go back to 0
// at every start of play.
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/settings.hpp"
#include "game/puzzles/dial_turn.hpp"
#include "game/stage/stage_util.hpp"

namespace game {

// A gimmick's dials: one position per press, wrapping after the last angle; a press turns its
// dial the short way (DialTurn) and calls back when the turn has ended.
class GimmickDials {
 public:
  GimmickDials(DialAngle axis, std::vector<float> angles, int count);

  // Advances dial `k` and starts its turn; `done` runs at its end (at once when there is no
  // dial to turn). False for a dial number outside the set.
  bool Press(int k, engine::Object* dial, OwnedCallback done);
  // Drives the running turn.
  void Update(float dt);
  // Every position 0 and every dial posed at the first angle.
  void Reset(const std::vector<engine::Ref>& dials);
  float Angle(int position) const { return angles_[static_cast<std::size_t>(position)]; }

  std::vector<int> positions;
  DialTurn turn;

 private:
  DialAngle axis_;
  std::vector<float> angles_;
  OwnedCallback done_;
};

// What the three close-ups share: the gimmick found at creation, the hidden button group shown
// on arrival with the lock icon, and the steps of a solve or a refusal. The grating's close-ups
// use the move lock as their busy flag, the others their own.
class GimmickLockScreen : public engine::Behaviour {
 public:
  void MoveEnd();

  engine::Ref m_GrpButtonObj;
  bool m_OnButton = false;

 protected:
  explicit GimmickLockScreen(bool busyIsMoveLock) : busyIsMoveLock_(busyIsMoveLock) {}
  // Hides the button group; the gimmick object at its path (null, logged, when missing).
  engine::Object* SetUp(const char* gimmickPath);
  bool Busy() const;
  void SetBusy(bool busy);
  // The lock opens: the icon, the group hidden, the event saved, no way out but `screenNo` 1 s
  // later (then `afterMove`).
  void Unlock(int eventNo, int screenNo, std::function<void()> afterMove = {});
  void Refuse();

  template <class T>
  static void DescribeScreen(engine::TypeInfo<T>& t) {
    t.Message("MoveEnd", static_cast<void (T::*)()>(&GimmickLockScreen::MoveEnd));
  }
  // Handlers prefix + (First + i + 1) for i in I, each calling OnNumber(First + i).
  template <class T, int First, int... I>
  static void DescribeNumbers(engine::TypeInfo<T>& t, const char* prefix, std::integer_sequence<int, I...>) {
    (t.Message(prefix + std::to_string(First + I + 1),
               static_cast<void (T::*)()>(&GimmickLockScreen::OnNumberAt<First + I>)),
     ...);
  }
  virtual void OnNumber(int /*index*/) {}
  // The gimmick component of type G on `gimmick`, logged when absent.
  template <class G>
  G* Component(engine::Object* gimmick) {
    G* g = gimmick ? gimmick->GetComponent<G>() : nullptr;
    if (gimmick != nullptr && g == nullptr) StageFault(*this, "the gimmick '" + gimmick->name() + "' lacks its component");
    return g;
  }

 private:
  template <int I>
  void OnNumberAt() {
    OnNumber(I);
  }

  bool busyIsMoveLock_;
};

// ---- the gate ----------------------------------------------------------------------------

class Q47ShikakeDokutsuGate : public engine::Behaviour {
 public:
  static constexpr const char* kPath = "ShikakeDokutsuGate";
  static constexpr int kDials = 6;
  static constexpr int CONST_JUNBAN_NASHI = 9;
  static constexpr std::array<int, kDials> kKaito{7, 6, 4, 1, 2, 5};
  static constexpr std::array<int, kDials> kJunban{4, 0, 2, 5, 3, 1};
  static constexpr int kClue = 48;

  static void Describe(engine::TypeInfo<Q47ShikakeDokutsuGate>& t);

  Q47ShikakeDokutsuGate();
  void Awake() override;
  void Update(float dt) override;

  void InitProc();
  void PushDialButton(OwnedCallback onPushDialButtonComplete, int buttonNo);
  void PushOKButton(const OwnedVerdict& onPushOKButtonComplete);
  void OpenGateTobira();
  void ResetDial();
  bool CheckKaito() const;
  void SetInputJunban(int buttonNo);

  // Settings.
  engine::Ref m_GateTobira1Obj;
  engine::Ref m_GateTobira2Obj;
  std::vector<engine::Ref> m_DialObj;

  // Run-time state.
  GimmickDials dials;
  std::array<int, kDials> m_InputJunban{};
  int m_InputJunbanIndex = 0;
  glm::vec3 m_GateTobira1PosBK{0.0f};
  glm::vec3 m_GateTobira2PosBK{0.0f};
};

class Q47ShikakeTobiraDial6Screen final : public GimmickLockScreen {
 public:
  static void Describe(engine::TypeInfo<Q47ShikakeTobiraDial6Screen>& t);

  Q47ShikakeTobiraDial6Screen() : GimmickLockScreen(false) {}
  void Awake() override;

  void OnOKButton();

  engine::CRef<Q47ShikakeDokutsuGate> m_ShikakeDokutsuGate;

 protected:
  void OnNumber(int k) override;
};

// ---- the stone door ----------------------------------------------------------------------

class Q47ShikakeDokutsuTobira : public engine::Behaviour {
 public:
  static constexpr const char* kPath = "ShikakeDokutsuTobira";
  static constexpr int kDials = 4;
  static constexpr float kClosedY = 4.776739f;
  static constexpr float kRaisedY = 7.9f;

  static void Describe(engine::TypeInfo<Q47ShikakeDokutsuTobira>& t);

  Q47ShikakeDokutsuTobira();
  void Awake() override;
  void Update(float dt) override;

  void InitProc();
  void TapDial(int dialNo, OwnedCallback onTapDialComplete);
  void TapOK(const OwnedVerdict& onTapOKComplete) const;
  void CloseTobira();
  void OpenHiraki();
  void OpenTobira();
  void UnDispGetItemSekiban2();
  void StartHint();
  void SetKaitoDial1ForHint() { Pose(1); }
  void SetKaitoDial2ForHint() { Pose(2); }
  void SetKaitoDial3ForHint() { Pose(3); }
  void SetKaitoDial4ForHint() { Pose(4); }
  void EndHint();
  void DeleteTobira();
  void DispTobira(float posY);

  // Settings.
  engine::TemplateRef m_TobiraPrefab;
  std::vector<int> m_Ango;

  // Run-time state.
  engine::Ref m_TobiraObj;
  engine::Ref m_TobiraHirakiObj;
  std::vector<engine::Ref> m_DialObj;
  engine::Ref m_GetItemSekiban2Obj;
  GimmickDials dials;
  std::array<glm::vec3, kDials> m_DialRotateBK{};
  bool m_OnHint = false;

 private:
  // The answer view's pose: the first `n` dials at their answer angles, the rest at 0.
  void Pose(int n);
};

class Q47ShikakeDokutsuTobiraDialScreen final : public GimmickLockScreen {
 public:
  static void Describe(engine::TypeInfo<Q47ShikakeDokutsuTobiraDialScreen>& t);

  Q47ShikakeDokutsuTobiraDialScreen() : GimmickLockScreen(false) {}
  void Awake() override;

  void OnOKButton();

  engine::CRef<Q47ShikakeDokutsuTobira> m_ShikakeDokutsuTobira;

 protected:
  void OnNumber(int k) override;
};

// ---- the iron grating --------------------------------------------------------------------

class Q47ShikakeTetsuGoshi : public engine::Behaviour {
 public:
  static constexpr const char* kPath = "ShikakeTetsuGoshi";
  static constexpr int kDials = 7;
  static constexpr int kClue = 68;

  static void Describe(engine::TypeInfo<Q47ShikakeTetsuGoshi>& t);

  Q47ShikakeTetsuGoshi();
  void Awake() override;
  void Update(float dt) override;

  void InitProc();
  void TapDialButton(int dial, OwnedCallback onTapDialComplete);
  void TapOkButton(const OwnedVerdict& onTapOkComplete) const;
  void DispDialGrp();
  void UnDispDialGrp();
  bool ChackKaijo() const;

  // Settings.
  engine::Ref m_DialGrpObj;
  engine::Ref m_DialKoObj;
  std::vector<int> m_Ango;

  // Run-time state.
  std::vector<engine::Ref> m_DialObj;
  GimmickDials dials;
};

// The grating's OK screen (no dials; it shows the separate dials) and its three dial screens:
// dials 1-2, 3-5 and 6-7.
class Q47ShikakeTetsuGoshiDialScreen : public GimmickLockScreen {
 public:
  static void Describe(engine::TypeInfo<Q47ShikakeTetsuGoshiDialScreen>& t);

  Q47ShikakeTetsuGoshiDialScreen() : Q47ShikakeTetsuGoshiDialScreen(true) {}
  void Awake() override;

  void OnOKButton();
  void OnDialButton(int dial);

  engine::CRef<Q47ShikakeTetsuGoshi> m_ShikakeTetsuGoshi;
  engine::Ref m_ShikakeTetsuGoshiObj;

 protected:
  explicit Q47ShikakeTetsuGoshiDialScreen(bool okScreen) : GimmickLockScreen(true), okScreen_(okScreen) {}
  void OnNumber(int index) override { OnDialButton(index); }

 private:
  bool okScreen_;
};

template <int First, int Count>
class Q47ShikakeTetsuGoshiDialScreenOf final : public Q47ShikakeTetsuGoshiDialScreen {
 public:
  static void Describe(engine::TypeInfo<Q47ShikakeTetsuGoshiDialScreenOf>& t) {
    DescribeScreen(t);
    DescribeNumbers<Q47ShikakeTetsuGoshiDialScreenOf, First>(t, "OnDialButton", std::make_integer_sequence<int, Count>{});
  }
  Q47ShikakeTetsuGoshiDialScreenOf() : Q47ShikakeTetsuGoshiDialScreen(false) {}
};
using Q47ShikakeTetsuGoshiDialScreen762 = Q47ShikakeTetsuGoshiDialScreenOf<0, 2>;
using Q47ShikakeTetsuGoshiDialScreen763 = Q47ShikakeTetsuGoshiDialScreenOf<2, 3>;
using Q47ShikakeTetsuGoshiDialScreen764 = Q47ShikakeTetsuGoshiDialScreenOf<5, 2>;

}  // namespace game

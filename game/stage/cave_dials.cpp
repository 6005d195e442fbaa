/*
 * Turns taps on the close-ups into dial positions held by three room gimmicks, and compares those
 * positions with each lock's answer. A tap marks the screen busy, goes to the gimmick and on to
 * GimmickDials::Press; the gimmick's Update then drives the turn, and the callback at its end
 * clears the busy flag. OK takes the same way but returns a verdict, which leads to Unlock or
 * Refuse. Each accepted tap must therefore get its callback, even when no dial can turn, or the
 * close-up stays blocked.
 */
#include "game/stage/cave_dials.hpp"

#include <algorithm>
#include <utility>

#include "engine/engine.hpp"
#include "engine/tween/tween.hpp"
#include "game/core/application_controller.hpp"
#include "game/core/const.hpp"
#include "game/room/hotspot.hpp"
#include "game/room/mechanism.hpp"
#include "game/stage/cave.hpp"

namespace game {

namespace {

using App = ApplicationController;

// The index is the dial position: Steps(8, -45) gives 0, -45, -90 and so on to -315.
std::vector<float> Steps(int count, float step) {
  std::vector<float> angles;
  for (int i = 0; i < count; ++i) angles.push_back(static_cast<float>(i) * step);
  return angles;
}

// The dials "<prefix>1" .. below `from`, each logged when missing.
std::vector<engine::Ref> FindDials(const engine::Behaviour& who, const engine::Object* from, const std::string& prefix,
                                   int count) {
  std::vector<engine::Ref> dials;
  for (int k = 1; k <= count; ++k) dials.emplace_back(NeedChild(who, from, prefix + std::to_string(k)));
  return dials;
}

// An index outside the list gives null, the same as an empty reference; Press then skips the turn
// but still counts the position.
engine::Object* DialAt(const std::vector<engine::Ref>& dials, int k) {
  return k >= 0 && k < static_cast<int>(dials.size()) ? dials[static_cast<std::size_t>(k)].get() : nullptr;
}

// An answer of the content with the wrong number of positions is named with its object's path.
void CheckAnswer(const engine::Behaviour& who, const std::vector<int>& answer, std::size_t dials) {
  // A wrong length is only logged; Matches then refuses every entry.
  if (answer.size() == dials) return;
  StageFault(who, "m_Ango of '" + ScenePath(who.gameObject()) + "' in the scene holds " +
                      std::to_string(answer.size()) + " positions for " + std::to_string(dials) +
                      " dials; the lock cannot open");
}

// The sizes are compared first because this form of std::equal reads as many elements from the
// answer as there are positions, and would run past the end of a shorter one.
bool Matches(const std::vector<int>& positions, const std::vector<int>& answer) {
  return answer.size() == positions.size() && std::equal(positions.begin(), positions.end(), answer.begin());
}

}  // namespace

// ---- the dials ---------------------------------------------------------------------------

GimmickDials::GimmickDials(DialAngle axis, std::vector<float> angles, int count)
    : positions(static_cast<std::size_t>(count), 0), axis_(axis), angles_(std::move(angles)) {}

// The position changes at once and the turn only catches up with it, so a check made during a turn
// already sees the new value. There is room for one callback, so callers must keep a second press
// out until the first has ended.
bool GimmickDials::Press(int k, engine::Object* dial, OwnedCallback done) {
  // Refused before `done` is moved or a position changes, which leaves the caller to run its own
  // callback.
  if (k < 0 || k >= static_cast<int>(positions.size())) return false;
  int& p = positions[static_cast<std::size_t>(k)];
  const float from = Angle(p);
  // With eight angles, position 6 goes to 7, and 7 goes back to 0.
  p = p + 1 > static_cast<int>(angles_.size()) - 1 ? 0 : p + 1;
  done_ = std::move(done);
  // done_ is emptied before the callback runs, so a callback that presses again can store a new
  // one without its being wiped afterwards.
  if (!turn.Start(dial, axis_, from, Angle(p))) std::exchange(done_, {}).Run();
  return true;
}

void GimmickDials::Update(float dt) {
  if (turn.Update(dt)) std::exchange(done_, {}).Run();
}

// The angle list must not be empty. Missing dials are skipped, but their positions still go to 0.
void GimmickDials::Reset(const std::vector<engine::Ref>& dials) {
  std::fill(positions.begin(), positions.end(), 0);
  for (const auto& d : dials) {
    if (d) SetDialAngle(*d, axis_, angles_.front());
  }
}

// ---- the close-ups' shared steps ---------------------------------------------------------

engine::Object* GimmickLockScreen::SetUp(const char* gimmickPath) {
  m_GrpButtonObj = NeedChild(*this, &gameObject(), "GrpButtonObj");
  Show(m_GrpButtonObj, false);
  return FindGimmick(*this, gimmickPath);
}

// Busy is cleared last, once the buttons are showing. On the grating's screens this also releases
// the application's move lock.
void GimmickLockScreen::MoveEnd() {
  SendToTag("UIController", "DispLockImage", true);
  Show(m_GrpButtonObj, true);
  SetBusy(false);
}

// With the move lock as the flag, a lock set anywhere else in the application blocks taps here
// too.
bool GimmickLockScreen::Busy() const { return busyIsMoveLock_ ? App::onMoveLock : m_OnButton; }

void GimmickLockScreen::SetBusy(bool busy) {
  if (busyIsMoveLock_) App::onMoveLock = busy;
  else m_OnButton = busy;
}

// The busy flag set by the OK handler is deliberately left alone, so further taps are ignored
// during the second before the move. The event is saved at once and does not depend on that
// delayed move.
void GimmickLockScreen::Unlock(int eventNo, int screenNo, std::function<void()> afterMove) {
  SendToTag("UIController", "UnlockLockImage");
  Show(m_GrpButtonObj, false);
  App::SaveEventInfoProc(eventNo);
  SendToTag("PanelWall", "UnDispMoveButton");
  After(1.0, [this, screenNo, afterMove = std::move(afterMove)] {
    GoToScreen(*this, screenNo);
    if (afterMove) afterMove();
  });
}

// Clearing busy lets the player try again. Dial positions are not touched here: the gate resets
// its own in PushOKButton, while the other two locks keep what was entered.
void GimmickLockScreen::Refuse() {
  PlayRoomSound(*this, "PlayLockKeySound");
  SetBusy(false);
}

// ---- the gate ----------------------------------------------------------------------------

Q47ShikakeDokutsuGate::Q47ShikakeDokutsuGate() : dials(DialAngle::z, Steps(8, -45.0f), kDials) {}

void Q47ShikakeDokutsuGate::Describe(engine::TypeInfo<Q47ShikakeDokutsuGate>& t) {
  t.Setting("m_GateTobira1Obj", &Q47ShikakeDokutsuGate::m_GateTobira1Obj);
  t.Setting("m_GateTobira2Obj", &Q47ShikakeDokutsuGate::m_GateTobira2Obj);
  t.Setting("m_DialObj", &Q47ShikakeDokutsuGate::m_DialObj);
  t.Message("InitProc", &Q47ShikakeDokutsuGate::InitProc);
  t.Message("OpenGateTobira", &Q47ShikakeDokutsuGate::OpenGateTobira);
  t.Message("ResetDial", &Q47ShikakeDokutsuGate::ResetDial);
}

// The rest positions have to be read before OpenGateTobira slides the halves, because InitProc
// puts a closed gate back to them.
void Q47ShikakeDokutsuGate::Awake() {
  if (engine::Object* o = NeedRef(*this, m_GateTobira1Obj, "m_GateTobira1Obj")) {
    m_GateTobira1PosBK = o->transform().localPosition();
  }
  if (engine::Object* o = NeedRef(*this, m_GateTobira2Obj, "m_GateTobira2Obj")) {
    m_GateTobira2PosBK = o->transform().localPosition();
  }
  if (m_DialObj.size() != kDials) {
    StageFault(*this, "m_DialObj of '" + ScenePath(gameObject()) + "' in the scene names " +
                          std::to_string(m_DialObj.size()) + " dials, not 6");
  }
  for (std::size_t i = 0; i < m_DialObj.size(); ++i) {
    if (!m_DialObj[i]) StageFault(*this, "m_DialObj[" + std::to_string(i) + "] names no object");
  }
}

void Q47ShikakeDokutsuGate::Update(float dt) { dials.Update(dt); }

void Q47ShikakeDokutsuGate::InitProc() {
  // Event 49 is the one the gate's close-up saves when it unlocks.
  const bool open = App::GetEventInfo(49);
  auto& tweens = engine().tweens();
  for (const auto& [leaf, rest] : {std::pair{&m_GateTobira1Obj, m_GateTobira1PosBK}, {&m_GateTobira2Obj, m_GateTobira2PosBK}}) {
    engine::Object* o = leaf->get();
    if (o == nullptr) continue;
    // A slide still running would go on moving the half after it has been put back.
    tweens.KillTarget(o);
    o->SetActive(!open);
    if (!open) o->transform().SetLocalPosition(rest);
  }
  ResetDial();
}

// The entry is filled with 9, which is no dial index (those are 0 to 5), so an unfinished order
// can never equal kJunban.
void Q47ShikakeDokutsuGate::ResetDial() {
  dials.Reset(m_DialObj);
  m_InputJunban.fill(CONST_JUNBAN_NASHI);
  m_InputJunbanIndex = 0;
}

void Q47ShikakeDokutsuGate::PushDialButton(OwnedCallback onPushDialButtonComplete, int buttonNo) {
  // Checked before SetInputJunban so that a bad number never enters the order. The callback still
  // runs, since the close-up waits for it to clear its busy flag.
  if (buttonNo < 0 || buttonNo >= kDials) {
    StageFault(*this, "no dial " + std::to_string(buttonNo + 1));
    onPushDialButtonComplete.Run();
    return;
  }
  SetInputJunban(buttonNo);
  dials.Press(buttonNo, DialAt(m_DialObj, buttonNo), std::move(onPushDialButtonComplete));
}

// Records runs of taps rather than single taps, because a dial needs several to reach its
// position: 4, 4, 0, 0, 0, 2 is stored as 4, 0, 2. Once six runs are held, the oldest drops out: 4
// 0 2 5 3 1 followed by 4 becomes 0 2 5 3 1 4. Going back to an earlier dial counts as a new run.
void Q47ShikakeDokutsuGate::SetInputJunban(int buttonNo) {
  int& n = m_InputJunbanIndex;
  if (n < kDials) {
    if (n == 0 || m_InputJunban[static_cast<std::size_t>(n - 1)] != buttonNo) {
      m_InputJunban[static_cast<std::size_t>(n)] = buttonNo;
      ++n;
    }
    return;
  }
  if (m_InputJunban.back() == buttonNo) return;
  std::rotate(m_InputJunban.begin(), m_InputJunban.begin() + 1, m_InputJunban.end());
  m_InputJunban.back() = buttonNo;
}

// Needs the clue event, the right positions and the right order together. kJunban names each dial
// once, so the last six runs must each be on a different dial. Setting a dial in two separate runs
// among those six spoils the order even if its final position is right.
bool Q47ShikakeDokutsuGate::CheckKaito() const {
  return App::GetEventInfo(kClue) && std::equal(kKaito.begin(), kKaito.end(), dials.positions.begin()) &&
         m_InputJunban == kJunban;
}

void Q47ShikakeDokutsuGate::PushOKButton(const OwnedVerdict& onPushOKButtonComplete) {
  // The verdict is taken before the reset, which would wipe the positions it depends on.
  const bool solved = CheckKaito();
  if (!solved) ResetDial();
  onPushOKButtonComplete.Run(solved);
}

// Hiding the halves and moving on hang on the first half's slide alone; the second is given the
// same 2 s so that both end together. The hidden halves are also what InitProc shows for an open
// gate.
void Q47ShikakeDokutsuGate::OpenGateTobira() {
  SendToGimmick(*this, Q47ShikakeDokutsu::kPath, "DispEffCandleFire");
  PlayRoomSound(*this, "PlayOpenSlideSound");
  auto& tweens = engine().tweens();
  if (m_GateTobira2Obj) tweens.MoveY(m_GateTobira2Obj.get(), this, -1.6f, 2.0f);
  const auto opened = [this] {
    Show(m_GateTobira1Obj, false);
    Show(m_GateTobira2Obj, false);
    GoToScreen(*this, 403);
  };
  if (!m_GateTobira1Obj) {  // reported at creation; the way opens all the same
    After(2.0, opened);
    return;
  }
  tweens.MoveY(m_GateTobira1Obj.get(), this, 2.63f, 2.0f).OnComplete(opened);
}

void Q47ShikakeTobiraDial6Screen::Describe(engine::TypeInfo<Q47ShikakeTobiraDial6Screen>& t) {
  DescribeScreen(t);
  // OnButton1 to OnButton6 reach OnNumber as 0 to 5.
  DescribeNumbers<Q47ShikakeTobiraDial6Screen, 0>(t, "OnButton",
                                                  std::make_integer_sequence<int, Q47ShikakeDokutsuGate::kDials>{});
  t.Message("OnOKButton", &Q47ShikakeTobiraDial6Screen::OnOKButton);
}

void Q47ShikakeTobiraDial6Screen::Awake() {
  m_ShikakeDokutsuGate = Component<Q47ShikakeDokutsuGate>(SetUp(Q47ShikakeDokutsuGate::kPath));
}

void Q47ShikakeTobiraDial6Screen::OnNumber(int k) {
  Q47ShikakeDokutsuGate* gate = m_ShikakeDokutsuGate.get();
  if (Busy() || gate == nullptr) return;
  // Set before the press, because the callback may run inside PushDialButton when there is no dial
  // to turn; setting it afterwards would leave the screen busy.
  SetBusy(true);
  PlayRoomSound(*this, "PlayButtonTapSound");
  gate->PushDialButton(OwnedCallback{this, [this] { SetBusy(false); }}, k);
}

void Q47ShikakeTobiraDial6Screen::OnOKButton() {
  Q47ShikakeDokutsuGate* gate = m_ShikakeDokutsuGate.get();
  if (Busy() || gate == nullptr) return;
  SetBusy(true);
  gate->PushOKButton(OwnedVerdict{this, [this](bool solved) {
                                    if (solved) Unlock(49, 402);
                                    else Refuse();
                                  }});
}

// ---- the stone door ----------------------------------------------------------------------

Q47ShikakeDokutsuTobira::Q47ShikakeDokutsuTobira() : dials(DialAngle::z, Steps(6, 60.0f), kDials) {}

void Q47ShikakeDokutsuTobira::Describe(engine::TypeInfo<Q47ShikakeDokutsuTobira>& t) {
  t.Setting("m_TobiraPrefab", &Q47ShikakeDokutsuTobira::m_TobiraPrefab);
  t.Setting("m_Ango", &Q47ShikakeDokutsuTobira::m_Ango);
  t.Message("InitProc", &Q47ShikakeDokutsuTobira::InitProc);
  t.Message("CloseTobira", &Q47ShikakeDokutsuTobira::CloseTobira);
  t.Message("OpenHiraki", &Q47ShikakeDokutsuTobira::OpenHiraki);
  t.Message("OpenTobira", &Q47ShikakeDokutsuTobira::OpenTobira);
  t.Message("UnDispGetItemSekiban2", &Q47ShikakeDokutsuTobira::UnDispGetItemSekiban2);
  t.Message("StartHint", &Q47ShikakeDokutsuTobira::StartHint);
  t.Message("SetKaitoDial1ForHint", &Q47ShikakeDokutsuTobira::SetKaitoDial1ForHint);
  t.Message("SetKaitoDial2ForHint", &Q47ShikakeDokutsuTobira::SetKaitoDial2ForHint);
  t.Message("SetKaitoDial3ForHint", &Q47ShikakeDokutsuTobira::SetKaitoDial3ForHint);
  t.Message("SetKaitoDial4ForHint", &Q47ShikakeDokutsuTobira::SetKaitoDial4ForHint);
  t.Message("EndHint", &Q47ShikakeDokutsuTobira::EndHint);
  t.Message("DeleteTobira", &Q47ShikakeDokutsuTobira::DeleteTobira);
}

void Q47ShikakeDokutsuTobira::Awake() { CheckAnswer(*this, m_Ango, kDials); }

void Q47ShikakeDokutsuTobira::Update(float dt) { dials.Update(dt); }

// The door stands only while event 75, saved by CloseTobira, is set and 117 is not. Its sliding
// panel is gone once 116, saved by the dial close-up, is set.
void Q47ShikakeDokutsuTobira::InitProc() {
  DeleteTobira();
  if (App::GetEventInfo(75) && !App::GetEventInfo(117)) {
    DispTobira(kClosedY);
    Show(m_TobiraHirakiObj, !App::GetEventInfo(116));
    // The tablet behind the panel, once taken, is not shown again.
    if (App::GetItemInfo(43) != Const::ItemInfo::NO_ITEM) UnDispGetItemSekiban2();
  }
  std::fill(dials.positions.begin(), dials.positions.end(), 0);
}

// The child references go with the door. Clearing m_OnHint keeps a later EndHint from writing the
// old door's saved angles onto a new one.
void Q47ShikakeDokutsuTobira::DeleteTobira() {
  if (m_TobiraObj) world().Destroy(m_TobiraObj.get());
  m_TobiraObj.reset();
  m_TobiraHirakiObj.reset();
  m_DialObj.clear();
  m_GetItemSekiban2Obj.reset();
  m_OnHint = false;
}

// All references stay empty if the spawn fails, so callers must test m_TobiraObj afterwards.
void Q47ShikakeDokutsuTobira::DispTobira(float posY) {
  DeleteTobira();
  m_TobiraObj = SpawnAt(*this, m_TobiraPrefab, "m_TobiraPrefab", {16.28188f, posY, 49.21657f}, {0, 0, 0});
  engine::Object* door = m_TobiraObj.get();
  if (door == nullptr) return;
  m_TobiraHirakiObj = NeedChild(*this, door, "q47_dokutsu_heya_tobira_hiraki");
  // The dials are looked up below the panel, not below the door itself, so hiding the panel hides
  // them as well.
  m_DialObj = FindDials(*this, m_TobiraHirakiObj.get(), "q47_dokutsu_heya_tobira_dial", kDials);
  m_GetItemSekiban2Obj = NeedChild(*this, door, "q47_get_item_sekiban2");
}

// Drops the door from 7.9 to 4.776739 in 0.3 s. The event is saved first, so InitProc puts up a
// closed door even if the fall was cut short. Without a door the screen still changes, so the
// player is not left waiting.
void Q47ShikakeDokutsuTobira::CloseTobira() {
  App::SaveEventInfoProc(75);
  DispTobira(kRaisedY);  // a door already there goes first: never two
  PlayRoomSound(*this, "PlayOtiruIshiTobiraSound");
  engine::Object* door = m_TobiraObj.get();
  if (door == nullptr) {
    GoToScreen(*this, 733);
    return;
  }
  engine().tweens().MoveY(door, this, kClosedY, 0.3f).SetEase(engine::Ease::Linear).OnComplete([this] {
    GoToScreen(*this, 733);
  });
}

void Q47ShikakeDokutsuTobira::OpenHiraki() {
  engine::Object* panel = m_TobiraHirakiObj.get();
  if (panel == nullptr) {
    StageFault(*this, "OpenHiraki without a door panel");
    return;
  }
  PlayRoomSound(*this, "PlayOpenSlideSound");
  engine().tweens().MoveY(panel, this, 0.711f, 0.8f).OnComplete([this] {
    Show(m_TobiraHirakiObj, false);
    GoToScreen(*this, 748);
  });
}

// The door is destroyed only after the slide has ended, as the tween moves that same object. Event
// 117, which keeps InitProc from bringing the door back, is not saved here.
void Q47ShikakeDokutsuTobira::OpenTobira() {
  engine::Object* door = m_TobiraObj.get();
  if (door == nullptr) {
    StageFault(*this, "OpenTobira without a door");
    return;
  }
  PlayRoomSound(*this, "PlayOpenWallSound");
  engine().tweens().MoveY(door, this, kRaisedY, 2.0f).OnComplete([this] {
    DeleteTobira();
    GoToScreen(*this, 733);
  });
}

void Q47ShikakeDokutsuTobira::UnDispGetItemSekiban2() { Show(m_GetItemSekiban2Obj, false); }

void Q47ShikakeDokutsuTobira::TapDial(int dialNo, OwnedCallback onTapDialComplete) {
  PlayRoomSound(*this, "PlayButtonTapSound");
  // The callback is passed as a copy, so the original is still there to run when Press refuses the
  // number.
  if (!dials.Press(dialNo, DialAt(m_DialObj, dialNo), onTapDialComplete)) {
    StageFault(*this, "no dial " + std::to_string(dialNo + 1));
    onTapDialComplete.Run();
  }
}

// Compares positions only; the close-up has tested the clue event before it calls this.
void Q47ShikakeDokutsuTobira::TapOK(const OwnedVerdict& onTapOKComplete) const {
  onTapOKComplete.Run(Matches(dials.positions, m_Ango));
}

// Saves the angles as they are shown, not the positions. The hint poses leave the positions alone,
// so the player's entry survives the hint.
void Q47ShikakeDokutsuTobira::StartHint() {
  if (m_DialObj.empty()) return;
  for (std::size_t i = 0; i < m_DialObj.size() && i < m_DialRotateBK.size(); ++i) {
    if (m_DialObj[i]) m_DialRotateBK[i] = m_DialObj[i]->transform().localEulerAngles();
  }
  m_OnHint = true;
}

// Pose(2) gives -120, 60, 0, 0. In 60-degree steps the full answer is positions 4, 1, 5, 3, since
// -120 is the same angle as 240. The lock itself compares m_Ango, so a change to either has to be
// made in both.
void Q47ShikakeDokutsuTobira::Pose(int n) {
  static constexpr std::array<float, kDials> kAnswer{-120, 60, -60, -180};
  for (int i = 0; i < static_cast<int>(m_DialObj.size()) && i < kDials; ++i) {
    if (engine::Object* d = m_DialObj[static_cast<std::size_t>(i)].get()) {
      SetDialAngle(*d, DialAngle::z, i < n ? kAnswer[static_cast<std::size_t>(i)] : 0.0f);
    }
  }
}

void Q47ShikakeDokutsuTobira::EndHint() {
  // Without a StartHint before it there are no saved angles for this door, and restoring would
  // pose the dials from zeros or old values.
  if (!m_OnHint) return;
  m_OnHint = false;
  for (std::size_t i = 0; i < m_DialObj.size() && i < m_DialRotateBK.size(); ++i) {
    if (m_DialObj[i]) m_DialObj[i]->transform().SetLocalEulerAngles(m_DialRotateBK[i]);
  }
}

void Q47ShikakeDokutsuTobiraDialScreen::Describe(engine::TypeInfo<Q47ShikakeDokutsuTobiraDialScreen>& t) {
  DescribeScreen(t);
  DescribeNumbers<Q47ShikakeDokutsuTobiraDialScreen, 0>(
      t, "OnButton", std::make_integer_sequence<int, Q47ShikakeDokutsuTobira::kDials>{});
  t.Message("OnOKButton", &Q47ShikakeDokutsuTobiraDialScreen::OnOKButton);
}

void Q47ShikakeDokutsuTobiraDialScreen::Awake() {
  m_ShikakeDokutsuTobira = Component<Q47ShikakeDokutsuTobira>(SetUp(Q47ShikakeDokutsuTobira::kPath));
}

void Q47ShikakeDokutsuTobiraDialScreen::OnNumber(int k) {
  Q47ShikakeDokutsuTobira* door = m_ShikakeDokutsuTobira.get();
  if (Busy() || door == nullptr) return;
  SetBusy(true);
  door->TapDial(k, OwnedCallback{this, [this] { SetBusy(false); }});
}

void Q47ShikakeDokutsuTobiraDialScreen::OnOKButton() {
  // Before the clue the lock refuses at once, even while a dial turns.
  if (!App::GetEventInfo(115)) {
    // Refuse is not used here because it would clear the busy flag while a dial may still be
    // turning.
    PlayRoomSound(*this, "PlayLockKeySound");
    return;
  }
  Q47ShikakeDokutsuTobira* door = m_ShikakeDokutsuTobira.get();
  if (Busy() || door == nullptr) return;
  // Stays set after a correct answer, since Unlock does not clear it; only Refuse does.
  SetBusy(true);
  door->TapOK(OwnedVerdict{this, [this](bool solved) {
                             if (solved) Unlock(116, 747);
                             else Refuse();
                           }});
}

// ---- the iron grating --------------------------------------------------------------------

Q47ShikakeTetsuGoshi::Q47ShikakeTetsuGoshi() : dials(DialAngle::x, Steps(8, 45.0f), kDials) {}

void Q47ShikakeTetsuGoshi::Describe(engine::TypeInfo<Q47ShikakeTetsuGoshi>& t) {
  t.Setting("m_DialGrpObj", &Q47ShikakeTetsuGoshi::m_DialGrpObj);
  t.Setting("m_DialKoObj", &Q47ShikakeTetsuGoshi::m_DialKoObj);
  t.Setting("m_Ango", &Q47ShikakeTetsuGoshi::m_Ango);
  t.Message("InitProc", &Q47ShikakeTetsuGoshi::InitProc);
  t.Message("DispDialGrp", &Q47ShikakeTetsuGoshi::DispDialGrp);
  t.Message("UnDispDialGrp", &Q47ShikakeTetsuGoshi::UnDispDialGrp);
}

void Q47ShikakeTetsuGoshi::Awake() {
  CheckAnswer(*this, m_Ango, kDials);
  NeedRef(*this, m_DialGrpObj, "m_DialGrpObj");
  if (engine::Object* parent = NeedRef(*this, m_DialKoObj, "m_DialKoObj")) {
    m_DialObj = FindDials(*this, parent, "q47_dokutsu_tetsu_goshi_door_dial", kDials);
  }
}

void Q47ShikakeTetsuGoshi::Update(float dt) { dials.Update(dt); }

// Only the numbers go back to 0; the separate dials are hidden here and get their angles when
// UnDispDialGrp next shows them.
void Q47ShikakeTetsuGoshi::InitProc() {
  std::fill(dials.positions.begin(), dials.positions.end(), 0);
  DispDialGrp();
}

void Q47ShikakeTetsuGoshi::DispDialGrp() {
  Show(m_DialGrpObj, true);
  Show(m_DialKoObj, false);
}

// Poses each dial from its stored position, because InitProc may have changed the numbers without
// turning anything. Position 3, for example, is shown at 135 degrees.
void Q47ShikakeTetsuGoshi::UnDispDialGrp() {
  Show(m_DialGrpObj, false);
  Show(m_DialKoObj, true);
  for (int k = 0; k < kDials; ++k) {
    if (engine::Object* d = DialAt(m_DialObj, k)) {
      SetDialAngle(*d, DialAngle::x, dials.Angle(dials.positions[static_cast<std::size_t>(k)]));
    }
  }
}

// A refused number still runs the callback; otherwise the move lock taken by the close-up would
// never be released.
void Q47ShikakeTetsuGoshi::TapDialButton(int dial, OwnedCallback onTapDialComplete) {
  PlayRoomSound(*this, "PlayButtonTapSound");
  if (!dials.Press(dial, DialAt(m_DialObj, dial), onTapDialComplete)) {
    StageFault(*this, "no dial " + std::to_string(dial + 1));
    onTapDialComplete.Run();
  }
}

bool Q47ShikakeTetsuGoshi::ChackKaijo() const { return Matches(dials.positions, m_Ango); }

// Without the clue event even the right positions are refused, with the same response as a wrong
// entry.
void Q47ShikakeTetsuGoshi::TapOkButton(const OwnedVerdict& onTapOkComplete) const {
  onTapOkComplete.Run(App::GetEventInfo(kClue) && ChackKaijo());
}

void Q47ShikakeTetsuGoshiDialScreen::Describe(engine::TypeInfo<Q47ShikakeTetsuGoshiDialScreen>& t) {
  DescribeScreen(t);
  t.Message("OnOKButton", &Q47ShikakeTetsuGoshiDialScreen::OnOKButton);
}

void Q47ShikakeTetsuGoshiDialScreen::Awake() {
  m_ShikakeTetsuGoshiObj = SetUp(Q47ShikakeTetsuGoshi::kPath);
  m_ShikakeTetsuGoshi = Component<Q47ShikakeTetsuGoshi>(m_ShikakeTetsuGoshiObj.get());
  // Only the OK screen switches the room to the separate dials; the dial screens are reached
  // through it.
  if (okScreen_ && m_ShikakeTetsuGoshi) m_ShikakeTetsuGoshi->UnDispDialGrp();
}

// Busy is the application's move lock here, so it is held until the dial has finished turning.
void Q47ShikakeTetsuGoshiDialScreen::OnDialButton(int dial) {
  Q47ShikakeTetsuGoshi* grating = m_ShikakeTetsuGoshi.get();
  if (Busy() || grating == nullptr) return;
  SetBusy(true);
  grating->TapDialButton(dial, OwnedCallback{this, [this] { SetBusy(false); }});
}

void Q47ShikakeTetsuGoshiDialScreen::OnOKButton() {
  Q47ShikakeTetsuGoshi* grating = m_ShikakeTetsuGoshi.get();
  if (Busy() || grating == nullptr) return;
  SetBusy(true);
  grating->TapOkButton(OwnedVerdict{this, [this](bool solved) {
                                      if (!solved) {
                                        Refuse();
                                        return;
                                      }
                                      // The reference is copied because the callback runs after
                                      // GoToScreen, when this close-up and its members may be
                                      // gone. It is tested again there, as the gimmick could have
                                      // been destroyed in the meantime.
                                      const engine::Ref gimmick = m_ShikakeTetsuGoshiObj;
                                      Unlock(69, 765, [gimmick] {
                                        if (gimmick) gimmick->world().Send(gimmick.get(), "DispDialGrp");
                                      });
                                    }});
}

}  // namespace game

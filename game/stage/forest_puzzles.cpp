/*
 * Runs three puzzles. Each has a gimmick in the room that owns the moving objects; the mushrooms
 * and the birds also have a close-up that takes the taps. A gimmick's InitProc rebuilds its look
 * from saved event flags, while its other messages play single steps, some of which end by moving
 * to a further screen. The mushroom close-up keeps the heights itself and writes them out after
 * each tap; the bird close-up hands each tap to its gimmick, which holds the order and answers
 * through a callback. In both close-ups m_OnButton turns taps away until the step under way has
 * ended.
 */
#include "game/stage/forest_puzzles.hpp"

#include <algorithm>
#include <string>

#include "engine/engine.hpp"
#include "engine/tween/tween.hpp"
#include "game/core/application_controller.hpp"
#include "game/navigation/screen_controller.hpp"
#include "game/puzzles/kept_entry.hpp"
#include "game/room/hotspot.hpp"
#include "game/room/mechanism.hpp"
#include "game/room/owner_label.hpp"

namespace game {

namespace {

using App = ApplicationController;

constexpr glm::vec3 kSmokePosition{49.662f, 1.37f, 2.21f};
constexpr glm::vec3 kSmokeEuler{-90, 0, 0};

// Where a component's settings are written, for log lines about them: the screen template of a
// close-up ("Screen/Screen361"), else the path of its object in the main scene.
std::string ContentPlaceOf(const engine::Behaviour& who) {
  std::string path;
  // Climbs from the component's own object to the root. The path grows at its front, so it reads
  // from the root down; it is dropped as soon as an object with a ScreenController is met, since
  // the screen's name is then enough.
  for (const engine::Object* o = &who.gameObject(); o != nullptr; o = o->parent()) {
    if (o->GetComponent<ScreenController>() != nullptr) return "Screen/" + o->name();
    path = path.empty() ? o->name() : o->name() + "/" + path;
  }
  return "the scene's " + path;
}

// An answer setting that holds another number of entries than the puzzle has parts, or an entry
// out of 0..`maxEntry`, is logged, naming where it is written and the setting; the puzzle then
// cannot be solved.
bool CheckAnswer(const engine::Behaviour& who, const std::vector<int>& answer, std::size_t parts, int maxEntry,
                 const char* setting) {
  std::string fault;
  // The count is tested first, so the entries are looked at only when their number is right, and
  // one log line names one fault. With six parts and maxEntry 2, five entries give "holds 5
  // entries for 6", and a 3 among six gives "has an entry outside 0..2".
  if (answer.size() != parts) {
    fault = "holds " + std::to_string(answer.size()) + " entries for " + std::to_string(parts);
  } else if (!std::all_of(answer.begin(), answer.end(), [maxEntry](int a) { return a >= 0 && a <= maxEntry; })) {
    fault = "has an entry outside 0.." + std::to_string(maxEntry);
  }
  if (fault.empty()) return true;
  who.engine().log().Error("content error: " + ContentPlaceOf(who) + ": " + OwnerLabel(who) + ": " + setting + " " +
                           fault + "; it cannot be solved");
  return false;
}

void SetLocalY(engine::Object* o, float y) {
  if (o == nullptr) return;
  glm::vec3 p = o->transform().localPosition();
  p.y = y;
  o->transform().SetLocalPosition(p);
}

}  // namespace

// ---- the mushrooms -----------------------------------------------------------------------

void Q47ShikakeKinoko::Describe(engine::TypeInfo<Q47ShikakeKinoko>& t) {
  t.Setting("m_KinokoObj", &Q47ShikakeKinoko::m_KinokoObj);
  t.Setting("m_GetItemKinokoFireObj", &Q47ShikakeKinoko::m_GetItemKinokoFireObj);
  t.Setting("m_EffKinokoSmokePrefab", &Q47ShikakeKinoko::m_EffKinokoSmokePrefab);
  t.Message("InitProc", &Q47ShikakeKinoko::InitProc);
  t.Message("DispGetItemKinokoFire", &Q47ShikakeKinoko::DispGetItemKinokoFire);
  t.Message("UnDispGetItemKinokoFire", &Q47ShikakeKinoko::UnDispGetItemKinokoFire);
}

void Q47ShikakeKinoko::Awake() {
  if (m_KinokoObj.size() != kMushrooms) {
    StageFault(*this, "m_KinokoObj holds " + std::to_string(m_KinokoObj.size()) + " mushrooms, not 6");
  }
  // Bounded by both the setting and the array, so a list of the wrong length is logged above but
  // never read or written past its end. A missing mushroom leaves its kept height at 0, which
  // InitProc doesn't use because it skips the same entry.
  for (std::size_t i = 0; i < m_KinokoObj.size() && i < m_KinokoPosYBK.size(); ++i) {
    if (m_KinokoObj[i]) m_KinokoPosYBK[i] = m_KinokoObj[i]->transform().localPosition().y;
  }
}

void Q47ShikakeKinoko::InitProc() {
  for (std::size_t i = 0; i < m_KinokoObj.size() && i < m_KinokoPosYBK.size(); ++i) {
    engine::Object* mushroom = m_KinokoObj[i].get();
    if (mushroom == nullptr) continue;
    // A tween still running on the mushroom would overwrite the height set on the next line, so it
    // has to go first.
    engine().tweens().KillTarget(mushroom);
    SetLocalY(mushroom, m_KinokoPosYBK[i]);
  }
  // Event 35 is saved when the close-up's pattern is solved. The fire mushroom therefore shows
  // from then until event 36 is set as well.
  Show(m_GetItemKinokoFireObj, App::GetEventInfo(35) && !App::GetEventInfo(36));
}

void Q47ShikakeKinoko::DispGetItemKinokoFire() {
  SpawnAt(*this, m_EffKinokoSmokePrefab, "m_EffKinokoSmokePrefab", kSmokePosition, kSmokeEuler);
  PlayRoomSound(*this, "PlaySmokeSound");
  Show(m_GetItemKinokoFireObj, true);
  GoToScreen(*this, 363);
}

void Q47ShikakeKinoko::UnDispGetItemKinokoFire() { Show(m_GetItemKinokoFireObj, false); }

// ---- the mushrooms' close-up -------------------------------------------------------------

void Q47ShikakeTakasaKinokoScreen::Describe(engine::TypeInfo<Q47ShikakeTakasaKinokoScreen>& t) {
  t.Setting("m_Ango", &Q47ShikakeTakasaKinokoScreen::m_Ango);
  t.Message("MoveEnd", &Q47ShikakeTakasaKinokoScreen::MoveEnd);
  t.Message("OnButton1", &Q47ShikakeTakasaKinokoScreen::OnButton1);
  t.Message("OnButton2", &Q47ShikakeTakasaKinokoScreen::OnButton2);
  t.Message("OnButton3", &Q47ShikakeTakasaKinokoScreen::OnButton3);
  t.Message("OnButton4", &Q47ShikakeTakasaKinokoScreen::OnButton4);
  t.Message("OnButton5", &Q47ShikakeTakasaKinokoScreen::OnButton5);
  t.Message("OnButton6", &Q47ShikakeTakasaKinokoScreen::OnButton6);
  t.Message("OnOKButton", &Q47ShikakeTakasaKinokoScreen::OnOKButton);
}

void Q47ShikakeTakasaKinokoScreen::Awake() {
  m_GrpButtonObj = NeedChild(*this, &gameObject(), "GrpButtonObj");
  // The buttons stay hidden until MoveEnd shows them, so no tap is taken before that message.
  Show(m_GrpButtonObj, false);
  CheckAnswer(*this, m_Ango, kMushrooms, 2, "m_Ango");
  engine::Object* gimmick = FindGimmick(*this, Q47ShikakeKinoko::kPath);
  for (int k = 0; k < kMushrooms; ++k) {
    const auto i = static_cast<std::size_t>(k);
    m_KinokoObj[i] = gimmick ? NeedChild(*this, gimmick, "q47_takasa_kinoko" + std::to_string(k + 1)) : nullptr;
  }
  const std::string who = OwnerLabel(*this);
  const auto kept = ReadKeptEntry(PASS_KEY_KINOKO_TAKASA, kMushrooms, 1, 2, engine().log(), who);
  // Zeros stand in when no kept entry could be read. The array must be filled before the SetHeight
  // calls below, because each entry is used there as an index into CONST_KINOKO_POS_Y and so has
  // to lie in 0..2.
  shikakeTakasa6Pass.fill(0);
  if (kept) std::copy_n(kept->begin(), kMushrooms, shikakeTakasa6Pass.begin());
  // Places the mushrooms at once, without a tween, so that the screen opens with the heights as
  // they were left.
  for (int k = 0; k < kMushrooms; ++k) SetHeight(k, false);
  m_OnButton = false;
}

void Q47ShikakeTakasaKinokoScreen::MoveEnd() {
  SendToTag("UIController", "DispLockImage", true);
  Show(m_GrpButtonObj, true);
}

// Steps 0 to 1, 1 to 2, and 2 back to 0 because 3 % 3 is 0. The result stays a valid index for the
// three heights as long as the input is one.
int Q47ShikakeTakasaKinokoScreen::CountUpPassNo(int height) { return (height + 1) % 3; }

void Q47ShikakeTakasaKinokoScreen::SetHeight(int k, bool tween) {
  const auto i = static_cast<std::size_t>(k);
  engine::Object* mushroom = m_KinokoObj[i].get();
  if (mushroom == nullptr) {
    // With no mushroom there is no tween whose end could release the buttons, so the lock taken by
    // ButtonProc is released here. Without this a single missing object would block the whole
    // close-up.
    if (tween) m_OnButton = false;
    return;
  }
  const float y = CONST_KINOKO_POS_Y[static_cast<std::size_t>(shikakeTakasa6Pass[i])];
  if (!tween) {
    SetLocalY(mushroom, y);
    return;
  }
  // The lock is released only when the move has ended, so the next tap comes after the mushroom
  // has reached its height.
  engine().tweens().MoveY(mushroom, this, y, kMoveSeconds).OnComplete([this] { m_OnButton = false; });
}

void Q47ShikakeTakasaKinokoScreen::ButtonProc(int k) {
  // The range is tested before the lock is taken, so a bad index returns without leaving the
  // buttons blocked.
  if (m_OnButton || k < 0 || k >= kMushrooms) return;
  m_OnButton = true;
  PlayRoomSound(*this, "PlayButtonTapSound");
  int& height = shikakeTakasa6Pass[static_cast<std::size_t>(k)];
  // The new height is stored and written out before the tween starts. Leaving the screen in
  // mid-move thus keeps the tap, and the next Awake puts the mushroom at its new height.
  height = CountUpPassNo(height);
  WriteKeptEntry(PASS_KEY_KINOKO_TAKASA, shikakeTakasa6Pass, 1, engine().log(), OwnerLabel(*this));
  PlayRoomSound(*this, "PlayKinokoSound");
  SetHeight(k, true);
}

bool Q47ShikakeTakasaKinokoScreen::AnswerFits() const {
  // The size test must come first: this form of std::equal takes no end for the second range and
  // would read past a shorter m_Ango.
  return m_Ango.size() == shikakeTakasa6Pass.size() &&
         std::equal(shikakeTakasa6Pass.begin(), shikakeTakasa6Pass.end(), m_Ango.begin());
}

void Q47ShikakeTakasaKinokoScreen::OnOKButton() {
  if (m_OnButton) return;
  m_OnButton = true;
  // The right heights alone are not enough: event 34 must be set too. Either failure plays the
  // same sound and gives the buttons back, with the entry left as it is.
  if (!App::GetEventInfo(34) || !AnswerFits()) {
    PlayRoomSound(*this, "PlayLockKeySound");
    m_OnButton = false;
    return;
  }
  SendToTag("UIController", "UnlockLockImage");
  Show(m_GrpButtonObj, false);
  // InitProc of the mushroom gimmick reads event 35, so it must be saved before the screen
  // changes. The kept entry is no longer needed and is removed below; a later visit would start
  // from zeros.
  App::SaveEventInfoProc(35);
  SendToItems(*this, "DeleteItem", 1);
  RemoveKeptEntry(PASS_KEY_KINOKO_TAKASA);
  SendToTag("PanelWall", "UnDispMoveButton");
  // m_OnButton is left set on this path, so nothing can be tapped during the second before the
  // screen changes.
  After(1.0, [this] { GoToScreen(*this, 362); });
}

// ---- the owl -----------------------------------------------------------------------------

void Q47ShikakeFukuroOkimono::Describe(engine::TypeInfo<Q47ShikakeFukuroOkimono>& t) {
  t.Setting("m_SetItemFukuroEyeObj", &Q47ShikakeFukuroOkimono::m_SetItemFukuroEyeObj);
  t.Setting("m_FukuroWingLObj", &Q47ShikakeFukuroOkimono::m_FukuroWingLObj);
  t.Setting("m_FukuroWingRObj", &Q47ShikakeFukuroOkimono::m_FukuroWingRObj);
  t.Message("InitProc", &Q47ShikakeFukuroOkimono::InitProc);
  t.Message("SetFukuroEye", &Q47ShikakeFukuroOkimono::SetFukuroEye);
  t.Message("HirakuWing", &Q47ShikakeFukuroOkimono::HirakuWing);
}

std::vector<engine::Object*> Q47ShikakeFukuroOkimono::Feathers(const engine::Ref& wing, const char* side) {
  std::vector<engine::Object*> out;
  if (!wing) return out;
  for (int n = 1; n <= 3; ++n) {
    // Builds names such as "q47_mori_owltower_wingL_hane1". At most three feathers come back,
    // which keeps the indexes in Spread within its three fold angles. The angle goes by place in
    // the list, not by the number in the name.
    const std::string name = std::string("q47_mori_owltower_wing") + side + "_hane" + std::to_string(n);
    if (engine::Object* feather = NeedChild(*this, wing.get(), name)) out.push_back(feather);
  }
  return out;
}

void Q47ShikakeFukuroOkimono::InitProc() {
  // A Spread still waiting would fold the wings again after they are set here, so it is stopped
  // before anything is touched.
  StopAllSteps();
  const bool back = App::GetEventInfo(48);
  Show(m_SetItemFukuroEyeObj, back);
  for (const engine::Ref* wing : {&m_FukuroWingLObj, &m_FukuroWingRObj}) {
    engine::Object* o = wing->get();
    if (o == nullptr) continue;
    o->SetActive(back);
    if (!back) continue;
    engine().tweens().KillTarget(o);
    // Sets the pose in which Spread ends: the wing's z turn back at 0, full scale and flat
    // feathers. If the end of Spread changes, this must change with it, or the owl will look
    // different on the next visit.
    o->transform().SetLocalEulerAngles({0, 180, 0});
    o->transform().SetLocalScale(glm::vec3(1.0f));
    for (std::size_t i = 0; i < o->childCount(); ++i) {
      engine::Object* feather = o->child(i);
      engine().tweens().KillTarget(feather);
      feather->transform().SetLocalEulerAngles({0, 0, 0});
    }
  }
}

void Q47ShikakeFukuroOkimono::SetFukuroEye() {
  PlayRoomSound(*this, "PlaySetItemSound");
  Show(m_SetItemFukuroEyeObj, true);
}

void Q47ShikakeFukuroOkimono::HirakuWing() { StartCoroutine(Spread()); }

engine::Co Q47ShikakeFukuroOkimono::Spread() {
  static constexpr float kFold[3] = {180, 160, 130};
  static constexpr float kWing = 130;
  static constexpr float kTurnSeconds = 0.3f;
  auto& tweens = engine().tweens();
  co_await engine::Wait(0.5);
  const auto left = Feathers(m_FukuroWingLObj, "L");
  const auto right = Feathers(m_FukuroWingRObj, "R");
  // Folds the feathers by 180, 160 and 130 degrees, with the right wing mirrored by the opposite
  // sign. The RotateBy calls further down undo exactly these angles, so both must use the same
  // table.
  for (std::size_t i = 0; i < left.size(); ++i) left[i]->transform().SetLocalEulerAngles({0, 0, kFold[i]});
  for (std::size_t i = 0; i < right.size(); ++i) right[i]->transform().SetLocalEulerAngles({0, 0, -kFold[i]});
  for (const auto& [wing, sign] : {std::pair{&m_FukuroWingLObj, 1.0f}, std::pair{&m_FukuroWingRObj, -1.0f}}) {
    engine::Object* o = wing->get();
    if (o == nullptr) continue;
    // The wing is turned and shrunk while it can still be hidden, and shown only afterwards, so
    // that it doesn't appear open for a moment.
    o->transform().SetLocalEulerAngles({0, 180, sign * kWing});
    o->transform().SetLocalScale(glm::vec3(0.4f));
    o->SetActive(true);
  }
  PlayRoomSound(*this, "PlayHabatakiSound");
  for (const auto& [wing, sign] : {std::pair{&m_FukuroWingLObj, 1.0f}, std::pair{&m_FukuroWingRObj, -1.0f}}) {
    engine::Object* o = wing->get();
    if (o == nullptr) continue;
    // Turns back by the angle set above: the left wing goes from 130 by -130 to 0, the right one
    // from -130 by 130 to 0.
    tweens.RotateBy(o, this, {0, 0, -sign * kWing}, kTurnSeconds);
    tweens.ScaleTo(o, this, glm::vec3(1.0f), kTurnSeconds);
  }
  co_await engine::Wait(0.8);
  PlayRoomSound(*this, "PlayHabatakiSound");
  for (std::size_t i = 0; i < left.size(); ++i) tweens.RotateBy(left[i], this, {0, 0, -kFold[i]}, kTurnSeconds);
  for (std::size_t i = 0; i < right.size(); ++i) tweens.RotateBy(right[i], this, {0, 0, kFold[i]}, kTurnSeconds);
  co_await engine::Wait(0.8);
  GoToScreen(*this, 391);
}

// ---- the bird ornaments ------------------------------------------------------------------

void Q47ShikakeToriOkimono::Describe(engine::TypeInfo<Q47ShikakeToriOkimono>& t) {
  t.Setting("m_ToriOkimonoObj", &Q47ShikakeToriOkimono::m_ToriOkimonoObj);
  t.Setting("m_DaizaFutaObj", &Q47ShikakeToriOkimono::m_DaizaFutaObj);
  t.Setting("m_Kaito", &Q47ShikakeToriOkimono::m_Kaito);
  t.Setting("m_PickUpMoveValue", &Q47ShikakeToriOkimono::m_PickUpMoveValue);
  t.Message("InitProc", &Q47ShikakeToriOkimono::InitProc);
  t.Message("SetToriOkimono", &Q47ShikakeToriOkimono::SetToriOkimono);
  t.Message("OpenDaizaFuta", &Q47ShikakeToriOkimono::OpenDaizaFuta);
  // The close-up's OnDestroy sends this message by its text, so the string here and the one there
  // must stay the same.
  t.Message("OrosuToriOkimono", &Q47ShikakeToriOkimono::OrosuToriOkimono);
  t.Message("SetSeikaiToriOkimonoForHint", &Q47ShikakeToriOkimono::SetSeikaiToriOkimonoForHint);
  t.Message("ModosuToriOkimonoForHint", &Q47ShikakeToriOkimono::ModosuToriOkimonoForHint);
}

void Q47ShikakeToriOkimono::Awake() {
  if (m_DaizaFutaObj) m_DaizaFutaPosBK = m_DaizaFutaObj->transform().localPosition();
  else StageFault(*this, "no object m_DaizaFutaObj (the pedestal's lid)");
  if (m_ToriOkimonoObj.size() != kBirds) {
    StageFault(*this, "m_ToriOkimonoObj holds " + std::to_string(m_ToriOkimonoObj.size()) + " ornaments, not 4");
  }
  // The result is kept because Answer and PushOKButton both depend on it: without it, Answer could
  // copy four entries out of a shorter setting.
  answerFits_ = CheckAnswer(*this, m_Kaito, kBirds, kBirds - 1, "m_Kaito");
  shikakeNarabikae4Pass = kFirstOrder;
}

engine::Object* Q47ShikakeToriOkimono::Bird(int bird) const {
  // Any number outside the list gives null, including the -1 for a bad slot and, with four
  // ornaments, PICK_UP_NASHI (9). Callers use that null as "no bird".
  if (bird < 0 || static_cast<std::size_t>(bird) >= m_ToriOkimonoObj.size()) return nullptr;
  return m_ToriOkimonoObj[static_cast<std::size_t>(bird)].get();
}

std::array<int, kBirds> Q47ShikakeToriOkimono::Answer() const {
  // The first order is only something to stand the birds in. PushOKButton tests answerFits_ as
  // well, since otherwise the untouched order would count as solved.
  if (!answerFits_) return kFirstOrder;  // reported on creation
  std::array<int, kBirds> out{};
  std::copy_n(m_Kaito.begin(), kBirds, out.begin());
  return out;
}

void Q47ShikakeToriOkimono::Stand(const std::array<int, kBirds>& order) {
  for (std::size_t slot = 0; slot < order.size(); ++slot) {
    // Index is the slot, value is the ornament: with kFirstOrder {3, 2, 0, 1}, ornament 3 stands
    // at slot 0 and ornament 0 at slot 2. The whole position is written, so a lifted bird comes
    // down too.
    if (engine::Object* bird = Bird(order[slot])) bird->transform().SetLocalPosition(m_ToriOkimonoPos[slot]);
  }
}

void Q47ShikakeToriOkimono::InitProc() {
  for (int b = 0; b < kBirds; ++b) {
    // Running moves are ended before the birds are placed. EndPress is then not relied on to clear
    // the press, so the lifted number and both flags are reset directly below.
    if (engine::Object* bird = Bird(b)) engine().tweens().KillTarget(bird);
  }
  m_PickUpObjNo = PICK_UP_NASHI;
  pressing_ = setDownAfter_ = false;
  const bool solved = App::GetEventInfo(46);
  if (solved) {
    Stand(Answer());
  } else {
    shikakeNarabikae4Pass = kFirstOrder;
    Stand(shikakeNarabikae4Pass);
  }
  // Ornament 0 is the one that SetToriOkimono puts on the pedestal; until event 38 is set its slot
  // looks empty, although it already has its place in the order.
  if (engine::Object* first = Bird(0)) first->SetActive(App::GetEventInfo(38));
  if (engine::Object* lid = m_DaizaFutaObj.get()) {
    engine().tweens().KillTarget(lid);
    glm::vec3 p = m_DaizaFutaPosBK;
    // Only x differs between shut and open. It is the same value OpenDaizaFuta slides to, so a
    // later visit finds the lid where the slide left it.
    if (solved) p.x = kOpenLidX;
    lid->transform().SetLocalPosition(p);
  }
}

void Q47ShikakeToriOkimono::SetToriOkimono() {
  PlayRoomSound(*this, "PlaySetItemSound");
  if (engine::Object* first = Bird(0)) first->SetActive(true);
}

void Q47ShikakeToriOkimono::OpenDaizaFuta() {
  PlayRoomSound(*this, "PlayOpenSlideSound");
  engine::Object* lid = m_DaizaFutaObj.get();
  if (lid == nullptr) {
    // Without a lid there is no tween to wait for, so the screen changes at once and the game
    // doesn't stop here.
    GoToScreen(*this, 387);
    return;
  }
  engine().tweens().MoveX(lid, this, kOpenLidX, 1.0f).OnComplete([this] { GoToScreen(*this, 387); });
}

// Moves the ornaments only. shikakeNarabikae4Pass stays as the player left it, which is what lets
// ModosuToriOkimonoForHint put them back.
void Q47ShikakeToriOkimono::SetSeikaiToriOkimonoForHint() { Stand(Answer()); }
void Q47ShikakeToriOkimono::ModosuToriOkimonoForHint() { Stand(shikakeNarabikae4Pass); }

void Q47ShikakeToriOkimono::MoveY(engine::Object* bird, float by, std::function<void()> then) {
  // The target is worked out from the present height, so a call made while the bird is still
  // moving would end at the wrong height. The button lock in the close-up keeps presses apart.
  const float to = bird->transform().localPosition().y + by;
  engine().tweens().MoveY(bird, this, to, kPressSeconds).OnComplete(std::move(then));
}

void Q47ShikakeToriOkimono::EndPress(const OwnedCallback& done) {
  // Must be cleared before OrosuToriOkimono runs, which would otherwise just ask again to be
  // called later. Callers set m_PickUpObjNo before they get here: a finished lift is then set
  // down, while after a lowering or swap nothing is left to set down.
  pressing_ = false;
  if (setDownAfter_) {
    setDownAfter_ = false;
    OrosuToriOkimono();
  }
  done.Run();
}

// Chooses between three cases by what is already lifted: nothing lifts the tapped bird, the same
// bird lowers it, another bird swaps the two. From the first order, tapping slot 0 lifts ornament
// 3; tapping slot 2 next finds ornament 0 and swaps them.
void Q47ShikakeToriOkimono::PushToriOkimonoButton(OwnedCallback onPushToriOkimonoButtonComplete, int slot) {
  PlayRoomSound(*this, "PlayButtonTapSound");
  const int tapped = slot >= 0 && slot < kBirds ? shikakeNarabikae4Pass[static_cast<std::size_t>(slot)] : -1;
  engine::Object* t = Bird(tapped);
  const int lifted = m_PickUpObjNo;
  engine::Object* h = Bird(lifted);
  if (t == nullptr || (lifted != PICK_UP_NASHI && lifted != tapped && h == nullptr)) {
    StageFault(*this, "no ornament to move at slot " + std::to_string(slot));
    // The callback must run here too, because the close-up has already taken its button and move
    // locks and waits for it to release them.
    onPushToriOkimonoButtonComplete.Run();
    return;
  }
  pressing_ = true;
  if (lifted == PICK_UP_NASHI) {
    m_PickUpObjNo = tapped;
    MoveY(t, m_PickUpMoveValue, [this, done = std::move(onPushToriOkimonoButtonComplete)] { EndPress(done); });
  } else if (lifted == tapped) {
    MoveY(t, -m_PickUpMoveValue, [this, done = std::move(onPushToriOkimonoButtonComplete)] {
      m_PickUpObjNo = PICK_UP_NASHI;
      EndPress(done);
    });
  } else {
    Swap(slot, tapped, lifted, std::move(onPushToriOkimonoButtonComplete));
  }
}

void Q47ShikakeToriOkimono::Swap(int slot, int tapped, int lifted, OwnedCallback done) {
  // Held as references, not pointers, because the ornaments are used again in callbacks that run
  // after later tweens.
  const engine::Ref t = Bird(tapped);
  const engine::Ref h = Bird(lifted);
  const float v = m_PickUpMoveValue;
  // The tapped one rises above the lifted one, they change places, and both come down. Each
  // phase's tween ends with its ornament, so a later phase finds both still there.
  MoveY(t.get(), 2 * v, [this, t, h, v, slot, lifted, done = std::move(done)] {
    if (!t || !h) return;
    const glm::vec3 tp = t->transform().localPosition();
    const glm::vec3 hp = h->transform().localPosition();
    // Each bird takes the other's x and z but keeps its own height. With the default lift of 0.05
    // they pass at 0.05 and 0.10 above their rest, so they don't go through each other.
    pickUpObjToPos = {tp.x, hp.y, tp.z};
    tapObjToPos = {hp.x, tp.y, hp.z};
    auto& tweens = engine().tweens();
    tweens.Move(h.get(), this, pickUpObjToPos, kPressSeconds);
    // Both moves last equally long, so one completion is enough to go on. The same holds for the
    // descent, where the lifted bird's callback is empty and the tapped one's ends the press.
    tweens.Move(t.get(), this, tapObjToPos, kPressSeconds).OnComplete([this, t, h, v, slot, lifted, done] {
      if (!t || !h) return;
      MoveY(h.get(), -v, [] {});
      MoveY(t.get(), -2 * v, [this, slot, lifted, done] {
        std::size_t from = 0;
        for (std::size_t i = 0; i < shikakeNarabikae4Pass.size(); ++i) {
          // The order is a permutation of 0..3, changed only by swaps, so the lifted bird is found
          // exactly once. With {3, 2, 0, 1}, slot 2 and lifted 3, from is 0 and the order becomes
          // {0, 2, 3, 1}.
          if (shikakeNarabikae4Pass[i] == lifted) {
            from = i;
            break;
          }
        }
        std::swap(shikakeNarabikae4Pass[static_cast<std::size_t>(slot)], shikakeNarabikae4Pass[from]);
        m_PickUpObjNo = PICK_UP_NASHI;
        EndPress(done);
      });
    });
  });
}

void Q47ShikakeToriOkimono::PushOKButton(const OwnedFn<bool>& onPushOKButtonComplete) const {
  // A bird that is lifted doesn't alter the result, since the order changes only when a swap
  // completes.
  onPushOKButtonComplete.Run(answerFits_ && shikakeNarabikae4Pass == Answer());
}

void Q47ShikakeToriOkimono::OrosuToriOkimono() {
  if (pressing_) {
    // The press under way ends the lift; what is still lifted then is set down.
    setDownAfter_ = true;
    return;
  }
  engine::Object* h = Bird(m_PickUpObjNo);
  if (h == nullptr) return;
  // Set down without a tween, unlike a tap on the lifted bird, so the bird is at rest as soon as
  // this returns.
  SetLocalY(h, h->transform().localPosition().y - m_PickUpMoveValue);
  m_PickUpObjNo = PICK_UP_NASHI;
}

// ---- the birds' close-up -----------------------------------------------------------------

void Q47ShikakeToriOkimonoScreen::Describe(engine::TypeInfo<Q47ShikakeToriOkimonoScreen>& t) {
  t.Message("MoveEnd", &Q47ShikakeToriOkimonoScreen::MoveEnd);
  t.Message("OnButton1", &Q47ShikakeToriOkimonoScreen::OnButton1);
  t.Message("OnButton2", &Q47ShikakeToriOkimonoScreen::OnButton2);
  t.Message("OnButton3", &Q47ShikakeToriOkimonoScreen::OnButton3);
  t.Message("OnButton4", &Q47ShikakeToriOkimonoScreen::OnButton4);
  t.Message("OnOKButton", &Q47ShikakeToriOkimonoScreen::OnOKButton);
}

void Q47ShikakeToriOkimonoScreen::Awake() {
  m_ShikakeToriOkimonoObj = FindGimmick(*this, Q47ShikakeToriOkimono::kPath);
  engine::Object* gimmick = m_ShikakeToriOkimonoObj.get();
  // If the gimmick or its component is missing this stays empty, and both ButtonProc and
  // OnOKButton then ignore taps.
  m_ShikakeToriOkimono = gimmick ? gimmick->GetComponent<Q47ShikakeToriOkimono>() : nullptr;
  if (gimmick != nullptr && !m_ShikakeToriOkimono) StageFault(*this, "the gimmick has no Q47ShikakeToriOkimono");
  m_GrpButtonObj = NeedChild(*this, &gameObject(), "GrpButtonObj");
  Show(m_GrpButtonObj, false);
}

void Q47ShikakeToriOkimonoScreen::OnDestroy() {
  // A press cut short never calls back: the move lock it holds is given back here.
  if (pressing_) App::onMoveLock = false;
  // The tweens belong to the gimmick and outlive this screen. If a press is still under way there,
  // the gimmick notes the message and sets the bird down at the end.
  if (m_ShikakeToriOkimonoObj) Send(m_ShikakeToriOkimonoObj.get(), "OrosuToriOkimono");
}

void Q47ShikakeToriOkimonoScreen::MoveEnd() {
  SendToTag("UIController", "DispLockImage", true);
  Show(m_GrpButtonObj, true);
}

void Q47ShikakeToriOkimonoScreen::ButtonProc(int k) {
  Q47ShikakeToriOkimono* gimmick = m_ShikakeToriOkimono.get();
  if (m_OnButton || gimmick == nullptr) return;
  m_OnButton = true;
  // The locks are taken before the call because the gimmick may run the callback before it
  // returns, as it does when an ornament is missing. Set afterwards, they would never be released.
  pressing_ = true;
  App::onMoveLock = true;
  PlayRoomSound(*this, "PlayButtonTapSound");
  gimmick->PushToriOkimonoButton(OwnedCallback{this,
                                               [this] {
                                                 pressing_ = false;
                                                 App::onMoveLock = false;
                                                 m_OnButton = false;
                                               }},
                                 k);
}

void Q47ShikakeToriOkimonoScreen::OnOKButton() {
  const Q47ShikakeToriOkimono* gimmick = m_ShikakeToriOkimono.get();
  if (m_OnButton || gimmick == nullptr) return;
  m_OnButton = true;
  // The verdict arrives within this call, so a wrong order has already given the buttons back when
  // it returns.
  gimmick->PushOKButton(OwnedFn<bool>{this, [this](bool solved) { OnVerdict(solved); }});
}

void Q47ShikakeToriOkimonoScreen::OnVerdict(bool solved) {
  if (!solved) {
    PlayRoomSound(*this, "PlayLockKeySound");
    m_OnButton = false;
    return;
  }
  SendToTag("UIController", "UnlockLockImage");
  Show(m_GrpButtonObj, false);
  // Event 46 is the one the gimmick's InitProc takes as solved, giving the answer's order and the
  // open lid. All four are saved before the delayed screen change, and m_OnButton stays set until
  // then.
  for (int e : {46, 43, 44, 45}) App::SaveEventInfoProc(e);
  SendToTag("PanelWall", "UnDispMoveButton");
  After(1.0, [this] { GoToScreen(*this, 386); });
}

}  // namespace game

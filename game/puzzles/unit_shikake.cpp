#include "game/puzzles/unit_shikake.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/render/render.hpp"
#include "engine/tween/tween.hpp"
#include "game/core/application_controller.hpp"
#include "game/puzzles/kept_entry.hpp"

namespace game {

namespace {

using App = ApplicationController;

constexpr float kPushStep = 0.05f;  // each half of a push or pulse
constexpr double kMoveDelay = 1.0;  // from the solve to the move

}  // namespace

UnitShikake::UnitShikake(const UnitForm& form) : form_(form) {
  if (form.gate == UnitForm::Gate::ArrayZero) m_HintNoTBL = {0};
  if (form.del == UnitForm::Delete::Each) m_DeleteItemNoTBL = {0};
  if (form.paths == UnitForm::Paths::Array) {
    m_ButtonPass.assign(static_cast<std::size_t>(form.pathDefault != 0 ? form.pathDefault : form.parts), "");
  }
  m_MoveValue = form.moveValue;
}

std::string UnitShikake::PathSettingName(const UnitForm& f, int i) {
  static constexpr std::array<const char*, 4> kDirectionNames{"m_LeftButtonPass", "m_RightButtonPass",
                                                              "m_UpButtonPass", "m_DownButtonPass"};
  using P = UnitForm::Paths;
  switch (f.paths) {
    case P::None: return "";
    case P::Numbered: return std::string(f.pathName ? f.pathName : "m_Button") + std::to_string(i + 1) + "Pass";
    case P::Array: return "m_ButtonPass[" + std::to_string(i) + "]";
    case P::Directions: return i >= 0 && i < 4 ? kDirectionNames[static_cast<std::size_t>(i)] : "";
    case P::Handle: return i == 0 ? (f.pathName ? f.pathName : "m_HandlePass") : "";
  }
  return "";
}

std::string UnitShikake::Who() const { return type().name + " on '" + gameObject().name() + "'"; }

void UnitShikake::Fault(const std::string& text) const { engine().log().Error(Who() + ": " + text); }

engine::Object* UnitShikake::FindOwnChild(const std::string& path) {
  engine::Object* o = gameObject().Find(path);
  if (o == nullptr) Fault("no child '" + path + "'");
  return o;
}

void UnitShikake::SetUpProtocol() {
  m_GrpButtonObj = FindOwnChild("GrpButtonObj");
  if (m_GrpButtonObj) m_GrpButtonObj->SetActive(false);
  if (form_.group != nullptr) {
    m_GroupObj = FindOwnChild(form_.group);
    if (m_GroupObj) m_GroupObj->SetActive(false);
  }
  // Event 0 is the game's clear: a unit that sets it is almost surely missing its own number.
  if (m_EventNo == 0) engine().log().Warning(Who() + ": m_EventNo is 0, the game's clear event");
  const int hoko = static_cast<int>(OsuHoko);
  if (form_.directions != 0 && (hoko < 0 || hoko > 5)) {
    Fault("OsuHoko " + std::to_string(hoko) + " is no direction; the parts are not pushed");
  }
  FindRoomParts();
}

void UnitShikake::FindRoomParts() {
  using P = UnitForm::Paths;
  const std::size_t count = static_cast<std::size_t>(form_.parts);
  m_ButtonObj.assign(count, engine::Ref());
  m_ButtonRenderer.assign(count, nullptr);
  if (form_.paths == P::None || count == 0) return;

  engine::Object* anchor = nullptr;
  if (form_.tagAnchor) {
    anchor = world().FindWithTag(m_TagName);
    if (anchor == nullptr) {
      Fault("no object tagged '" + m_TagName + "' (" + form_.tagSetting + ") to find the room parts below");
    }
  } else {
    anchor = world().FindWithTag("RoomController");
    if (anchor == nullptr) Fault("no object tagged 'RoomController' to find the room parts below");
  }
  if (anchor == nullptr) return;

  if (form_.paths == P::Array && m_ButtonPass.size() < count) {
    Fault("m_ButtonPass holds " + std::to_string(m_ButtonPass.size()) + " paths for " + std::to_string(count) +
          " buttons");
  }
  for (std::size_t i = 0; i < count; ++i) {
    const std::string setting = PathSettingName(form_, static_cast<int>(i));
    std::string path;
    if (form_.paths == P::Array) {
      if (i >= m_ButtonPass.size()) continue;  // reported above
      path = m_ButtonPass[i];
    } else {
      path = i < kNamedPaths ? m_NamedPass[i] : "";
    }
    engine::Object* part = anchor->Find(path);
    if (part == nullptr) {
      Fault("no room part '" + path + "' (" + setting + ") below '" + anchor->name() + "'");
      continue;
    }
    m_ButtonObj[i] = part;
    if (!form_.colours) continue;
    m_ButtonRenderer[i] = part->GetComponent<engine::Renderer>();
    if (!m_ButtonRenderer[i]) Fault("room part '" + path + "' (" + setting + ") has no renderer to colour");
  }
}

engine::Object* UnitShikake::Part(int buttonNo) const {
  if (buttonNo < 0 || static_cast<std::size_t>(buttonNo) >= m_ButtonObj.size()) return nullptr;
  return m_ButtonObj[static_cast<std::size_t>(buttonNo)].get();
}

void UnitShikake::SetPartColor(int buttonNo, engine::Color32 color) {
  if (buttonNo < 0 || static_cast<std::size_t>(buttonNo) >= m_ButtonRenderer.size()) return;
  if (engine::Renderer* r = m_ButtonRenderer[static_cast<std::size_t>(buttonNo)].get()) {
    r->material().SetColor(engine::ToColor(color));
  }
}

void UnitShikake::MoveEnd() {
  SendToTag("UIController", "DispLockImage", true);
  if (m_GrpButtonObj) m_GrpButtonObj->SetActive(true);
  if (m_GroupObj) m_GroupObj->SetActive(true);
}

void UnitShikake::PlayPressSound() {
  if (form_.sound && m_OnChangeSound) SendToTag("AudioMixerController", m_OnSoundName);
  else SendToTag("AudioMixerController", "PlayButtonTapSound");
}

glm::vec3 UnitShikake::SetMoveValue(int buttonNo) const {
  const engine::Object* part = Part(buttonNo);
  if (part == nullptr) return glm::vec3(0.0f);
  Hoko hoko = OsuHoko;
  // Four-way classes push every other value to the left.
  if (form_.directions == 4 && hoko != Hoko::forward && hoko != Hoko::back && hoko != Hoko::right) hoko = Hoko::left;
  glm::vec3 axis(0.0f);
  switch (hoko) {
    case Hoko::forward: axis = {0, 0, 1}; break;
    case Hoko::back: axis = {0, 0, -1}; break;
    case Hoko::right: axis = {1, 0, 0}; break;
    case Hoko::left: axis = {-1, 0, 0}; break;
    case Hoko::up: axis = {0, 1, 0}; break;
    case Hoko::down: axis = {0, -1, 0}; break;
    default: return glm::vec3(0.0f);  // reported at creation
  }
  return part->transform().rotation() * axis * m_MoveValue;
}

void UnitShikake::Push(int buttonNo, std::function<void()> sunk, std::function<void()> done) {
  engine::Object* part = Part(buttonNo);
  if (part == nullptr) return;
  auto& tweens = engine().tweens();
  const glm::vec3 rest = part->transform().localPosition();
  const glm::vec3 in = rest + SetMoveValue(buttonNo);
  part->transform().SetLocalPosition(in);
  engine::Sequence s = tweens.NewSequence(this);
  s.Append(tweens.Move(part, this, in, kPushStep));
  if (sunk) s.AppendCallback(std::move(sunk));
  s.Append(tweens.Move(part, this, rest, kPushStep));
  s.OnComplete(std::move(done));
}

void UnitShikake::Pulse(int buttonNo, float scale, std::function<void()> done) {
  engine::Object* part = Part(buttonNo);
  if (part == nullptr) return;
  auto& tweens = engine().tweens();
  engine::Sequence s = tweens.NewSequence(this);
  s.Append(tweens.ScaleTo(part, this, glm::vec3(scale), kPushStep));
  s.Append(tweens.ScaleTo(part, this, glm::vec3(1.0f), kPushStep));
  s.OnComplete(std::move(done));
}

bool UnitShikake::CheckHint() const {
  if (!m_OnHint) return true;
  if (form_.gate == UnitForm::Gate::Int) return App::GetEventInfo(m_HintNo);
  return std::all_of(m_HintNoTBL.begin(), m_HintNoTBL.end(), [](int e) { return App::GetEventInfo(e); });
}

void UnitShikake::OnOKButton() {
  if (!CheckHint() || !CheckEntry()) {
    SendToTag("AudioMixerController", "PlayLockKeySound");
    ResetEntry();
    return;
  }
  Solve();
}

void UnitShikake::Solve() {
  SendToTag("UIController", "UnlockLockImage");
  if (m_GrpButtonObj) m_GrpButtonObj->SetActive(false);
  HideOnSolve();
  App::SaveEventInfoProc(m_EventNo);
  if (const std::string* key = KeptKey()) RemoveKeptEntry(*key);
  // A tag no object carries ends the solve here, as a content error; a receiver without the
  // operation is logged and the steps go on.
  if (form_.message && m_OnSendMessage) SendToTag(m_SendTag, m_SendMessage);
  if (m_OnDeleteItem) {
    if (form_.del == UnitForm::Delete::One) SendToTag("ItemController", "DeleteItem", m_DeleteItemNo);
    if (form_.del == UnitForm::Delete::Each) {
      for (int item : m_DeleteItemNoTBL) SendToTag("ItemController", "DeleteItem", item);
    }
  }
  if (m_OnMoveScreenAfterUnlock) {
    solvedWithMove_ = true;
    SendToTag("PanelWall", "UnDispMoveButton");
    After(kMoveDelay, [this] { MoveScreen(); });
  }
}

void UnitShikake::MoveScreen() { SendToTag("PanelWall", "OnScreenButton", m_MoveScreenNo); }

}  // namespace game

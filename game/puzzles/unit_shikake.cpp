/*
 * Runs the steps the puzzle units share, shaped by the UnitForm each class passes in. At creation
 * SetUpProtocol hides the button groups the form asks for, and FindRoomParts turns the path
 * settings into object references, one slot per button number. Presses then use Part, Push and
 * Pulse by that number. OnOKButton asks CheckHint and the derived class's CheckEntry; failure goes
 * to ResetEntry, success to Solve, which saves the event and then runs the optional steps. A room
 * part that cannot be found is logged through Fault and the unit carries on without it.
 */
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

// Gives new settings the shape the form calls for. The path array takes pathDefault entries, or
// one per part if that is 0. Grid paths are split evenly over the columns: 12 parts in 3 columns
// make 4 paths in each.
UnitShikake::UnitShikake(const UnitForm& form) : form_(form) {
  if (form.gate == UnitForm::Gate::ArrayZero) m_HintNoTBL = {0};
  if (form.del == UnitForm::Delete::Each) m_DeleteItemNoTBL = {0};
  if (form.paths == UnitForm::Paths::Array) {
    m_ButtonPass.assign(static_cast<std::size_t>(form.pathDefault != 0 ? form.pathDefault : form.parts), "");
  }
  if (form.paths == UnitForm::Paths::Grid) {
    const int columns = std::clamp(form.columns, 1, static_cast<int>(kGridColumns));
    for (int k = 0; k < columns; ++k) {
      m_GridPass[static_cast<std::size_t>(k)].assign(static_cast<std::size_t>(form.parts / columns), "");
    }
  }
  m_MoveValue = form.moveValue;
}

// The index counts from 0 and the numbered names from 1, so index 0 gives the name ending in
// "1Pass". An empty result means there is no such setting, and FindRoomParts takes it as the end
// of its list. Grid names are built there instead.
std::string UnitShikake::PathSettingName(const UnitForm& f, int i) {
  static constexpr std::array<const char*, 4> kDirectionNames{"m_LeftButtonPass", "m_RightButtonPass",
                                                              "m_UpButtonPass", "m_DownButtonPass"};
  using P = UnitForm::Paths;
  if (i < 0 || i >= f.parts) return "";
  switch (f.paths) {
    case P::None:
    case P::Grid: return "";
    case P::Numbered: return Numbered(f) + std::to_string(i + 1) + "Pass";
    case P::Array: return std::string(f.arrayPath) + "[" + std::to_string(i) + "]";
    case P::Directions: return i < 4 ? kDirectionNames[static_cast<std::size_t>(i)] : "";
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
  if (m_GrpButtonObj && form_.hidesButtons) m_GrpButtonObj->SetActive(false);
  if (form_.group != nullptr) {
    m_GroupObj = FindOwnChild(form_.group);
    if (m_GroupObj) m_GroupObj->SetActive(false);
  }
  if (form_.lockAtCreation) SendToTag("UIController", "DispLockImage", true);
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
  // Each part's path and the setting that names it, in part order; a path an array lacks is
  // reported once for the array and its part stays absent.
  struct Wanted {
    std::string setting;
    std::string path;
    bool lacking = false;
  };
  std::vector<Wanted> wanted;
  switch (form_.paths) {
    case P::None: break;
    case P::Numbered:
    case P::Directions:
    case P::Handle:
      for (std::size_t i = 0; i < kNamedPaths; ++i) {
        std::string setting = PathSettingName(form_, static_cast<int>(i));
        if (setting.empty()) break;
        wanted.push_back({std::move(setting), m_NamedPass[i]});
      }
      break;
    case P::Array:
      if (m_ButtonPass.size() < static_cast<std::size_t>(form_.parts)) {
        Fault(std::string(form_.arrayPath) + " holds " + std::to_string(m_ButtonPass.size()) + " paths for " +
              std::to_string(form_.parts) + " buttons");
      }
      // A lacking path still takes its place in the list, so later buttons keep their numbers;
      // paths beyond `parts` are not read.
      for (std::size_t i = 0; i < static_cast<std::size_t>(form_.parts); ++i) {
        const bool lacking = i >= m_ButtonPass.size();
        wanted.push_back({PathSettingName(form_, static_cast<int>(i)), lacking ? std::string() : m_ButtonPass[i],
                          lacking});
      }
      break;
    case P::Grid: {
      // The first column sets the row count for all of them, and parts are numbered down each
      // column: with 4 rows, row 2 of column 1, both counted from 0, is part 1 * 4 + 2 = 6.
      const std::size_t rows = m_GridPass[0].size();
      const std::size_t columns = static_cast<std::size_t>(std::clamp(form_.columns, 1, static_cast<int>(kGridColumns)));
      for (std::size_t k = 0; k < columns; ++k) {
        const std::string setting = Numbered(form_) + std::to_string(k + 1) + "Pass";
        const auto& column = m_GridPass[k];
        if (column.size() < rows) {
          Fault(setting + " holds " + std::to_string(column.size()) + " paths, " + Numbered(form_) + "1Pass " +
                std::to_string(rows));
        }
        for (std::size_t i = 0; i < rows; ++i) {
          const bool lacking = i >= column.size();
          wanted.push_back({setting + "[" + std::to_string(i) + "]", lacking ? std::string() : column[i], lacking});
        }
      }
      break;
    }
  }
  // A class without path settings finds its `parts` parts by itself, into these slots.
  const std::size_t slots = form_.paths == P::None ? static_cast<std::size_t>(form_.parts) : wanted.size();
  // Sized before the anchor is looked up, so a missing anchor still leaves one null slot per
  // button.
  m_ButtonObj.assign(slots, engine::Ref());
  m_ButtonRenderer.assign(slots, nullptr);
  if (wanted.empty()) return;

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

  const std::string prefix = form_.sharedPrefix ? m_ObjKyotsuPass : std::string();
  const std::string after = prefix.empty() ? std::string() : " after the prefix '" + prefix + "' (m_ObjKyotsuPass)";
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    const auto& [setting, path, lacking] = wanted[i];
    if (lacking) continue;
    engine::Object* part = anchor->Find(prefix + path);
    if (part == nullptr) {
      Fault("no room part '" + prefix + path + "' (" + setting + ")" + after + " below '" + anchor->name() + "'");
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

// `values` is the count of values a cell may take, from 0 up to values - 1. One character a cell
// allows 10 of them and two allow 100, so 11 values at width 1 log a fault and turn keeping off
// for this unit. When nothing is read, the cells stay as the caller set them.
void UnitShikake::OpenKeptEntry(const std::string& key, int width, int values, std::vector<int>& cells,
                                const std::string& table, const char* what) {
  keptKey_ = key;
  keptWidth_ = width;
  const int limit = width == 1 ? 10 : 100;
  keeps_ = values <= limit;
  if (!keeps_) {
    Fault(table + " holds " + std::to_string(values) + " " + what + ", more than the " + std::to_string(limit) +
          " a kept entry can write at " + (width == 1 ? "one character" : "two characters") +
          " a cell; nothing is kept");
  }
  if (!keeps_ || values == 0) return;  // an empty table (the family's fault to log) reads nothing
  if (auto kept = ReadKeptEntry(key, cells.size(), width, values - 1, engine().log(), Who())) cells = std::move(*kept);
}

// Uses the key and width that OpenKeptEntry stored, so that call has to come first.
void UnitShikake::WriteKept(const std::vector<int>& cells) {
  if (keeps_) WriteKeptEntry(keptKey_, cells, keptWidth_, engine().log(), Who());
}

void UnitShikake::CheckAnswerLength(const std::string& setting, std::size_t answer, const char* what,
                                    std::size_t cells, const char* of) {
  if (answer >= cells) return;
  Fault(setting + " holds " + std::to_string(answer) + " " + what + " for " + std::to_string(cells) + " " + of +
        "; it can never be solved");
}

// Compares only the first entry.size() numbers: entry 1 2 matches answer 1 2 3, while entry 1 2 3
// does not match answer 1 2. The size test comes first since std::equal reads that many from the
// answer.
bool UnitShikake::MatchesAnswer(const std::vector<int>& entry, const std::vector<int>& answer) {
  return answer.size() >= entry.size() && std::equal(entry.begin(), entry.end(), answer.begin());
}

// The counterpart of SetUpProtocol: the button groups hidden there are shown again here, each only
// if it was found.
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
  // The offset follows the part's rotation: with m_MoveValue 0.1, forward is (0, 0, 0.1) for an
  // unrotated part and (0.1, 0, 0) for one turned 90 degrees about y.
  return part->transform().rotation() * axis * m_MoveValue;
}

// Neither callback runs if the part is absent, so a caller that waits on `done` has to check Part
// first. The rest position is read at the call: a second push during the first would take a sunk
// position as rest, which SequenceUnit's busy flag keeps from happening.
void UnitShikake::Push(int buttonNo, std::function<void()> sunk, std::function<void()> done) {
  engine::Object* part = Part(buttonNo);
  if (part == nullptr) return;
  auto& tweens = engine().tweens();
  const glm::vec3 rest = part->transform().localPosition();
  const glm::vec3 in = rest + SetMoveValue(buttonNo);
  // The part jumps in at once, so the first tween only holds it there for 0.05 s; the second
  // brings it back in another 0.05 s.
  part->transform().SetLocalPosition(in);
  engine::Sequence s = tweens.NewSequence(this);
  s.Append(tweens.Move(part, this, in, kPushStep));
  if (sunk) s.AppendCallback(std::move(sunk));
  s.Append(tweens.Move(part, this, rest, kPushStep));
  s.OnComplete(std::move(done));
}

// `scale` is absolute and the pulse ends at 1, not at the scale the part had before. As in Push,
// an absent part means `done` is not called.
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
  if (!m_OnHint || form_.gate == UnitForm::Gate::None) return true;
  if (form_.gate == UnitForm::Gate::Int) return App::GetEventInfo(m_HintNo);
  // An empty m_HintNoTBL passes, as std::all_of is true for an empty range; with {3, 5} both
  // events must be set.
  return std::all_of(m_HintNoTBL.begin(), m_HintNoTBL.end(), [](int e) { return App::GetEventInfo(e); });
}

// The entry is not checked while the hint gate is closed, and a closed gate counts as a failed OK,
// so ResetEntry runs then too.
void UnitShikake::OnOKButton() {
  BeforeCheck();
  if (!CheckHint() || !CheckEntry()) {
    SendToTag("AudioMixerController", "PlayLockKeySound");
    ResetEntry();
    return;
  }
  Solve();
}

void UnitShikake::Solve() {
  solved_ = true;
  SendToTag("UIController", "UnlockLockImage");
  if (m_GrpButtonObj) m_GrpButtonObj->SetActive(false);
  HideOnSolve();
  // Saving the event and removing the kept entry come before the message, so both are done even
  // when a missing tag ends the solve there. The item deletions and the screen move are then
  // skipped.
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
    // The wait is m_MoveScreenTime when form_.moveTime is set and 1 second otherwise.
    After(form_.moveTime ? static_cast<double>(m_MoveScreenTime) : kMoveDelay, [this] { MoveScreen(); });
  }
}

void UnitShikake::MoveScreen() { SendToTag("PanelWall", "OnScreenButton", m_MoveScreenNo); }

}  // namespace game

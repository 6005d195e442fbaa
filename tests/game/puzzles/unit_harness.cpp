/*
 * Builds a small game world around one puzzle unit described by a table row, presses its buttons,
 * and reports what the unit did. The constructor places tagged fake receivers; each message a fake
 * answers comes back through Record, which adds a Moment with the game state of that instant to
 * the timeline. Create builds the room once from the paths in the row's settings, then
 * instantiates a screen holding the unit as JSON; MoveEnd or Arrive must follow before the unit
 * has had its "MoveEnd" message. After that Press, Enter and Wait drive it, while display, Texts,
 * Count and PartsAtRest read the result. The free functions at the top assemble JSON documents and
 * button names for the rows.
 */
#include "tests/game/puzzles/unit_harness.hpp"

#include <array>
#include <cmath>
#include <ostream>
#include <stdexcept>
#include <utility>

#include "engine/audio/audio.hpp"
#include "engine/engine.hpp"
#include "engine/render/render.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/ui.hpp"
#include "game/core/application_controller.hpp"
#include "game/core/const.hpp"
#include "game/puzzles/register_puzzles.hpp"

namespace game::test {

namespace {

using App = ApplicationController;

// Selects which handler template a message is bound to, and so which argument the engine has to
// pass with it.
enum class ArgKind { None, Bool, Int };
struct FakeMessage {
  const char* name;
  ArgKind arg;
};
// What the unit protocol sends to the fixed receivers, the message option's "Ping", the sound a
// row's sound option names, and the rows' `pressSounds`.
constexpr std::array<FakeMessage, 10> kFakeMessages{{{"DispLockImage", ArgKind::Bool},
                                                    {"UnlockLockImage", ArgKind::None},
                                                    {"PlayButtonTapSound", ArgKind::None},
                                                    {"PlayLockKeySound", ArgKind::None},
                                                    {"PlaySwitchSound", ArgKind::None},
                                                    {"DeleteItem", ArgKind::Int},
                                                    {"UnDispMoveButton", ArgKind::None},
                                                    {"OnScreenButton", ArgKind::Int},
                                                    {"Ping", ArgKind::None},
                                                    {"PlayKinokoSound", ArgKind::None}}};

// Answers every fake message and writes it to the harness's timeline.
class TimelineFake : public engine::Behaviour {
 public:
  // One pointer shared by all fakes, so only one harness at a time can receive messages. While it
  // is null, Note drops them.
  static inline UnitHarness* harness = nullptr;

  // Expands the message table at compile time into one registered handler per entry, so a new row
  // in kFakeMessages needs no further code here as long as its argument kind is covered.
  static void Describe(engine::TypeInfo<TimelineFake>& t) { Answers(t, std::make_index_sequence<kFakeMessages.size()>{}); }

 private:
  template <std::size_t... I>
  static void Answers(engine::TypeInfo<TimelineFake>& t, std::index_sequence<I...>) {
    (Answer<I>(t), ...);
  }
  template <std::size_t I>
  static void Answer(engine::TypeInfo<TimelineFake>& t) {
    // The index is a template parameter because a handler is a plain member function and gets no
    // message name. Got<2>, for instance, knows from its index that it stands for
    // "PlayButtonTapSound". Being constexpr lets the branches below discard the handlers that
    // don't fit.
    constexpr FakeMessage m = kFakeMessages[I];
    if constexpr (m.arg == ArgKind::None) t.Message(m.name, &TimelineFake::Got<I>);
    if constexpr (m.arg == ArgKind::Bool) t.Message(m.name, &TimelineFake::GotBool<I>);
    if constexpr (m.arg == ArgKind::Int) t.Message(m.name, &TimelineFake::GotInt<I>);
  }
  template <std::size_t I>
  void Got() {
    Note(kFakeMessages[I].name, "");
  }
  template <std::size_t I>
  void GotBool(bool v) {
    Note(kFakeMessages[I].name, v ? "true" : "false");
  }
  template <std::size_t I>
  void GotInt(int v) {
    Note(kFakeMessages[I].name, std::to_string(v));
  }
  // The receiver is recorded by its tag, which is how one component type can stand in for several
  // different receivers.
  void Note(const char* message, const std::string& arg) {
    if (harness) harness->Record(gameObject().tag(), message, arg);
  }
};

// The constructor makes one object per tag, each with a TimelineFake. RoomController is not among
// them, since the room is built separately.
constexpr std::array<const char*, 5> kFakeTags{"UIController", "AudioMixerController", "ItemController", "PanelWall",
                                               "Receiver"};
constexpr const char* kRoomGroup = "UnitRoom";
// Start colour of every part that AddPart makes, so a test can tell a part the unit has coloured
// from one it left alone.
const engine::Color32 kAuthoredColor{255, 0, 255, 255};

engine::Json Rect(float x, float y, float w, float h) {
  return {{"anchoredPosition", {x, y}}, {"sizeDelta", {w, h}}};
}
engine::Json FullRect() { return {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}; }

// The click sends the button's own name as the message to the unit, so the names in a row's
// handlers are both object names and method names. "OKButton" is the exception and sends
// "OnOKButton".
engine::Json Button(const std::string& name, float x, float y, const std::string& unit) {
  return {{"name", name},
          {"rect", Rect(x, y, 100, 100)},
          {"components",
           {{{"type", "Image"}},
            {{"type", "Button"}, {"m_OnClick", {{{"target", {{"ref", unit}}}, {"message", name == "OKButton" ? "OnOKButton" : name}}}}}}}};
}

// The cells of a family group: texts "Text1" .., or images "Image1" .. in "GrpRomanSuji".
engine::Json Cells(const std::string& group, int count) {
  const bool images = group == "GrpRomanSuji";
  engine::Json cells = engine::Json::array();
  for (int i = 1; i <= count; ++i) {
    engine::Json component = images ? engine::Json{{"type", "Image"}, {"m_RaycastTarget", false}}
                                    : engine::Json{{"type", "Text"}, {"m_FontSize", 40}};
    // Numbering starts at 1 and cells step 100 to the right: cell 1 stands at x = -150, cell 2 at
    // -50.
    cells.push_back({{"name", (images ? "Image" : "Text") + std::to_string(i)},
                     {"rect", Rect(-250.0f + 100.0f * static_cast<float>(i), 450, 80, 80)},
                     {"components", {component}}});
  }
  return cells;
}

// Puts an image at `path` below `children`, making the groups on the way.
void AddImage(engine::Json& children, std::string_view path) {
  // Takes one path step per call. For "Grp/Lamp" the first call finds or makes "Grp" and recurses
  // with "Lamp", where no slash is left and the image is put on.
  const auto slash = path.find('/');
  const std::string name(path.substr(0, slash));
  engine::Json* node = nullptr;
  // An existing node of that name is reused, so two images with the same group in their paths
  // share it, and an image can also land in a group the unit document already has.
  for (auto& c : children) {
    if (c.value("name", std::string()) == name) node = &c;
  }
  if (node == nullptr) {
    children.push_back({{"name", name}, {"rect", FullRect()}});
    node = &children.back();
  }
  // The last step gets its rect and components overwritten, even when the node existed before; its
  // children stay.
  if (slash == std::string_view::npos) {
    (*node)["rect"] = Rect(0, 0, 60, 60);
    (*node)["components"] = {{{"type", "Image"}, {"m_RaycastTarget", false}}};
    return;
  }
  if (!node->contains("children")) (*node)["children"] = engine::Json::array();
  AddImage((*node)["children"], path.substr(slash + 1));
}

// Every axis must differ by less than 0.0001, which absorbs float error from animations that end
// at a computed position.
bool Near(const glm::vec3& a, const glm::vec3& b) { return glm::all(glm::lessThan(glm::abs(a - b), glm::vec3(1e-4f))); }

}  // namespace

std::string RowName(const ::testing::TestParamInfo<UnitRow>& info) {
  std::string name = info.param.type + info.param.variant;
  // GoogleTest accepts only letters, digits and underscores in parameter names. Two rows that
  // differ only in replaced characters would get the same name, so type and variant must stay
  // distinct after this.
  for (char& c : name) {
    // The cast matters because isalnum is undefined for negative char values.
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

void PrintTo(const UnitRow& row, std::ostream* os) { *os << row.type << row.variant; }

::testing::AssertionResult HasNames(std::string_view type, const std::vector<std::string>& has,
                                    const std::vector<std::string>& lacks) {
  // A fresh registry holds just what RegisterPuzzles adds, so the answer doesn't depend on a
  // running game.
  engine::Registry registry;
  RegisterPuzzles(registry);
  const engine::TypeDesc* desc = registry.Find(std::string(type));
  if (desc == nullptr) return ::testing::AssertionFailure() << type << " is not registered";
  // A name counts as known whether it is a setting or a message, so one list can mix both kinds.
  auto known = [&](const std::string& name) { return desc->settings.contains(name) || desc->FindMessage(name); };
  for (const auto& name : has) {
    if (!known(name)) return ::testing::AssertionFailure() << type << " lacks " << name;
  }
  for (const auto& name : lacks) {
    if (known(name)) return ::testing::AssertionFailure() << type << " has " << name;
  }
  return ::testing::AssertionSuccess();
}

// A quaternion and its negative are the same rotation, hence the absolute dot product. The limit
// lets through a turn of about half a degree: cos(0.5 * angle) > 0.99999 gives an angle below
// roughly 0.51 degrees.
bool Pose::operator==(const Pose& o) const {
  return Near(position, o.position) && std::abs(glm::dot(rotation, o.rotation)) > 1.0f - 1e-5f;
}

void PrintTo(const Display& d, std::ostream* os) {
  *os << "parts";
  // The int casts make the channels print as numbers rather than as characters.
  for (const auto& c : d.parts) *os << " (" << int(c.r) << "," << int(c.g) << "," << int(c.b) << ")";
  *os << " poses";
  for (const auto& p : d.poses) {
    const glm::vec3 e = engine::EulerFromQuat(p.rotation);
    *os << " (" << p.position.x << "," << p.position.y << "," << p.position.z << " / " << e.x << "," << e.y << ","
        << e.z << ")";
  }
  for (const auto& i : d.images) *os << " [" << i << "]";
  *os << " dots";
  // Relies on dots and dotScales having equal length, which display() ensures by pushing to both
  // in each step.
  for (std::size_t i = 0; i < d.dots.size(); ++i) {
    *os << " (" << int(d.dots[i].r) << "," << int(d.dots[i].g) << "," << int(d.dots[i].b) << " x" << d.dotScales[i]
        << ")";
  }
  *os << (d.guideShown ? " guide shown" : " guide hidden");
  if (!d.cells.empty()) *os << " cells";
  for (const auto& c : d.cells) *os << " '" << c << "'";
}

// Buttons(3, 2) gives "OnButton3", "OnButton4"; a count of zero or less gives an empty list.
std::vector<std::string> Buttons(int first, int count) {
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) out.push_back("OnButton" + std::to_string(first + i));
  return out;
}

// Keeps the given order and repeats, since the result is a press sequence for Enter.
std::vector<std::string> Taps(std::initializer_list<int> buttons) {
  std::vector<std::string> out;
  for (int b : buttons) out.push_back("OnButton" + std::to_string(b));
  return out;
}

// Returns the first row of that type, so of several variants the earliest wins. The reference
// points into rows and lives only as long as that vector. A missing type throws instead of giving
// a null.
const UnitRow& FindRow(const std::vector<UnitRow>& rows, std::string_view type) {
  for (const auto& r : rows) {
    if (r.type == type) return r;
  }
  throw std::logic_error("no row of " + std::string(type));
}

// NumberedPaths(2) gives m_Button1Pass = "Buttons/Button1" and m_Button2Pass = "Buttons/Button2".
// The keys end in "Pass", which is what makes BuildRoom create these parts.
engine::Json NumberedPaths(int count) {
  engine::Json j = engine::Json::object();
  for (int i = 1; i <= count; ++i) j["m_Button" + std::to_string(i) + "Pass"] = "Buttons/Button" + std::to_string(i);
  return j;
}

// The same paths as NumberedPaths, but as one array under a single key, for units that take a
// list.
engine::Json ArrayPaths(int count) {
  engine::Json list = engine::Json::array();
  for (int i = 1; i <= count; ++i) list.push_back("Buttons/Button" + std::to_string(i));
  return {{"m_ButtonPass", list}};
}

// Gives the name of the setting, not its value. The first spelling found wins, and an empty result
// means the room paths hang directly below RoomController.
std::string AnchorSetting(const UnitRow& row) {
  for (const char* name : {"m_TagName", "m_Tag", "m_tagName"}) {
    if (row.settings.contains(name)) return name;
  }
  return "";
}

// Shallow merge in which b wins: a nested object in b replaces the one in a as a whole. A null or
// otherwise non-object a starts out empty.
engine::Json Merge(engine::Json a, const engine::Json& b) {
  if (!a.is_object()) a = engine::Json::object();
  for (const auto& [k, v] : b.items()) a[k] = v;
  return a;
}

std::string Moment::Text() const { return receiver + " " + message + (arg.empty() ? "" : " " + arg); }

UnitHarness::UnitHarness(UnitRow row) : row_(std::move(row)) {
  HarnessOptions options;
  if (!row_.content.empty()) options.contentRoot = GameHarness::TestContentRoot() / row_.content;
  game_ = std::make_unique<GameHarness>(std::move(options));
  if (row_.prepare) row_.prepare();
  // Set before any fake exists, and after game_ is made, because Record reads the time from the
  // game.
  TimelineFake::harness = this;
  // These are static and outlive a single harness, so they are set again for each one to keep
  // tests independent of their order.
  App::soundOn = Const::Sound::SOUND_ON;
  App::effectVolume = 0.8f;
  engine::Engine& e = game_->engine();
  // Types have to be registered before the JSON below can name them, including the row's own type,
  // which its room may use.
  e.registry().Add<TimelineFake>("TimelineFake");
  if (row_.registerType) row_.registerType(e.registry());
  // Gives the clip a known length; it is the one UnitDocument puts on the unit's own SoundPlayer.
  e.audio().SetClipLength("se_crank", 0.6);
  for (const char* tag : kFakeTags) {
    engine::Object* o = game_->world().CreateObject(tag);
    o->SetTag(tag);
    o->AddComponent<TimelineFake>();
  }
  // BuildRoom looks the room up by this tag, so a row without room components still gets a bare
  // object carrying it.
  if (row_.room.empty()) {
    game_->world().CreateObject("RoomController")->SetTag("RoomController");
  } else {
    const engine::Json room = {{"name", "RoomController"}, {"tag", "RoomController"}, {"components", row_.room}};
    e.content().InstantiateJson(game_->world(), room, "RoomController.json");
  }
  game_->world().CreateObject("Screens")->AddComponent<engine::Canvas>();
}

UnitHarness::~UnitHarness() {
  game_.reset();
  // The static pointer would outlive this harness and dangle, so it is cleared here.
  TimelineFake::harness = nullptr;
}

// Event, key and visibility are read while the message is being delivered, not afterwards. That
// lets a test check order, for example that the event was already set when "UnlockLockImage" was
// sent.
void UnitHarness::Record(const std::string& receiver, const std::string& message, const std::string& arg) {
  Moment m;
  m.time = game_->engine().time();
  m.receiver = receiver;
  m.message = message;
  m.arg = arg;
  m.eventSet = App::GetEventInfo(event());
  if (!row_.key.empty()) {
    // A plain lookup with find, so that recording does not add an entry to the map. Without one,
    // m.key keeps its default.
    if (auto it = App::shikakePass.find(row_.key); it != App::shikakePass.end()) m.key = it->second;
  }
  const engine::Object* g = group();
  // Counts as hidden when the unit no longer exists, and also when one of its parents is inactive.
  m.groupShown = g != nullptr && g->activeInHierarchy();
  timeline_.push_back(std::move(m));
}

// Walks the path from the anchor, creating the objects that are missing, and turns the last one
// into a rendered part. Only that last object is listed in parts_; the groups on the way are not.
engine::Object* UnitHarness::AddPart(engine::Object& anchor, const std::string& path) {
  engine::Object* at = &anchor;
  std::string_view rest = path;
  while (!rest.empty()) {
    const auto slash = rest.find('/');
    const std::string name(rest.substr(0, slash));
    engine::Object* next = at->Find(name);
    if (next == nullptr) next = game_->world().CreateObject(name, at);
    at = next;
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
  }
  if (at->GetComponent<engine::Renderer>() != nullptr) return at;  // named twice
  auto* renderer = at->AddComponent<engine::MeshRenderer>();
  renderer->material().SetColor(engine::ToColor(kAuthoredColor));
  const std::size_t n = parts_.size();
  const float i = static_cast<float>(n);
  // Parts without a position in the row are spread along x so that they don't coincide: the third
  // one (n = 2) stands at (0.6, 0.2, 1.0).
  at->transform().SetLocalPosition(n < row_.positions.size() ? row_.positions[n] : glm::vec3(0.3f * i, 0.2f, 1.0f));
  // Keeps the pose at creation as the rest pose that PartsAtRest compares with. The order of
  // parts_ is also the order of parts and poses in a Display.
  parts_.push_back(RoomPart{path, at, at->transform().localPosition(), at->transform().localRotation(),
                            at->transform().localScale()});
  return at;
}

void UnitHarness::BuildRoom(const engine::Json& settings) {
  roomBuilt_ = true;
  engine::Object* anchor = game_->FindWithTag("RoomController");
  if (!row_.roomChildren.is_null()) {
    game_->engine().content().InstantiateJson(game_->world(), row_.roomChildren, "Room.json", anchor);
  }
  // Own parts are added before the anchor may change, so they hang directly below RoomController.
  // They also come first in parts_ and take the first of the row's positions.
  for (const auto& path : row_.ownParts) AddPart(*anchor, path);
  const std::string tagSetting = AnchorSetting(row_);
  // When the row names a tag, the parts from the settings go below a new group with that tag,
  // where a unit searching by tag can find them.
  if (auto tag = settings.find(tagSetting); !tagSetting.empty() && tag->is_string()) {
    anchor = game_->world().CreateObject(kRoomGroup, anchor);
    anchor->SetTag(tag->get<std::string>());
  }
  // The shared prefix goes before every path and is no part itself.
  const std::string prefix = settings.value("m_ObjKyotsuPass", std::string());
  for (const auto& [key, value] : settings.items()) {
    // Part paths are recognised by the end of the key alone, so any setting ending in "Pass" or
    // "Path" makes parts. The prefix setting ends that way too and has to be left out.
    if ((!key.ends_with("Pass") && !key.ends_with("Path")) || key == "m_ObjKyotsuPass") continue;
    // The prefix is joined without a separator, so it must bring its own slash: "Desk/" and
    // "Button1" give "Desk/Button1". Empty paths are skipped, as they would otherwise turn into a
    // part named after the prefix.
    if (value.is_string() && !value.get<std::string>().empty()) AddPart(*anchor, prefix + value.get<std::string>());
    if (value.is_array()) {
      for (const auto& path : value) {
        if (path.is_string() && !path.get<std::string>().empty()) AddPart(*anchor, prefix + path.get<std::string>());
      }
    }
  }
  // Runs last so that the hook can already reach the parts.
  if (row_.roomBuilt) row_.roomBuilt(*this);
}

// Button targets are references within the document: "." when the unit is its root, as in AddUnit,
// and the unit's name when it sits inside a screen, as in Create.
engine::Json UnitHarness::UnitDocument(const engine::Json& settings, const std::string& name, bool root) const {
  const std::string target = root ? "." : name;
  engine::Json component = Merge({{"type", row_.type}}, settings);
  engine::Json components = {component};
  if (row_.ownPlayer) components.push_back({{"type", "SoundPlayer"}, {"m_Clip", "se_crank"}});
  engine::Json buttons = engine::Json::array();
  // Lays the buttons out eight to a row, 110 apart, so that they don't cover each other when
  // tapped. Index 9 lands in the second row at x = -310, y = 190.
  for (std::size_t i = 0; i < row_.handlers.size(); ++i) {
    buttons.push_back(Button(row_.handlers[i], -420.0f + static_cast<float>(i % 8) * 110.0f,
                             300.0f - static_cast<float>(i / 8) * 110.0f, target));
  }
  if (row_.ok) buttons.push_back(Button("OKButton", 0, -500, target));
  engine::Json children = {{{"name", "GrpButtonObj"}, {"rect", FullRect()}, {"children", buttons}}};
  if (row_.dots > 0) {
    engine::Json dots = engine::Json::array();
    // Names start at 1 and must match the ones display() looks up.
    for (int i = 1; i <= row_.dots; ++i) {
      dots.push_back({{"name", "checkImage" + std::to_string(i)},
                      {"rect", Rect(-300.0f + 60.0f * static_cast<float>(i), 600, 40, 40)},
                      {"components", {{{"type", "Image"}, {"m_RaycastTarget", false}}}}});
    }
    children.push_back({{"name", "GuideObj"}, {"rect", FullRect()}, {"children", dots}});
  }
  for (std::size_t i = 0; i < row_.groups.size(); ++i) {
    const std::string& g = row_.groups[i];
    engine::Json group = {{"name", g}, {"rect", FullRect()}};
    // Only the first group gets cells, and display() reads them from that same group.
    if (i == 0 && row_.cells > 0) group["children"] = Cells(g, row_.cells);
    children.push_back(group);
  }
  // Added last, so a path that begins with a group made above goes into that group instead of
  // making a second one.
  for (const auto& path : row_.images) AddImage(children, path);
  return {{"name", name}, {"tag", "UnitShikake"}, {"rect", FullRect()}, {"components", components},
          {"children", children}};
}

// Three layers, later ones winning: the default event, the row's settings, then extra. The default
// is left out when the row lists its own events, since those rows have to set the numbers
// themselves.
engine::Json UnitHarness::Settings(const engine::Json& extra) const {
  const engine::Json own = row_.events.empty() ? engine::Json{{"m_EventNo", kEvent}} : engine::Json::object();
  return Merge(Merge(own, row_.settings), extra);
}

std::vector<int> UnitHarness::events() const { return row_.events.empty() ? std::vector<int>{kEvent} : row_.events; }

// The pass table is static and may still hold values from an earlier test, so it is emptied before
// the row's hook fills in its own.
void UnitHarness::StartOfPlay() {
  App::shikakePass.clear();
  if (row_.startOfPlay) row_.startOfPlay(*this);
}

engine::Object* UnitHarness::Create(const engine::Json& extra, const std::function<void(engine::Json&)>& edit) {
  // The room uses the row's settings only; paths given in extra reach the unit but make no parts.
  // It is built before the unit, so the parts exist when the unit is instantiated, and it is kept
  // when a second unit is created.
  if (!roomBuilt_) BuildRoom(row_.settings);
  engine::Json unitDoc = UnitDocument(Settings(extra));
  // Last chance to change the document before the engine builds objects from it.
  if (edit) edit(unitDoc);
  const engine::Json screen = {{"name", "Screen900"}, {"rect", FullRect()}, {"children", {unitDoc}}};
  engine::Object* root = game_->engine().content().InstantiateJson(game_->world(), screen, "Screen900.json",
                                                                   game_->Find("Screens"));
  // What was instantiated is the screen, so the unit itself is looked up below it.
  return root ? unit() : nullptr;
}

void UnitHarness::MoveEnd() {
  engine::Object* screen = game_->Find(kScreen);
  if (screen == nullptr) return;
  for (engine::Object* child : screen->Children()) {
    // Sent to each tagged direct child of the screen; the optional receiver allows units that
    // don't handle the message.
    if (child->CompareTag("UnitShikake")) game_->world().Send(child, "MoveEnd", {}, engine::Receiver::Optional);
  }
}

// Puts a further unit on the screen that Create made, and gives null without one. It sends
// "MoveEnd" to the new unit alone, so units already there don't get it twice.
engine::Object* UnitHarness::AddUnit(const std::string& name, const engine::Json& extra) {
  engine::Object* screen = game_->Find(kScreen);
  if (screen == nullptr) return nullptr;
  const engine::Json doc = UnitDocument(Settings(extra), name, true);
  engine::Object* unit = game_->engine().content().InstantiateJson(game_->world(), doc, name + ".json", screen);
  if (unit != nullptr) game_->world().Send(unit, "MoveEnd", {}, engine::Receiver::Optional);
  return unit;
}

engine::Object* UnitHarness::Arrive(const engine::Json& extra) {
  engine::Object* u = Create(extra);
  MoveEnd();
  // Drops what was recorded during creation and arrival, so tests count from the first press.
  timeline_.clear();
  return u;
}

bool UnitHarness::Press(std::string_view handler) {
  return game_->Tap(std::string(kUnit) + "/GrpButtonObj/" + std::string(handler)).fired;
}

// The mark is taken before the press, so earlier unlocks don't count. Exactly one unlock is
// required: a second one from the same press fails as well.
bool UnitHarness::Solves() {
  const std::size_t from = mark();
  return Ok() && Count("UnlockLockImage", from) == 1;
}

void UnitHarness::Wait() {
  if (row_.animation > 0) Advance(row_.animation);
  // One more frame after the animation time lets work that is due right at its end still run.
  Frames(1);
}

void UnitHarness::Enter(const std::vector<std::string>& input) {
  for (const auto& h : input) {
    // A press that doesn't fire marks the test as failed, but the rest of the sequence is still
    // entered.
    EXPECT_TRUE(Press(h)) << h;
    Wait();
  }
}

// Destroys the screen but not the room, so the parts keep the state the unit left them in and a
// later Create meets them like that.
void UnitHarness::Leave() {
  if (engine::Object* screen = game_->Find(kScreen)) game_->world().Destroy(screen);
  Frames(1);
}

engine::Object* UnitHarness::unit() const {
  engine::Object* o = game_->Find(kUnit);
  // An object marked for destruction may still be found, so it is treated as gone already.
  return o && !o->destroying() ? o : nullptr;
}

engine::Object* UnitHarness::group() const {
  engine::Object* u = unit();
  return u ? u->Find("GrpButtonObj") : nullptr;
}

// Matches the end of the path, first added first, so "Button1" finds "Buttons/Button1". A very
// short name may match an unintended part.
engine::Object* UnitHarness::part(std::string_view name) const {
  for (const auto& p : parts_) {
    if (p.path.ends_with(name)) return p.object.get();
  }
  return nullptr;
}

engine::Color32 UnitHarness::color(const engine::Object* p) const {
  const auto* r = p ? p->GetComponent<engine::Renderer>() : nullptr;
  // Fully transparent black stands for a missing part or renderer, which differs from the opaque
  // authored colour.
  return r ? engine::ToColor32(r->material().color()) : engine::Color32{0, 0, 0, 0};
}

Display UnitHarness::display() const {
  Display d;
  for (const auto& p : parts_) {
    d.parts.push_back(color(p.object.get()));
    const engine::Object* o = p.object.get();
    // A lost part still gets an entry, so that index i means the same part in parts, poses and
    // parts_.
    d.poses.push_back(o ? Pose{o->transform().localPosition(), o->transform().localRotation()} : Pose{});
  }
  const engine::Object* u = unit();
  const engine::Object* cells = u && row_.cells > 0 && !row_.groups.empty() ? u->Find(row_.groups.front()) : nullptr;
  for (const engine::Object* cell : cells ? cells->Children() : std::vector<engine::Object*>{}) {
    // A cell shows either its text or, for images, the sprite name, so both kinds compare as plain
    // strings.
    if (const auto* text = cell->GetComponent<engine::Text>()) d.cells.push_back(text->text());
    else if (const auto* image = cell->GetComponent<engine::Image>()) d.cells.push_back(image->sprite().name);
  }
  for (const auto& path : row_.images) {
    const engine::Object* o = u ? u->Find(path) : nullptr;
    // Keeps the list as long as row_.images, so that two displays can be compared entry by entry.
    if (o == nullptr) {
      d.images.push_back("none");
      continue;
    }
    const auto* image = o->GetComponent<engine::Image>();
    // Rounded first because the cast to int cuts off the fraction: 89.9999 would otherwise read as
    // 89. The remainder further down turns a full 360 into 0.
    const float z = engine::NormalizeAngle(std::round(o->transform().localEulerAngles().z));
    d.images.push_back(std::string(o->activeSelf() ? "on " : "off ") + (image ? image->sprite().name : "-") +
                       " z=" + std::to_string(static_cast<int>(z) % 360));
  }
  const engine::Object* guide = u ? u->Find("GuideObj") : nullptr;
  d.guideShown = guide != nullptr && guide->activeSelf();
  // Without a guide object the dot lists stay empty rather than being filled with blanks.
  for (int i = 1; i <= row_.dots && guide; ++i) {
    const engine::Object* dot = guide->Find("checkImage" + std::to_string(i));
    const auto* image = dot ? dot->GetComponent<engine::Image>() : nullptr;
    d.dots.push_back(image ? image->color32() : engine::Color32{0, 0, 0, 0});
    d.dotScales.push_back(dot ? dot->transform().localScale().x : 0.0f);
  }
  return d;
}

// Pass a mark taken earlier as from to get only the messages since then; a from past the end gives
// an empty list.
std::vector<std::string> UnitHarness::Texts(std::size_t from) const {
  std::vector<std::string> out;
  for (std::size_t i = from; i < timeline_.size(); ++i) out.push_back(timeline_[i].Text());
  return out;
}

int UnitHarness::Count(std::string_view message, std::size_t from) const {
  int n = 0;
  for (std::size_t i = from; i < timeline_.size(); ++i) n += timeline_[i].message == message ? 1 : 0;
  return n;
}

// Counts over the whole sound log, not from a mark, so a test that wants the plays of one step has
// to compare two calls.
int UnitHarness::ownPlays() const {
  int n = 0;
  for (const auto& e : game_->engine().audio().soundLog()) {
    n += e.kind == engine::SoundEvent::Kind::Play && e.object == kUnit ? 1 : 0;
  }
  return n;
}

::testing::AssertionResult UnitHarness::PartsAtRest() const {
  for (const auto& p : parts_) {
    const engine::Object* o = p.object.get();
    if (o == nullptr) return ::testing::AssertionFailure() << p.path << " is gone";
    const auto& t = o->transform();
    // Rows whose parts may turn skip the rotation check by treating the turn as exact; position
    // and scale are still compared.
    const float turn = row_.turns ? 1.0f : std::abs(glm::dot(t.localRotation(), p.rotation));
    if (!Near(t.localPosition(), p.position) || !Near(t.localScale(), p.scale) || turn < 1.0f - 1e-5f) {
      const glm::vec3 at = t.localPosition();
      return ::testing::AssertionFailure() << p.path << " stands at (" << at.x << ", " << at.y << ", " << at.z
                                           << ") scale " << t.localScale().x << ", turned " << turn;
    }
  }
  return ::testing::AssertionSuccess();
}

std::vector<std::string> UnitHarness::NewErrors() {
  std::vector<std::string> all = game_->Errors();
  // Returns only what was added since the last call: with 3 seen and 5 in the list, the last 2.
  // The min keeps the start within the list if it has become shorter.
  std::vector<std::string> out(all.begin() + static_cast<std::ptrdiff_t>(std::min(errorsSeen_, all.size())), all.end());
  errorsSeen_ = all.size();
  return out;
}

}  // namespace game::test

// Templates, settings, references and data tables read from content JSON.
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/engine.hpp"

namespace engine {
namespace {

using Lines = std::vector<std::string>;
// Builds objects and tables from JSON, inline or from the test content folder, and checks either
// the values that arrive or, for a bad document, a null result with a logged file and path and an
// empty world. The fixture registers two component types by name: one holds settings to read back,
// the other writes its lifecycle hooks to a journal. The engine creates those components itself,
// so they reach the journal through this global pointer, which the fixture sets before any
// component exists and clears on teardown.
std::vector<std::string>* g_journal = nullptr;

class Rec : public Behaviour {
 public:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Note(const char* hook) const {
    // The name is read when the hook runs, giving entries such as "Awake:Knob". An override of a
    // placed template's name therefore shows here only if it was applied before the hook.
    if (g_journal) g_journal->push_back(std::string(hook) + ":" + gameObject().name());
  }
};

// A record nested in settings, both alone and in a list. Describe ties JSON keys to fields: a key
// it does not list is an "unknown field" fault, and a listed key absent from the JSON leaves the
// initialiser's value.
struct Point {
  int n = 0;
  std::string s;
  glm::vec2 at{0.0f};
  static void Describe(Fields<Point>& f) {
    f("n", &Point::n);
    f("s", &Point::s);
    f("at", &Point::at);
  }
};

// Read from JSON as a number, so the order matters: 2 gives Fast.
enum class Mode { Off, Slow, Fast };

// Carries one or more fields for the kinds of value the tests read: scalars, vectors, colours,
// lists, records, an enum and references. The settings are filled in before Awake runs.
class Knobs : public Behaviour {
 public:
  bool m_Flag = false;
  int m_Count = 0;
  float m_Speed = 0;
  std::string m_Text;
  glm::vec3 m_Pos{0.0f};
  Color m_Tint;
  Color32 m_Tint32;
  std::vector<int> m_List;
  std::array<float, 2> m_Pair{};
  Point m_Point;
  std::vector<Point> m_Points;
  Mode m_Mode = Mode::Off;
  Ref m_Self, m_Child, m_Scene, m_Tagged;
  // Refers to a component, though the JSON still names an object. That object must carry a Rec,
  // otherwise the document fails with "has no component".
  CRef<Rec> m_Rec;
  std::vector<Ref> m_Refs;
  TemplateRef m_Template;
  // Not a setting: Awake writes it, so it has no entry in Describe.
  bool refsSetInAwake = false;

  // The strings are the JSON keys. A key with no entry here is an "unknown setting" fault that
  // rejects the whole document, so a new field needs a line of its own before JSON can set it.
  static void Describe(TypeInfo<Knobs>& t) {
    t.Setting("m_Flag", &Knobs::m_Flag);
    t.Setting("m_Count", &Knobs::m_Count);
    t.Setting("m_Speed", &Knobs::m_Speed);
    t.Setting("m_Text", &Knobs::m_Text);
    t.Setting("m_Pos", &Knobs::m_Pos);
    t.Setting("m_Tint", &Knobs::m_Tint);
    t.Setting("m_Tint32", &Knobs::m_Tint32);
    t.Setting("m_List", &Knobs::m_List);
    t.Setting("m_Pair", &Knobs::m_Pair);
    t.Setting("m_Point", &Knobs::m_Point);
    t.Setting("m_Points", &Knobs::m_Points);
    t.Setting("m_Mode", &Knobs::m_Mode);
    t.Setting("m_Self", &Knobs::m_Self);
    t.Setting("m_Child", &Knobs::m_Child);
    t.Setting("m_Scene", &Knobs::m_Scene);
    t.Setting("m_Tagged", &Knobs::m_Tagged);
    t.Setting("m_Rec", &Knobs::m_Rec);
    t.Setting("m_Refs", &Knobs::m_Refs);
    t.Setting("m_Template", &Knobs::m_Template);
  }
  // Samples the reference at this moment, because a check after instantiation could not tell
  // whether it was resolved before or after Awake.
  void Awake() override { refsSetInAwake = static_cast<bool>(m_Self); }
};

struct RoomRow {
  int id = 0;
  std::string label;
  glm::vec2 at{0.0f};
  static void Describe(Fields<RoomRow>& f) {
    f("id", &RoomRow::id);
    f("label", &RoomRow::label);
    f("at", &RoomRow::at);
  }
};

// The component of `o`; a missing one fails the test instead of dereferencing null.
template <class T>
T& Comp(Object* o) {
  // A null object, such as the result of a failed Find, ends up on the same path as a missing
  // component.
  T* c = o ? o->GetComponent<T>() : nullptr;
  if (c == nullptr) throw std::logic_error("missing component");
  return *c;
}

EngineConfig TestContent() {
  EngineConfig config;
  // Resource names are resolved below this folder with the extension added, so "engine/Door" is
  // read from engine/Door.json.
  config.contentRoot = std::string(ESCAPE_SOURCE_DIR) + "/tests/content";
  return config;
}

class ContentTest : public ::testing::Test {
 protected:
  ContentTest() : engine(TestContent()) {
    g_journal = &journal;
    // The string is what a document writes under "type"; a name that is not registered is an
    // "unknown component type" fault.
    engine.registry().Add<Rec>("Rec");
    engine.registry().Add<Knobs>("Knobs");
  }
  // A destructor's body runs before the members are destroyed, so hooks called while the engine is
  // torn down find null and record nothing.
  ~ContentTest() override { g_journal = nullptr; }

  World& world() { return engine.world(); }
  Content& content() { return engine.content(); }
  // The label takes the place of a file name in logged faults, which is why the expected messages
  // start with "inline.json: ".
  Object* Spawn(const std::string& json, const char* label = "inline.json") {
    return content().InstantiateJson(world(), Json::parse(json), label);
  }

  std::string LogText() { return engine.log().Text(); }

  // Declared before the engine and so destroyed after it.
  std::vector<std::string> journal;
  Engine engine;
};

TEST_F(ContentTest, SettingsAreReadByFieldName) {
  // These objects must exist before the document is instantiated, since a scene path or tag that
  // finds nothing is a fault, not a reference left for later.
  Object* stage = world().CreateObject("Stage");
  Object* spot = world().CreateObject("Spot", stage);
  Object* lamp = world().CreateObject("Lamp");
  lamp->SetTag("Lamp");

  // References come in three forms. A "ref" is a path from the root object here, with "" for the
  // root itself; a "scene" is a path from the top of the world; a "tag" finds an object already in
  // the world, like Lamp, or one created by this same document, like InTree.
  Object* root = Spawn(R"({"name": "Root", "components": [{"type": "Knobs",
      "m_Flag": true, "m_Count": 7, "m_Speed": 2, "m_Text": "hello", "m_Pos": [1, -2.5, 3],
      "m_Tint": [255, 0, 51, 128], "m_Tint32": [1, 2, 3], "m_List": [3, 1, 2], "m_Pair": [0.5, 4],
      "m_Point": {"n": 4, "at": [1, 2]},
      "m_Points": [{"n": 1, "s": "a"}, {"s": "b", "at": [0, 9]}],
      "m_Mode": 2,
      "m_Self": {"ref": ""}, "m_Child": {"ref": "Kid/Grand"}, "m_Scene": {"scene": "Stage/Spot"},
      "m_Tagged": {"tag": "Lamp"}, "m_Rec": {"ref": "Kid"},
      "m_Refs": [{"ref": "Kid"}, null, {"tag": "InTree"}],
      "m_Template": {"template": "engine/Door"}}],
      "children": [{"name": "Kid", "components": [{"type": "Rec"}],
                    "children": [{"name": "Grand", "tag": "InTree"}]}]})");
  ASSERT_NE(root, nullptr) << LogText();
  const Knobs& k = Comp<Knobs>(root);
  Object* kid = root->Find("Kid");
  Object* grand = root->Find("Kid/Grand");
  EXPECT_TRUE(k.m_Flag);
  EXPECT_EQ(k.m_Count, 7);
  EXPECT_FLOAT_EQ(k.m_Speed, 2.0f);
  EXPECT_EQ(k.m_Text, "hello");
  EXPECT_EQ(k.m_Pos, glm::vec3(1, -2.5f, 3));
  EXPECT_FLOAT_EQ(k.m_Tint.r, 1.0f);
  EXPECT_FLOAT_EQ(k.m_Tint.g, 0.0f);
  // Channels are written as 0 to 255 and divided by 255, so 51 becomes 0.2.
  EXPECT_FLOAT_EQ(k.m_Tint.b, 0.2f);
  EXPECT_FLOAT_EQ(k.m_Tint.a, 128.0f / 255.0f);
  // The JSON gives three channels; the missing alpha becomes 255.
  EXPECT_EQ(k.m_Tint32, (Color32{1, 2, 3, 255}));
  EXPECT_EQ(k.m_List, (std::vector<int>{3, 1, 2}));
  EXPECT_EQ(k.m_Pair, (std::array<float, 2>{0.5f, 4.0f}));
  EXPECT_EQ(k.m_Point.n, 4);
  EXPECT_EQ(k.m_Point.at, glm::vec2(1, 2));
  ASSERT_EQ(k.m_Points.size(), 2u);
  EXPECT_EQ(k.m_Points[0].n, 1);
  EXPECT_EQ(k.m_Points[0].s, "a");
  EXPECT_EQ(k.m_Points[1].n, 0);  // absent fields keep their defaults
  EXPECT_EQ(k.m_Points[1].at, glm::vec2(0, 9));
  EXPECT_EQ(k.m_Mode, Mode::Fast);
  EXPECT_EQ(k.m_Self, root);
  EXPECT_EQ(k.m_Child, grand);
  EXPECT_EQ(k.m_Scene, spot);
  EXPECT_EQ(k.m_Tagged, lamp);
  EXPECT_EQ(k.m_Rec.get(), kid->GetComponent<Rec>());
  ASSERT_EQ(k.m_Refs.size(), 3u);
  EXPECT_EQ(k.m_Refs[0], kid);
  // A null entry is kept as an empty reference instead of being dropped, so the entry after it
  // stays at index 2.
  EXPECT_FALSE(k.m_Refs[1]);
  EXPECT_EQ(k.m_Refs[2], grand);
  EXPECT_EQ(k.m_Template.name, "engine/Door");
  EXPECT_TRUE(k.refsSetInAwake);
  EXPECT_EQ(engine.log().ErrorCount(), 0u);
}

TEST_F(ContentTest, BadDocumentsNameTheFileAndJsonPathAndYieldNothing) {
  struct Case {
    const char* doc;
    const char* where;  // "file: path"
    const char* what;
  };
  // Many cases put a valid Rec beside the fault: if any part of the tree were created, its hooks
  // would show up in the journal. Paths count from zero and go as deep as the fault does, so a bad
  // colour channel is named as m_Tint/1, while an array of the wrong length is named as m_Pos
  // itself.
  const Case cases[] = {
      {R"([1, 2])", "inline.json: /", "expected an object"},
      {R"({"components": [{"type": "Rec"}, {"type": "Nope"}]})", "inline.json: /components/1/type",
       "unknown component type 'Nope'"},
      {R"({"components": [{"type": "Rec"}, {"type": "Knobs", "m_Nope": 1}]})", "inline.json: /components/1/m_Nope",
       "unknown setting"},
      {R"({"components": [{"type": "Rec"}, {"type": "Knobs", "m_Count": "three"}]})",
       "inline.json: /components/1/m_Count", "expected an integer"},
      {R"({"components": [{"type": "Knobs", "m_Flag": 1}, {"type": "Rec"}]})", "inline.json: /components/0/m_Flag",
       "expected a boolean"},
      {R"({"components": [{"type": "Knobs", "m_Points": [{"n": 1}, {"n": "x"}]}]})",
       "inline.json: /components/0/m_Points/1/n", "expected an integer"},
      {R"({"components": [{"type": "Knobs", "m_Point": {"q": 1}}]})", "inline.json: /components/0/m_Point/q",
       "unknown field"},
      {R"({"components": [{"type": "Knobs", "m_Tint": [255, 300, 0, 0]}]})", "inline.json: /components/0/m_Tint/1",
       "colour channel"},
      {R"({"components": [{"type": "Knobs", "m_Pos": [1, 2]}]})", "inline.json: /components/0/m_Pos",
       "array of 3 numbers"},
      {R"({"components": [{"type": "Rec"}], "children": [{"name": "C",
          "components": [{"type": "Knobs", "m_Self": {"ref": "Nope"}}]}]})",
       "inline.json: /children/0/components/0/m_Self", "no object at 'Nope'"},
      {R"({"components": [{"type": "Rec"}, {"type": "Knobs", "m_Tagged": {"tag": "Nobody"}}]})",
       "inline.json: /components/1/m_Tagged", "no object tagged 'Nobody'"},
      {R"({"components": [{"type": "Rec"}, {"type": "Knobs", "m_Tagged": {"tag": ""}}]})",
       "inline.json: /components/1/m_Tagged", "no object tagged ''"},
      {R"({"components": [{"type": "Rec"}, {"type": "Knobs", "m_Scene": {"scene": "Nowhere/X"}}]})",
       "inline.json: /components/1/m_Scene", "no object at 'Nowhere/X'"},
      {R"({"components": [{"type": "Knobs", "m_Rec": {"ref": ""}}]})", "inline.json: /components/0/m_Rec",
       "has no component"},
      {R"({"components": [{"type": "Knobs", "m_Self": {"path": "x"}}]})", "inline.json: /components/0/m_Self",
       "expected an object reference"},
      {R"({"components": [{"type": "Knobs", "m_Template": {"template": "engine/NoSuch"}}]})",
       "inline.json: /components/0/m_Template/template", "no template 'engine/NoSuch'"},
      {R"({"components": [{"type": "Rec"}], "children": [{"template": "engine/NoSuch"}]})",
       "inline.json: /children/0/template", "no template 'engine/NoSuch'"},
      {R"({"components": [{"type": "Rec"}], "children": [{"template": "engine/Door", "speed": 2}]})",
       "inline.json: /children/0/speed", "a placed template takes only"},
      {R"({"components": [{"type": "Rec"}], "colour": 1})", "inline.json: /colour", "unknown object key"},
      {R"({"components": [{"type": "Rec"}], "transform": {"position": [1, 2, 3], "spin": 1}})",
       "inline.json: /transform/spin", "unknown transform key"},
      {R"({"components": [{"type": "Rec"}], "children": {"name": "C"}})", "inline.json: /children",
       "expected an array"},
      {R"({"name": 5, "components": [{"type": "Rec"}]})", "inline.json: /name", "expected a string"},
      // Faults inside a placed template name that template's file.
      {R"({"components": [{"type": "Rec"}], "children": [{"template": "engine/BadInner"}]})",
       "engine/BadInner.json: /components/1/m_Nope", "unknown setting"},
      {R"({"components": [{"type": "Rec"}], "children": [{"template": "engine/Loop"}]})",
       "engine/Loop.json: /children/0/template", "template 'engine/Loop' places itself (engine/Loop -> engine/Loop)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.doc);
    journal.clear();
    // The cases share one log, and some expect the same text, such as "expected an integer"; a
    // message left over from an earlier case would satisfy the check.
    engine.log().Clear();
    EXPECT_EQ(Spawn(c.doc), nullptr);
    // The added ": " pins the end of the path. Without it, an expected "/components/0/m_Tint"
    // would also match a fault logged at "/components/0/m_Tint/1".
    EXPECT_TRUE(engine.log().Contains(std::string(c.where) + ": ")) << LogText();
    EXPECT_TRUE(engine.log().Contains(c.what));
    EXPECT_EQ(journal, Lines{}) << "a lifecycle hook ran";
    EXPECT_TRUE(world().roots().empty());
  }
  // Some hooks, Start among them, may run only when a frame is stepped, so an object left behind
  // by a case could still reveal itself here.
  engine.Frames(1);
  EXPECT_EQ(journal, Lines{});
}

TEST_F(ContentTest, FilesAreReadByResourceNameOnlyInsideTheContentFolder) {
  EXPECT_EQ(content().Instantiate(world(), "engine/Malformed"), nullptr);
  EXPECT_TRUE(engine.log().Contains("engine/Malformed.json: /components/1: "));
  EXPECT_EQ(content().Instantiate(world(), "engine/NoSuchFile"), nullptr);
  EXPECT_TRUE(engine.log().Contains("engine/NoSuchFile.json: file not found"));

  // The rule concerns the form of the name, not where it leads: "engine/../engine/Door" would
  // still end up inside the folder, yet it is refused like the name that climbs out of it.
  for (const char* name : {"../content/engine/Door", "engine/../engine/Door", "./engine/Door", "/engine/Door",
                           "engine\\Door", "engine//Door", ""}) {
    SCOPED_TRACE(name);
    engine.log().Clear();
    EXPECT_FALSE(content().PathOf(name));
    EXPECT_FALSE(content().Exists(name));
    EXPECT_FALSE(content().ReadBytes(name, ".json"));
    EXPECT_EQ(content().Instantiate(world(), name), nullptr);
    EXPECT_FALSE(content().Table<RoomRow>(name));
    EXPECT_TRUE(engine.log().Contains("is not a valid resource name"));
  }
  EXPECT_TRUE(world().roots().empty());
  EXPECT_EQ(journal, Lines{});

  // The same file under its plain name loads, which shows that the refusals above came from the
  // spelling and not from a missing file.
  Object* door = content().Instantiate(world(), "engine/Door");
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->Find("Knob")->transform().localPosition(), glm::vec3(0.5f, 1, 0));
}

TEST_F(ContentTest, TemplatePlacedInsideAnotherTakesItsOverrides) {
  // Both children place the same template. The first overrides name, tag and active state, the
  // second only the transform, so what one leaves out shows the template's own value in that copy.
  Object* hall = Spawn(R"({"name": "Hall",
      "components": [{"type": "Knobs", "m_Child": {"ref": "FrontDoor/Knob"}}],
      "children": [{"template": "engine/Door", "name": "FrontDoor", "tag": "Front", "active": false},
                   {"template": "engine/Door", "transform": {"position": [4, 0, 0]}}]})");
  ASSERT_NE(hall, nullptr);
  Object* front = hall->Find("FrontDoor");
  // The second copy keeps the name from the template's file, which makes it distinct from
  // FrontDoor in the lookup.
  Object* back = hall->Find("Door");
  ASSERT_TRUE(front && back);
  EXPECT_FALSE(front->activeSelf());
  EXPECT_EQ(front->tag(), "Front");
  EXPECT_TRUE(back->activeSelf());
  EXPECT_EQ(back->tag(), "DoorTag");
  EXPECT_EQ(back->transform().localPosition(), glm::vec3(4, 0, 0));
  // Each copy's references stay inside that copy; the outer ones see the overridden names.
  EXPECT_EQ(Comp<Knobs>(front).m_Self, front);
  EXPECT_EQ(Comp<Knobs>(front).m_Child, front->Find("Knob"));
  EXPECT_EQ(Comp<Knobs>(back).m_Self, back);
  EXPECT_EQ(Comp<Knobs>(back).m_Child, back->Find("Knob"));
  // The outer path uses the overridden name, so overrides have to be applied before references are
  // resolved; resolved earlier, "FrontDoor/Knob" would find nothing and the document would fail.
  EXPECT_EQ(Comp<Knobs>(hall).m_Child, front->Find("Knob"));
  // The overrides are in place before Awake; the hidden copy gets no OnEnable.
  EXPECT_EQ(journal, (Lines{"Awake:FrontDoor", "Awake:Knob", "Awake:Door", "Awake:Knob", "OnEnable:Door",
                            "OnEnable:Knob"}));
}

TEST_F(ContentTest, DataTableRowsAreRecords) {
  const auto* table = content().Table<RoomRow>("engine/Table");
  ASSERT_TRUE(table);
  ASSERT_EQ(table->rows.size(), 2u);
  EXPECT_EQ(table->rows[0].id, 1);
  EXPECT_EQ(table->rows[0].label, "hall");
  EXPECT_EQ(table->rows[0].at, glm::vec2(1.5f, 2));
  EXPECT_EQ(table->rows[1].label, "attic");
  EXPECT_EQ(engine.log().ErrorCount(), 0u);
  // Compares pointers, not contents: the second lookup must return the very table that the first
  // one built.
  EXPECT_EQ(content().Table<RoomRow>("engine/Table"), table) << "read once and kept";

  // The file exists and loads as a template, but it has no usable "sheets", so it gives null and a
  // fault at that path instead of an empty table.
  EXPECT_FALSE(content().Table<RoomRow>("engine/Door"));
  EXPECT_TRUE(engine.log().Contains("engine/Door.json: /sheets: "));
  EXPECT_FALSE(content().Table<RoomRow>("engine/NoSuchTable"));
  // Asked twice on purpose: the failure is remembered, so the count below stays at one.
  EXPECT_FALSE(content().Table<RoomRow>("engine/NoSuchTable"));
  EXPECT_EQ(engine.log().Count("engine/NoSuchTable.json: file not found"), 1u);
}

// One bad row costs only itself: the others are kept at their places, and the fault is logged
// once however often the table is looked up.
TEST_F(ContentTest, ABadDataTableRowIsSkippedAndLoggedOnce) {
  for (int lookup = 0; lookup < 3; ++lookup) {
    const auto* table = content().Table<RoomRow>("engine/BadTable");
    ASSERT_TRUE(table);
    ASSERT_EQ(table->rows.size(), 2u);
    EXPECT_EQ(table->rows[0].id, 1);
    EXPECT_EQ(table->rows[1].id, 4);
    // Holds the place in the source list of each row that was kept. Rows 1 and 2 are skipped, so
    // rows[1] came from place 3.
    EXPECT_EQ(table->positions, (std::vector<std::size_t>{0, 3}));
    EXPECT_EQ(table->AtPosition(0), &table->rows[0]);
    // AtPosition takes a place in the source list, not an index into rows: 3 gives rows[1], while
    // 1, a skipped row, and 4, which is not among the positions, give null.
    EXPECT_EQ(table->AtPosition(1), nullptr);
    EXPECT_EQ(table->AtPosition(3), &table->rows[1]);
    EXPECT_EQ(table->AtPosition(4), nullptr);
  }
  EXPECT_EQ(engine.log().Count("engine/BadTable.json: /sheets/0/list/1/id: "), 1u);
  // Faults are numbered by place in the source list too, so this row is 2 although no such index
  // exists in rows. A misspelt key costs the whole row, not just the field.
  EXPECT_EQ(engine.log().Count("engine/BadTable.json: /sheets/0/list/2/idd: unknown field; the row is skipped"), 1u);
  // Two faults in total after three lookups: one for each skipped row, none repeated.
  EXPECT_EQ(engine.log().ErrorCount(), 2u);
}

}  // namespace
}  // namespace engine

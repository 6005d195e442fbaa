/*
 * Checks the UI from the outside: small JSON documents are instantiated in an Engine, screen
 * points are pressed, dragged and tapped, and the results are compared with rects and messages
 * worked out by hand. The node helpers build the documents for the tap tests, whose buttons send
 * their own names to a Recorder component found by its tag. The Recorder's lists then show which
 * handlers ran and in what order. The remaining tests cover rects under canvas scaling, errors in
 * content, layout after changes, pictures, sliders and scroll views. Screen coordinates start at
 * the lower left corner, with y growing upward.
 */
#include "engine/ui/ui.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/slider.hpp"

namespace engine {
namespace {

// Takes the messages that the buttons and sliders of the fixtures send.
class Recorder : public Behaviour {
 public:
  // The strings are the names that handlers in the JSON put under "message", so renaming one here
  // breaks the documents below without a compile error. "NoSuchOperation" must stay absent,
  // because one test needs a message that nothing answers.
  static void Describe(TypeInfo<Recorder>& t) {
    t.Message("Hit", &Recorder::Hit);
    t.Message("Value", &Recorder::Value);
    t.Message("Count", &Recorder::Count);
    t.Message("Flag", &Recorder::Flag);
    t.Message("Bare", &Recorder::Bare);
    t.Message("Abort", &Recorder::Abort);
  }
  // Takes the sender's name as its argument, so one method can serve every button and the list
  // still tells which of them fired.
  void Hit(std::string who) { calls.push_back(who); }
  void Value(float v) { values.push_back(v); }
  void Count(int n) { calls.push_back("count " + std::to_string(n)); }
  void Flag(bool b) { calls.push_back(b ? "flag on" : "flag off"); }
  void Bare() { calls.push_back("bare"); }
  // Sending to a tag that no object carries ends the call at that statement, so the entry after it
  // must not appear in the calls. The handler test looks for the tag in the log and for the
  // missing entry.
  void Abort() {
    SendToTag("NobodyCarriesThis", "Hit", std::string("never"));
    calls.push_back("after the abort");
  }

  std::vector<std::string> calls;
  // Kept apart from the calls, so a test that mixes float messages with others checks the order
  // within each list but not between the two.
  std::vector<float> values;
};

// Builds one entry of an event list such as m_OnClick, aimed at the fixture's recorder through its
// tag. A null argument leaves the "arg" key out altogether, which is how "Bare" is sent with no
// argument at all.
Json Handler(const std::string& message, const Json& arg = nullptr) {
  Json h = {{"target", {{"tag", "Recorder"}}}, {"message", message}};
  if (!arg.is_null()) h["arg"] = arg;
  return h;
}

// An image of the tap fixtures: transparent, 100 x 100 around the canvas centre by default.
struct Node {
  // The tests fill this struct with designated initialisers, which C++ accepts only in declaration
  // order. Moving a field can therefore stop the cases below from compiling.
  std::string name;
  bool button = false;
  // Matters only together with the button flag, since ToJson writes it into the Button component
  // and a node without a button has none.
  bool interactable = true;
  bool takesTaps = true;
  bool active = true;
  // The offset of the centre from the parent's centre, with y upward. On the 400 x 400 screen a
  // top-level node at {-100, 100} with size {50, 20} covers x 75..125 and y 290..310.
  glm::vec2 pos{0.0f};
  glm::vec2 size{100.0f};
  std::vector<Node> children = {};
};

// Turns a node and, by recursion, everything below it into an object document. Children keep their
// order, and that order decides which of two overlapping siblings lies on top.
Json ToJson(const Node& n) {
  // The alpha of 0 makes the image invisible while it can still be hit. Whether it takes a tap
  // depends on m_RaycastTarget and not on what can be seen, and the blocker cases rest on that.
  Json components =
      Json::array({{{"type", "Image"}, {"m_RaycastTarget", n.takesTaps}, {"m_Color", {255, 255, 255, 0}}}});
  // The click handler carries the node's own name, so the recorder's calls can be compared
  // directly with node names.
  if (n.button) {
    components.push_back({{"type", "Button"},
                          {"m_Interactable", n.interactable},
                          {"m_OnClick", Json::array({Handler("Hit", n.name)})}});
  }
  Json j = {{"name", n.name},
            {"active", n.active},
            {"rect", {{"anchoredPosition", {n.pos.x, n.pos.y}}, {"sizeDelta", {n.size.x, n.size.y}}}},
            {"components", components},
            {"children", Json::array()}};
  for (const auto& c : n.children) j["children"].push_back(ToJson(c));
  return j;
}

// A canvas of one unit per pixel.
Json CanvasJson(const std::string& name, const std::vector<Node>& nodes, int order = 0) {
  // The order is the canvas's rank among canvases. Within the canvas the nodes stack by their
  // place in the list, the last one on top.
  Json j = {{"name", name},
            {"components",
             {{{"type", "Canvas"}, {"m_SortingOrder", order}},
              {{"type", "CanvasScaler"}, {"m_Mode", "ConstantPixelSize"}}}},
            {"children", Json::array()}};
  for (const auto& n : nodes) j["children"].push_back(ToJson(n));
  return j;
}

// The content root points into the source tree through a macro that the build must define, so the
// tests find their pictures whatever the working directory is.
EngineConfig Config(int width, int height) {
  EngineConfig config;
  config.contentRoot = std::string(ESCAPE_SOURCE_DIR) + "/tests/content/ui";
  config.device.screenWidth = width;
  config.device.screenHeight = height;
  return config;
}

// Gives each test a fresh engine with one recorder that carries the tag used by Handler. The
// recorder is made in the constructor, so it is there before a test loads its first canvas. It
// sits on no canvas itself, which the TapObject test uses as an error case.
class UiTest : public ::testing::Test {
 protected:
  explicit UiTest(int width = 400, int height = 400) : engine(Config(width, height)) {
    engine.registry().Add<Recorder>("Recorder");
    Object* r = engine.world().CreateObject("Recorder");
    r->SetTag("Recorder");
    recorder = r->AddComponent<Recorder>();
  }

  // Reports a failed load together with the log, then still returns the null pointer. GoogleTest's
  // fatal ASSERT macros cannot be used in a function that returns a value, so the caller has to
  // assert on the result before using it.
  Object* Load(const Json& doc) {
    Object* o = engine.content().InstantiateJson(engine.world(), doc, "fixture.json");
    EXPECT_NE(o, nullptr) << LogText();
    return o;
  }
  std::string LogText() const { return engine.log().Text(); }
  // Maps an empty reference to a fixed text, so a tap that hit nothing can be compared like any
  // other and a failure prints something readable.
  static std::string NameOf(const Ref& r) { return r ? r->name() : std::string("(nothing)"); }

  // Mutable so that the const LogText can reach the log through the engine.
  mutable Engine engine;
  Recorder* recorder = nullptr;
};

// --- Taps -------------------------------------------------------------------------------------

TEST_F(UiTest, TapGoesToTheTopMostImageThatTakesTaps) {
  // A null wantTarget stands for a tap that lands on nothing. Empty wantCalls also means that the
  // result must report that nothing fired. The tap goes to the canvas centre unless a case gives
  // its own point as the last value.
  struct Case {
    const char* what;
    std::vector<Node> nodes;
    const char* wantTarget;
    std::vector<std::string> wantCalls;
    glm::vec2 at{200.0f, 200.0f};
  };
  const Node button{.name = "Button", .button = true};
  // Nodes are listed from bottom to top. The target is the image that was hit, while the call
  // comes from the button that answered, and the two can differ: a tap on Label reports Label but
  // fires Parent. A default node covers 150..250 both ways, so (250, 150) is exactly its lower
  // right corner and still hits, while (20, 20) misses.
  const std::vector<Case> cases = {
      {"a button alone", {button}, "Button", {"Button"}},
      {"a transparent image above blocks it", {button, {.name = "Blocker"}}, "Blocker", {}},
      {"a hidden blocker does not block",
       {button, {.name = "Blocker", .active = false}},
       "Button",
       {"Button"}},
      {"a blocker under a hidden parent does not block",
       {button, {.name = "Holder", .takesTaps = false, .active = false, .children = {{.name = "Blocker"}}}},
       "Button",
       {"Button"}},
      {"an image that takes no taps is transparent to them",
       {button, {.name = "Glass", .takesTaps = false}},
       "Button",
       {"Button"}},
      {"an image below does not block", {{.name = "Below"}, button}, "Button", {"Button"}},
      {"the later sibling wins",
       {{.name = "First", .button = true}, {.name = "Second", .button = true}},
       "Second",
       {"Second"}},
      {"a non-interactable button swallows the tap",
       {{.name = "Under", .button = true}, {.name = "Dead", .button = true, .interactable = false}},
       "Dead",
       {}},
      {"a child lies above its parent and passes the tap up to the parent's button",
       {{.name = "Parent", .button = true, .children = {{.name = "Label"}}}},
       "Label",
       {"Parent"}},
      {"a child with its own button takes it",
       {{.name = "Parent", .button = true, .children = {{.name = "Inner", .button = true}}}},
       "Inner",
       {"Inner"}},
      {"a deep child of an earlier sibling lies below a later sibling",
       {{.name = "Early", .button = true, .children = {{.name = "Deep", .button = true}}},
        {.name = "Late", .button = true}},
       "Late",
       {"Late"}},
      {"a tap beside every image lands on nothing", {button}, nullptr, {}, {20.0f, 20.0f}},
      {"the edge of a rect still counts", {button}, "Button", {"Button"}, {250.0f, 150.0f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Object* canvas = Load(CanvasJson("Canvas", c.nodes));
    ASSERT_NE(canvas, nullptr);
    // The recorder outlives the canvases of the single cases, so its list has to be emptied before
    // each tap.
    recorder->calls.clear();
    const TapResult r = engine.ui().Tap(c.at.x, c.at.y);
    EXPECT_EQ(NameOf(r.target), c.wantTarget ? c.wantTarget : "(nothing)");
    EXPECT_EQ(recorder->calls, c.wantCalls);
    EXPECT_EQ(r.fired, !c.wantCalls.empty());
    // The cases share one engine. A canvas left over from an earlier case would still lie under
    // the next one and could catch a tap meant to land on nothing.
    engine.world().Destroy(canvas);
    engine.Frames(1);
  }
}

TEST_F(UiTest, DisabledImageAndButtonAreSkipped) {
  Object* canvas =
      Load(CanvasJson("Canvas", {{.name = "Under", .button = true}, {.name = "Over", .button = true}}));
  ASSERT_NE(canvas, nullptr);
  Object* over = canvas->Find("Over");
  // The hit test goes by the image. With it disabled, Over's enabled button no longer catches the
  // tap, which falls through to Under.
  over->GetComponent<Image>()->SetEnabled(false);
  EXPECT_EQ(NameOf(engine.ui().Tap(200, 200).target), "Under");

  // With its image back but its button disabled, the tap lands on Over and finds no button.
  over->GetComponent<Image>()->SetEnabled(true);
  over->GetComponent<Button>()->SetEnabled(false);
  const TapResult r = engine.ui().Tap(200, 200);
  EXPECT_EQ(NameOf(r.target), "Over");
  EXPECT_FALSE(r.handler);
  // The one entry comes from the first tap. The second was stopped by Over's image and did not
  // fall through to Under, although Over had no enabled button to answer it.
  EXPECT_EQ(recorder->calls, std::vector<std::string>{"Under"});
}

TEST_F(UiTest, CanvasesStackBySortingOrderThenSceneOrder) {
  // High is loaded first, so by scene order alone it would lie below Low. Only its sorting order
  // of 5 lets Cover win the first tap.
  Object* high = Load(CanvasJson("High", {{.name = "Cover"}}, 5));
  Object* low = Load(CanvasJson("Low", {{.name = "Button", .button = true}}, 0));
  ASSERT_TRUE(high && low);
  EXPECT_EQ(NameOf(engine.ui().Tap(200, 200).target), "Cover");

  high->GetComponent<Canvas>()->SetSortingOrder(0);  // same order: the later canvas is on top
  EXPECT_EQ(NameOf(engine.ui().Tap(200, 200).target), "Button");

  // Order 1 would put Cover back on top, so the tap can reach Button only because the canvas is
  // disabled.
  high->GetComponent<Canvas>()->SetSortingOrder(1);
  high->GetComponent<Canvas>()->SetEnabled(false);  // a disabled canvas neither draws nor blocks
  EXPECT_EQ(NameOf(engine.ui().Tap(200, 200).target), "Button");
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Button", "Button"}));
}

TEST_F(UiTest, TapObjectTapsTheCentreOfItsRectThroughTheSameTest) {
  // The buttons' centres are at (80, 200) and (320, 200). Fade covers the whole screen above both,
  // but takes no taps at first.
  Object* canvas = Load(CanvasJson("Canvas", {{.name = "Left", .button = true, .pos = {-120, 0}},
                                              {.name = "Right", .button = true, .pos = {120, 0}},
                                              {.name = "Fade", .takesTaps = false, .size = {400, 400}}}));
  ASSERT_NE(canvas, nullptr);
  EXPECT_TRUE(engine.ui().TapObject("Canvas/Right").fired);
  EXPECT_EQ(recorder->calls, std::vector<std::string>{"Right"});

  // The fade image starts taking taps: it now gets every tap, and says so.
  canvas->Find("Fade")->GetComponent<Image>()->SetRaycastTarget(true);
  // TapObject sends an ordinary tap to the object's centre and does not call its button directly.
  // An image on top therefore blocks it, and the result names what was hit instead of the object
  // asked for.
  const TapResult blocked = engine.ui().TapObject("Canvas/Left");
  EXPECT_EQ(NameOf(blocked.target), "Fade");
  EXPECT_FALSE(blocked.fired);
  EXPECT_EQ(recorder->calls.size(), 1u);

  // A path that leads to no object and an object that lies on no canvas both come back as an error
  // text in the result.
  EXPECT_FALSE(engine.ui().TapObject("Canvas/Nowhere").error.empty());
  EXPECT_FALSE(engine.ui().TapObject("Recorder").error.empty());  // on no canvas
}

TEST_F(UiTest, TappablesListReachableButtonsWithTheirScreenRects) {
  Object* canvas =
      Load(CanvasJson("Canvas", {{.name = "Free", .button = true, .pos = {-100, 100}, .size = {50, 20}},
                                 {.name = "Hidden", .button = true, .pos = {100, -100}},
                                 {.name = "Cover", .pos = {100, -100}, .size = {150, 150}},
                                 {.name = "Dead", .button = true, .interactable = false},
                                 {.name = "Plain"}}));
  ASSERT_NE(canvas, nullptr);
  const auto list = engine.ui().Tappables();
  // Dead is left out because it is not interactable, and Cover and Plain because they have no
  // button. Hidden stays in the list although it is covered: Cover has the same centre, (300,
  // 100), and is named as the obstacle.
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].path, "Canvas/Free");
  // The rect is given by its lower left corner: 200 - 100 - 25 = 75 across and 200 + 100 - 10 =
  // 290 up.
  EXPECT_FLOAT_EQ(list[0].rect.x, 75.0f);
  EXPECT_FLOAT_EQ(list[0].rect.y, 290.0f);
  EXPECT_FLOAT_EQ(list[0].rect.width, 50.0f);
  EXPECT_FLOAT_EQ(list[0].rect.height, 20.0f);
  EXPECT_FALSE(list[0].coveredBy);
  EXPECT_EQ(list[1].path, "Canvas/Hidden");
  EXPECT_EQ(NameOf(list[1].coveredBy), "Cover");
}

TEST_F(UiTest, PointerDownAndUpComeBeforeTheClickWhichNeedsTheReleaseOnTheButton) {
  Json canvas = CanvasJson("Canvas", {{.name = "Press"}});
  canvas["children"][0]["components"].push_back({{"type", "Button"},
                                                 {"m_OnPointerDown", {Handler("Hit", "down")}},
                                                 {"m_OnPointerUp", {Handler("Hit", "up")}},
                                                 {"m_OnClick", {Handler("Hit", "click")}}});
  ASSERT_NE(Load(canvas), nullptr);
  EXPECT_TRUE(engine.ui().Press(200, 200));
  EXPECT_FALSE(engine.ui().Press(210, 210)) << "one touch at a time";
  // While the first press is held, neither a second press nor a tap gets through. Both refused
  // attempts must also leave the held press intact, or the release that follows could not produce
  // the click.
  EXPECT_FALSE(engine.ui().Tap(210, 210).fired);
  EXPECT_TRUE(engine.ui().Release(200, 200).fired);
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"down", "up", "click"}));

  recorder->calls.clear();
  engine.ui().Press(200, 200);
  EXPECT_FALSE(engine.ui().Release(390, 390).fired);  // released beside it
  // The button that took the press still gets its pointer up when the release happens elsewhere.
  // Only the click depends on where the release lands.
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"down", "up"}));
}

TEST_F(UiTest, HandlersPassTheirArgumentsAndEachFailsOnItsOwn) {
  Json canvas = CanvasJson("Canvas", {{.name = "Multi"}});
  canvas["children"][0]["components"].push_back(
      {{"type", "Button"},
       {"m_OnClick",
        {Handler("Count", 3), Handler("Flag", true), Handler("Value", 0.5), Handler("Bare"),
         Handler("NoSuchOperation"), Handler("Abort"), Handler("Hit", "last")}}});
  ASSERT_NE(Load(canvas), nullptr);
  // The tap counts as fired even though two of its seven handlers fail.
  EXPECT_TRUE(engine.ui().Tap(200, 200).fired);
  // The missing operation is logged, the content error ends only its own handler.
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"count 3", "flag on", "bare", "last"}));
  EXPECT_EQ(recorder->values, std::vector<float>{0.5f});
  EXPECT_TRUE(engine.log().Contains("NoSuchOperation"));
  EXPECT_TRUE(engine.log().Contains("NobodyCarriesThis"));
}

TEST_F(UiTest, HandlerTargetGoneIsLogged) {
  // The target is there while the canvas loads and is destroyed before the tap. That sets this
  // case apart from a path that never led anywhere.
  Object* other = engine.world().CreateObject("Other");
  other->AddComponent<Recorder>();
  Json canvas = CanvasJson("Canvas", {{.name = "B"}});
  canvas["children"][0]["components"].push_back(
      {{"type", "Button"}, {"m_OnClick", {{{"target", {{"scene", "Other"}}}, {"message", "Bare"}}}}});
  ASSERT_NE(Load(canvas), nullptr);
  engine.world().Destroy(other);
  engine.Frames(1);
  engine.ui().Tap(200, 200);
  EXPECT_TRUE(engine.log().Contains("is gone"));
}

// --- Rects and canvas scaling ---------------------------------------------------------------------

struct Screen {
  const char* aspect;
  int w, h;
};
// One screen per aspect class.
constexpr Screen kScreens[] = {
    {"3:4", 1536, 2048}, {"41:59", 1200, 1720}, {"2:3", 1280, 1920},
    {"1:2", 1080, 2160}, {"9:19", 1080, 2340},  {"other", 1080, 1920},
};

TEST(UiRects, ScalerModesOverTheReferenceResolutionOnEveryAspectClass) {
  using Mode = CanvasScaler::Mode;
  struct Case {
    Mode mode;
    const char* name;
  };
  const Case modes[] = {
      {Mode::MatchWidth, "MatchWidth"}, {Mode::MatchHeight, "MatchHeight"}, {Mode::Expand, "Expand"}};
  const float refW = 750, refH = 1334;
  for (const Screen& screen : kScreens) {
    for (const Case& mode : modes) {
      SCOPED_TRACE(std::string(screen.aspect) + " " + mode.name);
      const float W = static_cast<float>(screen.w), H = static_cast<float>(screen.h);
      // Example for 1536 x 2048: the width gives 1536 / 750 = 2.048 and the height 2048 / 1334 =
      // about 1.535. Expand takes the smaller, so the whole reference area fits on the screen. On
      // 1080 x 2160 the width is the smaller, with 1.44 against about 1.62.
      const float s = mode.mode == Mode::MatchWidth    ? W / refW
                      : mode.mode == Mode::MatchHeight ? H / refH
                                                       : std::min(W / refW, H / refH);
      Engine engine(Config(screen.w, screen.h));
      Object* canvas =
          engine.content().InstantiateJson(engine.world(),
                                           Json::parse(R"({
        "name": "Canvas",
        "components": [{"type": "Canvas"}, {"type": "CanvasScaler", "m_Mode": ")" +
                                                       std::string(mode.name) +
                                                       R"(", "m_ReferenceResolution": [750, 1334]}],
        "children": [
          {"name": "Centre", "rect": {"anchoredPosition": [50, -20], "sizeDelta": [200, 100]}},
          {"name": "Corner", "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                                      "anchoredPosition": [-10, -10], "sizeDelta": [100, 50]},
           "children": [{"name": "Nested", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                                    "anchoredPosition": [5, 5], "sizeDelta": [10, 10]}}]},
          {"name": "Stretch", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, -40]}},
          {"name": "Turned", "rect": {"sizeDelta": [200, 100], "rotation": 90}},
          {"name": "Scaled", "rect": {"sizeDelta": [10, 10], "scale": [2, 3, 1]}}
        ]})"),
                                           "scaler.json");
      ASSERT_NE(canvas, nullptr);
      EXPECT_NEAR(canvas->GetComponent<Canvas>()->scaleFactor(), s, 1e-5);
      struct Want {
        const char* path;
        float x, y, w, h;
      };
      // Worked out by hand from anchor, pivot and offset, all multiplied by the scale. Centre
      // starts at the middle plus 50 minus half its width of 200. Corner ends 10 units before the
      // right edge and is 100 wide, hence W - 110 s. Stretch loses 20 units of width, 10 on each
      // side. Turned swaps width and height, and Scaled grows from 10 x 10 to 20 x 30 around its
      // centre.
      const Want wants[] = {
          {"Centre", W / 2 + s * (50 - 100), H / 2 + s * (-20 - 50), 200 * s, 100 * s},
          {"Corner", W - s * 110, H - s * 60, 100 * s, 50 * s},
          {"Corner/Nested", W - s * 105, H - s * 55, 10 * s, 10 * s},
          {"Stretch", 10 * s, 20 * s, W - 20 * s, H - 40 * s},
          {"Turned", W / 2 - 50 * s, H / 2 - 100 * s, 100 * s, 200 * s},
          {"Scaled", W / 2 - 10 * s, H / 2 - 15 * s, 20 * s, 30 * s},
      };
      for (const Want& want : wants) {
        SCOPED_TRACE(want.path);
        const auto r = engine.ui().ScreenRectOf(*canvas->Find(want.path));
        ASSERT_TRUE(r);
        // The tolerance follows the longer side of the screen, about 2 pixels on a height of 2048,
        // since float errors grow with the coordinates.
        const float tol = 1e-3f * std::max(W, H);
        EXPECT_NEAR(r->x, want.x, tol);
        EXPECT_NEAR(r->y, want.y, tol);
        EXPECT_NEAR(r->width, want.w, tol);
        EXPECT_NEAR(r->height, want.h, tol);
      }
    }
  }
}

TEST_F(UiTest, LocalPositionAndAnchoredPositionStayInStep) {
  Object* canvas = Load(Json::parse(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Bar", "rect": {"sizeDelta": [200, 100]}, "children": [
        {"name": "Tip", "rect": {"anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "pivot": [1, 0.5],
                                 "sizeDelta": [20, 20]}}]}]})"));
  ASSERT_NE(canvas, nullptr);
  Object* tip = canvas->Find("Bar/Tip");
  auto* rt = tip->GetComponent<RectTransform>();
  EXPECT_FLOAT_EQ(tip->transform().localPosition().x, 100.0f);  // at the right edge from the start

  // Game code places it through the transform, as the layout tables do.
  tip->transform().SetLocalPosition({60, 5, 2});
  // The tip is anchored to the right edge of Bar, at local x 100. Local x 60 is therefore an
  // anchored offset of 60 - 100 = -40. The z of 2 has no place in the anchored position and must
  // survive in the transform.
  EXPECT_EQ(rt->anchoredPosition(), glm::vec2(-40, 5));

  // The parent grows: the tip keeps its place relative to the right edge.
  canvas->Find("Bar")->GetComponent<RectTransform>()->SetSizeDelta({300, 100});
  engine.Frames(1);
  // Bar is now 300 wide, so its right edge lies at 150 and the kept offset of -40 gives 110. The
  // new place is read after a frame, which runs the layout.
  EXPECT_EQ(tip->transform().localPosition(), glm::vec3(110, 5, 2));

  rt->SetAnchoredPosition({0, 0});
  // Read without a frame in between: setting the anchored position has to reach the transform at
  // once.
  EXPECT_EQ(tip->transform().localPosition(), glm::vec3(150, 0, 2));
  rt->SetSize({30, 40});
  EXPECT_EQ(rt->rect().size, glm::vec2(30, 40));
}

TEST_F(UiTest, BadRectAndHandlerContentNameFileAndPath) {
  struct Case {
    const char* json;
    const char* wantInLog;
  };
  // Each expected text starts with the file name given at instantiation, followed by the path of
  // the bad value inside the JSON. The index in a path such as m_OnClick/0 counts from zero.
  const Case cases[] = {
      {R"({"name": "A", "rect": {"anchorMin": [0]}})", "fixture.json: /rect/anchorMin"},
      {R"({"name": "A", "rect": {"size": [1, 2]}})", "fixture.json: /rect/size: unknown rect key"},
      {R"({"name": "A", "rect": [1, 2]})", "fixture.json: /rect"},
      {R"({"name": "A", "components": [{"type": "Button", "m_OnClick": [{"message": "X"}]}]})",
       "fixture.json: /components/0/m_OnClick/0"},
      {R"({"name": "A", "components": [{"type": "Button",
             "m_OnClick": [{"target": {"ref": "."}, "message": "X", "arg": [1]}]}]})",
       "fixture.json: /components/0/m_OnClick/0/arg"},
      {R"({"name": "A", "components": [{"type": "CanvasScaler", "m_Mode": "Stretch"}]})",
       "fixture.json: /components/0/m_Mode"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    // The engine is shared by all cases, and without clearing the log an earlier message could
    // satisfy a later check.
    engine.log().Clear();
    EXPECT_EQ(engine.content().InstantiateJson(engine.world(), Json::parse(c.json), "fixture.json"), nullptr);
    EXPECT_TRUE(engine.log().Contains(c.wantInLog)) << LogText();
  }
}

// --- Layout only where something changed ---------------------------------------------------------

// Every shown object's rect on the screen, below `root`.
std::vector<std::string> ShownRects(Engine& engine, Object& root) {
  std::vector<std::string> out;
  auto visit = [&](Object& o) {
    if (!o.activeInHierarchy()) return;
    if (auto r = engine.ui().ScreenRectOf(o)) {
      char line[160];
      std::snprintf(line, sizeof line, "%s %.3f %.3f %.3f %.3f", ObjectPath(o).c_str(), r->x, r->y, r->width,
                    r->height);
      out.push_back(line);
    }
  };
  World::VisitTree(&root, visit);
  return out;
}

TEST(UiLayout, AfterEachKindOfChangeTheRectsAreThoseOfAFullLayout) {
  const Json doc = Json::parse(R"({"name": "Canvas", "components": [{"type": "Canvas"},
      {"type": "CanvasScaler", "m_Mode": "Expand", "m_ReferenceResolution": [400, 400]}], "children": [
    {"name": "Panel", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, "children": [
      {"name": "Corner", "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [50, 50]},
       "components": [{"type": "Image"}]},
      {"name": "Label", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [100, 20]},
       "components": [{"type": "Text", "m_Text": "Label"}]},
      {"name": "Hidden", "active": false,
       "rect": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "sizeDelta": [40, 40]},
       "components": [{"type": "Image"}],
       "children": [{"name": "Inner", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-10, -10]},
                     "components": [{"type": "Image"}]}]}]},
    {"name": "Row", "rect": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0], "sizeDelta": [0, 30]},
     "components": [{"type": "HorizontalLayoutGroup", "m_Spacing": 5, "m_FitWidth": true}], "children": [
      {"name": "A", "rect": {"sizeDelta": [40, 30]}, "components": [{"type": "Image"}]},
      {"name": "B", "rect": {"sizeDelta": [60, 30]}, "components": [{"type": "Image"}]},
      {"name": "C", "rect": {"sizeDelta": [20, 30]}, "components": [{"type": "Image"}]}]},
    {"name": "Other", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [120, 80]}}]})");
  // The moves flag guards against a change that has no effect, which would match the full layout
  // for the wrong reason. When it is false, before and after are not compared and only the match
  // with the full layout counts.
  struct Case {
    const char* what;
    std::function<void(Engine&, Object& canvas)> change;
    bool moves = true;  // some rect is expected to change
  };
  // The second case lets a frame pass at the new width while Hidden is inactive, then shows it.
  // Its rect has to come from the 640 wide screen, at x 600, and not from the old one, at x 360.
  // Inner has to follow in the same frame.
  const Case cases[] = {
      {"a text changed",
       [](Engine&, Object& c) { c.Find("Panel/Label")->GetComponent<Text>()->SetText("A longer label"); }, false},
      {"an object shown after the screen changed",
       [](Engine& e, Object& c) {
         e.device().screenWidth = 640;
         e.Frames(1);
         c.Find("Panel/Hidden")->SetActive(true);
       }},
      {"a reparent", [](Engine&, Object& c) { c.Find("Panel/Corner")->SetParent(c.Find("Other"), false); }},
      {"a new screen size", [](Engine& e, Object&) { e.device().screenHeight = 800; }},
      {"a parent resized",
       [](Engine&, Object& c) { c.Find("Panel")->GetComponent<RectTransform>()->SetSizeDelta({-100, -60}); }},
      {"a row cell moved through its transform, which the row puts back",
       [](Engine&, Object& c) { c.Find("Row/B")->transform().SetLocalPosition(glm::vec3(0.0f)); }, false},
      {"a row cell hidden", [](Engine&, Object& c) { c.Find("Row/B")->SetActive(false); }},
      {"a row cell destroyed", [](Engine& e, Object& c) { e.world().Destroy(c.Find("Row/A")); }},
      {"a row cell added",
       [](Engine& e, Object& c) {
         Object* d = e.world().CreateObject("D", c.Find("Row"));
         d->AddComponent<RectTransform>()->SetSizeDelta({30, 30});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The changes resize the screen and destroy objects, so every case starts with its own engine.
    Engine engine(Config(400, 400));
    Object* canvas = engine.content().InstantiateJson(engine.world(), doc, "layout.json");
    ASSERT_NE(canvas, nullptr) << engine.log().Text();
    engine.Frames(1);
    const auto before = ShownRects(engine, *canvas);
    c.change(engine, *canvas);
    engine.Frames(1);
    const auto laidOut = ShownRects(engine, *canvas);
    // Marking every object dirty forces a complete layout, whose rects serve as the reference. If
    // the frame before had missed an object that depends on the change, its line would differ
    // here. Layout is called directly, so the rest of a frame cannot move anything in between.
    engine.world().ForEachObject([](Object& o) { o.MarkLayoutDirty(); });
    engine.ui().Layout();
    EXPECT_EQ(laidOut, ShownRects(engine, *canvas));
    if (c.moves) {
      EXPECT_NE(before, laidOut);
    }
  }
}

// --- Pictures -------------------------------------------------------------------------------------

TEST_F(UiTest, ContentPicturesAreDecodedOnceAndMissingOrBrokenOnesNameTheFile) {
  Object* a = Load(Json::parse(
      R"({"name": "A", "rect": {}, "components": [{"type": "Image", "m_Sprite": {"picture": "UI/swatch"}}]})"));
  Object* b = Load(Json::parse(
      R"({"name": "B", "components": [{"type": "RawImage", "m_Texture": {"picture": "UI/swatch"}}]})"));
  ASSERT_TRUE(a && b);
  auto* image = a->GetComponent<Image>();
  ASSERT_TRUE(image->sprite());
  EXPECT_EQ(image->sprite().get()->width, 4);
  EXPECT_EQ(image->sprite().get()->At(0, 0), (Color32{255, 0, 0, 255}));
  // The sprite and the texture come from two documents and two component types, yet must share one
  // picture. Comparing the pictures themselves shows this, where equal pixels would not.
  EXPECT_EQ(image->sprite().picture, b->GetComponent<RawImage>()->texture().picture);
  image->SetNativeSize();
  EXPECT_EQ(a->GetComponent<RectTransform>()->size(), glm::vec2(4, 2));

  // A picture that cannot be loaded makes the whole instantiation fail. The log must give both the
  // place in the document and the picture file, for the absent file as well as for the unreadable
  // one.
  for (const char* name : {"missing", "broken"}) {
    engine.log().Clear();
    const Json doc = {
        {"name", "C"},
        {"components", {{{"type", "Image"}, {"m_Sprite", {{"picture", std::string("UI/") + name}}}}}}};
    EXPECT_EQ(engine.content().InstantiateJson(engine.world(), doc, "pic.json"), nullptr);
    EXPECT_TRUE(engine.log().Contains("pic.json: /components/0/m_Sprite"));
    EXPECT_TRUE(engine.log().Contains(std::string("UI/") + name + ".png")) << LogText();
  }
}

// --- Sliders and scroll views -----------------------------------------------------------------------

TEST_F(UiTest, SliderFiresOnlyWhenThePlayerMovesIt) {
  // Fill takes no taps, so it cannot catch a press meant for the bar. The value handler has no
  // "arg", and the recorder receives the slider's new value instead.
  Object* canvas = Load(Json::parse(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Volume", "rect": {"sizeDelta": [200, 20]},
       "components": [{"type": "Image"}, {"type": "Slider", "m_Value": 0.5, "m_FillRect": {"ref": "Volume/Fill"},
                       "m_HandleRect": {"ref": "Volume/Handle"},
                       "m_OnValueChanged": [{"target": {"tag": "Recorder"}, "message": "Value"}]}],
       "children": [{"name": "Fill", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 1], "sizeDelta": [0, 0]},
                     "components": [{"type": "Image", "m_RaycastTarget": false}]},
                    {"name": "Handle", "rect": {"sizeDelta": [10, 20]}, "components": [{"type": "Image"}]}]}]})"));
  ASSERT_NE(canvas, nullptr);
  auto* slider = canvas->Find("Volume")->GetComponent<Slider>();
  auto* fill = canvas->Find("Volume/Fill")->GetComponent<RectTransform>();
  // The fill rect covers the value's share of the bar: 0.5 of 200 units here, and 50 after the
  // value is set to 0.25.
  EXPECT_FLOAT_EQ(fill->size().x, 100.0f);

  slider->SetValue(0.25f);
  EXPECT_FLOAT_EQ(fill->size().x, 50.0f);
  slider->SetValue(7.0f);
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
  EXPECT_TRUE(recorder->values.empty()) << "values set from code fire nothing";

  // The slider spans x 100..300 on the screen.
  ASSERT_TRUE(engine.ui().Press(150, 200));
  engine.ui().MoveTo(250, 205);
  engine.ui().MoveTo(400, 200);
  engine.ui().Release(400, 200);
  // The press itself already moves the slider: (150 - 100) / 200 = 0.25. The move to 250 gives
  // 0.75, and 400 lies beyond the end and is clamped to 1. The release at the same point changes
  // nothing, so no fourth value is sent.
  EXPECT_EQ(recorder->values, (std::vector<float>{0.25f, 0.75f, 1.0f}));
  EXPECT_FLOAT_EQ(canvas->Find("Volume/Handle")->transform().localPosition().x, 100.0f);

  slider->SetInteractable(false);
  // On an interactable slider this tap would set (120 - 100) / 200 = 0.1.
  engine.ui().Tap(120, 200);
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
  EXPECT_EQ(recorder->values.size(), 3u);
}

class ScrollTest : public UiTest {
 protected:
  // A 200 x 50 viewport over x 100..300 with five 60 wide cells 10 apart (content 340 wide).
  ScrollTest() {
    // Before any scrolling, cell i starts at screen x 100 + 70 i: Cell0 covers 100..160, Cell2
    // covers 240..300 and Cell4 covers 380..440. The width of 340 is five cells of 60 plus four
    // gaps of 10.
    Json cells = Json::array();
    for (int i = 0; i < 5; ++i) {
      const std::string name = "Cell" + std::to_string(i);
      cells.push_back({{"name", name},
                       {"rect", {{"sizeDelta", {60, 50}}}},
                       {"components",
                        {{{"type", "Image"}}, {{"type", "Button"}, {"m_OnClick", {Handler("Hit", name)}}}}}});
    }
    Json doc = Json::parse(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "View", "rect": {"sizeDelta": [200, 50]},
         "components": [{"type": "Image"}, {"type": "ScrollView", "m_Content": {"ref": "View/Content"}}],
         "children": [{"name": "Content",
                       "rect": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5], "sizeDelta": [0, 50]},
                       "components": [{"type": "HorizontalLayoutGroup", "m_Spacing": 10, "m_FitWidth": true}]}]}]})");
    doc["children"][0]["children"][0]["children"] = cells;
    canvas = Load(doc);
  }
  // Filled by the constructor and null if loading failed, so each test asserts on it first.
  Object* canvas = nullptr;
};

TEST_F(ScrollTest, CellsLineUpAndOnlyTheVisibleOnesTakeTaps) {
  ASSERT_NE(canvas, nullptr);
  engine.Frames(1);  // layout runs at the end of each frame (and before each tap)
  EXPECT_FLOAT_EQ(canvas->Find("View/Content")->GetComponent<RectTransform>()->size().x, 340.0f);
  EXPECT_TRUE(engine.ui().Tap(130, 200).fired);
  EXPECT_TRUE(engine.ui().Tap(290, 200).fired);
  // Cell 3 lies at 310..370, outside the viewport.
  const TapResult hidden = engine.ui().TapObject("Canvas/View/Content/Cell3");
  EXPECT_FALSE(hidden.target);
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Cell0", "Cell2"}));

  std::vector<std::string> listed;
  for (const auto& t : engine.ui().Tappables()) listed.push_back(t.object->name());
  // Cell3 and Cell4 lie wholly outside the viewport and are missing from the list. A button hidden
  // under another image would still be listed, with the image that covers it.
  EXPECT_EQ(listed, (std::vector<std::string>{"Cell0", "Cell1", "Cell2"}));
}

TEST_F(ScrollTest, DraggingMovesTheContentWithinBoundsWithoutClicking) {
  ASSERT_NE(canvas, nullptr);
  Object* content = canvas->Find("View/Content");
  ASSERT_TRUE(engine.ui().Press(250, 200));
  engine.ui().MoveTo(245, 200);  // within the threshold: still a tap
  engine.ui().MoveTo(150, 200);
  EXPECT_FALSE(engine.ui().Release(150, 200).fired);
  EXPECT_TRUE(recorder->calls.empty());
  // The content moves by 150 - 245 = -95 and not by the full -100, because the five pixels
  // travelled within the threshold do not count towards the drag.
  EXPECT_FLOAT_EQ(content->GetComponent<RectTransform>()->anchoredPosition().x, -95.0f);

  // Far past the end: the content stops with its right edge on the viewport's.
  engine.ui().Press(250, 200);
  engine.ui().MoveTo(-500, 200);
  engine.ui().Release(-500, 200);
  // The limit is the viewport width minus the content width, 200 - 340 = -140. Cell4 then starts
  // at 100 - 140 + 280 = 240.
  EXPECT_FLOAT_EQ(content->GetComponent<RectTransform>()->anchoredPosition().x, -140.0f);
  EXPECT_TRUE(engine.ui().Tap(290, 200).fired);  // cell 4 now shows at 240..300
  EXPECT_EQ(recorder->calls, std::vector<std::string>{"Cell4"});

  // Removing cells shrinks the content, which is pulled back into view.
  for (int i = 1; i < 5; ++i) engine.world().Destroy(content->Find("Cell" + std::to_string(i)));
  // The frame lays out the row again with one cell left. Its 60 units are narrower than the
  // viewport of 200, so there is nothing to scroll and the offset returns to 0.
  engine.Frames(1);
  EXPECT_FLOAT_EQ(content->GetComponent<RectTransform>()->anchoredPosition().x, 0.0f);
}

}  // namespace
}  // namespace engine

// Hostile or broken content: numbers beyond range, deep nesting, template cycles and fan-out,
// oversized files. Each is a content error naming the file and JSON path, reached in bounded
// time, and nothing is created.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/engine.hpp"
#include "tests/support/temp_dir.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;
using test_support::TempDir;
using test_support::WriteFile;

struct Row {
  int id = 0;
  std::string label;
  glm::vec2 at{0.0f};
  static void Describe(Fields<Row>& f) {
    f("id", &Row::id);
    f("label", &Row::label);
    f("at", &Row::at);
  }
};

// Seconds `f` takes on the wall clock.
template <class F>
double Seconds(F&& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// "T" + number, built piecewise: a literal + string trips a false -Wrestrict in GCC 12.
std::string Numbered(const char* stem, int n) {
  std::string name = stem;
  name += std::to_string(n);
  return name;
}

// Objects nested `depth` levels below the root through "children".
std::string Nested(int depth) {
  std::string doc;
  for (int i = 0; i < depth; ++i) doc += R"({"children": [)";
  doc += "{}";
  for (int i = 0; i < depth; ++i) doc += "]}";
  return doc;
}

class ContentLimitsTest : public ::testing::Test {
 protected:
  ContentLimitsTest() : engine(Config()) {}
  static EngineConfig Config() {
    EngineConfig config;
    config.contentRoot = std::string(ESCAPE_SOURCE_DIR) + "/tests/content";
    return config;
  }
  Content& content() { return engine.content(); }
  World& world() { return engine.world(); }
  bool Logged(const std::string& text) { return engine.log().Contains(text); }

  Engine engine;
};

TEST_F(ContentLimitsTest, NumberBeyondDoubleRangeNamesTheFileAndPath) {
  EXPECT_FALSE(content().LoadScene(world(), "engine/OverflowScene"));
  EXPECT_TRUE(Logged("engine/OverflowScene.json: /roots/0/children/0/transform/position/1: ")) << engine.log().Text();
  EXPECT_TRUE(Logged("number overflow parsing '1e999'"));

  EXPECT_EQ(content().Instantiate(world(), "engine/OverflowScreen"), nullptr);
  EXPECT_TRUE(Logged("engine/OverflowScreen.json: /children/0/transform/scale/2: "));

  EXPECT_FALSE(content().Table<Row>("engine/OverflowTable"));
  EXPECT_TRUE(Logged("engine/OverflowTable.json: /sheets/0/list/1/id: "));

  EXPECT_EQ(content().Parse(R"({"a": [1, -1e999]})", "inline.json"), nullptr);
  EXPECT_TRUE(Logged("inline.json: /a/1: "));
  EXPECT_TRUE(world().roots().empty());
}

TEST_F(ContentLimitsTest, DeepNestingIsAnErrorInBoundedTime) {
  // The nesting that overflowed the stack: refused while the file is parsed.
  const double parse = Seconds([&] { EXPECT_EQ(content().Parse(Nested(10000), "deep.json"), nullptr); });
  EXPECT_TRUE(Logged("deep.json: /children/0/children/0/")) << engine.log().Text();
  EXPECT_TRUE(Logged("nested deeper than 512 levels"));
  EXPECT_LT(parse, 2.0);

  // Objects deeper than the cap, in one file and through a chain of templates.
  const auto doc = content().Parse(Nested(ContentLimits{}.maxObjectDepth + 1), "deep.json");
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(content().InstantiateJson(world(), *doc, "deep.json"), nullptr);
  EXPECT_TRUE(Logged("objects nested deeper than 128"));

  TempDir dir;
  for (int i = 0; i < 200; ++i) {
    WriteFile(dir.path() / (Numbered("T", i) + ".json"),
              R"({"children": [{"template": ")" + Numbered("T", i + 1) + R"("}]})");
  }
  WriteFile(dir.path() / "T200.json", "{}");
  Content chain(dir.path(), engine.log());
  engine.log().Clear();
  EXPECT_EQ(chain.Instantiate(world(), "T0"), nullptr);
  EXPECT_TRUE(Logged("T128.json: /children/0: objects nested deeper than 128")) << engine.log().Text();
  EXPECT_TRUE(world().roots().empty());

  // At the cap it is fine.
  const auto atCap = content().Parse(Nested(ContentLimits{}.maxObjectDepth), "deep.json");
  ASSERT_NE(atCap, nullptr);
  EXPECT_NE(content().InstantiateJson(world(), *atCap, "deep.json"), nullptr);
}

TEST_F(ContentLimitsTest, TemplateCyclesAreErrorsNamingTheChain) {
  double took = Seconds([&] { EXPECT_EQ(content().Instantiate(world(), "engine/Loop3"), nullptr); });
  EXPECT_TRUE(Logged("engine/Loop3.json: /children/2/template: template 'engine/Loop3' places itself "
                     "(engine/Loop3 -> engine/Loop3)"));
  EXPECT_LE(engine.log().ErrorCount(), 3u);
  EXPECT_LT(took, 1.0);

  engine.log().Clear();
  EXPECT_EQ(content().Instantiate(world(), "engine/CycleA"), nullptr);
  // Reached twice (CycleA places CycleB twice), logged once.
  EXPECT_EQ(engine.log().Count("engine/CycleB.json: /children/0/children/0/template: template 'engine/CycleA' "
                               "places itself (engine/CycleA -> engine/CycleB -> engine/CycleA)"),
            1u)
      << engine.log().Text();
  EXPECT_TRUE(world().roots().empty());
}

TEST_F(ContentLimitsTest, FanOutPastTheObjectCapCreatesNothing) {
  // Twelve levels of four-way placements and no cycle: 4^11 leaves. The cap is lowered so that
  // reaching it is quick under the sanitizers.
  TempDir dir;
  for (int i = 0; i < 11; ++i) {
    const std::string next = R"({"template": ")" + Numbered("Fan", i + 1) + R"("})";
    WriteFile(dir.path() / (Numbered("Fan", i) + ".json"),
              R"({"children": [)" + next + "," + next + "," + next + "," + next + "]}");
  }
  WriteFile(dir.path() / "Fan11.json", R"({"name": "Leaf"})");
  ContentLimits limits;
  limits.maxObjects = 5000;
  limits.maxPlacedBytes = 1 << 20;
  Content fan(dir.path(), engine.log(), limits);
  const double took = Seconds([&] { EXPECT_EQ(fan.Instantiate(world(), "Fan0"), nullptr); });
  EXPECT_EQ(engine.log().Count("more than 5000 objects in one instantiation; nothing is created"), 1u)
      << engine.log().Text();
  EXPECT_EQ(engine.log().ErrorCount(), 1u);
  EXPECT_TRUE(world().roots().empty());
  EXPECT_LT(took, 1.0);
  // Under the cap the same templates are fine.
  EXPECT_NE(fan.Instantiate(world(), "Fan6"), nullptr);

  // Few objects but heavy templates: the template bytes read are bounded too.
  WriteFile(dir.path() / "Heavy.json", R"({"name": "Heavy"})" + std::string(1 << 16, ' '));
  std::string many = R"({"children": [)";
  for (int i = 0; i < 10; ++i) many += std::string(i ? "," : "") + R"({"template": "Heavy"})";
  WriteFile(dir.path() / "Many.json", many + "]}");
  WriteFile(dir.path() / "Heavier.json", R"({"children": [{"template": "Many"}, {"template": "Many"}]})");
  engine.log().Clear();
  EXPECT_EQ(fan.Instantiate(world(), "Heavier"), nullptr);
  EXPECT_TRUE(Logged("templates of more than 1048576 bytes placed in one instantiation; nothing is created"))
      << engine.log().Text();
  EXPECT_NE(fan.Instantiate(world(), "Many"), nullptr);
}

TEST_F(ContentLimitsTest, ManyFaultsInOneDocumentAreCappedInTheLog) {
  std::string doc = R"({"name": "Noisy")";
  for (int i = 0; i < 150; ++i) doc += ", " + Json(Numbered("bad", i)).dump() + ": 1";
  const auto json = content().Parse(doc + "}", "noisy.json");
  ASSERT_NE(json, nullptr);
  EXPECT_EQ(content().InstantiateJson(world(), *json, "noisy.json"), nullptr);
  EXPECT_EQ(engine.log().Count("unknown object key"), 100u);
  EXPECT_TRUE(Logged("content: 50 more faults not shown"));
}

TEST_F(ContentLimitsTest, OversizedDocumentIsRefusedBeforeItIsRead) {
  TempDir dir;
  WriteFile(dir.path() / "Big.json", "{}");
  fs::resize_file(dir.path() / "Big.json", ContentLimits{}.maxDocumentBytes + 1);  // sparse: nothing to read
  Content big(dir.path(), engine.log());
  const double took = Seconds([&] { EXPECT_EQ(big.Load("Big"), nullptr); });
  EXPECT_TRUE(Logged("Big.json: file of 16777217 bytes is over the limit of 16777216 bytes")) << engine.log().Text();
  EXPECT_LT(took, 0.5);
  // The failure is remembered: asked again, nothing is read or logged.
  engine.log().Clear();
  EXPECT_EQ(big.Load("Big"), nullptr);
  EXPECT_EQ(engine.log().ErrorCount(), 0u);
}

}  // namespace
}  // namespace engine

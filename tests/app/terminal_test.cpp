/*
 * Runs command lines through app::Terminal against a real engine::Engine and checks both the
 * returned result (ok and output) and what changed in the engine. A command line is split into
 * words, the words become typed arguments, and the command then acts on the world, the UI or the
 * clock. Each terminal test builds its own engine first and a terminal over it, so nothing carries
 * over between tests. Frames run only when a command or the test asks for them, which makes frame
 * counts exact. The last tests cover the layers above single commands: scripts that stop at a
 * failure, and raw input bytes cut into lines.
 */
#include "app/terminal.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <sstream>

#include "app/script.hpp"
#include "engine/engine.hpp"
#include "engine/services/consent.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui.hpp"

namespace {

// Receiver for `send`: Describe binds the name "Add" to the member, and total shows whether a call
// arrived. The consent test uses it merely as a component to own the form.
struct Counter : engine::Behaviour {
  int total = 0;
  static void Describe(engine::TypeInfo<Counter>& t) { t.Message("Add", &Counter::Add); }
  void Add(int n) { total += n; }
};

// any_cast throws when the held type differs, so each line checks the chosen type as well as the
// value.
TEST(TerminalArguments, ParseToTheNarrowestType) {
  EXPECT_EQ(std::any_cast<int>(app::ParseArgument("42")), 42);
  EXPECT_EQ(std::any_cast<int>(app::ParseArgument("-3")), -3);
  EXPECT_FLOAT_EQ(std::any_cast<float>(app::ParseArgument("0.5")), 0.5f);
  EXPECT_EQ(std::any_cast<bool>(app::ParseArgument("true")), true);
  // A word is a number only if all of it is: "12abc" stays text, and so does "nan", which common
  // float parsers would accept.
  EXPECT_EQ(std::any_cast<std::string>(app::ParseArgument("12abc")), "12abc");
  EXPECT_EQ(std::any_cast<std::string>(app::ParseArgument("nan")), "nan");
  // Repeated and trailing spaces make no empty words, and quotes keep the space inside them.
  EXPECT_EQ(app::SplitCommand("send  Tag \"two words\"  "), (std::vector<std::string>{"send", "Tag", "two words"}));
}

TEST(TerminalCommands, SendAdvanceAndFailures) {
  engine::Engine engine;
  engine.registry().Add<Counter>("Counter");
  auto* obj = engine.world().CreateObject("Box");
  obj->SetTag("Box");
  auto* counter = obj->AddComponent<Counter>();
  app::Terminal terminal(engine);

  EXPECT_TRUE(terminal.Run("send Box Add 5").ok);
  EXPECT_EQ(counter->total, 5);
  // "text" parses to a string, so the argument does not fit Add's int and the command fails with a
  // message naming both.
  const auto misfit = terminal.Run("send Box Add text");
  EXPECT_FALSE(misfit.ok);
  EXPECT_EQ(misfit.output, "'Add' takes int, not text");
  // Each of these fails for its own reason: unknown target, unknown message, no message name,
  // unknown command, negative time, time that is not a number.
  EXPECT_FALSE(terminal.Run("send Nobody Add 1").ok);
  EXPECT_FALSE(terminal.Run("send Box Missing").ok);
  EXPECT_FALSE(terminal.Run("send Box").ok);
  EXPECT_FALSE(terminal.Run("jump").ok);
  EXPECT_FALSE(terminal.Run("advance -1").ok);
  EXPECT_FALSE(terminal.Run("advance soon").ok);

  EXPECT_TRUE(terminal.Run("advance 0.5").ok);
  // 0.5 s at 60 frames a second is 30 frames. The count also shows that the two refused advances
  // ran none.
  EXPECT_EQ(engine.frameCount(), 30u);
  // Comments and empty lines succeed, so a script can hold them without being stopped.
  EXPECT_TRUE(terminal.Run("# a comment").ok);
  EXPECT_TRUE(terminal.Run("").ok);
  EXPECT_TRUE(terminal.Run("quit").ok);
  EXPECT_TRUE(terminal.quitRequested());
}

TEST(TerminalCommands, ListShowsOnlyActiveObjects) {
  engine::Engine engine;
  auto* shown = engine.world().CreateObject("Shown");
  engine.world().CreateObject("ShownChild", shown);
  engine.world().CreateObject("Hidden")->SetActive(false);
  app::Terminal terminal(engine);
  const auto out = terminal.Run("list").output;
  // The child's name is searched for because "Shown" alone would also match inside "ShownChild".
  EXPECT_NE(out.find("ShownChild"), std::string::npos);
  EXPECT_EQ(out.find("Hidden"), std::string::npos);
}

// '#' starts a comment at the start of a word, after a command as on a line of its own; inside
// quotes or a word it is text.
TEST(TerminalCommands, CommentsEndTheLine) {
  using Words = std::vector<std::string>;
  EXPECT_EQ(app::SplitCommand("advance 1 # wait"), (Words{"advance", "1"}));
  EXPECT_EQ(app::SplitCommand("advance 1 #wait"), (Words{"advance", "1"}));
  EXPECT_EQ(app::SplitCommand("   # only a comment"), Words{});
  EXPECT_EQ(app::SplitCommand("send T Say \"a # b\" # c"), (Words{"send", "T", "Say", "a # b"}));
  EXPECT_EQ(app::SplitCommand("send T Say a#b"), (Words{"send", "T", "Say", "a#b"}));

  engine::Engine engine;
  app::Terminal terminal(engine);
  EXPECT_TRUE(terminal.Run("advance 1 # wait").ok);
  // 1 s is 60 frames: the words after '#' did not disturb the command.
  EXPECT_EQ(engine.frameCount(), 60u);
}

TEST(TerminalCommands, ATapOnNothingFailsAndShowsWhatIsThere) {
  engine::Engine engine;
  engine.world().CreateObject("Lonely");
  app::Terminal terminal(engine);
  const auto tap = terminal.Run("tap 10 10");
  EXPECT_FALSE(tap.ok);
  // A missed tap fails, but its output goes on to list the active objects, so the reader sees what
  // the scene holds.
  EXPECT_TRUE(tap.output.starts_with("the tap landed on nothing\non show:\n")) << tap.output;
  EXPECT_NE(tap.output.find("Lonely"), std::string::npos);
}

TEST(TerminalCommands, DragScrollsWhatLiesUnderThePress) {
  engine::Engine engine;
  // A 200 wide viewport over five 60 wide cells (content 340 wide).
  engine::Json doc = engine::Json::parse(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "View", "rect": {"sizeDelta": [200, 50]},
       "components": [{"type": "Image"}, {"type": "ScrollView", "m_Content": {"ref": "View/Content"}}],
       "children": [{"name": "Content",
                     "rect": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5], "sizeDelta": [0, 50]},
                     "components": [{"type": "HorizontalLayoutGroup", "m_Spacing": 10, "m_FitWidth": true}]}]}]})");
  // Five cells of 60 and four gaps of 10 make 340. In a viewport of 200 the content can therefore
  // move from 0 to 200 - 340 = -140.
  for (int i = 0; i < 5; ++i) {
    doc["children"][0]["children"][0]["children"].push_back(
        {{"name", "Cell" + std::to_string(i)}, {"rect", {{"sizeDelta", {60, 50}}}}, {"components", {{{"type", "Image"}}}}});
  }
  ASSERT_NE(engine.content().InstantiateJson(engine.world(), doc, "fixture.json"), nullptr) << engine.log().Text();
  engine.Frames(1);
  app::Terminal terminal(engine);
  const auto* content = engine.world().Find("Canvas/View/Content")->GetComponent<engine::RectTransform>();

  const auto drag = terminal.Run("drag Canvas/View -100 0");
  EXPECT_TRUE(drag.ok) << drag.output;
  // The press goes to the middle of the view, 100 along the content, which lies in the second cell
  // (70 to 130). The output names that cell, while the scroll view above it does the moving.
  EXPECT_TRUE(drag.output.starts_with("dragged Canvas/View/Content/Cell")) << drag.output;
  EXPECT_FLOAT_EQ(content->anchoredPosition().x, -100.0f);
  // From a screen point, past the end: the content stops at its bounds.
  const auto centre = engine.ui().ScreenRectOf(*engine.world().Find("Canvas/View"))->center();
  EXPECT_TRUE(terminal.Run("drag " + std::to_string(centre.x) + " " + std::to_string(centre.y) + " -900 0").ok);
  // From -100 a further -900 would give -1000; the position is held at -140.
  EXPECT_FLOAT_EQ(content->anchoredPosition().x, -140.0f);

  const auto nothing = terminal.Run("drag 1 1 50 0");
  EXPECT_FALSE(nothing.ok);
  EXPECT_TRUE(nothing.output.starts_with("the drag started on nothing")) << nothing.output;
  EXPECT_FALSE(terminal.Run("drag Canvas/Missing 5 0").ok);
  EXPECT_FALSE(terminal.Run("drag Canvas/View 5").ok);
}

TEST(TerminalCommands, TheConsentFormCoversTheGameUntilDismissed) {
  engine::Engine engine;
  auto* asker = engine.world().CreateObject("Asker")->AddComponent<Counter>();
  app::Terminal terminal(engine);
  EXPECT_FALSE(terminal.Run("consent dismiss").ok) << "no form on show";
  int answers = 0;
  // An answer without error adds 1 and one with an error adds 100, so a final 1 means exactly one
  // answer and no error.
  engine.consent().ShowConsentForm(*asker, std::make_shared<const engine::ConsentForm>(),
                                   [&answers](const engine::ConsentError& error) { answers += error ? 100 : 1; });

  const auto tap = terminal.Run("tap 10 10");
  EXPECT_FALSE(tap.ok);
  // The form is checked before the tap looks for a target: the output differs from that of an
  // ordinary miss.
  EXPECT_EQ(tap.output, "the consent form is on show (consent dismiss)");
  EXPECT_FALSE(terminal.Run("consent").ok);
  EXPECT_FALSE(terminal.Run("consent accept").ok);
  EXPECT_TRUE(terminal.Run("consent dismiss").ok);
  EXPECT_EQ(answers, 0) << "the answer comes on the next frame";
  // The form is gone as soon as it is dismissed, so a second dismiss fails even though the
  // callback has not run yet.
  EXPECT_FALSE(terminal.Run("consent dismiss").ok);
  engine.Frames(1);
  EXPECT_EQ(answers, 1);
  EXPECT_NE(terminal.Run("tap 10 10").output, tap.output);
}

TEST(TerminalScripts, AFailedCommandStopsTheScriptWithStatusOne) {
  engine::Engine engine;
  app::Terminal terminal(engine);
  std::istringstream script("# a walk\nadvance 0.5 # wait\n\ntap 10 10\nadvance 1\n");
  std::ostringstream out;
  std::ostringstream err;
  std::size_t seen = 0;
  EXPECT_EQ(app::RunScript(terminal, engine.log(), script, "walk.txt", out, err, seen), 1);
  EXPECT_EQ(err.str(), "escape: walk.txt:4: command failed\n");
  EXPECT_NE(out.str().find("> advance 0.5 # wait\ntime 0.5"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("> tap 10 10\nthe tap landed on nothing"), std::string::npos) << out.str();
  EXPECT_EQ(out.str().find("> advance 1"), std::string::npos) << "nothing runs after the failure";
  // Only the first advance ran: 30 frames, not 90.
  EXPECT_EQ(engine.frameCount(), 30u);

  // The tap would fail here as it did above, so status 0 shows that quit ends the script before
  // it.
  std::istringstream good("advance 0.5\nquit\ntap 10 10\n");
  EXPECT_EQ(app::RunScript(terminal, engine.log(), good, "good.txt", out, err, seen), 0);
}

TEST(TerminalLines, LinesAreSplitInLinearTimeAndOverlongOnesRefused) {
  app::LineReader reader;
  std::vector<app::LineReader::Line> lines;
  // Hands the bytes over in pieces, as separate reads would, and gathers the finished lines in
  // order.
  auto feed = [&](std::string_view bytes, std::size_t piece) {
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
      for (auto& l : reader.Feed(bytes.substr(at, piece))) lines.push_back(std::move(l));
    }
  };
  // 32 MB of one line in small reads, then two commands in one read.
  const auto start = std::chrono::steady_clock::now();
  // This makes 65536 reads of 512 bytes. Rescanning the whole pending line on each read would make
  // the cost grow with the square of its length and break the 2 s limit.
  feed(std::string(32 << 20, 'x'), 512);
  feed("\nhelp\nlist", 4096);
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 2.0);
  ASSERT_EQ(lines.size(), 2u);
  // A refused line still yields an entry, so the caller can report it, and the line after it comes
  // through intact.
  EXPECT_TRUE(lines[0].refused);
  EXPECT_EQ(lines[1].text, "help");
  EXPECT_FALSE(lines[1].refused);
  // The unfinished "list" waits for its end of line; a line at the cap is kept whole.
  feed("\n" + std::string(app::LineReader::kMaxLine, 'y') + "\n", 1000);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[2].text, "list");
  // The limit is inclusive: a line of exactly kMaxLine bytes keeps its full length.
  EXPECT_EQ(lines[3].text.size(), app::LineReader::kMaxLine);
}

}  // namespace

// The debug page registry: the first page, links that open pages of their own (each set up
// once it is opened, the pages above the one followed closing), and the log console's page,
// which reads the log's ring once attached.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/debug_pages.hpp"
#include "engine/services/log.hpp"

namespace engine {
namespace {

// Adds a link back to itself when it is set up, and counts how often that happens.
class Loop final : public DebugSheetPage {
 public:
  Loop() : DebugSheetPage("Loop") {}
  void Initialize(DebugPages&) override {
    ++initialized;
    AddPageLinkButton<Loop>("Again");
  }
  int initialized = 0;
};

TEST(DebugPagesTest, LinksOpenPagesThatAreSetUpWhenOpened) {
  Log log(3);
  DebugPages pages(log);
  EXPECT_EQ(pages.initialPage(), nullptr);
  EXPECT_EQ(pages.current(), nullptr);
  DebugSheetPage& first = pages.GetOrCreateInitialPage();
  EXPECT_EQ(&pages.GetOrCreateInitialPage(), &first) << "one first page";
  EXPECT_EQ(first.title(), "Debug");
  EXPECT_EQ(pages.current(), &first);

  int loads = 0;
  first.AddPageLinkButton<Loop>("Loop", [&loads](Loop& page) {
    EXPECT_EQ(page.initialized, 1) << "set up before it is loaded";
    ++loads;
  });
  EXPECT_EQ(pages.Open(first, "No such link"), nullptr);
  DebugSheetPage* loop = pages.Open(first, "Loop");
  ASSERT_NE(loop, nullptr);
  EXPECT_EQ(loop->title(), "Loop");
  EXPECT_EQ(loads, 1);
  ASSERT_NE(loop->FindLink("Again"), nullptr);
  DebugSheetPage* again = pages.Open(*loop, "Again");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(pages.current(), again);

  // Following the first page's link again closes both and opens a new page.
  DebugSheetPage* fresh = pages.Open(first, "Loop");
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(loads, 2);
  EXPECT_EQ(pages.current(), fresh);
  EXPECT_EQ(fresh->links().size(), 1u);

  // The console's page shows nothing until it is attached, then the ring's last lines.
  first.AddPageLinkButton<LogConsolePage>("Console");
  auto* console = static_cast<LogConsolePage*>(pages.Open(first, "Console"));
  ASSERT_NE(console, nullptr);
  EXPECT_TRUE(console->Lines(10).empty());
  for (const char* line : {"one", "two", "three", "four"}) log.Info(line);
  console->Attach(pages.logConsole());
  EXPECT_EQ(console->Lines(10), (std::vector<std::string>{"[info] two", "[info] three", "[info] four"}));
  EXPECT_EQ(console->Lines(1), (std::vector<std::string>{"[info] four"}));
}

}  // namespace
}  // namespace engine

#pragma once
// The debug page overlay: pages with a title and link buttons, each link opening a page of its
// own, and the log console, whose page shows the recent lines of the log's ring. The game only
// registers pages; the overlay keeps them and the pages it has opened (tests read them).
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DebugPages;
class Log;

class DebugSheetPage {
 public:
  using Make = std::function<std::unique_ptr<DebugSheetPage>()>;
  using Loaded = std::function<void(DebugSheetPage&)>;
  struct Link {
    std::string title;
    Make make;      // the page the button opens
    Loaded loaded;  // runs on that page once it is set up (may be empty)
  };

  explicit DebugSheetPage(std::string title) : title_(std::move(title)) {}
  DebugSheetPage(const DebugSheetPage&) = delete;
  DebugSheetPage& operator=(const DebugSheetPage&) = delete;
  virtual ~DebugSheetPage() = default;

  const std::string& title() const { return title_; }
  // Once, when the overlay opens the page: where a page adds its own links.
  virtual void Initialize(DebugPages& /*overlay*/) {}

  void AddPageLinkButton(std::string title, Make make, Loaded loaded = {});
  // A link to a new page of type `Page`, made by its default constructor.
  template <class Page>
  void AddPageLinkButton(std::string title, std::function<void(Page&)> loaded = {}) {
    Loaded onLoad;
    if (loaded) onLoad = [loaded = std::move(loaded)](DebugSheetPage& page) { loaded(static_cast<Page&>(page)); };
    AddPageLinkButton(std::move(title), [] { return std::make_unique<Page>(); }, std::move(onLoad));
  }

  const std::vector<Link>& links() const { return links_; }
  // The first link with this title, or null.
  const Link* FindLink(std::string_view title) const;

 private:
  std::string title_;
  std::vector<Link> links_;
};

// The log console: one per overlay, reading the log's ring of recent lines.
class LogConsole {
 public:
  explicit LogConsole(const Log& log) : log_(log) {}
  // The last `n` lines, oldest first, each with its level.
  std::vector<std::string> Lines(std::size_t n) const;

 private:
  const Log& log_;
};

// The console's page: it shows the lines of the console it is attached to (none until then).
class LogConsolePage final : public DebugSheetPage {
 public:
  LogConsolePage() : DebugSheetPage("Log Console") {}
  void Attach(LogConsole& console) { console_ = &console; }
  const LogConsole* console() const { return console_; }
  std::vector<std::string> Lines(std::size_t n) const;

 private:
  LogConsole* console_ = nullptr;
};

class DebugPages {
 public:
  explicit DebugPages(const Log& log) : console_(log) {}

  // The page the overlay opens on, made on the first call (title "Debug").
  DebugSheetPage& GetOrCreateInitialPage();
  DebugSheetPage* initialPage() const { return initial_.get(); }
  // Follows the link `title` of `from` (the initial page or an open one): the pages opened
  // after `from` close, the new page is made, set up and loaded, and becomes the current one.
  // Null when `from` is not open or has no such link.
  DebugSheetPage* Open(const DebugSheetPage& from, std::string_view title);
  // The page on show: the last one opened, else the initial page (null before there is one).
  DebugSheetPage* current() const;

  LogConsole& logConsole() { return console_; }

 private:
  LogConsole console_;
  std::unique_ptr<DebugSheetPage> initial_;
  std::vector<std::unique_ptr<DebugSheetPage>> opened_;  // in the order followed from the initial page
};

}  // namespace engine

/*
 * Keeps the debug overlay's pages as a path: the initial page, then the opened pages, each reached
 * from a link on an earlier one. Open cuts that path back to the page it starts from and appends
 * the new page.
 */
#include "engine/services/debug_pages.hpp"

#include <algorithm>

#include "engine/services/log.hpp"

namespace engine {

void DebugSheetPage::AddPageLinkButton(std::string title, Make make, Loaded loaded) {
  links_.push_back(Link{std::move(title), std::move(make), std::move(loaded)});
}

const DebugSheetPage::Link* DebugSheetPage::FindLink(std::string_view title) const {
  const auto it = std::find_if(links_.begin(), links_.end(), [title](const Link& l) { return l.title == title; });
  return it == links_.end() ? nullptr : &*it;
}

std::vector<std::string> LogConsole::Lines(std::size_t n) const { return log_.Last(n); }

std::vector<std::string> LogConsolePage::Lines(std::size_t n) const {
  return console_ ? console_->Lines(n) : std::vector<std::string>{};
}

DebugSheetPage& DebugPages::GetOrCreateInitialPage() {
  if (!initial_) initial_ = std::make_unique<DebugSheetPage>("Debug");
  return *initial_;
}

DebugSheetPage* DebugPages::current() const {
  return opened_.empty() ? initial_.get() : opened_.back().get();
}

DebugSheetPage* DebugPages::Open(const DebugSheetPage& from, std::string_view title) {
  std::size_t keep = 0;  // the pages that stay open: those up to `from`
  // The initial page is not in opened_, so opening from it keeps 0 pages. From the second of three
  // opened pages, the index is 1 and keep is 2, so the third closes.
  if (&from != initial_.get()) {
    const auto it = std::find_if(opened_.begin(), opened_.end(), [&from](const auto& p) { return p.get() == &from; });
    if (it == opened_.end()) return nullptr;
    keep = static_cast<std::size_t>(it - opened_.begin()) + 1;
  }
  const DebugSheetPage::Link* link = from.FindLink(title);
  if (link == nullptr || !link->make) return nullptr;
  // Made before anything closes, so a null page leaves the path as it was.
  std::unique_ptr<DebugSheetPage> page = link->make();
  if (!page) return nullptr;
  // The link belongs to `from`, which stays open; copy what runs after the pages above it close.
  const DebugSheetPage::Loaded loaded = link->loaded;
  opened_.resize(keep);
  // The page joins opened_ only after its setup, so current() still returns `from` during
  // Initialize and the loaded callback.
  page->Initialize(*this);
  if (loaded) loaded(*page);
  opened_.push_back(std::move(page));
  return opened_.back().get();
}

}  // namespace engine

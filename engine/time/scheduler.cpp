/*
 * Runs callbacks and coroutines for components when game time reaches their deadline. After and
 * Start add an entry; RunDue walks the entries in the order made, and runs a callback once or
 * resumes a coroutine through Resume. A resumed coroutine that waits again comes back through Wait
 * into Suspend, which sets the next deadline on the same entry. Ended entries are marked done and
 * stay in the vector until Compact, so indices hold while steps run.
 */
#include "engine/time/scheduler.hpp"

#include <algorithm>
#include <limits>

#include "engine/engine.hpp"
#include "engine/scene/guard.hpp"

namespace engine {

namespace {
constexpr double kNotWaiting = std::numeric_limits<double>::infinity();
// Frame times are sums of float steps; a deadline within this of the clock counts as reached.
constexpr double kTimeSlack = 1e-6;
}  // namespace

void Wait::await_suspend(Co::Handle h) const {
  if (h.promise().scheduler) h.promise().scheduler->Suspend(h.promise().stepId, h, seconds);
}

Scheduler::~Scheduler() {
  for (auto& e : entries_) {
    // Only the outermost frame is destroyed here; a Co it awaits is held by that frame and goes
    // with it.
    if (e.root) e.root.destroy();
  }
}

StepId Scheduler::After(Behaviour& owner, double seconds, std::function<void()> fn) {
  Entry e;
  e.id = nextId_++;
  e.owner = &owner.gameObject();
  e.ownerPtr = &owner;
  e.due = engine_.time() + std::max(0.0, seconds);
  e.madeInFrame = engine_.frameCount();
  e.fn = std::move(fn);
  entries_.push_back(std::move(e));
  return entries_.back().id;
}

StepId Scheduler::Start(Behaviour& owner, Co co) {
  // Ids count from 1, so 0 means that nothing was started.
  if (!co) return 0;
  Entry e;
  e.id = nextId_++;
  e.owner = &owner.gameObject();
  e.ownerPtr = &owner;
  e.root = co.release();
  e.root.promise().scheduler = this;
  e.root.promise().stepId = e.id;
  e.leaf = e.root;
  e.madeInFrame = engine_.frameCount();
  const StepId id = e.id;
  entries_.push_back(std::move(e));
  Resume(entries_.size() - 1);
  return id;
}

Scheduler::Entry* Scheduler::FindEntry(StepId id) {
  // Recent entries are the likely ones.
  for (std::size_t i = entries_.size(); i-- > 0;) {
    if (entries_[i].id == id) return &entries_[i];
  }
  return nullptr;
}

// The entry belongs to the outermost coroutine, while leaf may be a Co nested in it; resuming leaf
// continues at the innermost wait.
void Scheduler::Suspend(StepId id, std::coroutine_handle<> leaf, double seconds) {
  Entry* e = FindEntry(id);
  if (e == nullptr) return;
  e->leaf = leaf;
  e->due = engine_.time() + std::max(0.0, seconds);
  e->madeInFrame = engine_.frameCount();
}

void Scheduler::Resume(std::size_t index) {
  const StepId id = entries_[index].id;
  const auto leaf = entries_[index].leaf;
  // Suspend replaces this with a real deadline; if it is still infinite after the resume, the
  // coroutine waited on something the scheduler cannot wake.
  entries_[index].due = kNotWaiting;
  running_.push_back(id);
  leaf.resume();
  running_.pop_back();
  // Entries may have been added while it ran; indices stay valid until Compact.
  Entry& e = entries_[index];
  if (e.done) {  // stopped from inside its own run
    Finish(e);
    return;
  }
  if (e.root.done()) {
    if (auto error = e.root.promise().error) {
      const std::string owner = e.ownerPtr ? e.ownerPtr->type().name : std::string("?");
      Guard(engine_.log(), [&] { return "delayed step of " + owner; }, [&] { std::rethrow_exception(error); });
    }
    Finish(e);
    return;
  }
  if (e.due == kNotWaiting) {
    engine_.log().Error("delayed step: a coroutine waited on something other than Wait; it is stopped");
    Finish(e);
  }
}

void Scheduler::Finish(Entry& e) {
  e.done = true;
  if (e.root) {
    e.root.destroy();
    e.root = {};
  }
  e.fn = nullptr;
}

void Scheduler::Cancel(StepId id) {
  Entry* e = FindEntry(id);
  if (e == nullptr || e->done) return;
  if (std::find(running_.begin(), running_.end(), id) != running_.end()) {
    e->done = true;  // its frame is destroyed once it suspends or returns
    return;
  }
  Finish(*e);
}

void Scheduler::CancelOwner(const Behaviour* owner) {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].ownerPtr == owner && !entries_[i].done) Cancel(entries_[i].id);
  }
}

bool Scheduler::IsPending(StepId id) const {
  for (const auto& e : entries_) {
    if (e.id == id) return !e.done;
  }
  return false;
}

std::size_t Scheduler::pending() const {
  return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.done; }));
}

void Scheduler::RunDue() {
  const double now = engine_.time();
  const auto frame = engine_.frameCount();
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry& e = entries_[i];
    if (e.done) continue;
    const Object* owner = e.owner.get();
    if (owner == nullptr || owner->destroying()) {
      Finish(e);
      continue;
    }
    // A step made in frame 10 is skipped for all of frame 10. A deadline of 0.5 is met at clock
    // 0.4999995, since the slack lifts it to 0.5000005.
    if (e.madeInFrame >= frame || now + kTimeSlack < e.due) continue;
    if (e.root) {
      Resume(i);
    } else {
      // Moved out and marked done first: the callback may add entries, which can move the vector
      // and leave e dangling.
      auto fn = std::move(e.fn);
      const Behaviour* by = e.ownerPtr;
      e.done = true;
      Guard(engine_.log(), [&] { return "delayed step of " + by->type().name; }, fn);
    }
  }
  Compact();
}

void Scheduler::Compact() {
  // Resume still holds an index while a coroutine runs.
  if (!running_.empty()) return;
  std::erase_if(entries_, [](const Entry& e) { return e.done && !e.root; });
}

}  // namespace engine

#pragma once
// Delayed steps: callbacks after a time and coroutines. Each belongs to a component and ends
// silently with it (hiding the component does not pause it). A step is due on the first frame
// whose time reaches its deadline and never in the frame that made it, so a zero wait runs on
// the next frame. Due steps run in the order they were made.
#include <coroutine>
#include <functional>
#include <vector>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/time/coroutine.hpp"

namespace engine {

class Engine;

class Scheduler {
 public:
  explicit Scheduler(Engine& engine) : engine_(engine) {}
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;
  ~Scheduler();

  StepId After(Behaviour& owner, double seconds, std::function<void()> fn);
  // Runs the coroutine at once up to its first wait.
  StepId Start(Behaviour& owner, Co co);
  void Cancel(StepId id);
  void CancelOwner(const Behaviour* owner);
  bool IsPending(StepId id) const;
  std::size_t pending() const;

  void RunDue();
  // Called by Wait from inside a running coroutine.
  void Suspend(StepId id, std::coroutine_handle<> leaf, double seconds);

 private:
  struct Entry {
    StepId id = 0;
    Ref owner;
    const Behaviour* ownerPtr = nullptr;
    double due = 0;
    unsigned long long madeInFrame = 0;
    std::function<void()> fn;
    Co::Handle root;               // a coroutine: the outermost frame, owned here
    std::coroutine_handle<> leaf;  // the frame to resume
    bool done = false;
  };
  Entry* FindEntry(StepId id);
  void Resume(std::size_t index);
  void Finish(Entry& e);
  void Compact();

  Engine& engine_;
  std::vector<Entry> entries_;
  StepId nextId_ = 1;
  std::vector<StepId> running_;  // coroutines being resumed, innermost last
};

}  // namespace engine

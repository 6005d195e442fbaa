#pragma once
// Delayed steps written as C++20 coroutines:
//
//   engine::Co Door::CoOpen() {
//     co_await engine::Wait(0.5);
//     ...
//     co_await engine::NextFrame();
//   }
//   StartCoroutine(CoOpen());
//
// A Co does nothing until a component starts it; it then runs at once up to its first wait.
// The scheduler owns a started Co and ends it silently when its owning component goes away.
// A Co may co_await another Co, which runs inside it.
#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

class Scheduler;

class Co {
 public:
  struct promise_type {
    Scheduler* scheduler = nullptr;
    unsigned long long stepId = 0;       // the scheduler entry of the outermost coroutine
    std::coroutine_handle<> continuation;  // the Co awaiting this one, if any
    std::exception_ptr error;

    Co get_return_object() { return Co(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto next = h.promise().continuation;
        return next ? next : std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Co() = default;
  explicit Co(Handle h) : handle_(h) {}
  Co(Co&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Co& operator=(Co&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Co(const Co&) = delete;
  Co& operator=(const Co&) = delete;
  ~Co() {
    if (handle_) handle_.destroy();
  }

  Handle release() { return std::exchange(handle_, {}); }
  explicit operator bool() const { return static_cast<bool>(handle_); }

  // Awaiting a Co runs it as part of the awaiting one.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  template <class P>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
    handle_.promise().scheduler = parent.promise().scheduler;
    handle_.promise().stepId = parent.promise().stepId;
    handle_.promise().continuation = parent;
    return handle_;
  }
  void await_resume() {
    if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
  }

 private:
  Handle handle_;
};

// Suspends the running Co for `seconds` of game time; 0 waits until the next frame.
struct Wait {
  double seconds = 0;
  explicit Wait(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Co::Handle h) const;
  void await_resume() const noexcept {}
};

inline Wait NextFrame() { return Wait(0); }

}  // namespace engine

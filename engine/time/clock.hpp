#pragma once
// Clocks. Game time advances by the frame step the loop is given; the real-time clock is
// separate (wall seconds since start in the program, game time in tests).
#include <chrono>

namespace engine {

class RealClock {
 public:
  virtual ~RealClock() = default;
  virtual double Seconds() const = 0;
};

class SteadyClock final : public RealClock {
 public:
  SteadyClock() : start_(std::chrono::steady_clock::now()) {}
  double Seconds() const override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }

 private:
  std::chrono::steady_clock::time_point start_;
};

// Frame pacing for the program: the wall time since the last call, clamped so a stall does not
// turn into one giant step.
class WallClock {
 public:
  explicit WallClock(double maxStep = 0.1) : maxStep_(maxStep), last_(std::chrono::steady_clock::now()) {}
  double Tick() {
    const auto now = std::chrono::steady_clock::now();
    double dt = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    return dt > maxStep_ ? maxStep_ : dt;
  }

 private:
  double maxStep_;
  std::chrono::steady_clock::time_point last_;
};

}  // namespace engine

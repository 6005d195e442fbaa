#pragma once
// Animator controllers from content: states, triggers, transitions and animation events.
//
// A controller is a JSON resource ("Anim/CharaKame") or written inline as the Animator's
// m_Controller setting:
//   {"default": "idleUra",
//    "states": [{"name": "idleUra", "length": 1, "loop": true},
//               {"name": "okiagaru", "length": 2.5,
//                "events": [{"time": 2.5, "function": "AnimationEventEndOrei"}]}],
//    "triggers": ["okiagaru"],
//    "transitions": [{"from": "idleUra", "to": "okiagaru", "trigger": "okiagaru"},
//                    {"from": "okiagaru", "to": "idleUra", "atEnd": true},
//                    {"from": "*", "to": "idleUra", "trigger": "idle"}]}
// "default" is the first state when left out; "from": "*" is any state.
//
// Semantics:
// - The animator starts in the default state when it is created. Play enters a state from its
//   start (or a normalised time). Time counts from the frame that entered the state, like tweens.
// - A trigger stays set until a transition takes it. Trigger transitions are tried at the start
//   of each animation step, first match in content order, one per step. A transition with
//   "atEnd" is taken when the state's pass ends (with its trigger, if it names one, set); the
//   time past the end carries into the next state.
// - Events call their operation as a message to the animator's own object (a receiver is
//   required: a missing one is logged) when the state's time reaches theirs, once per pass and
//   again on each loop. They run under Guard.
// - A finished state that does not loop holds its end. Hidden animators do not advance and keep
//   their state.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/settings.hpp"

namespace engine {

class Engine;
template <class T>
class TypeInfo;

struct AnimController {
  struct Event {
    double time = 0;
    std::string function;
  };
  struct State {
    std::string name;
    double length = 0;
    bool loop = false;
    std::vector<Event> events;  // by time
  };
  struct Transition {
    int from = -1;     // -1: any state
    int to = 0;
    int trigger = -1;  // -1: none
    bool atEnd = false;
  };

  std::string name;
  std::vector<State> states;
  std::vector<std::string> triggers;
  std::vector<Transition> transitions;
  int defaultState = 0;

  int FindState(std::string_view state) const;
  int FindTrigger(std::string_view trigger) const;
};

// Reads a controller; faults go to `ctx` with their JSON paths, and yield null.
std::shared_ptr<const AnimController> ParseAnimController(const Json& j, ReadContext& ctx, const std::string& path,
                                                          std::string name);

// The m_Controller setting: a resource name, or a controller written inline.
struct AnimControllerRef {
  std::string name;
  std::shared_ptr<const AnimController> inlineController;
};

template <>
struct SettingCodec<AnimControllerRef> {
  static bool Read(const Json& j, AnimControllerRef& out, ReadContext& ctx, const std::string& path);
};

class Animator : public Behaviour {
 public:
  static void Describe(TypeInfo<Animator>& t);

  void Awake() override;

  // Enters `state` from its start (or at `normalizedTime` of its length). Only layer 0 exists.
  void Play(std::string_view state, int layer = 0, float normalizedTime = 0.0f);
  void SetTrigger(std::string_view trigger);
  void ResetTrigger(std::string_view trigger);
  bool IsTriggerSet(std::string_view trigger) const;

  // Empty when there is no controller.
  const std::string& currentState() const;
  bool IsInState(std::string_view state) const { return currentState() == state; }
  // Seconds into the current pass of the state.
  double stateTime() const { return time_; }
  // Every trigger set so far, in order (for tests).
  const std::vector<std::string>& triggerLog() const { return triggerLog_; }
  const AnimController* controller() const { return controller_.get(); }

  // One animation step; called by the animation service.
  void Step(float dt);

 private:
  bool HasController(const char* what) const;
  void Enter(int state, double time);
  bool TakeTriggerTransition();
  int FindEndTransition() const;
  bool FireUpTo(double t);
  void Advance(double dt);

  AnimControllerRef m_Controller;
  std::shared_ptr<const AnimController> controller_;
  int state_ = -1;
  double time_ = 0;
  std::size_t nextEvent_ = 0;
  std::vector<bool> triggers_;
  std::vector<std::string> triggerLog_;
  unsigned long long holdFrame_ = 0;
  std::uint32_t epoch_ = 0;  // bumped by Play: a running step stops
};

class AnimationService {
 public:
  explicit AnimationService(Engine& engine);
  AnimationService(const AnimationService&) = delete;
  AnimationService& operator=(const AnimationService&) = delete;
  ~AnimationService();

  // The controller of a content resource, read once; null when it cannot be read (logged once).
  std::shared_ptr<const AnimController> Controller(std::string_view name);
  // Steps `animator` every frame from now on, in the order animators were added.
  void Add(Animator& animator);

 private:
  void Step(float dt);

  Engine& engine_;
  std::map<std::string, std::shared_ptr<const AnimController>, std::less<>> cache_;
  std::vector<CRef<Animator>> animators_;
};

}  // namespace engine

/*
 * Runs state machines read from content. Parsing turns JSON into a controller whose transitions
 * refer to states and triggers by index; each animator keeps its own state, time, next event and
 * set triggers beside it. Every frame the service steps its animators, and a step tries one
 * trigger transition, then advances time, firing events and following end transitions. Event
 * handlers may call Play on the same animator, so a running step watches an epoch and gives way
 * when it changes. Cached controllers are shared between animators and must stay unchanged.
 */
#include "engine/render/animator.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/scene/guard.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/world.hpp"

namespace engine {

namespace {

// Frame times are sums of float steps; a time within this of the clock counts as reached.
constexpr double kSlack = 1e-6;
// Transitions at the end of a pass taken in one step, at most (zero-length states could cycle).
constexpr int kMaxPassesPerStep = 64;

struct EventDesc {
  double time = 0;
  std::string function;
  static void Describe(Fields<EventDesc>& f) {
    f("time", &EventDesc::time);
    f("function", &EventDesc::function);
  }
};

struct StateDesc {
  std::string name;
  // Negative means the content gave no length, which the parser reports; an explicit 0 is
  // accepted.
  double length = -1;
  bool loop = false;
  std::vector<EventDesc> events;
  static void Describe(Fields<StateDesc>& f) {
    f("name", &StateDesc::name);
    f("length", &StateDesc::length);
    f("loop", &StateDesc::loop);
    f("events", &StateDesc::events);
  }
};

struct TransitionDesc {
  std::string from;
  std::string to;
  std::string trigger;
  bool atEnd = false;
  static void Describe(Fields<TransitionDesc>& f) {
    f("from", &TransitionDesc::from);
    f("to", &TransitionDesc::to);
    f("trigger", &TransitionDesc::trigger);
    f("atEnd", &TransitionDesc::atEnd);
  }
};

struct ControllerDesc {
  std::string defaultState;
  std::vector<StateDesc> states;
  std::vector<std::string> triggers;
  std::vector<TransitionDesc> transitions;
  static void Describe(Fields<ControllerDesc>& f) {
    f("default", &ControllerDesc::defaultState);
    f("states", &ControllerDesc::states);
    f("triggers", &ControllerDesc::triggers);
    f("transitions", &ControllerDesc::transitions);
  }
};

}  // namespace

int AnimController::FindState(std::string_view state) const {
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == state) return static_cast<int>(i);
  }
  return -1;
}

int AnimController::FindTrigger(std::string_view trigger) const {
  for (std::size_t i = 0; i < triggers.size(); ++i) {
    if (triggers[i] == trigger) return static_cast<int>(i);
  }
  return -1;
}

// Collects as many faults as it can in one pass instead of stopping at the first, then returns
// null if there was any. States and triggers are read before transitions, which look them up by
// name.
std::shared_ptr<const AnimController> ParseAnimController(const Json& j, ReadContext& ctx, const std::string& path,
                                                          std::string name) {
  ControllerDesc d;
  if (!SettingCodec<ControllerDesc>::Read(j, d, ctx, path)) return nullptr;
  auto c = std::make_shared<AnimController>();
  c->name = std::move(name);
  bool ok = true;
  auto fail = [&](const std::string& at, const std::string& what) {
    ctx.Error(at, what);
    ok = false;
  };
  const std::string statesAt = JoinPath(path, "states");
  if (d.states.empty()) fail(statesAt, "a controller needs at least one state");
  for (std::size_t i = 0; i < d.states.size(); ++i) {
    const StateDesc& s = d.states[i];
    const std::string at = JoinPath(statesAt, i);
    // The lookup sees only the states added so far, so the second of two equal names is the one
    // reported.
    if (s.name.empty()) fail(JoinPath(at, "name"), "a state needs a name");
    else if (c->FindState(s.name) >= 0) fail(JoinPath(at, "name"), "state '" + s.name + "' is listed twice");
    if (s.length < 0) fail(JoinPath(at, "length"), "a state needs a length of 0 seconds or more");
    AnimController::State state{s.name, std::max(0.0, s.length), s.loop, {}};
    for (std::size_t k = 0; k < s.events.size(); ++k) {
      const EventDesc& e = s.events[k];
      const std::string eat = JoinPath(JoinPath(at, "events"), k);
      if (e.function.empty()) fail(JoinPath(eat, "function"), "an event needs a function");
      // Both ends are allowed: in a state of 2.5 seconds an event at 2.5 is valid and fires as the
      // pass ends.
      if (e.time < 0 || e.time > state.length + kSlack) {
        fail(JoinPath(eat, "time"), "the event's time lies outside the state (0 to " + std::to_string(state.length) + ")");
      }
      state.events.push_back({e.time, e.function});
    }
    // FireUpTo walks the events with one rising index, so they must be in time order. The stable
    // sort keeps events of equal time in content order.
    std::stable_sort(state.events.begin(), state.events.end(),
                     [](const AnimController::Event& a, const AnimController::Event& b) { return a.time < b.time; });
    // A faulty state is added as well, so transitions naming it do not raise a second fault; the
    // null result discards it in the end.
    c->states.push_back(std::move(state));
  }
  for (std::size_t i = 0; i < d.triggers.size(); ++i) {
    const std::string at = JoinPath(JoinPath(path, "triggers"), i);
    if (d.triggers[i].empty()) fail(at, "a trigger needs a name");
    else if (c->FindTrigger(d.triggers[i]) >= 0) fail(at, "trigger '" + d.triggers[i] + "' is listed twice");
    c->triggers.push_back(d.triggers[i]);
  }
  for (std::size_t i = 0; i < d.transitions.size(); ++i) {
    const TransitionDesc& t = d.transitions[i];
    const std::string at = JoinPath(JoinPath(path, "transitions"), i);
    AnimController::Transition tr;
    tr.atEnd = t.atEnd;
    if (t.from.empty()) {
      fail(JoinPath(at, "from"), "a transition needs \"from\": a state, or \"*\" for any");
    } else if (t.from != "*") {
      // A failed lookup gives -1, which elsewhere means any state; the fault recorded next keeps
      // such a controller from being returned.
      tr.from = c->FindState(t.from);
      if (tr.from < 0) fail(JoinPath(at, "from"), "no state '" + t.from + "'");
    }
    tr.to = c->FindState(t.to);
    if (t.to.empty()) fail(JoinPath(at, "to"), "a transition needs \"to\": a state");
    else if (tr.to < 0) fail(JoinPath(at, "to"), "no state '" + t.to + "'");
    if (!t.trigger.empty()) {
      tr.trigger = c->FindTrigger(t.trigger);
      if (tr.trigger < 0) fail(JoinPath(at, "trigger"), "no trigger '" + t.trigger + "' among the triggers");
    }
    // With neither condition the transition could not be taken by either search.
    if (t.trigger.empty() && !t.atEnd) fail(at, "a transition needs a trigger or \"atEnd\": true");
    c->transitions.push_back(tr);
  }
  if (!d.defaultState.empty()) {
    c->defaultState = c->FindState(d.defaultState);
    if (c->defaultState < 0) fail(JoinPath(path, "default"), "no state '" + d.defaultState + "'");
  }
  if (!ok) return nullptr;
  return c;
}

// Null leaves the setting empty and succeeds. A name is only stored here and is resolved in Awake,
// so a wrong name does not fail the read; an inline controller is parsed at once and its faults
// do.
bool SettingCodec<AnimControllerRef>::Read(const Json& j, AnimControllerRef& out, ReadContext& ctx,
                                          const std::string& path) {
  out = {};
  if (j.is_null()) return true;
  if (j.is_string()) {
    out.name = j.get<std::string>();
    return true;
  }
  if (j.is_object()) {
    // An inline controller has no resource name, so its place in the file serves as its name in
    // log messages.
    out.name = ctx.file + ": " + (path.empty() ? "/" : path);
    out.inlineController = ParseAnimController(j, ctx, path, out.name);
    return out.inlineController != nullptr;
  }
  ctx.Error(path, std::string("expected a controller name or a controller, found ") + JsonTypeName(j));
  return false;
}

// ---- Animator ---------------------------------------------------------------------------------

void Animator::Describe(TypeInfo<Animator>& t) { t.Setting("m_Controller", &Animator::m_Controller); }

// An inline controller wins over a named one. Without a controller state_ stays -1 and Step does
// nothing, though the animator is still added to the service.
void Animator::Awake() {
  if (m_Controller.inlineController) controller_ = m_Controller.inlineController;
  else if (!m_Controller.name.empty()) controller_ = engine().animation().Controller(m_Controller.name);
  if (controller_) {
    // One flag per trigger, at the same index as in the controller.
    triggers_.assign(controller_->triggers.size(), false);
    Enter(controller_->defaultState, 0.0);
  }
  engine().animation().Add(*this);
}

bool Animator::HasController(const char* what) const {
  if (controller_) return true;
  engine().log().Error(std::string("Animator on '") + gameObject().name() + "': " + what +
                       " without a controller" + (m_Controller.name.empty() ? "" : " ('" + m_Controller.name + "')"));
  return false;
}

// Returns a reference, so the empty case needs a string that outlives the call.
const std::string& Animator::currentState() const {
  static const std::string kNone;
  return controller_ && state_ >= 0 ? controller_->states[static_cast<std::size_t>(state_)].name : kNone;
}

// Shared by every way into a state. Resetting nextEvent_ makes all events of the new pass due
// again, and the recorded frame lets Step hold the time if the state was entered earlier in the
// same frame.
void Animator::Enter(int state, double time) {
  state_ = state;
  time_ = time;
  nextEvent_ = 0;
  holdFrame_ = engine().frameCount();
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  if (!HasController("Play")) return;
  if (layer != 0) {
    engine().log().Error("Animator on '" + gameObject().name() + "': Play on layer " + std::to_string(layer) +
                         "; only layer 0 exists");
    return;
  }
  const int s = controller_->FindState(state);
  if (s < 0) {
    engine().log().Error("Animator on '" + gameObject().name() + "': no state '" + std::string(state) +
                         "' in controller " + controller_->name);
    return;
  }
  const auto& st = controller_->states[static_cast<std::size_t>(s)];
  // The fraction is clamped, then scaled: 0.5 of a 2.5 second state starts at 1.25, and anything
  // above 1 starts at the end.
  const double start = std::clamp(static_cast<double>(normalizedTime), 0.0, 1.0) * st.length;
  Enter(s, start);
  // Events before the starting point do not fire.
  while (nextEvent_ < st.events.size() && st.events[nextEvent_].time + kSlack < start) ++nextEvent_;
  // Tells a step that is in the middle of firing events that the state under it was replaced.
  ++epoch_;
}

void Animator::SetTrigger(std::string_view trigger) {
  if (!HasController("SetTrigger")) return;
  const int t = controller_->FindTrigger(trigger);
  if (t < 0) {
    engine().log().Error("Animator on '" + gameObject().name() + "': no trigger '" + std::string(trigger) +
                         "' in controller " + controller_->name);
    return;
  }
  // Only sets the flag; the transition happens in a later call to TakeTriggerTransition. Setting a
  // trigger twice before that still gives one transition, but two entries in the log.
  triggers_[static_cast<std::size_t>(t)] = true;
  triggerLog_.emplace_back(trigger);
}

// Unlike SetTrigger, an unknown trigger or a missing controller is passed over silently.
void Animator::ResetTrigger(std::string_view trigger) {
  if (!controller_) return;
  const int t = controller_->FindTrigger(trigger);
  if (t >= 0) triggers_[static_cast<std::size_t>(t)] = false;
}

bool Animator::IsTriggerSet(std::string_view trigger) const {
  if (!controller_) return false;
  const int t = controller_->FindTrigger(trigger);
  return t >= 0 && triggers_[static_cast<std::size_t>(t)];
}

// Takes the first match in content order and clears only its trigger, so other set triggers wait
// for later steps. Transitions marked atEnd are left to FindEndTransition, even when they name a
// trigger.
bool Animator::TakeTriggerTransition() {
  for (const auto& tr : controller_->transitions) {
    if (tr.atEnd || tr.trigger < 0 || (tr.from >= 0 && tr.from != state_)) continue;
    if (!triggers_[static_cast<std::size_t>(tr.trigger)]) continue;
    triggers_[static_cast<std::size_t>(tr.trigger)] = false;
    Enter(tr.to, 0.0);
    return true;
  }
  return false;
}

// Only searches; the caller clears the trigger and enters the state. A transition that names a
// trigger is passed over while that trigger is unset.
int Animator::FindEndTransition() const {
  for (std::size_t i = 0; i < controller_->transitions.size(); ++i) {
    const auto& tr = controller_->transitions[i];
    if (!tr.atEnd || (tr.from >= 0 && tr.from != state_)) continue;
    if (tr.trigger >= 0 && !triggers_[static_cast<std::size_t>(tr.trigger)]) continue;
    return static_cast<int>(i);
  }
  return -1;
}

// Fires the events due up to t, and returns false when a handler called Play, began destroying the
// object or made the animator inactive; the caller must then leave the state alone.
bool Animator::FireUpTo(double t) {
  const auto e0 = epoch_;
  const auto& events = controller_->states[static_cast<std::size_t>(state_)].events;
  while (nextEvent_ < events.size() && events[nextEvent_].time <= t + kSlack) {
    // The index moves on before the call, because a Play inside the handler sets nextEvent_ anew
    // and a later increment would skip an event.
    const std::string& fn = events[nextEvent_++].function;
    Guard(
        engine().log(),
        [&] { return "animation event '" + fn + "' on '" + gameObject().name() + "'"; },
        [&] { world().Send(&gameObject(), fn, {}, Receiver::Required); });
    if (epoch_ != e0 || gameObject().destroying() || !isActiveAndEnabled()) return false;
  }
  return true;
}

// Each turn of the loop handles one pass of a state. With a looping state of length 1 at 0.98 and
// a dt of 0.05, time becomes 1.03: events up to 1 fire, time wraps to 0.03, and the next turn
// fires events up to 0.03.
void Animator::Advance(double dt) {
  time_ += dt;
  for (int pass = 0; pass < kMaxPassesPerStep; ++pass) {
    const auto& st = controller_->states[static_cast<std::size_t>(state_)];
    // Events are fired only to the end of this pass; time beyond it belongs to the next state or
    // loop.
    if (!FireUpTo(std::min(time_, st.length))) return;
    if (time_ + kSlack < st.length) return;
    const int t = FindEndTransition();
    if (t >= 0) {
      const auto& tr = controller_->transitions[static_cast<std::size_t>(t)];
      if (tr.trigger >= 0) triggers_[static_cast<std::size_t>(tr.trigger)] = false;
      // Never negative, since a pass may count as ended slightly before its length.
      const double over = std::max(0.0, time_ - st.length);
      Enter(tr.to, over);
      continue;
    }
    // A loop of practically no length is treated as finished, as it would otherwise wrap without
    // using up any time.
    if (st.loop && st.length > kSlack) {
      time_ = std::max(0.0, time_ - st.length);
      nextEvent_ = 0;
      continue;
    }
    // Later steps come back here with nextEvent_ past the fired events, so they do not repeat,
    // while end transitions are tried again. One waiting for a trigger can thus still be taken
    // after the state has finished.
    time_ = st.length;  // a finished state holds its end
    return;
  }
}

void Animator::Step(float dt) {
  if (!controller_ || state_ < 0 || !isActiveAndEnabled() || gameObject().destroying()) return;
  const auto e0 = epoch_;
  // A state entered earlier this frame, say by Play in an Update, does not advance yet. Advance
  // still runs with 0, so events at the starting time fire at once.
  double advance = holdFrame_ == engine().frameCount() ? 0.0 : dt;
  if (TakeTriggerTransition()) advance = 0.0;  // the new state starts this frame
  if (epoch_ != e0) return;
  Advance(advance);
}

// ---- Service ----------------------------------------------------------------------------------

AnimationService::AnimationService(Engine& engine) : engine_(engine) {
  // The callback holds a plain pointer to this service, so it must not run after the service is
  // gone; the engine clears its callbacks first.
  engine_.AddSystem(Engine::Phase::Animation, [this](float dt) { Step(dt); });
}

AnimationService::~AnimationService() = default;

// The result is cached even when it is null, so a resource that failed is not read again in this
// run.
std::shared_ptr<const AnimController> AnimationService::Controller(std::string_view name) {
  if (auto it = cache_.find(name); it != cache_.end()) return it->second;
  std::shared_ptr<const AnimController> c;
  if (const Json* doc = engine_.content().Load(name)) {
    std::vector<std::string> errors;
    ReadContext ctx{engine_.content().FileLabel(name), &errors, nullptr, &engine_.content()};
    c = ParseAnimController(*doc, ctx, "", std::string(name));
    for (const auto& e : errors) engine_.log().Error("content: " + e);
  }
  cache_.emplace(std::string(name), c);  // a fault is reported once
  return c;
}

void AnimationService::Add(Animator& animator) { animators_.emplace_back(&animator); }

void AnimationService::Step(float dt) {
  // By index: events may create animators, which join this step.
  for (std::size_t i = 0; i < animators_.size(); ++i) {
    if (Animator* a = animators_[i].get()) a->Step(dt);
  }
  // Empty references are removed only after the loop, so the index does not shift during it; the
  // remaining animators keep their order.
  std::erase_if(animators_, [](const CRef<Animator>& a) { return !a; });
}

}  // namespace engine

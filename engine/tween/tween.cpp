/*
 * Advances tweens and sequences once per frame and hands out handles that resolve to nothing once
 * their tween is freed. Adopt puts a node in a slot and returns a Tween holding slot and
 * generation; Step adds the frame time and calls Goto, which runs passes, loops and callbacks. A
 * sequence is itself a node whose pass calls Goto on its children with their local time. Callbacks
 * may restart, kill or create tweens, so Goto and Finish compare epoch after calling out, and
 * ended nodes wait for Compact, after the step's loop, to be freed.
 */
#include "engine/tween/tween.hpp"

#include <algorithm>
#include <string>

#include "engine/engine.hpp"
#include "engine/scene/guard.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/registry.hpp"
#include "engine/tween/tween_core.hpp"

namespace engine {

namespace tween_detail {

// ---- Node -------------------------------------------------------------------------------------

bool Node::TargetGone() const {
  if (!hasTarget) return false;
  const Object* o = target.get();
  return o == nullptr || o->destroying();
}

// Here ownerPtr just tells that an owner was given; owner says whether it still lives. A dead
// owner silences the callbacks but does not by itself stop the tween.
bool Node::OwnerAlive() const {
  if (ownerPtr == nullptr) return true;
  const Behaviour* b = owner.get();
  return b != nullptr && !b->gameObject().destroying();
}

void Node::Call(const std::function<void()>& fn) const {
  if (!fn || !OwnerAlive()) return;
  Guard(
      core->log,
      [&] {
        const Behaviour* b = owner.get();
        return b ? "tween callback of " + b->type().name + " on '" + b->gameObject().name() + "'"
                 : std::string("tween callback");
      },
      fn);
}

void Node::CallShared(const std::shared_ptr<std::function<void()>>& fn) const {
  if (!fn) return;
  const auto keep = fn;  // the callback may replace itself
  Call(*keep);
}

// t is the time since the node's start, delay included. With delay 0.5, duration 1 and 3 loops, t
// = 2.75 on a fresh node gives local 2.25: two passes run to their end, each followed by a rewind,
// and the third stops at 0.25. A long step therefore skips no pass end, and onUpdate is called at
// most once per Goto, not once per pass.
void Node::Goto(double t) {
  if (state != State::Playing) return;
  if (TargetGone()) {
    core->Kill(this, false);
    return;
  }
  if (t + kSlack < delay) return;
  // ResetForReplay and KillNow raise epoch, so a change tells that a callback restarted or ended
  // this run; carrying on would then act on stale progress.
  const auto e0 = epoch;
  if (!begun) {
    begun = true;
    if (!Begin()) {
      core->Kill(this, false);
      return;
    }
  }
  if (!runClaimed) {
    runClaimed = true;
    Claim();
  }
  const double local = t - delay;
  const bool instant = duration <= kSlack;
  for (;;) {
    const double within = local - loopsDone * duration;
    if (instant || within + kSlack >= duration) {
      RunPass(duration, true);
      if (epoch != e0 || state != State::Playing) return;
      ++loopsDone;
      // An instant tween ends after one pass whatever its loop count; an endless one of zero
      // length would never leave this loop.
      if (instant || (loops >= 0 && loopsDone >= loops)) {
        Finish();
        return;
      }
      RewindPass();  // the next pass restarts from the start value
      continue;
    }
    RunPass(within, false);
    if (epoch != e0 || state != State::Playing) return;
    CallShared(onUpdate);
    return;
  }
}

// The last onUpdate comes before onComplete, and onComplete is skipped when onUpdate restarted or
// killed the tween.
void Node::Finish() {
  state = State::Complete;
  Release();
  const auto e0 = epoch;
  CallShared(onUpdate);
  if (epoch != e0 || state != State::Complete) return;
  CallShared(onComplete);
}

// Rewinds to the start and forgets progress but leaves begun set, so Begin is not run again.
// Clearing runClaimed makes the next run claim its channels anew.
void Node::ResetForReplay() {
  if (state == State::Killed) return;
  if (begun) RewindPass();
  state = State::Playing;
  loopsDone = 0;
  elapsed = 0;
  runClaimed = false;
  ++epoch;
}

// Ends the node and, for a sequence, its children, without calling onComplete. The memory stays
// until Free, so a Goto further up the stack can still read state and epoch.
void Node::KillNow() {
  if (state == State::Killed) return;
  state = State::Killed;
  ++epoch;
  Release();
  if (SequenceNode* s = AsSequence()) {
    for (auto& it : s->items) {
      if (it.child) it.child->KillNow();
    }
  }
}

// ---- Tweener ----------------------------------------------------------------------------------

void Tweener::Claim() {
  owned = channels;
  for (std::uint32_t i = 0; i < kChannelCount; ++i) {
    const std::uint32_t bit = 1u << i;
    if ((channels & bit) == 0) continue;
    Tweener*& holder = core->claims[ClaimKey{key, bit}];
    if (holder != nullptr && holder != this) holder->owned &= ~bit;
    holder = this;
  }
}

void Tweener::Release() {
  for (std::uint32_t i = 0; i < kChannelCount; ++i) {
    const std::uint32_t bit = 1u << i;
    if ((channels & bit) == 0) continue;
    auto it = core->claims.find(ClaimKey{key, bit});
    // The entry may already name a later tween that took the channel; that claim must stay.
    if (it != core->claims.end() && it->second == this) core->claims.erase(it);
  }
}

void Tweener::RunPass(double within, bool end) {
  if (end) {
    // The end is written as exactly 1, which avoids rounding and a division by a zero duration.
    Write(1.0f);
    return;
  }
  Write(Evaluate(ease, static_cast<float>(within / duration)));
}

// ---- Sequence ---------------------------------------------------------------------------------

void SequenceNode::RunPass(double within, bool /*end*/) {
  const auto e0 = epoch;
  for (std::size_t i = 0; i < items.size(); ++i) {
    Item& it = items[i];
    if (within + kSlack < it.at) break;  // items are in time order
    if (it.child) {
      it.child->Goto(within - it.at);
    } else if (!it.fired) {
      it.fired = true;
      Call(it.callback);
    }
    if (epoch != e0 || state != State::Playing) return;
  }
}

void SequenceNode::RewindPass() {
  // Latest first, so overlapping items leave the earliest start value in place.
  for (std::size_t i = items.size(); i-- > 0;) {
    if (items[i].child) items[i].child->ResetForReplay();
    else items[i].fired = false;
  }
}

// Refusing additions once begun also keeps items from growing while RunPass holds a reference into
// it.
bool SequenceNode::CanAdd(const char* what) const {
  const char* why = nullptr;
  if (state != State::Playing) why = "it has ended";
  else if (begun) why = "it has started";
  else if (parent != nullptr) why = "it is inside another sequence";
  if (why == nullptr) return true;
  core->log.Error(std::string("sequence: cannot ") + what + ": " + why);
  return false;
}

// Join starts at lastAt and Append at duration. After appending tweens of 1 s and 2 s, lastAt is 1
// and duration 3; inserting a 0.5 s tween at 0 moves lastAt to 0 and leaves duration at 3.
void SequenceNode::AddItem(Item item) {
  const double end = item.at + (item.child ? item.child->Span() : 0.0);
  if (item.child) item.child->parent = this;
  lastAt = item.at;
  duration = std::max(duration, end);
  // upper_bound puts an item after those with the same time, so ties run in the order they were
  // added.
  auto pos = std::upper_bound(items.begin(), items.end(), item.at,
                              [](double at, const Item& other) { return at < other.at; });
  items.insert(pos, std::move(item));
}

// ---- Core -------------------------------------------------------------------------------------

Core::Core(Engine& e) : engine(e), log(e.log()) {}

Core::~Core() {
  claims.clear();
  slots.clear();
}

unsigned long long Core::frame() const { return engine.frameCount(); }

// Free raises the slot's generation, so a handle with slot 4 and generation 2 finds nothing once
// that slot is at 3, even if a new node sits there.
Node* Core::At(std::uint32_t slot, std::uint32_t gen) const {
  if (slot >= slots.size() || slots[slot].gen != gen) return nullptr;
  return slots[slot].node.get();
}

void Core::Step(float dt) {
  stepping = true;
  const auto f = frame();
  // By index: callbacks may start tweens, which join this same step.
  for (std::size_t i = 0; i < active.size(); ++i) {
    Node* n = slots[active[i]].node.get();
    if (n == nullptr || n->parent != nullptr || n->state != State::Playing) continue;
    if (n->TargetGone()) {
      Kill(n, false);
      continue;
    }
    if (n->paused) continue;
    // In the frame it was made or restarted a tween gets no time; its clock runs from the next
    // frame.
    if (n->holdFrame != f) n->elapsed += dt;
    n->Goto(n->elapsed);
  }
  stepping = false;
  Compact();
}

void Core::Compact() {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < active.size(); ++i) {
    const std::uint32_t s = active[i];
    Node* n = slots[s].node.get();
    if (n == nullptr || n->parent != nullptr) continue;  // a sequence took it over
    const bool ended = n->state == State::Killed || (n->state == State::Complete && n->autoKill);
    if (ended) Free(n);
    else active[kept++] = s;
  }
  active.resize(kept);
}

void Core::Free(Node* node) {
  if (SequenceNode* s = node->AsSequence()) {
    for (auto& it : s->items) {
      if (it.child) Free(it.child);
    }
  }
  // Release must run while the node still exists, or claims would keep a pointer to a freed
  // tweener.
  node->Release();
  Slot& slot = slots[node->slot];
  ++slot.gen;
  freeSlots.push_back(node->slot);
  slot.node.reset();
}

void Core::Kill(Node* node, bool complete) {
  if (node == nullptr || node->state != State::Playing) return;
  if (complete) {
    // An endless tween gets a last pass: with 4 loops done, loops becomes 5 and the pass in
    // progress ends it.
    if (node->loops < 0) node->loops = node->loopsDone + 1;
    node->Goto(node->Span() + 1.0);
    if (node->state == State::Playing) return;  // its completion restarted it
  }
  node->KillNow();
}

Tween Core::Adopt(std::unique_ptr<Node> node, Object* target, Behaviour* owner) {
  node->core = this;
  node->hasTarget = target != nullptr;
  node->target = target;
  node->owner = owner;
  node->ownerPtr = owner;
  node->holdFrame = frame();
  std::uint32_t s = 0;
  if (!freeSlots.empty()) {
    s = freeSlots.back();
    freeSlots.pop_back();
  } else {
    s = static_cast<std::uint32_t>(slots.size());
    slots.emplace_back();
  }
  node->slot = s;
  slots[s].node = std::move(node);
  active.push_back(s);
  return Tween(weak_from_this(), s, slots[s].gen);
}

}  // namespace tween_detail

using tween_detail::Node;
using tween_detail::SequenceNode;
using tween_detail::State;

// ---- Tween handle -----------------------------------------------------------------------------

namespace {

// A sequence reads a child's span when adding it and drives its time from then on, so callers use
// this to refuse timing changes on a child.
bool TopLevel(Node* n, const char* what) {
  if (n == nullptr) return false;
  if (n->parent == nullptr) return true;
  n->core->log.Warning(std::string("tween: ") + what + " ignored on a tween inside a sequence");
  return false;
}

}  // namespace

// The handle methods look their node up here, so once the core or the node is gone setters do
// nothing and getters give zero or false.
Node* Tween::node() const {
  const auto core = core_.lock();
  return core ? core->At(slot_, gen_) : nullptr;
}

bool Tween::IsActive() const {
  const Node* n = node();
  return n != nullptr && n->state == State::Playing && !n->TargetGone();
}

bool Tween::IsPlaying() const {
  const Node* n = node();
  return IsActive() && !n->paused;
}

double Tween::Elapsed() const {
  const Node* n = node();
  return n ? n->elapsed : 0.0;
}

double Tween::Duration() const {
  const Node* n = node();
  return n ? n->duration : 0.0;
}

int Tween::CompletedLoops() const {
  const Node* n = node();
  return n ? n->loopsDone : 0;
}

Tween& Tween::SetEase(Ease ease) {
  if (Node* n = node()) n->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(double seconds) {
  Node* n = node();
  if (!TopLevel(n, "SetDelay")) return *this;
  if (n->begun) {
    n->core->log.Warning("tween: SetDelay ignored after the start");
    return *this;
  }
  n->delay = seconds > 0 ? seconds : 0;
  return *this;
}

Tween& Tween::SetLoops(int loops) {
  Node* n = node();
  if (!TopLevel(n, "SetLoops")) return *this;
  // 0 becomes 1 and a negative count becomes -1, the mark for endless.
  n->loops = loops < 0 ? -1 : std::max(loops, 1);
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  if (Node* n = node()) n->autoKill = autoKill;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
  if (Node* n = node()) n->onComplete = fn ? std::make_shared<std::function<void()>>(std::move(fn)) : nullptr;
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
  if (Node* n = node()) n->onUpdate = fn ? std::make_shared<std::function<void()>>(std::move(fn)) : nullptr;
  return *this;
}

Tween& Tween::Pause() {
  Node* n = node();
  if (TopLevel(n, "Pause")) n->paused = true;
  return *this;
}

Tween& Tween::Play() {
  Node* n = node();
  if (TopLevel(n, "Play")) n->paused = false;
  return *this;
}

Tween& Tween::Restart(bool includeDelay) {
  Node* n = node();
  if (!TopLevel(n, "Restart")) return *this;
  if (n->state == State::Killed || (n->state == State::Complete && n->autoKill)) return *this;
  n->ResetForReplay();
  // Starting at elapsed = delay lets the next Goto pass its delay check at once.
  if (!includeDelay) n->elapsed = n->delay;
  n->paused = false;
  n->holdFrame = n->core->frame();
  return *this;
}

void Tween::Kill(bool complete) {
  if (Node* n = node()) {
    if (n->state == State::Complete) {
      n->KillNow();  // kept by SetAutoKill(false): now it goes
      return;
    }
    n->core->Kill(n, complete);
  }
}

// ---- Sequence handle --------------------------------------------------------------------------

SequenceNode* Sequence::sequence() const {
  Node* n = node();
  return n ? n->AsSequence() : nullptr;
}

namespace {

void AddTween(SequenceNode* s, Node* c, double at, const char* what) {
  if (s == nullptr || !s->CanAdd(what)) return;
  const char* why = nullptr;
  if (c == nullptr) why = "the tween has ended or is not valid";
  else if (c->core != s->core) why = "the tween belongs to another engine";
  else if (c->parent != nullptr) why = "the tween is already in a sequence";
  else if (c->begun || c->state != State::Playing) why = "the tween has already started";
  for (const Node* p = s; why == nullptr && p != nullptr; p = p->parent) {
    if (p == c) why = "a sequence cannot contain itself";
  }
  if (why != nullptr) {
    s->core->log.Error(std::string("sequence: cannot ") + what + ": " + why);
    return;
  }
  if (c->loops < 0) {
    s->core->log.Warning("sequence: an endless tween inside a sequence plays once");
    c->loops = 1;
  }
  SequenceNode::Item item;
  item.at = std::max(0.0, at);
  item.child = c;
  s->AddItem(std::move(item));
}

}  // namespace

Sequence& Sequence::Append(const Tween& tween) {
  SequenceNode* s = sequence();
  if (s) AddTween(s, tween.node(), s->duration, "append");
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  SequenceNode* s = sequence();
  if (s) AddTween(s, tween.node(), s->lastAt, "join");
  return *this;
}

Sequence& Sequence::Insert(double at, const Tween& tween) {
  SequenceNode* s = sequence();
  if (s) AddTween(s, tween.node(), at, "insert");
  return *this;
}

// No item is added; the end just moves. lastAt becomes the interval's start, so a following Join
// begins together with the pause.
Sequence& Sequence::AppendInterval(double seconds) {
  SequenceNode* s = sequence();
  if (s && s->CanAdd("append an interval")) {
    s->lastAt = s->duration;
    s->duration += std::max(0.0, seconds);
  }
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  SequenceNode* s = sequence();
  if (s && s->CanAdd("append a callback")) {
    SequenceNode::Item item;
    item.at = s->duration;
    item.callback = std::move(fn);
    s->AddItem(std::move(item));
  }
  return *this;
}

// A time past the end lengthens the sequence: a callback at 5 makes a 2 s sequence last 5 s.
Sequence& Sequence::InsertCallback(double at, std::function<void()> fn) {
  SequenceNode* s = sequence();
  if (s && s->CanAdd("insert a callback")) {
    SequenceNode::Item item;
    item.at = std::max(0.0, at);
    item.callback = std::move(fn);
    s->AddItem(std::move(item));
  }
  return *this;
}

// ---- Service ----------------------------------------------------------------------------------

TweenService::TweenService(Engine& engine)
    : engine_(engine), core_(std::make_shared<tween_detail::Core>(engine)) {
  engine_.AddSystem(Engine::Phase::Tweens, [core = core_.get()](float dt) { core->Step(dt); });
}

TweenService::~TweenService() = default;

Sequence TweenService::NewSequence(Behaviour* owner) {
  Tween t = core_->Adopt(std::make_unique<SequenceNode>(), nullptr, owner);
  return Sequence(t.core_, t.slot_, t.gen_);
}

int TweenService::KillTarget(const Object* target, bool complete) {
  if (target == nullptr) return 0;
  // Collected first, because completing a tween runs callbacks that may start others and grow
  // slots. Searching slots also finds children of sequences, which Compact drops from active.
  std::vector<Node*> found;
  for (auto& slot : core_->slots) {
    Node* n = slot.node.get();
    if (n && n->hasTarget && n->state == State::Playing && n->target.get() == target) found.push_back(n);
  }
  for (Node* n : found) core_->Kill(n, complete);
  return static_cast<int>(found.size());
}

int TweenService::KillOwner(const Behaviour* owner, bool complete) {
  if (owner == nullptr) return 0;
  std::vector<Node*> found;
  for (auto& slot : core_->slots) {
    Node* n = slot.node.get();
    if (n && n->ownerPtr == owner && n->state == State::Playing) found.push_back(n);
  }
  for (Node* n : found) core_->Kill(n, complete);
  return static_cast<int>(found.size());
}

// Counts paused and delayed tweens too; a sequence counts as one, without its children.
std::size_t TweenService::activeCount() const {
  std::size_t count = 0;
  for (std::uint32_t s : core_->active) {
    const Node* n = core_->slots[s].node.get();
    if (n && n->parent == nullptr && n->state == State::Playing) ++count;
  }
  return count;
}

}  // namespace engine

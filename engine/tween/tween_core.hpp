#pragma once
// Inside the tween service: the nodes (single tweens and sequences), their clock, and the table
// of property claims behind the later-wins rule. Only engine/tween includes this.
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/tween/tween.hpp"

namespace engine {
class Log;
}

namespace engine::tween_detail {

// Frame times are sums of float steps; an end within this of the clock counts as reached.
constexpr double kSlack = 1e-6;

enum class State { Playing, Complete, Killed };

// What a tween writes, for the later-wins rule.
enum Channel : std::uint32_t {
  kPosX = 1u << 0,
  kPosY = 1u << 1,
  kPosZ = 1u << 2,
  kRotation = 1u << 3,
  kScale = 1u << 4,
  kRgb = 1u << 5,
  kAlpha = 1u << 6,
  kValue = 1u << 7,
};
constexpr std::uint32_t kChannelCount = 8;

struct Core;
struct SequenceNode;

struct Node {
  virtual ~Node() = default;

  Core* core = nullptr;
  std::uint32_t slot = 0;
  SequenceNode* parent = nullptr;

  Ref target;
  bool hasTarget = false;
  CRef<Behaviour> owner;
  const Behaviour* ownerPtr = nullptr;  // compared only, never followed

  Ease ease = kDefaultEase;
  double delay = 0;
  double duration = 0;
  int loops = 1;
  bool autoKill = true;
  // Shared so that a callback may replace itself while it runs.
  std::shared_ptr<std::function<void()>> onComplete;
  std::shared_ptr<std::function<void()>> onUpdate;

  State state = State::Playing;
  bool paused = false;
  bool begun = false;       // start values read
  bool runClaimed = false;  // properties claimed for the current run
  double elapsed = 0;       // top level: seconds since (re)start, delay included
  int loopsDone = 0;
  unsigned long long holdFrame = 0;  // the frame whose step adds no time
  std::uint32_t epoch = 0;           // bumped by restart and kill: a running step stops

  bool TargetGone() const;
  bool OwnerAlive() const;
  // Runs a callback of this node's owner under Guard; dropped when the owner is gone.
  void Call(const std::function<void()>& fn) const;
  void CallShared(const std::shared_ptr<std::function<void()>>& fn) const;

  // Length on a parent's timeline.
  double Span() const { return delay + duration * (loops < 0 ? 1 : loops); }
  // Moves forward to `t` seconds (delay included) and runs what falls due.
  void Goto(double t);
  void Finish();
  // Back to the state before the first step, keeping the start values read.
  void ResetForReplay();
  void KillNow();

  // First start: read start values. False when the target is gone.
  virtual bool Begin() = 0;
  virtual void Claim() {}
  virtual void Release() {}
  // Writes the state at `within` seconds of the current pass (`end`: the end of the pass).
  virtual void RunPass(double within, bool end) = 0;
  // Back to the start of the pass.
  virtual void RewindPass() = 0;
  virtual SequenceNode* AsSequence() { return nullptr; }
};

struct Tweener : Node {
  const void* key = nullptr;    // the property's holder
  std::uint32_t channels = 0;   // written by this tween
  std::uint32_t owned = 0;      // still this tween's (later tweens take channels away)

  void Claim() override;
  void Release() override;
  void RunPass(double within, bool end) override;
  void RewindPass() override { Write(0.0f); }
  // Writes the value at eased progress `e`, only to owned channels.
  virtual void Write(float e) = 0;
};

struct SequenceNode : Node {
  struct Item {
    double at = 0;
    Node* child = nullptr;            // a tween, or
    std::function<void()> callback;   // a callback
    bool fired = false;
  };
  std::vector<Item> items;  // by start time, then by addition
  double lastAt = 0;        // where the item added last starts (for Join)

  bool Begin() override { return true; }
  void RunPass(double within, bool end) override;
  void RewindPass() override;
  SequenceNode* AsSequence() override { return this; }
  // Places an item; false (logged) when the sequence can no longer change.
  bool CanAdd(const char* what) const;
  void AddItem(Item item);
};

struct ClaimKey {
  const void* key = nullptr;
  std::uint32_t channel = 0;
  bool operator==(const ClaimKey&) const = default;
};
struct ClaimHash {
  std::size_t operator()(const ClaimKey& k) const {
    return std::hash<const void*>{}(k.key) ^ (static_cast<std::size_t>(k.channel) * 0x9e3779b97f4a7c15ull);
  }
};

struct Core : std::enable_shared_from_this<Core> {
  explicit Core(Engine& e);
  ~Core();

  Engine& engine;
  Log& log;
  struct Slot {
    std::unique_ptr<Node> node;
    std::uint32_t gen = 1;
  };
  std::vector<Slot> slots;
  std::vector<std::uint32_t> freeSlots;
  std::vector<std::uint32_t> active;  // top-level nodes in start order
  std::unordered_map<ClaimKey, Tweener*, ClaimHash> claims;
  bool stepping = false;

  // Takes a new node into the table and starts it at the top level.
  Tween Adopt(std::unique_ptr<Node> node, Object* target, Behaviour* owner);
  Node* At(std::uint32_t slot, std::uint32_t gen) const;
  std::uint32_t GenOf(std::uint32_t slot) const { return slots[slot].gen; }
  void Step(float dt);
  void Compact();
  void Free(Node* node);
  // Kill(complete) on any node, nested or not.
  void Kill(Node* node, bool complete);
  unsigned long long frame() const;
};

}  // namespace engine::tween_detail

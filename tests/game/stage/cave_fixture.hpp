#pragma once
// The stage's fixture for the cave's gimmicks: a journal of what they ask of the framework (screen
// moves, cinema mode, items, sounds, the lock icon), each line with its time from a mark, so that
// a scripted scene can be read off as a timeline.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/stage/stage_fixture.hpp"

namespace game::test {

inline constexpr const char* kCaveRoom = "RoomController/ShikakeObj/";
inline constexpr double kFrame = 1.0 / 60.0;

struct JournalLine {
  double time = 0;
  std::string message;
  int arg = -1;  // -1: none
};

// Answers the framework's messages of interest beside their real receivers.
class CaveJournal : public engine::Behaviour {
 public:
  static inline std::vector<JournalLine>* lines = nullptr;
  static inline double mark = 0;

  static constexpr std::array<const char*, 19> kPlain{
      "StartCinema", "EndCinema", "DispMenu", "UnDispMoveButton", "UnlockLockImage", "PlayKuzureruIshiSound",
      "PlayOtiruTeppanSound", "PlayLeverSound", "PlayOpenGlassSound", "PlayHimawariSound", "PlayTurnPendantSound",
      "PlayPutMetalSound", "PlayOpenBoxSound", "PlayLockKeySound", "PlayButtonTapSound", "PlayGetItemSound",
      "DispButtonGrp", "UnDispButtonGrp", "ResetPosUchiFuta"};
  static constexpr std::array<const char*, 3> kWithInt{"OnScreenButton", "DeleteItem", "GetItem"};

  static void Describe(engine::TypeInfo<CaveJournal>& t) {
    Plain(t, std::make_index_sequence<kPlain.size()>{});
    WithInt(t, std::make_index_sequence<kWithInt.size()>{});
  }

 private:
  template <std::size_t... I>
  static void Plain(engine::TypeInfo<CaveJournal>& t, std::index_sequence<I...>) {
    (t.Message(kPlain[I], &CaveJournal::template GotPlain<I>), ...);
  }
  template <std::size_t... I>
  static void WithInt(engine::TypeInfo<CaveJournal>& t, std::index_sequence<I...>) {
    (t.Message(kWithInt[I], &CaveJournal::template GotInt<I>), ...);
  }
  template <std::size_t I>
  void GotPlain() {
    Put(kPlain[I], -1);
  }
  template <std::size_t I>
  void GotInt(int arg) {
    Put(kWithInt[I], arg);
  }
  void Put(const char* message, int arg) {
    if (lines) lines->push_back({engine().time() - mark, message, arg});
  }
};

class CaveDepthsTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    CaveJournal::lines = &journal;
    for (const char* tag : {"PanelWall", "UIController", "AudioMixerController", "ItemController"}) {
      h->FindWithTag(tag)->AddComponent<CaveJournal>();
    }
  }
  void TearDown() override { CaveJournal::lines = nullptr; }

  // Times count from here; the journal starts empty.
  void Mark() {
    journal.clear();
    CaveJournal::mark = h->engine().time();
  }
  double Now() const { return h->engine().time() - CaveJournal::mark; }
  // Runs the game up to `t` seconds after the mark.
  void RunTo(double t) {
    if (t > Now()) h->Advance(t - Now());
  }
  // The times of the journal's lines with this message (and argument).
  std::vector<double> Times(const std::string& message, int arg = -1) const {
    std::vector<double> out;
    for (const auto& line : journal) {
      if (line.message == message && (arg < 0 || line.arg == arg)) out.push_back(line.time);
    }
    return out;
  }
  // The only line of this message came at `t` (late by a few frames at most, as chained waits add
  // up their frames).
  ::testing::AssertionResult Once(const std::string& message, double t, int arg = -1) const {
    const auto times = Times(message, arg);
    if (times.size() != 1) {
      return ::testing::AssertionFailure() << message << " " << arg << " came " << times.size() << " times";
    }
    if (times.front() < t - kFrame / 2 || times.front() > t + 4 * kFrame) {
      return ::testing::AssertionFailure() << message << " " << arg << " at " << times.front() << ", not " << t;
    }
    return ::testing::AssertionSuccess();
  }
  engine::Object* Gimmick(const std::string& path) const { return h->Find(std::string(kCaveRoom) + path); }
  bool SendGimmick(const std::string& gimmick, const char* message, const std::any& arg = {}) {
    return h->world().Send(Gimmick(gimmick), message, arg) == engine::SendResult::Delivered;
  }
  float Y(const std::string& path) const {
    engine::Object* o = Gimmick(path);
    return o ? o->transform().localPosition().y : -999.0f;
  }
  bool Shown(const std::string& path) const {
    engine::Object* o = Gimmick(path);
    return o && o->activeSelf();
  }

  std::vector<JournalLine> journal;
};

}  // namespace game::test

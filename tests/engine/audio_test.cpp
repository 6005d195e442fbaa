// Sound players against clip lengths from content, and the sound log, on the simulated clock
// (1/60 s frames).
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio.hpp"
#include "engine/engine.hpp"

namespace engine {
namespace {

// The content root supplies the clip lengths the tests count on, such as 0.5 s for se_tap.
EngineConfig Config() {
  EngineConfig c;
  c.contentRoot = ESCAPE_SOURCE_DIR "/tests/content/render";
  return c;
}

class AudioTest : public ::testing::Test {
 protected:
  // Searches the children too, since a test may put the player below the root. Returns null when
  // the content yields no object or no player, so callers assert on it first.
  SoundPlayer* Load(const char* json) {
    Object* o = engine.content().InstantiateJson(engine.world(), Json::parse(json), "sound.json");
    return o ? o->GetComponentInChildren<SoundPlayer>() : nullptr;
  }
  // Counts Play entries alone; the log also holds Stop entries.
  std::size_t Plays() {
    std::size_t n = 0;
    for (const auto& e : audio().soundLog()) n += e.kind == SoundEvent::Kind::Play ? 1 : 0;
    return n;
  }
  AudioService& audio() { return engine.audio(); }

  Engine engine{Config()};
};

TEST_F(AudioTest, PlayRestartsAndPlaysForTheClipsLength) {
  SoundPlayer* p = Load(R"({"name": "Mixer", "components": [{"type": "SoundPlayer", "m_Clip": "se_tap"}]})");
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(p->isPlaying());
  p->Play();
  engine.Frames(15);
  EXPECT_TRUE(p->isPlaying());
  EXPECT_NEAR(p->time(), 0.25, 1e-6);
  p->Play();  // a new sound cuts the one playing: from the beginning
  EXPECT_EQ(p->time(), 0.0);
  // 29 frames are 0.483 s, still short of the clip's 0.5 s; the 30th frame reaches it.
  engine.Frames(29);
  EXPECT_TRUE(p->isPlaying());
  engine.Frames(1);
  EXPECT_FALSE(p->isPlaying());  // 0.5 s
  p->Stop();  // not playing: nothing to log
  // Two Play entries and nothing else: neither the restart, nor the clip running out, nor Stop on
  // an idle player logs a Stop.
  EXPECT_EQ(audio().soundLog().size(), 2u);
  EXPECT_EQ(audio().CountPlays("se_tap"), 2);

  p->SetLoop(true);
  p->Play();
  engine.Frames(100);
  EXPECT_TRUE(p->isPlaying());
  // 100 frames are 1.667 s; three full passes of 0.5 s leave 0.167 s. Looping round adds no
  // entries, so the log grows only by this Play and its Stop.
  EXPECT_NEAR(p->time(), 100.0 / 60.0 - 1.5, 1e-4);
  p->Stop();
  EXPECT_FALSE(p->isPlaying());
  ASSERT_EQ(audio().soundLog().size(), 4u);
  EXPECT_EQ(audio().soundLog().back().kind, SoundEvent::Kind::Stop);
}

TEST_F(AudioTest, SoundLogRecordsObjectClipVolumeAndMute) {
  SoundPlayer* p = Load(R"({"name": "GameController", "children": [{"name": "Music", "components": [
      {"type": "SoundPlayer", "m_Clip": "bgm_forest", "m_Volume": 0.4, "m_Mute": true, "m_Loop": true}]}]})");
  ASSERT_NE(p, nullptr);
  // Moves the clock off zero so that the logged frame number, 3, proves something.
  engine.Frames(3);
  p->Play();
  const SoundEvent* e = audio().LastPlay();
  ASSERT_NE(e, nullptr);
  // The log names the object by its path from the root, not by its bare name.
  EXPECT_EQ(e->object, "GameController/Music");
  EXPECT_EQ(e->clip, "bgm_forest");
  EXPECT_FLOAT_EQ(e->volume, 0.4f);
  EXPECT_TRUE(e->mute);
  EXPECT_TRUE(e->loop);
  EXPECT_EQ(e->frame, 3u);
  EXPECT_FALSE(e->heard());  // muted plays are logged, not heard

  p->SetMute(false);
  p->SetVolume(1.5f);
  // A volume above 1 is cut to 1.
  EXPECT_EQ(p->volume(), 1.0f);
  p->SetClip("se_tap");
  p->Play();
  EXPECT_TRUE(audio().LastPlay()->heard());
  EXPECT_EQ(audio().LastPlay()->clip, "se_tap");
}

TEST_F(AudioTest, PlaysOnEachActivationAndStopsWhenHidden) {
  SoundPlayer* p = Load(R"({"name": "Board", "active": false, "components": [
      {"type": "SoundPlayer", "m_Clip": "se_tap", "m_PlayOnAwake": true}]})");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(Plays(), 0u);
  p->Play();  // hidden: not played
  EXPECT_EQ(Plays(), 0u);
  EXPECT_TRUE(engine.log().Contains("sound player on 'Board' is hidden or disabled: 'se_tap' not played"));
  p->gameObject().SetActive(true);
  // No frame runs between SetActive and this check: activation itself starts the sound, and hiding
  // below stops it just as directly and logs a Stop.
  EXPECT_EQ(Plays(), 1u);
  EXPECT_TRUE(p->isPlaying());
  p->gameObject().SetActive(false);
  EXPECT_FALSE(p->isPlaying());
  EXPECT_EQ(audio().soundLog().back().kind, SoundEvent::Kind::Stop);
  p->gameObject().SetActive(true);
  EXPECT_EQ(Plays(), 2u);
}

TEST_F(AudioTest, UnknownAndEmptyClipsPlayNothing) {
  SoundPlayer* p = Load(R"({"name": "Mixer", "components": [{"type": "SoundPlayer"}]})");
  ASSERT_NE(p, nullptr);
  p->Play();  // no clip set: silent
  p->SetClip("se_missing");
  p->Play();
  p->Play();
  EXPECT_EQ(Plays(), 0u);
  EXPECT_FALSE(p->isPlaying());
  // Played twice but reported once. The play without a clip leaves no log entry either.
  EXPECT_EQ(engine.log().Count("sound clip 'se_missing' is not in"), 1u);

  // Giving the clip a length makes it playable; 0.1 s is over after 6 frames.
  audio().SetClipLength("se_missing", 0.1);
  p->Play();
  EXPECT_EQ(Plays(), 1u);
  engine.Frames(6);
  EXPECT_FALSE(p->isPlaying());
}

}  // namespace
}  // namespace engine

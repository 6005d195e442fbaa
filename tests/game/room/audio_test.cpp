// The audio hub on the main scene: the sound operations and their clips from one table, one
// effect player, the sound settings in play and on the title, checked volumes; the template
// sound players; and the effects that return themselves to the pool.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/audio/audio.hpp"
#include "engine/render/particles.hpp"
#include "engine/render/render.hpp"
#include "game/core/application_controller.hpp"
#include "game/core/const.hpp"
#include "game/room/audio_mixer_controller.hpp"
#include "game/room/audio_source_play_controller.hpp"
#include "tests/game/harness.hpp"

namespace game {
namespace {

using App = ApplicationController;
using test::GameHarness;
using test::HarnessOptions;

class AudioHubTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.Boot());
    h.Frames(1);
    ASSERT_TRUE(h.Errors().empty()) << h.Errors().front();
  }
  engine::SoundPlayer* effects() const { return h.Find("AudioMixerController")->GetComponent<engine::SoundPlayer>(); }
  engine::SoundPlayer* music() const { return h.Find("GameController")->GetComponent<engine::SoundPlayer>(); }
  engine::AudioService& audio() { return h.engine().audio(); }
  // The players' mute flags and volumes.
  void ExpectPlayers(bool mute, float musicVolume, float effectVolume) const {
    EXPECT_EQ(music()->mute(), mute);
    EXPECT_EQ(effects()->mute(), mute);
    EXPECT_FLOAT_EQ(music()->volume(), musicVolume);
    EXPECT_FLOAT_EQ(effects()->volume(), effectVolume);
  }

  GameHarness h;
};

TEST_F(AudioHubTest, EverySoundOperationPlaysItsFieldsClipOnTheEffectPlayer) {
  using Mixer = AudioMixerController;
  EXPECT_EQ(Mixer::MessageName(0), "PlayTapSound");
  EXPECT_EQ(Mixer::FieldName(0), "m_TapSound");
  EXPECT_EQ(Mixer::MessageName(1), "PlaySystemButtonTapSound");
  EXPECT_EQ(Mixer::FieldName(1), "m_TapSystemButtonSound");
  EXPECT_EQ(Mixer::MessageName(47), "PlaySonicBombSound");
  EXPECT_EQ(Mixer::FieldName(47), "m_SonicBombSound");

  // The scene sets every clip, each a clip of "Audio/Clips".
  const engine::Json doc = h.MainSceneDocument();
  engine::Json settings;
  for (const auto& root : doc["roots"]) {
    for (const auto& c : root.value("components", engine::Json::array())) {
      if (c["type"] == "AudioMixerController") settings = c;
    }
  }
  ASSERT_TRUE(settings.is_object());
  for (std::size_t i = 0; i < Mixer::kSoundCount; ++i) {
    const std::string message = Mixer::MessageName(i);
    SCOPED_TRACE(message);
    ASSERT_TRUE(settings.contains(Mixer::FieldName(i)));
    const std::string clip = settings[Mixer::FieldName(i)];
    EXPECT_TRUE(audio().ClipLength(clip).has_value());
    ASSERT_TRUE(h.Send("AudioMixerController", message));
    ASSERT_NE(audio().LastPlay(), nullptr);
    EXPECT_EQ(audio().LastPlay()->clip, clip);
    EXPECT_EQ(audio().LastPlay()->object, "AudioMixerController");
  }
  EXPECT_TRUE(h.Errors().empty()) << h.Errors().front();

  // A sound name without an operation is a content error; nothing plays and the game goes on.
  audio().ClearSoundLog();
  EXPECT_FALSE(h.Send("AudioMixerController", "PlayNoSuchSound"));
  EXPECT_EQ(audio().LastPlay(), nullptr);
  EXPECT_EQ(h.Errors().size(), 1u);
}

TEST_F(AudioHubTest, TwoSoundsInOneFrameLeaveOnlyTheSecondPlaying) {
  ASSERT_TRUE(h.Send("AudioMixerController", "PlayTapSound"));
  ASSERT_TRUE(h.Send("AudioMixerController", "PlayLockKeySound"));
  ASSERT_EQ(audio().soundLog().size(), 2u);
  EXPECT_EQ(audio().soundLog()[0].frame, audio().soundLog()[1].frame);
  EXPECT_EQ(effects()->clip(), "se_lock_key");
  EXPECT_TRUE(effects()->isPlaying());
  h.Advance(0.5);  // the tap's length: the lock sound plays on, not the tap
  EXPECT_TRUE(effects()->isPlaying());
}

TEST_F(AudioHubTest, InitSoundVolumeAppliesTheSettingsAndChecksVolumes) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    int soundOn;
    float music, effect;
    bool mute;
    float musicHeld, effectHeld;
    int warnings;
  } cases[] = {
      {Const::Sound::SOUND_ON, 0.3f, 0.7f, false, 0.3f, 0.7f, 0},
      {Const::Sound::SOUND_OFF, 0.5f, 1.0f, true, 0.5f, 1.0f, 0},
      {Const::Sound::SOUND_ON, 1.5f, -0.2f, false, 1.0f, 0.0f, 2},  // held to 0..1
      {Const::Sound::SOUND_ON, nan, 0.4f, false, 1.0f, 0.4f, 1},    // not a number: full
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.soundOn) + " " + std::to_string(c.music) + " " + std::to_string(c.effect));
    App::soundOn = c.soundOn;
    App::musicVolume = c.music;
    App::effectVolume = c.effect;
    const auto before = h.LogLines("volume").size();
    ASSERT_TRUE(h.Send("AudioMixerController", "InitSoundVolume"));
    ExpectPlayers(c.mute, c.musicHeld, c.effectHeld);
    EXPECT_EQ(h.LogLines("volume").size() - before, static_cast<std::size_t>(c.warnings));
  }
  // The sliders' setters are messages too, checked the same way.
  ASSERT_TRUE(h.Send("AudioMixerController", "SetMusicVolume", 0.25f));
  ASSERT_TRUE(h.Send("AudioMixerController", "SetEffectVolumeValue", 2.0f));
  EXPECT_FLOAT_EQ(music()->volume(), 0.25f);
  EXPECT_FLOAT_EQ(effects()->volume(), 1.0f);
  EXPECT_FALSE(h.LogLines("effect volume 2.000000 is outside 0..1").empty());
  EXPECT_TRUE(h.Errors().empty()) << h.Errors().front();
}

TEST_F(AudioHubTest, SoundOffMutesWhileTheLoopAndTheSoundsRunSilently) {
  App::soundOn = Const::Sound::SOUND_OFF;
  ASSERT_TRUE(h.Send("AudioMixerController", "InitSoundVolume"));
  ASSERT_TRUE(h.Send("UIController", "StartNewGame"));
  h.Frames(1);
  EXPECT_TRUE(music()->isPlaying());  // the waves run, muted
  EXPECT_TRUE(music()->mute());
  ASSERT_TRUE(h.Send("AudioMixerController", "PlayLockKeySound"));
  ASSERT_NE(audio().LastPlay(), nullptr);
  EXPECT_EQ(audio().LastPlay()->clip, "se_lock_key");
  EXPECT_FALSE(audio().LastPlay()->heard());
}

TEST_F(AudioHubTest, MuteStopsTheMusicAndUnmuteRestartsItExceptOnTheTitle) {
  ASSERT_TRUE(h.Send("UIController", "StartNewGame"));
  h.Frames(1);
  ASSERT_TRUE(music()->isPlaying());
  h.Advance(2);
  ASSERT_TRUE(h.Send("AudioMixerController", "MuteSoundVolume"));
  EXPECT_FALSE(music()->isPlaying());
  EXPECT_TRUE(music()->mute());
  EXPECT_TRUE(effects()->mute());
  ASSERT_TRUE(h.Send("AudioMixerController", "UnmuteSoundVolume"));
  EXPECT_FALSE(music()->mute());
  EXPECT_FALSE(effects()->mute());
  EXPECT_TRUE(music()->isPlaying());
  EXPECT_DOUBLE_EQ(music()->time(), 0.0);  // from its beginning
  EXPECT_TRUE(audio().LastPlay()->heard());
  ASSERT_TRUE(h.Send("AudioMixerController", "PlayTapSound"));
  EXPECT_TRUE(audio().LastPlay()->heard());

  // On the title the music stays stopped; unmuting only unmutes.
  ASSERT_TRUE(h.Send("UIController", "DispTitle"));
  ASSERT_TRUE(h.Send("AudioMixerController", "MuteSoundVolume"));
  const int plays = audio().CountPlays("se_wave");
  ASSERT_TRUE(h.Send("AudioMixerController", "UnmuteSoundVolume"));
  EXPECT_FALSE(music()->mute());
  EXPECT_FALSE(music()->isPlaying());
  EXPECT_EQ(audio().CountPlays("se_wave"), plays);
}

// An object with a sound player of `clip`, and then the component under test.
template <class C>
engine::Object* SoundObject(GameHarness& h, const char* clip) {
  engine::Object* o = h.world().CreateObject("Sound");
  o->AddComponent<engine::SoundPlayer>()->SetClip(clip);
  o->AddComponent<C>();
  return o;
}

TEST_F(AudioHubTest, TemplateSoundPlaysOnceAtTheEffectVolumeUnlessSoundIsOff) {
  App::effectVolume = 0.6f;
  for (int soundOn : {Const::Sound::SOUND_ON, Const::Sound::SOUND_OFF}) {
    SCOPED_TRACE(soundOn);
    App::soundOn = soundOn;
    audio().ClearSoundLog();
    engine::Object* o = SoundObject<AudioSourcePlayController>(h, "se_open_box");
    const int expected = soundOn == Const::Sound::SOUND_ON ? 1 : 0;
    EXPECT_EQ(audio().CountPlays("se_open_box"), expected);
    if (expected == 1) {
      EXPECT_FLOAT_EQ(audio().LastPlay()->volume, 0.6f);
    }
    o->SetActive(false);
    o->SetActive(true);  // only the first enable plays
    EXPECT_EQ(audio().CountPlays("se_open_box"), expected);
  }
}

TEST_F(AudioHubTest, OneShotSoundObjectGoesWhenItsSoundEnds) {
  engine::Object* o = SoundObject<AutoDestroyPlaySoundObject>(h, "se_open_box");  // 0.6 s
  o->GetComponent<engine::SoundPlayer>()->Play();
  const engine::Ref playing(o);
  h.Advance(0.5);
  EXPECT_TRUE(playing);
  h.Advance(0.2);
  EXPECT_FALSE(playing);
  // Not playing at all (sound off never started it): gone in its first frame.
  const engine::Ref silent(SoundObject<AutoDestroyPlaySoundObject>(h, "se_open_box"));
  h.Frames(1);
  EXPECT_FALSE(silent);
}

class EffectTest : public ::testing::Test {
 protected:
  EffectTest() : h(Options()) {}
  static HarnessOptions Options() {
    HarnessOptions o;
    o.contentRoot = GameHarness::TestContentRoot() / "room";
    return o;
  }
  engine::EffectPool& pool() { return h.engine().render().effects(); }
  GameHarness h;
};

TEST_F(EffectTest, AutoDespawnReturnsTheEffectAtTheFirstCheckAfterItsParticlesDie) {
  // The effect's own particles die at 0.7 s, those below it at 1.2 s; checks every 0.5 s.
  engine::Object* fx = pool().Spawn("Effect/Sparkle", {0, 0, 0});
  ASSERT_NE(fx, nullptr);
  h.Advance(1.45);
  EXPECT_TRUE(pool().IsSpawned(fx));
  h.Advance(0.1);
  EXPECT_FALSE(pool().IsSpawned(fx));
  EXPECT_TRUE(pool().Contains(fx));
  // Handed out again, it checks again from its new hand-out.
  EXPECT_EQ(pool().Spawn("Effect/Sparkle", {0, 0, 0}), fx);
  h.Advance(1.45);
  EXPECT_TRUE(pool().IsSpawned(fx));
  h.Advance(0.1);
  EXPECT_FALSE(pool().IsSpawned(fx));
  EXPECT_TRUE(h.Errors().empty()) << h.Errors().front();
}

TEST_F(EffectTest, TimeDespawnTimerOfAnEarlierHandOutNeverReturnsTheReusedEffect) {
  engine::Object* fx = pool().Spawn("Effect/Flash", {0, 0, 0});  // despawns itself after 1 s
  ASSERT_NE(fx, nullptr);
  h.Advance(0.5);
  ASSERT_TRUE(pool().Despawn(fx));  // returned early by someone else: its timer stops
  EXPECT_EQ(h.engine().scheduler().pending(), 0u);
  h.Advance(0.2);
  ASSERT_EQ(pool().Spawn("Effect/Flash", {0, 0, 0}), fx);
  h.Advance(0.5);  // past the first hand-out's second
  EXPECT_TRUE(pool().IsSpawned(fx));
  h.Advance(0.55);
  EXPECT_FALSE(pool().IsSpawned(fx));
  EXPECT_TRUE(h.Errors().empty()) << h.Errors().front();
}

}  // namespace
}  // namespace game

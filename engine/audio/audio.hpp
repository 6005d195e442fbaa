#pragma once
// Sound players and the sound log. Nothing is heard: a player keeps time against its clip's
// length, and every play and stop is written to the sound log that tests read.
//
// Clip lengths come from the content table "Audio/Clips" (rows {"name": "se_tap", "length": 0.4},
// seconds) or from SetClipLength. A player:
//   {"type": "SoundPlayer", "m_Clip": "se_tap", "m_Volume": 1, "m_Mute": false, "m_Loop": false,
//    "m_PlayOnAwake": false}
// plays on each activation when m_PlayOnAwake is set, and stops when deactivated or destroyed.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/behaviour.hpp"

namespace engine {

class Engine;
class Registry;
template <class T>
class TypeInfo;

inline constexpr std::string_view kClipTable = "Audio/Clips";

struct SoundEvent {
  enum class Kind { Play, Stop };
  Kind kind = Kind::Play;
  std::string object;  // slash path from the scene root
  std::string clip;
  float volume = 1;
  bool mute = false;
  bool loop = false;
  double time = 0;
  unsigned long long frame = 0;

  // A play that a person would hear.
  bool heard() const { return kind == Kind::Play && !mute && volume > 0; }
};

class SoundPlayer : public Behaviour {
 public:
  static void Describe(TypeInfo<SoundPlayer>& t);

  void OnEnable() override;
  void OnDisable() override;

  const std::string& clip() const { return m_Clip; }
  // Takes effect at the next Play.
  void SetClip(std::string clip) { m_Clip = std::move(clip); }
  float volume() const { return m_Volume; }
  // Clamped to 0..1.
  void SetVolume(float volume);
  bool mute() const { return m_Mute; }
  void SetMute(bool mute) { m_Mute = mute; }
  bool loop() const { return m_Loop; }
  void SetLoop(bool loop) { m_Loop = loop; }
  bool playOnAwake() const { return m_PlayOnAwake; }

  // From the beginning of the clip, also when it is playing. An empty clip plays nothing; an
  // unknown one is logged and plays nothing; a hidden player does not play (warned).
  void Play();
  void Stop();
  // Playing and not past the clip's end (a loop plays until stopped).
  bool isPlaying() const;
  // Seconds into the clip.
  double time() const;

 private:
  std::string m_Clip;
  float m_Volume = 1.0f;
  bool m_Mute = false;
  bool m_Loop = false;
  bool m_PlayOnAwake = false;

  bool playing_ = false;
  double startTime_ = 0;
  double length_ = 0;
};

class AudioService {
 public:
  explicit AudioService(Engine& engine);
  AudioService(const AudioService&) = delete;
  AudioService& operator=(const AudioService&) = delete;
  ~AudioService();

  // Seconds; nothing for a clip that neither the table nor SetClipLength knows (logged once).
  std::optional<double> ClipLength(std::string_view clip);
  void SetClipLength(std::string clip, double seconds);

  const std::vector<SoundEvent>& soundLog() const { return log_; }
  void ClearSoundLog() { log_.clear(); }
  // Plays of `clip` in the log (heard or not).
  int CountPlays(std::string_view clip) const;
  // The last play in the log, or null.
  const SoundEvent* LastPlay() const;
  void Record(SoundEvent event);

 private:
  void LoadTable();

  Engine& engine_;
  std::map<std::string, double, std::less<>> lengths_;
  bool tableLoaded_ = false;
  std::set<std::string, std::less<>> reported_;
  std::vector<SoundEvent> log_;
};

// Lists the component types of this service with the registry.
void RegisterAudioTypes(Registry& registry);
}  // namespace engine

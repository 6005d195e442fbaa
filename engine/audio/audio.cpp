/*
 * Models sound playback as clock arithmetic and a log of events; no samples are read or output
 * here. A player asks the service for its clip's length, notes the engine time at the start, and
 * from then on derives its state from the clock, without a per-frame update. Starts, and stops
 * that cut a sound short, are recorded in the service with the player's path and settings at that
 * moment. Clip lengths come from explicit calls or from a content table that is read at the first
 * lookup that needs it.
 */
#include "engine/audio/audio.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/registry.hpp"

namespace engine {

namespace {

// Frame times are sums of float steps; an end within this of the clock counts as reached.
constexpr double kSlack = 1e-6;

struct ClipRow {
  std::string name;
  double length = 0;
  static void Describe(Fields<ClipRow>& f) {
    f("name", &ClipRow::name);
    f("length", &ClipRow::length);
  }
};

// Builds the path from the object up to its root by putting each parent's name in front, as in
// "Root/Panel/Button".
std::string PathOf(const Object& o) {
  std::string path = o.name();
  for (const Object* p = o.parent(); p != nullptr; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

}  // namespace

// ---- SoundPlayer ------------------------------------------------------------------------------

void SoundPlayer::Describe(TypeInfo<SoundPlayer>& t) {
  t.Setting("m_Clip", &SoundPlayer::m_Clip);
  t.Setting("m_Volume", &SoundPlayer::m_Volume);
  t.Setting("m_Mute", &SoundPlayer::m_Mute);
  t.Setting("m_Loop", &SoundPlayer::m_Loop);
  t.Setting("m_PlayOnAwake", &SoundPlayer::m_PlayOnAwake);
}

// The volume setting can be filled in without passing through SetVolume, so it is clamped here,
// before Play() copies it into the event. With m_PlayOnAwake set, the clip starts again whenever
// the component is enabled, not just the first time.
void SoundPlayer::OnEnable() {
  m_Volume = std::clamp(m_Volume, 0.0f, 1.0f);
  if (m_PlayOnAwake) Play();
}

void SoundPlayer::OnDisable() { Stop(); }

void SoundPlayer::SetVolume(float volume) { m_Volume = std::clamp(volume, 0.0f, 1.0f); }

// A hidden player logs a warning, an empty clip is ignored silently, and an unknown clip is
// reported by ClipLength. These refusals leave the earlier playback state as it was. Calling it
// during playback restarts the clock and records another Play with no Stop between them.
void SoundPlayer::Play() {
  if (!isActiveAndEnabled()) {
    engine().log().Warning("sound player on '" + PathOf(gameObject()) + "' is hidden or disabled: '" + m_Clip +
                           "' not played");
    return;
  }
  if (m_Clip.empty()) return;
  AudioService& audio = engine().audio();
  const auto length = audio.ClipLength(m_Clip);
  if (!length) return;
  playing_ = true;
  startTime_ = engine().time();
  length_ = *length;
  audio.Record(SoundEvent{SoundEvent::Kind::Play, PathOf(gameObject()), m_Clip, m_Volume, m_Mute, m_Loop,
                          engine().time(), engine().frameCount()});
}

void SoundPlayer::Stop() {
  // Has to be tested before the flag is cleared. A clip that already ran to its end leaves no Stop
  // event.
  if (isPlaying()) {
    engine().audio().Record(SoundEvent{SoundEvent::Kind::Stop, PathOf(gameObject()), m_Clip, m_Volume, m_Mute,
                                       m_Loop, engine().time(), engine().frameCount()});
  }
  playing_ = false;
}

// The flag stays set after a clip ends by itself, so the clock decides. Started at 2.0 with a
// length of 0.5, a clip counts as ended at 2.4999995, because the slack carries it past 2.5. A
// looping clip plays until Stop().
bool SoundPlayer::isPlaying() const {
  if (!playing_) return false;
  return m_Loop || engine().time() + kSlack < startTime_ + length_;
}

double SoundPlayer::time() const {
  if (!isPlaying()) return 0.0;
  const double t = engine().time() - startTime_;
  // Whole passes are cut off a looping clip: 5 s into a 2 s clip gives 5 - 2 * 2 = 1. The length
  // check avoids a division by zero.
  return m_Loop && length_ > 0 ? t - length_ * static_cast<double>(static_cast<long long>(t / length_)) : t;
}

// ---- Service ----------------------------------------------------------------------------------

AudioService::AudioService(Engine& engine) : engine_(engine) {}
AudioService::~AudioService() = default;

void AudioService::LoadTable() {
  // Set before anything can fail, so a missing or unreadable table is tried once and not again for
  // each unknown clip.
  tableLoaded_ = true;
  if (!engine_.content().Exists(kClipTable)) return;  // clips may all come from SetClipLength
  const auto* table = engine_.content().Table<ClipRow>(kClipTable);
  if (!table) return;
  const std::string file = engine_.content().FileLabel(kClipTable);
  for (std::size_t i = 0; i < table->rows.size(); ++i) {
    const ClipRow& r = table->rows[i];
    const std::string at = file + ": /sheets/0/list/" + std::to_string(table->positions[i]);
    if (r.name.empty() || r.length < 0) {
      engine_.log().Error("content: " + at + ": a clip needs a name and a length of 0 seconds or more");
      continue;
    }
    // For two rows with the same name, the first one stays.
    lengths_.emplace(r.name, r.length);  // an explicit SetClipLength wins
  }
}

// Lengths already known are found without touching the table. The first miss loads it and looks
// again.
std::optional<double> AudioService::ClipLength(std::string_view clip) {
  if (auto it = lengths_.find(clip); it != lengths_.end()) return it->second;
  if (!tableLoaded_) {
    LoadTable();
    if (auto it = lengths_.find(clip); it != lengths_.end()) return it->second;
  }
  // The insert succeeds just the first time for a name, so a clip played repeatedly is reported
  // once.
  if (reported_.insert(std::string(clip)).second) {
    engine_.log().Error("sound clip '" + std::string(clip) + "' is not in " +
                        engine_.content().FileLabel(kClipTable) + "; it plays nothing");
  }
  return std::nullopt;
}

// Replaces a length from the table too, and turns a negative one into 0. A player that has already
// started keeps the length it copied in Play().
void AudioService::SetClipLength(std::string clip, double seconds) {
  lengths_[std::move(clip)] = std::max(0.0, seconds);
}

int AudioService::CountPlays(std::string_view clip) const {
  return static_cast<int>(std::count_if(log_.begin(), log_.end(), [&](const SoundEvent& e) {
    return e.kind == SoundEvent::Kind::Play && e.clip == clip;
  }));
}

// Searches from the newest event backwards and skips stops. The result points into the log and is
// null when nothing was played.
const SoundEvent* AudioService::LastPlay() const {
  for (auto it = log_.rbegin(); it != log_.rend(); ++it) {
    if (it->kind == SoundEvent::Kind::Play) return &*it;
  }
  return nullptr;
}

void AudioService::Record(SoundEvent event) { log_.push_back(std::move(event)); }

void RegisterAudioTypes(Registry& registry) { registry.Add<SoundPlayer>("SoundPlayer"); }

}  // namespace engine

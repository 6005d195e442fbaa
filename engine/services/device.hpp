#pragma once
// What the game may ask of the device: screen size, system language, the local clock.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class SystemLanguage {
  English, Japanese, ChineseSimplified, Chinese, ChineseTraditional, Korean, Spanish, German,
  French, Russian, Italian, Portuguese, Arabic, Unknown
};

struct LocalTime {
  int hour = 0;
  int minute = 0;
  int second = 0;
};

struct Device {
  int screenWidth = 1080;
  int screenHeight = 1920;
  SystemLanguage systemLanguage = SystemLanguage::English;
  bool multiTouchEnabled = true;
  bool isEditor = false;
  // A debug build: the game's debug tools are on whatever its scene says.
  bool isDebugBuild = false;
  // Local wall-clock time; unset means the machine's own clock.
  std::function<LocalTime()> clock;

  LocalTime Now() const;
};

// "ja" -> Japanese, "zh" -> Chinese (no script), "zh-CN"/"zh-Hans" -> simplified, ...
// Anything unrecognised is Unknown.
SystemLanguage LanguageFromCode(std::string_view code);
// Parses "WxH" with both sides in 1..16384.
std::optional<std::pair<int, int>> ParseScreenSize(std::string_view text);

}  // namespace engine

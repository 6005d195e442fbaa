#pragma once
// Localisation: the current language code and string tables per language from content.
#include <string>
#include <string_view>

namespace engine {

class Engine;

class Localization {
 public:
  explicit Localization(Engine& engine);
  Localization(const Localization&) = delete;
  Localization& operator=(const Localization&) = delete;
  ~Localization();

  void SetLanguage(std::string_view code) { code_ = std::string(code); }
  const std::string& language() const { return code_; }

 private:
  Engine& engine_;
  std::string code_ = "en";
};

}  // namespace engine

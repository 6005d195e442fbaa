#pragma once
// The messaging-service banner of the title and the clear screen: shown to players whose
// device language is Japanese, Korean or one of the Chinese ones, when a small switch file
// downloaded from the maker's web server reads exactly "1".
#include <functional>
#include <string>
#include <string_view>

#include "engine/services/device.hpp"
#include "engine/services/http.hpp"

namespace engine {
class Behaviour;
}

namespace game {

bool IsChineseLanguage(engine::SystemLanguage language);
// The device languages that get the banner at all (the others never download the switch).
bool HasLineBanner(engine::SystemLanguage language);

// A downloaded text as it goes into the log: its first `limit` characters with control
// characters and bytes outside ASCII escaped ("1\n" logs as `1\n`), "..." after a cut.
std::string LogSafeText(std::string_view text, std::size_t limit = 64);

// One owner's check of the switch. A new check drops the one before it, so the late answer of
// an older request is ignored.
class LineBannerSwitch {
 public:
  // Fetches the switch and logs "Line Banner Controll = " and the text, or the error;
  // `onSwitchedOn` runs when the text is exactly "1".
  void Check(engine::Behaviour& owner, std::function<void()> onSwitchedOn);

 private:
  engine::HttpRequestId request_ = 0;
};

}  // namespace game

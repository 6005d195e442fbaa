/*
 * Decides by device language who may get the banner, and asks a downloaded switch whether to show
 * it. Check keeps one request at a time, with request_ at 0 when none is waiting. The answer
 * passes through LogSafeText for the log only; the comparison uses the raw text.
 */
#include "game/frontend/line_banner.hpp"

#include <cstdio>

#include "engine/engine.hpp"
#include "engine/scene/behaviour.hpp"
#include "game/frontend/outside_links.hpp"

namespace game {

bool IsChineseLanguage(engine::SystemLanguage language) {
  using L = engine::SystemLanguage;
  return language == L::Chinese || language == L::ChineseSimplified || language == L::ChineseTraditional;
}

bool HasLineBanner(engine::SystemLanguage language) {
  return language == engine::SystemLanguage::Japanese || language == engine::SystemLanguage::Korean ||
         IsChineseLanguage(language);
}

std::string LogSafeText(std::string_view text, std::size_t limit) {
  std::string out;
  for (std::size_t i = 0; i < text.size() && i < limit; ++i) {
    // As unsigned, bytes from 0x80 up stay positive and print as exactly two hex digits, which
    // with the prefix and the terminator fill hex[5].
    const auto c = static_cast<unsigned char>(text[i]);
    switch (c) {
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\\': out += "\\\\"; break;
      default:
        if (c < 0x20 || c >= 0x7f) {
          char hex[5];
          std::snprintf(hex, sizeof hex, "\\x%02x", c);
          out += hex;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  // The limit counts input bytes, so escapes can make the output up to four times as long.
  if (text.size() > limit) out += "...";
  return out;
}

void LineBannerSwitch::Check(engine::Behaviour& owner, std::function<void()> onSwitchedOn) {
  engine::Engine& e = owner.engine();
  if (request_ != 0) e.http().Cancel(request_);
  request_ = 0;
  const auto address = OutsideLinkAddress(e, OutsideLinkKey::LineControll);
  // Without an address nothing is requested and onSwitchedOn does not run.
  if (!address) return;
  request_ = e.http().GetText(owner, *address, [this, &e, on = std::move(onSwitchedOn)](const engine::HttpResult& r) {
    request_ = 0;
    if (!r.ok()) {
      e.log().Warning("Line Banner Controll: " + r.error);
      return;
    }
    e.log().Info("Line Banner Controll = " + LogSafeText(r.text));
    // "1\n" does not count as on. The callback is called without a test for empty, so Check needs
    // a real function.
    if (r.text == "1") on();
  });
}

}  // namespace game

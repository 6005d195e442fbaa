// libFuzzer target: PNG bytes decoded into a picture. A picture that decodes must hold exactly
// its pixels; anything else is an error value.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/services/png.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto picture = engine::DecodePng(bytes, &error);
  if (picture) {
    const auto expected = static_cast<std::size_t>(picture->width) * static_cast<std::size_t>(picture->height) *
                          static_cast<std::size_t>(picture->channels());
    if (picture->pixels.size() != expected) __builtin_trap();
  } else if (error.empty()) {
    __builtin_trap();  // a refusal always says why
  }
  return 0;
}

#pragma once
// The name of a message with its hash. A string literal is hashed when the program is compiled,
// any other string once per send, so finding a component's handler never hashes the name again.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace engine {

// Eight bytes a step; the same at compile time and at run time.
constexpr std::uint64_t HashMessageName(std::string_view s) {
  std::uint64_t h = 0x9e3779b97f4a7c15ull ^ s.size();
  std::size_t i = 0;
  auto word = [&](std::size_t count) {
    std::uint64_t w = 0;
    for (std::size_t k = 0; k < count; ++k) w |= std::uint64_t{static_cast<unsigned char>(s[i + k])} << (8 * k);
    return w;
  };
  for (; i + 8 <= s.size(); i += 8) {
    h = (h ^ word(8)) * 0xff51afd7ed558ccdull;
    h ^= h >> 32;
  }
  h = (h ^ word(s.size() - i)) * 0xc4ceb9fe1a85ec53ull;
  return h ^ (h >> 29);
}

class MessageName {
 public:
  // A string literal: hashed by the compiler.
  template <std::size_t N>
  consteval MessageName(const char (&literal)[N])
      : text_(literal, N - 1), hash_(HashMessageName(text_)) {}
  // Any other string (std::string, std::string_view, const char*).
  template <class S>
    requires(std::convertible_to<const S&, std::string_view> && !std::is_array_v<S>)
  MessageName(const S& text)
      : text_(text), hash_(HashMessageName(text_)) {}

  std::string_view text() const { return text_; }
  std::uint64_t hash() const { return hash_; }

 private:
  std::string_view text_;
  std::uint64_t hash_;
};

}  // namespace engine

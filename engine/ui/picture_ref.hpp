#pragma once
// A picture named in content: {"picture": "UI/button"} is content/UI/button.png, decoded once
// per engine and shared. A missing or undecodable file is a content error naming the file.
#include <string>

#include "engine/render/picture.hpp"
#include "engine/scene/settings.hpp"

namespace engine {

struct PictureRef {
  std::string name;    // resource name, empty for a picture made in code
  PicturePtr picture;  // null: no picture

  PictureRef() = default;
  PictureRef(PicturePtr p) : picture(std::move(p)) {}  // NOLINT: a picture in hand is a reference
  PictureRef(std::string n, PicturePtr p) : name(std::move(n)), picture(std::move(p)) {}

  explicit operator bool() const { return picture != nullptr; }
  const Picture* get() const { return picture.get(); }
  bool operator==(const PictureRef& o) const { return picture == o.picture; }
};

// {"picture": "Name"} or null.
template <>
struct SettingCodec<PictureRef> {
  static bool Read(const Json& j, PictureRef& out, ReadContext& ctx, const std::string& path);
};

}  // namespace engine

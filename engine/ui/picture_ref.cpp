/*
 * Resolves a picture named in content, through the UI service's loader when the content belongs to
 * one, else by decoding the PNG directly. Failures on either path gather their reason in one
 * string and are reported at a single place.
 */
#include "engine/ui/picture_ref.hpp"

#include "engine/scene/content.hpp"
#include "engine/services/png.hpp"
#include "engine/ui/ui.hpp"

namespace engine {

bool SettingCodec<PictureRef>::Read(const Json& j, PictureRef& out, ReadContext& ctx,
                                    const std::string& path) {
  // An explicit null clears the reference and counts as success.
  if (j.is_null()) {
    out = PictureRef{};
    return true;
  }
  if (!j.is_object() || j.size() != 1 || !j.contains("picture") || !j["picture"].is_string()) {
    ctx.Error(path, "expected a picture {\"picture\": \"Name\"} or null");
    return false;
  }
  const auto name = j["picture"].get<std::string>();
  std::string why;
  PicturePtr picture;
  if (UiService* ui = UiService::ForContent(ctx.content)) {
    picture = ui->LoadPicture(name, &why);
  } else if (ctx.content != nullptr) {
    // A loader outside an engine: no cache.
    const auto file = ctx.content->PathOf(name, ".png");
    if (!file) {
      why = Content::InvalidNameText(name);
    } else if (auto decoded = ReadPng(*file, &why)) {
      picture = std::make_shared<const Picture>(std::move(*decoded));
    } else {
      // ReadPng's reason gets the file's path in front.
      why = file->string() + ": " + why;
    }
  } else {
    why = "no content folder";
  }
  // `out` is assigned only past this point, so a failed load leaves the former picture in place.
  if (!picture) {
    ctx.Error(path, "picture '" + name + "': " + why);
    return false;
  }
  out = PictureRef{name, std::move(picture)};
  return true;
}

}  // namespace engine

/*
 * Carries out the changes to what is drawn. Setters for pictures and text properties store the
 * value and then mark the object's layout dirty, while colour tweens write the colour alone and
 * leave the layout as it is. Native sizing goes through the object's RectTransform.
 */
#include "engine/ui/graphic.hpp"

#include "engine/engine.hpp"

#include <utility>

#include "engine/scene/object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

Tween Graphic::ColorTo(Behaviour* owner, const Color& to, float duration) {
  // Both lambdas hold a bare `this`, so they may run only while this graphic exists.
  return engine().tweens().ColorTo(
      &gameObject(), owner, [this] { return m_Color; }, [this](Color c) { m_Color = c; }, to, duration, this);
}

Tween Graphic::FadeTo(Behaviour* owner, float alpha, float duration) {
  return engine().tweens().FadeTo(
      &gameObject(), owner, [this] { return m_Color; }, [this](Color c) { m_Color = c; }, alpha, duration, this);
}

namespace {

void SizeToPicture(Object& o, const PictureRef& p) {
  auto* rt = o.GetComponent<RectTransform>();
  if (rt == nullptr || !p) return;
  // One picture pixel becomes one canvas unit, whatever the anchors: under a parent 300 wide with
  // anchors 0 to 1, a picture 200 wide gets a size delta of -100. SetSize also marks the layout
  // dirty, so the callers need not.
  rt->SetSize(glm::vec2(static_cast<float>(p.get()->width), static_cast<float>(p.get()->height)));
}

}  // namespace

void Image::SetNativeSize() { SizeToPicture(gameObject(), m_Sprite); }
void RawImage::SetNativeSize() { SizeToPicture(gameObject(), m_Texture); }

void Image::SetSprite(PictureRef sprite) {
  m_Sprite = std::move(sprite);
  gameObject().MarkLayoutDirty();
}

void RawImage::SetTexture(PictureRef texture) {
  m_Texture = std::move(texture);
  gameObject().MarkLayoutDirty();
}

void Text::SetText(std::string text) {
  // The old text is not compared, so setting an equal one still marks the layout dirty.
  m_Text = std::move(text);
  gameObject().MarkLayoutDirty();
}

void Text::SetFontSize(int size) {
  m_FontSize = size;
  gameObject().MarkLayoutDirty();
}

void Text::SetAlignment(TextAnchor a) {
  m_Alignment = a;
  gameObject().MarkLayoutDirty();
}

bool SettingCodec<TextAnchor>::Read(const Json& j, TextAnchor& out, ReadContext& ctx,
                                    const std::string& path) {
  static constexpr std::pair<const char*, TextAnchor> kNames[] = {
      {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
      {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
      {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
      {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
      {"LowerRight", TextAnchor::LowerRight},
  };
  // Names match exactly, case included; on failure `out` keeps its former value.
  if (j.is_string()) {
    for (const auto& [name, anchor] : kNames) {
      if (j.get<std::string>() == name) {
        out = anchor;
        return true;
      }
    }
  }
  ctx.Error(path, "expected a text alignment (\"UpperLeft\" .. \"LowerRight\")");
  return false;
}

}  // namespace engine

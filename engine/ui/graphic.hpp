#pragma once
// What the UI draws: images (a colour, optionally a picture), raw images (a picture shown
// directly) and texts. Each may take taps: a tap lands on the top-most one that does. Changing a
// picture or a text marks the layout dirty (Object::MarkLayoutDirty).
#include <string>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/color.hpp"
#include "engine/scene/registry.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/picture_ref.hpp"

namespace engine {

class Graphic : public Behaviour {
 public:
  static void Describe(TypeInfo<Graphic>& t) {
    t.Setting("m_Color", &Graphic::m_Color);
    t.Setting("m_RaycastTarget", &Graphic::m_RaycastTarget);
  }

  const Color& color() const { return m_Color; }
  void SetColor(const Color& c) { m_Color = c; }
  Color32 color32() const { return ToColor32(m_Color); }
  void SetColor32(Color32 c) { m_Color = ToColor(c); }
  // Whether taps land on it (and so are kept from what lies below).
  bool raycastTarget() const { return m_RaycastTarget; }
  void SetRaycastTarget(bool on) { m_RaycastTarget = on; }

  // Colour tweens of this graphic (callbacks bound to `owner`).
  Tween ColorTo(Behaviour* owner, const Color& to, float duration);
  Tween FadeTo(Behaviour* owner, float alpha, float duration);

  Color m_Color;
  bool m_RaycastTarget = true;
};

class Image : public Graphic {
 public:
  static void Describe(TypeInfo<Image>& t) {
    t.Inherit<Graphic>();
    t.Setting("m_Sprite", &Image::m_Sprite);
  }

  const PictureRef& sprite() const { return m_Sprite; }
  void SetSprite(PictureRef sprite);
  // Sizes the rect to the picture's pixels (nothing without a picture or a rect).
  void SetNativeSize();

 private:
  // Through the setter, which tells the layout.
  PictureRef m_Sprite;
};

class RawImage : public Graphic {
 public:
  static void Describe(TypeInfo<RawImage>& t) {
    t.Inherit<Graphic>();
    t.Setting("m_Texture", &RawImage::m_Texture);
  }

  const PictureRef& texture() const { return m_Texture; }
  void SetTexture(PictureRef texture);
  void SetNativeSize();

 private:
  PictureRef m_Texture;
};

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// "UpperLeft" .. "LowerRight".
template <>
struct SettingCodec<TextAnchor> {
  static bool Read(const Json& j, TextAnchor& out, ReadContext& ctx, const std::string& path);
};

class Text : public Graphic {
 public:
  Text() { m_RaycastTarget = false; }
  static void Describe(TypeInfo<Text>& t) {
    t.Inherit<Graphic>();
    t.Setting("m_Text", &Text::m_Text);
    t.Setting("m_FontSize", &Text::m_FontSize);
    t.Setting("m_Alignment", &Text::m_Alignment);
  }

  const std::string& text() const { return m_Text; }
  void SetText(std::string text);
  int fontSize() const { return m_FontSize; }
  void SetFontSize(int size);
  TextAnchor alignment() const { return m_Alignment; }
  void SetAlignment(TextAnchor a);

 private:
  // Through the setters, which tell the layout.
  std::string m_Text;
  int m_FontSize = 14;  // canvas units per line
  TextAnchor m_Alignment = TextAnchor::UpperLeft;
};

}  // namespace engine

/*
 * Places objects by anchors. An object's rect is computed from its parent's, up the hierarchy to
 * the root canvas, and its position is written to the transform as anchor point plus offset. The
 * last written position and its anchor are remembered, so a transform moved directly is noticed
 * and the move is taken over into the offset. Changes to anchors, pivot or size therefore adopt
 * the current position first, then write the new one.
 */
#include "engine/ui/rect_transform.hpp"

#include "engine/scene/object.hpp"
#include "engine/ui/canvas.hpp"

namespace engine {

namespace {

UiRect CanvasRect(const Canvas& canvas) {
  const glm::vec2 size = canvas.size();
  // The origin sits at the centre: a canvas of 750x1334 has its lower left corner at (-375, -667).
  return UiRect{-0.5f * size, size};
}

UiRect ParentRect(const Object& o) {
  const Object* parent = o.parent();
  // Without a parent the rect is empty, so the size comes from the size delta alone.
  return parent ? RectOf(*parent) : UiRect{};
}

bool ReadVec2Or3(const Json& j, glm::vec2& xy, std::optional<float>& z, ReadContext& ctx,
                 const std::string& path) {
  if (j.is_array() && j.size() == 3) {
    glm::vec3 v{};
    if (!SettingCodec<glm::vec3>::Read(j, v, ctx, path)) return false;
    xy = glm::vec2(v);
    z = v.z;
    return true;
  }
  return SettingCodec<glm::vec2>::Read(j, xy, ctx, path);
}

}  // namespace

bool IsRootCanvas(const Object& o) {
  if (o.GetComponent<Canvas>() == nullptr) return false;
  for (const Object* p = o.parent(); p != nullptr; p = p->parent()) {
    if (p->GetComponent<Canvas>() != nullptr) return false;
  }
  return true;
}

Object* RootCanvasOf(const Object& o) {
  const Object* found = nullptr;
  for (const Object* p = &o; p != nullptr; p = p->parent()) {
    // The walk doesn't stop at the first canvas; the last one found is the outermost.
    if (p->GetComponent<Canvas>() != nullptr) found = p;
  }
  return const_cast<Object*>(found);
}

UiRect RectOf(const Object& o) {
  if (const auto* rt = o.GetComponent<RectTransform>()) return rt->rect();
  if (IsRootCanvas(o)) return CanvasRect(*o.GetComponent<Canvas>());
  return UiRect{};
}

void RectTransform::Awake() {
  transform().SetReadByLayout();
  Apply();
}

glm::vec2 RectTransform::size() const { return rect().size; }

UiRect RectTransform::rect() const {
  if (IsRootCanvas(gameObject())) return CanvasRect(*gameObject().GetComponent<Canvas>());
  return RectIn(ParentRect(gameObject()));
}

UiRect RectTransform::RectIn(const UiRect& parent) const {
  // Anchors take a share of the parent and the delta is added: parent width 100, anchors 0 to 1
  // and delta -20 give width 80. With pivot 0.5 the left edge is then at -40.
  const glm::vec2 s = parent.size * (anchorMax_ - anchorMin_) + sizeDelta_;
  return UiRect{-pivot_ * s, s};
}

void RectTransform::SetSize(glm::vec2 s) {
  // RectIn solved for the delta, so that rect() then yields `s` under the present parent.
  SetSizeDelta(s - ParentRect(gameObject()).size * (anchorMax_ - anchorMin_));
}

glm::vec2 RectTransform::AnchorPoint() const { return AnchorPointIn(ParentRect(gameObject())); }

glm::vec2 RectTransform::AnchorPointIn(const UiRect& parent) const {
  // The pivot picks the point between the two anchors: anchors 0.2 and 0.6 with pivot 0.5 give 0.4
  // of the parent's size from its lower left corner.
  return parent.min + (anchorMin_ + pivot_ * (anchorMax_ - anchorMin_)) * parent.size;
}

// `anchor`: the current anchor point, needed only before the first layout.
glm::vec2 RectTransform::AnchoredFor(glm::vec2 anchor) const {
  const glm::vec2 local(transform().localPosition());
  if (!written_) return local - anchor;
  // A direct move is measured from the anchor of the last write, so a parent resized since then
  // does not distort it. Written at anchor 10 plus offset 5, then moved from 15 to 20, the offset
  // becomes 10, even if the anchor is now at 30.
  return local != *written_ ? local - writtenAnchor_ : anchored_;
}

glm::vec2 RectTransform::anchoredPosition() const {
  // When nothing moved the transform, the stored offset holds and the walk up the parents is
  // spared.
  if (written_ && glm::vec2(transform().localPosition()) == *written_) return anchored_;
  return AnchoredFor(AnchorPoint());
}

void RectTransform::Adopt() { anchored_ = anchoredPosition(); }

void RectTransform::WriteAt(glm::vec2 anchor) {
  writtenAnchor_ = anchor;
  const glm::vec2 p = writtenAnchor_ + anchored_;
  const glm::vec3 local = transform().localPosition();
  // Layout decides x and y only; the depth is kept.
  transform().SetLocalPosition(glm::vec3(p, local.z));
  written_ = p;
}

void RectTransform::Apply() {
  // A root canvas is placed by the screen, not by its transform.
  if (IsRootCanvas(gameObject())) return;
  Adopt();
  Write();
}

void RectTransform::ApplyIn(const UiRect& parent) {
  const glm::vec2 anchor = AnchorPointIn(parent);
  // Must precede WriteAt, which overwrites the remembered position and anchor that reveal a direct
  // move.
  anchored_ = AnchoredFor(anchor);
  WriteAt(anchor);
}

void RectTransform::SetAnchorMin(glm::vec2 v) { SetAnchors(v, anchorMax_); }
void RectTransform::SetAnchorMax(glm::vec2 v) { SetAnchors(anchorMin_, v); }

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
  // Before the first write the offset is derived from the current anchors, so it must be taken
  // before they change.
  Adopt();
  anchorMin_ = min;
  anchorMax_ = max;
  Write();
  gameObject().MarkLayoutDirty();
}

void RectTransform::SetPivot(glm::vec2 v) {
  Adopt();
  pivot_ = v;
  Write();
  gameObject().MarkLayoutDirty();
}

void RectTransform::SetAnchoredPosition(glm::vec2 p) {
  // No Adopt here: the given offset replaces whatever a direct move would have contributed.
  anchored_ = p;
  Write();
  gameObject().MarkLayoutDirty();
}

void RectTransform::SetSizeDelta(glm::vec2 s) {
  Adopt();
  sizeDelta_ = s;
  Write();
  gameObject().MarkLayoutDirty();
}

bool RectTransform::Read(const Json& j, ReadContext& ctx, const std::string& path) {
  transform().SetReadByLayout();
  if (!j.is_object()) {
    ctx.Error(path,
              "expected {\"anchorMin\", \"anchorMax\", \"pivot\", \"anchoredPosition\", \"sizeDelta\", ...}");
    return false;
  }
  // Fields are set directly, not through the setters, so the order of keys does not matter and the
  // position is written once at the end.
  bool ok = true;
  std::optional<float> z;
  for (const auto& [key, value] : j.items()) {
    const std::string at = JoinPath(path, key);
    if (key == "anchorMin") {
      ok = SettingCodec<glm::vec2>::Read(value, anchorMin_, ctx, at) && ok;
    } else if (key == "anchorMax") {
      ok = SettingCodec<glm::vec2>::Read(value, anchorMax_, ctx, at) && ok;
    } else if (key == "pivot") {
      ok = SettingCodec<glm::vec2>::Read(value, pivot_, ctx, at) && ok;
    } else if (key == "sizeDelta") {
      ok = SettingCodec<glm::vec2>::Read(value, sizeDelta_, ctx, at) && ok;
    } else if (key == "anchoredPosition") {
      ok = ReadVec2Or3(value, anchored_, z, ctx, at) && ok;
    } else if (key == "rotation") {
      glm::vec3 e{0.0f};
      // A bare number turns the object about z, in the plane of the UI.
      if (value.is_number()) {
        e.z = value.get<float>();
      } else if (!SettingCodec<glm::vec3>::Read(value, e, ctx, at)) {
        ok = false;
        continue;
      }
      transform().SetLocalEulerAngles(e);
    } else if (key == "scale") {
      glm::vec2 xy{1.0f};
      std::optional<float> sz;
      if (!ReadVec2Or3(value, xy, sz, ctx, at)) {
        ok = false;
        continue;
      }
      transform().SetLocalScale(glm::vec3(xy, sz.value_or(1.0f)));
    } else {
      ctx.Error(at, "unknown rect key");
      ok = false;
    }
  }
  // The parent is not known yet: the first layout moves the object to its anchor point.
  transform().SetLocalPosition(glm::vec3(anchored_, z.value_or(0.0f)));
  // Recorded as if written at anchor zero, so the first layout keeps the offset read here. If code
  // moves the object from x 10 to 15 before that, the offset becomes 15.
  written_ = anchored_;
  writtenAnchor_ = glm::vec2(0.0f);
  gameObject().MarkLayoutDirty();
  return ok;
}

}  // namespace engine

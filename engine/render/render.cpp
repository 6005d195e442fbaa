/*
 * Keeps the state of cameras, materials and renderers and lets tweens change it over time; nothing
 * is drawn here. Materials hold named colours and floats in maps. A Renderer tween gets a getter
 * and a setter that look the property up by name, plus the address of the stored value as a key,
 * while camera and blend shape tweens get the address of the float itself. RenderService finds the
 * main camera and owns the effect pool, and particle systems under Auto ask its IsPooled before
 * removing themselves.
 */
#include "engine/render/render.hpp"

#include <string>

#include "engine/engine.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/particles.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/world.hpp"

namespace engine {

// ---- Camera -----------------------------------------------------------------------------------

void Camera::Describe(TypeInfo<Camera>& t) {
  t.Setting("m_FieldOfView", &Camera::m_FieldOfView);
  t.Setting("m_NearClipPlane", &Camera::m_NearClipPlane);
  t.Setting("m_FarClipPlane", &Camera::m_FarClipPlane);
}

Tween Camera::FieldOfViewTo(Behaviour* owner, float degrees, float duration) {
  return engine().tweens().FloatTo(&gameObject(), owner, &m_FieldOfView, degrees, duration);
}

// ---- Material ---------------------------------------------------------------------------------

Color Material::GetColor(std::string_view property) const {
  auto it = colors_.find(property);
  // A missing property reads as the default colour and is not added.
  return it == colors_.end() ? Color{} : it->second;
}

void Material::SetColor(std::string_view property, const Color& c) {
  auto it = colors_.find(property);
  if (it == colors_.end()) colors_.emplace(std::string(property), c);
  else it->second = c;
}

float Material::GetFloat(std::string_view property) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetFloat(std::string_view property, float v) {
  auto it = floats_.find(property);
  if (it == floats_.end()) floats_.emplace(std::string(property), v);
  else it->second = v;
}

const void* Material::ColorKey(std::string_view property) {
  auto it = colors_.find(property);
  // The property is added with the value GetColor reports for a missing one, so asking for a key
  // does not change what is read.
  if (it == colors_.end()) it = colors_.emplace(std::string(property), Color{}).first;
  return &it->second;  // map nodes stay put
}

const void* Material::FloatKey(std::string_view property) {
  auto it = floats_.find(property);
  if (it == floats_.end()) it = floats_.emplace(std::string(property), 0.0f).first;
  return &it->second;
}

// Members absent from the JSON keep their values in `out`, and reading goes on after a bad member,
// so one pass can report several errors and still keeps the good entries.
bool SettingCodec<Material>::Read(const Json& j, Material& out, ReadContext& ctx, const std::string& path) {
  if (!j.is_object()) {
    ctx.Error(path, std::string("expected a material {\"colors\", \"floats\", \"mainTexture\"}, found ") +
                        JsonTypeName(j));
    return false;
  }
  bool ok = true;
  for (const auto& [key, value] : j.items()) {
    const std::string at = JoinPath(path, key);
    if (key == "name") {
      // Read comes before `&& ok` so that it still runs after an earlier failure.
      ok = SettingCodec<std::string>::Read(value, out.name_, ctx, at) && ok;
    } else if (key == "mainTexture") {
      ok = SettingCodec<std::string>::Read(value, out.mainTexture_, ctx, at) && ok;
    } else if (key == "colors" || key == "floats") {
      if (!value.is_object()) {
        ctx.Error(at, std::string("expected an object of properties, found ") + JsonTypeName(value));
        ok = false;
        continue;
      }
      for (const auto& [property, v] : value.items()) {
        if (key == "colors") {
          Color c;
          if (SettingCodec<Color>::Read(v, c, ctx, JoinPath(at, property))) out.colors_[property] = c;
          else ok = false;
        } else {
          float f = 0;
          if (SettingCodec<float>::Read(v, f, ctx, JoinPath(at, property))) out.floats_[property] = f;
          else ok = false;
        }
      }
    } else {
      ctx.Error(at, "unknown material key (name, colors, floats, mainTexture)");
      ok = false;
    }
  }
  return ok;
}

// ---- Renderers --------------------------------------------------------------------------------

void Renderer::Describe(TypeInfo<Renderer>& t) { t.Setting("m_Material", &Renderer::m_Material); }

Tween Renderer::ColorTo(Behaviour* owner, const Color& to, float duration, std::string_view property) {
  // The lambdas may run after this call returns, when the view may be gone, so each keeps its own
  // copy of the name. They also hold `this`, so the renderer must live as long as they are called.
  const std::string name(property);
  return engine().tweens().ColorTo(
      &gameObject(), owner, [this, name] { return m_Material.GetColor(name); },
      [this, name](Color c) { m_Material.SetColor(name, c); }, to, duration, m_Material.ColorKey(name));
}

// Uses the same key as ColorTo for the property, so both tweens name one target.
Tween Renderer::FadeTo(Behaviour* owner, float alpha, float duration, std::string_view property) {
  const std::string name(property);
  return engine().tweens().FadeTo(
      &gameObject(), owner, [this, name] { return m_Material.GetColor(name); },
      [this, name](Color c) { m_Material.SetColor(name, c); }, alpha, duration, m_Material.ColorKey(name));
}

// Floats live in a map of their own, so a float and a colour of the same name have different keys.
Tween Renderer::FloatTo(Behaviour* owner, std::string_view property, float to, float duration) {
  const std::string name(property);
  return engine().tweens().FloatTo(
      &gameObject(), owner, [this, name] { return m_Material.GetFloat(name); },
      [this, name](float v) { m_Material.SetFloat(name, v); }, to, duration, m_Material.FloatKey(name));
}

void MeshRenderer::Describe(TypeInfo<MeshRenderer>& t) { t.Inherit<Renderer>(); }

void SkinnedMeshRenderer::Describe(TypeInfo<SkinnedMeshRenderer>& t) {
  t.Inherit<Renderer>();
  t.Setting("m_BlendShapeWeights", &SkinnedMeshRenderer::m_BlendShapeWeights);
}

// Gate for the three blend shape methods: a bad index is logged and then reads as 0, writes
// nothing or yields an empty Tween. When the count is 0, index 0 is refused too.
bool SkinnedMeshRenderer::CheckIndex(int index, const char* what) const {
  if (index >= 0 && index < blendShapeCount()) return true;
  engine().log().Error(std::string(what) + ": blend shape " + std::to_string(index) + " out of range on '" +
                       gameObject().name() + "' (it has " + std::to_string(blendShapeCount()) + ")");
  return false;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
  return CheckIndex(index, "GetBlendShapeWeight") ? m_BlendShapeWeights[static_cast<std::size_t>(index)] : 0.0f;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
  if (CheckIndex(index, "SetBlendShapeWeight")) m_BlendShapeWeights[static_cast<std::size_t>(index)] = weight;
}

Tween SkinnedMeshRenderer::BlendShapeWeightTo(Behaviour* owner, int index, float weight, float duration) {
  if (!CheckIndex(index, "BlendShapeWeightTo")) return {};
  const auto i = static_cast<std::size_t>(index);
  // The weights are sized by content and never resized, so the element's address is stable.
  return engine().tweens().FloatTo(&gameObject(), owner, &m_BlendShapeWeights[i], weight, duration);
}

// ---- Service ----------------------------------------------------------------------------------

RenderService::RenderService(Engine& engine)
    : engine_(engine), effects_(std::make_unique<EffectPool>(engine, std::string(kEffectPoolName))) {}

RenderService::~RenderService() = default;

// Searched afresh on each call, so switching cameras takes effect at once; of several usable ones
// the first found wins, and with none the result is null.
Camera* RenderService::mainCamera() const {
  for (Object* o : engine_.world().FindAllWithTag(kMainCameraTag)) {
    if (!o->activeInHierarchy()) continue;
    Camera* c = o->GetComponent<Camera>();
    if (c != nullptr && c->enabled()) return c;
  }
  return nullptr;
}

EffectPool* RenderService::pool(std::string_view name) {
  if (name == effects_->name()) return effects_.get();
  engine_.log().Error("no object pool named '" + std::string(name) + "'");
  return nullptr;
}

// Waiting instances count as pooled too, not only spawned ones; null gives false.
bool RenderService::IsPooled(const Object* object) const { return effects_->Contains(object); }

// The names are those content uses as "type". Renderer has no entry; its setting reaches the two
// mesh renderers through Inherit.
void RegisterRenderTypes(Registry& registry) {
  registry.Add<Camera>("Camera");
  registry.Add<MeshRenderer>("MeshRenderer");
  registry.Add<SkinnedMeshRenderer>("SkinnedMeshRenderer");
  registry.Add<ParticleSystem>("ParticleSystem");
  registry.Add<Animator>("Animator");
}

}  // namespace engine

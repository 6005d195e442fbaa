#pragma once
// Cameras, renderers and materials, particle systems and the effect pool.
//
// Content:
//   {"type": "Camera", "m_FieldOfView": 60, "m_NearClipPlane": 0.3, "m_FarClipPlane": 1000}
//   {"type": "MeshRenderer", "m_Material": {"name": "Button", "colors": {"_Color": [255, 0, 0, 255]},
//                                           "floats": {"_Progress": 0}, "mainTexture": "Pictures/letter"}}
//   {"type": "SkinnedMeshRenderer", "m_Material": {...}, "m_BlendShapeWeights": [0, 0]}
// The main camera is the first enabled Camera on an active object tagged "MainCamera".
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/color.hpp"
#include "engine/scene/settings.hpp"
#include "engine/tween/tween.hpp"

namespace engine {

class Engine;
class EffectPool;
class Object;
class Registry;
template <class T>
class TypeInfo;

inline constexpr std::string_view kMainCameraTag = "MainCamera";
inline constexpr std::string_view kEffectPoolName = "Effect";

class Camera : public Behaviour {
 public:
  static void Describe(TypeInfo<Camera>& t);

  // Vertical, in degrees.
  float fieldOfView() const { return m_FieldOfView; }
  void SetFieldOfView(float degrees) { m_FieldOfView = degrees; }
  float nearClipPlane() const { return m_NearClipPlane; }
  void SetNearClipPlane(float d) { m_NearClipPlane = d; }
  float farClipPlane() const { return m_FarClipPlane; }
  void SetFarClipPlane(float d) { m_FarClipPlane = d; }

  Tween FieldOfViewTo(Behaviour* owner, float degrees, float duration);

 private:
  float m_FieldOfView = 60.0f;
  float m_NearClipPlane = 0.3f;
  float m_FarClipPlane = 1000.0f;
};

// Named colour and float properties and a main texture (a picture resource name). Every renderer
// has its own instance, so changing one button's colour leaves the others alone.
class Material {
 public:
  static constexpr std::string_view kColor = "_Color";

  bool HasColor(std::string_view property) const { return colors_.find(property) != colors_.end(); }
  bool HasFloat(std::string_view property) const { return floats_.find(property) != floats_.end(); }
  // White when the property was never set.
  Color GetColor(std::string_view property = kColor) const;
  void SetColor(std::string_view property, const Color& c);
  Color color() const { return GetColor(kColor); }
  void SetColor(const Color& c) { SetColor(kColor, c); }
  // 0 when the property was never set.
  float GetFloat(std::string_view property) const;
  void SetFloat(std::string_view property, float v);
  const std::string& mainTexture() const { return mainTexture_; }
  void SetMainTexture(std::string picture) { mainTexture_ = std::move(picture); }
  const std::string& name() const { return name_; }

  // Stable identities of properties, for the tweens' later-wins rule.
  const void* ColorKey(std::string_view property);
  const void* FloatKey(std::string_view property);

 private:
  friend struct SettingCodec<Material>;
  std::string name_;
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, float, std::less<>> floats_;
  std::string mainTexture_;
};

template <>
struct SettingCodec<Material> {
  static bool Read(const Json& j, Material& out, ReadContext& ctx, const std::string& path);
};

class Renderer : public Behaviour {
 public:
  static void Describe(TypeInfo<Renderer>& t);

  // This renderer's own material.
  Material& material() { return m_Material; }
  const Material& material() const { return m_Material; }

  Tween ColorTo(Behaviour* owner, const Color& to, float duration, std::string_view property = Material::kColor);
  Tween FadeTo(Behaviour* owner, float alpha, float duration, std::string_view property = Material::kColor);
  Tween FloatTo(Behaviour* owner, std::string_view property, float to, float duration);

 private:
  Material m_Material;
};

class MeshRenderer : public Renderer {
 public:
  static void Describe(TypeInfo<MeshRenderer>& t);
};

class SkinnedMeshRenderer : public Renderer {
 public:
  static void Describe(TypeInfo<SkinnedMeshRenderer>& t);

  int blendShapeCount() const { return static_cast<int>(m_BlendShapeWeights.size()); }
  // An index out of range is logged and reads as 0 (or is ignored).
  float GetBlendShapeWeight(int index) const;
  void SetBlendShapeWeight(int index, float weight);
  Tween BlendShapeWeightTo(Behaviour* owner, int index, float weight, float duration);

 private:
  bool CheckIndex(int index, const char* what) const;
  std::vector<float> m_BlendShapeWeights;
};

class RenderService {
 public:
  explicit RenderService(Engine& engine);
  RenderService(const RenderService&) = delete;
  RenderService& operator=(const RenderService&) = delete;
  ~RenderService();

  // The first enabled Camera on an active object tagged "MainCamera", or null.
  Camera* mainCamera() const;
  // The pool of that name, or null (logged). The pool "Effect" always exists.
  EffectPool* pool(std::string_view name);
  EffectPool& effects() { return *effects_; }
  // Handed out by a pool (spawned or waiting to be reused).
  bool IsPooled(const Object* object) const;

 private:
  Engine& engine_;
  std::unique_ptr<EffectPool> effects_;
};

// Lists the component types of this service with the registry (the animator's too).
void RegisterRenderTypes(Registry& registry);
}  // namespace engine

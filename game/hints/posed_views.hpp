#pragma once
// The hint and answer views that pose a gimmick of the room in code so that a page shows the
// solution: dials turned, buttons lit, mushrooms and sliders raised, a lid lifted. Each keeps what
// it touches when it starts (rotations as quaternions, colours in 8 bits, shown flags, positions)
// and puts it back when its board closes; nothing here changes saved state. Pages are counted
// from 0, as `m_PageNo` is. A view whose room objects are missing cannot be shown (the board
// reports it and closes).
#include <array>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/render/render.hpp"
#include "engine/scene/color.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/registry.hpp"
#include "game/hints/view_base.hpp"

namespace game {

// Colour channels clamped to 0..1, times 255, to the nearest integer with halves to even.
engine::Color32 ToColor8(const engine::Color& c);

// The beach ball turned to show its number (event 9), for the hint and the answer alike.
template <class Base>
class BeachBallView : public Base {
 public:
  std::string FindRoomObjects() override;
  void BackUpGameObjectState() override;
  void RestoreGameObject() override;

  engine::Ref m_BeachBallObj;
  glm::quat m_BeachBallRotateBK{1, 0, 0, 0};
};

class Q47Hint9 final : public BeachBallView<HintBase> {
 public:
  static void Describe(engine::TypeInfo<Q47Hint9>& t) { t.Inherit<HintBase>(); }
};

class Q47Answer9 final : public BeachBallView<AnswerBase> {
 public:
  static void Describe(engine::TypeInfo<Q47Answer9>& t) { t.Inherit<AnswerBase>(); }
};

// The inner lid of the number box lifted (event 98).
class Q47Hint98 final : public HintBase {
 public:
  static void Describe(engine::TypeInfo<Q47Hint98>& t) { t.Inherit<HintBase>(); }
  std::string FindRoomObjects() override;
  void BackUpGameObjectState() override;
  void SetObjectState() override;
  void RestoreGameObject() override;
  void SetPosUchiFuta(float posY);

  engine::Ref m_UchiFutaObj;
  glm::vec3 m_UchiFutaPosBK{0};
};

// The cooler box's buttons lit in the solution and the float ring turned (event 20).
class Q47Answer20 final : public AnswerBase {
 public:
  static constexpr int kButtonCount = 12;
  static void Describe(engine::TypeInfo<Q47Answer20>& t) { t.Inherit<AnswerBase>(); }
  std::string FindRoomObjects() override;
  void BackUpGameObjectState() override;
  void RestoreGameObject() override;

  engine::Ref m_CoolerBoxButtonGrpObj;
  engine::Ref m_CoolerBoxButtonObj;
  bool m_CoolerBoxButtonGrpActiveSelfBK = false;
  bool m_CoolerBoxButtonActiveSelfBK = false;
  std::array<engine::CRef<engine::Renderer>, kButtonCount> m_ButtonRenderer;
  std::array<engine::Color32, kButtonCount> m_ButtonColorBK{};
  const engine::Color32 m_OffColor{255, 255, 255, 255};
  const engine::Color32 m_OnColor{68, 103, 176, 255};
  engine::Ref m_UkiwaObj;
  glm::quat m_UkiwaRotateBK{1, 0, 0, 0};
};

// The six mushrooms of the height puzzle at their solution heights (event 35).
class Q47Answer35 final : public AnswerBase {
 public:
  static constexpr int kCount = 6;
  static void Describe(engine::TypeInfo<Q47Answer35>& t) { t.Inherit<AnswerBase>(); }
  std::string FindRoomObjects() override;
  void BackUpGameObjectState() override;
  void SetObjectState() override;
  void RestoreGameObject() override;

  std::array<engine::Ref, kCount> m_KinokoObj;
  std::array<glm::vec3, kCount> m_KinokoPosBK{};
  const std::array<float, kCount> m_SeikaiPosY{0.682655f, 0.935f, 1.2f, 0.935f, 0.682655f, 0.682655f};
};

// The four bird ornaments moved between the slots of their stand (event 46).
class Q47Answer46 final : public AnswerBase {
 public:
  static constexpr int kCount = 4;
  static void Describe(engine::TypeInfo<Q47Answer46>& t) { t.Inherit<AnswerBase>(); }
  std::string FindRoomObjects() override;
  void BackUpGameObjectState() override;
  void SetObjectState() override;
  void RestoreGameObject() override;

  std::array<engine::Ref, kCount> m_ToriOkimonoObj;
  std::array<glm::vec3, kCount> m_ToriOkimonoPosBK{};
  const std::array<glm::vec3, kCount> m_SeikaiPos{glm::vec3{0.566711f, 0.566228f, 0.004909f},
                                                  glm::vec3{0.19028f, 0.566228f, 0.004909f},
                                                  glm::vec3{-0.186149f, 0.566228f, 0.004909f},
                                                  glm::vec3{-0.562576f, 0.566228f, 0.004909f}};
};

// The six dials of the cave gate turned one by one (event 49).
class Q47Answer49 final : public AnswerBase {
 public:
  static constexpr int kCount = 6;
  static void Describe(engine::TypeInfo<Q47Answer49>& t) { t.Inherit<AnswerBase>(); }
  std::string FindRoomObjects() override;
  void BackUpGameObjectState() override;
  void SetObjectState() override;
  void RestoreGameObject() override;

  std::array<engine::Ref, kCount> m_DialObj;
  std::array<glm::quat, kCount> m_DialRotateBK{};
};

// The seven dials of the iron grating door turned in three steps (event 69).
class Q47Answer69 final : public AnswerBase {
 public:
  static constexpr int kCount = 7;
  static void Describe(engine::TypeInfo<Q47Answer69>& t) { t.Inherit<AnswerBase>(); }
  std::string FindRoomObjects() override;
  void BackUpGameObjectState() override;
  void SetObjectState() override;
  void RestoreGameObject() override;

  engine::Ref m_DialGrpObj;
  engine::Ref m_DialKoObj;
  bool m_DialGrpActiveSelfBK = false;
  bool m_DialKoActiveSelfBK = false;
  std::array<engine::Ref, kCount> m_DialObj;
  std::array<glm::quat, kCount> m_DialRotateBK{};
};

// The six buttons of the cat ornament lit in the order they are pressed (event 96).
class Q47Answer96 final : public AnswerBase {
 public:
  static constexpr int kCount = 6;
  static void Describe(engine::TypeInfo<Q47Answer96>& t);
  std::string FindRoomObjects() override;
  void BackUpGameObjectState() override;
  void SetObjectState() override;
  void RestoreGameObject() override;
  void ClearColor();

  engine::Ref m_ButtonGrpObj;
  engine::Ref m_ButtonKoObj;
  bool m_ButtonGrpActiveSelfBK = false;
  bool m_ButtonKoActiveSelfBK = false;
  std::array<engine::Ref, kCount> m_ButtonObj;
  std::array<engine::CRef<engine::Renderer>, kCount> m_ButtonRenderer;
  std::array<engine::Color32, kCount> m_ButtonColorBK{};
  engine::Color32 m_OffColor{255, 255, 255, 255};  // settings of the view
  engine::Color32 m_OnColor{255, 255, 255, 255};
};

// The five sliders of the object heights at their solution heights (event 113).
class Q47Answer113 final : public AnswerBase {
 public:
  static constexpr int kCount = 5;
  static void Describe(engine::TypeInfo<Q47Answer113>& t) { t.Inherit<AnswerBase>(); }
  std::string FindRoomObjects() override;
  void BackUpGameObjectState() override;
  void RestoreGameObject() override;

  std::array<engine::Ref, kCount> m_SliderObj;
  std::array<glm::vec3, kCount> m_SliderPosBK{};
  const std::array<float, kCount> m_SeikaiPosY{-0.319579f, -0.549179f, -0.549179f, -1.008379f, -0.778779f};
};

// The stone door's four dials, which the door poses and puts back itself (event 116).
class Q47Answer116 final : public AnswerBase {
 public:
  static void Describe(engine::TypeInfo<Q47Answer116>& t) { t.Inherit<AnswerBase>(); }
  std::string FindRoomObjects() override;
  void BackUpGameObjectState() override;
  void SetObjectState() override;
  void RestoreGameObject() override;

  engine::Ref m_ShikakeDokutsuTobiraObj;
};

// The needle of the hall's clock face turned to each time of the answer (event 121).
class Q47Answer121 final : public AnswerBase {
 public:
  static void Describe(engine::TypeInfo<Q47Answer121>& t) { t.Inherit<AnswerBase>(); }
  std::string FindRoomObjects() override;
  void BackUpGameObjectState() override;
  void SetObjectState() override;
  void RestoreGameObject() override;

  engine::Ref m_SekihiHariObj;
  glm::quat m_SekihiHariRotateBK{1, 0, 0, 0};
};

void RegisterPosedViews(engine::Registry& registry);

}  // namespace game

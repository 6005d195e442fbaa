#pragma once
// The grinding bowl (item 11) and its pestle (item 12): the close-up board on which the player
// puts one ingredient into each of the bowl's two places and grinds them. A fire mushroom and a
// fire flower make the fire ball (15), a sleep mushroom and a sleep leaf the sleep ball (20),
// anything else goes up in smoke. Once both balls are made, bowl and pestle are used up.
#include <glm/glm.hpp>

#include "engine/scene/ref.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/settings.hpp"
#include "game/core/records.hpp"
#include "game/inventory/zoom_board.hpp"

namespace engine {
class SoundPlayer;
}

namespace game {

class ZoomItemUtsuwaCameraBoard : public ZoomBoard {
 public:
  static constexpr int CONST_ITEM_NASHI = 0;
  static constexpr int CONST_ITEM_FIRE = 1;
  static constexpr int CONST_ITEM_SUIMIN = 2;
  static constexpr double kGrindSeconds = 4.0;

  static void Describe(engine::TypeInfo<ZoomItemUtsuwaCameraBoard>& t);

  void Awake() override;
  void Update(float dt) override;
  void OnDestroy() override;

  void DispItem(const ZoomItemInfo& info);
  void OnItemButton();

  // Templates.
  engine::TemplateRef m_FireKinokoPrefab;
  engine::TemplateRef m_FireFlowerPrefab;
  engine::TemplateRef m_SuiminKinokoPrefab;
  engine::TemplateRef m_SuiminHappaPrefab;
  engine::TemplateRef m_GoriGoriPrefab;
  engine::TemplateRef m_EffGoriGoriPrefab;
  engine::TemplateRef m_EffFailGoriGoriPrefab;

  // Made from them.
  engine::Ref m_FireKinokoObj;
  engine::Ref m_FireFlowerObj;
  engine::Ref m_SuiminKinokoObj;
  engine::Ref m_SuiminHappaObj;
  engine::Ref m_GoriGoriObj;
  engine::Ref m_EffGoriGoriObj;

  int m_ItemNo = 0;
  int m_ZoomType = 0;
  engine::Ref m_ItemCameraGrpObj;
  engine::Ref m_ItemObj;
  engine::Ref m_CloseButtonObj;
  bool m_OnGoriGori = false;
  glm::vec3 m_GoriGoriUtsuwaPos{0.0f};
  engine::CRef<engine::SoundPlayer> m_AudioSource;

 protected:
  void CloseSteps() override;

 private:
  struct Ingredient;
  static const Ingredient kIngredients[4];

  void ShowIngredients();
  engine::Ref& ModelOf(const Ingredient& ingredient);
  void MakeModel(const Ingredient& ingredient);
  void Put(const Ingredient& ingredient);
  void TakeOut(int place);
  void SavePlaces();
  void Grind();
  void EndGrind();
  // The result of the places; true when the board is gone.
  bool Judge();
  void CheckBowl();
  void DestroyIngredients();
  void StopGrinding();
};

}  // namespace game

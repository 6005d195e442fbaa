#pragma once
// The slingshot (item 22): its load of ammunition kept in the game state and the store, the bar
// cell that pictures it with its load, the close-up board on which the player loads and unloads
// it with an ammunition item selected in the bar, and the prop that the stage's shots show.
#include "engine/scene/behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/registry.hpp"
#include "engine/ui/picture_ref.hpp"
#include "game/core/records.hpp"
#include "game/inventory/item_cell.hpp"
#include "game/inventory/zoom_board.hpp"

namespace engine {
class Animator;
class Image;
}  // namespace engine

namespace game {

inline constexpr int kSlingshotItem = 22;

// The one way the load changes: the shared value (logged), the store key "PachinkoTama" with one
// save, and "ChangeItemImage"(22, 22) to every cell so the slingshot's cell redraws. A value
// outside 0..3 is logged and nothing changes.
void SetPachinkoTama(engine::World& world, int load);
// The ammunition item of a load (15, 20, 25), or 0 for none.
int PachinkoAmmunition(int load);

// The bar cell of the slingshot: a cell like any other whose picture shows the load.
class Q47ItemCellPachinko : public ItemCell {
 public:
  static void Describe(engine::TypeInfo<Q47ItemCellPachinko>& t);

  void SetItemNo(int itemNo);
  // A redraw request: the cell keeps its item.
  void ChangeItemImage(const ChangeItemInfo& info);

  engine::PictureRef m_ItemPachinkoSprite;
  engine::PictureRef m_ItemPachinkoFireSprite;
  engine::PictureRef m_ItemPachinkoSuiminSprite;
  engine::PictureRef m_ItemPachinkoIshikoroSprite;

 private:
  void DrawLoad();
};

// The close-up board of the slingshot, a picture rather than a model.
class ZoomItemPachinkoCameraBoard : public ZoomBoard {
 public:
  static void Describe(engine::TypeInfo<ZoomItemPachinkoCameraBoard>& t);

  void Awake() override;

  void DispItem(const ZoomItemInfo& info);
  void OnItemButton();

  engine::PictureRef m_PachinkoSprite;
  engine::PictureRef m_PachinkoAndFireSprite;
  engine::PictureRef m_PachinkoAndSuiminSprite;
  engine::PictureRef m_PachinkoAndIshikoroSprite;

  engine::CRef<engine::Image> m_ItemImage;
  engine::Ref m_CloseButtonObj;
  engine::Ref m_ItemCameraGrpObj;

 protected:
  void CloseSteps() override;

 private:
  void DrawLoad();
  void Load(int load);
};

// The 3D slingshot of a shot: aims, shoots, rises and goes.
class Q47Pachinko : public engine::Behaviour {
 public:
  // How far the prop rises after the shot, and how fast.
  static constexpr float kRise = 0.8f;
  static constexpr float kRiseSeconds = 0.4f;

  static void Describe(engine::TypeInfo<Q47Pachinko>& t);

  void Awake() override;

  void PlayAnimeKamaeru();
  void PlayAnimeShot();
  void AnimationEventEndShot();

  engine::CRef<engine::Animator> m_Animator;
};

}  // namespace game

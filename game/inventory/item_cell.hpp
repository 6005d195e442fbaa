#pragma once
// One held item in the bar: its picture, a frame that is lit and spins while the item is
// selected, and the tap that selects the item and, tapped again, opens its close-up board. The
// cell's object is named "ItemCell" + its item, so that it can be found by name.
#include "engine/scene/behaviour.hpp"
#include "engine/scene/color.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/registry.hpp"
#include "game/core/records.hpp"

namespace engine {
class Image;
}

namespace game {

class ItemCell : public engine::Behaviour {
 public:
  // The frame turns this far about z per 1/60 s of game time (clockwise on screen).
  static constexpr float kSpinDegreesPerTick = -2.0f;

  static void Describe(engine::TypeInfo<ItemCell>& t);

  void Awake() override;
  void OnEnable() override;
  void Update(float dt) override;

  void SetItemNo(int itemNo);
  void UnDispFrameImage();
  void UnDispFrameImageFromZoomBoard();
  void DeleteItem(int itemNo);
  void DeleteItemPointingAtItemNo(int itemNo) { DeleteItem(itemNo); }
  void ChangeItemImage(const ChangeItemInfo& info);
  void ReplaceItemNo(const ChangeItemInfo& info);
  void OnItemButton();

  int m_ItemNo = 0;
  engine::CRef<engine::Image> m_ItemImage;
  engine::Ref m_FrameImageObj;
  engine::CRef<engine::Image> m_FrameWakuImage;
  engine::Color32 CONST_OFF_COLOR{255, 255, 255, 255};
  engine::Color32 m_FrameWakuImageOnColor{255, 255, 255, 255};
  bool m_OnKaiten = false;

 private:
  void SetNumber(int itemNo);
  bool enabledOnce_ = false;
};

}  // namespace game

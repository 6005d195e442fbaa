#pragma once
// The item bar at the bottom of the game view and the bookkeeping behind it: the item states
// as far as the bar is concerned, the 20 bar slots kept compact and saved, one cell per held
// item, the pick-up sound, the item pictures and the 3D item models of the close-up camera
// group. Every other part of the game changes the inventory through its messages or through the
// cell messages to the objects tagged `ItemCell`.
#include <string>
#include <vector>

#include "engine/audio/audio.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/color.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/settings.hpp"
#include "engine/ui/picture_ref.hpp"

namespace engine {
class Image;
class RectTransform;
class World;
}  // namespace engine

namespace game {

class ItemController : public engine::Behaviour {
 public:
  // Length of the per-item arrays when the content leaves them alone.
  static constexpr std::size_t kDefaultItemEntries = 30;
  // Below the object tagged `CanvasUI`.
  static constexpr const char* kBarPath = "GameUIObj/GameUIItemCanvas/ItemObj";

  static void Describe(engine::TypeInfo<ItemController>& t);

  void Awake() override;

  // Pick-ups. A full bar refuses an item it does not hold yet (logged; nothing changes).
  void GetItem(int itemNo);
  void GetItemSoundNashi(int itemNo);
  void GetAgainItem(int itemNo);
  void GetItemProc(int itemNo);
  // The item leaves the bar: its state, then "DeleteItem" to every cell.
  void PutItem(int itemNo);
  void PutItem2(int itemNo);
  void DeleteItem(int itemNo);

  void SetActiveItemSlot(bool shown);
  void InitItemProc();
  void DispZoomItem(int itemNo);
  void DeleteZoomItem();
  void SetItemField(int slot);
  void SetItemFrameBGColor();
  void SetItemFrameBGColorSecond();
  void UnDispItemCellForScreenShot();
  void DispItemCellForScreenShot();

  // The bar picture of an item, or the logo mark when it has none.
  const engine::PictureRef& GetItemImage(int itemNo) const;

  // The one on the object tagged `ItemController`, or null (logged).
  static ItemController* Find(engine::World& world);

  // Settings.
  std::vector<engine::TemplateRef> m_ItemPrefab = std::vector<engine::TemplateRef>(kDefaultItemEntries);
  std::vector<engine::PictureRef> m_ItemImageSprite = std::vector<engine::PictureRef>(kDefaultItemEntries);
  engine::PictureRef m_TolvanaLogoMarkSprite;
  engine::TemplateRef m_ItemCellPrefab;
  engine::TemplateRef m_ItemCellPachinkoPrefab;
  engine::Color32 m_ItemFrameBGColor{0, 0, 0, 0};
  engine::Color32 m_ItemFrameBGSecondColor{0, 0, 0, 0};

  // Found on creation.
  engine::CRef<engine::SoundPlayer> m_AudioSource;
  engine::Ref m_GrpItemSlotObj;
  engine::CRef<engine::Image> m_ItemFrameBGImage;
  engine::Ref m_ArrowObj;
  engine::Ref RObj;
  engine::Ref LObj;
  engine::Ref m_ItemCellContentObj;
  engine::CRef<engine::RectTransform> m_ItemScrollViewRT;
  engine::Ref m_ItemCameraGrpItemObj;
  // The model made by the last "DispZoomItem".
  engine::Ref m_ItemObj;

 private:
  // False (logged) for a number outside 0..59, or when the bar is full and lacks the item.
  bool CanTake(int itemNo, const char* what) const;
  void PlayGetItemSound();
  void LeaveBar(int itemNo, int state, const char* what);
  void CreateCell(int slot);
  void SaveItemTBLAll();
  void LayoutBar();
  void UpdateArrows();
  void ShowCells(bool shown);
};

}  // namespace game

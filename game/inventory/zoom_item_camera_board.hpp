#pragma once
// The default close-up board of an item, opened by the UI hub after a pick-up or a second tap
// on a selected cell: the item's model in the close-up camera group (or its picture, for a set
// of items), a tap on it that acts on the item (open a bottle, unroll a scroll, switch a light,
// reposition a tool), and the close button.
#include <array>
#include <vector>

#include "engine/scene/ref.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/settings.hpp"
#include "game/core/records.hpp"
#include "game/inventory/zoom_board.hpp"

namespace game {

class ZoomItemCameraBoard : public ZoomBoard {
 public:
  // The axe and the hammer ignore taps for this long after their pick-up.
  static constexpr double kPickUpWindow = 1.0;

  static void Describe(engine::TypeInfo<ZoomItemCameraBoard>& t);

  void Awake() override;

  void DispItem(const ZoomItemInfo& info);
  void OnItemButton();

  // Settings.
  std::vector<int> m_DispImageItemNo;
  engine::TemplateRef m_ItemMessageOpenPrefab;

  int m_ItemNo = 0;
  int m_ZoomType = 0;
  engine::Ref m_ItemCameraGrpObj;
  engine::Ref m_ItemObj;
  engine::Ref m_CloseButtonObj;
  bool m_OnZoomOno = false;
  bool m_OnZoomHammer = false;
  bool m_OnOpenMessage = false;
  bool m_OnLight = false;

 protected:
  void CloseSteps() override;

 private:
  engine::Object* ItemParent() const { return ItemModelParent(m_ItemCameraGrpObj.get()); }
  // "DispZoomItem" and the model it made (null: none).
  void ShowModel(int itemNo);
  // A tap that uses this item up, picks the next one up with a board of its own, saves an event
  // and ends this board.
  struct HandOverRow {
    int itemNo;
    int nextItemNo;
    int eventNo;
    bool pickUpSound;
    bool cork;
  };
  static const std::array<HandOverRow, 5> kHandOvers;
  void HandOver(const HandOverRow& row);
  void ChangeItemProc(const ChangeItemInfo& info);
  void SetItemImageShown(bool shown);

  engine::StepId pickUpWindow_ = 0;
};

}  // namespace game

#pragma once
// The close-up boards that screen content places (the UI hub never makes them): a 2D item
// close-up, a 3D book, a book page and a memo. They carry the tag `ZoomItemBoard`, so that an
// item board opened by the hub replaces them.
#include "engine/scene/ref.hpp"
#include "engine/scene/registry.hpp"
#include "game/core/records.hpp"
#include "game/inventory/zoom_board.hpp"

namespace engine {
class Animator;
class Image;
}  // namespace engine

namespace game {

// The item's picture at its close-up size. Its item is a setting; without a "DispItem" by the
// time it starts, it shows that item as opened from the bar.
class ZoomItemBoard : public ZoomBoard {
 public:
  static void Describe(engine::TypeInfo<ZoomItemBoard>& t);

  void Start() override;

  void DispItem(const ZoomItemInfo& info);
  void OnItemButton() {}
  // The shown item becomes another (its picture changes, its size stays).
  void ChangeItemProc(const ChangeItemInfo& info);

  engine::CRef<engine::Image> m_ItemImage;
  int m_ItemNo = 0;

 protected:
  void CloseSteps() override;

 private:
  void ShowPicture(int itemNo);
  bool shown_ = false;
};

// A 3D book in the close-up camera group that opens and turns one page, tap by tap. Its item is
// a setting, as for ZoomItemBoard.
class ZoomItemBookBoard : public ZoomBoard {
 public:
  static constexpr int CONST_CLOSE_BOOK = 0;
  static constexpr float kOpenSeconds = 0.3f;

  static void Describe(engine::TypeInfo<ZoomItemBookBoard>& t);

  void Awake() override;
  void Start() override;

  void DispItem(const ZoomItemInfo& info);
  void OnItemButton();

  int m_ItemNo = 0;
  engine::Ref m_ItemCameraGrpObj;
  engine::Ref m_CloseButtonObj;
  engine::Ref m_ItemObj;
  engine::CRef<engine::Animator> m_BookAnimator;
  int m_BookStatus = CONST_CLOSE_BOOK;

 protected:
  void CloseSteps() override;

 private:
  void SetTrigger(const char* trigger);
  bool shown_ = false;
};

// A 2D book page (no item).
class ZoomBookBoard : public ZoomBoard {
 public:
  static void Describe(engine::TypeInfo<ZoomBookBoard>& t);

 protected:
  void FirstEnabled() override;
  void CloseSteps() override { ShowMenu(); }
};

// A 2D memo that may mark an event as seen each time it is shown.
class ZoomMemoBoard : public ZoomBoard {
 public:
  static void Describe(engine::TypeInfo<ZoomMemoBoard>& t);

  void Awake() override;

  bool m_OnEvent = false;
  int m_EventNo = 0;

 protected:
  void FirstEnabled() override;
  void CloseSteps() override { ShowMenu(); }
};

}  // namespace game

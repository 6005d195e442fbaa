/*
 * Keeps the slingshot's load and shows it in three places: the bar cell, the close-up board and
 * the store. The board turns the selected ammunition into a load and passes it to SetPachinkoTama,
 * which updates the shared value, saves it and messages the cells. Cell and board then choose
 * their picture from that shared value, so neither holds a copy of the load that could go stale.
 * The prop is independent of the load: it plays its animations on request, then rises and destroys
 * itself.
 */
#include "game/stage/slingshot.hpp"

#include <array>
#include <string>

#include "engine/engine.hpp"
#include "engine/render/animator.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/graphic.hpp"
#include "game/core/application_controller.hpp"
#include "game/core/const.hpp"
#include "game/inventory/bar.hpp"
#include "game/navigation/set_camera_pos.hpp"
#include "game/room/hotspot.hpp"
#include "game/room/mechanism.hpp"
#include "game/stage/stage_util.hpp"

namespace game {

namespace {

using App = ApplicationController;
using Tama = Const::PachinkoTama;

// The load's picture among four, anything unknown showing the empty slingshot.
const engine::PictureRef& ByLoad(int load, const engine::PictureRef& empty, const engine::PictureRef& fire,
                                 const engine::PictureRef& sleep, const engine::PictureRef& pebble) {
  // The pictures are returned by reference, so the result refers to one of the caller's own
  // members and nothing is copied here.
  switch (load) {
    case Tama::FIRE: return fire;
    case Tama::SUIMIN: return sleep;
    case Tama::ISHI: return pebble;
    default: return empty;
  }
}

}  // namespace

// Used in both directions: the board tests whether a load's item is selected, then uses the same
// number to deselect it. Zero means there is no item to handle, as when unloading.
int PachinkoAmmunition(int load) {
  switch (load) {
    case Tama::FIRE: return 15;
    case Tama::SUIMIN: return 20;
    case Tama::ISHI: return 25;
    default: return 0;
  }
}

void SetPachinkoTama(engine::World& world, int load) {
  // This check must stay ahead of the array access below, since the load is used directly as an
  // index into four names. A load of 4 is logged and leaves the shared value and the store
  // untouched.
  if (load < Tama::NASHI || load > Tama::ISHI) {
    world.log().Error("slingshot: load " + std::to_string(load) + " is outside 0..3; ignored");
    return;
  }
  static constexpr const char* kNames[] = {"nothing", "the fire ball", "the sleep ball", "the pebble"};
  // Set before the message goes out, because a cell that redraws reads this value and not anything
  // carried in the message.
  App::pachinkoTama = load;
  world.log().Info(std::string("slingshot: loaded with ") + kNames[load]);
  engine::Store& store = world.engine().store();
  store.SetInt(Const::PlayerPrefsKey::PachinkoTama, load);
  store.Save();
  // Before and after are both 22, so this is a redraw and not an exchange of items. A slingshot
  // cell holding 22 matches the first number and draws the new load.
  world.SendToAllWithTag("ItemCell", "ChangeItemImage", ChangeItemInfo(kSlingshotItem, kSlingshotItem));
}

// ---- the cell ----------------------------------------------------------------------------

void Q47ItemCellPachinko::Describe(engine::TypeInfo<Q47ItemCellPachinko>& t) {
  t.Inherit<ItemCell>();
  t.Setting("m_ItemPachinkoSprite", &Q47ItemCellPachinko::m_ItemPachinkoSprite);
  t.Setting("m_ItemPachinkoFireSprite", &Q47ItemCellPachinko::m_ItemPachinkoFireSprite);
  t.Setting("m_ItemPachinkoSuiminSprite", &Q47ItemCellPachinko::m_ItemPachinkoSuiminSprite);
  t.Setting("m_ItemPachinkoIshikoroSprite", &Q47ItemCellPachinko::m_ItemPachinkoIshikoroSprite);
  t.Message("SetItemNo", &Q47ItemCellPachinko::SetItemNo);
  t.Message("ChangeItemImage", &Q47ItemCellPachinko::ChangeItemImage);
}

// The base runs first so that the cell has its item number when DrawLoad looks up the size by
// m_ItemNo. DrawLoad then puts the picture for the current load in place.
void Q47ItemCellPachinko::SetItemNo(int itemNo) {
  ItemCell::SetItemNo(itemNo);
  DrawLoad();
}

void Q47ItemCellPachinko::ChangeItemImage(const ChangeItemInfo& info) {
  if (info.beforeItemNo == m_ItemNo) DrawLoad();
}

void Q47ItemCellPachinko::DrawLoad() {
  engine::Image* image = m_ItemImage.get();
  if (image == nullptr) return;  // reported on creation
  image->SetSprite(ByLoad(App::pachinkoTama, m_ItemPachinkoSprite, m_ItemPachinkoFireSprite,
                          m_ItemPachinkoSuiminSprite, m_ItemPachinkoIshikoroSprite));
  // The size comes from the item's record and not from the load, so it is the same for all four
  // pictures. Without a record the rectangle keeps the size it had.
  if (const auto size = ItemSize(engine().content(), m_ItemNo)) {
    SetRectSize(&image->gameObject(), {static_cast<float>(size->sizex), static_cast<float>(size->sizey)});
  }
}

// ---- the board ---------------------------------------------------------------------------

void ZoomItemPachinkoCameraBoard::Describe(engine::TypeInfo<ZoomItemPachinkoCameraBoard>& t) {
  t.Inherit<ZoomBoard>();
  t.Setting("m_PachinkoSprite", &ZoomItemPachinkoCameraBoard::m_PachinkoSprite);
  t.Setting("m_PachinkoAndFireSprite", &ZoomItemPachinkoCameraBoard::m_PachinkoAndFireSprite);
  t.Setting("m_PachinkoAndSuiminSprite", &ZoomItemPachinkoCameraBoard::m_PachinkoAndSuiminSprite);
  t.Setting("m_PachinkoAndIshikoroSprite", &ZoomItemPachinkoCameraBoard::m_PachinkoAndIshikoroSprite);
  t.Message("DispItem", &ZoomItemPachinkoCameraBoard::DispItem);
  t.Message("OnItemButton", &ZoomItemPachinkoCameraBoard::OnItemButton);
}

void ZoomItemPachinkoCameraBoard::Awake() {
  engine::Object* image = NeedChild(*this, &gameObject(), "ItemImage");
  m_ItemImage = image ? image->GetComponent<engine::Image>() : nullptr;
  if (image != nullptr && !m_ItemImage) StageFault(*this, "child 'ItemImage' has no image");
  FindPartsAndShowItemCamera(m_CloseButtonObj, m_ItemCameraGrpObj, "ZoomItemPachinkoCameraBoard");
  // Has to follow the search for parts, which supplies the button. With onAspect919 set the button
  // sits at -320 instead of -270, 50 units lower.
  PlaceLocal(m_CloseButtonObj.get(), {0.0f, App::onAspect919 ? -320.0f : -270.0f, 0.0f});
}

void ZoomItemPachinkoCameraBoard::DrawLoad() {
  if (engine::Image* image = m_ItemImage.get()) {
    image->SetSprite(ByLoad(App::pachinkoTama, m_PachinkoSprite, m_PachinkoAndFireSprite, m_PachinkoAndSuiminSprite,
                            m_PachinkoAndIshikoroSprite));
  }
}

void ZoomItemPachinkoCameraBoard::DispItem(const ZoomItemInfo&) {
  // Clears whatever an earlier item left under the camera group before the picture is drawn.
  DestroyChildren(world(), ItemModelParent(m_ItemCameraGrpObj.get()));  // no model: a picture
  DrawLoad();
  if (m_CloseButtonObj) m_CloseButtonObj->SetActive(true);
}

// Loads the first ammunition found selected, or unloads when there is none. With the pebble loaded
// and item 20 selected, the loop passes over 15, matches 20 and loads the sleep ball. Since
// loading deselects the item, another press with nothing newly selected reaches the last line and
// empties the slingshot.
void ZoomItemPachinkoCameraBoard::OnItemButton() {
  if (m_OnButton) return;
  Busy busy(m_OnButton);
  for (const int load : {Tama::FIRE, Tama::SUIMIN, Tama::ISHI}) {
    if (!ItemSelected(PachinkoAmmunition(load))) continue;
    if (App::pachinkoTama != load) Load(load);
    // Returns even when that load is already in place; otherwise the press would fall through to
    // the unloading below.
    return;
  }
  // Anything else selected counts as no ammunition.
  if (App::pachinkoTama != Tama::NASHI) Load(Tama::NASHI);
}

// The load is set before DrawLoad, which reads the shared value. Unloading passes NASHI, whose
// ammunition number is 0, so the item bar is left alone.
void ZoomItemPachinkoCameraBoard::Load(int load) {
  SetPachinkoTama(world(), load);
  DrawLoad();
  if (const int ammunition = PachinkoAmmunition(load); ammunition != 0) {
    // The ammunition stays in the bar, no longer selected.
    App::SetItemInfo(ammunition, Const::ItemInfo::GET_ITEM);
    App::SaveItemInfoProc();
    // Tells the cells to drop the selection frame, to match the item state just changed.
    world().SendToAllWithTag("ItemCell", "UnDispFrameImageFromZoomBoard");
  }
}

void ZoomItemPachinkoCameraBoard::CloseSteps() {
  ReleaseZoomedItem();
  ShowMenu();
  if (m_ItemCameraGrpObj) m_ItemCameraGrpObj->SetActive(false);
  MoveOnFromScreen748();
}

// ---- the prop ----------------------------------------------------------------------------

void Q47Pachinko::Describe(engine::TypeInfo<Q47Pachinko>& t) {
  t.Message("PlayAnimeKamaeru", &Q47Pachinko::PlayAnimeKamaeru);
  t.Message("PlayAnimeShot", &Q47Pachinko::PlayAnimeShot);
  t.Message("AnimationEventEndShot", &Q47Pachinko::AnimationEventEndShot);
}

void Q47Pachinko::Awake() { m_Animator = OwnAnimator(*this); }

void Q47Pachinko::PlayAnimeKamaeru() {
  if (m_Animator) m_Animator->Play("kamaeru");
}

// The shot goes through a trigger, so the animator's own transitions decide when it starts, while
// aiming jumps straight to its state. The sound is played even if the prop has no animator.
void Q47Pachinko::PlayAnimeShot() {
  if (m_Animator) m_Animator->SetTrigger("shot");
  PlayRoomSound(*this, "PlayShotPachinkoSound");
}

void Q47Pachinko::AnimationEventEndShot() {
  // It rises by its height from wherever it was made, then goes.
  const float to = transform().localPosition().y + kRise;
  // A prop at local height 1.5 moves to 2.3 over 0.4 seconds. Destruction waits for the end of the
  // tween, so the rise is seen in full.
  engine().tweens().MoveY(&gameObject(), this, to, kRiseSeconds).OnComplete([this] { world().Destroy(&gameObject()); });
}

}  // namespace game

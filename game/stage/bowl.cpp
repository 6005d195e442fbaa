/*
 * Keeps the close-up bowl's state in two statics of ApplicationController, one number per place,
 * and makes the models on the board follow them. DispItem rebuilds the view from those numbers,
 * and OnItemButton turns a tap into putting in, taking out or grinding. A grinding runs on a
 * timer: Grind locks the game, Update turns the pestle, and EndGrind cleans up and lets Judge
 * decide. m_OnButton stays set from the tap that starts the grinding until Judge finds a failure;
 * after a success the board is destroyed instead.
 */
#include "game/stage/bowl.hpp"

#include <string>

#include "engine/audio/audio.hpp"
#include "engine/engine.hpp"
#include "game/core/application_controller.hpp"
#include "game/core/const.hpp"
#include "game/inventory/bar.hpp"
#include "game/room/audio_mixer_controller.hpp"
#include "game/room/hotspot.hpp"
#include "game/room/mechanism.hpp"
#include "game/stage/stage_util.hpp"

namespace game {

namespace {

using App = ApplicationController;
using Item = Const::ItemInfo;

constexpr int kPestle = 12;

struct Pose3 {
  glm::vec3 position;
  glm::vec3 euler;
  float scale;  // 0: the template's
};

// In the close-up set of the room.
constexpr Pose3 kPestlePose{{48.9657f, 0.5861f, -78.818f}, {-26.876f, 0, 0}, 0.4f};
constexpr Pose3 kGrindEffectPose{{48.999f, 0.605f, -78.798f}, {-90, 0, 0}, 0};
constexpr Pose3 kSmokePose{{48.9971f, 0.5439f, -78.8117f}, {-90, 0, 0}, 0};

// Returns a reference to the static itself, so an assignment through it changes the game's state;
// SavePlaces has to follow to keep it. Any number other than 1 means the second place.
int& Place(int place) { return place == 1 ? App::utsuwaItem1 : App::utsuwaItem2; }

// A ball made from two ingredients of one kind.
struct Ball {
  int kind;
  int eventNo;
  int ball;
  int flower;  // the place-2 ingredient
  int mushroom;
};
// With 1 in both places the first row matches: event 39 is saved, items 13 and 14 are deleted and
// item 15 is given.
constexpr Ball kBalls[] = {{ZoomItemUtsuwaCameraBoard::CONST_ITEM_FIRE, 39, 15, 13, 14},
                           {ZoomItemUtsuwaCameraBoard::CONST_ITEM_SUIMIN, 54, 20, 18, 19}};

}  // namespace

// Ties an item to its place, to the value that place then holds, and to the board's own members
// through member pointers. One static table can thus serve any board instance, and a new
// ingredient needs a row rather than a new branch.
struct ZoomItemUtsuwaCameraBoard::Ingredient {
  int itemNo;
  int place;
  int value;
  engine::TemplateRef ZoomItemUtsuwaCameraBoard::*prefab;
  engine::Ref ZoomItemUtsuwaCameraBoard::*model;
  const char* setting;
  Pose3 pose;
};

// In the order the tap takes them, after the pestle.
const ZoomItemUtsuwaCameraBoard::Ingredient ZoomItemUtsuwaCameraBoard::kIngredients[4] = {
    {14, 1, CONST_ITEM_FIRE, &ZoomItemUtsuwaCameraBoard::m_FireKinokoPrefab, &ZoomItemUtsuwaCameraBoard::m_FireKinokoObj,
     "m_FireKinokoPrefab", {{48.979f, 0.5309f, -78.8189f}, {-50.006f, 0, 10.313f}, 0.3f}},
    {13, 2, CONST_ITEM_FIRE, &ZoomItemUtsuwaCameraBoard::m_FireFlowerPrefab, &ZoomItemUtsuwaCameraBoard::m_FireFlowerObj,
     "m_FireFlowerPrefab", {{49.0154f, 0.4919f, -78.8056f}, {-60.511f, 0, -18.059f}, 0.16f}},
    {19, 1, CONST_ITEM_SUIMIN, &ZoomItemUtsuwaCameraBoard::m_SuiminKinokoPrefab,
     &ZoomItemUtsuwaCameraBoard::m_SuiminKinokoObj, "m_SuiminKinokoPrefab",
     {{48.979f, 0.5309f, -78.8189f}, {-50.006f, 0, 10.313f}, 0.3f}},
    {18, 2, CONST_ITEM_SUIMIN, &ZoomItemUtsuwaCameraBoard::m_SuiminHappaPrefab,
     &ZoomItemUtsuwaCameraBoard::m_SuiminHappaObj, "m_SuiminHappaPrefab",
     {{49.037f, 0.517f, -78.837f}, {-60.511f, 0, -18.059f}, 0.24f}},
};

void ZoomItemUtsuwaCameraBoard::Describe(engine::TypeInfo<ZoomItemUtsuwaCameraBoard>& t) {
  t.Inherit<ZoomBoard>();
  t.Setting("m_FireKinokoPrefab", &ZoomItemUtsuwaCameraBoard::m_FireKinokoPrefab);
  t.Setting("m_FireFlowerPrefab", &ZoomItemUtsuwaCameraBoard::m_FireFlowerPrefab);
  t.Setting("m_SuiminKinokoPrefab", &ZoomItemUtsuwaCameraBoard::m_SuiminKinokoPrefab);
  t.Setting("m_SuiminHappaPrefab", &ZoomItemUtsuwaCameraBoard::m_SuiminHappaPrefab);
  t.Setting("m_GoriGoriPrefab", &ZoomItemUtsuwaCameraBoard::m_GoriGoriPrefab);
  t.Setting("m_EffGoriGoriPrefab", &ZoomItemUtsuwaCameraBoard::m_EffGoriGoriPrefab);
  t.Setting("m_EffFailGoriGoriPrefab", &ZoomItemUtsuwaCameraBoard::m_EffFailGoriGoriPrefab);
  t.Message("DispItem", &ZoomItemUtsuwaCameraBoard::DispItem);
  t.Message("OnItemButton", &ZoomItemUtsuwaCameraBoard::OnItemButton);
}

void ZoomItemUtsuwaCameraBoard::Awake() {
  FindPartsAndShowItemCamera(m_CloseButtonObj, m_ItemCameraGrpObj, "ZoomItemUtsuwaCameraBoard");
  PlaceLocal(m_CloseButtonObj.get(), {0.0f, App::onAspect919 ? -320.0f : -270.0f, 0.0f});
  m_AudioSource = gameObject().GetComponent<engine::SoundPlayer>();
  if (!m_AudioSource) StageFault(*this, "no sound player of its own for the grinding sound");
  m_OnGoriGori = false;
}

void ZoomItemUtsuwaCameraBoard::DispItem(const ZoomItemInfo& info) {
  engine::Object* parent = ItemModelParent(m_ItemCameraGrpObj.get());
  DestroyChildren(world(), parent);
  m_ItemNo = info.itemNo;
  m_ZoomType = info.zoomType;
  // Counted after the clearing and before the send, so that NewModel can tell the added model from
  // children that were there already. NewModel looks straight after the send, so the model has to
  // exist by the time SendToTag returns.
  const std::size_t before = parent ? parent->childCount() : 0;
  SendToTag("ItemController", "DispZoomItem", m_ItemNo);
  m_ItemObj = NewModel(parent, before);
  if (!m_ItemObj) StageFault(*this, "no bowl model below 'ItemCameraGrp/itemObj' for item " + std::to_string(m_ItemNo));
  ShowIngredients();
  if (m_CloseButtonObj) m_CloseButtonObj->SetActive(true);
}

// Gives back the member by reference, because callers both assign to it and reset it.
engine::Ref& ZoomItemUtsuwaCameraBoard::ModelOf(const Ingredient& ingredient) { return this->*ingredient.model; }

void ZoomItemUtsuwaCameraBoard::MakeModel(const Ingredient& ingredient) {
  const Pose3& p = ingredient.pose;
  ModelOf(ingredient) = SpawnAt(*this, this->*ingredient.prefab, ingredient.setting, p.position, p.euler, p.scale);
}

void ZoomItemUtsuwaCameraBoard::ShowIngredients() {
  for (const Ingredient& ingredient : kIngredients) {
    // A model that already exists is kept, so a repeated DispItem makes no second one. With the
    // places at 2 and 1, the rows of items 19 and 13 get models.
    if (Place(ingredient.place) == ingredient.value && !ModelOf(ingredient)) MakeModel(ingredient);
  }
}

// Writes the two values as adjacent digits: fire in place 1 and sleep in place 2 give "12". This
// works as long as each value stays a single digit.
void ZoomItemUtsuwaCameraBoard::SavePlaces() {
  engine::Store& store = engine().store();
  store.SetString(Const::PlayerPrefsKey::UtsuwaItem, std::to_string(App::utsuwaItem1) + std::to_string(App::utsuwaItem2));
  store.Save();
}

void ZoomItemUtsuwaCameraBoard::Put(const Ingredient& ingredient) {
  int& place = Place(ingredient.place);
  // The same ingredient is in there already; going on would make a second model and lose the
  // reference to the first.
  if (place == ingredient.value) return;
  // The other kind in that place gives way.
  for (const Ingredient& other : kIngredients) {
    // Leaves the other place and the new ingredient alone. When item 19 goes in over item 14, only
    // the model of 14 is destroyed, and place 1 changes from 1 to 2.
    if (other.place != ingredient.place || &other == &ingredient) continue;
    if (engine::Object* o = ModelOf(other).get()) world().Destroy(o);
    ModelOf(other).reset();
  }
  place = ingredient.value;
  SavePlaces();
  MakeModel(ingredient);
  // Back to owned but not selected, so the next tap does not try to put it in again. The item
  // stays in the inventory while it lies in the bowl; Judge deletes it when a ball is made.
  App::SetItemInfo(ingredient.itemNo, Item::GET_ITEM);
  App::SaveItemInfoProc();
  world().SendToAllWithTag("ItemCell", "UnDispFrameImageFromZoomBoard");
}

// Nothing is handed back to the inventory, because Put did not take the item out of it.
void ZoomItemUtsuwaCameraBoard::TakeOut(int place) {
  Place(place) = CONST_ITEM_NASHI;
  SavePlaces();
  for (const Ingredient& ingredient : kIngredients) {
    if (ingredient.place != place) continue;
    if (engine::Object* o = ModelOf(ingredient).get()) world().Destroy(o);
    ModelOf(ingredient).reset();
  }
}

void ZoomItemUtsuwaCameraBoard::OnItemButton() {
  if (m_OnButton) return;
  Busy busy(m_OnButton);
  if (ItemSelected(kPestle)) {
    if (App::utsuwaItem1 != CONST_ITEM_NASHI && App::utsuwaItem2 != CONST_ITEM_NASHI) {
      busy.Keep();  // the grinding frees it
      Grind();
    }
    // A selected pestle with a place still empty does nothing; without this return the tap would
    // go on and empty the bowl.
    return;
  }
  for (const Ingredient& ingredient : kIngredients) {
    if (!ItemSelected(ingredient.itemNo)) continue;
    Put(ingredient);
    return;
  }
  // Reached when neither the pestle nor an ingredient is selected. One tap empties one place, the
  // first before the second: "12" becomes "02", then "00".
  if (App::utsuwaItem1 != CONST_ITEM_NASHI) TakeOut(1);
  else if (App::utsuwaItem2 != CONST_ITEM_NASHI) TakeOut(2);
}

void ZoomItemUtsuwaCameraBoard::Grind() {
  App::onMoveLock = true;
  if (m_CloseButtonObj) m_CloseButtonObj->SetActive(false);
  m_GoriGoriObj = SpawnAt(*this, m_GoriGoriPrefab, "m_GoriGoriPrefab", kPestlePose.position, kPestlePose.euler,
                          kPestlePose.scale);
  // Without the bowl the pestle turns on the spot.
  m_GoriGoriUtsuwaPos = m_ItemObj ? m_ItemObj->transform().position() : kPestlePose.position;
  // The pivot lies slightly off the bowl's position along z, and Update turns the pestle around
  // it.
  m_GoriGoriUtsuwaPos.z -= 0.01f;
  m_OnGoriGori = true;
  m_EffGoriGoriObj = SpawnAt(*this, m_EffGoriGoriPrefab, "m_EffGoriGoriPrefab", kGrindEffectPose.position,
                             kGrindEffectPose.euler);
  if (m_AudioSource) PlayAtEffectVolume(*m_AudioSource);
  After(kGrindSeconds, [this] { EndGrind(); });
}

void ZoomItemUtsuwaCameraBoard::Update(float dt) {
  if (!m_OnGoriGori) return;
  if (engine::Object* pestle = m_GoriGoriObj.get()) {
    // One full turn a second, scaled by the frame time, which makes four turns in the four seconds
    // of kGrindSeconds.
    pestle->transform().RotateAround(m_GoriGoriUtsuwaPos, {0, 1, 0}, dt * 360.0f);
  }
}

// Shared by the normal end and by OnDestroy. The references are reset, so a second call finds
// nothing left to destroy.
void ZoomItemUtsuwaCameraBoard::StopGrinding() {
  m_OnGoriGori = false;
  for (engine::Ref* o : {&m_GoriGoriObj, &m_EffGoriGoriObj}) {
    if (*o) world().Destroy(o->get());
    o->reset();
  }
}

void ZoomItemUtsuwaCameraBoard::EndGrind() {
  StopGrinding();
  const bool gone = Judge();
  // After a success the board is already marked for destruction, so its close button is left
  // alone.
  if (!gone && m_CloseButtonObj) m_CloseButtonObj->SetActive(true);
  // Needed on both outcomes: StopGrinding has cleared m_OnGoriGori, so OnDestroy will no longer
  // release the lock.
  App::onMoveLock = false;
}

bool ZoomItemUtsuwaCameraBoard::Judge() {
  const int kind1 = App::utsuwaItem1;
  const int kind2 = App::utsuwaItem2;
  // Emptied and saved before the outcome is known, so the bowl ends up empty whether a ball or
  // smoke comes of it. The copies above keep the values for the comparison.
  App::utsuwaItem1 = App::utsuwaItem2 = CONST_ITEM_NASHI;
  SavePlaces();
  for (const Ball& b : kBalls) {
    // Both places must hold the row's kind. With 1 and 2, the first row fails on the second place
    // and the second row on the first, which leads to the smoke.
    if (kind1 != b.kind || kind2 != b.kind) continue;
    // Has to come before CheckBowl, which reads this very event to see whether both balls are
    // made.
    App::SaveEventInfoProc(b.eventNo);
    CheckBowl();
    SendToTag("ItemController", "DeleteItem", b.flower);
    SendToTag("ItemController", "DeleteItem", b.mushroom);
    // The ball's board replaces this one.
    SendToTag("ItemController", "GetItem", b.ball);
    world().Destroy(&gameObject());
    return true;
  }
  // A failure costs only the models: the ingredients are still in the inventory and can be put in
  // again.
  DestroyIngredients();
  SpawnAt(*this, m_EffFailGoriGoriPrefab, "m_EffFailGoriGoriPrefab", kSmokePose.position, kSmokePose.euler);
  PlayRoomSound(*this, "PlaySmokeSound");
  m_OnButton = false;
  return false;
}

// After the first ball one of the two events is still missing, so bowl and pestle are merely
// deselected and stay in the bar. The second ball deletes both.
void ZoomItemUtsuwaCameraBoard::CheckBowl() {
  if (App::GetEventInfo(39) && App::GetEventInfo(54)) {
    SendToTag("ItemController", "DeleteItem", 11);
    SendToTag("ItemController", "DeleteItem", kPestle);
    return;
  }
  for (const int item : {11, kPestle}) App::SetItemInfo(item, Item::GET_ITEM);
  App::SaveItemInfoProc();
  world().SendToAllWithTag("ItemCell", "UnDispFrameImageFromZoomBoard");
}

void ZoomItemUtsuwaCameraBoard::DestroyIngredients() {
  for (const Ingredient& ingredient : kIngredients) {
    if (engine::Object* o = ModelOf(ingredient).get()) world().Destroy(o);
    ModelOf(ingredient).reset();
  }
}

void ZoomItemUtsuwaCameraBoard::CloseSteps() { CloseWithItemCamera(m_ItemCameraGrpObj.get()); }

void ZoomItemUtsuwaCameraBoard::OnDestroy() {
  // Also clears up after a success, where Judge destroys the board but leaves the ingredient
  // models standing.
  DestroyIngredients();
  // Gone halfway through a grinding (the hub replaced it): nothing may keep the game locked.
  if (m_OnGoriGori) {
    StopGrinding();
    App::onMoveLock = false;
  }
}

}  // namespace game

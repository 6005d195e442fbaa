#pragma once
// The room objects that stand for items still lying in the room, and the two small components
// that show an item's state or picture.
#include <vector>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/registry.hpp"

namespace engine {
class Image;
}

namespace game {

// On the object tagged `GetItemController`: entry n of m_GetItemObj stands for item n.
class GetItemController : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<GetItemController>& t);

  // Shows each entry exactly while its item is still in the room (NO_ITEM).
  void InitGetItemController();
  // Hides entry n, if there is one.
  void UnDispGetItem(int itemNo);

  std::vector<engine::Ref> m_GetItemObj = std::vector<engine::Ref>(30);
};

// A room object that hides itself, when it is first enabled, once its item has left the room.
class AutoDispItemImage : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<AutoDispItemImage>& t) {
    t.Setting("m_ItemNo", &AutoDispItemImage::m_ItemNo);
  }
  void OnEnable() override;

  int m_ItemNo = 0;

 private:
  bool enabledOnce_ = false;
};

// An image on its own object that shows the picture of one item each time it is enabled.
class ItemImage : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<ItemImage>& t) { t.Setting("m_ItemNo", &ItemImage::m_ItemNo); }
  void OnEnable() override;

  int m_ItemNo = 0;
};

}  // namespace game

#pragma once
// A new game on the game's own content for the tests of the item bar and the close-up boards:
// the main scene's bar, cell and board templates, item pictures, models and tables.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.hpp"
#include "engine/engine.hpp"
#include "engine/ui/graphic.hpp"
#include "game/core/application_controller.hpp"
#include "game/core/const.hpp"
#include "game/inventory/item_cell.hpp"
#include "game/inventory/item_controller.hpp"
#include "tests/game/harness.hpp"

namespace game::test {

inline constexpr const char* kBar = "CanvasUI/GameUIObj/GameUIItemCanvas/ItemObj";
inline constexpr const char* kCells = "CanvasUI/GameUIObj/GameUIItemCanvas/ItemObj/ScrollView/Content";
inline constexpr const char* kCameraBoard = "CanvasUI/ItemCanvas/ZoomItemCameraBoard";
inline constexpr const char* kItemGroup = "RoomController/ItemCameraGrp";
inline constexpr const char* kModels = "RoomController/ItemCameraGrp/itemObj";

class InventoryTest : public ::testing::Test {
 protected:
  void SetUp() override { Play(); }

  // Boots the main scene and starts a new game (or continues, with a store in `options`).
  void Play(HarnessOptions options = {}) {
    h.reset();  // one game at a time: the state is class-wide
    const bool saved = options.store != nullptr;
    h = std::make_unique<GameHarness>(std::move(options));
    ASSERT_TRUE(h->Boot());
    h->Frames(1);
    ASSERT_TRUE(h->Send("UIController", saved ? "StartLoadGame" : "StartNewGame"));
    h->Frames(1);
    ASSERT_TRUE(h->Errors().empty()) << h->Errors().front();
  }

  ItemController& items() const { return *h->FindWithTag("ItemController")->GetComponent<ItemController>(); }
  engine::AudioService& audio() const { return h->engine().audio(); }
  engine::MemoryStore& store() const { return *h->memoryStore(); }
  std::vector<int> slots() const { return {ApplicationController::itemTBL.begin(), ApplicationController::itemTBL.end()}; }

  static std::string CellPath(int itemNo) { return std::string(kCells) + "/ItemCell" + std::to_string(itemNo); }
  engine::TapResult TapCell(int itemNo) { return h->Tap(CellPath(itemNo)); }
  ItemCell* cell(int itemNo) const {
    engine::Object* o = h->Find(CellPath(itemNo));
    return o && !o->destroying() ? o->GetComponent<ItemCell>() : nullptr;
  }
  // The items of the cells in the bar, in bar order (cells being destroyed left out).
  std::vector<int> cellItems() const {
    std::vector<int> out;
    const engine::Object* content = h->Find(kCells);
    for (std::size_t i = 0; i < content->childCount(); ++i) {
      const engine::Object* o = content->child(i);
      if (!o->destroying()) out.push_back(o->GetComponent<ItemCell>()->m_ItemNo);
    }
    return out;
  }
  // The open close-up board (one not being destroyed), or null.
  engine::Object* board() const {
    for (engine::Object* o : h->world().FindAllWithTag("ZoomItemBoard")) {
      if (!o->destroying()) return o;
    }
    return nullptr;
  }
  template <class B>
  B* boardAs() const {
    engine::Object* o = board();
    return o ? o->GetComponent<B>() : nullptr;
  }
  // The models under the close-up camera group's "itemObj" that are not being destroyed.
  std::vector<std::string> models() const {
    std::vector<std::string> out;
    const engine::Object* parent = h->Find(kModels);
    for (std::size_t i = 0; i < parent->childCount(); ++i) {
      if (!parent->child(i)->destroying()) out.push_back(parent->child(i)->name());
    }
    return out;
  }
  int plays(const char* clip) const { return audio().CountPlays(clip); }

  std::unique_ptr<GameHarness> h;
};

}  // namespace game::test

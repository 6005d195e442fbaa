#pragma once
// The game's page in the debug page overlay, and the component that registers it.
#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"
#include "engine/services/debug_pages.hpp"

namespace game {

// "Debug Page": one link, to the log console.
class DebugPage final : public engine::DebugSheetPage {
 public:
  DebugPage() : DebugSheetPage("Debug Page") {}

  void Initialize(engine::DebugPages& overlay) override;
};

// Adds the link "DebugPage" to the overlay's first page when its object starts, whatever the
// debug flag says: whether the overlay can be opened is the platform's business.
class DebugSheetController : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<DebugSheetController>& t);

  void Start() override;
};

}  // namespace game

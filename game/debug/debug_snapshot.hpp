#pragma once
// The debug snapshot of the progress, two buttons of the menu board's debug group: the save
// button keeps a copy of the progress under the snapshot keys ("SaveEventInfo" ...); the restore
// button makes that copy the saved game again and returns to the title, from where the tester
// continues it. Settings and "SaveGameOn" are no part of the snapshot, and nothing deletes it.
#include "engine/scene/behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/registry.hpp"

namespace game {

class DebugSaveButton : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<DebugSaveButton>& t);

  void OnSaveButton();
};

class DebugLoadButton : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<DebugLoadButton>& t);

  void OnLoadButton();

  // The menu board that holds the button; it closes after the restore.
  engine::Ref m_MenuBoardObj;
};

}  // namespace game

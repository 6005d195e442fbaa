#pragma once
// The 3D room: its set-up from the saved state at each start of play ("SetRoom") and the
// darkness overlay of the cave. The three group components forward the set-up to their
// children (the gimmick init protocol).
#include "engine/scene/behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/registry.hpp"

namespace game {

class RoomController : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<RoomController>& t);

  void Awake() override;

  void SetRoom();
  void SetTitleObject() {}
  void SetClearObject() {}
  void DispKurayami();
  void DispKurayamiSpot();
  void UnDispKurayami();
  void CheckDispKurayami();
  void SetActiveKurayami(bool dark, bool spot);

  engine::Ref m_KurayamiCameraGrp;

 private:
  void SendToChild(const char* child, const char* message);
};

// Sends one init message, with no argument, to each direct child as an optional receiver.
class ShikakeGroup : public engine::Behaviour {
 protected:
  void Forward(const char* message);
};

class ShikakeObj : public ShikakeGroup {
 public:
  static void Describe(engine::TypeInfo<ShikakeObj>& t) { t.Message("InitShikake", &ShikakeObj::InitShikake); }
  void InitShikake() { Forward("InitProc"); }
};

class ShikakeHikidashi : public ShikakeGroup {
 public:
  static void Describe(engine::TypeInfo<ShikakeHikidashi>& t) {
    t.Message("InitShikakeHikidashi", &ShikakeHikidashi::InitShikakeHikidashi);
  }
  void InitShikakeHikidashi() { Forward("InitHikidashi"); }
};

class ShikakeHiraki : public ShikakeGroup {
 public:
  static void Describe(engine::TypeInfo<ShikakeHiraki>& t) {
    t.Message("InitShikakeHiraki", &ShikakeHiraki::InitShikakeHiraki);
  }
  void InitShikakeHiraki() { Forward("InitHiraki"); }
};

}  // namespace game

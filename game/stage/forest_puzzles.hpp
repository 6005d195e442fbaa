#pragma once
// The forest's three close-up puzzles: six mushrooms set to a pattern of heights (then a fire
// mushroom comes up), an owl ornament that spreads its wings once its eye is back, and four bird
// ornaments on a pedestal put in order (then the pedestal's lid slides open). The gimmicks live
// below the room's "ShikakeObj" and keep their state for the whole visit; the close-ups are the
// puzzle units of their screens.
#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/settings.hpp"
#include "engine/time/coroutine.hpp"
#include "game/stage/stage_util.hpp"

namespace game {

inline constexpr int kMushrooms = 6;
inline constexpr int kBirds = 4;

class Q47ShikakeKinoko : public engine::Behaviour {
 public:
  static constexpr const char* kPath = "ShikakeKinoko";  // below "ShikakeObj"

  static void Describe(engine::TypeInfo<Q47ShikakeKinoko>& t);

  void Awake() override;

  void InitProc();
  void DispGetItemKinokoFire();
  void UnDispGetItemKinokoFire();

  // Settings.
  std::vector<engine::Ref> m_KinokoObj;
  engine::Ref m_GetItemKinokoFireObj;
  engine::TemplateRef m_EffKinokoSmokePrefab;

  // Their local y on creation.
  std::array<float, kMushrooms> m_KinokoPosYBK{};
};

// The mushrooms' close-up: each button raises its mushroom a step (0, 1, 2, then 0 again); the
// entry is kept in shikakePass under "KinokoTakasa" until it is solved.
class Q47ShikakeTakasaKinokoScreen : public engine::Behaviour {
 public:
  static constexpr std::array<float, 3> CONST_KINOKO_POS_Y{0.682655f, 0.935f, 1.2f};
  static inline const std::string PASS_KEY_KINOKO_TAKASA = "KinokoTakasa";
  static constexpr float kMoveSeconds = 0.1f;

  static void Describe(engine::TypeInfo<Q47ShikakeTakasaKinokoScreen>& t);

  void Awake() override;

  void MoveEnd();
  void OnButton1() { ButtonProc(0); }
  void OnButton2() { ButtonProc(1); }
  void OnButton3() { ButtonProc(2); }
  void OnButton4() { ButtonProc(3); }
  void OnButton5() { ButtonProc(4); }
  void OnButton6() { ButtonProc(5); }
  void ButtonProc(int k);
  void OnOKButton();
  // The next height after `height`.
  static int CountUpPassNo(int height);

  // Settings.
  std::vector<int> m_Ango = std::vector<int>(kMushrooms, 0);

  // Run-time state.
  std::array<int, kMushrooms> shikakeTakasa6Pass{};
  std::array<engine::Ref, kMushrooms> m_KinokoObj;
  engine::Ref m_GrpButtonObj;
  bool m_OnButton = false;

 private:
  bool AnswerFits() const;
  void SetHeight(int k, bool tween);
};

class Q47ShikakeFukuroOkimono : public engine::Behaviour {
 public:
  static constexpr const char* kPath = "ShikakeFukuroOkimono";  // below "ShikakeObj"

  static void Describe(engine::TypeInfo<Q47ShikakeFukuroOkimono>& t);

  void InitProc();
  void SetFukuroEye();
  void HirakuWing();

  // Settings.
  engine::Ref m_SetItemFukuroEyeObj;
  engine::Ref m_FukuroWingLObj;
  engine::Ref m_FukuroWingRObj;

 private:
  // The three feathers of a wing, in order; missing ones are logged and left out.
  std::vector<engine::Object*> Feathers(const engine::Ref& wing, const char* side);
  engine::Co Spread();
};

class Q47ShikakeToriOkimono : public engine::Behaviour {
 public:
  static constexpr const char* kPath = "ShikakeToriOkimono";  // below "ShikakeObj"
  static constexpr int PICK_UP_NASHI = 9;
  static constexpr float kOpenLidX = 57.8f;
  static constexpr float kPressSeconds = 0.2f;
  static constexpr std::array<int, kBirds> kFirstOrder{3, 2, 0, 1};
  static constexpr std::array<glm::vec3, kBirds> m_ToriOkimonoPos{
      glm::vec3{0.566711f, 0.566228f, 0.004909f}, glm::vec3{0.19028f, 0.566228f, 0.004909f},
      glm::vec3{-0.186149f, 0.566228f, 0.004909f}, glm::vec3{-0.562576f, 0.566228f, 0.004909f}};

  static void Describe(engine::TypeInfo<Q47ShikakeToriOkimono>& t);

  void Awake() override;

  void InitProc();
  void SetToriOkimono();
  void OpenDaizaFuta();
  void OrosuToriOkimono();
  void SetSeikaiToriOkimonoForHint();
  void ModosuToriOkimonoForHint();
  // Called by the close-up; the callbacks run only while the close-up exists.
  void PushToriOkimonoButton(OwnedCallback onPushToriOkimonoButtonComplete, int slot);
  void PushOKButton(const OwnedFn<bool>& onPushOKButtonComplete) const;

  // Settings.
  std::vector<engine::Ref> m_ToriOkimonoObj = std::vector<engine::Ref>(kBirds);
  engine::Ref m_DaizaFutaObj;
  std::vector<int> m_Kaito = std::vector<int>(kBirds, 0);
  float m_PickUpMoveValue = 0.05f;

  // Run-time state.
  glm::vec3 m_DaizaFutaPosBK{0.0f};
  int m_PickUpObjNo = PICK_UP_NASHI;
  std::array<int, kBirds> shikakeNarabikae4Pass{};
  glm::vec3 pickUpObjToPos{0.0f};
  glm::vec3 tapObjToPos{0.0f};

 private:
  engine::Object* Bird(int bird) const;
  // Ornament order[i] at slot i.
  void Stand(const std::array<int, kBirds>& order);
  std::array<int, kBirds> Answer() const;
  void MoveY(engine::Object* bird, float by, std::function<void()> then);
  void Swap(int slot, int tapped, int lifted, OwnedCallback done);
  void EndPress(const OwnedCallback& done);
  bool answerFits_ = false;
  bool pressing_ = false;    // a lift, lowering or swap is under way
  bool setDownAfter_ = false;  // the close-up went while it was: set the lifted bird down at its end
};

// The birds' close-up: a tap on a slot lifts its bird, lowers it again or swaps it with the
// lifted one; OK checks the order.
class Q47ShikakeToriOkimonoScreen : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<Q47ShikakeToriOkimonoScreen>& t);

  void Awake() override;
  void OnDestroy() override;

  void MoveEnd();
  void OnButton1() { ButtonProc(0); }
  void OnButton2() { ButtonProc(1); }
  void OnButton3() { ButtonProc(2); }
  void OnButton4() { ButtonProc(3); }
  void ButtonProc(int k);
  void OnOKButton();

  engine::Ref m_ShikakeToriOkimonoObj;
  engine::CRef<Q47ShikakeToriOkimono> m_ShikakeToriOkimono;
  engine::Ref m_GrpButtonObj;
  bool m_OnButton = false;

 private:
  bool pressing_ = false;  // holds the move lock
  void OnVerdict(bool solved);
};

}  // namespace game

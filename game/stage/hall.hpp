#pragma once
// The hall, the last area: its controller below the room's "ShikakeObj" (four jewel sockets that
// raise a stone monument, two stone tablets that raise a path of floating stones, a stair called
// up by the clock puzzle, and the ending's scripted steps), and the close-ups that take the
// jewels and the tablets.
//
// The ending is a chain of steps, each started by the screen the step before went to:
// DetekuruKaidan (to 940), YurasuGamen (to 951), DispTakarabakoDaiFuta (to 952),
// TondeikuTakarabakoDai (961, then 953), NokoriKaidanOtiru (962; the aeroplane arrives),
// MaeMukuNezumiKun (the flight; the clear 5 s later). The steps run as delayed steps and
// coroutines of the controller, so they outlive the screens.
#include <array>
#include <cstddef>

#include <glm/glm.hpp>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/settings.hpp"
#include "engine/time/coroutine.hpp"

namespace game {

class Q47ShikakeHiroma : public engine::Behaviour {
 public:
  static constexpr const char* kPath = "ShikakeHiroma";  // below "ShikakeObj"
  static constexpr std::size_t kJewels = 4;
  static constexpr std::size_t kTablets = 2;
  static constexpr std::size_t kStones = 9;
  static constexpr std::size_t kSteps = 10;
  static constexpr float kSunkY = 2.032f;  // the monument's local Y before the jewels

  static void Describe(engine::TypeInfo<Q47ShikakeHiroma>& t);

  void Awake() override;
  void Update(float dt) override;

  void InitProc();
  void DispSetItemJewel(int socket);
  void DetekuruSekibanSekihi();
  void DispSetItemSekiban(int tablet);
  void DetekuruUkiishi();
  void DetekuruKaidan();
  void YurasuGamen();
  void DispTakarabakoDaiFuta();
  void TondeikuTakarabakoDai();
  void NokoriKaidanOtiru();
  void MaeMukuNezumiKun();
  void SetPosYSekibanSekihi(float y);
  void DeleteAllUkiishi();
  void DeleteAllKaidan();
  void DeleteHikoki();
  void DeleteCharaNezumi();
  void DispNezumiAndHikoki();
  void TobisaruHikoki();
  // Shakes the main camera about its local position for `duration` seconds, then puts it back.
  void DoCameraShake(float duration, float magnitude);

  // Settings.
  std::array<engine::Ref, kJewels> m_SetItemJewelObj;
  engine::Ref m_SekibanSekihiObj;
  engine::TemplateRef m_UkiishiPrefab;
  engine::TemplateRef m_KaidanPrefab;
  engine::Ref m_TakarabakoDaiObj;
  engine::TemplateRef m_HikokiPrefab;
  engine::TemplateRef m_CharaNezumiPrefab;
  engine::TemplateRef m_EffTakarabakoDaizaPrefab;

  // Found on creation.
  float m_SekibanSekihiPosYBK = 0.0f;
  std::array<engine::Ref, kTablets> m_SetItemSekibanObj;
  glm::vec3 m_TakarabakoDaiPosBK{0.0f};
  engine::Ref m_TakarabakoDaiFutaObj;

  // Run-time state.
  std::array<engine::Ref, kStones> m_UkiishiObj;
  std::array<engine::Ref, kSteps> m_KaidanObj;
  engine::Ref m_HikokiObj;
  engine::Ref m_CharaNezumiObj;

 private:
  // A row rising: the stones (to 900) or the stair (to 940).
  engine::Co RiseRow(bool stair);
  engine::Co Collapse();
  engine::Co LastSteps();
  engine::Co Flight();
  // Step k falls, turning by `tilt` about its own x, and is destroyed when it has fallen.
  void FallStep(std::size_t k, float tilt);
  void DestroyStep(std::size_t k);
  // A main camera riding the aeroplane goes back to the scene root, keeping its world pose.
  void TakeCameraOff();

  // The rises running (stones, stair), stopped by a new rise of their row.
  std::array<engine::StepId, 2> rise_{};
  // The camera shake running.
  engine::Ref shakeCamera_;
  glm::vec3 shakeRest_{0.0f};
  float shakeElapsed_ = 0.0f;
  float shakeDuration_ = 0.0f;
  float shakeMagnitude_ = 0.0f;
};

// The close-ups of the sockets: a tap puts in the selected item of that socket; the last one
// opens the lock icon, saves the close-up's event and moves on a second later. A tap without
// that item selected does nothing at all.
class HallSocketScreen : public engine::Behaviour {
 public:
  struct Socket {
    int piece;  // the argument of the controller's message
    int eventNo;
    int itemNo;
  };
  struct Form {
    const char* message;  // to the hall controller, with the piece
    const Socket* sockets;
    std::size_t count;
    int doneEvent;
    int doneScreen;
  };

  void Awake() override;
  void MoveEnd();

  engine::Ref m_ShikakeHiromaObj;
  bool m_OnButton = false;

 protected:
  explicit HallSocketScreen(const Form& form) : form_(form) {}
  template <class T>
  static void DescribeScreen(engine::TypeInfo<T>& t) {
    t.Message("MoveEnd", &HallSocketScreen::MoveEnd);
  }
  void SocketProc(std::size_t socket);

 private:
  void Check();
  const Form& form_;
};

class Q47ShikakeSetJewelScreen final : public HallSocketScreen {
 public:
  Q47ShikakeSetJewelScreen();
  static void Describe(engine::TypeInfo<Q47ShikakeSetJewelScreen>& t);

  void OnJewelButton1() { SocketProc(0); }
  void OnJewelButton2() { SocketProc(1); }
  void OnJewelButton3() { SocketProc(2); }
  void OnJewelButton4() { SocketProc(3); }
};

class Q47ShikakeSetItemSekibanScreen final : public HallSocketScreen {
 public:
  Q47ShikakeSetItemSekibanScreen();
  static void Describe(engine::TypeInfo<Q47ShikakeSetItemSekibanScreen>& t);

  void OnSekibanButton1() { SocketProc(0); }
  void OnSekibanButton2() { SocketProc(1); }
};

}  // namespace game

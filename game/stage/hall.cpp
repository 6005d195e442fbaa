/*
 * Plays the hall's scenes, from the jewels and the monument through the stones, the stair and its
 * collapse to the flight that ends the game. Q47ShikakeHiroma owns the objects: InitProc rebuilds
 * them from event flags, and the other messages move them with tweens and timed coroutines,
 * several of which go on by changing the screen. The socket close-ups share one base class, driven
 * by a table: a tap with the right item saves a flag and sends the gimmick a message to show the
 * piece, and the last piece saves the event for the next scene.
 */
#include "game/stage/hall.hpp"

#include <string>

#include "engine/engine.hpp"
#include "engine/render/render.hpp"
#include "engine/tween/tween.hpp"
#include "game/core/application_controller.hpp"
#include "game/room/hotspot.hpp"
#include "game/room/mechanism.hpp"
#include "game/stage/stage_util.hpp"

namespace game {

namespace {

using App = ApplicationController;

// The pieces' flags are consecutive: InitProc adds the piece's index, so jewel 2 is event 109. The
// socket tables further down repeat these numbers and must agree with them.
constexpr int kFirstJewelEvent = 107;
constexpr int kMonumentEvent = 111;
constexpr int kFirstTabletEvent = 118;
constexpr int kStonesEvent = 120;
constexpr int kStairEvent = 121;

constexpr std::array<glm::vec3, Q47ShikakeHiroma::kStones> kStonePos{{
    {-13.4657f, 3.652606f, 50.55088f},
    {-15.12441f, 4.783939f, 54.10192f},
    {-17.99795f, 5.923989f, 56.85865f},
    {-21.50227f, 6.922871f, 58.61081f},
    {-25.38038f, 7.893719f, 59.12478f},
    {-29.23513f, 8.69f, 58.58744f},
    {-32.76281f, 9.71f, 56.78856f},
    {-35.44946f, 10.99f, 54.172f},
    {-37.22498f, 12.11f, 50.8972f},
}};
constexpr float kStairZ = 46.71175f;
// Holds x and y, as the steps share one z. Index 0 is the highest step and index 9 the lowest;
// FallStep and the collapse tables count in this order.
constexpr std::array<glm::vec2, Q47ShikakeHiroma::kSteps> kStepPos{{
    {-29.44298f, 15.69448f},
    {-30.05738f, 15.3865f},
    {-30.67179f, 15.07852f},
    {-31.28619f, 14.77054f},
    {-31.90059f, 14.46256f},
    {-32.515f, 14.15458f},
    {-33.1294f, 13.8466f},
    {-33.7438f, 13.53862f},
    {-34.3582f, 13.23064f},
    {-34.97261f, 12.92266f},
}};
// Where the rows start, below their places.
constexpr float kStoneStartY = -3.0f;
// Lies under the lowest step (12.92), so that each of them rises. kFallY is lower still, so a
// falling step passes below where it started.
constexpr float kStepStartY = 11.0f;
constexpr float kFallY = 9.0f;

constexpr glm::vec3 kBurstPos{-25.33841f, 16.18f, 46.69186f};
constexpr glm::vec3 kPlanePos{-35.19f, 6.13f, 36.38f};
constexpr glm::vec3 kPlaneEuler{0, 36.022f, 59.74f};
constexpr glm::vec3 kPlaneArrival{-31.76f, 3.94f, 43.28f};
constexpr glm::vec3 kMouseSeat{-0.5f, 1.563f, 0.084f};
constexpr glm::vec3 kFlightEuler{-34.803f, 107.996f, -21.145f};
constexpr glm::vec3 kCameraTurn{16.481f, 144.85f, -2.016f};

constexpr const char* kLid = "q47_hiroma_takarabako_dai_futa";
constexpr const char* kProgress = "_Progress";

engine::Object* MainCamera(const engine::Behaviour& who) {
  engine::Camera* camera = who.engine().render().mainCamera();
  return camera ? &camera->gameObject() : nullptr;
}

// `o` is `ancestor` or below it.
bool Below(const engine::Object* o, const engine::Object* ancestor) {
  for (; o != nullptr; o = o->parent()) {
    // The object itself counts as below, and a null start gives false.
    if (o == ancestor) return true;
  }
  return false;
}

// Plays the set sound and shows piece `k` of `pieces`; a number out of range is logged.
template <std::size_t N>
void ShowSetPiece(const engine::Behaviour& who, const std::array<engine::Ref, N>& pieces, int k, const char* what) {
  PlayRoomSound(who, "PlaySetItemSound");
  // The sound has already played when a bad number is turned away. The sign is tested before the
  // cast, because a negative number would become a huge index.
  if (k < 0 || k >= static_cast<int>(N)) {
    StageFault(who, std::string("no ") + what + " " + std::to_string(k));
    return;
  }
  Show(pieces[static_cast<std::size_t>(k)], true);
}

}  // namespace

void Q47ShikakeHiroma::Describe(engine::TypeInfo<Q47ShikakeHiroma>& t) {
  t.Setting("m_SetItemJewelObj", &Q47ShikakeHiroma::m_SetItemJewelObj);
  t.Setting("m_SekibanSekihiObj", &Q47ShikakeHiroma::m_SekibanSekihiObj);
  t.Setting("m_UkiishiPrefab", &Q47ShikakeHiroma::m_UkiishiPrefab);
  t.Setting("m_KaidanPrefab", &Q47ShikakeHiroma::m_KaidanPrefab);
  t.Setting("m_TakarabakoDaiObj", &Q47ShikakeHiroma::m_TakarabakoDaiObj);
  t.Setting("m_HikokiPrefab", &Q47ShikakeHiroma::m_HikokiPrefab);
  t.Setting("m_CharaNezumiPrefab", &Q47ShikakeHiroma::m_CharaNezumiPrefab);
  t.Setting("m_EffTakarabakoDaizaPrefab", &Q47ShikakeHiroma::m_EffTakarabakoDaizaPrefab);
  t.Message("InitProc", &Q47ShikakeHiroma::InitProc);
  // This message and DispSetItemSekiban are sent by the socket close-ups through the text in their
  // forms, so the strings must match there.
  t.Message("DispSetItemJewel", &Q47ShikakeHiroma::DispSetItemJewel);
  t.Message("DetekuruSekibanSekihi", &Q47ShikakeHiroma::DetekuruSekibanSekihi);
  t.Message("DispSetItemSekiban", &Q47ShikakeHiroma::DispSetItemSekiban);
  t.Message("DetekuruUkiishi", &Q47ShikakeHiroma::DetekuruUkiishi);
  t.Message("DetekuruKaidan", &Q47ShikakeHiroma::DetekuruKaidan);
  t.Message("YurasuGamen", &Q47ShikakeHiroma::YurasuGamen);
  t.Message("DispTakarabakoDaiFuta", &Q47ShikakeHiroma::DispTakarabakoDaiFuta);
  t.Message("TondeikuTakarabakoDai", &Q47ShikakeHiroma::TondeikuTakarabakoDai);
  t.Message("NokoriKaidanOtiru", &Q47ShikakeHiroma::NokoriKaidanOtiru);
  t.Message("MaeMukuNezumiKun", &Q47ShikakeHiroma::MaeMukuNezumiKun);
  t.Message("SetPosYSekibanSekihi", &Q47ShikakeHiroma::SetPosYSekibanSekihi);
  t.Message("DeleteAllUkiishi", &Q47ShikakeHiroma::DeleteAllUkiishi);
  t.Message("DeleteAllKaidan", &Q47ShikakeHiroma::DeleteAllKaidan);
  t.Message("DeleteHikoki", &Q47ShikakeHiroma::DeleteHikoki);
  t.Message("DeleteCharaNezumi", &Q47ShikakeHiroma::DeleteCharaNezumi);
  t.Message("DispNezumiAndHikoki", &Q47ShikakeHiroma::DispNezumiAndHikoki);
  t.Message("TobisaruHikoki", &Q47ShikakeHiroma::TobisaruHikoki);
}

void Q47ShikakeHiroma::Awake() {
  if (engine::Object* monument = NeedRef(*this, m_SekibanSekihiObj, "m_SekibanSekihiObj (the monument)")) {
    // The monument's height in the scene is its raised one. It is kept before InitProc can sink
    // it, and both InitProc and the rising scene return to it.
    m_SekibanSekihiPosYBK = monument->transform().localPosition().y;
    for (std::size_t k = 0; k < kTablets; ++k) {
      m_SetItemSekibanObj[k] = NeedChild(*this, monument, "q47_set_item_sekiban" + std::to_string(k + 1));
    }
  }
  if (engine::Object* stand = NeedRef(*this, m_TakarabakoDaiObj, "m_TakarabakoDaiObj (the treasure stand)")) {
    m_TakarabakoDaiPosBK = stand->transform().localPosition();
    m_TakarabakoDaiFutaObj = NeedChild(*this, stand, kLid);
  }
}

void Q47ShikakeHiroma::InitProc() {
  // A step still running from an earlier visit ends here: everything is rebuilt from the flags.
  StopAllSteps();
  auto& tweens = engine().tweens();
  // The moves end together with the steps. A completion left running could still change the screen
  // or remove a stair step that is rebuilt below.
  tweens.KillOwner(this);
  // A shake cut short leaves the camera off its rest by a random amount, so it is put back before
  // the shake is forgotten.
  if (shakeCamera_) shakeCamera_->transform().SetLocalPosition(shakeRest_);
  shakeCamera_.reset();
  for (std::size_t k = 0; k < kJewels; ++k) Show(m_SetItemJewelObj[k], App::GetEventInfo(kFirstJewelEvent + static_cast<int>(k)));
  SetPosYSekibanSekihi(App::GetEventInfo(kMonumentEvent) ? m_SekibanSekihiPosYBK : kSunkY);
  for (std::size_t k = 0; k < kTablets; ++k) {
    Show(m_SetItemSekibanObj[k], App::GetEventInfo(kFirstTabletEvent + static_cast<int>(k)));
  }
  // The old row goes first, so a second InitProc doesn't leave two sets. The new stones are made
  // at their final places, without the rise that RiseRow plays; the stair is handled the same way.
  DeleteAllUkiishi();
  if (App::GetEventInfo(kStonesEvent)) {
    for (std::size_t i = 0; i < kStones; ++i) {
      m_UkiishiObj[i] = SpawnAt(*this, m_UkiishiPrefab, "m_UkiishiPrefab", kStonePos[i], {0, 0, 0});
    }
  }
  DeleteAllKaidan();
  if (App::GetEventInfo(kStairEvent)) {
    for (std::size_t k = 0; k < kSteps; ++k) {
      m_KaidanObj[k] = SpawnAt(*this, m_KaidanPrefab, "m_KaidanPrefab", {kStepPos[k].x, kStepPos[k].y, kStairZ}, {0, 0, 0});
    }
  }
  if (engine::Object* stand = m_TakarabakoDaiObj.get()) {
    // Undoes the flight of the stand, which leaves it high up, shrunk to 0.2 and hidden. The tween
    // is ended first so that it can't move the stand again.
    tweens.KillTarget(stand);
    stand->transform().SetLocalPosition(m_TakarabakoDaiPosBK);
    stand->transform().SetLocalScale(glm::vec3(1.0f));
    stand->SetActive(true);
  }
  Show(m_TakarabakoDaiFutaObj, false);
  DeleteHikoki();
  DeleteCharaNezumi();
}

void Q47ShikakeHiroma::DispSetItemJewel(int socket) { ShowSetPiece(*this, m_SetItemJewelObj, socket, "jewel socket"); }

void Q47ShikakeHiroma::DispSetItemSekiban(int tablet) { ShowSetPiece(*this, m_SetItemSekibanObj, tablet, "tablet place"); }

void Q47ShikakeHiroma::DetekuruSekibanSekihi() {
  PlayRoomSound(*this, "PlayDetekuruSekihiSound");
  engine::Object* monument = NeedRef(*this, m_SekibanSekihiObj, "m_SekibanSekihiObj (the monument)");
  if (monument == nullptr) {
    // With the monument missing, the scene still moves on, since no tween will end to do it.
    GoToScreen(*this, 910);
    return;
  }
  engine().tweens().MoveY(monument, this, m_SekibanSekihiPosYBK, 1.5f).OnComplete([this] { GoToScreen(*this, 910); });
}

void Q47ShikakeHiroma::SetPosYSekibanSekihi(float y) {
  if (engine::Object* monument = m_SekibanSekihiObj.get()) {
    glm::vec3 p = monument->transform().localPosition();
    p.y = y;
    monument->transform().SetLocalPosition(p);
  }
}

void Q47ShikakeHiroma::DetekuruUkiishi() {
  // Stones and stair have a handle each, so restarting one row doesn't stop the other. Stopping
  // the earlier rise also keeps its screen change from coming a second time.
  StopStep(rise_[0]);
  rise_[0] = StartCoroutine(RiseRow(false));
}

void Q47ShikakeHiroma::DetekuruKaidan() {
  StopStep(rise_[1]);
  rise_[1] = StartCoroutine(RiseRow(true));
}

// One routine for both rows. It makes the row below its place, waits, then starts a piece every
// 0.3 seconds, each rising for 0.5, so neighbours overlap. Nine stones take 0.5 + 9 * 0.3 + 0.7 =
// 3.9 seconds until the screen changes, and ten steps take 4.2.
engine::Co Q47ShikakeHiroma::RiseRow(bool stair) {
  // A second call makes a fresh row: the one there would otherwise be left behind, out of reach
  // of the collapse and the rebuild (and the first call's rise ends).
  if (stair) DeleteAllKaidan();
  else DeleteAllUkiishi();
  const std::size_t count = stair ? kSteps : kStones;
  auto place = [stair](std::size_t i) {
    return stair ? glm::vec3(kStepPos[i].x, kStepPos[i].y, kStairZ) : kStonePos[i];
  };
  for (std::size_t i = 0; i < count; ++i) {
    glm::vec3 p = place(i);
    // Only the height differs from the final place, so the later MoveY alone brings the piece
    // home.
    p.y = stair ? kStepStartY : kStoneStartY;
    engine::Object* o = stair ? SpawnAt(*this, m_KaidanPrefab, "m_KaidanPrefab", p, {0, 0, 0})
                              : SpawnAt(*this, m_UkiishiPrefab, "m_UkiishiPrefab", p, {0, 0, 0});
    (stair ? m_KaidanObj[i] : m_UkiishiObj[i]) = o;
  }
  co_await engine::Wait(0.5);
  for (std::size_t i = 0; i < count; ++i) {
    // Looked up again after each wait, since a piece may have been removed meanwhile. It is then
    // skipped, but the pause is kept and the rhythm stays the same.
    if (engine::Object* o = (stair ? m_KaidanObj[i] : m_UkiishiObj[i]).get()) {
      engine().tweens().MoveY(o, this, place(i).y, 0.5f);
    }
    co_await engine::Wait(0.3);
  }
  co_await engine::Wait(0.7);
  GoToScreen(*this, stair ? 940 : 900);
}

void Q47ShikakeHiroma::YurasuGamen() { StartCoroutine(Collapse()); }

// Shakes the camera and drops steps 2 and 4, one and two seconds in. The shake ends at 3.9 seconds
// and the screen changes at 5.0, so the camera is at rest by then. LastSteps takes down the other
// steps.
engine::Co Q47ShikakeHiroma::Collapse() {
  DoCameraShake(3.9f, 0.02f);
  co_await engine::Wait(1.0);
  FallStep(2, 6.0f);
  co_await engine::Wait(1.0);
  FallStep(4, 4.0f);
  co_await engine::Wait(3.0);
  GoToScreen(*this, 951);
}

void Q47ShikakeHiroma::FallStep(std::size_t k, float tilt) {
  engine::Object* step = m_KaidanObj[k].get();
  if (step == nullptr) {
    StageFault(*this, "no stair step " + std::to_string(k) + " to fall");
    return;
  }
  auto& tweens = engine().tweens();
  // The tilt is over after 0.6 seconds while the fall goes on to 2.0. The step is removed only
  // when the fall ends, and the callback keeps the index, not the object.
  tweens.MoveY(step, this, kFallY, 2.0f).OnComplete([this, k] { DestroyStep(k); });
  tweens.RotateBy(step, this, {tilt, 0, 0}, 0.6f);
}

void Q47ShikakeHiroma::DestroyStep(std::size_t k) { Remove(world(), m_KaidanObj[k]); }

void Q47ShikakeHiroma::DoCameraShake(float duration, float magnitude) {
  engine::Object* camera = MainCamera(*this);
  if (camera == nullptr) {
    StageFault(*this, "no main camera to shake");
    return;
  }
  // A shake over a shake keeps the first one's rest position.
  if (shakeCamera_.get() != camera) {
    if (shakeCamera_) shakeCamera_->transform().SetLocalPosition(shakeRest_);
    shakeRest_ = camera->transform().localPosition();
  }
  shakeCamera_ = camera;
  shakeElapsed_ = 0.0f;
  shakeDuration_ = duration;
  shakeMagnitude_ = magnitude;
}

// Drives the shake set up by DoCameraShake. Each offset is added to the rest position, not to the
// last frame's, so the camera stays within the magnitude on x and y. Once the time is up it
// returns exactly to rest, and clearing the reference ends the work.
void Q47ShikakeHiroma::Update(float dt) {
  engine::Object* camera = shakeCamera_.get();
  if (camera == nullptr) return;
  if (shakeElapsed_ < shakeDuration_) {
    engine::Random& random = engine().random();
    const float dx = random.Range(-1.0f, 1.0f) * shakeMagnitude_;
    const float dy = random.Range(-1.0f, 1.0f) * shakeMagnitude_;
    camera->transform().SetLocalPosition(shakeRest_ + glm::vec3(dx, dy, 0.0f));
    shakeElapsed_ += dt;
    return;
  }
  camera->transform().SetLocalPosition(shakeRest_);
  shakeCamera_.reset();
}

void Q47ShikakeHiroma::DispTakarabakoDaiFuta() {
  if (engine::Object* lid = NeedRef(*this, m_TakarabakoDaiFutaObj, kLid)) {
    auto* renderer = lid->GetComponent<engine::Renderer>();
    if (renderer == nullptr) {
      StageFault(*this, std::string("the lid '") + kLid + "' has no renderer");
    } else {
      // Set before the lid is switched on, so that it isn't seen at an old progress value. A lid
      // without a renderer is still shown, just without the two-second change.
      renderer->material().SetFloat(kProgress, 0.0f);
    }
    lid->SetActive(true);
    if (renderer) renderer->FloatTo(this, kProgress, 1.0f, 2.0f);
  }
  // The burst comes half a second after the lid's change has ended. The stand is fetched again
  // inside the callback, and without one the screen changes directly.
  After(2.5, [this] {
    SpawnAt(*this, m_EffTakarabakoDaizaPrefab, "m_EffTakarabakoDaizaPrefab", kBurstPos, {0, 0, 0});
    PlayRoomSound(*this, "PlaySonicBombSound");
    engine::Object* stand = NeedRef(*this, m_TakarabakoDaiObj, "m_TakarabakoDaiObj (the treasure stand)");
    if (stand == nullptr) {
      GoToScreen(*this, 952);
      return;
    }
    engine().tweens().MoveY(stand, this, 26.0f, 1.0f).OnComplete([this] { GoToScreen(*this, 952); });
  });
}

void Q47ShikakeHiroma::TondeikuTakarabakoDai() {
  GoToScreen(*this, 961);
  if (engine::Object* stand = NeedRef(*this, m_TakarabakoDaiObj, "m_TakarabakoDaiObj (the treasure stand)")) {
    auto& tweens = engine().tweens();
    // Rise and shrinking are both linear and equally long, so the stand dwindles evenly as it
    // climbs. It is hidden at the end, a second before the timer below changes the screen; that
    // timer runs even if there is no stand.
    tweens.MoveY(stand, this, 165.0f, 2.0f).SetEase(engine::Ease::Linear).OnComplete([this] {
      Show(m_TakarabakoDaiObj, false);
    });
    tweens.ScaleTo(stand, this, glm::vec3(0.2f), 2.0f).SetEase(engine::Ease::Linear);
  }
  After(3.0, [this] { GoToScreen(*this, 953); });
}

void Q47ShikakeHiroma::NokoriKaidanOtiru() { StartCoroutine(LastSteps()); }

// Drops the steps that Collapse left. With 2 and 4 gone already, the seven in the table and step 9
// make up all ten.
engine::Co Q47ShikakeHiroma::LastSteps() {
  static constexpr struct {
    double at;
    std::size_t step;
  } kFalls[] = {{0.0, 5}, {0.5, 1}, {1.0, 3}, {1.5, 0}, {2.0, 6}, {2.3, 8}, {2.6, 7}};
  double now = 0.0;
  for (const auto& fall : kFalls) {
    // The table holds times from the start, so the wait is the difference to the previous entry:
    // 2.0 to 2.3 waits 0.3 seconds. Entries must be in rising order, as an earlier time gets no
    // wait.
    if (fall.at > now) co_await engine::Wait(fall.at - now);
    now = fall.at;
    FallStep(fall.step, 6.0f);
    // The view changes as the second fall starts, half a second in, while the remaining steps go
    // on falling.
    if (fall.step == 1) GoToScreen(*this, 962);
  }
  // The lowest step is removed without a fall, at 2.6 seconds, just before the aeroplane is made.
  // The plane starts moving a second later and arrives after four more.
  DestroyStep(9);
  DispNezumiAndHikoki();
  co_await engine::Wait(1.0);
  if (engine::Object* plane = NeedRef(*this, m_HikokiObj, "m_HikokiObj (the aeroplane)")) {
    engine().tweens().Move(plane, this, kPlaneArrival, 4.0f).SetEase(engine::Ease::Linear);
  }
}

void Q47ShikakeHiroma::DispNezumiAndHikoki() {
  // Earlier copies are removed first, so calling this again can't leave a second aeroplane or
  // mouse behind.
  DeleteHikoki();
  DeleteCharaNezumi();
  m_HikokiObj = SpawnAt(*this, m_HikokiPrefab, "m_HikokiPrefab", kPlanePos, kPlaneEuler);
  m_CharaNezumiObj = Spawn(*this, m_CharaNezumiPrefab, "m_CharaNezumiPrefab");
  if (engine::Object* mouse = m_CharaNezumiObj.get()) {
    // As a child of the aeroplane the mouse goes along with its later moves. If there is no
    // aeroplane, the mouse is still placed and dressed.
    if (m_HikokiObj) mouse->SetParent(m_HikokiObj.get(), false);
    PlaceAt(mouse, kMouseSeat, {0, 0, 0});
    static constexpr struct {
      const char* child;
      bool shown;
    } kOutfit[] = {{"q47_chara_nezumi_hige", false},
                   {"q47_chara_nezumi_megane", false},
                   {"q47_chara_nezumi_sunglass", false},
                   {"q47_chara_nezumi_goggles", true},
                   {"q47_chara_nezumi_goggles_glass", true}};
    for (const auto& piece : kOutfit) {
      if (engine::Object* o = NeedChild(*this, mouse, piece.child)) o->SetActive(piece.shown);
    }
    Send(mouse, "PlayAnimeTeWoDasu");
  }
  if (m_HikokiObj) Send(m_HikokiObj.get(), "StartKaitenPuropera");
}

void Q47ShikakeHiroma::MaeMukuNezumiKun() {
  engine::Object* camera = MainCamera(*this);
  if (camera == nullptr) StageFault(*this, "no main camera to ride the aeroplane");
  // The camera must be attached before TobisaruHikoki starts the flight, so that it rides along
  // from the beginning. From here on, removing the aeroplane needs TakeCameraOff first.
  if (camera && m_HikokiObj) camera->SetParent(m_HikokiObj.get(), true);
  if (m_CharaNezumiObj) Send(m_CharaNezumiObj.get(), "PlayAnimeIdleChair");
  TobisaruHikoki();
}

void Q47ShikakeHiroma::TobisaruHikoki() {
  if (engine::Object* plane = NeedRef(*this, m_HikokiObj, "m_HikokiObj (the aeroplane)")) {
    auto& tweens = engine().tweens();
    tweens.Path(plane, this,
                {{-29.56f, 6.45f, 48.81f}, {-26.52f, 8.59f, 53.16f}, {-22.09f, 12.92f, 54.62f}, {-5.34f, 30.58f, 47.48f}},
                10.0f);
    tweens.RotateTo(plane, this, kFlightEuler, 10.0f);
  }
  // Started even without an aeroplane, so the end of the game is still reached.
  StartCoroutine(Flight());
}

engine::Co Q47ShikakeHiroma::Flight() {
  // The camera turns one second into the flight. The clear message follows at five seconds,
  // halfway along the ten-second path, so the plane is still flying behind it.
  co_await engine::Wait(1.0);
  if (engine::Object* camera = MainCamera(*this)) engine().tweens().RotateBy(camera, this, kCameraTurn, 1.4f);
  co_await engine::Wait(4.0);
  SendToTag("UIController", "DispGameClear");
}

void Q47ShikakeHiroma::TakeCameraOff() {
  engine::Object* camera = MainCamera(*this);
  // Acts only when the camera really hangs under the aeroplane, so a camera with another parent
  // keeps it.
  if (camera && m_HikokiObj && Below(camera, m_HikokiObj.get())) camera->SetParent(nullptr, true);
}

void Q47ShikakeHiroma::DeleteAllUkiishi() {
  for (auto& stone : m_UkiishiObj) Remove(world(), stone);
}

void Q47ShikakeHiroma::DeleteAllKaidan() {
  for (auto& step : m_KaidanObj) Remove(world(), step);
}

void Q47ShikakeHiroma::DeleteHikoki() {
  // The camera would go with the aeroplane.
  TakeCameraOff();
  Remove(world(), m_HikokiObj);
}

void Q47ShikakeHiroma::DeleteCharaNezumi() { Remove(world(), m_CharaNezumiObj); }

// ---- the close-ups of the sockets --------------------------------------------------------------

void HallSocketScreen::Awake() { m_ShikakeHiromaObj = FindGimmick(*this, Q47ShikakeHiroma::kPath); }

void HallSocketScreen::MoveEnd() { SendToTag("UIController", "DispLockImage", true); }

void HallSocketScreen::SocketProc(std::size_t socket) {
  // The lock is taken here and given back either below, when the wrong item is selected, or in
  // Check, when sockets are still open.
  if (m_OnButton || socket >= form_.count) return;
  m_OnButton = true;
  const Socket& s = form_.sockets[socket];
  if (!ItemSelected(s.itemNo)) {
    m_OnButton = false;
    return;
  }
  // Must be saved before Check, which reads the flags and not the objects shown. InitProc shows
  // the same piece from this flag on a later visit.
  App::SaveEventInfoProc(s.eventNo);
  SendToItems(*this, "DeleteItem", s.itemNo);
  if (m_ShikakeHiromaObj) Send(m_ShikakeHiromaObj.get(), form_.message, s.piece);
  Check();
}

void HallSocketScreen::Check() {
  for (std::size_t k = 0; k < form_.count; ++k) {
    // The first open socket ends the check and frees the buttons. With jewels 107 to 109 set, 110
    // stops it; once 110 is saved too, event 111 follows, and InitProc then keeps the monument
    // raised.
    if (!App::GetEventInfo(form_.sockets[k].eventNo)) {
      m_OnButton = false;
      return;
    }
  }
  SendToTag("UIController", "UnlockLockImage");
  App::SaveEventInfoProc(form_.doneEvent);
  SendToTag("PanelWall", "UnDispMoveButton");
  // Busy stays set: the close-up is done.
  After(1.0, [this] { GoToScreen(*this, form_.doneScreen); });
}

namespace {

// Each row gives the piece's index, its event and the item it takes. Index and event must stay in
// step with kFirstJewelEvent + k, or InitProc would show a different piece from the one the player
// set.
constexpr HallSocketScreen::Socket kJewelSockets[] = {{0, 107, 36}, {1, 108, 37}, {2, 109, 38}, {3, 110, 39}};
constexpr HallSocketScreen::Form kJewelForm{"DispSetItemJewel", kJewelSockets, std::size(kJewelSockets),
                                            kMonumentEvent, 906};
constexpr HallSocketScreen::Socket kTabletSockets[] = {{0, 118, 42}, {1, 119, 43}};
// Filling both places saves event 120, from which InitProc builds the floating stones, and leads
// to screen 912.
constexpr HallSocketScreen::Form kTabletForm{"DispSetItemSekiban", kTabletSockets, std::size(kTabletSockets),
                                             kStonesEvent, 912};

}  // namespace

// The form is all that sets this close-up apart; taps, checks and the ending come from the base
// class. The table lives as long as the program, so it outlasts any screen that uses it.
Q47ShikakeSetJewelScreen::Q47ShikakeSetJewelScreen() : HallSocketScreen(kJewelForm) {}

void Q47ShikakeSetJewelScreen::Describe(engine::TypeInfo<Q47ShikakeSetJewelScreen>& t) {
  DescribeScreen(t);
  t.Message("OnJewelButton1", &Q47ShikakeSetJewelScreen::OnJewelButton1);
  t.Message("OnJewelButton2", &Q47ShikakeSetJewelScreen::OnJewelButton2);
  t.Message("OnJewelButton3", &Q47ShikakeSetJewelScreen::OnJewelButton3);
  t.Message("OnJewelButton4", &Q47ShikakeSetJewelScreen::OnJewelButton4);
}

Q47ShikakeSetItemSekibanScreen::Q47ShikakeSetItemSekibanScreen() : HallSocketScreen(kTabletForm) {}

void Q47ShikakeSetItemSekibanScreen::Describe(engine::TypeInfo<Q47ShikakeSetItemSekibanScreen>& t) {
  // Registers what the socket screens have in common; just the buttons' own messages are added
  // here.
  DescribeScreen(t);
  t.Message("OnSekibanButton1", &Q47ShikakeSetItemSekibanScreen::OnSekibanButton1);
  t.Message("OnSekibanButton2", &Q47ShikakeSetItemSekibanScreen::OnSekibanButton2);
}

}  // namespace game

#pragma once
// The main scene of the game's own content at the title, on a scripted network (FakeHttp), with
// recorders on the receivers of the front end's messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/services/consent.hpp"
#include "engine/services/http_fake.hpp"
#include "game/frontend/outside_links.hpp"
#include "tests/game/harness.hpp"

namespace game::test {

struct FrontMessages {
  static constexpr std::array<const char*, 12> kMessages{
      "PlayTapSound",     "PlaySystemButtonTapSound", "MuteSoundVolume",         "UnmuteSoundVolume",
      "DeleteDataProc",   "StartNewGame",             "StartLoadGame",           "DispNewGameKakuninBoard",
      "DispHowToPlayBoard", "DispLanguageBoard",      "DispTitleFromMenu",       "SetInitClearScreen"};
};
using FrontRecorder = Recorder<FrontMessages>;

// The device screens of the six aspect classes.
struct AspectCase {
  const char* name;
  int width, height;
};
inline constexpr AspectCase kAspects[] = {
    {"3:4", 1536, 2048}, {"41:59", 1000, 1436}, {"2:3", 1080, 1620},
    {"1:2", 1080, 2160}, {"9:19", 1080, 2340}, {"other", 1080, 1920},
};

inline constexpr const char* kTitle = "CanvasUI/TitleUIObj";
inline constexpr const char* kDynamic = "CanvasUI/TitleUIObj/TitleUIDynamicCanvas";
inline constexpr const char* kStatic = "CanvasUI/TitleUIObj/TitleUIStaticCanvas";
inline constexpr const char* kClear = "CanvasUI/ClearUIObj";
inline constexpr const char* kClearCanvas = "CanvasUI/ClearUIObj/ClearUICanvas";

class FrontTest : public ::testing::Test {
 protected:
  FrontTest() { FrontRecorder::journal = &journal; }
  ~FrontTest() override {
    h.reset();
    FrontRecorder::journal = nullptr;
  }

  // Loads the main scene (edited by `edit`) and runs the first frame: start-up has shown the
  // title, asked for the banner switch, whose address `network` may answer, and started the
  // consent check, which the consent service answers as `consent` says.
  using Network = std::function<void(engine::FakeHttp&, const std::string& switchAddress)>;
  void Boot(HarnessOptions options = {}, const std::function<void(engine::Json&)>& edit = {},
            const Network& network = {}) {
    h.reset();  // one game at a time: the state is class-wide
    h = std::make_unique<GameHarness>(std::move(options));
    auto fake = std::make_unique<engine::FakeHttp>();
    net = fake.get();
    h->engine().http().SetTransport(std::move(fake));
    h->engine().consent().Configure(consent);
    if (network) network(*net, SwitchAddress());
    engine::Json doc = h->MainSceneDocument();
    if (edit) edit(doc);
    ASSERT_TRUE(h->LoadSceneDocument(doc, "ManagerScene"));
    for (const char* path : {"AudioMixerController", "ApplicationController", "UIController", kClear}) {
      h->Find(path)->AddComponent<FrontRecorder>();
    }
    h->Frames(1);
  }
  static HarnessOptions Device(int width, int height,
                               engine::SystemLanguage language = engine::SystemLanguage::English) {
    HarnessOptions o;
    o.device.screenWidth = width;
    o.device.screenHeight = height;
    o.device.systemLanguage = language;
    return o;
  }
  // The first settings of the component of the scene root `root`.
  static engine::Json& RootSettings(engine::Json& doc, const char* root) {
    for (auto& r : doc["roots"]) {
      if (r["name"] == root) return r["components"][0];
    }
    throw std::runtime_error(std::string("no root ") + root);
  }

  glm::vec3 Pos(const std::string& path) const {
    const engine::Object* o = h->Find(path);
    EXPECT_NE(o, nullptr) << path;
    return o ? o->transform().localPosition() : glm::vec3(-9999);
  }
  bool Shown(const std::string& path) const { return h->IsShown(path); }
  // Closes every open board (the boards the title opens cover its buttons) and runs a frame.
  void CloseBoards() {
    engine::Object* boards = h->Find("CanvasUI/PanelCanvas");
    ASSERT_NE(boards, nullptr);
    for (engine::Object* board : boards->Children()) h->world().Destroy(board);
    h->Frames(1);
  }
  // Sends `message` to the object at `path` as an entry point does.
  void SendTo(const std::string& path, const char* message) {
    engine::Object* o = h->Find(path);
    ASSERT_NE(o, nullptr) << path;
    h->world().Send(o, message);
  }
  // The address of the banner switch in the content's link table.
  std::string SwitchAddress() const {
    return OutsideLinkAddress(h->engine(), OutsideLinkKey::LineControll).value_or("(none)");
  }

  // How often the banner switch was asked for (the maker banner asks for its picture too).
  std::size_t SwitchRequests() const {
    return static_cast<std::size_t>(std::count(net->requested().begin(), net->requested().end(), SwitchAddress()));
  }

  engine::ConsentConfig consent;
  std::unique_ptr<GameHarness> h;
  engine::FakeHttp* net = nullptr;
  std::vector<std::string> journal;
};

}  // namespace game::test

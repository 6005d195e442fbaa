// The hall's content, with the stone blocks of 660: every screen loads and enters clean with a
// camera row; every tag, gimmick and message named exists; the ending's templates are there; the
// sequences play on cinema screens, each sending its step once.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/game/stage/area_content.hpp"

namespace game {
namespace {

using Json = engine::Json;

const std::vector<int> kHallScreens = {660, 661, 662, 900, 905, 906, 910, 911, 912,
                                       920, 921, 940, 951, 952, 953, 961, 962};

class HallContentTest : public test::AreaContentTest {};

// 952 sends the stand off, which moves on to 961 at once.
TEST_F(HallContentTest, EveryScreenEntersCleanWithItsCameraRow) { ExpectEachScreenEntersClean(kHallScreens, {952}); }

TEST_F(HallContentTest, EveryTagGimmickAndMessageNamedExists) {
  const std::set<std::string> checked = ExpectEverythingNamedExists(kHallScreens);
  for (const char* t : {"ShikakeHiroma", "Hiraki9", "RoomController"}) EXPECT_TRUE(checked.contains(t)) << t;
}

// The ending's aeroplane and mouse, the rows' pieces and the burst; the mouse's animations.
TEST_F(HallContentTest, TheEndingsTemplatesAreThere) {
  const struct {
    const char* tmpl;
    const char* tag;
    const char* component;
    std::vector<std::string> children;
  } rows[] = {
      {"Stage/Hikoki", "Hikoki", "Q47Hikoki", {}},
      {"Chara/CharaNezumi", "CharaNezumi", "Q47CharaNezumi",
       {"q47_chara_nezumi_hige", "q47_chara_nezumi_megane", "q47_chara_nezumi_sunglass", "q47_chara_nezumi_goggles",
        "q47_chara_nezumi_goggles_glass"}},
      {"Stage/Ukiishi", "", nullptr, {}},
      {"Stage/Kaidan", "", nullptr, {}},
      {"Effect/EffTakarabakoDaiza", "", "ParticleSystem", {}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.tmpl);
    engine::Object* o = h->engine().content().Instantiate(h->world(), r.tmpl);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->tag(), r.tag);
    if (r.component) {
      bool found = false;
      for (const auto& c : o->components()) found = found || c->type().name == r.component;
      EXPECT_TRUE(found) << r.component;
    }
    for (const auto& child : r.children) EXPECT_NE(o->Find(child), nullptr) << child;
    h->world().Destroy(o);
  }
  ExpectAnimationEventsHaveOperations({{"Chara/CharaNezumi", {"teWoDasu", "idleChair"}, {"idleChair"}}});
  EXPECT_TRUE(h->Errors().empty()) << h->Errors().front();
}

// The sequences run on cinema screens that send their step to the hall controller once; the
// screens where the player acts again (900, 910, the close-ups) give the menu back; 961 only
// shows the stand flying off.
TEST_F(HallContentTest, SequencesPlayOnCinemaScreensSendingTheirStepOnce) {
  const std::map<int, std::string> steps = {
      {906, "DetekuruSekibanSekihi"}, {912, "DetekuruUkiishi"}, {921, "DetekuruKaidan"},
      {940, "YurasuGamen"},           {951, "DispTakarabakoDaiFuta"}, {952, "TondeikuTakarabakoDai"},
      {953, "NokoriKaidanOtiru"},     {962, "MaeMukuNezumiKun"}};
  std::set<int> cinema = {961};
  for (const auto& [screen, step] : steps) cinema.insert(screen);
  ExpectCinemaScreens(kHallScreens, cinema);
  for (int screen : kHallScreens) {
    SCOPED_TRACE(screen);
    std::vector<std::string> sent;
    test::EachComponent(test::ScreenDoc(screen), [&](const Json& c) {
      if (c.value("type", "") == "ScreenController" && c.value("m_OnShikakeObjSendMessage", false)) {
        EXPECT_EQ(c.value("m_ShikakeObjName", ""), "ShikakeHiroma");
        sent.push_back(c.value("m_ShikakeObjSendMessage", ""));
      }
    });
    const auto step = steps.find(screen);
    EXPECT_EQ(sent, step == steps.end() ? std::vector<std::string>{} : std::vector<std::string>{step->second});
  }
}

}  // namespace
}  // namespace game

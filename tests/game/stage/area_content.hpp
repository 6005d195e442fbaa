#pragma once
// The checks every area's content passes, on the game's own content: each screen loads and
// enters clean with a camera row; every tag, gimmick and message its screens name exists and
// answers; every animation event of its characters and props calls an operation they have; the
// scripted scenes run under the cinema cover.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/render/animator.hpp"
#include "engine/scene/registry.hpp"
#include "engine/ui/button.hpp"
#include "tests/game/stage/stage_fixture.hpp"

namespace game::test {

inline engine::Json ScreenDoc(int screen) {
  std::ifstream in(GameHarness::GameContentRoot() / ("Screen/Screen" + std::to_string(screen) + ".json"));
  return engine::Json::parse(in, nullptr, false);
}

// Calls `fn(component)` for every component of every object of a content document.
template <class F>
void EachComponent(const engine::Json& o, F&& fn) {
  for (const auto& c : o.value("components", engine::Json::array())) fn(c);
  for (const auto& child : o.value("children", engine::Json::array())) EachComponent(child, fn);
}

// Whether some component of `o` answers `message`.
inline bool Answers(const engine::Object* o, const std::string& message) {
  if (o == nullptr) return false;
  for (const auto& c : o->components()) {
    if (c->type().messages.contains(message)) return true;
  }
  return false;
}

// An animated template, the states and triggers the code names.
struct AnimatedTemplate {
  const char* tmpl;
  std::vector<std::string> states;
  std::vector<std::string> triggers;
  bool events = true;  // its animations call the code
};

class AreaContentTest : public StageTest {
 protected:
  using Json = engine::Json;

  // `movingOn`: screens whose entry moves on to another screen at once.
  void ExpectEachScreenEntersClean(const std::vector<int>& screens, const std::set<int>& movingOn = {}) {
    for (int screen : screens) {
      SCOPED_TRACE(screen);
      ASSERT_FALSE(ScreenDoc(screen).is_discarded());
      ASSERT_TRUE(h->Send("PanelWall", "OnScreenButton", screen));
      h->Frames(2);
      if (!movingOn.contains(screen)) {
        EXPECT_NE(Live("PanelWall/PanelWallCanvas/Screen" + std::to_string(screen)), nullptr);
      }
      ApplicationController::eventInfo.fill(false);  // each entered as if first
    }
    EXPECT_TRUE(h->LogLines("camera table: no row").empty()) << h->LogLines("camera table: no row").front();
    EXPECT_TRUE(h->Errors().empty()) << h->Errors().front();
  }

  // What the screens name outside themselves: receivers by tag, gimmicks below the room, anchors
  // of units, and the messages they are sent; every button reaches an operation of its target.
  // Returns the tags and gimmicks named.
  std::set<std::string> ExpectEverythingNamedExists(const std::vector<int>& screens) {
    engine::Object* room = h->FindWithTag("RoomController");
    std::set<std::string> checked;
    for (int screen : screens) {
      SCOPED_TRACE(screen);
      const auto tagged = [&](const Json& c, const char* on, const char* tag, const char* message) {
        if (on != nullptr && !c.value(on, false)) return;
        const std::string t = c.value(tag, "");
        if (t.empty()) return;
        engine::Object* o = h->FindWithTag(t);
        EXPECT_NE(o, nullptr) << c["type"] << " names the tag " << t;
        if (message != nullptr) {
          EXPECT_TRUE(Answers(o, c.value(message, ""))) << t << " " << c.value(message, "");
        }
        checked.insert(t);
      };
      const auto gimmick = [&](const Json& c, const char* on, const char* message) {
        if (!c.value(on, false)) return;
        engine::Object* o = room->Find("ShikakeObj/" + c.value("m_ShikakeObjName", ""));
        EXPECT_NE(o, nullptr) << c.value("m_ShikakeObjName", "");
        EXPECT_TRUE(Answers(o, c.value(message, ""))) << c.value(message, "");
        checked.insert(c.value("m_ShikakeObjName", ""));
      };
      EachComponent(ScreenDoc(screen), [&](const Json& c) {
        const std::string type = c.value("type", "");
        if (type == "ScreenController") {
          tagged(c, "m_OnMoveEndSendMessageObj", "m_OnMoveEndSendTag", "m_OnMoveEndSendMessage");
          tagged(c, "m_OnMoveStartSendMessageObj", "m_OnMoveStartSendTag", "m_OnMoveStartSendMessage");
          gimmick(c, "m_OnShikakeObjSendMessage", "m_ShikakeObjSendMessage");
        } else if (type == "SendMessageButton") {
          tagged(c, nullptr, "m_SendTag", "m_SendMessage");
          gimmick(c, "m_OnShikakeObjSendMessage", "m_ShikakeObjSendMessage");
        } else if (type == "GetItemButton" || type == "UseItemButton") {
          tagged(c, "m_OnSendMessage", "m_SendMessageTag", "m_SendMessage");
          gimmick(c, "m_OnShikakeObjSendMessage", "m_ShikakeObjSendMessage");
        } else if (type.starts_with("UnitShikake")) {
          tagged(c, nullptr, "m_TagName", nullptr);
          tagged(c, nullptr, "m_Tag", nullptr);
          tagged(c, nullptr, "m_tagName", nullptr);
          tagged(c, "m_OnSendMessage", "m_SendTag", "m_SendMessage");
        }
      });
      EXPECT_TRUE(h->Send("PanelWall", "OnScreenButton", screen));
      h->Frames(1);
      ApplicationController::eventInfo.fill(false);
      h->world().ForEachObject([&](engine::Object& o) {
        if (!o.IsChildOf(h->Find("PanelWall/PanelWallCanvas")) || o.destroying()) return;
        if (const auto* button = o.GetComponent<engine::Button>()) {
          for (const auto& handler : button->m_OnClick) {
            EXPECT_TRUE(Answers(handler.target.get(), handler.message)) << o.name() << " " << handler.message;
          }
        }
      });
    }
    return checked;
  }

  void ExpectAnimationEventsHaveOperations(const std::vector<AnimatedTemplate>& rows) {
    for (const auto& r : rows) {
      SCOPED_TRACE(r.tmpl);
      engine::Object* o = h->engine().content().Instantiate(h->world(), r.tmpl);
      ASSERT_NE(o, nullptr);
      const auto* animator = o->GetComponent<engine::Animator>();
      ASSERT_NE(animator, nullptr);
      const engine::AnimController* controller = animator->controller();
      ASSERT_NE(controller, nullptr);
      int events = 0;
      for (const auto& state : controller->states) {
        for (const auto& e : state.events) {
          EXPECT_TRUE(Answers(o, e.function)) << state.name << ": " << e.function;
          ++events;
        }
      }
      for (const auto& s : r.states) EXPECT_GE(controller->FindState(s), 0) << s;
      for (const auto& t : r.triggers) EXPECT_GE(controller->FindTrigger(t), 0) << t;
      EXPECT_EQ(events > 0, r.events);
      h->world().Destroy(o);
    }
    h->Frames(1);
    EXPECT_TRUE(h->Errors().empty()) << h->Errors().front();
  }

  // Exactly the screens of `cinema` run in cinema mode.
  static void ExpectCinemaScreens(const std::vector<int>& screens, const std::set<int>& cinema) {
    for (int screen : screens) {
      SCOPED_TRACE(screen);
      bool onCinema = false;
      EachComponent(ScreenDoc(screen), [&](const engine::Json& c) {
        if (c.value("type", "") == "ScreenController") onCinema = c.value("m_OnCinema", false);
      });
      EXPECT_EQ(onCinema, cinema.contains(screen));
    }
  }
};

}  // namespace game::test

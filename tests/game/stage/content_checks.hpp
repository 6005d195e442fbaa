#pragma once
// Checks every area's content shares: its screens load and enter clean with a camera row; every
// tag, gimmick and message they name exists and answers; every button reaches an operation; the
// animations' events call operations of their objects; the scripted scenes run in cinema mode.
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

// A template with an animator, the states and triggers the code names.
struct AnimatedTemplate {
  const char* tmpl;
  std::vector<std::string> states;
  std::vector<std::string> triggers;
};

class AreaContentTest : public StageTest {
 protected:
  // `passOn`: screens whose entry moves on to another at once.
  void ExpectScreensEnterClean(const std::vector<int>& screens, const std::set<int>& passOn = {}) {
    for (int screen : screens) {
      SCOPED_TRACE(screen);
      ASSERT_FALSE(ScreenDoc(screen).is_discarded());
      ASSERT_TRUE(h->Send("PanelWall", "OnScreenButton", screen));
      h->Frames(2);
      if (!passOn.contains(screen)) {
        EXPECT_NE(Live("PanelWall/PanelWallCanvas/Screen" + std::to_string(screen)), nullptr);
      }
      ApplicationController::eventInfo.fill(false);  // each entered as if first
    }
    EXPECT_TRUE(h->LogLines("camera table: no row").empty()) << h->LogLines("camera table: no row").front();
    EXPECT_TRUE(h->Errors().empty()) << h->Errors().front();
  }

  // What the screens name outside themselves (receivers by tag, gimmicks below the room, anchors
  // of units) exists and answers the messages they are sent, and every button reaches an
  // operation of its target. Returns the tags and gimmicks named.
  std::set<std::string> ExpectNamedReceiversExist(const std::vector<int>& screens) {
    engine::Object* room = h->FindWithTag("RoomController");
    std::set<std::string> checked;
    for (int screen : screens) {
      SCOPED_TRACE(screen);
      const auto tagged = [&](const engine::Json& c, const char* on, const char* tag, const char* message) {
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
      const auto gimmick = [&](const engine::Json& c, const char* on, const char* message) {
        if (!c.value(on, false)) return;
        engine::Object* o = room->Find("ShikakeObj/" + c.value("m_ShikakeObjName", ""));
        EXPECT_NE(o, nullptr) << c.value("m_ShikakeObjName", "");
        EXPECT_TRUE(Answers(o, c.value(message, ""))) << c.value(message, "");
        checked.insert(c.value("m_ShikakeObjName", ""));
      };
      EachComponent(ScreenDoc(screen), [&](const engine::Json& c) {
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
          tagged(c, nullptr, "m_tagName", nullptr);
          tagged(c, "m_OnSendMessage", "m_SendTag", "m_SendMessage");
        }
      });
      if (!h->Send("PanelWall", "OnScreenButton", screen)) {
        ADD_FAILURE() << "no switch to " << screen;
        continue;
      }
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

  // Returns how many animation events each template has.
  std::vector<int> ExpectAnimationEventsAnswered(const std::vector<AnimatedTemplate>& rows) {
    std::vector<int> counts;
    for (const auto& r : rows) {
      SCOPED_TRACE(r.tmpl);
      counts.push_back(0);
      engine::Object* o = h->engine().content().Instantiate(h->world(), r.tmpl);
      EXPECT_NE(o, nullptr);
      const auto* animator = o ? o->GetComponent<engine::Animator>() : nullptr;
      EXPECT_NE(animator, nullptr);
      const engine::AnimController* controller = animator ? animator->controller() : nullptr;
      EXPECT_NE(controller, nullptr);
      if (controller != nullptr) {
        for (const auto& state : controller->states) {
          for (const auto& e : state.events) {
            EXPECT_TRUE(Answers(o, e.function)) << state.name << ": " << e.function;
            ++counts.back();
          }
        }
        for (const auto& s : r.states) EXPECT_GE(controller->FindState(s), 0) << s;
        for (const auto& t : r.triggers) EXPECT_GE(controller->FindTrigger(t), 0) << t;
      }
      if (o) h->world().Destroy(o);
    }
    h->Frames(1);
    EXPECT_TRUE(h->Errors().empty()) << h->Errors().front();
    return counts;
  }

  // Exactly the screens of `cinema` (of `screens`) are cinema screens.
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

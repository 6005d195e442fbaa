#pragma once
// Checks an area's content tests share: its screen documents, the receivers and messages its
// screens name (tags, gimmicks below the room, the targets of its buttons), and which of its
// screens run in cinema mode.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/button.hpp"
#include "game/core/application_controller.hpp"
#include "tests/game/harness.hpp"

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

// Every screen loads, is entered with no event set and logs no error, its camera row included.
inline void ExpectScreensEnterClean(GameHarness& h, const std::vector<int>& screens) {
  for (int screen : screens) {
    SCOPED_TRACE(screen);
    ASSERT_FALSE(ScreenDoc(screen).is_discarded());
    ASSERT_TRUE(h.Send("PanelWall", "OnScreenButton", screen));
    h.Frames(2);
    const engine::Object* o = h.Find("PanelWall/PanelWallCanvas/Screen" + std::to_string(screen));
    EXPECT_TRUE(o != nullptr && !o->destroying());
    ApplicationController::eventInfo.fill(false);  // each entered as if first
  }
  EXPECT_TRUE(h.LogLines("camera table: no row").empty()) << h.LogLines("camera table: no row").front();
  EXPECT_TRUE(h.Errors().empty()) << h.Errors().front();
}

// What the screens name outside themselves exists and answers: receivers by tag, gimmicks below
// the room, anchors of units, the messages they are sent, and every button's operation (each
// screen entered with no event set). The tags and gimmicks met go into `checked`.
inline void ExpectNamedReceiversAnswer(GameHarness& h, const std::vector<int>& screens, std::set<std::string>& checked) {
  using Json = engine::Json;
  engine::Object* room = h.FindWithTag("RoomController");
  for (int screen : screens) {
    SCOPED_TRACE(screen);
    const auto tagged = [&](const Json& c, const char* on, const char* tag, const char* message) {
      if (on != nullptr && !c.value(on, false)) return;
      const std::string t = c.value(tag, "");
      if (t.empty()) return;
      engine::Object* o = h.FindWithTag(t);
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
      } else if (type == "GetItemButton" || type == "UseItemButton" || type == "SetItemButton") {
        tagged(c, "m_OnSendMessage", "m_SendMessageTag", "m_SendMessage");
        gimmick(c, "m_OnShikakeObjSendMessage", "m_ShikakeObjSendMessage");
      } else if (type.starts_with("UnitShikake")) {
        tagged(c, nullptr, "m_TagName", nullptr);
      }
    });
    EXPECT_TRUE(h.Send("PanelWall", "OnScreenButton", screen));
    h.Frames(1);
    ApplicationController::eventInfo.fill(false);
    h.world().ForEachObject([&](engine::Object& o) {
      if (!o.IsChildOf(h.Find("PanelWall/PanelWallCanvas")) || o.destroying()) return;
      if (const auto* button = o.GetComponent<engine::Button>()) {
        for (const auto& handler : button->m_OnClick) {
          EXPECT_TRUE(Answers(handler.target.get(), handler.message)) << o.name() << " " << handler.message;
        }
      }
    });
  }
}

// The screens among `screens` that run in cinema mode.
inline std::set<int> CinemaScreens(const std::vector<int>& screens) {
  std::set<int> out;
  for (int screen : screens) {
    EachComponent(ScreenDoc(screen), [&](const engine::Json& c) {
      if (c.value("type", "") == "ScreenController" && c.value("m_OnCinema", false)) out.insert(screen);
    });
  }
  return out;
}

}  // namespace game::test

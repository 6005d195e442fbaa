#pragma once
// The how-to-play pages. Each time a page is shown it places its page mark (3:4 screens only)
// and its text at the x of the player's language, since the texts differ in length. Page 1
// blinks a tap icon; pages 2 to 4 loop a demonstration in which a finger icon glides to a spot
// and the picture reacts; page 5 is still.
#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/world.hpp"  // reads CRef settings
#include "engine/tween/tween.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/picture_ref.hpp"

namespace game {

class HowToPlayPage : public engine::Behaviour {
 public:
  static constexpr int kPageCount = 5;

  static void Describe(engine::TypeInfo<HowToPlayPage>& t) { t.Setting("m_PageMarkObj", &HowToPlayPage::m_PageMarkObj); }
  // x of the page's text for a language value; "other" (English and any unknown value) last.
  static float TextX(int page, int language);

  void OnEnable() override { DispPage(); }
  // Each time the page is shown; every page runs this part first.
  virtual void DispPage();

  engine::Ref m_PageMarkObj;

 protected:
  explicit HowToPlayPage(int page) : page_(page) {}

 private:
  int page_;
};

class HowToPlayPage1 : public HowToPlayPage {
 public:
  static void Describe(engine::TypeInfo<HowToPlayPage1>& t);
  HowToPlayPage1() : HowToPlayPage(1) {}

  void DispPage() override;
  void Update(float dt) override;

  engine::CRef<engine::Image> m_TapImage;
  engine::PictureRef m_TapSprite;
  engine::PictureRef m_TapOffSprite;
  float m_Timer = 0;
  bool m_OnTap = false;
};

// A page with a demonstration: a paused sequence of finger moves built once on creation,
// restarted from the page's reset each time the page is shown, paused while it is hidden. Its
// last step resets the page and restarts it, so it loops while the page is on show.
class HowToPlayDemoPage : public HowToPlayPage {
 public:
  void DispPage() override;
  void OnDisable() override { sequence.Pause(); }

  engine::Sequence sequence;

 protected:
  using HowToPlayPage::HowToPlayPage;
  struct Step {
    glm::vec3 to;
    float seconds;
    double delay = 0;
    std::function<void()> atEnd = {};  // the last step resets the page and loops instead
    bool xOnly = false;
  };
  void BuildDemo(engine::Object* finger, std::vector<Step> steps);
  virtual void ResetPage() = 0;
};

class HowToPlayPage2 : public HowToPlayDemoPage {
 public:
  static void Describe(engine::TypeInfo<HowToPlayPage2>& t);
  HowToPlayPage2() : HowToPlayDemoPage(2) {}
  void Awake() override;

  engine::Ref m_TapImageObj;
  engine::Ref m_SelectImageObj;
  engine::Ref m_DoorObj;
  engine::Ref m_OpenDoorObj;

 protected:
  void ResetPage() override;
};

class HowToPlayPage3 : public HowToPlayDemoPage {
 public:
  static void Describe(engine::TypeInfo<HowToPlayPage3>& t);
  HowToPlayPage3() : HowToPlayDemoPage(3) {}
  void Awake() override;

  engine::Ref m_TapImageObj;
  engine::Ref m_SelectImageObj;
  engine::Ref m_ScaleUpObj;

 protected:
  void ResetPage() override;
};

class HowToPlayPage4 : public HowToPlayDemoPage {
 public:
  static void Describe(engine::TypeInfo<HowToPlayPage4>& t);
  HowToPlayPage4() : HowToPlayDemoPage(4) {}
  void Awake() override;

  engine::Ref m_TapImageObj;
  engine::Ref m_SelectImage1Obj;
  engine::Ref m_SelectImage2Obj;
  engine::Ref m_ScaleUpObj;
  engine::Ref m_ScaleUpItemImageObj;
  engine::Ref m_ScaleUpJoinItemImageObj;

 protected:
  void ResetPage() override;
};

class HowToPlayPage5 : public HowToPlayPage {
 public:
  static void Describe(engine::TypeInfo<HowToPlayPage5>& t) { t.Inherit<HowToPlayPage>(); }
  HowToPlayPage5() : HowToPlayPage(5) {}
};

}  // namespace game

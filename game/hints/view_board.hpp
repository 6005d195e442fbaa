#pragma once
// The hint board and the answer board. Each, when created by the UI hub, hides the game UI and
// the item bar, keeps the main camera's pose and the darkness overlay's state, creates its view
// as a child and marks it seen; "CloseProc" puts all of it back and destroys the board, once.
//
// A view that is missing, broken or incomplete is a content fault: the board logs it, naming the
// view, and closes at once, so the player is back in play.
#include <string>

#include <glm/glm.hpp>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/registry.hpp"

namespace engine {
class Camera;
}

namespace game {

class ViewBase;

class ViewBoard : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<ViewBoard>& t) { t.Message("CloseProc", &ViewBoard::CloseProc); }

  // The creation steps, run as the hub creates the board.
  void Awake() override;
  void CloseProc();

  engine::CRef<engine::Camera> m_Camera;
  glm::vec3 m_CameraPos{0.0f};
  glm::vec3 m_CameraRotate{0.0f};  // Euler degrees, each in 0..360
  float m_CameraFOV = 0;
  float m_CameraNearClipPlane = 0;
  bool m_OnKurayamiCamera = false;
  bool m_OnKurayamiImage = false;
  bool m_OnKurayamiSpotImage = false;

 protected:
  virtual const char* Kind() const = 0;         // "hint board"
  virtual const char* ViewPrefix() const = 0;  // "Hint/Hint"
  virtual void SetShowing(bool showing) = 0;   // `onDispHint` or `onDispAnswer`
  // The number of the view to show; nothing (logged) when there is none.
  virtual bool ChooseNumber(int& number) = 0;
  // The view component on the created root, or null.
  virtual ViewBase* ViewOn(engine::Object& root) const = 0;
  virtual void MarkSeen(int number) = 0;
  virtual engine::Ref& ViewObject() = 0;

 private:
  void StoreCamera();
  void StoreDarkness();
  void CreateView(int number);
  // Runs one closing step; a fault is logged and ends only that step.
  template <class F>
  void CloseStep(const char* what, F&& step);

  engine::Ref darkness_;  // the darkness group, when found
  bool cameraStored_ = false;
  bool closed_ = false;
};

class HintBoard : public ViewBoard {
 public:
  static void Describe(engine::TypeInfo<HintBoard>& t) { t.Inherit<ViewBoard>(); }

  int m_HintNo = 0;
  engine::Ref m_HintObj;

 protected:
  const char* Kind() const override { return "hint board"; }
  const char* ViewPrefix() const override { return "Hint/Hint"; }
  void SetShowing(bool showing) override;
  bool ChooseNumber(int& number) override;
  ViewBase* ViewOn(engine::Object& root) const override;
  void MarkSeen(int number) override;
  engine::Ref& ViewObject() override { return m_HintObj; }
};

class AnswerBoard : public ViewBoard {
 public:
  static void Describe(engine::TypeInfo<AnswerBoard>& t) { t.Inherit<ViewBoard>(); }

  engine::Ref m_AnswerObj;

 protected:
  const char* Kind() const override { return "answer board"; }
  const char* ViewPrefix() const override { return "Answer/Answer"; }
  void SetShowing(bool showing) override;
  bool ChooseNumber(int& number) override;
  ViewBase* ViewOn(engine::Object& root) const override;
  void MarkSeen(int number) override;
  engine::Ref& ViewObject() override { return m_AnswerObj; }
};

}  // namespace game

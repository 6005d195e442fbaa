/*
 * Keeps at most one waiting callback in static state, together with the controller whose After
 * will deliver it. A later request replaces the callback of an earlier one.
 */
#include "game/frontend/ios_att_request.hpp"

#include <utility>

#include "engine/engine.hpp"
#include "game/core/application_controller.hpp"

namespace game {

IosAttRequest::Callback IosAttRequest::callback_;
engine::CRef<ApplicationController> IosAttRequest::context_;

void IosAttRequest::RequestTrackingAuthorization(Callback onComplete) {
  engine::Engine* engine = ApplicationController::boundEngine();
  if (engine != nullptr && engine->device().isEditor) {
    if (onComplete) onComplete(0);
    return;
  }
  engine::Object* app = engine ? engine->world().FindWithTag("ApplicationController") : nullptr;
  callback_ = std::move(onComplete);
  // With no engine or no tagged object the context is null, and a later answer is then dropped.
  context_ = app ? app->GetComponent<ApplicationController>() : nullptr;
}

void IosAttRequest::OnRequestComplete(int status) {
  if (!callback_) return;
  Callback callback = std::move(callback_);
  // Cleared before delivery, so a second answer finds nothing to call; a moved-from std::function
  // is not guaranteed to be empty.
  callback_ = nullptr;
  ApplicationController* context = context_.get();
  context_.reset();
  if (context == nullptr) return;  // the main loop it was asked on has ended
  context->After(0, [callback = std::move(callback), status] { callback(status); });
}

void IosAttRequest::ResetStaticState() {
  callback_ = nullptr;
  context_.reset();
}

}  // namespace game

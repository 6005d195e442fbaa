#pragma once
// The tracking-permission request of another platform's phones, which nothing in the game calls.
// Here no player is ever asked: inside the editor the request answers 0 at once; otherwise its
// callback waits for the platform's answer (OnRequestComplete), which this platform never gives.
// The answer is posted to the main loop of the engine that ApplicationController binds.
#include <functional>

#include "engine/scene/ref.hpp"

namespace game {

class ApplicationController;

class IosAttRequest {
 public:
  using Callback = std::function<void(int status)>;

  static void RequestTrackingAuthorization(Callback onComplete);
  // The platform's answer: the stored callback gets `status` on a later frame, once.
  static void OnRequestComplete(int status);
  // Forgets a waiting callback (tests).
  static void ResetStaticState();

 private:
  static Callback callback_;
  static engine::CRef<ApplicationController> context_;  // whose frames the answer comes in
};

}  // namespace game

#pragma once
// UILoading: the controller of the "loading" scene, the first of every run.
// It fades the scene in, asks for privacy consent until it has been given,
// starts the services in the background and moves on to the map.
//
// A scene change that landed on a broken scene comes back here with a
// message (ShowSceneError); confirming it tries the map again.
#include <string>
#include <vector>

#include "engine/core/reflection.h"
#include "engine/scene/component.h"
#include "engine/tasks/task.h"

namespace hexpop {

class SessionStatics;

class UILoading : public engine::Component {
 public:
  ENGINE_REFLECTED(UILoading)

  // The two-letter countries where the consent panel is required on the
  // pre-installed channel, compared in upper case.
  static const std::vector<std::string_view>& ConsentCountries();

  std::vector<std::string> permissions{"android.permission.READ_PHONE_STATE"};

  // Before the first scene: the engine's own usage analytics stay off.
  static void DisableAnalytics();
  static bool CheckGdprRule();
  static engine::Task<> ShowGDPR();
  engine::Task<> GetPermission();
  static void SetFirebase(bool value);

  // Goes to the loading scene, which shows `message` before it moves on.
  static void ShowSceneError(std::string message);

 protected:
  void Start() override;

 private:
  engine::Task<> StartSequence();
  static bool ConsentNeeded();

  friend void RegisterShellStatics(SessionStatics& statics);
  static inline std::string pendingError_;
};

void ReflectUILoading(engine::Registry& r);

}  // namespace hexpop

#pragma once
// ArSessionStandIn: the least the AR measuring scene needs to measure: it connects the
// simulated AR session (asking for the camera permission first), runs the AR layer's
// queued work and the session's update once a frame, pauses and resumes it with the app,
// and two seconds after the first plane is recognised shows the measuring screen, whose
// Length hint it offers a second later. Failures are only logged. Lives on the first root
// node of "Main", so its update runs before anything reads the frame. Main thread only.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace platform::ar {
class ArSession;
}

namespace engine {
class Node;
}

namespace Halvex {

class ArSessionStandIn : public engine::Component {
  public:
    static constexpr float kMenuDelay = 2.0f;
    static constexpr float kHintDelay = 1.0f;

    // Set in the scene: the node carrying the MenuPanel, hidden until a plane is found.
    engine::Ref<engine::Node> menuPanel;

    ArSessionStandIn();
    ~ArSessionStandIn() override;

    // Connects at once with the camera permission, else once it is granted.
    void Start() override;
    // Queued AR work, then the session's update; notes the first recognised plane.
    void Update() override;
    void OnApplicationPause(bool paused) override;

  private:
    void Connect();
    void ShowMenu();
    void ShowDefaultHint();

    std::unique_ptr<platform::ar::ArSession> session_;
    bool planeFound_ = false;
};

}  // namespace Halvex

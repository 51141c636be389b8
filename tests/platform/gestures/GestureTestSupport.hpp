#pragma once

#include "platform/gestures/CameraLayer2D.hpp"
#include "platform/gestures/Gesture.hpp"
#include "platform/gestures/MobileInput.hpp"
#include "platform/gestures/MouseInput.hpp"
#include "platform/gestures/TouchManager.hpp"
#include "platform/render/Camera.hpp"
#include "tests/platform/engine/EngineTestSupport.hpp"

#include <string>
#include <vector>

namespace platform::test {

// A camera whose world units are the default screen's pixels (640 x 1136, world (0, 0) at
// the lower left), drawing every layer but the dialog layer 8, with its touch layer; and
// a root object with the touch manager and both input sources.
class TouchTest : public EngineTest {
protected:
    static constexpr int DialogLayer = 8;

    TouchTest()
        : root(SceneObject::Create("Root")),
          manager(root.AddComponent<TouchManager>()),
          mouse(root.AddComponent<MouseInput>()),
          mobile(root.AddComponent<MobileInput>()),
          sceneCamera(AddCamera("SceneCamera", 0.0f, Camera::AllLayers & ~(1u << DialogLayer))) {
        manager.AddLayer(*sceneCamera.GetComponent<CameraLayer2D>());
    }
    // Everything is destroyed while `events` still exists.
    ~TouchTest() override { engine.Quit(); }

    static SceneObject& AddCamera(const std::string& name, float depth, std::uint32_t mask) {
        SceneObject& object = SceneObject::Create(name);
        object.transform().SetPosition({320.0f, 568.0f, -10.0f});
        Camera& camera = object.AddComponent<Camera>();
        camera.SetOrthographicSize(568.0f);
        camera.SetDepth(depth);
        camera.SetCullingMask(mask);
        object.AddComponent<CameraLayer2D>();
        return object;
    }

    // Press and release with the mouse, a frame each.
    void Click(Vector2 at) {
        mouse.ButtonDown(at);
        engine.Step();
        mouse.ButtonUp(at);
        engine.Step();
    }

    // Records "object.State" for every state change of `gesture`, except the return to
    // Possible, which every attempt ends with.
    void Watch(Gesture& gesture) {
        gesture.StateChanged.Add([this](const GestureStateChange& change) {
            if (change.State != GestureState::Possible) {
                events.push_back(change.Sender.Object().Name() + "." +
                                 std::string(GestureStateName(change.State)));
            }
        });
    }

    template <class T>
    T& Add(SceneObject& object) {
        T& gesture = object.AddComponent<T>();
        Watch(gesture);
        return gesture;
    }

    SceneObject& root;
    TouchManager& manager;
    MouseInput& mouse;
    MobileInput& mobile;
    SceneObject& sceneCamera;
    std::vector<std::string> events;
};

}  // namespace platform::test

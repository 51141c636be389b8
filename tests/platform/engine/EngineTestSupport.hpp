#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/io/MemoryFileSystem.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform::test {

// An engine on an in-memory file system in fixed-step mode (0.25 s frames, exact in binary),
// so that frame times and real time are exact.
class EngineTest : public ::testing::Test {
protected:
    EngineTest() : engine(Options(files)) { engine.Time().SetFixedStep(0.25f); }

    static EngineOptions Options(MemoryFileSystem& files) {
        EngineOptions options;
        options.dataDir = "/data";
        options.fileSystem = &files;
        return options;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Step();
        }
    }

    MemoryFileSystem files;
    // Declared before the engine: its shutdown runs hooks that still write here.
    std::vector<std::string> log;
    std::vector<std::string> hooks;
    Engine engine;
};

// Records every hook it receives as "tag.Hook" into a shared log, and runs the action
// registered for a hook right after recording it.
class Recorder : public Component {
public:
    using Action = std::function<void(Recorder&)>;

    Recorder(std::vector<std::string>& log, std::string tag, std::map<std::string, Action> actions = {})
        : _log(log), _tag(std::move(tag)), _actions(std::move(actions)) {}

    void On(const std::string& hook, Action action) { _actions[hook] = std::move(action); }
    const std::string& Tag() const { return _tag; }

protected:
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override { Record("Update"); }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnEndOfFrame() override { Record("OnEndOfFrame"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Record(paused ? "Pause" : "Resume"); }
    void OnApplicationFocus(bool focused) override { Record(focused ? "FocusGained" : "FocusLost"); }
    void OnApplicationQuit() override { Record("Quit"); }

private:
    void Record(const std::string& hook) {
        _log.push_back(_tag + "." + hook);
        if (const auto it = _actions.find(hook); it != _actions.end()) {
            // Copied: the action may replace itself or destroy this component.
            const Action action = it->second;
            action(*this);
        }
    }

    std::vector<std::string>& _log;
    std::string _tag;
    std::map<std::string, Action> _actions;
};

// The entries of `log` that end with one of the given hooks, in order.
inline std::vector<std::string> Only(const std::vector<std::string>& log,
                                     const std::vector<std::string>& hooks) {
    std::vector<std::string> result;
    for (const std::string& entry : log) {
        for (const std::string& hook : hooks) {
            if (entry.size() > hook.size() && entry.ends_with("." + hook)) {
                result.push_back(entry);
            }
        }
    }
    return result;
}

}  // namespace platform::test

/*
 * Gives action tests a target whose state they can read and set directly. Getters and setters work
 * on the public fields, while run and stop requests go to the ActionManager passed in, with this
 * object named as the target. Position writes are also kept as a history, so a test can check the
 * path and not just the end point.
 */
#pragma once

#include "game/root/actions/ActionManager.hpp"
#include "game/root/actions/IActionTarget.hpp"

#include <memory>
#include <string>
#include <vector>

namespace Alpha::test {

// An action target that holds its values, routes to a given manager (no engine needed) and
// can be told it no longer exists.
class RecordingTarget final : public IActionTarget {
public:
    // Kept as a reference, so the manager must outlive this target.
    explicit RecordingTarget(ActionManager& manager) : _manager(manager) {}

    platform::Vector3 Scale() const override { return scale; }
    void SetScale(platform::Vector3 value) override { scale = value; }
    platform::Vector3 Position() const override { return position; }
    void SetPosition(platform::Vector3 value) override {
        // A test that assigns the position field directly bypasses this setter and leaves no entry
        // in positions.
        position = value;
        positions.push_back(value);
    }
    platform::Vector3 Rotation() const override { return rotation; }
    void SetRotation(platform::Vector3 value) override { rotation = value; }
    platform::Color Color() const override { return color; }
    void SetColor(platform::Color value) override { color = value; }
    bool ActionsLocalMode() const override { return local; }
    void SetActionsLocalMode(bool value) override { local = value; }
    bool Visible() const override { return visible; }
    void SetVisible(bool value) override { visible = value; }

    void RunAction(std::shared_ptr<Action> action) override { _manager.AddAction(*this, std::move(action)); }
    void StopAction(const Action& action) override { _manager.RemoveAction(*this, action); }
    void StopAction(int tag) override { _manager.RemoveAction(*this, tag); }
    // Drops the target as a whole instead of naming one action by object or tag.
    void StopAllActions() override { _manager.RemoveTarget(*this); }
    bool Exists() const override { return exists; }

    platform::Vector3 scale{1.0f, 1.0f, 1.0f};
    platform::Vector3 position;
    platform::Vector3 rotation;
    platform::Color color = platform::Color::White();
    bool local = true;
    bool visible = true;
    bool exists = true;
    // Every position written, in order.
    std::vector<platform::Vector3> positions;

private:
    ActionManager& _manager;
};

}  // namespace Alpha::test

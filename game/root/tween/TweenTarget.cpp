/*
 * Lets tweens read and write a scene object's transform and active flag, and passes run and stop
 * requests to the shared TweenManager. The property methods hold no state of their own, so each
 * read reflects whatever last changed the object. Tweens started through RunTween stay with the
 * manager until they finish, are stopped, or the component is destroyed.
 */
#include "game/root/tween/TweenTarget.hpp"

#include "game/root/tween/TweenManager.hpp"
#include "platform/io/Log.hpp"

namespace Tween {

platform::Vector3 TweenTarget::Scale() const {
    return Object().transform().LocalScale();
}

void TweenTarget::SetScale(platform::Vector3 scale) {
    Object().transform().SetLocalScale(scale);
}

platform::Vector3 TweenTarget::Position() const {
    return Object().transform().Position();
}

void TweenTarget::SetPosition(platform::Vector3 position) {
    Object().transform().SetPosition(position);
}

platform::Vector3 TweenTarget::LocalPosition() const {
    return Object().transform().LocalPosition();
}

void TweenTarget::SetLocalPosition(platform::Vector3 position) {
    Object().transform().SetLocalPosition(position);
}

platform::Vector3 TweenTarget::Rotation() const {
    return Object().transform().EulerAngles();
}

void TweenTarget::SetRotation(platform::Vector3 degrees) {
    Object().transform().SetEulerAngles(degrees);
}

platform::Vector3 TweenTarget::LocalRotation() const {
    return Object().transform().LocalEulerAngles();
}

void TweenTarget::SetLocalRotation(platform::Vector3 degrees) {
    Object().transform().SetLocalEulerAngles(degrees);
}

platform::Color TweenTarget::Color() const {
    // Logged on each call, so a colour tween on this base warns every time it reads or writes.
    platform::Log::Warning("Color is not supported by unspecified TweenTarget component on game object " +
                           Object().Name());
    return platform::Color::White();
}

void TweenTarget::SetColor(platform::Color) {
    platform::Log::Warning("Color is not supported by unspecified TweenTarget component on game object " +
                           Object().Name());
}

bool TweenTarget::Visible() const {
    return Object().ActiveSelf();
}

// Hiding the object does not by itself end its tweens: TweenManager::Update tests whether the
// component still exists, not whether its object is active.
void TweenTarget::SetVisible(bool visible) {
    Object().SetActive(visible);
}

// The manager finds targets by the address of their ITarget part, which *this converts to here and
// in the stop methods alike.
void TweenTarget::RunTween(std::shared_ptr<BaseTween> tween, TimeMode timeMode) {
    TweenManager::Instance().AddTween(*this, std::move(tween), timeMode);
}

void TweenTarget::StopTween(const BaseTween& tween) {
    TweenManager::Instance().RemoveTween(*this, tween);
}

// Stops one tween per call: with two tweens tagged 5, the one run first ends and the other goes
// on.
void TweenTarget::StopTween(int tag) {
    TweenManager::Instance().RemoveTween(*this, tag);
}

void TweenTarget::StopAllTweens() {
    TweenManager::Instance().RemoveTarget(*this);
}

void TweenTarget::OnDestroy() {
    TweenManager::Instance().RemoveTarget(*this);
}

}  // namespace Tween

/*
 * Builds the four stripes as slanted polygons and moves them in two phases. BuildSplash, run
 * through the registered asset, fills the controller's renderer pointers; AnimateIn wraps each
 * renderer in an action target and slides it to the screen's edge; AnimateOut turns the stripes
 * away on those same targets. AnimateIn therefore has to run before AnimateOut, and should be over
 * by then, since the turn relies on the pivots standing at the edges.
 */
#include "screens/gameplay/audience/SplashController.hpp"

#include "screens/gameplay/audience/call_action.hpp"
#include "game/root/actions/ActionDelay.hpp"
#include "game/root/actions/ActionEaseOf.hpp"
#include "game/root/actions/ActionBy.hpp"
#include "game/root/actions/ActionRendererTarget.hpp"
#include "game/root/actions/ActionSequence.hpp"
#include "game/root/actions/ActionTo.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneObject.hpp"
#include "ui/meshes/PolygonMesh.hpp"

#include <utility>
#include <vector>

namespace Alpha {
namespace {

using platform::Vector3;

constexpr float MoveSeconds = 0.5f;
constexpr float TurnSeconds = 0.5f;
constexpr float BackDelay = 0.2f;
constexpr float FrontDelay = 0.1f;

// Eased out: the stripe starts fast and settles gently at its goal.
std::unique_ptr<ActionInterval> MoveTo(Vector3 to) {
    return std::make_unique<ActionEaseExponentialOut>(std::make_unique<ActionPositionTo>(to, MoveSeconds));
}

// A relative turn, eased in, so it starts slowly and leaves fast.
std::unique_ptr<ActionInterval> Turn(float degrees) {
    return std::make_unique<ActionEaseExponentialIn>(std::make_unique<ActionRotateBy>(Vector3{0, 0, degrees}, TurnSeconds));
}

std::shared_ptr<IActionTarget> TargetOver(platform::MeshRenderer* renderer) {
    return std::make_shared<ActionMeshRendererTarget>(*renderer, true);
}

// Without a PolygonMesh the width counts as 0, and the stripe then starts with its pivot right at
// the edge.
float Width(const platform::MeshRenderer* stripe) {
    const PolygonMesh* mesh = stripe->Object().GetComponent<PolygonMesh>();
    return mesh != nullptr ? mesh->Size().x : 0.0f;
}

// Keeps z, which holds the front pair before the back pair.
void Place(platform::MeshRenderer* stripe, float x, float y) {
    platform::Transform& transform = stripe->Object().transform();
    transform.SetLocalPosition({x, y, transform.LocalPosition().z});
}

// One stripe: a slanted band drawn from its pivot towards the screen's middle (`side` +1 for
// a left stripe, -1 for a right one), so it turns away about the screen's edge.
platform::MeshRenderer* Stripe(platform::SceneObject& parent, const char* name, float side, float z, float width,
                               float low, float high, float rise, platform::Color color) {
    platform::SceneObject& object = platform::SceneObject::Create(name, &parent);
    object.transform().SetLocalPosition({0, 0, z});
    PolygonMesh& mesh = object.AddComponent<PolygonMesh>();
    std::vector<Vector3> outline{{0, low, 0}, {side * width, low + rise, 0}, {side * width, high + rise, 0}, {0, high, 0}};
    // Mirroring the outline reverses its winding, so two corners are swapped to restore it. With
    // width 420, low 60, high 330 and rise -40, the right stripe runs (0, 60), (0, 330), (-420,
    // 290), (-420, 20), counter-clockwise like the left one.
    if (side < 0) {
        std::swap(outline[1], outline[3]);
    }
    mesh.SetVertices(std::move(outline));
    mesh.SetColor(color);
    mesh.UpdateView();
    return mesh.Renderer();
}

void BuildSplash(platform::SceneObject& object) {
    SplashController& controller = object.AddComponent<SplashController>();
    // Deep crimson behind, the game's red in front; the front pair rises to the right, the
    // back pair the other way, so the middle shows a chevron of both.
    constexpr platform::Color back{0.545f, 0.063f, 0.047f};
    constexpr platform::Color front{0.957f, 0.184f, 0.106f};
    constexpr float width = 420.0f;
    // The rise applies to the inner end on both sides: a back stripe spans 60 to 330 at its pivot
    // and 20 to 290 inside, a front one 110 to 270 and 140 to 300.
    controller.BackLeft = Stripe(object, "BackLeft", 1, 0.0f, width, 60, 330, -40, back);
    controller.BackRight = Stripe(object, "BackRight", -1, 0.0f, width, 60, 330, -40, back);
    controller.FrontLeft = Stripe(object, "FrontLeft", 1, -0.1f, width, 110, 270, 30, front);
    controller.FrontRight = Stripe(object, "FrontRight", -1, -0.1f, width, 110, 270, 30, front);
}

}  // namespace

void SplashController::AnimateIn(std::function<void()> callBack) {
    _backLeftTarget = TargetOver(BackLeft);
    _backRightTarget = TargetOver(BackRight);
    _frontLeftTarget = TargetOver(FrontLeft);
    _frontRightTarget = TargetOver(FrontRight);
    // Each pivot starts one stripe width beyond its edge. If cx is 320 and the width 420, BackLeft
    // starts at x = -740 and its inner end lies at -320, just at the edge.
    const float cx = Help::ScreenCenter().x;
    Place(BackLeft, -cx - Width(BackLeft), -300);
    Place(BackRight, cx + Width(BackRight), -300);
    Place(FrontLeft, -cx - Width(FrontLeft), -240);
    Place(FrontRight, cx + Width(FrontRight), -240);
    transform().SetLocalScale({Help::TargetScreenScale().x, 1, 1});

    _frontLeftTarget->RunAction(MoveTo({-cx, 0, FrontLeft->Object().transform().LocalPosition().z}));
    _frontRightTarget->RunAction(MoveTo({cx, 0, FrontRight->Object().transform().LocalPosition().z}));
    // The back pair ends last, at 0.2 + 0.5 = 0.7 s, so the callback hangs on a back stripe.
    _backLeftTarget->RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ActionDelay>(BackDelay), MoveTo({-cx, 0, BackLeft->Object().transform().LocalPosition().z})));
    _backRightTarget->RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ActionDelay>(BackDelay), MoveTo({cx, 0, BackRight->Object().transform().LocalPosition().z}),
        CallAction(std::move(callBack))));
}

// The signs turn both sides outwards: +90 takes a left stripe's inner corner (420, 20) to (-20,
// 420), beyond the left edge, and -90 mirrors this on the right. Here the front pair ends last, at
// 0.1 + 0.5 = 0.6 s, so it carries the callback.
void SplashController::AnimateOut(std::function<void()> callBack) {
    _backLeftTarget->RunAction(std::shared_ptr<Action>(Turn(90)));
    _backRightTarget->RunAction(std::shared_ptr<Action>(Turn(-90)));
    _frontLeftTarget->RunAction(
        std::make_shared<ActionSequence>(std::make_unique<ActionDelay>(FrontDelay), Turn(90)));
    _frontRightTarget->RunAction(std::make_shared<ActionSequence>(std::make_unique<ActionDelay>(FrontDelay), Turn(-90),
                                                                  CallAction(std::move(callBack))));
}

// Has to run before Splash::Create looks the path up, or that splash plays without stripes.
void RegisterSplashAsset(platform::Resources& resources) {
    resources.RegisterSceneAsset(SplashController::ASSET_PATH, BuildSplash);
}

}  // namespace Alpha

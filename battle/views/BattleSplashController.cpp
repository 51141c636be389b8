/*
 * Builds the battle's intro picture from flat polygons and moves its four parts in and out.
 * Register stores a builder that adds this component to the asset's root and fills its four
 * renderers. AnimateIn wraps the renderers in action targets, places them off the screen and
 * starts them moving; AnimateOut runs on the same targets and uses the sword distance AnimateIn
 * worked out, so AnimateIn must come first. If the parts or targets are missing, both call the
 * callback at once, so the battle's sequence does not stall.
 */
#include "battle/views/BattleSplashController.hpp"

#include "battle/views/action_steps.hpp"
#include "battle/views/battle_effects.hpp"
#include "game/root/actions/ActionDelay.hpp"
#include "game/root/actions/ActionEaseOf.hpp"
#include "game/root/actions/ActionRendererTarget.hpp"
#include "game/root/actions/ActionSequence.hpp"
#include "game/root/actions/ActionTo.hpp"
#include "game/root/actions/ActionUnion.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "ui/Audio.hpp"
#include "ui/Palette.hpp"
#include "ui/meshes/PolygonMesh.hpp"

namespace Alpha {

namespace {

using platform::Vector3;

// Elastic period of the swords' swing.
constexpr float SwingPeriod = 0.8f;
// The swords' resting height and tilt.
constexpr float SwordsY = 20.0f;
constexpr float SwordTilt = 35.0f;

// A band that widens towards the middle of the screen, from x 0 to x 360.
std::vector<Vector3> RayOutline() {
    // The band is 68 high at x 0 and 172 at x 360. Its origin lies on the narrow end, which is
    // therefore the point it is placed by and turns about.
    return {{0, -34, 0}, {360, -86, 0}, {360, 86, 0}, {0, 34, 0}};
}

// A sword standing on its hilt's centre, tip up: blade, guard, grip and pommel.
std::vector<Vector3> SwordOutline() {
    // The outline is symmetric about x 0 and runs from the tip down the right side and up the
    // left. y 0 is the guard's upper edge, so tilt and rotation turn the sword about that point.
    return {{0, 190, 0},    {14, 160, 0},  {14, 0, 0},    {46, 0, 0},   {46, -16, 0}, {9, -16, 0},
            {9, -70, 0},    {16, -70, 0},  {16, -88, 0},  {-16, -88, 0}, {-16, -70, 0}, {-9, -70, 0},
            {-9, -16, 0},   {-46, -16, 0}, {-46, 0, 0},   {-14, 0, 0},   {-14, 160, 0}};
}

// The new object is a child of `root`, which keeps the parts together when the root moves. Colour
// and outline are set before UpdateView, and the renderer is taken after it.
platform::MeshRenderer* AddPolygon(platform::SceneObject& root, const char* name, std::vector<Vector3> outline,
                                   platform::Color color, Vector3 at, float tilt) {
    platform::SceneObject& object = platform::SceneObject::Create(name, &root);
    object.transform().SetLocalPosition(at);
    object.transform().SetLocalEulerAngles({0, 0, tilt});
    auto& polygon = object.AddComponent<PolygonMesh>();
    polygon.SetColor(color);
    polygon.SetVertices(std::move(outline));
    polygon.UpdateView();
    return polygon.Renderer();
}

// The width before any scaling, 360 for RayOutline. Without a PolygonMesh it is 0, and the ray
// then starts right at the screen's edge.
float RayWidth(platform::MeshRenderer& ray) {
    const PolygonMesh* polygon = ray.Object().GetComponent<PolygonMesh>();
    return polygon != nullptr ? polygon->Size().x : 0.0f;
}

}  // namespace

void BattleSplashController::Register(platform::Resources& resources) {
    resources.RegisterSceneAsset(Asset, [](platform::SceneObject& root) {
        auto& splash = root.AddComponent<BattleSplashController>();
        // The four parts have different z values, from 0.2 for this ray to -0.2 for the right
        // sword, so they overlap in a fixed order with the swords in front of the rays.
        splash.LeftRay = AddPolygon(root, "LeftRay", RayOutline(), Palette::MoneyGreen, {0, 0, 0.2f}, 0);
        splash.RightRay = AddPolygon(root, "RightRay", RayOutline(), Palette::Red, {0, 0, 0.1f}, 0);
        const platform::Color steel{0.86f, 0.89f, 0.93f, 1};
        // The swords get opposite tilts, -35 and 35 degrees, at the same x and y, so the blades
        // cross.
        splash.LeftSword = AddPolygon(root, "LeftSword", SwordOutline(), steel, {0, SwordsY, -0.1f}, -SwordTilt);
        splash.RightSword = AddPolygon(root, "RightSword", SwordOutline(), steel, {0, SwordsY, -0.2f}, SwordTilt);
    });
}

void BattleSplashController::AnimateIn(std::function<void()> callBack) {
    if (LeftRay == nullptr || RightRay == nullptr || LeftSword == nullptr || RightSword == nullptr) {
        if (callBack) {
            callBack();
        }
        return;
    }
    _leftSwordTarget = std::make_shared<ActionMeshRendererTarget>(*LeftSword, true);
    _rightSwordTarget = std::make_shared<ActionMeshRendererTarget>(*RightSword, true);
    _leftRayTarget = std::make_shared<ActionMeshRendererTarget>(*LeftRay, true);
    _rightRayTarget = std::make_shared<ActionMeshRendererTarget>(*RightRay, true);
    _halfScreenWidth = Help::TargetScreenCenter().x;
    // The extra 150 takes the swords past the screen's edge: half a width of 400 gives an offset
    // of 550.
    _swordsOffset = _halfScreenWidth + 150.0f;

    // The resting places are read before the swords are moved away, because the actions below
    // bring them back to this y and z. With an offset of 550 the left sword goes from y 20 to -530
    // and starts at x -550.
    const Vector3 left = _leftSwordTarget->Position();
    const Vector3 right = _rightSwordTarget->Position();
    _leftSwordTarget->SetPosition({-_swordsOffset, left.y - _swordsOffset, left.z});
    _rightSwordTarget->SetPosition({_swordsOffset, right.y - _swordsOffset, right.z});
    const float scale = Help::TargetScreenScale().x;
    const float leftZ = _leftRayTarget->Position().z;
    const float rightZ = _rightRayTarget->Position().z;
    // The ray starts a full scaled width outside the edge. With half a width of 400 and scale 1
    // that is -400 - 360 = -760, so its wide end just touches the left edge.
    _leftRayTarget->SetPosition({-_halfScreenWidth - RayWidth(*LeftRay) * scale, -240, leftZ});
    _rightRayTarget->SetPosition({_halfScreenWidth + RayWidth(*RightRay) * scale, -240, rightZ});
    _leftRayTarget->SetScale({scale, 1, 1});
    // A negative x scale mirrors the ray, so it reaches from the right edge towards the middle.
    _rightRayTarget->SetScale({-scale, 1, 1});

    _leftRayTarget->RunAction(std::make_shared<ActionEaseExponentialOut>(
        std::make_unique<ActionPositionTo>(Vector3{-_halfScreenWidth, 0, leftZ}, 0.5f)));
    _rightRayTarget->RunAction(std::make_shared<ActionEaseExponentialOut>(
        std::make_unique<ActionPositionTo>(Vector3{_halfScreenWidth, 0, rightZ}, 0.5f)));
    // Both swords wait 0.3 s and swing for 0.5 s. They arrive together at 0.8 s, so the callback
    // on the right one serves for both.
    _leftSwordTarget->RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ActionDelay>(0.3f),
        std::make_unique<ActionEaseElasticOut>(std::make_unique<ActionPositionTo>(Vector3{0, left.y, left.z}, 0.5f),
                                               SwingPeriod)));
    _rightSwordTarget->RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ActionDelay>(0.3f),
        std::make_unique<ActionEaseElasticOut>(std::make_unique<ActionPositionTo>(Vector3{0, right.y, right.z}, 0.5f),
                                               SwingPeriod),
        CallStep([callBack = std::move(callBack)] {
            if (callBack) {
                callBack();
            }
        })));
    // Plays as the rays set off, not after the swords' delay.
    PlayBattleSound(Audio::SplashInSfx);
}

void BattleSplashController::AnimateOut(float delay, std::function<void()> callBack) {
    // AnimateIn makes all four targets together, so testing one is enough.
    if (_leftRayTarget == nullptr) {
        if (callBack) {
            callBack();
        }
        return;
    }
    // The rays turn in opposite directions about their narrow ends, which rest on the screen's
    // edges.
    _leftRayTarget->RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ActionDelay>(delay),
        std::make_unique<ActionEaseExponentialIn>(std::make_unique<ActionRotateBy>(Vector3{0, 0, 90}, 0.5f))));
    _rightRayTarget->RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ActionDelay>(delay),
        std::make_unique<ActionEaseExponentialIn>(std::make_unique<ActionRotateBy>(Vector3{0, 0, -90}, 0.5f))));
    // The turn takes 0.7 s and the slide 0.5 s, so the union lasts 0.7 s; with the 0.3 s wait the
    // sword is done 1 s after `delay`.
    _leftSwordTarget->RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ActionDelay>(delay + 0.3f),
        std::make_unique<ActionEaseExponentialIn>(
            std::make_unique<ActionUnion>(std::make_unique<ActionRotateBy>(Vector3{0, 0, 90}, 0.7f),
                                          std::make_unique<ActionPositionBy>(Vector3{-_swordsOffset, 0, 0}, 0.5f)))));
    // The root is the object Register filled, reached through the sword's parent; it is null if
    // the sword has no parent.
    platform::Transform* root = RightSword->Object().transform().Parent();
    _rightSwordTarget->RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ActionDelay>(delay + 0.3f), CallStep([] { PlayBattleSound(Audio::SplashOutSfx); }),
        std::make_unique<ActionEaseExponentialIn>(
            std::make_unique<ActionUnion>(std::make_unique<ActionRotateBy>(Vector3{0, 0, -90}, 0.7f),
                                          std::make_unique<ActionPositionBy>(Vector3{_swordsOffset, 0, 0}, 0.5f))),
        CallStep([root, callBack = std::move(callBack)] {
            if (root != nullptr) {
                // Pushes the whole splash 5 back in z before the callback, so what follows is not
                // covered by it.
                root->SetLocalPosition(root->LocalPosition() + Vector3{0, 0, 5});
            }
            if (callBack) {
                callBack();
            }
        })));
}

}  // namespace Alpha

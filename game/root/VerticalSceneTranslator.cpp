/*
 * Plays the scene change as one action sequence on the old scene's root: wait, slide down, then
 * the completion step. The root is first moved forward in depth and given a shadow, so both are in
 * place before the sequence runs.
 */
#include "game/root/VerticalSceneTranslator.hpp"

#include "game/root/scene_shadow.hpp"
#include "game/root/screen_metrics.hpp"
#include "game/root/actions/ActionBy.hpp"
#include "game/root/actions/ActionDelay.hpp"
#include "game/root/actions/ActionEaseOf.hpp"
#include "game/root/actions/ActionSequence.hpp"
#include "game/root/actions/ActionTransformTarget.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneAsset.hpp"
#include "platform/io/Log.hpp"

namespace Alpha {

void VerticalSceneTranslator::AnimateTranslation() {
    platform::SceneObject* old = OldScene.Get();
    // Without an old scene there is nothing to slide, so the base class handles the change.
    if (old == nullptr) {
        SceneTranslator::AnimateTranslation();
        return;
    }
    const platform::Vector3 visible = Help::TargetScreenSize();
    platform::Transform& root = old->transform();
    platform::Vector3 position = root.LocalPosition();
    position.z += Z_OFFSET;
    root.SetLocalPosition(position);

    // Loaded after the depth shift because the shadow's z is taken from the shifted root. A
    // missing asset costs only the shadow; the slide still runs.
    if (const auto asset = platform::Engine::Get().Resources().Load<platform::SceneAsset>(SceneShadowAsset)) {
        platform::SceneObject& shadow = asset->Instantiate(old);
        shadow.transform().SetPosition(
            {Help::ScreenSize().x / 2.0f, Help::TargetScreenMax().y, root.Position().z + 1.0f});
        shadow.transform().SetLocalScale({visible.x, 1.0f, 0.0f});
    } else {
        platform::Log::Error(std::string("Scene switch: the scene asset '") + SceneShadowAsset + "' is missing");
    }

    // The slide covers the visible height plus the strip: with a visible height of 1000, y changes
    // by -62 - 1000 = -1062. Its z delta of 0 keeps the depth shift.
    auto target = std::make_shared<ActionTransformTarget>(root, true);
    target->RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ActionDelay>(_delay),
        std::make_unique<ActionEaseExponentialInOut>(
            std::make_unique<ActionPositionBy>(0.0f, -ShadowHeight - visible.y, 0.0f, SlideSeconds)),
        Completion()));
}

}  // namespace Alpha

/*
 * Makes simple card views in place of the battle's and notes the arguments of each request, so a
 * test can read back which card was asked for.
 */
#include "tests/screens/RecordedCardViews.hpp"

#include "game/root/screen_metrics.hpp"
#include "platform/engine/SceneObject.hpp"
#include "ui/Atlases.hpp"
#include "ui/controls/KSprite.hpp"

#include <string>

namespace Alpha::test {

// The earlier factory is remembered before this one takes its place, and the destructor puts it
// back. Nested recorders must therefore end in reverse order, or a dead one would be installed
// again.
RecordedCardViews::RecordedCardViews() : _previous(ICardViews::Installed()) {
    ICardViews::Install(this);
}

RecordedCardViews::~RecordedCardViews() {
    ICardViews::Install(_previous);
}

KGUI& RecordedCardViews::CreateView(CardType type, bool battle, bool available, int sortingLayer, bool restoreEffects,
                                   bool forceUnlock) {
    (void)restoreEffects;
    (void)forceUnlock;
    const std::string name(CardTypeName(type));
    platform::SceneObject& object = platform::SceneObject::Create(name);
    object.SetLayer(sortingLayer);
    object.transform().SetPosition(Help::ScreenCenter() + platform::Vector3{0.0f, 50.0f, -10.0f});
    KSprite& face = object.AddComponent<KSprite>();
    face.Load(Atlases::Cards, name);
    _made.push_back({type, battle, available, sortingLayer});
    return face;
}

}  // namespace Alpha::test

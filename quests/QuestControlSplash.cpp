/*
 * Plays a one-shot reward splash. Load builds the veil, coins and labels fully transparent, and
 * Show then starts the actions that reveal them. Load(reward) has to run before Show, because Show
 * walks the coin list it filled and SetColor writes to the labels it made. Each coin runs its own
 * sequence while the splash runs a separate fade, so the two are matched by their timings alone
 * and not by a signal between them.
 */
#include "quests/QuestControlSplash.hpp"

#include "core/LangLibrary.hpp"
#include "core/random.hpp"
#include "game/root/actions/ActionCallFunc.hpp"
#include "game/root/actions/ActionDelay.hpp"
#include "game/root/actions/ActionEaseOf.hpp"
#include "game/root/actions/ActionOpacityTo.hpp"
#include "game/root/actions/ActionSequence.hpp"
#include "game/root/actions/ActionTo.hpp"
#include "game/root/actions/ActionUnion.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "platform/engine/destroy.hpp"
#include "quests/panel_parts.hpp"
#include "quests/upper_text.hpp"
#include "ui/Atlases.hpp"
#include "ui/Palette.hpp"
#include "ui/animations/Animations.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/child_control.hpp"
#include "ui/meshes/RectMesh.hpp"

#include <memory>
#include <string>

namespace Alpha {
namespace {

using platform::Vector3;

// Alpha is 0 so that the veil starts invisible; SetColor later changes the alpha and keeps these
// three channels.
constexpr platform::Color Veil{50.0f / 255.0f, 26.0f / 255.0f, 80.0f / 255.0f, 0.0f};

// A whole number in [-max, max); 0 on a screen too small to scatter over.
int Scatter(int max) {
    // With max at 0 or below the range would be empty or reversed, so the generator is not called
    // and no draw is used up.
    return max > 0 ? Help::Random().Next(-max, max) : 0;
}

// The bounds are strict: a coin at x = 200 already counts as outside, and so does (150, 120),
// because one coordinate beyond its bound is enough.
bool InCentralBox(int x, int y) {
    return x > -200 && x < 200 && y > -100 && y < 100;
}



}  // namespace

void QuestControlSplash::Load(std::int32_t reward) {
    _reward = reward;
    platform::SceneObject& splash = Object();
    platform::SceneObject& back = platform::SceneObject::Create("back");
    back.SetParent(&splash, false);
    _back = &back.AddComponent<RectMesh>();
    const Vector3 extents = Help::TargetScreenSize();
    _back->Build({extents.x, extents.y}, Veil);

    const Vector3 screen = Help::ScreenSize();
    // Half the screen, since draws are symmetric around 0, less a margin of 30. A width of 1280
    // gives 610, so x falls in -610..609.
    const int maxX = static_cast<int>(screen.x / 2 - 30);
    const int maxY = static_cast<int>(screen.y / 2 - 30);
    for (std::int32_t i = 0; i < reward; ++i) {
        int x = 0;
        int y = 0;
        for (int tries = 0; tries < MAX_PLACEMENT_TRIES; ++tries) {
            x = Scatter(maxX);
            y = Scatter(maxY);
            if (!InCentralBox(x, y)) {
                break;
            }
        }
        KSprite& coin = AddChildControl<KSprite>(splash, "coin",
                                                 {static_cast<float>(x), static_cast<float>(y), -1.1f});
        coin.Load(Atlases::Gameplay, "CoinsIcon");
        coin.SetColor(Palette::WhiteTransparent);
        // The position in this list is the coin's index in Show, which sets its delay.
        _coins.push_back(&coin);
    }

    _rewardValue = &AddLabel(splash, "value", {0.0f, 30.0f, -0.1f}, "Fonts/Stavrel", 80,
                             {Palette::LightGold.r, Palette::LightGold.g, Palette::LightGold.b, 0.0f});
    _rewardValue->SetText(std::to_string(reward));
    _rewardText = &AddLabel(splash, "value", {0.0f, -40.0f, -0.1f}, "Fonts/Stavrel", 30, Palette::WhiteTransparent);
    _rewardText->SetText(UpperText(LangLibrary::GetText("QuestControl.QuestCompleted")));
    KGUI::Load();
}

void QuestControlSplash::SetColor(platform::Color color) {
    _color = color;
    // Load sets the veil and both labels in one call, so this single test covers the labels too.
    // An alpha of 0.5 gives the veil 0.4 and the texts 0.5; coins are left to their own actions.
    if (_back != nullptr) {
        const platform::Color veil = _back->Color();
        _back->SetColor({veil.r, veil.g, veil.b, color.a * 0.8f});
        SetAlpha(*_rewardValue, color.a);
        SetAlpha(*_rewardText, color.a);
    }
}

void QuestControlSplash::Show(Vector3 from, Vector3 to, std::function<void()> callback) {
    const float flightZ = transform().Position().z - 1.1f;
    for (std::size_t i = 0; i < _coins.size(); ++i) {
        KSprite& coin = *_coins[i];
        const float delay = 0.01f * static_cast<float>(i) + 0.5f;
        // Has to be read before SetPosition moves the coin to the chest, as it is the place the
        // coin returns to.
        const Vector3 scattered = coin.transform().Position();
        coin.SetActionsLocalMode(false);
        coin.SetPosition({from.x, from.y, flightZ});
        // The coin may be gone by the time the sequence reaches its call, so the lambda holds a
        // weak handle and skips a coin that no longer exists.
        platform::WeakHandle<KSprite> handle(coin);
        const Vector3 landing{to.x, to.y, flightZ};
        coin.RunAction(std::make_shared<ActionSequence>(
            std::make_unique<ActionUnion>(
                std::make_unique<ActionEaseExponentialOut>(std::make_unique<ActionOpacityTo>(1.0f, 0.2f)),
                std::make_unique<ActionEaseExponentialOut>(std::make_unique<ActionPositionTo>(scattered, 0.5f))),
            std::make_unique<ActionCallFunc>([handle, landing, delay](IActionTarget*) {
                if (KSprite* flying = handle.Get()) {
                    Animations::FlyToBar(*flying, landing, delay);
                }
            })));
    }

    SetColor(Palette::WhiteTransparent);
    platform::SceneObject* own = &Object();
    // The hold grows by 0.01 s a star, the same step as the coins' delays, so later coins get
    // their time. For 50 stars it is 1.2 s, and with both fades the run takes 2.2 s.
    RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ActionEaseExponentialOut>(std::make_unique<ActionOpacityTo>(1.0f, 0.5f)),
        std::make_unique<ActionDelay>(0.01f * static_cast<float>(_reward) + 0.7f),
        std::make_unique<ActionEaseExponentialIn>(std::make_unique<ActionOpacityTo>(0.0f, 0.5f)),
        std::make_unique<ActionCallFunc>([own, callback = std::move(callback)](IActionTarget*) {
            // From here on the lambda uses its own captures and no member of the splash, whose
            // object is being destroyed.
            platform::Destroy(own);
            if (callback) {
                callback();
            }
        })));
}

}  // namespace Alpha

/*
 * Builds the drawn pieces of the card sheet and runs their animations, as free functions that keep
 * no state between calls. A piece is created under a parent the caller gives and is animated
 * afterwards by a second call, as CreateNewCardBanner comes before GrowBanner and LaunchConfetti.
 * Steps that follow an animation are callbacks placed at the end of its action sequence. The
 * callbacks made here that touch an object again hold it by a weak handle, since the sheet may be
 * gone when they run.
 */
#include "cards/dialogs/card_sheet_parts.hpp"

#include "battle/views/action_steps.hpp"
#include "battle/views/card_face_rules.hpp"
#include "core/LangLibrary.hpp"
#include "core/cards/CardData.hpp"
#include "core/cards/CardsLibrary.hpp"
#include "game/root/actions/ActionDelay.hpp"
#include "game/root/actions/ActionEaseOf.hpp"
#include "game/root/actions/ActionRepeatForever.hpp"
#include "game/root/actions/ActionScaleTo.hpp"
#include "game/root/actions/ActionSequence.hpp"
#include "game/root/actions/ActionTo.hpp"
#include "game/root/actions/ActionUnion.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneAsset.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/io/Log.hpp"
#include "screens/shell/confetti.hpp"
#include "screens/shell/format_text.hpp"
#include "ui/Atlases.hpp"
#include "ui/Palette.hpp"
#include "ui/controls/KSlicedSprite.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/child_control.hpp"
#include "ui/effects/ParticleAutodestroy.hpp"

#include <array>
#include <optional>

namespace Alpha {
namespace {

using platform::Vector3;

// Indexed by faction, 0 to 5. CreateCardRays clamps to this range, so the array and that clamp
// have to grow together.
constexpr std::array<platform::Color, 6> RayTints{{
    {0.753f, 0.808f, 0.992f},
    {0.553f, 0.859f, 0.431f},
    {0.745f, 0.906f, 0.396f},
    {0.835f, 0.718f, 0.878f},
    {0.737f, 0.91f, 0.886f},
    {0.988f, 0.957f, 0.867f},
}};

// Decides which abilities get numbers in AbilityLine: one without a case here is shown with its
// plain text.
std::optional<CardType> SummonedToken(Ability ability) {
    switch (ability) {
        case Ability::SoldierSummon:
            return CardType::SoldierToken;
        case Ability::BombSummon:
            return CardType::BombToken;
        case Ability::ReleaseBikers:
            return CardType::BikerToken;
        case Ability::ReleaseLikes:
            return CardType::LikeToken;
        default:
            return std::nullopt;
    }
}

}  // namespace

platform::SceneObject* CreateEffect(const char* path, platform::SceneObject& parent, Vector3 local) {
    const auto asset = platform::Engine::Get().Resources().Load<platform::SceneAsset>(path);
    if (asset == nullptr) {
        platform::Log::Error(std::string("The effect \"") + path + "\" is missing");
        return nullptr;
    }
    platform::SceneObject& effect = asset->Instantiate();
    // The parent is set before the position, because `local` is measured from the parent.
    effect.SetParent(&parent, false);
    effect.transform().SetLocalPosition(local);
    effect.SetLayerRecursively(parent.Layer());
    return &effect;
}

namespace {

// A one-shot burst by path as a child of `parent`; `ended` when it removed itself.
platform::SceneObject* Burst(platform::SceneObject& parent, const char* path, std::function<void()> ended) {
    platform::SceneObject* created = CreateEffect(path, parent, {0, 0, -0.1f});
    // Without the asset `ended` is not called, so whatever is chained on it does not run either.
    if (created == nullptr) {
        return nullptr;
    }
    platform::SceneObject& burst = *created;
    // An effect that already carries the component keeps it, so there is one component to take the
    // callback.
    ParticleAutodestroy* autodestroy = burst.GetComponent<ParticleAutodestroy>();
    if (autodestroy == nullptr) {
        autodestroy = &burst.AddComponent<ParticleAutodestroy>();
    }
    if (ended) {
        autodestroy->DestroyCallback.Add(std::move(ended));
    }
    return &burst;
}

}  // namespace

KGUI& CreateCardRays(platform::SceneObject& parent, int faction, int layer) {
    KGUI& rays = AddChildControl<KGUI>(parent, "Rays", {});
    rays.Object().SetLayer(layer);
    // A faction outside the table takes the nearest tint: -1 gives the first and 7 the last.
    const platform::Color tint = RayTints[static_cast<std::size_t>(std::clamp(faction, 0, 5))];
    for (int j = 0; j < 8; ++j) {
        KSprite& ray = AddChildControl<KSprite>(rays.Object(), std::to_string(j), {});
        ray.Object().SetLayer(layer);
        ray.Load(Atlases::Cards, "Ray");
        // Drawn with the sheet's parts, in front of the sheet and behind the art.
        ray.SetSortingOrder(1);
        ray.SetColor(tint);
        // Eight steps of 45 degrees close the circle: ray 0 stands at 0, ray 3 at 135 and ray 7 at
        // 315.
        ray.transform().SetLocalEulerAngles({0, 0, 45.0f * static_cast<float>(j)});
    }
    rays.Load();
    return rays;
}

void StartRaysTurning(KGUI& rays) {
    rays.SetActionsLocalMode(true);
    // The turn is relative, so each repeat goes on from where the last one ended; a full circle
    // takes four of them, 6 s.
    rays.RunAction(std::make_shared<ActionRepeatForever>(std::make_unique<ActionRotateBy>(Vector3{0, 0, -90}, 1.5f)));
}

std::string AbilityLine(Ability ability, int level) {
    const std::string text = LangLibrary::GetText("Ability." + std::string(AbilityName(ability)));
    const std::optional<CardType> token = SummonedToken(ability);
    if (!token) {
        return text;
    }
    // The token's enum value is its row in the card table, so the two must stay in the same order.
    const CardData& row = CardsLibrary::Cards()[static_cast<std::size_t>(*token)];
    // Levels count from 1 and the arrays from 0: level 3 reads index 2, level 0 is read as level
    // 1, and a level above LevelCount reads the last entry.
    const auto at = static_cast<std::size_t>(std::clamp(level, 1, CardData::LevelCount) - 1);
    return FormatText(text, {std::to_string(row.HP[at]), std::to_string(row.ATK[at])});
}

KSprite* AbilityIcon(Ability ability, KText& line, int layer) {
    // The abilities with a face icon have a big one for the sheet.
    if (!HasFaceIcon(ability)) {
        return nullptr;
    }
    // As a child of the line the icon moves with the text. It starts at the line's origin, and
    // placing it is left to the caller.
    KSprite& icon = AddChildControl<KSprite>(line.Object(), "Icon", {});
    icon.Object().SetLayer(layer);
    icon.Load(Atlases::Cards, std::string(AbilityName(ability)) + "Big");
    return &icon;
}

platform::SceneObject& CreateNewCardBanner(platform::SceneObject& parent, Vector3 local, int layer) {
    KSlicedSprite& banner = AddChildControl<KSlicedSprite>(parent, "NewCard", local);
    banner.Object().SetLayer(layer);
    banner.SetBorder(0.5f, 0.5f, 0.5f, 0.5f);
    banner.Load(Atlases::Gameplay, "Rect");
    banner.SetColor(Palette::Red);
    KText& text = AddChildControl<KText>(banner.Object(), "Text", {0, -3, -0.1f});
    text.Object().SetLayer(layer);
    text.FontPath = "Fonts/Stavrel";
    text.SetFontSize(46);
    text.SetColor(platform::Color::White());
    text.SetText(LangLibrary::GetText("Cards.NewCard"));
    text.Load();
    // The text is measured only after its font, size and words are set and loaded, as the banner
    // is fitted around it. A text 200 wide would need 260 and gets the minimum of 350; one 400
    // wide gets 460.
    const platform::Vector2 size = text.Size();
    banner.SetSize({std::max(size.x + 60, 350.0f), size.y + 50});
    // Zero height keeps the banner unseen until GrowBanner scales it to 1.
    banner.transform().SetLocalScale({1, 0, 1});
    return banner.Object();
}

void GrowBanner(platform::SceneObject& banner, std::function<void()> grown) {
    KSlicedSprite* sprite = banner.GetComponent<KSlicedSprite>();
    if (sprite == nullptr) {
        return;
    }
    sprite->RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ActionEaseExponentialOut>(std::make_unique<ActionScaleTo>(1.0f, 0.7f)),
        CallStep(std::move(grown))));
}

// The confetti starts 100 below the banner and 3 behind it. After half a second it jumps 25
// towards the viewer in no time, which leaves it 22 in front of the banner.
platform::SceneObject* LaunchConfetti(platform::SceneObject& banner, int layer) {
    platform::SceneObject* confetti =
        CreateConfetti(banner.transform().Position() + Vector3{0, -100, 3}, layer);
    if (confetti == nullptr) {
        return nullptr;
    }
    // The confetti object gets a KGUI of its own so that it can run actions.
    KGUI& mover = confetti->AddComponent<KGUI>();
    mover.RunAction(std::make_shared<ActionSequence>(std::make_unique<ActionDelay>(0.5f),
                                                     std::make_unique<ActionPositionBy>(Vector3{0, 0, -25}, 0.0f)));
    return confetti;
}

void KeepConfettiFalling(platform::SceneObject& confetti) {
    confetti.SetLayerRecursively(0);
    platform::Transform& at = confetti.transform();
    // Tells whether the jump from LaunchConfetti has been made. With the banner at z 0, confetti
    // still at 3 is moved to -22 now, while confetti already at -22 stays where it is.
    if (at.Position().z > -10) {
        at.SetPosition(at.Position() + Vector3{0, 0, -25});
    }
}

// The release is started by the end of the charge, so it plays only if the charge effect exists
// and the icon is still there when the charge removes itself.
void PlayChargeAndRelease(platform::SceneObject& icon) {
    const platform::WeakHandle<platform::SceneObject> handle(&icon);
    Burst(icon, "Particles/Charge", [handle] {
        if (platform::SceneObject* alive = handle.Get()) {
            Burst(*alive, "Particles/Release", {});
        }
    });
}

void ShowCopyIcon(KSprite& icon, std::function<void()> shown) {
    // Colour and scale run together in the union, so `shown` comes 2.5 s after the call.
    icon.RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ActionDelay>(2.0f),
        std::make_unique<ActionEaseExponentialOut>(std::make_unique<ActionUnion>(
            std::make_unique<ActionColorTo>(platform::Color::White(), 0.5f), std::make_unique<ActionScaleTo>(1.0f, 0.5f))),
        CallStep(std::move(shown))));
}

void MoveRankOnto(KSprite& next, KSprite& rank, std::function<void()> moved) {
    // The target is a world position, because the two badges need not share a parent; local mode
    // would send the badge elsewhere.
    next.SetActionsLocalMode(false);
    // Read once, at the call: a badge that moves later is not followed. The -0.5 puts the new rank
    // in front of the old one.
    const Vector3 target = rank.transform().Position() + Vector3{0, 0, -0.5f};
    const platform::WeakHandle<KSprite> old(&rank);
    // The swell takes 0.3 s, the flight 0.7 s and the bounce 0.4 s. The old rank starts to fade at
    // 1 s, when it is already covered, and `moved` runs at 1.4 s.
    next.RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ActionEaseExponentialIn>(std::make_unique<ActionScaleTo>(1.2f, 0.3f)),
        std::make_unique<ActionEaseExponentialOut>(std::make_unique<ActionPositionTo>(target, 0.7f)), CallStep([old] {
            if (KSprite* fading = old.Get()) {
                fading->RunAction(std::make_shared<ActionColorTo>(Palette::WhiteTransparent, 0.3f));
            }
        }),
        std::make_unique<ActionEaseBounceOut>(std::make_unique<ActionScaleTo>(1.0f, 0.4f)), CallStep(std::move(moved))));
}

// The sprite's whole object is destroyed, children included, `delay` plus 0.5 s after the call.
// Callers must not keep a plain pointer to it beyond that.
void FadeAndDestroy(KSprite& sprite, float delay) {
    const platform::WeakHandle<KSprite> handle(&sprite);
    sprite.RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ActionDelay>(delay), std::make_unique<ActionColorTo>(Palette::WhiteTransparent, 0.5f),
        CallStep([handle] {
            if (KSprite* gone = handle.Get()) {
                platform::Destroy(&gone->Object());
            }
        })));
}

}  // namespace Alpha

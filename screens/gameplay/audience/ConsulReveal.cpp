/*
 * Shows on a petition's two answer buttons what each answer does to reputations, and handles the
 * star coin that one of them may hide. ShowHints and AnimateStar both reach the star through
 * LoadStar, which builds it at most once, so a star already revealed is the one that flies. Hints
 * and star are built as children of the petition's buttons; the flight detaches the star and its
 * closing step destroys it and clears the pointer.
 */
#include "screens/gameplay/audience/ConsulReveal.hpp"

#include "core/world/Region.hpp"
#include "game/root/actions/ActionTo.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "screens/gameplay/Gameplay.hpp"
#include "screens/gameplay/audience/QuestionControl.hpp"
#include "screens/gameplay/audience/ReputationHint.hpp"
#include "screens/gameplay/audience/touch_and_sound.hpp"
#include "ui/Atlases.hpp"
#include "ui/Palette.hpp"
#include "ui/animations/Animations.hpp"
#include "ui/controls/KSimpleButton.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/child_control.hpp"

#include <cstdint>
#include <memory>
#include <utility>

namespace Alpha {
namespace {

// The star fades in as long as the petition does.
constexpr float FadeInSeconds = 0.5f;
constexpr const char* MoneySfx = "Audio/SFX/ui_money_increase";

}  // namespace

void ConsulReveal::ShowHints() {
    Region* region = _petition._region;
    // _yesHint stands for both hints, since they are built together. A petition without a region
    // skips them but can still show its star.
    if (region != nullptr && _yesHint == nullptr) {
        const Alpha::Question& question = _petition._question;
        _yesHint = &AddChildControl<ReputationHint>(_petition._yesButton->Object(),
                                                    ReputationHint::ObjectName, {0, 95, -2});
        _yesHint->Create(*region, question.Positive.Reputation);
        _noHint = &AddChildControl<ReputationHint>(_petition._noButton->Object(), ReputationHint::ObjectName,
                                                   {0, 95, -2});
        _noHint->Create(*region, question.Negative.Reputation);
    }
    LoadStar();
    if (_star != nullptr) {
        _star->SetColor(Palette::WhiteTransparent);
        _star->RunAction(std::make_shared<ActionColorTo>(platform::Color::White(), FadeInSeconds));
    }
}

void ConsulReveal::LoadStar() {
    const std::uint8_t position = _petition._starPosition;
    if (_star != nullptr || position == QuestionControl::NO_STAR) {
        return;
    }
    KSimpleButton& holder =
        position == QuestionControl::STAR_YES ? *_petition._yesButton : *_petition._noButton;
    _star = &AddChildControl<KSprite>(holder.Object(), "Star", {75 - Help::ScreenCenter().x, 0, -0.01f});
    _star->SetSortingOrder(1);
    _star->Load(Atlases::Gameplay, "CoinsIcon");
}

void ConsulReveal::AnimateStar(std::function<void()> callback) {
    LoadStar();
    if (_star == nullptr) {
        callback();
        return;
    }
    KSprite* star = _star;
    // Without a Gameplay instance the target is the star's own position, so the flight is still
    // started and the callback still handed over.
    const platform::Vector3 bar = Gameplay::Instance() != nullptr ? Gameplay::Instance()->CoinsPosition()
                                                                  : star->transform().Position();
    // The closing step writes _star through this, so this object must outlive both the flight and
    // the callback, which runs before the star is destroyed.
    Animations::FlyToBar(
        *star, bar, 0.6f, [star] { star->Object().SetParent(nullptr, true); },
        [this, star, callback = std::move(callback)] {
            callback();
            PlayOnce(MoneySfx);
            platform::Destroy(&star->Object());
            _star = nullptr;
        });
}

}  // namespace Alpha

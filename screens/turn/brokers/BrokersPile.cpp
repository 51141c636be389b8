/*
 * Keeps the pile as a list of sprites from bottom to top, which the board grows or shrinks while
 * Update moves the banknotes above it. Load has to run first, since the other calls use the bar
 * back and the top pack it sets up. Trimming and removing leave at least one pack, so the top pack
 * can be read without a check. While the sign pointer is set the banknotes are hidden and Update
 * does nothing.
 */
#include "screens/turn/brokers/BrokersPile.hpp"

#include "core/random.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/Transform.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "platform/engine/destroy.hpp"
#include "ui/Atlases.hpp"
#include "ui/animations/Animations.hpp"
#include "ui/controls/KSlicedSprite.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/child_control.hpp"

#include <algorithm>
#include <string>

namespace Alpha {
namespace {

// Packs stand this far apart; banknotes fall from this far apart above the top pack.
constexpr float PackStep = 8.0f;
// The first pack lies at y -2 and the fortieth at 39 * 8 - 2 = 310, so the banknotes' fade band
// from 315 to 345 starts just above a full pile.
constexpr float PackBase = -2.0f;
constexpr float BanknoteStep = 70.0f;
// A banknote that has reached the top pack goes back up above the others.
constexpr float BanknoteWrap = BrokersPile::BANKNOTES * BanknoteStep;
constexpr float BanknoteLanding = 3.0f;
// AddPack puts the fortieth pack at z -0.40, so the banknotes' depth stays just beyond that of a
// full pile.
constexpr float BanknoteZ = -0.41f;

// Linear between the two edges: a banknote at y 330 is half visible.
float BanknoteAlpha(float y) {
    if (y <= BrokersPile::FADE_BOTTOM) {
        return 1.0f;
    }
    if (y >= BrokersPile::FADE_TOP) {
        return 0.0f;
    }
    return (BrokersPile::FADE_TOP - y) / (BrokersPile::FADE_TOP - BrokersPile::FADE_BOTTOM);
}

}  // namespace

void BrokersPile::Load(KSlicedSprite& barBack, int packs) {
    _barBack = &barBack;
    // The packs come first because the banknotes are placed from the top one, at 70, 140 and so on
    // up to 420 above it.
    Fill(std::max(packs, 1));
    const platform::Vector3 top = _packs.back()->transform().LocalPosition();
    for (int i = 0; i < BANKNOTES; ++i) {
        KSprite& note = AddChildControl<KSprite>(barBack.Object(), "bn" + std::to_string(i),
                                                 {top.x, top.y + BanknoteStep * static_cast<float>(i + 1), BanknoteZ});
        note.Load(Atlases::Gameplay, "BrokerMoney");
        note.SetColor({1, 1, 1, BanknoteAlpha(note.transform().LocalPosition().y)});
        _banknotes[static_cast<std::size_t>(i)] = &note;
    }
}

platform::Vector3 BrokersPile::TopPosition() const {
    return _packs.back()->transform().Position();
}

platform::Vector3 BrokersPile::SecondPosition() const {
    // With a single pack the index falls back to 0, the bottom pack.
    return _packs[std::min<std::size_t>(1, _packs.size() - 1)]->transform().Position();
}

float BrokersPile::TopY() const {
    return _packs.back()->transform().LocalPosition().y;
}

// The count before adding gives the new pack its name, height and depth: with three packs present
// it becomes "pack3" at y 22 and z -0.04. The small random shift and tilt keep the stack from
// looking ruled.
void BrokersPile::AddPack() {
    const int n = Count();
    RandomGenerator& random = Help::Random();
    const auto x = static_cast<float>(random.Next(-2, 2));
    KSprite& pack = AddChildControl<KSprite>(_barBack->Object(), "pack" + std::to_string(n),
                                             {x, static_cast<float>(n) * PackStep + PackBase, static_cast<float>(n + 1) * -0.01f});
    pack.Load(Atlases::Gameplay, "BrokerBarMoney");
    pack.transform().SetLocalEulerAngles({0, 0, static_cast<float>(random.Next(-2, 2))});
    _packs.push_back(&pack);
}

void BrokersPile::Fill(int packs) {
    while (Count() < packs) {
        AddPack();
    }
}

void BrokersPile::TrimTo(int packs) {
    // The lower bound of one keeps back() valid here and in the methods that read the top pack.
    while (Count() > std::max(packs, 1)) {
        platform::Destroy(&_packs.back()->Object());
        _packs.pop_back();
    }
}

void BrokersPile::RemoveSecond() {
    if (Count() < 2) {
        return;
    }
    // The pointer is dropped from the list right after its object is destroyed, as later calls use
    // the entries unchecked. The packs above the gap are not moved here.
    platform::Destroy(&_packs[1]->Object());
    _packs.erase(_packs.begin() + 1);
}

void BrokersPile::LoadMax() {
    if (_max != nullptr) {
        return;
    }
    // The sign hangs from the bar back, not from the top pack, so removing that pack does not take
    // the sign with it.
    _max = &AddChildControl<KSprite>(_barBack->Object(), "MaxBack",
                                     _packs.back()->transform().LocalPosition() + platform::Vector3{0, 0, -0.1f});
    _max->Load(Atlases::Gameplay, "BrokerMax");
    KText& text = AddChildControl<KText>(_max->Object(), "Max", {0, 42, -1});
    text.FontPath = "Fonts/Stavrel";
    text.SetFontSize(30);
    text.SetColor(platform::Color::White());
    text.SetText("MAX");
    text.Load();
    Animations::HorizontalFlipIn(*_max, 0);
    SetBanknotesActive(false);
}

void BrokersPile::TryDestroyMax() {
    if (_max == nullptr) {
        return;
    }
    SetBanknotesActive(true);
    // The flip ends after this method has returned, when the sign may already have gone with the
    // board, so the callback holds a weak handle.
    const platform::WeakHandle<KSprite> sign(_max);
    Animations::HorizontalFlipOut(*_max, 0, [sign] {
        if (KSprite* max = sign.Get()) {
            platform::Destroy(&max->Object());
        }
    });
    // Cleared at once, not when the flip ends, so Update moves the banknotes again and LoadMax can
    // make a new sign meanwhile.
    _max = nullptr;
}

void BrokersPile::SetBanknotesActive(bool active) {
    for (KSprite* note : _banknotes) {
        if (note != nullptr) {
            note->Object().SetActive(active);
        }
    }
}

void BrokersPile::Update(float dt) {
    if (_max != nullptr) {
        return;
    }
    // Taken anew each frame because the pile's height changes as packs come and go.
    const float landing = TopY() + BanknoteLanding;
    for (KSprite* note : _banknotes) {
        platform::Transform& transform = note->transform();
        platform::Vector3 at = transform.LocalPosition();
        at.y -= FALL_SPEED * dt;
        if (at.y < landing) {
            // Adding the full 420 instead of setting a fixed height keeps the 70-unit spacing.
            // With the landing at 73, a banknote at 72 goes to 492, above the fade band and so
            // invisible.
            at.y += BanknoteWrap;
        }
        transform.SetLocalPosition(at);
        note->SetColor({1, 1, 1, BanknoteAlpha(at.y)});
    }
}

}  // namespace Alpha

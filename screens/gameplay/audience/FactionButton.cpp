/*
 * Builds a faction's tile from its trouble, reputation and jail term, then flips it between the
 * emblem face and a reputation face. Load adds the war look before the base button and the label,
 * status and jail parts after it, and ends by pushing the opacity through SetColor to the parts
 * that exist. ShowReputation and HideReputation record the wanted side in _repMode and start a
 * flip, whose callback swaps the faces. Which face is really up is read from whether Icon is
 * active, so a flip can be reversed at any moment.
 */
#include "screens/gameplay/audience/FactionButton.hpp"

#include "core/profile/Player.hpp"
#include "core/session/GameSession.hpp"
#include "core/world/Faction.hpp"
#include "game/root/SoundManager.hpp"
#include "game/root/actions/ActionEaseOf.hpp"
#include "game/root/actions/ActionScaleTo.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/io/errors.hpp"
#include "screens/shell/TutorialControl.hpp"
#include "ui/Atlases.hpp"
#include "ui/Palette.hpp"
#include "ui/animations/Animations.hpp"
#include "ui/controls/KSlicedSprite.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/child_control.hpp"
#include "ui/controls/fit_text.hpp"
#include "ui/meshes/RectMesh.hpp"
#include "ui/meshes/Triangle.hpp"
#include "ui/meshes/flat_mesh.hpp"

#include <algorithm>
#include <memory>
#include <string>

namespace Alpha {
namespace {

constexpr const char* CamouflageMaterial = "Materials/Camouflage";
constexpr int AttemptTutorialStep = 50;
constexpr float FaceSeconds = 0.4f;
constexpr int MarksInRow = 10;
constexpr int WarMarks = 10;
// Room kept between a faction's name and the tile's sides.
constexpr float LabelPadding = 10;

platform::Color WithAlpha(platform::Color color, float alpha) {
    return {color.r, color.g, color.b, alpha};
}

// Changes only the opacity and keeps the control's own colour. Null is accepted because a tile has
// only some of the optional parts.
template <class Control>
void TakeAlpha(Control* control, float alpha) {
    if (control != nullptr) {
        control->SetColor(WithAlpha(control->Color(), alpha));
    }
}

bool IsTrouble(const Faction& faction, FactionTrouble::Types type) {
    return faction.ActiveTrouble && faction.ActiveTrouble->Type == type;
}

int CurrentTurn() {
    GameSession* session = GameSession::Current();
    return session != nullptr ? session->Turns() : 0;
}

}  // namespace

void FactionButton::Load() {
    throw platform::NotSupportedError("Loading FractionButton without parameters doesn't supported!");
}

void FactionButton::Load(Alpha::Faction& shown) {
    Faction = &shown;
    // War is tested first and hides the loyalty colours. Otherwise 11 and up is green, 3 and below
    // is red, and 4 to 10 is teal.
    if (IsTrouble(shown, FactionTrouble::Types::War)) {
        LoadWarLook();
    } else if (shown.Reputation() >= 11) {
        SetNormalColor(Palette::MoneyGreen);
    } else if (shown.Reputation() <= 3) {
        SetNormalColor(Palette::Red);
    } else {
        SetNormalColor(Palette::LightTeal);
    }
    CollectionPath = Atlases::Gameplay;
    IconName = shown.KeyName + "Audience";
    SetSize({SIZE, SIZE});
    KIconButton::Load();
    Icon->transform().SetLocalPosition({SIZE / 2, -SIZE / 2, -0.1f});

    KText& label = AddChildControl<KText>(Object(), "Label", {0, -0.4f * SIZE, -2});
    label.FontPath = "Fonts/MyriadPro";
    label.SetFontSize(25);
    label.SetText(shown.Name);
    label.SetColor(platform::Color::Black());
    label.Load();
    // A long name ("Rights Defenders") is set a little smaller rather than run past the sides.
    FitFontToWidth(label, SIZE - 2 * LabelPadding);
    SetLabel(&label);

    // The status must come before the jail mark: LoadStatus recognises a release by Jailed being
    // 0, and LoadJail then sets it to -1. In the other order an attempt would never drop in.
    LoadStatus();
    LoadJail();
    // Gives the camouflage, built transparent, its share of the opacity.
    SetColor(Color());
}

void FactionButton::LoadWarLook() {
    _isWar = true;
    SetNormalColor(Palette::Millitary);
    CreateStatusIcon("WarIcon");
    // Built before the button's own sprite: the camouflage sits just in front of it.
    platform::SceneObject& layer = platform::SceneObject::Create("Camouflage", &Object());
    layer.transform().SetLocalPosition({0, 0, -0.05f});
    _camouflage = &layer.AddComponent<RectMesh>();
    _camouflage->Build(CopyMaterialAsset(CamouflageMaterial), {SIZE, SIZE}, platform::Color{0, 0, 0, 0});
    // The icon drops in only on the turn the war began; on later turns it is simply there.
    if (StatusAnimations && Faction->ActiveTrouble->StartedTurn == CurrentTurn()) {
        Animations::DropDown(*Status, 1.0f);
    }
}

// War is absent here because LoadWarLook has already made its icon. A plot begun on turn 5 shows 2
// on turn 6 (5 + 3 - 6) and stays at 0 from turn 8 on.
void FactionButton::LoadStatus() {
    if (IsTrouble(*Faction, FactionTrouble::Types::Attempt)) {
        CreateStatusIcon("AttemptIcon");
        // An attempt starts on the turn the faction leaves jail.
        if (StatusAnimations && Faction->Jailed == 0) {
            Animations::DropDown(*Status, 2.0f);
            if (SoundManager* sound = SoundManager::Instance()) {
                sound->PlaySfx(ThreatSfx, true);
            }
            Player& player = Player::RealPlayer();
            if (player.AttemptTutorialEnabled()) {
                // Cleared as the step is queued, so the next attempt does not queue the lesson
                // again.
                player.SetAttemptTutorialEnabled(false);
                TutorialControl::Instance().AddStep(AttemptTutorialStep);
            }
        }
    } else if (IsTrouble(*Faction, FactionTrouble::Types::Plot)) {
        // Turns left before the plot breaks out into a war.
        LoadCounter(std::max(Faction->ActiveTrouble->StartedTurn + 3 - CurrentTurn(), 0), Palette::DarkRed);
    }
}

// A negative term means no jail mark, a positive one a disabled tile with the turns left, and zero
// a mark that fades away.
void FactionButton::LoadJail() {
    if (Faction->Jailed < 0) {
        return;
    }
    _overlayReady = true;
    KSprite& jail = AddChildControl<KSprite>(Object(), "Jail", {0, 0, -3.5f});
    jail.Load(Atlases::Gameplay, "Jail");
    // Held weakly because the fade after a release destroys the mark while the tile lives on;
    // SetColor and OnInactivePress then get null and skip it.
    _overlayIcon = platform::WeakHandle<KSprite>(&jail);
    if (Faction->Jailed > 0) {
        SetState(States::Disabled());
        InactiveClickSfx = SoundManager::GetClip(JailClickSfx);
        LoadCounter(Faction->Jailed, Palette::Red);
        return;
    }
    // The term ended this turn: shown once, then the faction counts as never jailed.
    Faction->Jailed = -1;
    platform::SceneObject* mark = &jail.Object();
    Animations::FadeOut(jail, 1.0f, 2.0f, [mark] { platform::Destroy(mark); });
}

// Upper-left corner, at a lower z than the jail mark (-3.5) and the counter (-4), so it lies in
// front of both.
void FactionButton::CreateStatusIcon(const std::string& name) {
    Status = &AddChildControl<KSprite>(Object(), "Status", {-80, 80, -4.5f});
    Status->Load(Atlases::Gameplay, name);
}

void FactionButton::LoadCounter(int count, platform::Color color) {
    platform::SceneObject& corner = platform::SceneObject::Create("Triangle", &Object());
    corner.transform().SetLocalPosition({SIZE / 2, SIZE / 2, -4});
    _triangle = &corner.AddComponent<Triangle>();
    // The right angle sits on the tile's corner at (100, 100), with legs running 70 left and 70
    // down.
    _triangle->Build({-70, 0}, {0, -70}, color);
    _disorder = &AddChildControl<KText>(corner, "Disorder", {-5, -15, -0.1f});
    _disorder->FontPath = "Fonts/Stavrel";
    _disorder->SetHorizontalAlignment(HorizontalAlignment::Right);
    _disorder->SetVerticalAlignment(VerticalAlignment::Bottom);
    _disorder->SetFontSize(40);
    _disorder->SetText(std::to_string(count));
    _disorder->SetColor(platform::Color::White());
    _disorder->Load();
}

void FactionButton::SetInactive() {
    Icon->SetSpriteName("AudienceTimer");
    const int reputation = Faction->Reputation();
    // The range 4 to 10 is the one Load paints teal. A tile at war turns grey whatever its
    // reputation, while a peaceful one at 12 stays green.
    if (_isWar || (reputation >= 4 && reputation <= 10)) {
        _sprite->SetColor(Palette::ButtonsGray);
    }
}

void FactionButton::OnInactivePress() {
    KSprite* jail = _overlayIcon.Get();
    if (jail == nullptr || !_overlayReady) {
        return;
    }
    // A shake may still be running from the previous press; stopping it and straightening the mark
    // keeps the tilt from building up.
    jail->StopAllActions();
    jail->SetRotation({0, 0, 0});
    Animations::Shake(*jail);
}

void FactionButton::ScaleBack() {
    RunAction(std::make_shared<ActionEaseExponentialOut>(std::make_unique<ActionScaleTo>(1.0f, FaceSeconds)));
}

void FactionButton::ShowReputation() {
    if (_repMode) {
        return;
    }
    _repMode = true;
    StopAllActions();
    // An inactive Icon means a flip back was stopped before its swap, so the reputation face is
    // still up and only the scale needs restoring.
    if (!Icon->Object().ActiveSelf()) {
        ScaleBack();
        return;
    }
    Animations::VerticalFlip(*this, platform::Random::Range(0.0f, 0.3f), [this] { TurnToReputation(); });
}

void FactionButton::HideReputation() {
    if (!_repMode) {
        return;
    }
    _repMode = false;
    StopAllActions();
    // Here the flip to reputation never reached its swap. TurnBack must not run in that case, as
    // _smallIcon and _repRoot may not have been built yet.
    if (Icon->Object().ActiveSelf()) {
        ScaleBack();
        return;
    }
    Animations::VerticalFlip(*this, platform::Random::Range(0.0f, 0.3f), [this] { TurnBack(); });
}

void FactionButton::TurnToReputation() {
    Icon->Object().SetActive(false);
    _label->Object().SetActive(false);
    // State and colour are saved before the tile is disabled; read later, they would make TurnBack
    // restore the disabled look.
    _oldState = &State();
    _oldColor = Color();
    SetState(States::Disabled());
    // The face is built on the first flip and reused afterwards, so its marks keep the reputation
    // of that moment.
    if (_smallIcon != nullptr) {
        _smallIcon->Object().SetActive(true);
        _repRoot->SetActive(true);
        return;
    }
    BuildReputationFace();
}

void FactionButton::TurnBack() {
    Icon->Object().SetActive(true);
    _label->Object().SetActive(true);
    SetState(*_oldState);
    // Set after the state, so that the saved colour has the last word.
    SetColor(_oldColor);
    _smallIcon->Object().SetActive(false);
    _repRoot->SetActive(false);
}

void FactionButton::BuildReputationFace() {
    _smallIcon = &AddChildControl<KSprite>(Object(), "SmallIcon", {0, 33, -0.1f});
    _smallIcon->transform().SetLocalScale({1.2f, 1.2f, 1.2f});
    _smallIcon->SetColor(platform::Color::White());
    _smallIcon->Load(Atlases::Gameplay, Faction->KeyName + "Small");
    _repRoot = &platform::SceneObject::Create("RepRoot", &Object());
    _repRoot->transform().SetLocalScale({0.8f, 0.8f, 0.8f});

    const int reputation = Faction->Reputation();
    // The war face darkens the weapons for i up to the reputation: six dark at 5, one more
    // than the report's war track shows; kept so.
    const int marks = _isWar ? WarMarks : std::max(reputation, 0);
    const float scale = _isWar ? 0.8f : 1.0f;
    const float spacing = _isWar ? -6.0f : 3.0f;
    float step = 0;
    for (int i = 0; i < marks; ++i) {
        KSprite& mark = AddChildControl<KSprite>(*_repRoot, "x", {});
        mark.transform().SetLocalScale({scale, scale, scale});
        mark.SetColor(_isWar && i > reputation ? platform::Color::White() : Palette::AlmostBlack);
        mark.Load(Atlases::Gameplay, _isWar ? "WarWeapon" : "X");
        const platform::Vector2 size = mark.Size();
        // The width is known only once the sprite is loaded. A mark 20 wide gives a step of 23 in
        // peace and 10 in war (-6 + 16), where the weapons overlap.
        step = spacing + size.x * scale;
        // At reputation 13 the marks with i from 10 to 12 start over at columns 0 to 2, in the
        // lower row.
        const int k = i < MarksInRow ? i : i - MarksInRow;
        float y = 0;
        if (reputation >= 11) {
            y = i < MarksInRow ? size.y / 2 + 2 : -(size.y / 2 + 2);
        }
        mark.transform().SetLocalPosition({static_cast<float>(k) * step, y, 0});
    }
    // Columns 0 to 9 have their middle at 4.5 steps, and 0.8 is the root's own scale: a step of 23
    // shifts the row by -82.8. Shorter rows start from the same left edge.
    if (marks > 0) {
        // Centres a row of ten under the small emblem.
        _repRoot->transform().SetLocalPosition({step * -4.5f * 0.8f, -60, -0.1f});
    }
}

platform::Color FactionButton::Color() const {
    return KSimpleButton::Color();
}

void FactionButton::SetColor(platform::Color color) {
    KSimpleButton::SetColor(color);
    const float alpha = color.a;
    if (ColorAffectOnIcon && Icon != nullptr) {
        Icon->SetColor(WithAlpha(platform::Color::White(), alpha));
    }
    TakeAlpha(_triangle, alpha);
    TakeAlpha(_disorder, alpha);
    TakeAlpha(_overlayIcon.Get(), alpha);
    TakeAlpha(Status, alpha);
    // The camouflage stays fainter than the tile: at an opacity of 0.5 it gets 0.15.
    if (_camouflage != nullptr) {
        _camouflage->SetColor(WithAlpha(_camouflage->Color(), 0.3f * alpha));
    }
}

}  // namespace Alpha

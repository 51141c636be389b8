/*
 * Draws a button with an optional icon and price, and charges that price before a press gets
 * through. Load picks the look from the resource, builds the parts and calls UpdateCost, which
 * stores the amount to charge and lays the parts out. InvokePress asks CheckResources first; when
 * the player is short, the pay methods refuse the press and may open an offer. A rewarded video
 * refuses the press at first and raises it later from its own callback.
 */
#include "screens/shell/DialogButton.hpp"

#include "core/money_format.hpp"
#include "core/profile/Player.hpp"
#include "core/session/GameSession.hpp"
#include "game/root/AdHelper.hpp"
#include "game/root/SoundManager.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/errors.hpp"
#include "screens/shell/Dialogs.hpp"
#include "screens/shell/DialogsPool.hpp"
#include "screens/shell/IMarketDialogs.hpp"
#include "screens/shell/PopupDialog.hpp"
#include "ui/Atlases.hpp"
#include "ui/Audio.hpp"
#include "ui/Palette.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KText.hpp"

#include <cstdint>

namespace Alpha {
namespace {

// A null icon means the button gets neither icon nor price text; a null click leaves the button's
// click sound as it was.
struct ResourceLook {
    platform::Color color;
    const char* icon;
    platform::Color iconColor;
    const char* click;
};

ResourceLook LookOf(DialogButton::Resource resource) {
    using Resource = DialogButton::Resource;
    switch (resource) {
        case Resource::Money:
            return {Palette::MoneyGreen, "MoneyIcon", platform::Color::White(), Audio::BuyMoneySfx};
        case Resource::Stars:
            return {Palette::ButtonsBlue, "CoinsIcon", platform::Color::White(), Audio::BuyStarsSfx};
        case Resource::RewardedVideo:
            return {Palette::MoneyGreen, "AdsIcon", Palette::VungleGreen, nullptr};
        case Resource::None:
            break;
    }
    return {Palette::ButtonsGray, nullptr, platform::Color::White(), nullptr};
}

platform::Color WithAlpha(platform::Color color, float alpha) {
    return {color.r, color.g, color.b, alpha};
}

float Width(const KGUI* control) {
    return control != nullptr ? control->Size().x : 0.0f;
}

}  // namespace

void DialogButton::Awake() {
    _isLoaded = true;
    KSlicedButton::Awake();
}

void DialogButton::Load() {
    throw platform::NotSupportedError("Loading DialogButton without parameters doesn't supported!");
}

void DialogButton::Load(const std::string& text, Resource type, int count, std::optional<platform::Color> color) {
    _currentResource = type;
    const ResourceLook look = LookOf(type);
    CollectionPath = Atlases::Gameplay;
    NormalSpritePath = "Rect";
    FontPath = "Fonts/MyriadPro";
    FontSize = 30;
    _text = text;
    TextOffsetY = 3;
    TextColor = platform::Color::Black();
    SetNormalColor(color.value_or(look.color));
    // Taken after the normal colour is set, so that a disabled button keeps the same colour,
    // including one passed in by the caller.
    DisabledColor = NormalColor();
    if (look.click != nullptr) {
        ClickSfx = SoundManager::GetClip(look.click);
    }
    KSlicedButton::Load();
    if (look.icon != nullptr) {
        _icon = &platform::SceneObject::Create("Icon", &Object()).AddComponent<KSprite>();
        _icon->SetSortingOrder(SortingOrder());
        _icon->SetLayer(Layer());
        _icon->SetColor(look.iconColor);
        _icon->Load(Atlases::Gameplay, look.icon);
        // The price text exists only beside an icon, and a negative count leaves it out.
        if (count >= 0) {
            _count = &platform::SceneObject::Create("Counter", &Object()).AddComponent<KText>();
            _count->SetSortingOrder(SortingOrder());
            _count->SetLayer(Layer());
            _count->FontPath = "Fonts/Stavrel";
            _count->SetFontSize(45);
            _count->SetColor(platform::Color::Black());
            _count->Load();
        }
    }
    // Comes last because the layout measures the label, the icon and the price text, which must be
    // loaded by then.
    UpdateCost(count);
}

// Lays out icon, price and label from left to right around the centre, 5 apart. With an icon 40
// wide, a price 60 wide and a label 100 wide, the icon's centre lands at -85, the price's at -30
// and the label's at 55, so the row runs from -105 to 105. The width comes to 140 + 50 + 70 = 260,
// which is below 350, so the button keeps SIZE.
void DialogButton::UpdateCost(int cost) {
    _cost = cost;
    KText* label = Label();
    if (label != nullptr) {
        // The label and the icon go back to their base positions before the offsets are added, so
        // that repeated calls do not push them further out.
        label->transform().SetLocalPosition({0, TextOffsetY, -2});
    }
    const float labelWidth = _text.empty() ? 0.0f : Width(label);
    float width = _text.empty() ? 20.0f : labelWidth + 40.0f;
    if (_icon != nullptr) {
        _icon->transform().SetLocalPosition({0, 0, -0.1f});
        const float iconWidth = Width(_icon);
        width += iconWidth + 10.0f;
        float countWidth = 0.0f;
        if (_count != nullptr) {
            _count->SetText(Help::FormatMoney(_cost));
            // On the caption's line: with our fonts a lower price read as dropped below it.
            _count->transform().SetLocalPosition({(iconWidth - labelWidth) / 2.0f, TextOffsetY, -4});
            countWidth = Width(_count);
            width += countWidth + 10.0f;
        }
        _icon->transform().SetLocalPosition(_icon->transform().LocalPosition() -
                                            platform::Vector3{(labelWidth + countWidth) / 2.0f + 5.0f, 0, 0});
        if (label != nullptr) {
            label->transform().SetLocalPosition(label->transform().LocalPosition() +
                                                platform::Vector3{(iconWidth + countWidth) / 2.0f + 5.0f, 0, 0});
        }
    }
    // This replaces the present size, so a size a dialog gave the button after Load has to be
    // given again after a later UpdateCost.
    SetSize(width > SIZE.x ? platform::Vector2{width, SIZE.y} : SIZE);
}

bool DialogButton::CheckResources() {
    switch (_currentResource) {
        case Resource::Money:
            return PayMoney();
        case Resource::Stars:
            return PayStars();
        case Resource::RewardedVideo:
            return PlayRewardedVideo();
        case Resource::None:
            break;
    }
    return true;
}

bool DialogButton::PayMoney() {
    GameSession* game = GameSession::Current();
    // Money exists only inside a game: with none there is nothing to charge.
    if (game == nullptr) {
        platform::Log::Warning("DialogButton: a money price without a running game is refused");
        return false;
    }
    if (game->Money() >= _cost) {
        game->SetMoney(game->Money() - _cost);
        game->SetMoneySpend(game->MoneySpend() + _cost);
        return true;
    }
    // The difference is taken in 64 bits so that it cannot overflow an int. With 300000 in hand
    // and a price of 1500000 it is -1200000; divided by -1000000 it truncates to 1, and adding one
    // gives 2 steps, which cover the gap. A gap of 1 gives 1 step.
    const std::int64_t shortfall = static_cast<std::int64_t>(game->Money()) - _cost;
    const int multiplier = static_cast<int>(shortfall / -MoneyStep) + 1;
    // The session is looked up again when the answer comes, because the game may have ended by
    // then. The handler only adds the money: the refused purchase is not repeated, so the player
    // has to press this button again.
    PopupDialog& offer = Dialogs::NoMoney(multiplier, [multiplier](DialogResult result) {
        GameSession* current = GameSession::Current();
        if (result == DialogResult::Positive && current != nullptr) {
            current->SetMoney(current->Money() + multiplier * MoneyStep);
        }
    });
    if (DialogsPool* pool = DialogsPool::Current()) {
        pool->ShowDialogImmediate(offer);
    }
    return false;
}

bool DialogButton::PayStars() {
    Player& player = Player::RealPlayer();
    if (player.StarCoins() >= _cost) {
        player.SetStarCoins(player.StarCoins() - _cost);
        // The coins belong to the player and can be spent without a game; the running total is
        // kept only while a session exists.
        if (GameSession* game = GameSession::Current()) {
            game->CoinsSpend += _cost;
        }
        return true;
    }
    // An action set by the owner replaces the market entirely, and the press is still refused.
    if (NotEnoughStartsAction) {
        NotEnoughStartsAction();
        return false;
    }
    IMarketDialogs* market = IMarketDialogs::Installed();
    if (market == nullptr) {
        platform::Log::Error("DialogButton: stars are short and the market is not built");
        return false;
    }
    // The market may return no dialog; then nothing opens and the press is refused all the same.
    if (Dialog* dialog = market->Create(BlackMarketTab::Tyrants); dialog != nullptr) {
        if (DialogsPool* pool = DialogsPool::Current()) {
            pool->ShowDialogImmediate(*dialog);
        }
    }
    return false;
}

// Refuses the current press in each case, whether or not a video is available. If the video was
// watched to the callback's satisfaction, the press is raised from there.
bool DialogButton::PlayRewardedVideo() {
    if (AdHelper::HasRewardedVideo()) {
        // The button may be destroyed while the video plays, hence the weak handle.
        AdHelper::ShowRewardedVideo([handle = platform::WeakHandle<DialogButton>(this)](bool watched) {
            if (DialogButton* button = handle.Get(); button != nullptr && watched) {
                // Calling the KButton version goes round this class's InvokePress, whose check
                // would refuse again and start another video.
                button->KButton::InvokePress();
            }
        });
    }
    return false;
}

void DialogButton::InvokePress() {
    if (CheckResources()) {
        KSlicedButton::InvokePress();
    }
}

void DialogButton::SetSortingOrder(int order) {
    KSlicedButton::SetSortingOrder(order);
    // Both parts are null until Load has run, and stay null for a resource without an icon, so the
    // setters have to work without them.
    for (KGUI* part : {static_cast<KGUI*>(_icon), static_cast<KGUI*>(_count)}) {
        if (part != nullptr) {
            part->SetSortingOrder(order);
        }
    }
}

void DialogButton::SetLayer(int layer) {
    KSlicedButton::SetLayer(layer);
    for (KGUI* part : {static_cast<KGUI*>(_icon), static_cast<KGUI*>(_count)}) {
        if (part != nullptr) {
            part->SetLayer(layer);
        }
    }
}

void DialogButton::SetColor(platform::Color color) {
    KSlicedButton::SetColor(color);
    for (KGUI* part : {static_cast<KGUI*>(_icon), static_cast<KGUI*>(_count)}) {
        if (part != nullptr) {
            part->SetColor(WithAlpha(part->Color(), color.a));
        }
    }
}

}  // namespace Alpha

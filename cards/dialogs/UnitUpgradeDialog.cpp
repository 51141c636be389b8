/*
 * Builds the sheet of one card (art, badges, abilities, progress bar and buttons) and plays what
 * happens when a copy is added. Load creates the parts in dependency order: the content decides
 * the height, Layout places the rest around it. AddCardCopy changes the stored card first and
 * animates afterwards; a level-up continues through OnUpgrade and AfterRankMoved, which rebuild
 * the sheet for the new level. Part pointers double as state: a null progress bar, next rank or
 * stars button means that the sheet has none, and the later steps branch on it. Delayed callbacks
 * hold the dialog weakly, since it can close during an animation.
 */
#include "cards/dialogs/UnitUpgradeDialog.hpp"

#include "battle/rules/Card.hpp"
#include "battle/views/CardView.hpp"
#include "battle/views/action_steps.hpp"
#include "cards/dialogs/card_sheet_parts.hpp"
#include "cards/rules/CardCopyRule.hpp"
#include "cards/rules/UpgradePrice.hpp"
#include "core/LangLibrary.hpp"
#include "core/cards/CardData.hpp"
#include "core/cards/CardsLibrary.hpp"
#include "game/root/SoundManager.hpp"
#include "game/root/actions/ActionEaseOf.hpp"
#include "game/root/actions/ActionScaleTo.hpp"
#include "game/root/actions/ActionSequence.hpp"
#include "game/root/actions/ActionTo.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "screens/shell/DialogButton.hpp"
#include "screens/shell/Dialogs.hpp"
#include "ui/Atlases.hpp"
#include "ui/Palette.hpp"
#include "ui/animations/Animations.hpp"
#include "ui/controls/KProgressBar.hpp"
#include "ui/controls/KSlicedSprite.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KSpriteButton.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/StackPanel.hpp"
#include "ui/controls/child_control.hpp"

#include <string>

namespace Alpha {
namespace {

using platform::Vector3;

constexpr platform::Vector2 PARAMS_SIZE{91, 55};
constexpr float ContentSpacing = 35;

// Darkens by 0.2 per channel to get the bar colour behind a rank colour; blue is lowered on
// request, so a green of (0.3, 0.7, 0.4) becomes (0.1, 0.5, 0.4).
platform::Color Lowered(platform::Color color, bool blue) {
    return {color.r - 0.2f, color.g - 0.2f, blue ? color.b - 0.2f : color.b, color.a};
}

void PlaySound(const char* clip) {
    if (SoundManager* sounds = SoundManager::Instance()) {
        sounds->PlaySfx(clip);
    }
}

}  // namespace

// Layer and sorting order are set here so that a new part draws with the sheet. The body lives in
// this file, so a type used from another file needs an explicit instantiation like the one below.
template <class T>
T& UnitUpgradeDialog::Part(const char* name, platform::SceneObject& parent) {
    T& part = AddChildControl<T>(parent, name, {});
    part.Object().SetLayer(LAYER);
    part.SetSortingOrder(ORDER);
    return part;
}

// The sale's buttons are parts of the sheet too.
template DialogButton& UnitUpgradeDialog::Part(const char* name, platform::SceneObject& parent);

// The scene object owns the dialog; the caller gets a reference and must not delete it. The sounds
// are replaced before an animation can play them.
UnitUpgradeDialog& UnitUpgradeDialog::Show(CardView* card, CardType type, CarrouselMenu* list, int viewMode) {
    UnitUpgradeDialog& dialog =
        platform::SceneObject::Create(std::string(CardTypeName(type))).AddComponent<UnitUpgradeDialog>();
    dialog.OpenSfx = "Audio/SFX/card_upgrade_flyin";
    dialog.CloseSfx = "Audio/SFX/card_upgrade_flyout";
    dialog.Load(card, type, list, viewMode);
    return dialog;
}

// Looked up afresh on each call and not cached, so a level or count read after CardCopyRule::Apply
// is the new one.
const CardData& UnitUpgradeDialog::Data() const {
    return CardsLibrary::Cards()[static_cast<std::size_t>(_type)];
}

int UnitUpgradeDialog::StoredLevel() const {
    return Data().Level();
}

int UnitUpgradeDialog::LevelCount() const {
    return CardCopyRule::LevelCount(Data());
}

// Prices follow the stored level and the copies collected, not the level the sheet happens to
// show.
std::int64_t UnitUpgradeDialog::CalculateStarsCost() const {
    return UpgradePrice::Stars(StoredLevel(), Data().Collected());
}

std::int64_t UnitUpgradeDialog::CalculateMoneyCost() const {
    return UpgradePrice::Money(StoredLevel(), Data().Collected());
}

void UnitUpgradeDialog::Load(CardView* cardView, CardType type, CarrouselMenu* list, int viewMode) {
    CardFlippableDialog::Load(cardView, list);
    _type = type;
    // Mode 0 offers the upgrade buttons; another mode gets a plain OK button.
    _purchase = viewMode == 0;
    // A held card shows its own level. Without one the stored level is used, raised to 1 for a
    // card not owned yet (level 0), so that _shownLevel - 1 is a valid index into the ATK and HP
    // tables.
    _shownLevel = cardView != nullptr ? cardView->Level() : std::max(StoredLevel(), 1);
    _shownLevel = std::clamp(_shownLevel, 1, LevelCount());
    Object().SetLayer(LAYER);
    platform::SceneObject& self = Object();

    _back = &Part<KSlicedSprite>("Back", self);
    _back->SetBorder(0.5f, 0.5f, 0.5f, 0.5f);
    _back->Load(Atlases::Gameplay, "DialogBack");

    _art = &Part<KSprite>("Art", _back->Object());
    _art->Load(Atlases::CardsBig, std::string(CardTypeName(type)));

    BuildBadges();
    BuildContent(_purchase);

    _raysRoot = &CreateCardRays(_back->Object(), Data().Faction, LAYER);
    // Layout needs the badges, the content and the rays, so it follows them; the close button
    // comes later because its place depends on the sheet size set here.
    Layout();

    _closeButton = &Part<KSpriteButton>("CloseButton", _back->Object());
    _closeButton->CollectionPath = Atlases::Gameplay;
    _closeButton->NormalSpritePath = "CloseButton";
    _closeButton->SetNormalColor(Palette::Gray);
    _closeButton->Load();
    const platform::Vector2 sheet = _back->Size();
    const platform::Vector2 close = _closeButton->Size();
    // Measured from the sheet's centre: on a sheet 576 wide, a button 40 wide gets x = 288 - 25 -
    // 40 = 223.
    _closeButton->transform().SetLocalPosition(
        {0.5f * sheet.x - 25 - close.x, 0.5f * sheet.y - 25 - close.y, -0.1f});
    const platform::WeakHandle<UnitUpgradeDialog> handle(this);
    _closeButton->OnPressed.Add([handle](KButton&) {
        if (UnitUpgradeDialog* dialog = handle.Get()) {
            dialog->InvokeClosing(dialog->DefaultCloseAnswer);
        }
    });
}

// Without an icon the value is dark and gets an "X", so 3 reads "3X"; with one it is white beside
// the icon. The text control goes back through `text` for callers that change the number later.
KSlicedSprite& UnitUpgradeDialog::Badge(const char* name, platform::Color tint, int value, const char* icon,
                                        KText*& text) {
    KSlicedSprite& badge = Part<KSlicedSprite>(name, _back->Object());
    badge.SetBorder(0.3f, 0.3f, 0.3f, 0.3f);
    badge.Load(Atlases::Cards, "Rect");
    badge.SetColor(tint);
    badge.SetSize(PARAMS_SIZE);
    text = &Part<KText>("Text", badge.Object());
    text->FontPath = "Fonts/Stavrel";
    text->SetFontSize(static_cast<int>(PARAMS_TEXT));
    text->SetColor(icon == nullptr ? Palette::AlmostBlack : platform::Color::White());
    text->SetText(std::to_string(value) + (icon == nullptr ? "X" : ""));
    text->Load();
    text->transform().SetLocalPosition({0, -3, -4});
    if (icon != nullptr) {
        KSprite& mark = Part<KSprite>("Icon", badge.Object());
        mark.Load(Atlases::Cards, icon);
        mark.transform().SetLocalPosition({0, 0, -0.1f});
        // Each of the two moves by half the other's width plus 2, which centres the pair with a
        // gap of 4. An icon 30 wide and a text 40 wide go to -22 and 17, covering -37 to 37.
        MoveLocal(*text, {mark.Size().x * 0.5f + 2, 0, 0});
        MoveLocal(mark, {-text->Size().x * 0.5f - 2, 0, 0});
    }
    return badge;
}

void UnitUpgradeDialog::BuildBadges() {
    const CardData& data = Data();
    const auto at = static_cast<std::size_t>(_shownLevel - 1);
    KText* cost = nullptr;
    // The cost text goes into a local and is dropped, as no later step rewrites it; the ATK and HP
    // texts are kept for AfterRankMoved.
    _costBack = &Badge("Cost", Palette::MoneyGreen, data.Cost, nullptr, cost);
    _atkBack = &Badge("ATK", Palette::PlagueGreen, data.ATK[at], "CardBigATK", _atk);
    _hpBack = &Badge("HP", Palette::Red, data.HP[at], "CardBigHP", _hp);
    _rankBack = &Part<KSprite>("Rank", _back->Object());
    _rankBack->Load(Atlases::Gameplay, "RankBack");
    _rank = &Part<KSprite>("Rank", _rankBack->Object());
    _rank->Load(Atlases::Gameplay, "BigLevel" + std::to_string(_shownLevel));
    _rank->transform().SetLocalPosition({0, 0, -0.1f});
}

// Returned without its text and not yet loaded: the caller sets the line first and then calls
// Load.
KText& UnitUpgradeDialog::AbilityText(int index) {
    KText& text = Part<KText>(std::to_string(index).c_str(), _content->Object());
    text.FontPath = "Fonts/MyriadPro";
    text.SetFontSize(26);
    text.SetColor(Palette::AlmostBlack);
    text.SetMaxWidth(0.65f * Help::ScreenSize().x);
    return text;
}

// Below the top level the panel holds the bar and either the sale's two buttons or OK; at the top
// level it holds a label and OK. Each path sets _upgradeForMoney, which the code after the
// branches relies on.
void UnitUpgradeDialog::BuildContent(bool purchase) {
    _contentBack = &Part<KSlicedSprite>("ContentBack", _back->Object());
    _contentBack->SetBorder(0.5f, 0.5f, 0.5f, 0.5f);
    _contentBack->Load(Atlases::Gameplay, "DialogHint");
    _content = &Part<StackPanel>("Content", _contentBack->Object());
    _content->transform().SetLocalPosition({0, -0.5f * DialogButton::SIZE.y, -2});
    _content->Offset = static_cast<int>(ContentSpacing);
    _content->Load();

    _header = &Part<KText>("Title", _content->Object());
    _header->FontPath = "Fonts/Stavrel";
    _header->SetFontSize(36);
    _header->SetColor(Palette::AlmostBlack);
    _header->SetText(LangLibrary::GetText("Card." + std::string(CardTypeName(_type))));
    _header->Load();
    _content->AddChild(*_header);

    const CardData& data = Data();
    for (std::size_t i = 0; i < data.Abilities.size(); ++i) {
        KText& text = AbilityText(static_cast<int>(i));
        text.SetText(AbilityLine(data.Abilities[i], _shownLevel));
        text.Load();
        // The icon is placed 72 units in from the left screen edge for a text centred on the
        // screen: with the centre at x 320 that is -248.
        if (KSprite* icon = AbilityIcon(data.Abilities[i], text, LAYER)) {
            icon->transform().SetLocalPosition({72 - Help::ScreenCenter().x, 0, 1});
        }
        _abilities.push_back(&text);
        _content->AddChild(text);
    }

    if (_shownLevel < LevelCount()) {
        _progress = &Part<KProgressBar>("Fill", _content->Object());
        _progress->Load(Atlases::Cards, "CardProgress");
        // Levels 1 to 3 have a green bar, 4 and up a blue one. AfterRankMoved switches the colour
        // at the same boundary, so change the two together.
        const bool green = _shownLevel < 4;
        _progress->SetColor(green ? Palette::RankGreen : Palette::RankBlue);
        _progress->SetBarColor(green ? Lowered(Palette::RankGreen, false) : Lowered(Palette::RankBlue, true));
        // Level n needs n copies, so 2 copies at level 3 fill two thirds. The clamp in Load keeps
        // the divisor at 1 or more.
        _progress->SetValue(static_cast<float>(data.Collected()) / static_cast<float>(_shownLevel));
        _content->AddChild(*_progress);
        _nextRank = &Part<KSprite>("NextRank", _progress->Object());
        _nextRank->Load(Atlases::Gameplay, "BigLevel" + std::to_string(_shownLevel + 1));
        // The badge overlaps the bar's right end by 18: for a bar 300 wide and a badge 60 wide the
        // centre is at 162, so the badge starts at 132 while the bar ends at 150.
        _nextRank->transform().SetLocalPosition(
            {(_progress->Size().x + _nextRank->Size().x) * 0.5f - 18, 0, -0.15f});
        if (purchase) {
            // LoadButtons has to set both _upgradeForStars and _upgradeForMoney, which are
            // dereferenced right after it.
            _sale.LoadButtons();
            _content->AddChild(*_upgradeForStars);
            _content->AddChild(*_upgradeForMoney);
        } else {
            LoadOkButton();
            _content->AddChild(*_progress);
            _content->AddChild(*_upgradeForMoney);
        }
        // Sort places the children, so the manual shifts below must follow it or they would be
        // overwritten.
        _content->Sort();
        if (purchase) {
            MoveLocal(*_progress, {0, -15, 1});
            MoveLocal(*_upgradeForStars, {0, -15, 0});
        }
        for (int i = 0; i < data.Collected() && i < _shownLevel; ++i) {
            AddToken(i, false);
        }
    } else {
        LoadMaxLvlLabel();
        _content->AddChild(*_maxLevel);
        _content->AddChild(*_maxLevel);
        LoadOkButton();
        _content->AddChild(*_upgradeForMoney);
        _content->Sort();
    }
    MoveLocal(*_header, {0, 0, -2});
    MoveLocal(*_upgradeForMoney, {0, 0, 1.9f});
    // The panel takes its height from the sorted content, and Layout derives the sheet's height
    // from this size.
    _contentBack->SetSize({0.78f * Help::ScreenSize().x, _content->Size().y});
}

// Tokens run leftwards from the bar's left end, 15 apart: beside a bar 300 wide, index 0 lies at
// -160 and index 2 at -190. A hidden token starts enlarged, transparent and 0.1 nearer to the
// viewer, ready for ShowCopyIcon.
void UnitUpgradeDialog::AddToken(int index, bool hidden) {
    KSprite& icon = Part<KSprite>(("icon" + std::to_string(index)).c_str(), _progress->Object());
    icon.Load(Atlases::Gameplay, "CardIcon");
    const float x = -0.5f * _progress->Size().x - 10 - 15.0f * static_cast<float>(index);
    if (hidden) {
        icon.transform().SetLocalPosition({x, 0, -0.1f * static_cast<float>(index) - 0.3f});
        icon.transform().SetLocalScale({1.3f, 1.3f, 1.3f});
        icon.SetColor(Palette::WhiteTransparent);
    } else {
        icon.transform().SetLocalPosition({x, 0, -0.1f * static_cast<float>(index + 2)});
    }
    // AddCardCopy picks up the token it has just made with back(), so new ones must go to the end.
    _tokens.push_back(&icon);
}

void UnitUpgradeDialog::Layout() {
    const float contentHeight = _contentBack->Size().y;
    const platform::Vector2 sheet{0.9f * Help::ScreenSize().x, contentHeight + 463};
    _back->SetSize(sheet);
    const float buttonHeight = DialogButton::SIZE.y;
    _contentBack->transform().SetLocalPosition({0, (contentHeight - sheet.y) * 0.5f + buttonHeight, -0.5f});
    // This is the top edge of the content panel. With a content height of 400 the sheet is 863
    // high; the panel's centre is at -231.5 plus the button height, and its top 200 higher, at
    // -31.5 plus the button height. The art stands on that line.
    const float artY = contentHeight - 0.5f * sheet.y + buttonHeight;
    _art->transform().SetLocalPosition({0, artY + _art->Size().y * 0.5f, -0.2f});
    const Vector3 cost{-PARAMS_OFFSET, 0.5f * sheet.y - 90, -0.3f};
    _costBack->transform().SetLocalPosition(cost);
    _atkBack->transform().SetLocalPosition({-PARAMS_OFFSET, artY + 0.5f * PARAMS_SIZE.y, -0.3f});
    _hpBack->transform().SetLocalPosition({PARAMS_OFFSET, artY + 0.5f * PARAMS_SIZE.y, -0.3f});
    _rankBack->transform().SetLocalPosition(cost + Vector3{0, -60, 0});
    _raysRoot->transform().SetLocalPosition({0, artY + _art->Size().y * 0.5f, -0.1f});
}

// Stored in _upgradeForMoney because that pointer stands for the bottom button, whichever it is.
// OK gives the same answer as the close button.
void UnitUpgradeDialog::LoadOkButton() {
    _upgradeForMoney = &Part<DialogButton>("Ok", _content->Object());
    _upgradeForMoney->Load(Dialogs::OK, DialogButton::Resource::None, -1, Palette::MoneyGreen);
    const platform::WeakHandle<UnitUpgradeDialog> handle(this);
    _upgradeForMoney->OnPressed.Add([handle](KButton&) {
        if (UnitUpgradeDialog* dialog = handle.Get()) {
            dialog->InvokeClosing(dialog->DefaultCloseAnswer);
        }
    });
}

// Builds the label without placing it: BuildContent puts it into the panel,
// RemoveUpgradeButtonsAndLoadOk positions it by hand.
void UnitUpgradeDialog::LoadMaxLvlLabel() {
    _maxLevel = &Part<KText>("MaxLevel", _content->Object());
    _maxLevel->FontPath = "Fonts/Stavrel";
    _maxLevel->SetFontSize(30);
    _maxLevel->SetColor(Palette::MoneyGreen);
    _maxLevel->SetText(LangLibrary::GetText("Card.MaxLvl"));
    _maxLevel->Load();
}

// Four cases: at the top level nothing happens, a first copy brings the banner and the rays, a
// sheet without a bar just stores the copy, and otherwise a token flies in and the bar rises.
void UnitUpgradeDialog::AddCardCopy() {
    const int level = StoredLevel();
    if (level >= LevelCount()) {
        return;
    }
    if (level <= 0) {
        CardCopyRule::Apply(Data());
        const float sheetTop = 0.5f * _back->Size().y;
        _banner = &CreateNewCardBanner(Object(), {0, sheetTop + 20, -2}, LAYER);
        StartRaysTurning(*_raysRoot);
        const platform::WeakHandle<UnitUpgradeDialog> handle(this);
        // The confetti starts from the banner once it has grown, so both the dialog and the banner
        // are checked again at that time.
        GrowBanner(*_banner, [handle] {
            UnitUpgradeDialog* dialog = handle.Get();
            if (dialog != nullptr && dialog->_banner != nullptr) {
                dialog->_confetti = LaunchConfetti(*dialog->_banner, LAYER);
            }
        });
        return;
    }
    if (_progress == nullptr) {
        CardCopyRule::Apply(Data());
        return;
    }
    // Read before Apply, which changes the count. With 2 copies the tokens 0 and 1 exist, so the
    // new one gets index 2.
    const int collected = Data().Collected();
    AddToken(collected, true);
    KSprite& icon = *_tokens.back();
    // Applied before the animations finish, so closing the sheet early does not lose the copy.
    const CardStatus status = CardCopyRule::Apply(Data());
    PlaySound("Audio/SFX/card_upgrade_fist_splash");
    PlayChargeAndRelease(icon.Object());
    const platform::WeakHandle<UnitUpgradeDialog> handle(this);
    const bool levelled = status == CardStatus::LevelUp;
    // One copy is worth one part of the level it was collected for. After a level-up StoredLevel()
    // is already the next one, so the old level is used: the third copy at level 3 raises the bar
    // by 1/3, not 1/4.
    const float rise = 1.0f / static_cast<float>(levelled ? level : StoredLevel());
    ShowCopyIcon(icon, [handle, rise, levelled] {
        UnitUpgradeDialog* dialog = handle.Get();
        if (dialog == nullptr || dialog->_progress == nullptr) {
            return;
        }
        dialog->_progress->Boost(rise);
        if (levelled) {
            dialog->OnUpgrade();
        }
    });
}

void UnitUpgradeDialog::OnUpgrade() {
    // Marks that the held card still shows the old level; UpgradePreviewCard clears it, from
    // AfterRankMoved or, if the sheet closes first, from OnDestroy.
    _upgradeStarted = true;
    PlaySound("Audio/SFX/card_upgrade_bar_fill_max");
    CardCopyRule::CountResearch(Data());
    if (_progress == nullptr) {
        AfterRankMoved();
        return;
    }
    const platform::WeakHandle<UnitUpgradeDialog> handle(this);
    // Fills whatever is left, so a bar at 0.75 gets 0.25 more, and the rank badge moves when the
    // bar reports that it is done.
    _progress->Boost(1.0f - _progress->Value(), [handle] {
        UnitUpgradeDialog* dialog = handle.Get();
        if (dialog == nullptr || dialog->_nextRank == nullptr || dialog->_rank == nullptr) {
            return;
        }
        MoveRankOnto(*dialog->_nextRank, *dialog->_rank, [handle] {
            if (UnitUpgradeDialog* moved = handle.Get()) {
                moved->AfterRankMoved();
            }
        });
    });
}

// Brings the sheet in line with the stored level, which is already the new one. The badge and the
// bar change first; the stats flip after a delay, and the held card is updated last.
void UnitUpgradeDialog::AfterRankMoved() {
    const int level = StoredLevel();
    const CardData& data = Data();
    for (std::size_t i = 0; i < _abilities.size() && i < data.Abilities.size(); ++i) {
        _abilities[i]->SetText(AbilityLine(data.Abilities[i], level));
    }
    if (_nextRank != nullptr && _rank != nullptr) {
        // The next rank takes the badge's place; the old one becomes the bar's next rank.
        KSprite* old = _rank;
        _rank = _nextRank;
        _rank->Object().SetParent(&_rankBack->Object(), true);
        _rank->transform().SetLocalPosition({0, 0, -0.1f});
        _nextRank = nullptr;
        // Going from 2 to 3, the former "3" is now the badge and the old "2" sprite turns into
        // "BigLevel4" at the bar's end. At the top level there is no next rank, so the old sprite
        // is destroyed.
        if (level < LevelCount() && _progress != nullptr) {
            old->Object().SetParent(&_progress->Object(), false);
            old->SetSpriteName("BigLevel" + std::to_string(level + 1));
            old->transform().SetLocalPosition({(_progress->Size().x + old->Size().x) * 0.5f - 18, 0, -0.15f});
            old->SetColor(platform::Color::White());
            _nextRank = old;
        } else {
            platform::Destroy(&old->Object());
        }
    }
    if (level > 3 && _progress != nullptr) {
        _progress->SetBarColor(Lowered(Palette::RankBlue, true));
        Animations::ApplyColor(*_progress, Palette::RankBlue);
    }
    float statsDelay = 0.4f;
    if (level < LevelCount()) {
        if (_progress != nullptr) {
            _progress->SetValue(0);
        }
        // The tokens fade one after another and destroy themselves. The list is emptied at once,
        // so the next copy starts again at index 0, matching the bar that was reset to 0.
        for (std::size_t i = 0; i < _tokens.size(); ++i) {
            KSprite* token = _tokens[i];
            FadeAndDestroy(*token, ANIMATION_SHIFT * static_cast<float>(i));
        }
        _tokens.clear();
        _sale.RefreshPrices();
        statsDelay = _upgradeForStars != nullptr ? 0.6f : 0.4f;
    } else {
        if (_progress != nullptr) {
            KProgressBar* bar = _progress;
            // Cleared before the flip, so a copy or callback that arrives while the bar is leaving
            // takes the path without a bar. The tokens are children of the bar and go with it,
            // which is why their list is just emptied.
            _progress = nullptr;
            _tokens.clear();
            Animations::HorizontalFlipOut(*bar, 0, [handle = platform::WeakHandle<KProgressBar>(bar)] {
                if (KProgressBar* gone = handle.Get()) {
                    platform::Destroy(&gone->Object());
                }
            });
        }
        RemoveUpgradeButtonsAndLoadOk(0.2f);
    }
    // Clamped so that a stored level outside the table cannot index past either end; level 1 reads
    // entry 0.
    const auto at = static_cast<std::size_t>(std::clamp(level, 1, LevelCount()) - 1);
    const int atk = data.ATK[at];
    const int hp = data.HP[at];
    const platform::WeakHandle<UnitUpgradeDialog> handle(this);
    // The numbers are captured by value because the text changes later, inside the flip, when the
    // local data of this call is gone.
    Animations::HorizontalFlip(*_atkBack, statsDelay, [handle, atk] {
        if (UnitUpgradeDialog* dialog = handle.Get()) {
            dialog->_atk->SetText(std::to_string(atk));
        }
    });
    Animations::HorizontalFlip(*_hpBack, statsDelay + ANIMATION_SHIFT, [handle, hp] {
        if (UnitUpgradeDialog* dialog = handle.Get()) {
            dialog->_hp->SetText(std::to_string(hp));
        }
    });
    UpgradePreviewCard();
}

void UnitUpgradeDialog::RemoveUpgradeButtonsAndLoadOk(float delay) {
    // Both old buttons are kept in locals first, because LoadOkButton overwrites _upgradeForMoney
    // and the old one still has to flip out.
    DialogButton* bottom = _upgradeForMoney;
    DialogButton* stars = _upgradeForStars;
    _upgradeForStars = nullptr;
    const Vector3 bottomAt = bottom->transform().LocalPosition();
    LoadOkButton();
    _upgradeForMoney->transform().SetLocalPosition(bottomAt);
    // The new button waits at zero height in the old one's place and flips in after the old one
    // has gone.
    _upgradeForMoney->transform().SetLocalScale({1, 0, 1});
    const platform::WeakHandle<UnitUpgradeDialog> handle(this);
    Animations::HorizontalFlipOut(*bottom, delay, [handle, old = platform::WeakHandle<DialogButton>(bottom)] {
        // The old button is destroyed whether or not the dialog still exists; flipping in the new
        // one needs the dialog.
        if (DialogButton* gone = old.Get()) {
            platform::Destroy(&gone->Object());
        }
        if (UnitUpgradeDialog* dialog = handle.Get()) {
            Animations::HorizontalFlipIn(*dialog->_upgradeForMoney);
        }
    });
    LoadMaxLvlLabel();
    _maxLevel->transform().SetLocalScale({1, 0, 1});
    // With a stars button the label takes its place, flipping 0.2 s after the bottom button. A
    // sheet opened without the sale has none, so the label goes to the next rank's position or,
    // failing that, 90 above the bottom button.
    if (stars != nullptr) {
        _maxLevel->transform().SetLocalPosition(stars->transform().LocalPosition());
        Animations::HorizontalFlipOut(*stars, delay + 0.2f, [handle, old = platform::WeakHandle<DialogButton>(stars)] {
            if (DialogButton* gone = old.Get()) {
                platform::Destroy(&gone->Object());
            }
            if (UnitUpgradeDialog* dialog = handle.Get()) {
                Animations::HorizontalFlipIn(*dialog->_maxLevel);
            }
        });
    } else {
        _maxLevel->transform().SetLocalPosition(_nextRank != nullptr ? _nextRank->transform().LocalPosition()
                                                                     : bottomAt + Vector3{0, 90, 0});
        Animations::HorizontalFlipIn(*_maxLevel, 1.0f);
    }
}

// The flag lets an upgrade reach the card once, although both AfterRankMoved and OnDestroy call
// this. It is cleared even when no card is held.
void UnitUpgradeDialog::UpgradePreviewCard() {
    if (!_upgradeStarted) {
        return;
    }
    _upgradeStarted = false;
    CardView* held = HeldCardView();
    if (held == nullptr) {
        return;
    }
    const int level = std::clamp(StoredLevel(), 1, LevelCount());
    const auto at = static_cast<std::size_t>(level - 1);
    held->SetLevel(level);
    held->SetHP(Data().HP[at]);
    held->SetATK(Data().ATK[at]);
}

void UnitUpgradeDialog::OnDestroy() {
    // The rays stop with the sheet; the confetti stays and keeps falling over the screen.
    if (platform::SceneObject* confetti = _confetti.Get()) {
        KeepConfettiFalling(*confetti);
    }
    // Catches a sheet closed during the upgrade animation: the card it returns to would otherwise
    // keep showing the old level, ATK and HP.
    UpgradePreviewCard();
    CardFlippableDialog::OnDestroy();
}

}  // namespace Alpha

/*
 * Shows the money the ledger has accrued as a pile and a button amount, and turns taps and
 * collections into notes flying to the HUD. Load comes first because it creates the controls; from
 * then on Update counts time and has Refresh read the ledger again about once a second. Money
 * leaves through SendMoney, which counts it in _moneyForSave until its puff lands and PayMoney
 * passes it on. SaveState and OnDestroy take care of what is still counted there. The callbacks
 * hold weak handles, so one that arrives after the board is gone leaves it alone.
 */
#include "screens/turn/brokers/BrokersBoard.hpp"

#include "core/LangLibrary.hpp"
#include "core/money_format.hpp"
#include "core/profile/Player.hpp"
#include "core/random.hpp"
#include "core/session/GameSession.hpp"
#include "game/root/SoundManager.hpp"
#include "game/root/actions/ActionEaseOf.hpp"
#include "game/root/actions/ActionScaleTo.hpp"
#include "game/root/actions/ActionSequence.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/gestures/BoxCollider.hpp"
#include "platform/gestures/Gesture.hpp"
#include "platform/gestures/TapGesture.hpp"
#include "platform/io/Log.hpp"
#include "platform/sprites/SpriteCamera.hpp"
#include "screens/gameplay/Gameplay.hpp"
#include "screens/gameplay/exit_to_map.hpp"
#include "screens/gameplay/hud/CentralButton.hpp"
#include "screens/shell/BackButtonHelper.hpp"
#include "screens/shell/TutorialControl.hpp"
#include "screens/shell/format_text.hpp"
#include "screens/turn/brokers/BrokerPresent.hpp"
#include "screens/turn/brokers/BrokersBoardDialog.hpp"
#include "screens/turn/brokers/brokers_label.hpp"
#include "screens/turn/brokers/hud_targets.hpp"
#include "screens/turn/queue_dialog.hpp"
#include "ui/Atlases.hpp"
#include "ui/Palette.hpp"
#include "ui/animations/Animations.hpp"
#include "ui/controls/KIconButton.hpp"
#include "ui/controls/KSlicedButton.hpp"
#include "ui/controls/KSlicedSprite.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/child_control.hpp"
#include "ui/effects/MoneyPuff.hpp"

#include <memory>
#include <numbers>
#include <string>

namespace Alpha {
namespace {

constexpr const char* MoneyIncreaseSfx = "Audio/SFX/ui_money_increase";
constexpr const char* TapSfx = "Audio/SFX/click_shop";
constexpr const char* CollectSfx = "Audio/SFX/ui_buy";
constexpr int TutorialStep = 66;
constexpr platform::Color CollectTextColor{0.247f, 0.651f, 0.059f};
constexpr platform::Vector2 CollectSize{320, 83};
constexpr platform::Vector2 UpgradeSize{83, 83};
// The stroke brightens for STROKE_RISE of each second and fades in the rest.
constexpr float StrokeRise = 0.8f;
constexpr float RefreshSeconds = 1.0f;
// Only the number of notes drawn; the sum paid is passed to SendMoney separately.
constexpr int CollectBanknotes = 3;

void PlaySfx(const char* path) {
    if (SoundManager* sounds = SoundManager::Instance()) {
        sounds->PlaySfx(path);
    }
}

std::string StatsText(const BrokersLevel& level) {
    return FormatText(LangLibrary::GetText("Broker.Stats"),
                      {Help::FormatMoney(static_cast<int>(level.Income)), Help::FormatMoney(static_cast<int>(level.Capacity))});
}

std::unique_ptr<ActionInterval> ScaleTo(float x, float y, float seconds) {
    return std::make_unique<ActionScaleTo>(x, y, seconds);
}

}  // namespace

bool BrokersBoard::IsAbleToOpen() {
    return BrokersLedger::IsAbleToOpen(Player::RealPlayer(), GameSession::Current());
}

// Members are initialised in the order of their declaration, so _ledger must stay declared above
// _level, which is read from it.
BrokersBoard::BrokersBoard()
    : _ledger(Player::RealPlayer(), platform::Engine::Get().Time().UtcClock()), _level(_ledger.Level()) {}

void BrokersBoard::Load() {
    // The level data and the income are needed before Build, which writes both into its labels.
    _levelData = GetLevel(_level);
    _income = GetIncome();
    // The upper bound is left out of the draw, hence the + 1 that lets TAPS_MAX come up.
    _tapTarget = Help::Random().Next(TAPS_MIN, TAPS_MAX + 1);

    if (GameSession* session = GameSession::Current()) {
        session->State = GameSession::States::BrokersBoard;
    }
    Gameplay* root = Gameplay::Instance();
    if (root != nullptr) {
        root->SetRootControl(*this);
        // The board comes from the map, which put the white back away; its dark texts need it.
        root->ShowBack({});
    }
    if (BackButtonHelper* back = BackButtonHelper::Instance()) {
        back->Add(this);
    }
    // The positions given in Build are offsets from this point.
    transform().SetPosition(Help::ScreenCenter());

    Build();
    // The pile sits on _pileBack, so it can only be loaded after Build has made it.
    _pile.Load(*_pileBack, BrokersLedger::Packs(_income, _levelData.Capacity));
    // A board that is already full when it opens gets its mark and frame here instead of at the
    // first Refresh, a second later.
    if (_pile.Count() == BrokersLedger::PILE_SIZE) {
        LoadMax();
    }

    if (root != nullptr && root->CentralButton() != nullptr) {
        root->CentralButton()->SetType(CentralButton::Types::Map);
    }
    KGUI::Load();
    AnimateIn();
}

void BrokersBoard::Build() {
    platform::SceneObject& board = Object();
    _title = &AddBrokersLabel(board, "Title", {0, 400, -2}, "Fonts/MyriadPro", 34, Palette::AlmostBlack,
                      LangLibrary::GetText("Broker.Title"));

    _circle = &AddChildControl<KSprite>(board, "LevelBack", {-235, 300, 0});
    _circle->Load(Atlases::Gameplay, "Round");
    _circle->SetColor(Palette::Red);
    _circle->SetScale({0.8f, 0.8f, 0.8f});
    _levelLabel = &AddBrokersLabel(_circle->Object(), "Level", {0, -4, -1}, "Fonts/Stavrel", 40, platform::Color::White(), "");

    _stats = &AddBrokersLabel(board, "Stats", {-159, 304, -2}, "Fonts/MyriadPro", 34, Palette::AlmostBlack, "");
    _stats->SetHorizontalAlignment(HorizontalAlignment::Left);
    // Writes to both _levelLabel and _stats, so it has to wait until the two exist.
    ShowLevel();

    _art = &AddChildControl<KSprite>(board, "Art", {50, 30, 0});
    _art->MakeBoxCollider = true;
    _art->Load(Atlases::Gameplay, "BrokerArt");
    const platform::WeakHandle<BrokersBoard> self(this);
    _art->Object().AddComponent<platform::TapGesture>().StateChanged.Add(
        [self](const platform::GestureStateChange& change) {
            BrokersBoard* brokers = self.Get();
            // A tap reports several state changes; only the final Ended one counts, or a single
            // tap could pay more than once.
            if (brokers != nullptr && change.State == platform::GestureState::Ended) {
                brokers->OnArtTapped(change.Sender.ScreenPosition());
            }
        });

    _upgradeButton = &AddChildControl<KIconButton>(board, "UpgradeButton", {-235, -250, 0});
    _upgradeButton->CollectionPath = Atlases::Gameplay;
    _upgradeButton->IconName = "BrokerUpdateIcon";
    _upgradeButton->SetNormalColor(Palette::ButtonsBlue);
    _upgradeButton->Load();
    _upgradeButton->SetSize(UpgradeSize);
    _upgradeButton->OnPressed.Add([self](KButton&) {
        if (BrokersBoard* brokers = self.Get()) {
            brokers->OnUpgrade();
        }
    });

    BuildCollectButton();

    _pileBack = &AddChildControl<KSlicedSprite>(board, "BarBack", {-235, -157, 0});
    _pileBack->SetBorder(0.5f, 0.1f, 0.5f, 0.9f);
    _pileBack->Load(Atlases::Gameplay, "BrokerBarBack");
    // With the anchor at the bottom middle, y = -157 is the foot of the tube and its 335 units
    // rise to y = 178.
    _pileBack->SetAnchor(platform::SpriteAnchor::LowerCenter);
    _pileBack->SetSize({68, 335});
}

void BrokersBoard::BuildCollectButton() {
    _collectButton = &AddChildControl<KSlicedButton>(Object(), "CollectButton", {-20, -250, 0});
    _collectButton->CollectionPath = Atlases::Gameplay;
    _collectButton->NormalSpritePath = "Rect";
    _collectButton->FontPath = "Fonts/Stavrel";
    _collectButton->FontSize = 45;
    _collectButton->TextColor = Palette::AlmostBlack;
    _collectButton->SetNormalColor(Palette::MoneyGreen);
    _collectButton->SetText(Help::FormatMoney(_income));
    _collectButton->Load();
    _collectButton->SetSize(CollectSize);
    const platform::WeakHandle<BrokersBoard> self(this);
    _collectButton->OnPressed.Add([self](KButton&) {
        if (BrokersBoard* brokers = self.Get()) {
            brokers->OnCollect();
        }
    });

    _moneyIcon = &AddChildControl<KSprite>(_collectButton->Object(), "MoneyIcon", {});
    _moneyIcon->Load(Atlases::Gameplay, "MoneyIcon");

    _collectSprite = &AddChildControl<KSprite>(_collectButton->Object(), "CollectBack", {});
    _collectSprite->Load(Atlases::Gameplay, "BrokerGetButton");
    const float backWidth = _collectSprite->Size().x;
    // Half of each width puts the tab's left edge on the button's right edge. For a tab 100 wide,
    // x is 50 + 160 = 210, so the tab starts at 160, where the 320 wide button ends.
    _collectSprite->transform().SetLocalPosition({backWidth * 0.5f + CollectSize.x * 0.5f, 9, -0.1f});
    AddBrokersLabel(_collectSprite->Object(), "Collect", {0, -9, -1}, "Fonts/Stavrel", 26, CollectTextColor,
            LangLibrary::GetText("Broker.Collect"));
    // The tab is part of the button: the collider reaches over it.
    if (platform::BoxCollider* collider = _collectButton->Collider()) {
        // The width grows by the whole tab and the centre moves by half of it, which keeps the
        // left edge in place. A collider 320 wide centred on 0 becomes, with a tab 100 wide, 420
        // wide centred on 50: from -160 to 260.
        platform::Vector3 size = collider->Size();
        platform::Vector3 center = collider->Center();
        size.x += backWidth;
        center.x += backWidth * 0.5f;
        collider->SetSize(size);
        collider->SetCenter(center);
    }
    // Measures the money icon too, so it runs here and not straight after the text is set.
    SetCollectPositions();
}

// Shows whatever _level and _levelData hold; a caller that changes the level must update both
// first.
void BrokersBoard::ShowLevel() {
    _levelLabel->SetText(std::to_string(_level + 1));
    _stats->SetText(StatsText(_levelData));
}

// Centres the icon and the amount as a pair by moving each aside by half the other's width plus 5.
// With a label 100 wide and an icon 40 wide, the icon goes to -55 and covers -75 to -35, the label
// goes to 25 and covers -25 to 75, so the pair spans -75 to 75 with a gap of 10.
void BrokersBoard::SetCollectPositions() {
    KText* label = _collectButton->Label();
    if (label == nullptr) {
        return;
    }
    const float labelWidth = label->Size().x;
    const float iconWidth = _moneyIcon->Size().x;
    _moneyIcon->transform().SetLocalPosition({-labelWidth * 0.5f - 5, 0, -0.01f});
    label->transform().SetLocalPosition({iconWidth * 0.5f + 5, -3, -1});
}

// The label's width changes with the amount, so every new text needs the icon and label placed
// again.
void BrokersBoard::ShowIncome() {
    _collectButton->SetText(Help::FormatMoney(_income));
    SetCollectPositions();
}

void BrokersBoard::Update() {
    // Until the board is loaded, Refresh would go through null controls such as _collectButton.
    if (!_isLoaded) {
        return;
    }
    const float dt = platform::Engine::Get().Time().DeltaTime();
    _pile.Update(dt);
    tick += dt;
    if (_collectStroke != nullptr) {
        // The alpha follows tick within the current second: at 0.4 it is 0.4 / 0.8 = 0.5 on the
        // way up, at 0.8 it is 1, and at 0.9 it is back to 0.5. Past RefreshSeconds it stays 0 for
        // that frame.
        float alpha = 0;
        if (tick <= StrokeRise) {
            alpha = tick / StrokeRise;
        } else if (tick <= RefreshSeconds) {
            alpha = 1 - (tick - StrokeRise) / (RefreshSeconds - StrokeRise);
        }
        platform::Color color = Palette::FreeYellow;
        color.a = alpha;
        _collectStroke->SetColor(color);
    }
    if (tick >= RefreshSeconds) {
        // A long frame may cover several seconds: a tick of 2.5 drops to 0.5 and Refresh runs
        // once. One call is enough, as it reads the total from the ledger and doesn't add a
        // second's share.
        while (tick > RefreshSeconds) {
            tick -= RefreshSeconds;
        }
        Refresh();
    }
}

// Only ever adds the full mark. Taking it away is left to OnCollect and ApplyUpgrade, the two
// places that shrink the pile.
void BrokersBoard::Refresh() {
    _income = GetIncome();
    ShowIncome();
    const int packs = BrokersLedger::Packs(_income, _levelData.Capacity);
    _pile.Fill(packs);
    if (packs == BrokersLedger::PILE_SIZE && !_pile.HasMax()) {
        LoadMax();
    }
}

void BrokersBoard::LoadMax() {
    _pile.LoadMax();
    // The frame may be there already; a second one would overwrite the pointer and leave the first
    // on the button with nothing to remove it.
    if (_collectStroke != nullptr) {
        return;
    }
    const float backWidth = _collectSprite->Size().x;
    // The frame goes round the button and its tab together, so its centre shifts by half the tab.
    // The extra 20 in each direction leaves a margin of 10 on every side.
    _collectStroke = &AddChildControl<KSlicedSprite>(_collectButton->Object(), "CollectStroke", {backWidth * 0.5f, 0, 0.01f});
    _collectStroke->SetBorder(0.5f, 0.5f, 0.5f, 0.5f);
    _collectStroke->Load(Atlases::Gameplay, "Rect");
    _collectStroke->SetColor(Palette::FreeYellow);
    _collectStroke->SetSize({CollectSize.x + backWidth + 20, CollectSize.y + 20});
}

void BrokersBoard::TryDestroyMax() {
    if (!_pile.HasMax()) {
        return;
    }
    _pile.TryDestroyMax();
    if (_collectStroke != nullptr) {
        platform::Destroy(&_collectStroke->Object());
        // Cleared so that Update stops colouring a destroyed sprite and LoadMax can build a new
        // frame next time.
        _collectStroke = nullptr;
    }
}

void BrokersBoard::OnArtTapped(platform::Vector2 screen) {
    PlaySfx(TapSfx);
    // Quick taps interrupt the bounce before it ends. Going back to full colour and normal scale
    // first keeps the picture from staying faded or squashed.
    _art->StopAllActions();
    _art->SetColor(platform::Color::White());
    _art->SetScale({1, 1, 1});
    _art->RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ActionEaseExponentialOut>(ScaleTo(1.05f, 0.95f, 0.2f)),
        std::make_unique<ActionEaseExponentialIn>(ScaleTo(0.95f, 1.05f, 0.2f)),
        std::make_unique<ActionEaseElasticOut>(ScaleTo(1, 1, 0.2f), std::numbers::pi_v<float> / 4)));

    platform::Vector3 from = _art->transform().Position();
    // The notes start under the finger but keep the picture's depth, since the converted point's
    // own z belongs to the camera. Without a camera they start from the picture itself.
    if (auto* camera = Help::Camera()) {
        const platform::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
        from = {world.x, world.y, from.z};
    }
    // Draws 3 to 5 notes, whatever the income is.
    SendMoney(static_cast<int>(_levelData.Income), from, Help::Random().Next(3, 6));

    // Reaching the target restarts the count with a freshly drawn target, so the number of taps
    // between gifts varies.
    if (++_taps >= _tapTarget) {
        _taps = 0;
        _tapTarget = Help::Random().Next(TAPS_MIN, TAPS_MAX + 1);
        platform::SceneObject::Create(BrokerPresent::ObjectName).AddComponent<BrokerPresent>();
    }
}

// Starts a puff of notes and, for a positive amount, pays that amount when the puff reports back.
// With an amount of 0 the puff is only for show: nothing is counted and there is no callback.
void BrokersBoard::SendMoney(int amount, platform::Vector3 from, int banknotes, float delay) {
    std::function<void()> paid;
    if (amount > 0) {
        // Counted before the puff starts, so a save or a destroyed board still accounts for money
        // in the air.
        _moneyForSave += amount;
        const platform::WeakHandle<BrokersBoard> self(this);
        paid = [self, amount] {
            if (BrokersBoard* brokers = self.Get()) {
                brokers->PayMoney(amount);
            }
        };
    }
    MoneyPuff::Show(MoneyPuff::Types::Money, banknotes, from, BrokersHud::MoneyTarget(), delay, std::move(paid));
}

void BrokersBoard::PayMoney(int amount) {
    // Each puff takes off just its own amount, so several can fly at once: with 500 and 20 under
    // way the total is 520, and 20 remains once the first has landed.
    _moneyForSave -= amount;
    BrokersHud::AddMoney(amount);
}

void BrokersBoard::OnCollect() {
    if (_income == 0) {
        return;
    }
    // Kept aside because _income is zeroed before the money is sent.
    const int collected = _income;
    _income = 0;
    // Zeroing _income is not enough: the next Refresh overwrites it with the ledger's figure, so
    // the ledger has to record the collection as well.
    _ledger.Collect();
    ShowIncome();
    // This puff carries the whole sum. It starts from the top of the pile, so the position is read
    // before the loop below takes packs away.
    SendMoney(collected, _pile.TopPosition(), CollectBanknotes);
    PlaySfx(CollectSfx);
    // Removes packs until one is left, with an unpaid puff on every odd removal. From 5 packs
    // there are 4 removals; the first and third send notes, with delays of 0.05 and 0.03 seconds.
    // The loop ends only because RemoveSecond lowers Count.
    for (int removal = 1; _pile.Count() > 1; ++removal) {
        if (removal % 2 == 1) {
            SendMoney(0, _pile.SecondPosition(), CollectBanknotes, static_cast<float>(_pile.Count()) * 0.01f);
        }
        _pile.RemoveSecond();
    }
    TryDestroyMax();
}

void BrokersBoard::OnUpgrade() {
    const platform::WeakHandle<BrokersBoard> self(this);
    // Offers the step from the present level to the next. The level changes only on a Positive
    // answer, and the handle covers a board that is gone by the time the dialog closes.
    QueueDialog(BrokersBoardDialog::Show(_levelData, GetLevel(_level + 1), [self](DialogResult result) {
        BrokersBoard* brokers = self.Get();
        if (brokers != nullptr && result == DialogResult::Positive) {
            brokers->ApplyUpgrade();
        }
    }));
}

// Reads the level back from the ledger, which stays the one source for it, and then renews
// everything derived from it. The accrued income is left as it is.
void BrokersBoard::ApplyUpgrade() {
    _ledger.Upgrade();
    _level = _ledger.Level();
    _levelData = GetLevel(_level);
    ShowLevel();
    const int packs = BrokersLedger::Packs(_income, _levelData.Capacity);
    // The same income can make fewer packs against the new capacity. The pile is then no longer
    // full, so the mark and the frame go and the surplus packs are cut.
    if (_pile.Count() > packs) {
        TryDestroyMax();
        _pile.TrimTo(packs);
    }
}

// Stores only the money in flight, since the rest has already been handed over.
void BrokersBoard::SaveState(GameSession& session) {
    session.AddValue(MoneyKey, static_cast<std::int32_t>(_moneyForSave));
}

// Adds the saved sum straight to the treasury and leaves _moneyForSave alone, because no puff
// exists after loading that could pay it later. A missing value or one of another type logs a
// warning; zero or less adds nothing.
void BrokersBoard::LoadState(GameSession& session) {
    const SerializableValue* saved = session.StateValues.Find(MoneyKey);
    if (saved == nullptr || saved->Type != SerializableValue::Types::Int32) {
        platform::Log::Warning("BrokersBoard: the saved game holds no \"BrokerMoney\" amount; nothing is added back");
        return;
    }
    const std::int32_t money = saved->As<std::int32_t>();
    if (money > 0) {
        BrokersHud::AddMoney(money);
    }
}

// Returns the step to run instead of leaving at once. While the board is locked, as during its
// animations, the action is empty.
IBackCatcher::BackAction BrokersBoard::OnBackButtonPressed() {
    if (IsLocked) {
        return {};
    }
    const platform::WeakHandle<BrokersBoard> self(this);
    return [self] {
        if (BrokersBoard* brokers = self.Get()) {
            // Locks the board so that another press during the exit gets an empty action.
            brokers->IsLocked = true;
            Help::ExitToMap(false, -1);
        }
    };
}

void BrokersBoard::AnimateIn() {
    IsLocked = true;
    _art->SetColor(Palette::WhiteTransparent);
    Animations::ApplyColor(*_art, platform::Color::White());
    Animations::HorizontalFlipIn(*_title, 0);
    Animations::HorizontalFlipIn(*_circle, 0.3f, {}, 0.8f);
    Animations::HorizontalFlipIn(*_stats, 0.5f);
    Animations::VerticalFlipIn(*_pileBack, 0.5f);
    Animations::HorizontalFlipIn(*_collectButton, 0.7f);
    const platform::WeakHandle<BrokersBoard> self(this);
    // The upgrade button has the longest delay, so its flip is the one that unlocks the board.
    Animations::HorizontalFlipIn(*_upgradeButton, 0.9f, [self] {
        if (BrokersBoard* brokers = self.Get()) {
            brokers->IsLocked = false;
        }
    });
    Player& player = Player::RealPlayer();
    if (player.BrokersBoardTutorialEnabled()) {
        TutorialControl::Instance().AddStep(TutorialStep);
        // Cleared as soon as the step is added, so the tutorial doesn't come back on the next
        // visit.
        player.SetBrokersBoardTutorialEnabled(false);
    }
    PlaySfx(MoneyIncreaseSfx);
}

void BrokersBoard::AnimateOut(std::function<void()> callBack) {
    IsLocked = true;
    Animations::HorizontalFlipOut(*_upgradeButton, 0);
    Animations::HorizontalFlipOut(*_collectButton, 0.2f);
    Animations::VerticalFlipOut(*_pileBack, 0.4f);
    Animations::HorizontalFlipOut(*_stats, 0.4f);
    Animations::HorizontalFlipOut(*_circle, 0.6f);
    Animations::ApplyColor(*_art, Palette::WhiteTransparent, 0.6f);
    const platform::WeakHandle<BrokersBoard> self(this);
    // The title leaves last, so its callback ends the board. The lambda owns callBack, which
    // therefore still runs after the board is destroyed, or if it was gone already.
    Animations::HorizontalFlipOut(*_title, 0.8f, [self, callBack = std::move(callBack)] {
        if (BrokersBoard* brokers = self.Get()) {
            platform::Destroy(&brokers->Object());
        }
        if (callBack) {
            callBack();
        }
    });
}

void BrokersBoard::OnDestroy() {
    if (BackButtonHelper* back = BackButtonHelper::Existing()) {
        // Undoes the Add in Load; the helper would otherwise keep a pointer to a destroyed board.
        back->Free(this);
    }
    // Money still flying to the counter would be lost with the board.
    if (_moneyForSave > 0) {
        BrokersHud::AddMoney(_moneyForSave);
        _moneyForSave = 0;
    }
    KGUI::OnDestroy();
}

}  // namespace Alpha

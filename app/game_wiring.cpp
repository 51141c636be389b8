#include "app/game_wiring.hpp"

#include "app/ButtonClickSound.hpp"
#include "app/audience_wiring.hpp"
#include "app/GameplayScreens.hpp"
#include "app/LeaveRegionRoute.hpp"
#include "app/LoadingScene.hpp"
#include "battle/hall/ArmyHall.hpp"
#include "battle/views/CardViews.hpp"
#include "battle/views/RivalPortraits.hpp"
#include "battle/views/RewardCardFlight.hpp"
#include "battle/views/battle_assets.hpp"
#include "cards/dialogs/CardDialogs.hpp"
#include "cards/market/IMarketHost.hpp"
#include "cards/market/MarketDialogs.hpp"
#include "cards/splash/CardsSplashController.hpp"
#include "core/GameConst.hpp"
#include "core/profile/Player.hpp"
#include "core/session/GameSession.hpp"
#include "core/storage/StorageOld.hpp"
#include "core/world/World.hpp"
#include "framework/core/DisplayNotch.hpp"
#include "framework/core/FrameworkGame.hpp"
#include "framework/core/OstraFoundation.hpp"
#include "framework/core/profile/AppProfile.hpp"
#include "game/root/AppDelegate.hpp"
#include "game/root/GameRootHost.hpp"
#include "game/root/SceneController.hpp"
#include "game/root/scene_shadow.hpp"
#include "game/root/sound_manager_asset.hpp"
#include "game/root/tween/FrameworkTweens.hpp"
#include "map/MapAsBackground.hpp"
#include "map/map_asset.hpp"
#include "map/screen/ActiveMapPosition.hpp"
#include "map/screen/WorldMap.hpp"
#include "map/screen/WorldMapLoader.hpp"
#include "platform/audio/audio_assets.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/native/JavaBridge.hpp"
#include "platform/native/desktop_notice.hpp"
#include "platform/sdk/GameServicesStandIn.hpp"
#include "platform/sdk/StandInNotice.hpp"
#include "platform/sdk/game_analytics_asset.hpp"
#include "quests/QuestControl.hpp"
#include "quests/QuestManager.hpp"
#include "quests/QuestPanelNeighbour.hpp"
#include "quests/RewardDialogs.hpp"
#include "quests/ScenarioComicPresenter.hpp"
#include "screens/gameplay/Gameplay.hpp"
#include "screens/gameplay/GameplayHud.hpp"
#include "screens/gameplay/makers_page.hpp"
#include "screens/shell/AchievementDialogs.hpp"
#include "screens/shell/Dialogs.hpp"
#include "screens/shell/DialogsPool.hpp"
#include "screens/shell/LikeItDialog.hpp"
#include "screens/shell/MMOptionsPage.hpp"
#include "screens/shell/MMScenariosPage.hpp"
#include "screens/shell/ScenarioView.hpp"
#include "screens/shell/TutorialControl.hpp"
#include "screens/shell/MainMenuController.hpp"
#include "screens/shell/main_menu_assets.hpp"
#include "screens/shell/modal_camera.hpp"
#include "screens/turn/ManageRegion.hpp"
#include "screens/turn/result/GameEnd.hpp"
#include "services/social/FBHelper.hpp"
#include "screens/turn/result/ResultControl.hpp"
#include "screens/turn/result/end_game.hpp"
#include "screens/turn/brokers/BrokersBoard.hpp"
#include "screens/turn/brokers/BrokersLevels.hpp"
#include "screens/turn/report/ReportControl.hpp"
#include "ui/effects/effect_assets.hpp"

#include <functional>

namespace app {
namespace {

// A card splash under `parent`, for the gameplay root's packs and the cards bought in the
// army hall.
Alpha::ICardsSplashScreen* NewCardsSplash(platform::SceneObject& parent) {
    return &Alpha::CardsSplashController::Create(&parent);
}

// The gameplay root as the market sees it: absent outside the gameplay scene.
class GameplayMarketHost final : public Alpha::IMarketHost {
public:
    bool InGame() const override { return Alpha::Gameplay::Instance() != nullptr; }
    bool IsAbleToShowVungle() const override {
        const Alpha::Gameplay* root = Alpha::Gameplay::Instance();
        return root != nullptr && root->IsAbleToShowVungle();
    }
    void SetLastVungleTurn(int turn) override {
        if (Alpha::Gameplay* root = Alpha::Gameplay::Instance()) {
            root->LastVungleTurn = turn;
        }
    }
    void HideVungleButton() override {
        if (Alpha::Gameplay* root = Alpha::Gameplay::Instance()) {
            root->HideVungleButton();
        }
    }
    void LoadCardsSplash() override {
        if (Alpha::Gameplay* root = Alpha::Gameplay::Instance()) {
            root->LoadCardsSplash();
        }
    }
    void RaiseStarsCounter(bool raised) override {
        if (Alpha::Gameplay* root = Alpha::Gameplay::Instance()) {
            root->Hud().RaiseCoins(raised);
        }
    }
};

}  // namespace

Alpha::GameRootHost& GameRoot() {
    static Alpha::GameRootHost host;
    return host;
}

namespace {

// The scene "Gameplay" (its "SceneRoot" holds the gameplay root) and the screens and
// services the root opens; a screen not built leaves its slot empty.
void InstallGameplay(platform::Engine& engine) {
    static LeaveRegionRoute leaveRegion;
    Alpha::GameplayNeighbours gameplay;
    // The world map screen, and the loader through which the rules instantiate its map.
    static Alpha::WorldMapLoader mapLoader;
    Alpha::World::SetMapLoader(&mapLoader);
    gameplay.Map = &Alpha::WorldMap::Create;
    gameplay.StateSaver = &GameRoot();
    gameplay.RefreshQuests = [] { Alpha::QuestManager::Instance().RefreshQuests(); };
    gameplay.CheckQuests = [] { Alpha::QuestManager::Instance().CheckQuests(); };
    gameplay.CardsSplash = &NewCardsSplash;
    // The audience screen, its splash and the petition.
    InstallAudience(gameplay, engine.Resources());
    // The end of the game for the turn rules and the report, and the result screen a game
    // saved on it reopens on.
    static Alpha::GameEnd gameEnd;
    gameplay.GameEnd = &gameEnd;
    // The result screen's friends' table, and the card back flying in before a repeated
    // scenario win's reward.
    gameplay.Leaders = &Social::FBHelper::Instance();
    static Alpha::RewardCardFlight rewardCard;
    gameplay.RewardCard = &rewardCard;
    gameplay.Result = [](platform::SceneObject& parent) -> Alpha::KGUI* { return &Alpha::ResultControl::Create(&parent); };
    // The turn report, which a game saved on it reopens on (the petition opens it itself).
    gameplay.Report = [](platform::SceneObject& parent) {
        Alpha::ReportControl& report = Alpha::ReportControl::Create(parent);
        return Alpha::RoutedScreen{&report, &report};
    };
    // The brokers board, which the consul button opens in its brokers role.
    gameplay.BrokersBoard = [](platform::SceneObject& parent) {
        auto& board = platform::SceneObject::Create(Alpha::BrokersBoard::ObjectName, &parent).AddComponent<Alpha::BrokersBoard>();
        return Alpha::RoutedScreen{&board, &board};
    };
    gameplay.BrokersBoardAbleToOpen = &Alpha::BrokersBoard::IsAbleToOpen;
    // The card battle's hall: the map's battles, the central button's army and a restore.
    gameplay.ArmyHall = &Alpha::ArmyHall::Create;
    Alpha::Gameplay::SetNeighbours(std::move(gameplay));
    engine.Scenes().RegisterScene(Alpha::Gameplay::SCENE,
                                  [](platform::SceneObject& root) { root.AddComponent<Alpha::Gameplay>(); });
    Alpha::ManageRegion::SetLeaveRoute(&leaveRegion);
    Alpha::LikeItDialog::SetMakersPageOpener(&Alpha::Help::OpenMakersFbPage);
    Alpha::ScenarioView::SetMakersPageOpener(&Alpha::Help::OpenMakersFbPage);
}

}  // namespace

void InstallGame(platform::Engine& engine) {
    static ButtonClickSound clickSound;
    static Alpha::CardViews cardViews;
    static Alpha::RivalPortraits rivalPortraits;
    static Alpha::QuestPanelNeighbour questPanel;
    static Alpha::AchievementDialogs achievementDialogs;
    static GameplayScreens gameplayScreens;
    gameplayScreens.SetReset(&Alpha::Help::ResetGame);

    // The host builder starts the native side, which the storage path needs.
    Alpha::AppDelegate::GetOrCreateOstraHost();
    Alpha::StorageOld::Configure(engine.Files(), Ostra::OstraFoundation::Instance().InternalStoragePath());
    Alpha::GameConst::SetIsFree(Ostra::AppProfile::Instance().IsFree);
    Alpha::GameConst::SetHasDisplayNotch(Ostra::DisplayNotch::IsExist());

    platform::Resources& resources = engine.Resources();
    // The sound manager's clips and its mixer.
    platform::RegisterAudioLoaders(resources);
    Ostra::FrameworkGame::RegisterCoreAsset(resources);
    Tween::FrameworkTweens::Install();
    Alpha::RegisterSoundManagerAsset(resources);
    Alpha::RegisterSceneShadow(resources);
    // Rain, clouds, bursts and the card effects.
    Alpha::RegisterEffectAssets(resources);
    // The battle's splash and frost; card faces for the screens outside the battle.
    Alpha::RegisterBattleAssets(resources);
    Alpha::ICardViews::Install(&cardViews);
    // The invade dialog's rival hero.
    Alpha::IRivalPortraits::Install(&rivalPortraits);
    // The world map's scene assets: the default map, its event icons and its missiles.
    const std::function<void()> readMapAhead = Alpha::RegisterMapAssets(resources);
    RegisterLoadingScene(resources, engine.Scenes());
    // The main menu and the title logo it shows; asking for the menu reads its backdrop's
    // map ahead.
    Alpha::RegisterMainMenu(resources, engine.Scenes(), readMapAhead);
    // The drifting red world map behind the menu's pages.
    Alpha::MainMenuController::SetBackgroundFactory([](platform::SceneObject& menu) -> Alpha::IMenuBackground* {
        return &platform::SceneObject::Create("MapAsBackground", &menu).AddComponent<Alpha::MapAsBackground>();
    });
    // The first free loan's dialog explains the bank through the tutor.
    Alpha::Dialogs::SetTutorialSteps([](int step) { Alpha::TutorialControl::Instance().AddStep(step); });
    // The root controller makes the one dialog pool, under the modal camera.
    Alpha::RegisterModalCamera(resources);
    Alpha::SceneController::SetDialogsPoolFactory([] { return std::make_unique<Alpha::DialogsPool>(); });
    // The desktop's stand-ins of the online SDKs, which the start-up's plug-ins talk to.
    platform::sdk::GameServicesStandIn::Install(platform::JavaBridge::Instance());
    // What the desktop's native library tells the player (where a share was saved) shows as
    // the stand-ins' notice over the game.
    platform::SetDesktopNoticeHandler([](const std::string& text) { platform::sdk::StandInNotice::Show(text); });
    platform::sdk::RegisterGameAnalyticsAsset(resources);

    Alpha::GameSession::SetHost(&GameRoot());
    // The daily quests: the manager pays and saves through the profile, the panel (built by
    // the start-up run's first call and kept for the run) shows what it draws and completes.
    Alpha::Player::SetQuestManager([]() -> Alpha::IQuestProgress& { return Alpha::QuestManager::Instance(); });
    Alpha::QuestManager::SetPanel([]() -> Alpha::IQuestPanelNotices& { return Alpha::QuestControl::Instance(); });
    // The menu's scenario start plays the comic; its options page refreshes the panel's texts.
    static Alpha::ScenarioComicPresenter comic;
    Alpha::MMScenariosPage::SetComic(&comic);
    // The turn rules' reward, scenario-end and world-domination dialogs.
    static Alpha::RewardDialogs rewardDialogs;
    Alpha::IRewardDialogs::Install(&rewardDialogs);
    // The card sheet and the market for every screen that opens them, the market's view of
    // the gameplay root, and the quest button the card splash hides while it deals.
    static Alpha::CardDialogs cardDialogs(&NewCardsSplash);
    static Alpha::MarketDialogs marketDialogs;
    static GameplayMarketHost marketHost;
    Alpha::ICardDialogs::Install(&cardDialogs);
    Alpha::IMarketDialogs::Install(&marketDialogs);
    Alpha::IMarketHost::Install(&marketHost);
    Alpha::CardsSplashController::SetQuestButton(
        {.Visible = [] { return Alpha::QuestControl::Instance().ButtonVisible(); },
         .SetVisible = [](bool visible, bool animate) {
             Alpha::QuestControl::Instance().SetButtonVisible(visible, animate);
         }});
    Alpha::MMOptionsPage::SetQuestPanel([]() -> Alpha::Shell::IQuestPanel& { return Alpha::QuestControl::Instance(); });
    // The options page's reset closes the accounts of the last game before its new campaign.
    Alpha::MMOptionsPage::SetGameReset([] { Alpha::Help::ResetGame(false); });
    InstallGameplay(engine);
    // The brokers board's level table for the full-board reminder.
    static Alpha::BrokersLevels brokersLevels;
    static Alpha::ActiveMapPosition mapPosition;
    Alpha::AppDelegate::SetNeighbours({.Brokers = &brokersLevels,
                                       .Gameplay = &gameplayScreens,
                                       .WorldMap = &mapPosition,
                                       .Quests = &questPanel,
                                       .Achievements = &achievementDialogs,
                                       .ClickSound = &clickSound});
}

}  // namespace app

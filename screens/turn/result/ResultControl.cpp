/*
 * Builds the result screen and runs it until the player leaves. Load first updates the session,
 * the profile's records and the social score, then fills a stack panel row by row, sorts it,
 * starts the flip-in animations and saves. The regions row stays outside the panel and is placed
 * by hand beside the turns row. Share photographs a rectangle measured from the laid-out texts.
 * Play again, menu and the back key share IsLocked, so the first of them wins.
 */
#include "screens/turn/result/ResultControl.hpp"

#include "core/LangLibrary.hpp"
#include "core/profile/Player.hpp"
#include "core/session/GameSession.hpp"
#include "core/storage/StorageOld.hpp"
#include "core/turn/IStateSaver.hpp"
#include "framework/core/dialogs/RateDialog.hpp"
#include "framework/core/sharing/Sharing.hpp"
#include "game/root/SceneController.hpp"
#include "game/root/SceneTranslatorManager.hpp"
#include "game/root/SoundManager.hpp"
#include "game/root/VerticalSceneTranslator.hpp"
#include "game/root/quest_button.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/digit_grouping.hpp"
#include "platform/render/Texture.hpp"
#include "screens/gameplay/Gameplay.hpp"
#include "screens/gameplay/avatar/Avatar.hpp"
#include "screens/shell/BackButtonHelper.hpp"
#include "screens/shell/DialogButton.hpp"
#include "screens/turn/result/FriendControl.hpp"
#include "screens/turn/result/ResultParameter.hpp"
#include "screens/turn/result/end_game.hpp"
#include "screens/turn/result/friend_tiles.hpp"
#include "services/social/FBHelper.hpp"
#include "ui/Atlases.hpp"
#include "ui/Palette.hpp"
#include "ui/animations/Animations.hpp"
#include "ui/controls/ContextButton.hpp"
#include "ui/controls/KSlicedButton.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/SocialButton.hpp"
#include "ui/controls/share_button.hpp"
#include "ui/controls/StackPanel.hpp"
#include "ui/controls/child_control.hpp"

#include <exception>
#include <memory>
#include <string>

namespace Alpha {
namespace {

// Step between the starts of two neighbouring flip-ins, for the rows and the friend tiles alike.
constexpr float RowDelay = 0.1f;
constexpr const char* MakersPage = "https://regime.example.org";
// Room in the shared picture below the epitaph's line box, for its letters' tails (less
// than the friends' crown leaves), and above the title's.
constexpr float ShareMargin = 6.0f;

// Both callers have already reset the game when they get here, so without a switcher the reset
// stands and just the scene change is missing.
void SwitchTo(const char* scene) {
    if (SceneTranslatorManager* switcher = SceneTranslatorManager::Instance()) {
        switcher->SwitchScene(scene, std::make_shared<VerticalSceneTranslator>(0.0f));
    } else {
        platform::Log::Error(std::string("Result: no scene switcher to open ") + scene);
    }
}

}  // namespace

// The parent is set before the component is added. Load later reads the parent's depth to place
// the screen, so attach it here and not after loading.
ResultControl& ResultControl::Create(platform::SceneObject* parent) {
    platform::SceneObject& object = platform::SceneObject::Create(ObjectName);
    if (parent != nullptr) {
        object.SetParent(parent, false);
    }
    return object.AddComponent<ResultControl>();
}

// Creates a control under the panel's object and gives it the screen's layer; _panel must exist by
// then. This doesn't make it a row yet: the caller loads it and hands it to the panel with
// AddChild, and the order of those calls is the order of the rows.
template <class T>
T& ResultControl::Row(const char* name) {
    T& control = AddChildControl<T>(_panel->Object(), name, {});
    control.Object().SetLayer(Object().Layer());
    return control;
}

// Without a session it returns before anything is built, so the row pointers stay null. Otherwise
// the steps depend on each other: the records are raised before the social score is compared with
// them, the rows are loaded before Sort, and the regions row is placed after it.
void ResultControl::Load() {
    GameSession* session = GameSession::Current();
    if (session == nullptr) {
        platform::Log::Error("Result: no game to show");
        return;
    }
    session->State = GameSession::States::Result;
    if (BackButtonHelper* back = BackButtonHelper::Instance()) {
        back->Add(this);
        // Remembered so that OnDestroy frees just what was added here.
        _registered = true;
    }
    Player& player = Player::RealPlayer();
    // Records can rise but not fall: a best invasion of 7 against a stored 9 leaves the 9.
    if (session->BestInvasion > player.BestInvasion()) {
        player.SetBestInvasion(session->BestInvasion);
    }
    if (session->Turns() > player.LongestRule()) {
        player.SetLongestRule(session->Turns());
    }
    // Compares and sends the profile's record, not this game's turns. With a record of 40, a game
    // of 25 turns and a social score of 30, the score becomes 40. The user object is changed
    // before BuildFriends runs, so a tile made from it shows the new score.
    if (const Social::FBUserDataPtr& user = Social::FBHelper::User(); user != nullptr && user->Score < player.LongestRule()) {
        user->Score = player.LongestRule();
        Social::FBHelper::SubmitUserScore({});
    }

    // On the screen's centre, just in front of the gameplay root, wherever the root stands.
    const platform::Vector3 centre = Help::ScreenCenter();
    // Without a parent the depth counts from 0. A root at -10 puts the screen at -10.2.
    const float rootZ = Object().Parent() != nullptr ? Object().Parent()->transform().Position().z : 0.0f;
    transform().SetPosition({centre.x, centre.y, rootZ - 0.2f});
    // A revolution at the end of a turn comes from the map, which put the white back away; the
    // screen's dark texts need it.
    if (Gameplay* root = Gameplay::Instance()) {
        root->ShowBack({});
    }
    _panel = &AddChildControl<StackPanel>(Object(), "Panel", {});
    _panel->Object().SetLayer(Object().Layer());
    _panel->Offset = 20;
    _panel->Load();

    _title = &Row<KText>("Title");
    _title->FontPath = "Fonts/MyriadPro";
    _title->SetFontSize(30);
    _title->SetColor(Palette::AlmostBlack);
    _title->SetText(LangLibrary::GetText("Result.Title"));
    _title->Load();
    _panel->AddChild(*_title);

    _avatarBack = &Row<KSprite>("IconsBack");
    _avatarBack->Load(Atlases::Dialogs, "AvatarBack");
    _avatarBack->SetScale({0.8f, 0.8f, 0.8f});
    // The avatar is a child of its back, not a row of its own: the panel places the back and the
    // avatar goes with it, 0.1 in front.
    _avatar = &AddChildControl<Avatar>(_avatarBack->Object(), "Avatar", {0, 0, -0.1f});
    _avatar->Object().SetLayer(Object().Layer());
    _avatar->Load(-1, -1, -1, -1);
    _panel->AddChild(*_avatarBack);

    _turns = &Row<ResultParameter>("Turns");
    _turns->Load("TurnsIconSmall", std::to_string(session->Turns()), Palette::DarkRed);
    _panel->AddChild(*_turns);
    // Not added to the panel, so Sort leaves it alone; it gets its place after the sort, from the
    // turns row. The label reads like "7 / 42", the best invasion against the number of regions in
    // this game's world.
    _regions = &Row<ResultParameter>("Regions");
    _regions->Load("RegionsIcon",
                   std::to_string(session->BestInvasion) + " / " + std::to_string(session->World().Regions.size()),
                   Palette::DarkTeal);
    _money = &Row<ResultParameter>("Money");
    _money->Load("MoneyIcon", platform::GroupDigits(session->MoneySpend(), "."), Palette::AlmostBlack);
    _panel->AddChild(*_money);

    _mark = &Row<KText>("Mark");
    _mark->FontPath = "Fonts/MyriadPro";
    _mark->SetFontSize(30);
    _mark->SetColor(Palette::SoftGray);
    // At most 80 percent of the screen's width, cut to whole units: a width of 642 gives 513.6, so
    // 513.
    _mark->SetMaxWidth(static_cast<float>(static_cast<int>(0.8f * Help::ScreenSize().x)));
    // Mark holds a language key, not the text itself. A game without a mark still gets the row,
    // with an empty label.
    _mark->SetText(session->Mark.empty() ? std::string() : LangLibrary::GetText(session->Mark));
    _mark->Load();
    _panel->AddChild(*_mark);

    // Called at this point because it adds its own row to the panel, between the mark and the
    // share button.
    BuildFriends();

    _shareButton = &Row<SocialButton>("Share");
    LoadShareButton(*_shareButton, DialogButton::SIZE);
    _shareButton->OnPressed.Add([this](KButton&) { Share(); });
    _panel->AddChild(*_shareButton);

    _againButton = &Row<KSlicedButton>("AgainButton");
    _againButton->FontPath = "Fonts/MyriadPro";
    _againButton->FontSize = 30;
    _againButton->TextColor = platform::Color::Black();
    _againButton->SetText(LangLibrary::GetText("Result.Again"));
    _againButton->CollectionPath = Atlases::Gameplay;
    _againButton->NormalSpritePath = "Rect";
    _againButton->SetNormalColor(Palette::MoneyGreen);
    _againButton->Load();
    _againButton->SetSize(DialogButton::SIZE);
    _againButton->OnPressed.Add([this](KButton&) { OnAgainButtonPressed(); });
    _panel->AddChild(*_againButton);

    _menuButton = &Row<ContextButton>("HomeButton");
    _menuButton->Load("HomeIcon", "Result.Menu");
    _menuButton->OnPressed.Add([this](KButton&) { OnMenuButtonPressed(); });
    _panel->AddChild(*_menuButton);

    // Sort has to come first, since the turns row's position is read from its result. Each of the
    // two then moves out by half the other's width plus 20. With turns 100 wide, regions 160 and
    // the row at 0, turns goes to -100 and regions to 70: they cover -150 to -50 and -10 to 150,
    // so the gap is 40 and the pair stays centred.
    _panel->Sort();
    const platform::Vector3 turnsAt = _turns->transform().LocalPosition();
    const float turnsWidth = _turns->Size().x;
    const float regionsWidth = _regions->Size().x;
    _regions->transform().SetLocalPosition(turnsAt + platform::Vector3{turnsWidth / 2 + 20, 0, 0});
    _turns->transform().SetLocalPosition(turnsAt - platform::Vector3{regionsWidth / 2 + 20, 0, 0});

    KGUI::Load();
    AnimateIn();
    // Saves once the session is in the Result state and the records are raised, so what is stored
    // already reflects both.
    if (IStateSaver* saver = Gameplay::Neighbours().StateSaver) {
        saver->SaveStates();
    } else {
        platform::Log::Error("Result: no state saver installed, the finished game is not saved");
    }
    // The store's rate question must never keep the screen from opening.
    try {
        Ostra::NativeDialogs::RateDialog::Show();
    } catch (const std::exception& error) {
        platform::Log::Warning(std::string("Result: no rate dialog: ") + error.what());
    }
}

// Needs _panel and a current session, both of which Load has ensured. The leaders and the user may
// be null, which FriendTiles accepts. The tiles are sorted inside their own horizontal panel
// before it becomes a row, so the outer Sort finds it already laid out.
void ResultControl::BuildFriends() {
    _friends = &Row<StackPanel>("Friends");
    _friends->Orientation = Orientation::Horizontal;
    _friends->Offset = 5;
    _friends->Margin = 10;
    _friends->Load();
    const std::shared_ptr<std::vector<Social::FBUserDataPtr>>& leaders = Social::FBHelper::Leaders();
    const std::vector<FriendTile> tiles =
        FriendTiles(leaders.get(), Social::FBHelper::User().get(), GameSession::Current()->Turns());
    for (std::size_t slot = 0; slot < tiles.size(); ++slot) {
        FriendControl& tile = AddChildControl<FriendControl>(_friends->Object(), std::to_string(slot), {});
        tile.Object().SetLayer(Object().Layer());
        tile.Load(tiles[slot].picture, tiles[slot].turns, tiles[slot].player, tiles[slot].leader);
        _friends->AddChild(tile);
    }
    _friends->Sort();
    _panel->AddChild(*_friends);
}

// The nine rows start at 0.1 to 0.9 in panel order, the friends' row at 0.6. Its tiles start at
// 1.0, 1.1, 1.2 and 1.3, after the last row has started. A row added to the panel shifts the later
// ones but not the tiles, whose start is fixed.
void ResultControl::AnimateIn() {
    float delay = RowDelay;
    for (int i = 0; i < _panel->ChildsCount(); ++i) {
        KGUI* row = _panel->Item(i);
        // Passes the row's own scale, so the avatar back goes in with its 0.8 and not a fixed 1.
        Animations::HorizontalFlipIn(*row, delay, {}, row->Scale().x);
        // The regions row isn't among the panel's children, so the loop would miss it; it starts
        // together with its neighbour.
        if (row == _turns) {
            Animations::HorizontalFlipIn(*_regions, delay, {}, 1.0f);
        }
        delay += RowDelay;
    }
    delay = 1.0f;
    for (int i = 0; i < _friends->ChildsCount(); ++i) {
        if (auto* tile = dynamic_cast<FriendControl*>(_friends->Item(i))) {
            tile->AnimateIn(delay);
        }
        delay += RowDelay;
    }
}

// The rectangle starts at its bottom edge and y grows upwards, so the height is the distance
// between the two centres plus half of both heights and the margins. With the title at 300 and 40
// high, and the mark at -100 and 60 high, the bottom is -136 and the height 462, which ends at
// 326, 6 above the title's box. Two units stay free at each side. Load must have built the labels
// first.
platform::Rect ResultControl::ComputeShareRect() {
    const float width = Help::ScreenSize().x - 4;
    const float titleY = _title->transform().Position().y;
    const float titleHeight = _title->Size().y;
    const GameSession* session = GameSession::Current();
    if (session == nullptr || session->Mark.empty()) {
        // With no mark to show, the money row is the lowest text in the picture.
        const float moneyY = _money->transform().Position().y;
        const float moneyHeight = _money->Size().y;
        _scrRect = {2, moneyY - moneyHeight / 2 - 20, width, (titleY - moneyY) + (titleHeight + moneyHeight) / 2 + 10};
    } else {
        const float markY = _mark->transform().Position().y;
        const float markHeight = _mark->Size().y;
        // The glyphs reach past the labels' line boxes: without a margin the epitaph's
        // last line was cut at the picture's edge.
        _scrRect = {2, markY - markHeight / 2 - ShareMargin, width,
                    (titleY - markY) + (titleHeight + markHeight) / 2 + 2.0f * ShareMargin};
    }
    return _scrRect;
}

void ResultControl::Share() {
    _shareButton->SetWaiting(true);
    // Measured anew at each press, so it follows where the rows stand at that moment.
    ComputeShareRect();
    SceneController* controller = SceneController::Instance();
    if (controller == nullptr) {
        _shareButton->SetWaiting(false);
        return;
    }
    // The picture may come after the screen has gone, so the callback holds a weak handle and
    // tests it before touching any member. The session is looked up again for the same reason.
    const platform::WeakHandle<ResultControl> self(this);
    controller->TakeScreenshot(ViewType::World, _scrRect, [self](std::shared_ptr<platform::Texture> picture) {
        ResultControl* screen = self.Get();
        if (screen == nullptr) {
            return;
        }
        // Cleared before the picture is checked, so a failed screenshot doesn't leave the button
        // waiting.
        screen->_shareButton->SetWaiting(false);
        GameSession* session = GameSession::Current();
        if (picture == nullptr || session == nullptr) {
            return;
        }
        const int turns = session->Turns();
        // The numeral text is chosen by the count, then its first "{0}" gives way to the number:
        // "{0} turns" with 12 becomes "12 turns". A text without the placeholder goes out as it
        // is.
        std::string text = LangLibrary::GetNumeral(turns, "Share.Result");
        if (const std::size_t at = text.find("{0}"); at != std::string::npos) {
            text.replace(at, 3, std::to_string(turns));
        }
        Ostra::Sharing::ShowDialog(text + "\n" + MakersPage, picture.get(), Ostra::ShareDialogOptions::None, {});
    });
}

// The lock also shuts out the menu button and the back key. ResetGame(true) runs before the
// switch, so the new session is already current when the gameplay scene opens.
void ResultControl::OnAgainButtonPressed() {
    if (IsLocked) {
        return;
    }
    IsLocked = true;
    if (Gameplay* root = Gameplay::Instance()) {
        MoveLocal(*root, {0, 0, -10});
    }
    Help::QuestControlButtonVisible(true);
    Help::ResetGame(true);
    SwitchTo(Gameplay::SCENE);
}

void ResultControl::OnMenuButtonPressed() {
    if (IsLocked) {
        return;
    }
    IsLocked = true;
    if (SoundManager* sounds = SoundManager::Instance()) {
        sounds->PlayMusic(MenuMusic);
    }
    Help::QuestControlButtonVisible(true);
    // The finished session must still be current here, as its turns go to the leaderboard; with
    // false it also stays current for the steps below.
    Help::ResetGame(false);
    if (const GameSession* session = GameSession::Current()) {
        // The file name comes from the session, so the stored game is deleted before the session
        // is cleared.
        StorageOld::Delete(std::string(session->FileName()));
    }
    GameSession::SetCurrent(nullptr);
    SwitchTo("MainMenu");
}

// Returns an action to run later, or an empty one once the screen is locked. The action holds a
// weak handle, since the screen may be gone by then, and OnAgainButtonPressed tests the lock again
// in case a button was pressed in between.
IBackCatcher::BackAction ResultControl::OnBackButtonPressed() {
    if (IsLocked) {
        return {};
    }
    return [self = platform::WeakHandle<ResultControl>(this)] {
        if (ResultControl* screen = self.Get()) {
            screen->OnAgainButtonPressed();
        }
    };
}

// _registered is false when Load stopped early or found no helper; then there is nothing to free.
void ResultControl::OnDestroy() {
    if (_registered) {
        if (BackButtonHelper* back = BackButtonHelper::Existing()) {
            back->Free(this);
        }
    }
    KGUI::OnDestroy();
}

}  // namespace Alpha

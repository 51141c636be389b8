/*
 * Builds the achievements page of the main menu once, in Awake: header and icon, a back button
 * with two platform buttons beside it, and a list with one row per achievement. The platform
 * buttons are placed from the back button's final position, and the rows are loaded before the
 * list is made because its spacing comes from their size.
 */
#include "screens/shell/MMAchievementsPage.hpp"

#include "core/LangLibrary.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/SceneObject.hpp"
#include "screens/shell/AchievementView.hpp"
#include "screens/shell/page_list.hpp"
#include "services/gamecenter/GameCenter.hpp"
#include "services/gamecenter/game/Achievement.hpp"
#include "ui/Atlases.hpp"
#include "ui/controls/ContextButton.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KSpriteButton.hpp"
#include "ui/controls/child_control.hpp"

#include <vector>

namespace Alpha {
namespace {

using Ostra::GameCenter::GameCenter;

KSpriteButton& PlatformButton(platform::SceneObject& page, const char* name, const char* sprite, platform::Vector3 at) {
    KSpriteButton& button = AddChildControl<KSpriteButton>(page, name, at);
    button.CollectionPath = Atlases::MainMenu;
    button.NormalSpritePath = sprite;
    // The atlas and sprite are set first, for Load to use.
    button.Load();
    return button;
}

}  // namespace

void MMAchievementsPage::Awake() {
    MMPage::Awake();
    CreateHeader(LangLibrary::GetText("Achievements.Title"));
    AddChildControl<KSprite>(Object(), "PageIcon", {Help::ScreenCenter().x, _guiTopLevel, 0.0f})
        .Load(Atlases::MainMenu, "Achievements");
    ContextButton& back = CreateBackButton();
    // Shifted right to make room for the two buttons on its left; its position is read only after
    // this move.
    MoveLocal(back, {100.0f, 0.0f, 0.0f});
    back.OnPressed.Add([this](KButton&) { OnBackButtonPressed(*_mm); });
    const platform::Vector3 at = back.transform().LocalPosition();
    // Offsets count from the back button's left edge: with a width of 80, the buttons sit 100 and
    // 200 to the left of its centre.
    const float half = back.Size().x / 2;
    PlatformButton(Object(), "achv", "btnAchievements", at + platform::Vector3{-half - 60.0f, 0.0f, 0.0f})
        .OnPressed.Add([](KButton&) { GameCenter::ShowAchievements({}); });
    PlatformButton(Object(), "lb", "btnLeaderboards", at + platform::Vector3{-half - 160.0f, 0.0f, 0.0f})
        .OnPressed.Add([](KButton&) { GameCenter::ShowLeaderboards({}); });

    std::vector<KGUI*> rows;
    const platform::Vector2 rowSize{0.8f * Help::ScreenSize().x, 0.0f};
    for (const auto& item : GameCenter::Achievements()) {
        const auto* achievement = dynamic_cast<const Achievement*>(item.get());
        // Items that are not the game's own Achievement type get no row.
        if (achievement == nullptr) {
            continue;
        }
        AchievementView& view = platform::SceneObject::Create(achievement->Name(), &Object()).AddComponent<AchievementView>();
        view.Load(*achievement, rowSize);
        rows.push_back(&view);
    }
    // Calling back() on an empty vector is undefined, so no list is made without rows. The last
    // row stands for all: a height of 120 gives 150.
    if (!rows.empty()) {
        CreatePageList(*this, _guiHeaderLevel, rows, rows.back()->Size().y + 30.0f);
    }
}

}  // namespace Alpha

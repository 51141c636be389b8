/*
 * Fills a menu page with the player's record and keeps its first line running. Awake builds the
 * header, icon and back button, then LoadRows reads the profile once and hands each value to
 * LoadItem, which appends the new row to _items. Awake passes those rows to the scrolling list, so
 * the rows have to exist before the list does. After that Update rewrites only _items.front(),
 * which ties it to the time row staying first in the table; the other values stay as they were
 * when the page was built.
 */
#include "screens/shell/MMStatisticPage.hpp"

#include "core/LangLibrary.hpp"
#include "core/money_format.hpp"
#include "core/profile/Player.hpp"
#include "game/root/AppDelegate.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/Time.hpp"
#include "platform/io/Clock.hpp"
#include "screens/shell/page_list.hpp"
#include "services/gamecenter/GameCenter.hpp"
#include "services/gamecenter/game/Achievement.hpp"
#include "ui/Atlases.hpp"
#include "ui/controls/ContextButton.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/TitledCounter.hpp"
#include "ui/controls/child_control.hpp"

#include <cstdio>

namespace Alpha {
namespace {

constexpr std::int64_t TicksPerSecond = 10'000'000;

std::string Integer(int value) {
    return std::to_string(value);
}

std::string Money(int value) {
    return Help::FormatMoney(value);
}

// Each entry of the list counts toward the total, but only one that really is an Achievement and
// is gained raises the first number. With 12 gained among 40 entries the text is "12 / 40"; an
// empty list gives "0 / 0".
std::string AchievementsGained() {
    int gained = 0;
    int count = 0;
    for (const auto& item : Ostra::GameCenter::GameCenter::Achievements()) {
        ++count;
        if (const auto* achievement = dynamic_cast<const Achievement*>(item.get()); achievement && achievement->Gained()) {
            ++gained;
        }
    }
    return std::to_string(gained) + " / " + std::to_string(count);
}

}  // namespace

std::string MMStatisticPage::FormatPlayTime(std::int64_t ticks) {
    // The division drops the unfinished second, and the test keeps zero or negative spans from
    // reaching the format. For 900,610,000,000 ticks this is 90,061 seconds, shown as 25:01:01.
    const std::int64_t seconds = ticks > 0 ? ticks / TicksPerSecond : 0;
    // Room enough for any 64-bit span: the hours take at most nine digits, and the rest with its
    // terminator takes seven.
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02d:%02d", static_cast<long long>(seconds / 3600),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    return text;
}

void MMStatisticPage::Awake() {
    MMPage::Awake();
    CreateHeader(LangLibrary::GetText("Stats.Title"));
    AddChildControl<KSprite>(Object(), "PageIcon", {Help::ScreenCenter().x, _guiTopLevel, 0.0f})
        .Load(Atlases::MainMenu, "Stats");
    ContextButton& back = CreateBackButton();
    // _mm is read when the button is pressed, not while the page is being built.
    back.OnPressed.Add([this](KButton&) { OnBackButtonPressed(*_mm); });
    _backButton = &back;
    LoadRows();
    // A vector of TitledCounter pointers does not convert to one of KGUI pointers, so the pointers
    // are copied; the rows themselves are shared.
    std::vector<KGUI*> rows(_items.begin(), _items.end());
    // The last argument comes from the height of the last row: 60 gives 110. _items.back() is
    // valid only because LoadRows has already added rows.
    CreatePageList(*this, _guiHeaderLevel, rows, _items.back()->Size().y + 50.0f);
}

// The values are turned into text here, once, so a profile change while the page is open does not
// show. The time row starts empty and gets its text from the first Update.
void MMStatisticPage::LoadRows() {
    const Player& p = Player::RealPlayer();
    const struct {
        const char* name;
        const char* title;
        std::string value;
    } rows[] = {
        {"Time", "Stats.TimeSpend", ""},
        {"BestInvasion", "Stats.BestInvasion", Integer(p.BestInvasion())},
        {"LongestRule", "Stats.LongestRule", Integer(p.LongestRule())},
        {"Turns", "Stats.Turns", Integer(p.TotalTurns())},
        {"MoneyIncome", "Stats.MoneyIncome", Money(p.TotalMoneyIncome())},
        {"MoneySpend", "Stats.MoneySpend", Money(p.TotalMoneySpend())},
        {"Consul", "Stats.ConsulUsed", Integer(p.ConsulUsed())},
        {"Revolutions", "Stats.Revolutions", Integer(p.Revolutions())},
        {"Achievements", "Stats.AchievementsGained", AchievementsGained()},
        {"Audience", "Stats.Audience", Integer(p.AllAudienceCount())},
        {"YesAnswers", "Stats.Yes", Integer(p.YesAnswers())},
        {"NoAnswers", "Stats.No", Integer(p.NoAnswers())},
        {"Bribes", "Stats.Bribes", Integer(p.TotalBribes())},
        {"FactionsIncome", "Stats.FactionsIncome", Integer(p.FactionIncome())},
        {"Banks", "Stats.Banks", Integer(p.Banks())},
        {"Jails", "Stats.Jails", Integer(p.Jails())},
        {"Agitprops", "Stats.Agitprops", Integer(p.Agitprops())},
        {"OilDerricks", "Stats.OilDerricks", Integer(p.OilDerricks())},
        {"OilMoney", "Stats.MoneyFromOil", Money(p.MoneyFromOil())},
        {"Jails", "Stats.FactionsJailed", Integer(p.TotalJails())},
        {"PassionsAccepted", "Stats.PassionsAccepted", Integer(p.PopularPassionsAccepted())},
        {"PassionsDeclined", "Stats.PassionsDeclined", Integer(p.PopularPassionsDeclined())},
        {"WarsWon", "Stats.CardBattlesWon", Integer(p.CardBattlesWon())},
        // Lost battles are never stored: the difference of the two counters.
        {"WarsLoose", "Stats.CardBattlesLoose", Integer(p.CardBattles() - p.CardBattlesWon())},
        {"RegionsInvaded", "Stats.RegionsInvaded", Integer(p.RegionsInvaded())},
        {"RegionsLeaved", "Stats.RegionsLeaved", Integer(p.RegionsLeaved())},
        {"MayorsHired", "Stats.MayorsHired", Integer(p.MayorsHired())},
        {"SecurityHired", "Stats.SecurityHired", Integer(p.SecurityHired())},
        {"SecurityKilled", "Stats.SecurityKilled", Integer(p.SecurityKilled())},
        {"RevoltsCrushed", "Stats.RevoltsCrushed", Integer(p.RevoltsCrushed())},
        {"SuccededRevolts", "Stats.RevoltsSucceded", Integer(p.RevoltsSucceded())},
        {"Cataclysms", "Stats.Cataclysms", Integer(p.Cataclysms())},
        {"Plagues", "Stats.Plagues", Integer(p.Plagues())},
    };
    // Table order becomes the order of _items, and Update relies on the time row coming out first.
    for (const auto& row : rows) {
        LoadItem(row.name, LangLibrary::GetText(row.title), row.value);
    }
}

// Colours and title are set before Load, the value after it. _items keeps a plain pointer, as the
// row belongs to its scene object under the page. A row added after Awake enters _items but not
// the set of rows already given to the list.
TitledCounter& MMStatisticPage::LoadItem(const std::string& name, const std::string& title, const std::string& value) {
    platform::SceneObject& object = platform::SceneObject::Create(name, &Object());
    TitledCounter& row = object.AddComponent<TitledCounter>();
    row.TextColor = platform::Color::White();
    row.TitleColor = platform::Color::White();
    row.TitleText = title;
    row.Load();
    row.SetText(value);
    _items.push_back(&row);
    return row;
}

void MMStatisticPage::Update() {
    // front() on an empty vector is undefined, so nothing is touched until rows exist.
    if (!_items.empty()) {
        const std::int64_t now = platform::Engine::Get().Time().UtcClock().UtcNowTicks();
        // Stored play time plus the time since SessionTicks: one stored hour and a session of 90
        // seconds give 1:01:30. Should the clock be set back so far that the sum is negative,
        // FormatPlayTime shows zero.
        const std::string time = FormatPlayTime(Player::RealPlayer().InGameTicks() + (now - AppDelegate::SessionTicks));
        // The label rebuilds on every new text: once a second is enough.
        if (time != _items.front()->Text()) {
            _items.front()->SetText(time);
        }
    }
    MMPage::Update();
}

}  // namespace Alpha

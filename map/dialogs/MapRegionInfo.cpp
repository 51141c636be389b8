/*
 * Builds the panel about one region, which grows out of the region's map pin and shrinks back into
 * it. Load with a map and a region creates the controls and works out the table's layout; the
 * Update methods then fill in values from the current Region, both at load and when the arrows
 * step through the owned regions. While the dialog is open the map's own pin is hidden and the
 * dialog's pin stands in for it, so the code that changes region or closes must show the old pin
 * again. Button handlers and animation callbacks hold weak handles, as they may run after the
 * dialog is gone.
 */
#include "map/dialogs/MapRegionInfo.hpp"

#include "core/GameConst.hpp"
#include "core/LangLibrary.hpp"
#include "core/money_format.hpp"
#include "core/session/GameSession.hpp"
#include "core/world/IWorldSession.hpp"
#include "core/world/Region.hpp"
#include "core/world/World.hpp"
#include "game/root/RuntimeTools.hpp"
#include "game/root/actions/ActionCallFunc.hpp"
#include "game/root/actions/ActionEaseOf.hpp"
#include "game/root/actions/ActionScaleTo.hpp"
#include "game/root/actions/ActionSequence.hpp"
#include "game/root/actions/ActionTo.hpp"
#include "game/root/actions/ActionUnion.hpp"
#include "game/root/screen_metrics.hpp"
#include "map/MapController.hpp"
#include "map/MapPin.hpp"
#include "map/MapRegion.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/io/Log.hpp"
#include "platform/sprites/MeshComponent.hpp"
#include "screens/turn/BuildingsStatus.hpp"
#include "screens/turn/report/FactionReport.hpp"
#include "screens/turn/report/ReportTable.hpp"
#include "ui/Atlases.hpp"
#include "ui/Palette.hpp"
#include "ui/animations/Animations.hpp"
#include "ui/controls/KSimpleButton.hpp"
#include "ui/controls/KSlicedSprite.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KSpriteButton.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/child_control.hpp"
#include "ui/text/TextLabelBase.hpp"

#include <algorithm>
#include <array>
#include <string>

namespace Alpha {
namespace {

using platform::Vector3;

// Half the content's size, 500 by 800; positions inside the panel are measured from its centre.
constexpr float HalfWidth = 250.0f;
constexpr float HalfHeight = 400.0f;
// The panel reaches this far beyond the content on each axis.
constexpr platform::Vector2 PanelMargin{34.0f, 40.0f};
constexpr platform::Vector2 ButtonSize{250.0f, 80.0f};
constexpr float ButtonsY = -359.0f;
// The row of the pin, the consul and the last income; the labels sit 2 lower than the row.
constexpr float PinRowY = HalfHeight - 105.0f;
// 400 - 105 puts the row at 295, so the pin sits at 345 and the labels at 293.
constexpr float PinY = PinRowY + 50.0f;
constexpr float LabelsY = PinRowY - 2.0f;
constexpr float RowLeft = -210.0f;
constexpr float RowRight = 210.0f;
constexpr float ConsulSide = 52.0f;
constexpr float LineY = 260.0f;
// The building counters leave this much of the content's width free.
constexpr float BuildingsMargin = 80.0f;
constexpr float ArrowInset = 30.0f;
constexpr float Seconds = 0.5f;

KText& AddLabel(platform::SceneObject& parent, const char* name, Vector3 local, int size,
                HorizontalAlignment alignment, platform::Color color) {
    KText& label = AddChildControl<KText>(parent, name, local);
    label.FontPath = "Fonts/Stavrel";
    label.SetFontSize(size);
    label.SetHorizontalAlignment(alignment);
    label.SetColor(color);
    label.SetSortingOrder(Dialog::ORDER);
    label.Load();
    return label;
}

KSimpleButton& AddButton(platform::SceneObject& parent, const char* name, float x, const char* textKey,
                         platform::Color color) {
    KSimpleButton& button = AddChildControl<KSimpleButton>(parent, name, {x, ButtonsY, -1.0f});
    button.SetNormalColor(color);
    button.FontPath = "Fonts/MyriadPro";
    button.FontSize = 24;
    button.SetText(LangLibrary::GetText(textKey));
    button.SetSortingOrder(Dialog::ORDER);
    button.Load();
    button.SetSize(ButtonSize);
    return button;
}

// Both at once over the dialog's half second, then `done`.
void GrowTo(KGUI& target, float scale, Vector3 position, std::function<void()> done) {
    // One easing wraps the union, so scale and position follow the same curve and end together;
    // the call to `done` comes after both.
    target.RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ActionEaseExponentialInOut>(std::make_unique<ActionUnion>(
            std::make_unique<ActionScaleTo>(scale, Seconds), std::make_unique<ActionPositionTo>(position, Seconds))),
        std::make_unique<ActionCallFunc>([done = std::move(done)](IActionTarget*) {
            // An empty callback is allowed: the pin's animations pass none.
            if (done) {
                done();
            }
        })));
}

std::array<int, ReportTable::RowCount> ReputationChanges(const Region& region) {
    std::array<int, ReportTable::RowCount> changes{};
    for (std::size_t i = 0; i < changes.size(); ++i) {
        // Row i shows the faction at place i of FACTIONS_ORDER, so the changes are gathered in the
        // table's order and not in that of region.Factions.
        changes[i] = region.Factions[static_cast<std::size_t>(GameConst::FACTIONS_ORDER()[i])]->ReputationChanges;
    }
    return changes;
}

bool IsHome(const Region& region) {
    const World& world = IWorldSession::Require().CurrentWorld();
    // Home() is not asked of a world without regions; there no region counts as home.
    return !world.Regions.empty() && world.Home().Id == region.Id;
}

bool SecurityBought() {
    const GameSession* session = GameSession::Current();
    // Without a current session security counts as not bought.
    return session != nullptr && session->SecurityBought;
}

// Parts built by other screens draw at their own sorting order, under the panel's.
void DrawOverPanel(platform::SceneObject& part) {
    for (platform::MeshComponent* mesh : part.GetComponentsInChildren<platform::MeshComponent>(true)) {
        mesh->SetSortingOrder(Dialog::ORDER);
    }
    for (TextLabelBase* label : part.GetComponentsInChildren<TextLabelBase>(true)) {
        label->SetSortingOrder(Dialog::ORDER);
    }
}

MapPin* PinOf(const MapRegion* region) {
    return region != nullptr ? region->PinObject.Get() : nullptr;
}

// Where the dialog grows out of and shrinks back into: the map pin, else the screen's centre.
Vector3 PinPosition(const MapRegion* region) {
    const MapPin* pin = PinOf(region);
    return pin != nullptr ? pin->transform().Position() : Help::ScreenCenter();
}

// The map's zoom, which the map pin is drawn at.
float MapScale(const MapRegion* region) {
    const platform::SceneObject* parent = region != nullptr ? region->Object().Parent() : nullptr;
    // Without a map region or a parent the scale is 1, the pin's normal size.
    return parent != nullptr ? parent->transform().LocalScale().y : 1.0f;
}

}  // namespace

void MapRegionInfo::Load(MapController& map, Alpha::Region& region) {
    // Set first, because the panel, the line, the counters and the table below take their sizes
    // from it.
    _contentSize = {2.0f * HalfWidth, 2.0f * HalfHeight};
    _map = &map;
    Region = &region;
    MapRegion = map.RegionAt(region.ViewId());
    // Loading goes on without a map region: the pin falls back to a default sprite, and the
    // animations use the screen's centre and scale 1.
    if (MapRegion == nullptr) {
        platform::Log::Error("MapRegionInfo: the map has no region for " + region.Name());
    }
    const platform::WeakHandle<MapRegionInfo> self(this);

    _back = &AddChildControl<KSlicedSprite>(Object(), "Back", {});
    _back->SetSortingOrder(ORDER);
    _back->Load(Atlases::Gameplay, "DialogBack");
    _back->SetBorder(0.5f, 0.5f, 0.5f, 0.5f);
    // 500 by 800 with the margin gives a panel of 534 by 840.
    _back->SetSize(_contentSize + PanelMargin);

    // Centres at -125 and 125 with a width of 250 make the two buttons fill the content's 500
    // units side by side.
    _btnClose = &AddButton(_back->Object(), "Close", -HalfWidth / 2.0f, "RegionInfo.Close", Palette::ButtonsGray);
    _btnClose->OnPressed.Add([self](KButton&) {
        if (MapRegionInfo* dialog = self.Get()) {
            dialog->InvokeClosing(DialogResult::Negative);
        }
    });
    _btnVisit = &AddButton(_back->Object(), "Visit", HalfWidth / 2.0f, "RegionInfo.Visit", Palette::Red);
    _btnVisit->OnPressed.Add([self](KButton&) {
        // AnimateOut reads _closeAndVisit when it starts and again when it ends, so a press during
        // a close must not change it.
        if (MapRegionInfo* dialog = self.Get(); dialog != nullptr && !dialog->isClosing) {
            dialog->_closeAndVisit = true;
            dialog->InvokeClosing(DialogResult::Positive);
        }
    });

    _title = &AddLabel(_back->Object(), "Title", {RowRight, HalfHeight - 40.0f, -4.0f}, 32, HorizontalAlignment::Right,
                       Palette::AlmostBlack);
    _title->SetText(region.Name());

    const MapPin* mapPin = PinOf(MapRegion);
    _pin = &AddChildControl<KSpriteButton>(Object(), "Pin", {});
    // Takes over the look of the map pin, so that the swap between the two does not show.
    _pin->CollectionPath = mapPin != nullptr ? mapPin->CollectionPath : MapPin::Atlas;
    _pin->NormalSpritePath = mapPin != nullptr ? mapPin->NormalSpritePath : "pinInfo";
    _pin->SetSortingOrder(ORDER);
    _pin->Load();
    // The pin's animations are given world positions, not places relative to the dialog.
    _pin->SetActionsLocalMode(false);
    // Read after loading the sprite, since the pin and the controls to its right are placed by its
    // width.
    const float pinWidth = _pin->Size().x;
    // Keeps the pin's left edge at -210 whatever its width: a pin 60 wide is centred at -180.
    _pin->transform().SetLocalPosition({RowLeft + pinWidth / 2.0f, PinY, -1.0f});
    _pin->OnPressed.Add([self](KButton&) {
        if (MapRegionInfo* dialog = self.Get()) {
            // Pressing the pin answers Cancel, unlike the close button's Negative.
            dialog->InvokeClosing(DialogResult::Cancel);
        }
    });

    // Starts at the pin's right edge: with a pin 60 wide the centre is -210 + 60 + 26 = -124.
    _consulBack = &AddChildControl<KSlicedSprite>(_back->Object(), "Round",
                                                  {RowLeft + pinWidth + ConsulSide / 2.0f, PinRowY, -0.5f});
    _consulBack->SetSortingOrder(ORDER);
    _consulBack->Load(Atlases::Gameplay, "DialogHint");
    _consulBack->SetSize({ConsulSide, ConsulSide});
    _consul = &AddChildControl<KSprite>(_consulBack->Object(), "Consul", {0.0f, 0.0f, -0.5f});
    _consul->SetSortingOrder(ORDER);
    _consul->Load(Atlases::Gameplay, "Mayor");
    _consul->SetScale({0.5f, 0.5f, 0.5f});
    _consulCount = &AddLabel(_back->Object(), "ConsulCount",
                             {RowLeft + pinWidth + ConsulSide + 15.0f, LabelsY, -4.0f}, 30, HorizontalAlignment::Left,
                             platform::Color::Black());
    // Needs the round back, the consul sprite and the count label, so it runs once all three
    // exist.
    UpdateConsulInfo();

    _lastIncome = &AddLabel(_back->Object(), "LastIncome", {RowRight, LabelsY, -4.0f}, 40, HorizontalAlignment::Right,
                            Palette::AlmostBlack);
    UpdateIncomeValue();

    KSlicedSprite& line = AddChildControl<KSlicedSprite>(_back->Object(), "Line", {0.0f, LineY, -1.0f});
    line.SetSortingOrder(ORDER);
    line.Load(Atlases::Gameplay, "Rect");
    line.SetColor(Palette::LightGray);
    line.SetSize({_contentSize.x, 3.0f});

    _buildingsStatus = &AddChildControl<BuildingsStatus>(_back->Object(), "Buildings", {});
    _buildingsStatus->SetSortingOrder(ORDER);
    _buildingsStatus->Load(region, false);
    const platform::Vector2 buildings = _buildingsStatus->Size();
    // Shrinks wide counters to 420 units and never enlarges narrow ones: a width of 600 gives 0.7,
    // a width of 300 gives 1. A width of 0 is kept out of the division.
    const float s = buildings.x > 0.0f ? std::min((_contentSize.x - BuildingsMargin) / buildings.x, 1.0f) : 1.0f;
    _buildingsStatus->SetScale({s, s, s});
    // Half the scaled height below the line, so the counters' top edge touches it: at scale 0.7
    // and height 100 the centre is 260 - 35 = 225.
    _buildingsStatus->transform().SetLocalPosition({0.0f, LineY - s * buildings.y / 2.0f, -0.1f});
    DrawOverPanel(_buildingsStatus->Object());

    const float buildingsBottom = LineY - s * buildings.y;
    // The table is laid out at the screen's width and scaled down to the content's: on a screen
    // 1000 wide t is 0.5.
    const float t = _contentSize.x / Help::ScreenSize().x;
    // The height left between the counters and the buttons, shared among the rows. Dividing by t
    // undoes the table's scale: with the counters ending at 190 the space is 400 + 190 - 80 = 510
    // panel units, or 1020 table units at t = 0.5.
    _rowHeight = (HalfHeight + buildingsBottom - ButtonSize.y) / ReportTable::RowCount / t;
    // Lowered by half a scaled row, so that a first row centred on the table's origin starts where
    // the counters end.
    _tablePosition = {0.0f, buildingsBottom - t * _rowHeight / 2.0f, -0.1f};
    _tableScale = t;
    // Reads the row height, position and scale stored just above.
    UpdateTable();

    const World& world = IWorldSession::Require().CurrentWorld();
    // The list is taken once: regions gained or lost while the dialog is open do not change it.
    // Its pointers lead into the world's own list, which must not move its elements meanwhile.
    _ownedRegions.clear();
    for (const Alpha::Region& each : world.Regions) {
        if (each.State == Alpha::Region::States::Owned) {
            _ownedRegions.push_back(const_cast<Alpha::Region*>(&each));
        }
    }
    // Compares addresses, so `region` must be the world's own element; a copy is not found, which
    // leaves -1 and no arrows.
    const auto found = std::find(_ownedRegions.begin(), _ownedRegions.end(), &region);
    _activeId = found != _ownedRegions.end() ? static_cast<std::int32_t>(found - _ownedRegions.begin()) : -1;

    // Arrows only where stepping can start from the region shown.
    if (_ownedRegions.size() > 1 && _activeId >= 0) {
        // Places the arrows 30 units inside the screen's left and right edges, not the panel's.
        const float x = Help::TargetScreenSize().x / 2.0f - ArrowInset;
        _rArrow = &CreateArrow("RightArrow", "ArrowRight", x, true);
        _lArrow = &CreateArrow("LeftArrow", "ArrowLeft", -x, false);
    }

    // Done after the controls are created, so that the pass down the children reaches them.
    RuntimeTools::SetLayer(Object(), LAYER, true);
    transform().SetPosition(Help::ScreenCenter());
    _pinEndPosition = _pin->transform().Position();
    // Named in full because this class's own Load() just logs an error.
    KGUI::Load();
}

void MapRegionInfo::Load() {
    platform::Log::Error("MapRegionInfo: loaded without its map and region");
}

KSpriteButton& MapRegionInfo::CreateArrow(const char* name, const char* sprite, float x, bool forward) {
    KSpriteButton& arrow = AddChildControl<KSpriteButton>(Object(), name, {x, 0.0f, -0.1f});
    arrow.CollectionPath = Atlases::Gameplay;
    arrow.NormalSpritePath = sprite;
    arrow.SetSortingOrder(ORDER);
    arrow.Load();
    // Starts see-through; AnimateIn fades the arrow to white and AnimateOut fades it back.
    arrow.SetColor(Palette::WhiteTransparent);
    const platform::WeakHandle<MapRegionInfo> self(this);
    arrow.OnPressed.Add([self, forward](KButton&) {
        // Presses are ignored during a close, since a switch would change the region whose pin the
        // panel is shrinking into.
        if (MapRegionInfo* dialog = self.Get(); dialog != nullptr && !dialog->isClosing) {
            dialog->SwitchRegion(forward);
        }
    });
    return arrow;
}

void MapRegionInfo::ShowMapPin(bool show) const {
    if (MapPin* pin = PinOf(MapRegion)) {
        pin->Object().SetActive(show);
    }
}

void MapRegionInfo::SwitchRegion(bool forward) {
    const auto count = static_cast<std::int32_t>(_ownedRegions.size());
    // Stepping needs a region that is in the list and at least one other to go to.
    if (_map == nullptr || _activeId < 0 || _activeId >= count || count < 2) {
        return;
    }
    // Must come before MapRegion changes: afterwards the old region's pin could no longer be
    // reached and would stay hidden.
    ShowMapPin(true);
    if (forward) {
        // Steps wrap round: with three regions, forward from 2 goes to 0 and back from 0 goes to
        // 2.
        _activeId = _activeId == count - 1 ? 0 : _activeId + 1;
    } else {
        _activeId = _activeId == 0 ? count - 1 : _activeId - 1;
    }
    Region = _ownedRegions[static_cast<std::size_t>(_activeId)];
    MapRegion = _map->RegionAt(Region->ViewId());
    ShowMapPin(false);
    if (MapRegion != nullptr) {
        // Moves the map along behind the dialog, so that closing shrinks the panel into the new
        // region's pin.
        _map->SnapToRegion(*MapRegion, 1.0f, true);
    }

    _title->SetText(Region->Name());
    UpdateIncomeValue();
    if (const MapPin* pin = PinOf(MapRegion)) {
        _pin->NormalSpritePath = pin->NormalSpritePath;
    }
    _pin->SetState(KButton::States::Normal());
    UpdateConsulInfo();
    // The counters are updated in place and keep the scale worked out at load, while the table is
    // built anew.
    _buildingsStatus->UpdateValues(*Region);
    UpdateTable();
}

void MapRegionInfo::UpdateConsulInfo() {
    const bool home = IsHome(*Region);
    // Security matters for the home region alone: elsewhere a MayorLeft of 0 hides the sign even
    // when security is bought.
    if (Region->MayorLeft < 1 && (!home || !SecurityBought())) {
        _consulBack->Object().SetActive(false);
        _consulCount->Object().SetActive(false);
        return;
    }
    // Needed because the region shown before may have hidden the sign.
    _consulBack->Object().SetActive(true);
    if (home) {
        _consulBack->SetColor(Palette::SecurityButton);
        _consul->SetSpriteName("Security");
        // The home region's sign has no number beside it.
        _consulCount->Object().SetActive(false);
        return;
    }
    _consulBack->SetColor(Palette::ButtonsBlue);
    _consul->SetSpriteName("Mayor");
    _consulCount->Object().SetActive(true);
    _consulCount->SetText(std::to_string(Region->MayorLeft));
}

void MapRegionInfo::UpdateIncomeValue() {
    const int income = Region->LastIncome;
    // Each branch sets the colour, because the label is reused when the region is switched and
    // would keep the last one's.
    if (income < 0) {
        _lastIncome->SetColor(Palette::Red);
        _lastIncome->SetText(Help::FormatMoney(income));
    } else if (income == 0) {
        _lastIncome->SetColor(Palette::AlmostBlack);
        _lastIncome->SetText("0");
    } else {
        _lastIncome->SetColor(Palette::MoneyGreen);
        _lastIncome->SetText("+" + Help::FormatMoney(income));
    }
}

void MapRegionInfo::UpdateTable() {
    if (_reportTable != nullptr) {
        // Removed at once, so that the old and new tables do not stand under the panel together.
        platform::DestroyImmediate(&_reportTable->Object());
        _reportTable = nullptr;
    }
    // The rows' size is shared by every table: the turn report may have set its own since.
    FactionReport::Height = _rowHeight;
    // Full screen width, which _tableScale brings down to the width of the content.
    FactionReport::Width = Help::ScreenSize().x;
    platform::SceneObject& table = platform::SceneObject::Create("Table", &_back->Object());
    table.transform().SetLocalPosition(_tablePosition);
    table.transform().SetLocalScale({_tableScale, _tableScale, _tableScale});
    _reportTable = &table.AddComponent<ReportTable>();
    // The shared row size must be set before this creates the rows.
    _reportTable->Create(*Region, false, ReputationChanges(*Region));
    _reportTable->ActiveUpdates = -1;
    // The new objects came after the pass in Load, so they need their layer and sorting order set
    // here.
    RuntimeTools::SetLayer(table, LAYER, true);
    DrawOverPanel(table);
}

void MapRegionInfo::AnimateIn() {
    // Without the panel there is nothing to grow, so the base dialog's animation runs instead;
    // this is the case when the map and region were never loaded.
    if (_back == nullptr) {
        Dialog::AnimateIn();
        return;
    }
    const Vector3 p = PinPosition(MapRegion);
    const float m = MapScale(MapRegion);
    ShowMapPin(false);

    // The pool hangs the dialog under its camera, which moves it: its place is taken again here.
    transform().SetPosition(Help::ScreenCenter());
    // The pin's end place in the world is taken again too, since the one from Load was measured
    // before the dialog moved.
    _pin->transform().SetLocalPosition({RowLeft + _pin->Size().x / 2.0f, PinY, -1.0f});
    _pinEndPosition = _pin->transform().Position();
    // Read before the panel is moved to the pin, as it is where the panel has to return.
    const Vector3 centre = _back->transform().Position();

    // Starts over the map pin at the map's zoom, so it seems to lift off the map; just x and y are
    // taken, and the depth stays the dialog's.
    _pin->transform().SetPosition({p.x, p.y, _pinEndPosition.z});
    _pin->SetScale({m, m, m});
    GrowTo(*_pin, 1.0f, _pinEndPosition, {});

    _back->transform().SetPosition({p.x, p.y, centre.z});
    _back->SetScale({0.0f, 0.0f, 0.0f});
    const platform::WeakHandle<MapRegionInfo> self(this);
    // The base animation follows when the panel has finished growing. The qualified call avoids
    // starting this override again.
    GrowTo(*_back, 1.0f, centre, [self] {
        if (MapRegionInfo* dialog = self.Get()) {
            dialog->Dialog::AnimateIn();
        }
    });
    for (KSpriteButton* arrow : {_rArrow, _lArrow}) {
        // The arrows are null when there was no other owned region to step to.
        if (arrow != nullptr) {
            Animations::ApplyColor(*arrow, platform::Color::White());
        }
    }
}

void MapRegionInfo::FastAnimateIn() {
    // Uses the full animation, which also hides the map pin and puts the panel in place.
    AnimateIn();
}

void MapRegionInfo::AnimateOut(CloseBehavior afterClose) {
    if (_back == nullptr) {
        Dialog::AnimateOut(afterClose);
        return;
    }
    const Vector3 p = PinPosition(MapRegion);
    const float m = MapScale(MapRegion);
    // On a plain close the pin ends at the map's zoom, matching the map pin that replaces it; on a
    // visit it shrinks to nothing.
    GrowTo(*_pin, _closeAndVisit ? 0.0f : m, {p.x, p.y, _pin->transform().Position().z}, {});
    const platform::WeakHandle<MapRegionInfo> self(this);
    // The base close waits for the panel to shrink, so the dialog stays alive for that half second
    // and the map pin is back before it goes.
    GrowTo(*_back, 0.0f, {p.x, p.y, _back->transform().Position().z}, [self, afterClose] {
        MapRegionInfo* dialog = self.Get();
        if (dialog == nullptr) {
            return;
        }
        dialog->ShowMapPin(true);
        if (MapPin* pin = PinOf(dialog->MapRegion); pin != nullptr && dialog->_closeAndVisit) {
            // The dialog's pin has just vanished, so the map pin starts with no width before
            // SetPin puts its own pin value on again.
            pin->SetScale({0.0f, 1.0f, 1.0f});
            pin->SetPin(pin->Pin(), true, 0.5f, true);
        }
        dialog->Dialog::AnimateOut(afterClose);
    });
    for (KSpriteButton* arrow : {_rArrow, _lArrow}) {
        if (arrow != nullptr) {
            Animations::ApplyColor(*arrow, Palette::WhiteTransparent);
        }
    }
}

void MapRegionInfo::FastAnimateOut(CloseBehavior afterClose) {
    // Closing fast takes the same path, because the map pin is shown again at the end of that
    // animation.
    AnimateOut(afterClose);
}

}  // namespace Alpha

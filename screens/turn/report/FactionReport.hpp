#pragma once

#include "screens/turn/report/CrossChange.hpp"
#include "ui/Palette.hpp"
#include "ui/controls/KSlicedSprite.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class BoxCollider;
}

namespace Alpha {

class Faction;
class KCounterText;
class KSprite;
class KText;

// One faction of a region in the turn report and in the map's region panel: its small
// icon, its reputation as crosses (a first line of ten, a gold line for the points above
// ten), a counter of the change shown in this report, and marks for jail, plot and
// assassination attempt. A change is animated cross by cross and counted (CrossChange);
// pressing the row turns it over to the faction's name, releasing turns it back.
//
// The row keeps its faction alive (a lost region replaces its factions). Callbacks handed
// to UpdateValue run from the row's own crosses and panel: when the row is destroyed
// first they are dropped with its actions, never called into a destroyed row.
class FactionReport : public KSlicedSprite {
public:
    using Callback = std::function<void()>;

    // From the faction icon to the cross panel.
    static constexpr float MARGIN = 80.0f;
    // Seconds between the start of two crosses of a rise.
    static constexpr float RISE_STEP = 0.2f;
    // Seconds between two crosses of a fall.
    static constexpr float FALL_STEP = 0.05f;
    // A reputation at or below this many crosses is in danger: red crosses and a warning.
    static constexpr int DANGER_ZONE = 3;

    // The size of every row, set by the owner before rows are made.
    static inline float Height = 0.0f;
    static inline float Width = 0.0f;

    // Builds the row showing the reputation as it was `changes` points ago and animates the
    // change to the current reputation.
    virtual void Create(std::shared_ptr<Faction> faction, platform::Color color, int changes);
    // Animates from (reputation - changes) to (reputation + delta), clamped to 0..maxSize,
    // after `delay`; `callback` runs when the last cross has moved, at once when nothing
    // moves (a jailed faction, a faction at 0 losing or at the top gaining). Answers the
    // reputation the row ends on.
    int UpdateValue(int delta, int changes, float delay, Callback callback);

    // The red badge at the row's right end.
    virtual void ReputationWarning(const std::string& warn, bool animate);
    void RemoveWarning();
    // A mark left of the faction icon.
    void CreateStatusIcon(const std::string& name);
    // One cross at position `num` of its line; unless `fake` it takes the place of the cross
    // already at that position in Items (which fades away after `destructionDelay`) or is
    // appended. Answers the cross, or null when none is made.
    virtual KSprite* CreateCross(int num, platform::Color color, float destructionDelay, bool isGold, bool live,
                                 bool fake);

    void IncreseCounter();
    void DecreseCounter();
    // "0", "-2", "+3".
    static std::string RepFormatter(int value);
    // The row's touch area.
    void SetInput(bool value);

    const std::shared_ptr<Faction>& GetFaction() const { return _faction; }
    KCounterText* Counter() const { return _changesText; }
    platform::SceneObject* Panel() const { return _xPanel; }
    KSlicedSprite* Warning() const { return _wBack; }

    KSprite* Icon = nullptr;
    // Positions 0 to 9 are the first line, 10 to 19 the gold line.
    std::vector<KSprite*> Items;
    // Follows the counter from its first move; the report saves it.
    int Changes = 0;

protected:
    void OnDestroy() override;

    int _offset = 6;
    int maxSize = 20;
    platform::Color flipColor = Palette::Teal;
    platform::Color positiveColor = Palette::Teal;
    platform::Color normalColor = Palette::Gray;
    platform::Vector2 _xSize;
    platform::SceneObject* _xPanel = nullptr;

    // The cross at `position` of Items gives way to `cross` and fades out after the delay.
    void ReplaceCross(std::size_t position, KSprite& cross, float destructionDelay);

private:
    // Places a made cross or weapon at its position of the line it belongs to.
    void Place(KSprite& cross, int num, bool goldLine) const;
    // The gold line's colour at reputation level `level` (10 for the first gold cross).
    static platform::Color GoldColor(int level, platform::Color below);
    void BuildBadgesAndMarks();
    void BuildCounter();
    void BuildTouch();
    void TurnToName();
    void TurnBack();

    std::shared_ptr<Faction> _faction;
    platform::Color _color;
    platform::Color _rememberedCounterColor;
    KText* _name = nullptr;
    platform::BoxCollider* _collider = nullptr;
    KSlicedSprite* _wBack = nullptr;
    KText* _wText = nullptr;
    KCounterText* _changesText = nullptr;
    CrossChange _change{*this};

    friend class CrossChange;
};

}  // namespace Alpha

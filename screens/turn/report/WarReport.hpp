#pragma once

#include "screens/turn/report/FactionReport.hpp"

namespace Alpha {

class RectMesh;

// The row of a faction at war: its reputation 0..10 is the war's progress, drawn as
// weapons over a track of ten under a camouflage overlay with the war mark. A won war
// turns it back into a plain row, a rebellion turns a plain row into one (ReportTable).
class WarReport : public FactionReport {
public:
    void Create(std::shared_ptr<Faction> faction, platform::Color color, int changes) override;
    // Shows nothing: a war row has no badge.
    void ReputationWarning(const std::string& warn, bool animate) override;
    // A weapon in place of a cross; none past the track's ten.
    KSprite* CreateCross(int num, platform::Color color, float destructionDelay, bool isGold, bool live,
                         bool fake) override;

    RectMesh* Camouflage() const { return _camouflage; }

private:
    void BuildCamouflage();

    RectMesh* _camouflage = nullptr;
};

}  // namespace Alpha

#pragma once

namespace Alpha {

class IGameEnd;
class IGameplayRoot;
class ILeadersLoader;
class IMapView;
class IRewardCardFlight;
class IStateSaver;
class ITurnDialogs;

// Everything outside the rules that the end of turn and the turn conditions call. None is
// owned; each must outlive the turn rules and every dialog they queued.
struct TurnNeighbours {
    IGameplayRoot& Gameplay;
    ITurnDialogs& Dialogs;
    IGameEnd& GameEnd;
    IStateSaver& StateSaver;
    IMapView& Map;
    ILeadersLoader& Leaders;
    IRewardCardFlight& RewardCard;
};

}  // namespace Alpha

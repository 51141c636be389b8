#pragma once

#include "services/gamecenter/GameCenterResultCodes.hpp"

#include <memory>
#include <vector>

namespace Ostra::GameCenter {

// One batch of one synchronisation step: the objects and what became of them. An empty batch
// counts as done (Ok); a batch with objects waits (None) until the platform answers.
template <class T>
class SyncOperationData {
public:
    const std::vector<std::shared_ptr<T>>& Collection() const { return _collection; }
    void SetCollection(std::vector<std::shared_ptr<T>> collection) {
        _collection = std::move(collection);
        ProcessingResult = _collection.empty() ? GameCenterResultCodes::Ok : GameCenterResultCodes::None;
    }

    GameCenterResultCodes ProcessingResult = GameCenterResultCodes::Ok;

    bool NullOrEmpty() const { return _collection.empty(); }
    bool NeedToProcess() const { return ProcessingResult == GameCenterResultCodes::None; }
    bool ProcessedSuccessfully() const { return ProcessingResult == GameCenterResultCodes::Ok; }
    bool ProcessedSuccessfullyOrEmpty() const { return ProcessedSuccessfully() || NullOrEmpty(); }

private:
    std::vector<std::shared_ptr<T>> _collection;
};

}  // namespace Ostra::GameCenter

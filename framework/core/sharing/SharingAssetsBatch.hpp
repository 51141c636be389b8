#pragma once

#include "framework/core/sharing/ISharingAsset.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace Ostra {

// Saves several sharing assets to the gallery one after another: each save waits for the
// previous one's Ok, the first other answer ends the batch with that answer, and Ok comes
// once every asset is saved. Null entries are skipped; a batch that saved none answers
// EmptyRequest. A second save while one runs is answered Failed and the running one goes on.
// Main thread only (the assets' answers arrive there); owned by std::shared_ptr, which a
// running save keeps alive.
class SharingAssetsBatch : public std::enable_shared_from_this<SharingAssetsBatch> {
public:
    explicit SharingAssetsBatch(std::vector<std::shared_ptr<ISharingAsset>> assets) : _assets(std::move(assets)) {}

    void SaveToGallery(SharingResultDelegate callback);

private:
    void SaveNext();
    void OnAssetSaved(SharingResult result);
    void Complete(SharingResult result);

    std::vector<std::shared_ptr<ISharingAsset>> _assets;
    // -1 while no save runs.
    std::int32_t _assetIndex = -1;
    std::int32_t _processedAssets = 0;
    SharingResultDelegate _callback;
};

}  // namespace Ostra

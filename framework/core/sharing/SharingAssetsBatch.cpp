/*
 * Walks the list by chained callbacks: SaveToGallery resets the cursor, SaveNext starts one save,
 * and OnAssetSaved goes back to SaveNext or ends in Complete. The cursor doubles as the busy mark,
 * so a started batch has to finish through Complete.
 */
#include "framework/core/sharing/SharingAssetsBatch.hpp"

namespace Ostra {

void SharingAssetsBatch::SaveToGallery(SharingResultDelegate callback) {
    if (_assetIndex >= 0) {
        Answer(callback, SharingResult::Failed);
        return;
    }
    if (_assets.empty()) {
        Answer(callback, SharingResult::EmptyRequest);
        return;
    }
    _assetIndex = -1;
    _processedAssets = 0;
    _callback = std::move(callback);
    SaveNext();
}

void SharingAssetsBatch::SaveNext() {
    const auto count = static_cast<std::int32_t>(_assets.size());
    do {
        ++_assetIndex;
    } while (_assetIndex < count && !_assets[_assetIndex]);
    if (_assetIndex >= count) {
        Complete(SharingResult::Ok);
        return;
    }
    _assets[_assetIndex]->SaveToGallery(
        [self = shared_from_this()](SharingResult result) { self->OnAssetSaved(result); });
}

void SharingAssetsBatch::OnAssetSaved(SharingResult result) {
    // Counted before the result is checked, so a first asset that fails reports its own answer,
    // not EmptyRequest.
    ++_processedAssets;
    if (result == SharingResult::Ok) {
        SaveNext();
    } else {
        Complete(result);
    }
}

void SharingAssetsBatch::Complete(SharingResult result) {
    const bool noneProcessed = _processedAssets == 0;
    _assetIndex = -1;
    _processedAssets = 0;
    // State is cleared and the callback moved out before answering, so the callback can start this
    // batch again.
    const SharingResultDelegate callback = std::move(_callback);
    _callback = nullptr;
    Answer(callback, noneProcessed ? SharingResult::EmptyRequest : result);
}

}  // namespace Ostra

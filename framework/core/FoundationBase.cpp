/*
 * Asks the engine on each call; both storage paths are one folder, sharing their file names.
 */
#include "framework/core/FoundationBase.hpp"

namespace Ostra {

std::string FoundationBase::InternalStoragePath() {
    return platform::Engine::Get().Application().PersistentDataPath();
}

std::string FoundationBase::ExternalStoragePath() {
    return platform::Engine::Get().Application().PersistentDataPath();
}

}  // namespace Ostra

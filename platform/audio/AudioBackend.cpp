/*
 * Withdraws a destroyed backend only if it is still the current one, so destroying a replaced
 * backend leaves its successor in place.
 */
#include "platform/audio/AudioBackend.hpp"

namespace platform {

AudioBackend::~AudioBackend() {
    if (s_current == this) {
        s_current = nullptr;
    }
}

}  // namespace platform

/*
 * Refuses video recording: starting, adding frames and stopping return false, and the output path
 * is null. No state is kept, so the order of calls does not matter.
 */
#include "platform/native/desktop_service_classes.hpp"

#include "platform/io/Log.hpp"

namespace platform {

JavaClassDefinition DesktopVideoRecorderHelperClass() {
    auto refuse = [](const std::vector<JavaValue>&) { return JavaValue(false); };
    JavaClassDefinition video("org.ostra.foundation.video.VideoRecorderHelper");
    video
        .Method("startRecording",
                [](const std::vector<JavaValue>&) {
                    // Logged at the start alone, so per-frame calls do not fill the log.
                    Log::Info("Video recorder: the desktop has no video encoder");
                    return JavaValue(false);
                })
        .Method("addFrameWithRawImageData", refuse)
        .Method("stopRecording", refuse)
        .Method("getLastOutputPath", [](const std::vector<JavaValue>&) { return JavaValue(); });
    return video;
}

}  // namespace platform

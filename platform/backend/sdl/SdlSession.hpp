#pragma once

namespace platform {

// SDL, SDL_image and SDL_ttf started for as long as it lives; sessions nest, so tests and
// tools may make several. Drawing off-screen, reading and writing PNG files and drawing
// glyphs need no video subsystem; a window does. Raises IOError when what is asked for
// cannot start (with SDL_VIDEODRIVER=dummy video always can).
class SdlSession {
public:
    enum class Video { Off, On };

    explicit SdlSession(Video video = Video::Off);
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;

    // Pumps SDL's events and takes a quit from them: SDL turns SIGINT and SIGTERM into a
    // quit event, as it does the closing of the last window, but only while its events are
    // pumped. A frame loop without a window calls this every frame, so a signal ends it as
    // it ends a window's.
    static bool TakeQuit();

private:
    unsigned _subsystems;
    static inline int s_users = 0;
};

}  // namespace platform

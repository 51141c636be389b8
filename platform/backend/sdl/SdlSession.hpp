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

private:
    unsigned _subsystems;
    static inline int s_users = 0;
};

}  // namespace platform

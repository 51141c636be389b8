// The game's memory against SDL's floor. Plays the whole-game script headless, as its test
// does, and at each screenshot the script writes prints the process's resident memory now
// and at its peak since the last screenshot, this one's frame included (VmRSS, VmHWM, which
// each screenshot sets back where Linux lets it; elsewhere the peak so far; the frame drawn
// as the screenshot draws it), the decoded atlases the screen in view shows and those held
// (width x height x 4 bytes each, as SDL keeps them), the other SDL textures held (glyph
// pages, generated ramps, off-screen targets, the copies the software renderer keeps ready,
// scratch textures), and the goal's figure for that screen: twice the floor plus its
// atlases, against which the memory now is put, and the peak on the way to it against the
// figure of the frame that reached it (where the peak is read at every frame, below; a
// golden taken of one screen after its screenshot counts against that screen, not the
// next). The floor is SDL, SDL_image and
// SDL_ttf started and one 640x1136 software frame drawn, in a process of its own (this
// program, so the same code is mapped): the mean peak resident memory of several such
// processes, as where the program is laid out in memory moves it (FloorChildren). Last,
// where the run's peak was reached: in which frame, on the way to which screenshot. With
// --detail, under each screenshot's line what the resident memory is made of: the process's
// anonymous and file-backed pages, the heap's blocks in use, its free blocks still resident
// or not, its blocks mapped each on their own, every upload held with its size, the
// screen's marked, and what SDL's textures that are no uploads hold. The last columns are the
// unloaded atlas pages made again since the last screenshot, at their draw (decoded on the
// drawing thread) and ahead of it (on the page-decode thread), and the longest frame since
// (wall time from one frame's start to the next's, the machine's load included): a page
// decoded on the drawing thread, or a scene built, shows there. Where Linux lets the peak be
// set back, it is also read at every frame, against that frame's own figure: twice the floor
// plus the atlases it shows, drawn or through a kept layer's copy (for a frame that draws
// nothing there, those of the last frame that did still held), those in view as it started
// (a frame that lets an atlas go held it until then), and the pages brought back for a screen
// that holds them and not drawn yet: a dialog opening, its pages decoded as it starts to
// slide in, is put against them from then on, not only from the frame that first draws it
// (which would hold them all the same). So a frame in which two screens are in view (a scene
// sliding away over the next) is put against both; the summary names the frame whose peak
// stands highest against its figure.
// With --frames, every frame whose peak stands above its figure is printed as it ends, with
// the heap's parts then. (A headless run draws a frame only where the script reads the screen:
// between its screenshots a frame's atlases shown are those of the last frame drawn still
// held, and those made ready since for what is to be drawn.)
//   memory_bench [--detail | --frames]

#include "bench/sdl_floor.hpp"
#include "bench/sdl_texture_count.hpp"
#include "bench/whole_game_run.hpp"
#include "platform/backend/sdl/SdlRenderDevice.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/render/RenderSystem.hpp"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double Megabyte = 1024.0 * 1024.0;

// A field of /proc/self/status ("VmRSS", "VmHWM") in bytes.
double StatusBytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(field + ":")) {
            return std::atof(line.c_str() + field.size() + 1) * 1024.0;
        }
    }
    return 0.0;
}

// Sets the peak resident memory back to what is resident now (Linux); false where it cannot.
bool ResetPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return static_cast<bool>(clear);
}

// How many child processes the floor is the mean of. Where the system lays the program and
// its libraries out in memory moves which of their pages it maps at once, about 1 MB of
// them from one process to the next (two layouts about as likely as each other, smaller
// moves within each, and fewer pages while another process maps the same files): the mean
// of this many, for 40 ms a child, stays within about 0.05 MB from one measure to the next
// while the machine's load holds, and moves by up to 0.8 MB between runs at other loads, so
// that figures of two runs are put side by side only as their ratios to their own floors.
constexpr int FloorChildren = 40;

// The floor's peak resident memory in one child process of this program.
double ChildFloorBytes(const std::string& self) {
    const std::string command = "\"" + self + "\" --floor 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> child(popen(command.c_str(), "r"), pclose);
    double bytes = 0.0;
    if (child == nullptr || std::fscanf(child.get(), "%lf", &bytes) != 1) {
        return 0.0;
    }
    return bytes;
}

// The floor's peak resident memory: the mean of FloorChildren children; none if one fails.
double FloorBytes() {
    std::error_code error;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe", error).string();
    double sum = 0.0;
    for (int child = 0; child < FloorChildren; ++child) {
        const double bytes = ChildFloorBytes(self);
        if (bytes <= 0.0) {
            return 0.0;
        }
        sum += bytes;
    }
    return sum / FloorChildren;
}

// The atlases the game ships, by name (their textures are named after them).
std::set<std::string> AtlasNames() {
    std::set<std::string> names;
    std::error_code error;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(REGIME_BUILT_ASSET_DIR) / "Atlases", error)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// The heap's blocks in use, its free blocks, and its blocks mapped each on their own.
void PrintHeap() {
#if defined(__GLIBC__)
    const struct mallinfo2 heap = mallinfo2();
    std::printf(" heap: in use %.1f, free %.1f (of which at the top %.1f), mapped blocks %.1f",
                static_cast<double>(heap.uordblks) / Megabyte, static_cast<double>(heap.fordblks) / Megabyte,
                static_cast<double>(heap.keepcost) / Megabyte, static_cast<double>(heap.hblkhd) / Megabyte);
#endif
}

// The parts of the resident memory, the uploads held (`*`: one of the atlases `inView`), and
// SDL's other textures (`uploaded`: the uploads' bytes).
void PrintDetail(const std::vector<platform::SdlRenderDevice::UploadedTexture>& textures, double uploaded,
                 const std::map<std::string, double>& inView) {
    std::printf("    anon %.1f file %.1f;", StatusBytes("RssAnon") / Megabyte, StatusBytes("RssFile") / Megabyte);
    PrintHeap();
    std::printf("\n    textures:");
    for (const platform::SdlRenderDevice::UploadedTexture& texture : textures) {
        std::printf(" %s%s %dx%d", texture.name.empty() ? "(unnamed)" : texture.name.c_str(),
                    inView.contains(texture.name) ? "*" : "", texture.width, texture.height);
    }
    const bench::SdlTextureCount sdl = bench::SdlTexturesHeld();
    std::printf("\n    SDL textures: %zu, %.1f MB; %zu of them no uploads (targets, copies kept ready, scratch): %.1f MB\n",
                sdl.textures, sdl.bytes / Megabyte, sdl.textures - std::min(sdl.textures, textures.size()),
                (sdl.bytes - uploaded) / Megabyte);
}

class Profile {
public:
    Profile(double floor, bool detail, bool frames, bool peakPerScreen)
        : _floor(floor), _detail(detail), _frames(frames), _peakPerScreen(peakPerScreen), _atlases(AtlasNames()) {}

    void Screenshot(const std::string& file) {
        if (!_timing) {
            _timing = platform::Engine::Get().FrameStarted().Add([this] { Frame(); });
        }
        if (_worst.pending) {
            _worst.nextScreen = file;
            _worst.pending = false;
        }
        platform::RenderSystem* system = platform::RenderSystem::Current();
        platform::SdlRenderDevice* device = Device();
        if (device == nullptr) {
            std::printf("%-34s no SDL device\n", file.c_str());
            return;
        }
        // The frame as the screenshot draws it (read from the screen, drawn once as the game
        // draws it where it was not drawn yet), to learn which atlases it shows: what another
        // drawing of it (in full, say) would make for itself would count in the peak.
        system->ReadScreenPixels({0, 0, 1, 1});
        const std::vector<platform::SdlRenderDevice::UploadedTexture> textures = device->UploadedTextures();
        const Atlases frame = FrameAtlases(*device, textures);
        double held = 0.0;
        double uploaded = 0.0;
        for (const platform::SdlRenderDevice::UploadedTexture& texture : textures) {
            const double bytes = 4.0 * texture.width * texture.height;
            uploaded += bytes;
            held += _atlases.contains(texture.name) ? bytes : 0.0;
        }
        const double used = Bytes(_inView);
        const double other = bench::SdlTexturesHeld().bytes - held;
        const std::string usedNames = Joined(_inView);
        // The peak of this screenshot's own frame counts against this screen (and what the
        // frame held from its start), an earlier one against its own frame's figure.
        Peak peak = std::exchange(_sinceScreenshot, Peak{});
        if (const double now = StatusBytes("VmHWM"); now >= peak.bytes) {
            peak = {now, Bytes(frame), Joined(frame), platform::Engine::Get().Time().FrameCount()};
        }
        if (peak.bytes > _peak.bytes) {
            _peak = peak;
            _peakScreen = file;
        }
        const double goal = 2.0 * _floor + used;
        const platform::SdlUploads::Remade remade = device->RemadePages();
        std::printf("%-34s %7.1f %7.1f %7.1f %7.1f %7.1f %7.1f %6.2fx %6.2fx %3llu/%-3llu %7.1f  %s", file.c_str(),
                    StatusBytes("VmRSS") / Megabyte, peak.bytes / Megabyte, used / Megabyte, held / Megabyte,
                    other / Megabyte, goal / Megabyte, StatusBytes("VmRSS") / goal, peak.bytes / (2.0 * _floor + peak.atlases),
                    static_cast<unsigned long long>(remade.atDraw - _remade.atDraw),
                    static_cast<unsigned long long>(remade.ahead - _remade.ahead), _longest * 1e3, usedNames.c_str());
        if (peak.names != usedNames) {
            std::printf("  (peak in frame %lld, showing %s)", static_cast<long long>(peak.frame), peak.names.c_str());
        }
        std::printf("\n");
        _remade = remade;
        _longest = 0.0;
        if (_detail) {
            PrintDetail(textures, uploaded, _inView);
        }
        std::fflush(stdout);
        if (_peakPerScreen) {
            ResetPeak();
        }
    }

    void Summary() const {
        const double goal = 2.0 * _floor + _peak.atlases;
        std::printf("\nSDL floor %.2f MB; the run's peak %.1f MB, reached in frame %lld on the way to %s, showing "
                    "%.1f MB of atlases (%s): goal %.1f MB, %.2fx it\n",
                    _floor / Megabyte, _peak.bytes / Megabyte, static_cast<long long>(_peak.frame),
                    _peakScreen.c_str(), _peak.atlases / Megabyte, _peak.names.c_str(), goal / Megabyte,
                    _peak.bytes / goal);
        if (_worst.ratio > 0.0) {
            std::printf("Frame by frame, against the atlases shown then: highest %.2fx, %.1f MB in frame %lld on the "
                        "way to %s, showing %.1f MB of atlases (%s): goal %.1f MB\n",
                        _worst.ratio, _worst.peak / Megabyte, static_cast<long long>(_worst.frame),
                        _worst.nextScreen.empty() ? "the run's end" : _worst.nextScreen.c_str(), _worst.atlases / Megabyte, _worst.names.c_str(),
                        (2.0 * _floor + _worst.atlases) / Megabyte);
        }
    }

private:
    static platform::SdlRenderDevice* Device() {
        platform::RenderSystem* system = platform::RenderSystem::Current();
        return system != nullptr ? dynamic_cast<platform::SdlRenderDevice*>(&system->Device()) : nullptr;
    }

    // At each frame's start: how long the frame before took, and its peak against its figure.
    void Frame() {
        const Clock::time_point now = Clock::now();
        if (_frameStart) {
            _longest = std::max(_longest, std::chrono::duration<double>(now - *_frameStart).count());
        }
        _frameStart = now;
        platform::SdlRenderDevice* device = Device();
        if (device == nullptr) {
            return;
        }
        if (!_peakPerScreen) {
            // What a screenshot's frame shows is what it drew since this frame started.
            device->ResetFill();
            return;
        }
        const std::vector<platform::SdlRenderDevice::UploadedTexture> textures = device->UploadedTextures();
        const Atlases held = FrameAtlases(*device, textures);
        device->ResetFill();
        double atlases = Bytes(held);
        std::string names = Joined(held);
        for (const platform::SdlRenderDevice::UploadedTexture& texture : textures) {
            if (texture.ahead && _atlases.contains(texture.name) && !held.contains(texture.name)) {
                atlases += 4.0 * texture.width * texture.height;
                names += (names.empty() ? "" : ",") + texture.name + " (ahead)";
            }
        }
        const double peak = StatusBytes("VmHWM");
        const std::int64_t frame = platform::Engine::Get().Time().FrameCount() - 1;
        if (peak > _sinceScreenshot.bytes) {
            _sinceScreenshot = {peak, atlases, names, frame};
        }
        const double ratio = peak / (2.0 * _floor + atlases);
        if (_frames && ratio > 1.0) {
            std::printf("  frame %6lld %7.1f MB, %5.2fx its figure %7.1f MB (%s);", static_cast<long long>(frame),
                        peak / Megabyte, ratio, (2.0 * _floor + atlases) / Megabyte, names.c_str());
            PrintHeap();
            std::printf("\n");
        }
        if (ratio > _worst.ratio) {
            _worst = {ratio, peak, atlases, names, frame, {}, true};
        }
        ResetPeak();
    }

    // Decoded atlases by name, with their bytes.
    using Atlases = std::map<std::string, double>;

    // Sets _inView to the atlases the frame since the last ResetFill() shows: where it drew,
    // those it drew with, afresh or through a kept layer's copy; where it drew nothing (a
    // headless run draws only the frames the script reads), those of the last frame that drew
    // which are still held, so that an atlas let go since no longer counts. Answers those
    // with the atlases in view as the frame started: one let go during the frame was held
    // until then.
    Atlases FrameAtlases(const platform::SdlRenderDevice& device,
                         const std::vector<platform::SdlRenderDevice::UploadedTexture>& textures) {
        const platform::SdlRenderDevice::Fill& screen = device.FillSinceReset();
        const bool drew = screen.copies > 0 || screen.pixels > 0.0;
        Atlases inView;
        for (const platform::SdlRenderDevice::UploadedTexture& texture : textures) {
            if ((drew ? texture.shown : _inView.contains(texture.name)) && _atlases.contains(texture.name)) {
                inView[texture.name] = 4.0 * texture.width * texture.height;
            }
        }
        Atlases frame = std::exchange(_inView, std::move(inView));
        frame.insert(_inView.begin(), _inView.end());
        return frame;
    }

    static double Bytes(const Atlases& atlases) {
        double bytes = 0.0;
        for (const auto& [name, size] : atlases) {
            bytes += size;
        }
        return bytes;
    }

    static std::string Joined(const Atlases& atlases) {
        std::string joined;
        for (const auto& [name, size] : atlases) {
            joined += (joined.empty() ? "" : ",") + name;
        }
        return joined;
    }

    // A peak resident memory, and the frame that reached it with the atlases it showed.
    struct Peak {
        double bytes = 0.0;
        double atlases = 0.0;
        std::string names;
        std::int64_t frame = 0;
    };

    using Clock = std::chrono::steady_clock;
    std::optional<platform::Signal<>::Token> _timing;
    std::optional<Clock::time_point> _frameStart;
    double _longest = 0.0;
    platform::SdlUploads::Remade _remade;
    double _floor;
    bool _detail;
    bool _frames;
    bool _peakPerScreen;
    std::set<std::string> _atlases;
    Peak _peak;
    std::string _peakScreen;
    Peak _sinceScreenshot;
    Atlases _inView;
    struct Worst {
        double ratio = 0.0;
        double peak = 0.0;
        double atlases = 0.0;
        std::string names;
        std::int64_t frame = 0;
        std::string nextScreen;
        bool pending = false;
    } _worst;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--floor") {
        if (!bench::DrawSdlFloorFrame()) {
            return 1;
        }
        std::printf("%.0f\n", StatusBytes("VmHWM"));
        return 0;
    }
    const double floor = FloorBytes();
    if (floor <= 0.0) {
        std::fprintf(stderr, "memory_bench: SDL's floor could not be measured\n");
        return 1;
    }
    const bool peakPerScreen = ResetPeak();
    std::printf("MB: resident now, peak %s; atlases the screen draws with, atlases held; other SDL textures held;\n"
                "goal = 2 x SDL floor + the screen's atlases; resident now / goal, peak / goal;\n"
                "pages made again since the last screenshot at their draw / ahead of it; the longest frame since\n",
                peakPerScreen ? "since the last screenshot" : "so far");
    std::printf("%-34s %7s %7s %7s %7s %7s %7s %7s %7s %7s %7s\n", "screenshot", "RSS", "peak", "atl.use", "atl.held",
                "other", "goal", "now/goal", "peak/goal", "remade", "ms max");
    const std::string option = argc > 1 ? argv[1] : "";
    Profile profile(floor, option == "--detail", option == "--frames", peakPerScreen);
    const int code =
        bench::PlayWholeGame(argv[0], "memory_bench", [&profile](const std::string& file) { profile.Screenshot(file); });
    profile.Summary();
    return code;
}

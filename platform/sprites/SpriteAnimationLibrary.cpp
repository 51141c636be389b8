/*
 * Reads animation clips from JSON text and hands them out by name or all together. Parse checks
 * that a field is there and has the right type before reading it, and the first bad one ends the
 * parse with a message, so a partly read library never comes out. FindClip searches in the text's
 * order, and AddTo gives an animator its own copies.
 */
#include "platform/sprites/SpriteAnimationLibrary.hpp"

#include <nlohmann/json.hpp>

namespace platform {
namespace {

// Matches the exact case; no value for other names lets Parse report them instead of falling back
// to Loop.
std::optional<SpriteAnimationClip::WrapMode> WrapModeNamed(const std::string& name) {
    if (name == "Loop") {
        return SpriteAnimationClip::WrapMode::Loop;
    }
    if (name == "Once") {
        return SpriteAnimationClip::WrapMode::Once;
    }
    if (name == "PingPong") {
        return SpriteAnimationClip::WrapMode::PingPong;
    }
    return std::nullopt;
}

}  // namespace

std::optional<SpriteAnimationLibrary> SpriteAnimationLibrary::Parse(std::string_view text, std::string& error) {
    // With false as the last argument, malformed text gives a discarded value instead of an
    // exception, so it ends in `error` like other bad input.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object() || !root.contains("clips") || !root["clips"].is_array()) {
        error = "expected an object with an array \"clips\"";
        return std::nullopt;
    }
    std::vector<SpriteAnimationClip> clips;
    for (const nlohmann::json& entry : root["clips"]) {
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() || !entry.contains("frames") ||
            !entry["frames"].is_array()) {
            error = "a clip needs a \"name\" and an array \"frames\"";
            return std::nullopt;
        }
        // Starts with the struct's defaults, which stay when "fps" or "wrap" is absent. An empty
        // "frames" array passes here; SpriteAnimator::Play refuses such a clip.
        SpriteAnimationClip clip;
        clip.name = entry["name"].get<std::string>();
        for (const nlohmann::json& frame : entry["frames"]) {
            if (!frame.is_string()) {
                error = "clip '" + clip.name + "': frames are sprite names";
                return std::nullopt;
            }
            clip.frames.push_back(frame.get<std::string>());
        }
        if (entry.contains("fps")) {
            if (!entry["fps"].is_number() || entry["fps"].get<float>() <= 0.0f) {
                error = "clip '" + clip.name + "': \"fps\" must be a positive number";
                return std::nullopt;
            }
            clip.fps = entry["fps"].get<float>();
        }
        if (entry.contains("wrap")) {
            // The type is checked first because get would throw on a non-string; such a value is
            // reported like an unknown name.
            const auto mode = entry["wrap"].is_string() ? WrapModeNamed(entry["wrap"].get<std::string>()) : std::nullopt;
            if (!mode) {
                error = "clip '" + clip.name + "': \"wrap\" is Loop, Once or PingPong";
                return std::nullopt;
            }
            clip.wrapMode = *mode;
        }
        clips.push_back(std::move(clip));
    }
    return SpriteAnimationLibrary(std::move(clips));
}

// The first of several clips with one name wins. The pointer goes into this library's vector and
// must not outlive it.
const SpriteAnimationClip* SpriteAnimationLibrary::FindClip(std::string_view name) const {
    for (const SpriteAnimationClip& clip : _clips) {
        if (clip.name == name) {
            return &clip;
        }
    }
    return nullptr;
}

void SpriteAnimationLibrary::AddTo(SpriteAnimator& animator) const {
    for (const SpriteAnimationClip& clip : _clips) {
        animator.AddClip(clip);
    }
}

}  // namespace platform

#include "platform/backend/sdl/PreparedCopies.hpp"

#include <algorithm>

namespace platform {

namespace {

std::int64_t Pixels(const PreparedCopies::Key& key) {
    return static_cast<std::int64_t>(key.width) * key.height;
}

}  // namespace

PreparedCopies::~PreparedCopies() {
    for (const Entry& entry : _entries) {
        if (entry.texture != nullptr) {
            _destroy(entry.texture);
        }
    }
}

SDL_Texture* PreparedCopies::Find(const Key& key, std::int64_t budget, const std::function<SDL_Texture*()>& make) {
    ++_clock;
    const auto found = std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.key == key; });
    if (found == _entries.end()) {
        const auto seen = static_cast<std::size_t>(
            std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return e.texture == nullptr; }));
        if (seen >= MaxSeen) {
            const auto oldest = std::min_element(_entries.begin(), _entries.end(), [](const Entry& a, const Entry& b) {
                return (a.texture == nullptr ? a.lastUse : ~std::uint64_t{0}) <
                       (b.texture == nullptr ? b.lastUse : ~std::uint64_t{0});
            });
            Drop(static_cast<std::size_t>(oldest - _entries.begin()));
        }
        _entries.push_back({key, nullptr, _clock, _frame, _reads});
        return nullptr;
    }
    found->lastUse = _clock;
    if (found->texture != nullptr) {
        found->lastFrame = _frame;
        return found->texture;
    }
    // Seen in this frame only, before the screen was read: the frame drawn again for another
    // read-out (the screen without its text, then as the player sees it) tells nothing of the
    // frames to come, and the copies it would make for a screen about to close were held at
    // their fullest for nothing. Repeats within one drawing are made as before.
    const bool drawnAgain = found->lastFrame == _frame && found->lastRead != _reads;
    found->lastFrame = _frame;
    found->lastRead = _reads;
    if (drawnAgain) {
        return nullptr;
    }
    // Within the budget, the copies kept first stay: the frame's set of them is steady.
    if (!MakeRoom(Pixels(key), budget)) {
        return nullptr;
    }
    // Making room moved the entries after those it dropped.
    const auto at = std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.key == key; });
    at->texture = make();
    return at->texture;
}

SDL_Texture* PreparedCopies::Kept(const Key& key) {
    const auto found = std::find_if(_entries.begin(), _entries.end(),
                                    [&](const Entry& e) { return e.texture != nullptr && e.key == key; });
    if (found == _entries.end()) {
        return nullptr;
    }
    found->lastUse = ++_clock;
    found->lastFrame = _frame;
    return found->texture;
}

bool PreparedCopies::MakeRoom(std::int64_t pixels, std::int64_t budget) {
    std::int64_t drawn = 0;
    for (const Entry& entry : _entries) {
        drawn += entry.texture != nullptr && entry.lastFrame == _frame ? Pixels(entry.key) : 0;
    }
    if (drawn + pixels > budget) {
        return false;
    }
    std::int64_t kept = KeptPixels();
    while (kept + pixels > budget) {
        std::size_t stale = _entries.size();
        for (std::size_t i = 0; i < _entries.size(); ++i) {
            const Entry& entry = _entries[i];
            if (entry.texture != nullptr && entry.lastFrame < _frame &&
                (stale == _entries.size() || entry.lastUse < _entries[stale].lastUse)) {
                stale = i;
            }
        }
        kept -= Pixels(_entries[stale].key);
        Drop(stale);
    }
    return true;
}

void PreparedCopies::EndFrame() {
    for (std::size_t i = _entries.size(); i-- > 0;) {
        if (_frame - _entries[i].lastFrame + 1 > KeepFrames) {
            Drop(i);
        }
    }
    ++_frame;
}

void PreparedCopies::Forget(const std::function<bool(std::uint64_t texture)>& gone) {
    for (std::size_t i = _entries.size(); i-- > 0;) {
        if (gone(_entries[i].key.texture)) {
            Drop(i);
        }
    }
}

std::int64_t PreparedCopies::KeptPixels() const {
    std::int64_t pixels = 0;
    for (const Entry& entry : _entries) {
        if (entry.texture != nullptr) {
            pixels += Pixels(entry.key);
        }
    }
    return pixels;
}

void PreparedCopies::Drop(std::size_t index) {
    if (_entries[index].texture != nullptr) {
        _destroy(_entries[index].texture);
    }
    _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(index));
}

}  // namespace platform

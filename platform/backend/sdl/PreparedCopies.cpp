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
        _entries.push_back({key, nullptr, _clock});
        return nullptr;
    }
    found->lastUse = _clock;
    if (found->texture != nullptr) {
        return found->texture;
    }
    // Within the budget, the copies kept first stay: the frame's set of them is steady.
    if (KeptPixels() + Pixels(key) > budget) {
        return nullptr;
    }
    found->texture = make();
    return found->texture;
}

void PreparedCopies::EndFrame() {
    for (std::size_t i = _entries.size(); i-- > 0;) {
        if (_entries[i].lastUse <= _frameStart) {
            Drop(i);
        }
    }
    _frameStart = _clock;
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

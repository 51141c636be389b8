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

SDL_Texture* PreparedCopies::Find(const Key& key, std::int64_t budget, int cost,
                                  const std::function<SDL_Texture*()>& make, int running) {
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
        _entries.push_back({key, nullptr, _clock, _frame, _reads, cost, 1, 0, _clock - _frameStart});
        return nullptr;
    }
    found->lastUse = _clock;
    // First seen in this frame before the screen was read: the frame drawn again for another
    // read-out (the screen without its text, then as the player sees it) tells nothing of the
    // frames to come, however often it shows the copy (once in each rectangle of a frame
    // drawn in part), and the copies it would make for a screen about to close were held at
    // their fullest for nothing. Repeats within the drawing that first showed it are made
    // as before.
    const bool drawnAgain = found->lastFrame == _frame && found->firstRead != _reads;
    Show(*found);
    if (found->texture != nullptr) {
        return found->texture;
    }
    if (drawnAgain || found->running < running || !MakeRoom(*found, budget)) {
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
    NoteFrame(*found);
    return found->texture;
}

bool PreparedCopies::Keeps(const Key& key) const {
    return std::any_of(_entries.begin(), _entries.end(),
                       [&](const Entry& e) { return e.texture != nullptr && e.key == key; });
}

SDL_Texture* PreparedCopies::Take(const Key& kept, const Key& as) {
    // What was noted of `as` (seen once) gives way to the copy that now stands for it.
    const auto seen = std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.key == as; });
    if (seen != _entries.end() && seen->texture == nullptr) {
        _entries.erase(seen);
    }
    const auto found = std::find_if(_entries.begin(), _entries.end(),
                                    [&](const Entry& e) { return e.texture != nullptr && e.key == kept; });
    if (found == _entries.end()) {
        return nullptr;
    }
    found->key = as;
    found->lastUse = ++_clock;
    Show(*found);
    return found->texture;
}

void PreparedCopies::NoteFrame(Entry& entry) const {
    if (entry.lastFrame != _frame) {
        entry.running = entry.lastFrame + 1 == _frame ? entry.running + 1 : 1;
        entry.shownBefore = entry.shown;
        entry.shown = 0;
        entry.lastFrame = _frame;
        entry.firstRead = _reads;
        entry.firstAt = _clock - _frameStart;
    }
}

void PreparedCopies::Show(Entry& entry) const {
    NoteFrame(entry);
    ++entry.shown;
}

std::int64_t PreparedCopies::Worth(const Entry& entry) {
    return static_cast<std::int64_t>(entry.cost) * std::max(entry.shown, entry.shownBefore);
}

bool PreparedCopies::Stale(const Entry& entry) const {
    return entry.lastFrame + 1 < _frame || (entry.lastFrame + 1 == _frame && entry.firstAt < _clock - _frameStart);
}

bool PreparedCopies::MakeRoom(const Entry& wanted, std::int64_t budget) {
    const std::int64_t pixels = Pixels(wanted.key);
    const std::int64_t worth = Worth(wanted);
    // Whether `entry` goes before `other`: the stale first, least recently drawn first; then
    // the least worth, the least recently drawn first among equals.
    const auto before = [&](const Entry& entry, const Entry& other) {
        if (Stale(entry) != Stale(other)) {
            return Stale(entry);
        }
        if (!Stale(entry) && Worth(entry) != Worth(other)) {
            return Worth(entry) < Worth(other);
        }
        return entry.lastUse < other.lastUse;
    };
    const auto givesWay = [&](const Entry& entry) {
        return entry.texture != nullptr && (Stale(entry) || Worth(entry) < worth);
    };
    std::int64_t kept = 0;
    std::int64_t staying = 0;
    for (const Entry& entry : _entries) {
        if (entry.texture != nullptr) {
            kept += Pixels(entry.key);
            staying += givesWay(entry) ? 0 : Pixels(entry.key);
        }
    }
    if (staying + pixels > budget) {
        return false;
    }
    while (kept + pixels > budget) {
        std::size_t next = _entries.size();
        for (std::size_t i = 0; i < _entries.size(); ++i) {
            if (givesWay(_entries[i]) && (next == _entries.size() || before(_entries[i], _entries[next]))) {
                next = i;
            }
        }
        kept -= Pixels(_entries[next].key);
        Drop(next);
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
    _unasked = _clock != _frameStart ? 0 : _unasked + 1;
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

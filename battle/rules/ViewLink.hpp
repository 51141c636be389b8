#pragma once

namespace Alpha {

// A non-owning link from a rules object to the view that shows it. Copying the object
// drops the link: a copy of a card or an army (the AI's copies, a saved snapshot) is never
// shown, and the rules treat a null link as "no view". Moving keeps it, so a card moved
// from a party slot into a hand stays shown.
template <class View>
class ViewLink {
public:
    ViewLink() = default;
    explicit ViewLink(View* view) : _view(view) {}
    ViewLink(const ViewLink&) noexcept {}
    ViewLink& operator=(const ViewLink&) noexcept {
        _view = nullptr;
        return *this;
    }
    ViewLink(ViewLink&& other) noexcept : _view(other._view) { other._view = nullptr; }
    ViewLink& operator=(ViewLink&& other) noexcept {
        _view = other._view;
        other._view = nullptr;
        return *this;
    }

    View* Get() const { return _view; }
    View* operator->() const { return _view; }
    explicit operator bool() const { return _view != nullptr; }
    void Set(View* view) { _view = view; }

private:
    View* _view = nullptr;
};

}  // namespace Alpha

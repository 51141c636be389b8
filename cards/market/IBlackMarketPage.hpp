#pragma once

#include <functional>

namespace Alpha {

// A page of the market, shown and hidden as the market switches between them; `callback`
// runs when the page has finished (it may be empty).
class IBlackMarketPage {
public:
    virtual ~IBlackMarketPage() = default;
    virtual void Show(bool animate, std::function<void()> callback) = 0;
    virtual void Hide(bool animate, std::function<void()> callback) = 0;
};

}  // namespace Alpha

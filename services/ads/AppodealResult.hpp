/*
 * Holds what became of one ad request and defines the callback that receives it. A result is
 * either built complete with its code, for a request answered at once, or built without one and
 * filled in as reports arrive.
 */
#pragma once

#include "services/ads/AppodealTypes.hpp"

#include <functional>
#include <optional>
#include <string>

namespace Ostra::Ads {

// The outcome of one full-screen ad request.
class AppodealResult {
public:
    AppodealResult() = default;
    // The code stays None, which AdImpressionContext::Completed reads as still in progress.
    AppodealResult(AppodealAdType adTypes, std::optional<std::string> placement)
        : _adTypes(adTypes), _placement(std::move(placement)) {}
    // Watched exactly when the code is Ok.
    AppodealResult(AppodealAdType adTypes, AppodealResultCodes code) : AppodealResult(adTypes, std::nullopt, code) {}
    AppodealResult(AppodealAdType adTypes, std::optional<std::string> placement, AppodealResultCodes code)
        : _adTypes(adTypes), _resultCode(code), _placement(std::move(placement)), _watched(code == AppodealResultCodes::Ok) {}

    AppodealAdType AdTypes() const { return _adTypes; }
    void SetAdTypes(AppodealAdType value) { _adTypes = value; }
    AppodealResultCodes ResultCode() const { return _resultCode; }
    void SetResultCode(AppodealResultCodes value) { _resultCode = value; }
    const std::optional<std::string>& Placement() const { return _placement; }
    bool Watched() const { return _watched; }
    // Set apart from the code: a rewarded video closed early ends as Ok with Watched false, so Ok
    // alone does not prove that it was watched to the end.
    void SetWatched(bool value) { _watched = value; }
    bool Clicked() const { return _clicked; }
    void SetClicked(bool value) { _clicked = value; }

    // "AppodealResult: AdTypes = {0}; Placement = {1}; ResultCode = {2}, Watched = {3}; Clicked = {4}".
    std::string ToString() const;

private:
    AppodealAdType _adTypes = AppodealAdType::None;
    AppodealResultCodes _resultCode = AppodealResultCodes::None;
    // Empty when the caller named no placement; the SDK is then given "" instead.
    std::optional<std::string> _placement;
    bool _watched = false;
    bool _clicked = false;
};

// `adTypes` always equals result.AdTypes().
using AppodealDelegate = std::function<void(AppodealAdType adTypes, const AppodealResult& result)>;

}  // namespace Ostra::Ads

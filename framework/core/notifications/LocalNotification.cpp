/*
 * Chains the shorter constructors: a missing text becomes empty, and the profile's product name is
 * passed between identifier and text.
 */
#include "framework/core/notifications/LocalNotification.hpp"

#include "framework/core/application/AppProfile.hpp"

namespace Ostra {

LocalNotification::LocalNotification(std::string identifier) : LocalNotification(std::move(identifier), std::string()) {}

LocalNotification::LocalNotification(std::string identifier, std::string text)
    : LocalNotification(std::move(identifier), Application::AppProfile::Instance().ProductName, std::move(text)) {}

}  // namespace Ostra

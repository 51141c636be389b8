#include "screens/shell/AppStartupDelegate.hpp"

#include "game/root/AppDelegate.hpp"

namespace Alpha {

AppStartupDelegate& AppStartupDelegate::Instance() {
    static AppStartupDelegate instance;
    return instance;
}

void AppStartupDelegate::CreateHost() {
    AppDelegate::GetOrCreateOstraHost();
}

void AppStartupDelegate::InitAndRun(bool adsTrackingConsented) {
    AppDelegate::OstraInitAndRun(adsTrackingConsented);
}

}  // namespace Alpha

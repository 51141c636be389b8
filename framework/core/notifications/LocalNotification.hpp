#pragma once

#include <string>

namespace Ostra {

// A notification the operating system shows at a given time (LocalNotifications). Without a
// title it takes the application profile's product name, read when it is made; that read
// raises what the profile raises when there is no profile asset.
class LocalNotification {
public:
    explicit LocalNotification(std::string identifier);
    LocalNotification(std::string identifier, std::string text);
    LocalNotification(std::string identifier, std::string title, std::string text)
        : Title(std::move(title)), Text(std::move(text)), _identifier(std::move(identifier)) {}

    // The caller's key: a new schedule under it replaces the pending one, and it cancels.
    const std::string& Identifier() const { return _identifier; }

    std::string Title;
    std::string Text;

private:
    std::string _identifier;
};

}  // namespace Ostra

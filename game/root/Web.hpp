#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/engine/WeakHandle.hpp"

#include <functional>
#include <optional>
#include <string>

namespace Alpha {

// Fetches the text behind a URL and hands it over once the request has finished. It lives
// on a root object "Web" of the scene shown when it was first used (not kept across scene
// loads by itself). No game code calls it at present.
class Web : public platform::Component {
public:
    // The text, or none for an empty body or a failed request (the cause is not passed on).
    using TextCallback = std::function<void(std::optional<std::string>)>;

    // The component on "Web", made when there is none (never made, or destroyed).
    static Web& instance();
    // Starts GetHtmlStreamAsync on instance(). Without a callback the request still runs
    // and its result is dropped.
    static void GetText(std::string url, TextCallback callback);
    static platform::Routine GetHtmlStreamAsync(std::string url, TextCallback callBack);

private:
    static inline platform::WeakHandle<Web> s_instance;
};

}  // namespace Alpha

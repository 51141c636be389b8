/*
 * Runs each text request as a routine on one shared component, which waits for the request to
 * finish and then calls back.
 */
#include "game/root/Web.hpp"

#include "platform/engine/SceneObject.hpp"
#include "platform/engine/WebRequest.hpp"

namespace Alpha {

Web& Web::instance() {
    if (!s_instance) {
        s_instance = platform::SceneObject::Create("Web").AddComponent<Web>();
    }
    return *s_instance;
}

void Web::GetText(std::string url, TextCallback callback) {
    instance().StartRoutine(GetHtmlStreamAsync(std::move(url), std::move(callback)));
}

// Both parameters are taken by value so that they live in the routine while it is suspended; a
// reference could outlive the caller's string or callback.
platform::Routine Web::GetHtmlStreamAsync(std::string url, TextCallback callBack) {
    const std::shared_ptr<platform::WebRequest> request = platform::WebRequest::Get(std::move(url));
    request->SendWebRequest();
    // A named predicate: GCC 12 destroys a capturing temporary inside co_await twice.
    std::function<bool()> finished = [request] { return request->isDone(); };
    co_await platform::WaitUntil(finished);
    std::optional<std::string> text;
    if (!request->Text().empty()) {
        text = request->Text();
    }
    if (callBack) {
        callBack(std::move(text));
    }
}

}  // namespace Alpha

/*
 * Answers social network calls from local data. Requests are worked out at once, but their
 * callbacks go through a queue stamped with the frame number and run from DeliverDue in a later
 * frame, so a caller never gets its callback inside its own call. Login state, scripted replies
 * and the people's scores are shared by the requests, which makes their order matter. Posting
 * needs a running engine, which supplies the frame number and the pump's object.
 */
#include "platform/sdk/FacebookSdk.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "platform/sdk/avatar.hpp"
#include "platform/sdk/json_text.hpp"

#include <algorithm>
#include <utility>

namespace platform::sdk {
namespace {

std::unique_ptr<FacebookSdk>& Slot() {
    static std::unique_ptr<FacebookSdk> instance;
    return instance;
}

std::string UserJson(const FacebookSdk::Person& person) {
    return "{\"id\":" + JsonQuoted(person.Id) + ",\"name\":" + JsonQuoted(person.Name) + "}";
}

std::string ErrorJson(const std::string& message, const std::string& type, int code) {
    return "{\"error\":{\"message\":" + JsonQuoted(message) + ",\"type\":" + JsonQuoted(type) +
           ",\"code\":" + std::to_string(code) + "}}";
}

// Accepts the text only if the whole of it is a number: "12" gives 12, while "12a" stops after two
// of three characters and gives the fallback. Empty or too large input makes stoi throw, which
// also ends in the fallback.
int ParsedInt(const std::string& text, int fallback) {
    try {
        std::size_t used = 0;
        const int value = std::stoi(text, &used);
        return used == text.size() ? value : fallback;
    } catch (const std::exception&) {
        return fallback;
    }
}

// A weak handle, so when the pump's object has been destroyed Post notices and makes another.
WeakHandle<FacebookSdkPump>& PumpSlot() {
    static WeakHandle<FacebookSdkPump> pump;
    return pump;
}

}  // namespace

FacebookSdk& FacebookSdk::Instance() {
    if (!Slot()) {
        Slot() = std::make_unique<FacebookSdk>();
    }
    return *Slot();
}

// Drops the queue along with the object, so replies not yet delivered are never called.
void FacebookSdk::Reset() { Slot().reset(); }

void FacebookSdk::Post(std::function<void()> work) {
    Engine& engine = Engine::Get();
    if (!PumpSlot()) {
        SceneObject& object = SceneObject::Create("SocialNetworkSdk");
        object.MarkPersistent();
        PumpSlot() = &object.AddComponent<FacebookSdkPump>();
    }
    // Appended in frame order, so the front is always the oldest and DeliverDue can stop at the
    // first entry that is not due.
    _queue.push_back({engine.Time().FrameCount(), std::move(work)});
}

// The result sits behind a shared pointer so that copies of the queued function share one result.
// An empty callback is allowed and does nothing when its turn comes.
void FacebookSdk::Reply(FacebookCallback callback, FacebookResult result) {
    Post([callback = std::move(callback), result = std::make_shared<const FacebookResult>(std::move(result))] {
        if (callback) {
            callback(result);
        }
    });
}

void FacebookSdk::DeliverDue() {
    const std::int64_t frame = Engine::Get().Time().FrameCount();
    // Work queued by a delivered reply waits for the next frame, so a delivery always ends.
    while (!_queue.empty() && _queue.front().frame < frame) {
        // Takes the work out and pops it before the call, because the work may post more and
        // change the queue. Work posted in frame 10 runs in 11; what it posts is stamped 11, and
        // 11 < 11 ends the loop.
        auto work = std::move(_queue.front().work);
        _queue.pop_front();
        work();
    }
}

void FacebookSdk::Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideUnity) {
    (void)onHideUnity;
    Post([this, onInitComplete = std::move(onInitComplete)] {
        // InitFails is read on delivery, so it can still be changed after Init is called. The
        // callback runs on failure too and has to check the state itself.
        _initialized = !InitFails;
        if (onInitComplete) {
            onInitComplete();
        }
    });
}

// Counts the dialog and applies NextLogin, which stays in force for later logins. The logged-in
// state changes at once, a frame or more before the callback; a cancelled or failed login leaves
// an earlier one standing.
void FacebookSdk::LogInWithReadPermissions(const std::vector<std::string>& permissions, FacebookCallback callback) {
    (void)permissions;
    ++LoginDialogs;
    FacebookResult result;
    switch (NextLogin) {
        case LoginOutcome::Cancelled: result.Cancelled = true; break;
        case LoginOutcome::Error: result.Error = "Login failed"; break;
        case LoginOutcome::Ok:
        // Refusing to publish concerns the second permission step, so reading is still granted
        // here.
        case LoginOutcome::PublishRefused:
            _loggedIn = true;
            result.RawResult = "{\"access_token\":\"local\",\"user_id\":" + JsonQuoted(Me.Id) + "}";
            break;
    }
    Reply(std::move(callback), std::move(result));
}

// Refuses only for PublishRefused, reported as a cancel, and never touches the logged-in state.
void FacebookSdk::LogInWithPublishPermissions(const std::vector<std::string>& permissions, FacebookCallback callback) {
    (void)permissions;
    FacebookResult result;
    if (NextLogin == LoginOutcome::PublishRefused) {
        result.Cancelled = true;
    } else {
        result.RawResult = "{\"access_token\":\"local\"}";
    }
    Reply(std::move(callback), std::move(result));
}

// Logs the request and answers it immediately; only the reply waits. A score posted here is
// therefore visible to a scores request made in the same frame.
void FacebookSdk::API(const std::string& query, HttpMethod method, FacebookCallback callback,
                      const std::map<std::string, std::string>& formData) {
    std::string request = (method == HttpMethod::Get ? "GET " : "POST ") + query;
    // The map iterates in key order, so the log line is the same however the form was filled: "GET
    // me/picture height=64 width=64".
    for (const auto& [key, value] : formData) {
        request += " " + key + "=" + value;
    }
    Requests.push_back(request);
    Reply(std::move(callback), Answer(query, method, formData));
}

void FacebookSdk::RefreshCurrentAccessToken(FacebookCallback callback) {
    Requests.push_back("REFRESH");
    FacebookResult result;
    // A failure carries the same type and code as the one-time token error in Answer. Scripted
    // replies are not used here.
    result.RawResult = RefreshFails ? ErrorJson("Refresh failed", "OAuthException", 190) : "{\"access_token\":\"local\"}";
    Reply(std::move(callback), std::move(result));
}

// The pointer leads into Me or Friends, so it holds only until Friends is changed. Null for an
// unknown id.
const FacebookSdk::Person* FacebookSdk::Find(const std::string& id) const {
    if (id == "me" || id == Me.Id) {
        return &Me;
    }
    const auto found = std::find_if(Friends.begin(), Friends.end(), [&](const Person& p) { return p.Id == id; });
    return found == Friends.end() ? nullptr : &*found;
}

// Picks the answer in a fixed order: a scripted reply, the login check, the one-time token error,
// then the known paths. Errors come back as JSON in RawResult, not in the Error field that a
// failed login uses.
FacebookResult FacebookSdk::Answer(const std::string& query, HttpMethod method,
                                   const std::map<std::string, std::string>& form) {
    FacebookResult result;
    // Comes before the login check, so a script can answer even while logged out. Each reply is
    // used once, in the order queued.
    if (!ScriptedReplies.empty()) {
        result.RawResult = std::move(ScriptedReplies.front());
        ScriptedReplies.pop_front();
        return result;
    }
    if (!_loggedIn) {
        result.RawResult = ErrorJson("An active access token must be used", "OAuthException", 2500);
        return result;
    }
    if (TokenExpiresOnce) {
        // Cleared before returning, so the same request succeeds when it is repeated.
        TokenExpiresOnce = false;
        result.RawResult = ErrorJson("", "OAuthException", 190);
        return result;
    }
    // Splits at the first "?" or "/", which stays with the rest: "me/picture" gives "me" and
    // "/picture". With neither, the rest is empty and the query ends as an unknown path.
    const std::size_t cut = query.find_first_of("?/");
    const std::string subject = query.substr(0, cut);
    const std::string rest = cut == std::string::npos ? "" : query.substr(cut);
    // Matches the text exactly; the same fields in another order are an unknown path.
    if (rest == "?fields=id,name" && Find(subject) != nullptr) {
        result.RawResult = UserJson(*Find(subject));
    } else if (rest == "/picture" && Find(subject) != nullptr) {
        // A missing or unreadable size falls back to 50 pixels.
        const auto size = [&](const char* key) {
            const auto entry = form.find(key);
            return entry == form.end() ? 50 : ParsedInt(entry->second, 50);
        };
        result.Texture = MakeAvatar(Find(subject)->Name, size("width"), size("height"));
    } else if (subject == _appId && rest == "/scores" && method == HttpMethod::Get) {
        std::string data;
        // The player comes first, then the friends in list order, not sorted by score. People
        // without a score are left out, so with no scores the list is empty.
        for (const Person* person : {&Me}) {
            if (person->Score) {
                data += "{\"user\":" + UserJson(*person) + ",\"score\":" + std::to_string(*person->Score) + "}";
            }
        }
        for (const Person& person : Friends) {
            if (person.Score) {
                // The comma depends on what was written so far, since the player may have no score
                // and the first friend then opens the list.
                data += std::string(data.empty() ? "" : ",") + "{\"user\":" + UserJson(person) +
                        ",\"score\":" + std::to_string(*person.Score) + "}";
            }
        }
        result.RawResult = "{\"data\":[" + data + "]}";
    } else if (subject == "me" && rest == "/scores" && method == HttpMethod::Post && form.count("score") != 0) {
        // An unreadable score keeps the present one, or stores 0 when there is none, and still
        // reports success.
        Me.Score = ParsedInt(form.at("score"), Me.Score.value_or(0));
        result.RawResult = "{\"success\":true}";
    } else {
        result.RawResult = ErrorJson("Unknown path components: " + query, "OAuthException", 2500);
    }
    return result;
}

}  // namespace platform::sdk

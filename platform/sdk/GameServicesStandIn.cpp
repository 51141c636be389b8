/*
 * Answers the game-services Java calls from local state. Install binds each Java method to a
 * lambda over one shared object. Loads and submits meet in Answer, which takes at most one
 * scripted fault, picks the request number, builds the JSON text at once and queues the finished
 * text for the listener, so the caller gets the number back before the reply. Views end in
 * CloseView, which reports through the same reply queue. None of this state is locked, so the
 * queued work captures copies and never touches the object.
 */
#include "platform/sdk/GameServicesStandIn.hpp"

#include "platform/io/Log.hpp"
#include "platform/native/JavaBridge.hpp"
#include "platform/native/JavaClassDefinition.hpp"
#include "platform/native/JavaProxy.hpp"
#include "platform/sdk/ServicesView.hpp"

#include <nlohmann/json.hpp>

#include <utility>

namespace platform::sdk {

namespace {

constexpr std::int32_t kNativeOk = 0;
constexpr std::int32_t kNativeNotConnected = -100;

using Arguments = std::vector<JavaValue>;

// What a request's reply reports for each identifier: the stored score, for those stored.
nlohmann::json Data(ServiceStore& store, bool achievements, const JavaValue::StringArray& identifiers,
                    bool withValues) {
    // Starts as an explicit array, so that no stored score gives "[]" rather than null.
    // Identifiers without a score are skipped: the result can be shorter than the request and must
    // be matched by "oId", not by position.
    nlohmann::json data = nlohmann::json::array();
    for (const std::string& identifier : identifiers) {
        const auto score = achievements ? store.AchievementScore(identifier) : store.LeaderboardScore(identifier);
        if (!score) {
            continue;
        }
        nlohmann::json element = {{"oId", identifier}};
        if (withValues) {
            element["oVal"] = *score;
        }
        data.push_back(std::move(element));
    }
    return data;
}

}  // namespace

GameServicesStandIn::GameServicesStandIn() = default;

std::shared_ptr<GameServicesStandIn> GameServicesStandIn::Install(JavaBridge& bridge) {
    // Shared ownership is required, not just handy: ShowView calls weak_from_this, which gives an
    // empty pointer for an object no shared_ptr owns.
    auto standIn = std::make_shared<GameServicesStandIn>();
    JavaClassDefinition gameCenter(NATIVE_CLASS);
    gameCenter
        .Method("setListener",
                [standIn](const Arguments& arguments) {
                    // A null argument unregisters the listener. Replies already queued hold their
                    // own copy and still reach the old one.
                    standIn->_listener = arguments.at(0).IsNull() ? nullptr : arguments.at(0).AsProxy();
                    return JavaValue();
                })
        .Method("start", [standIn](const Arguments&) { return standIn->Start(); })
        .Method("isConnected", [standIn](const Arguments&) { return JavaValue(standIn->_signedIn); })
        .Method("getPlayerNickname",
                [standIn](const Arguments&) {
                    return standIn->_signedIn ? JavaValue("Desktop player") : JavaValue();
                })
        .Method("showAchievements", [standIn](const Arguments&) { return standIn->ShowView(true); })
        .Method("showLeaderboards", [standIn](const Arguments&) { return standIn->ShowView(false); })
        .Method("loadAchievements",
                [standIn](const Arguments&) {
                    return standIn->Answer("onLoadAchievementsResult", true, standIn->_store.AchievementIdentifiers());
                })
        .Method("submitAchievements",
                [standIn](const Arguments& arguments) {
                    return standIn->Submit("onSubmitAchievementsResult", true, arguments.at(0).AsStringArray(),
                                           arguments.at(1).AsIntArray());
                })
        .Method("loadLeaderboards",
                [standIn](const Arguments& arguments) {
                    return standIn->Answer("onLoadLeaderboardsResult", false, arguments.at(0).AsStringArray());
                })
        .Method("submitLeaderboards",
                [standIn](const Arguments& arguments) {
                    return standIn->Submit("onSubmitLeaderboardsResult", false, arguments.at(0).AsStringArray(),
                                           arguments.at(1).AsLongArray());
                })
        .Method("signOut", [standIn](const Arguments&) {
            standIn->_signedIn = false;
            return JavaValue();
        });
    JavaClassDefinition log(NATIVE_LOG_CLASS);
    log.Method("getLevel", [standIn](const Arguments&) { return JavaValue(standIn->_logLevel); })
        .Method("setLevel", [standIn](const Arguments& arguments) {
            standIn->_logLevel = arguments.at(0).AsInt();
            return JavaValue();
        });
    bridge.RegisterClass(std::move(gameCenter));
    bridge.RegisterClass(std::move(log));
    return standIn;
}

JavaValue GameServicesStandIn::Start() {
    _started = true;
    Log::Info("Stand-in game services started");
    return JavaValue();
}

JavaValue GameServicesStandIn::ShowView(bool achievements) {
    // The view's close handler holds the object weakly, so an open view neither keeps it alive nor
    // calls into it once it is gone.
    std::weak_ptr<GameServicesStandIn> self = weak_from_this();
    ServicesView::Open(achievements ? "Achievements" : "Leaderboards", _store.Lines(), [self, achievements] {
        if (const auto standIn = self.lock()) {
            standIn->CloseView(achievements);
        }
    });
    return JavaValue(std::int32_t{0});
}

void GameServicesStandIn::CloseView(bool achievements) {
    if (!_listener) {
        return;
    }
    const char* method = achievements ? "onClosedAchievementsView" : "onClosedLeaderboardsView";
    // Read at the close, not when the work runs, so a later SetViewCloseCode cannot alter a close
    // already queued.
    const std::int32_t code = _viewCloseCode;
    _replies.Send([listener = _listener, method, code] { listener->Invoke(method, {JavaValue(0), JavaValue(code)}); },
                  _latency);
}

// A template because achievements arrive as an int array and leaderboards as a long array.
template <class Scores>
JavaValue GameServicesStandIn::Submit(const char* callback, bool achievements, const JavaValue::StringArray& identifiers,
                                      const Scores& scores) {
    // A signed-out submit stores nothing but is still answered, with the not-connected code.
    if (_signedIn) {
        // Pairs run to the shorter of the two arrays: three identifiers with two scores store two,
        // while the answer below still looks up all three.
        for (std::size_t i = 0; i < identifiers.size() && i < scores.size(); ++i) {
            if (achievements) {
                _store.SubmitAchievement(identifiers[i], scores[i]);
            } else {
                _store.SubmitLeaderboard(identifiers[i], scores[i]);
            }
        }
    }
    return Answer(callback, achievements, identifiers);
}

JavaValue GameServicesStandIn::Answer(const char* callback, bool achievements, const JavaValue::StringArray& identifiers) {
    // Each request uses up the front fault, even one that has no effect on it.
    std::optional<ScriptedFault> fault;
    if (!_faults.empty()) {
        fault = _faults.front();
        _faults.pop_front();
    }
    // A duplicate needs an earlier request. After requests 1 and 2 the counter is 3: the duplicate
    // gets 2 and leaves the counter at 3 for the next one. As the very first request it simply
    // gets 1.
    const bool duplicate = fault && fault->kind == Fault::DuplicateRequestNumber && _nextRequest > 1;
    const std::int32_t requestNumber = duplicate ? _nextRequest - 1 : _nextRequest++;
    // The number is spent but _lastAnswered stays, since nothing was answered.
    if (fault && fault->kind == Fault::LostReply) {
        return JavaValue(requestNumber);
    }
    // Built before _lastAnswered moves on, because AnsweredRequestId must name the previous
    // answer: with 2 answered last, request 3 replies with "rId" 2. Building it here also fixes
    // the scores as they stand at the request, not after the latency.
    std::string text = ReplyText(requestNumber, fault, achievements, identifiers);
    _lastAnswered = requestNumber;
    if (_listener) {
        // The callback name is captured as a bare pointer, so it must outlive the delay; Install
        // passes string literals.
        _replies.Send([listener = _listener, callback, requestNumber, text = std::move(text)] {
            listener->Invoke(callback, {JavaValue(requestNumber), JavaValue(text)});
        }, _latency);
    }
    return JavaValue(requestNumber);
}

std::string GameServicesStandIn::ReplyText(std::int32_t requestNumber, const std::optional<ScriptedFault>& fault,
                                           bool achievements, const JavaValue::StringArray& identifiers) {
    // The kind without a fault is only a filler, which is why each test below also checks that a
    // fault is present.
    const Fault kind = fault ? fault->kind : Fault::DuplicateRequestNumber;
    if (fault && kind == Fault::MalformedJson) {
        return "{\"rId\": " + std::to_string(requestNumber) + ", \"rc\": 0, \"data\": [{\"oId\" ]]";
    }
    std::int32_t replyId = requestNumber;
    if (fault && kind == Fault::UnknownRequestId) {
        // Far above the numbers handed out so far in a short run: request 5 answers as 1005.
        replyId = requestNumber + 1000;
    } else if (fault && kind == Fault::AnsweredRequestId) {
        replyId = _lastAnswered;
    }
    nlohmann::json reply = nlohmann::json::object();
    if (!(fault && kind == Fault::MissingRequestId)) {
        reply["rId"] = replyId;
    }
    std::int32_t code = _signedIn ? kNativeOk : kNativeNotConnected;
    // A scripted code overrides the sign-in state in both directions.
    if (fault && kind == Fault::NativeCode) {
        code = fault->nativeCode;
    }
    if (!(fault && kind == Fault::MissingResultCode)) {
        reply["rc"] = code;
    }
    // Data follows the code, not the presence of "rc": a reply with MissingResultCode still
    // carries data when signed in.
    if (code == kNativeOk) {
        reply["data"] = Data(_store, achievements, identifiers, !(fault && kind == Fault::MissingValue));
    }
    return reply.dump();
}

}  // namespace platform::sdk

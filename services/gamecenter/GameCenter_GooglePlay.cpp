/*
 * Turns game-services calls into static Java calls and matches the answers that come later. A load
 * or submit returns a request number, under which AddRequest stores the callback; HandleReply
 * later finds it by that number, merges the scores into the module's collections and calls it.
 * Update ends the requests whose deadline has passed. Views use one stored callback instead of the
 * table. StartImpl has to run before anything that goes through NativeClass().
 */
#include "services/gamecenter/GameCenter_GooglePlay.hpp"

#include "framework/data/JsonArray.hpp"
#include "framework/data/JsonNode.hpp"
#include "framework/data/JsonObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/errors.hpp"
#include "platform/native/JavaBridge.hpp"
#include "services/gamecenter/GameCenterListener.hpp"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace Ostra::GameCenter {

namespace {

double Now() { return platform::Engine::Get().Time().UnscaledTime(); }

// The batch's identifiers in batch order.
template <class Batch>
platform::JavaValue::StringArray Identifiers(const Batch& batch) {
    platform::JavaValue::StringArray identifiers;
    for (const auto& item : batch) {
        identifiers.push_back(item->Identifier);
    }
    return identifiers;
}

void Answer(const GameCenterEventHandler& callback, GameCenter* sender, GameCenterResultCodes code) {
    if (callback) {
        callback(sender, GameCenterEventArgs{code, {}});
    }
}

}  // namespace

GameCenterResultCodes GameCenter_GooglePlay::GetResultCode(std::int32_t nativeCode) {
    switch (nativeCode) {
        case RESULT_CODE_OK: return GameCenterResultCodes::Ok;
        case RESULT_CODE_FAILED: return GameCenterResultCodes::Failed;
        case RESULT_CODE_BUSY: return GameCenterResultCodes::Busy;
        case RESULT_CODE_NOT_CONNECTED: return GameCenterResultCodes::NotAuthenticatedException;
        // Also takes RESULT_CODE_INTERNAL_EXCEPTION, which has no case of its own.
        default: return GameCenterResultCodes::UnknownException;
    }
}

Ostra::LogLevel GameCenter_GooglePlay::LogLevelImpl() {
    // Level numbers cross the bridge unchanged in both directions, so the two sides must number
    // their levels alike.
    return static_cast<Ostra::LogLevel>(platform::JavaClass(NATIVE_LOG_CLASS).CallStatic("getLevel").AsInt());
}

void GameCenter_GooglePlay::SetLogLevelImpl(Ostra::LogLevel level) {
    platform::JavaClass(NATIVE_LOG_CLASS).CallStatic("setLevel", static_cast<std::int32_t>(level));
}

void GameCenter_GooglePlay::StartImpl(const GameCenterSettings&) {
    platform::JavaClass nativeClass(NATIVE_CLASS);
    auto listener = std::make_shared<GameCenterListener>(*this, platform::JavaBridge::Instance().MainThread());
    // Set before start, so that anything reported during the start has a receiver. The member is
    // assigned last, so on a first start NativeClass() keeps refusing calls unless both Java calls
    // got through.
    nativeClass.CallStatic("setListener", listener);
    nativeClass.CallStatic("start");
    _nativeClass = std::move(nativeClass);
}

const platform::JavaClass& GameCenter_GooglePlay::NativeClass() const {
    if (!_nativeClass) {
        throw platform::InvalidOperationError("The game-services plug-in is not started");
    }
    return *_nativeClass;
}

std::string GameCenter_GooglePlay::PlayerNameImpl() {
    const platform::JavaValue name = NativeClass().CallStatic("getPlayerNickname");
    // A null nickname becomes an empty name.
    return name.IsNull() ? std::string() : name.AsString();
}

bool GameCenter_GooglePlay::AuthenticatedImpl() { return NativeClass().CallStatic("isConnected").AsBool(); }

void GameCenter_GooglePlay::ShowAchievementsImpl(GameCenterEventHandler callback) {
    ShowView("showAchievements", std::move(callback));
}

void GameCenter_GooglePlay::ShowLeaderboardsImpl(GameCenterEventHandler callback) {
    ShowView("showLeaderboards", std::move(callback));
}

void GameCenter_GooglePlay::ShowView(const char* method, GameCenterEventHandler callback) {
    if (_showViewCallback) {
        // A view opened with a callback is still open.
        Answer(callback, this, GameCenterResultCodes::Busy);
        return;
    }
    // Stored before the Java call, so a close reported during it finds the callback. An empty
    // callback leaves the slot free, and the next view request is then not refused as Busy.
    _showViewCallback = std::move(callback);
    NativeClass().CallStatic(method);
}

void GameCenter_GooglePlay::OnClosedNativeView(std::int32_t resultCode) {
    if (!_showViewCallback) {
        return;
    }
    // The slot is emptied before the callback runs, so the callback can open another view without
    // getting Busy.
    const GameCenterEventHandler callback = std::exchange(_showViewCallback, {});
    Answer(callback, this, GetResultCode(resultCode));
}

void GameCenter_GooglePlay::ResetAllDataImpl() {
    platform::Log::Info("ResetAllData method is not implemented for Android");
}

void GameCenter_GooglePlay::SignOut() {
    if (_nativeClass) {
        _nativeClass->CallStatic("signOut");
    }
}

void GameCenter_GooglePlay::LoadAchievementsImpl(const AchievementBatch&, GameCenterEventHandler callback) {
    // The plug-in loads every achievement of the game; the batch is not passed.
    AddRequest(NativeClass().CallStatic("loadAchievements").AsInt(), std::move(callback));
}

void GameCenter_GooglePlay::SubmitAchievementsImpl(const AchievementBatch& achievements,
                                                   GameCenterEventHandler callback) {
    Submit<platform::JavaValue::IntArray>("submitAchievements", achievements, std::move(callback));
}

void GameCenter_GooglePlay::LoadLeaderboardsImpl(const LeaderboardBatch& leaderboards, GameCenterEventHandler callback) {
    AddRequest(NativeClass().CallStatic("loadLeaderboards", Identifiers(leaderboards)).AsInt(), std::move(callback));
}

void GameCenter_GooglePlay::SubmitLeaderboardsImpl(const LeaderboardBatch& leaderboards,
                                                   GameCenterEventHandler callback) {
    Submit<platform::JavaValue::LongArray>("submitLeaderboards", leaderboards, std::move(callback));
}

template <class Scores, class Batch>
void GameCenter_GooglePlay::Submit(const char* method, const Batch& batch, GameCenterEventHandler callback) {
    // Filled in batch order, as Identifiers does, so position i in both arrays belongs to the same
    // object.
    Scores scores;
    for (const auto& item : batch) {
        scores.push_back(item->Score());
    }
    AddRequest(NativeClass().CallStatic(method, Identifiers(batch), std::move(scores)).AsInt(), std::move(callback));
}

void GameCenter_GooglePlay::AddRequest(std::int32_t requestId, GameCenterEventHandler callback) {
    // The deadline counts from here, after the Java call has returned the number: a request added
    // at 100.0 s expires in the first Update at or after 160.0 s.
    Request request{requestId, std::move(callback), Now() + ReplyTimeoutSeconds};
    const auto it = _requests.find(requestId);
    if (it == _requests.end()) {
        _requests.emplace(requestId, std::move(request));
        return;
    }
    // The plug-in reused a number that is still outstanding: the new request takes it, and
    // the old one, which can no longer be told apart, ends at once.
    platform::Log::Warning("Game services: request number " + std::to_string(requestId) +
                           " is already outstanding; the earlier request ends unanswered");
    // The new request is in the table before the old callback runs, so whatever that callback
    // starts meets a settled entry.
    const GameCenterEventHandler old = std::exchange(it->second, std::move(request)).Callback;
    Answer(old, this, GameCenterResultCodes::UnknownException);
}

template <class Merge>
void GameCenter_GooglePlay::HandleReply(const std::string& message, const Merge& merge) {
    if (message.empty()) {
        return;
    }
    const Json::JsonNodePtr document = Json::JsonNode::ParseJsonString(message);
    // −1 stands for a missing document or number. Negative numbers are not looked up, so a request
    // stored under one is left to its timeout.
    const std::int32_t requestId = document ? document->Opt<std::int32_t>(JSON_KEY_REQUEST_ID, -1) : -1;
    const auto it = requestId < 0 ? _requests.end() : _requests.find(requestId);
    if (it == _requests.end()) {
        return;
    }
    // Taken out of the table before merging and answering, so the callback can add requests freely
    // and a second reply with the same number is dropped.
    const Request request = std::move(it->second);
    _requests.erase(it);
    // A reply without a result code counts as failed: its data is ignored, but the callback is
    // still answered.
    const GameCenterResultCodes code =
        GetResultCode(document->Opt<std::int32_t>(JSON_KEY_RESULT_CODE, RESULT_CODE_FAILED));
    // Scores are merged before the callback is answered, so it already sees them. An element
    // without an identifier is skipped, and a missing value is merged as 0.
    if (code == GameCenterResultCodes::Ok) {
        if (const Json::JsonArrayPtr data = document->OptArray(JSON_KEY_DATA)) {
            for (int i = 0; i < data->Count(); ++i) {
                const Json::JsonObjectPtr element = data->OptObject(i);
                const std::string identifier = element ? element->OptString(JSON_KEY_OBJECT_ID).value_or(std::string()) : std::string();
                if (!identifier.empty()) {
                    merge(identifier, element->Opt<std::int64_t>(JSON_KEY_OBJECT_VALUE, 0));
                }
            }
        }
    }
    Answer(request.Callback, this, code);
}

void GameCenter_GooglePlay::UpdateAchievements(const std::string& message) {
    HandleReply(message, [](const std::string& identifier, std::int64_t value) {
        // A reply may name achievements that are not registered, since a load covers the whole
        // game; those are ignored.
        if (const auto achievement = Achievements().Find(identifier)) {
            // Clamped as a 64-bit number before the narrowing cast: −5 becomes 0, and a value
            // above MaxScore becomes MaxScore.
            const auto score = static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, GcAchievement::MaxScore));
            achievement->SetScore(DataSource::Remote, score, true);
        }
    });
}

void GameCenter_GooglePlay::UpdateLeaderboards(const std::string& message) {
    HandleReply(message, [](const std::string& identifier, std::int64_t value) {
        if (const auto leaderboard = Leaderboards().Find(identifier)) {
            // Passed on unclamped, because leaderboard scores have no fixed range here.
            leaderboard->SetScore(DataSource::Remote, value);
        }
    });
}

void GameCenter_GooglePlay::Update() {
    // Comes first, so the results of expired requests are already set when the base class updates.
    ExpireRequests();
    GameCenterMobile::Update();
}

void GameCenter_GooglePlay::ExpireRequests() {
    if (_requests.empty()) {
        return;
    }
    const double now = Now();
    // Collected in the loop and answered after it, because a callback may start requests and so
    // change the table during the walk. A reply that comes after this finds no entry and is
    // dropped.
    std::vector<Request> expired;
    for (auto it = _requests.begin(); it != _requests.end();) {
        if (it->second.Deadline <= now) {
            expired.push_back(std::move(it->second));
            it = _requests.erase(it);
        } else {
            ++it;
        }
    }
    for (const Request& request : expired) {
        platform::Log::Warning("Game services: request " + std::to_string(request.RequestId) +
                               " had no reply in time");
        Answer(request.Callback, this, GameCenterResultCodes::UnknownException);
    }
}

}  // namespace Ostra::GameCenter

// The friends' score table and the score submission of FBHelper.
#include "services/social/FBHelper.hpp"

#include "framework/core/OstraFoundation.hpp"
#include "framework/data/JsonArray.hpp"
#include "framework/data/JsonNode.hpp"
#include "framework/data/JsonValue.hpp"
#include "platform/engine/Routine.hpp"

#include <algorithm>
#include <functional>
#include <utility>

namespace Social {
namespace {

using platform::sdk::FacebookSdk;
using platform::sdk::HttpMethod;
using Ostra::Json::JsonNode;
using Ostra::Json::JsonNodePtr;
using Ostra::Json::JsonNodeType;
using Table = std::vector<FBUserDataPtr>;

void Call(const FBEventHandler& callback, const FBEventArgs& args) {
    if (callback) {
        callback(args);
    }
}

// Highest first; equal scores by identifier, so that the table does not follow the order in
// which the replies came.
void SortByScore(Table& table) {
    // CompareTo gives -1 for the higher score, so a negative result puts `a` first. On a tie the
    // identifiers are compared as optionals, where an absent one comes before any string.
    std::stable_sort(table.begin(), table.end(), [](const FBUserDataPtr& a, const FBUserDataPtr& b) {
        const int byScore = a->CompareTo(*b);
        return byScore != 0 ? byScore < 0 : a->Identifier < b->Identifier;
    });
}

// The board's entries in reply order, or null when the reply is not a board: no "data"
// array, or an element without a "user" object (the whole reply is then unreadable).
std::shared_ptr<Table> ReadBoard(const std::string& raw) {
    JsonNodePtr json;
    if (!JsonNode::TryParseJsonString(raw, json) || !json || json->NodeType() != JsonNodeType::Object) {
        return nullptr;
    }
    const JsonNodePtr data = json->OptNode("data");
    if (!data || data->NodeType() != JsonNodeType::Array) {
        return nullptr;
    }
    auto entries = std::make_shared<Table>();
    for (int i = 0; i < data->Count(); ++i) {
        const JsonNodePtr element = data->OptNode(i);
        const JsonNodePtr user = element && element->NodeType() == JsonNodeType::Object ? element->OptNode("user") : nullptr;
        if (!user || user->NodeType() != JsonNodeType::Object) {
            return nullptr;
        }
        auto record = std::make_shared<FBUserData>(*user);
        const JsonNodePtr score = element->OptNode("score");
        // A missing or non-numeric score counts as 0 and, unlike a bad user, does not reject the
        // reply.
        record->Score = score && score->NodeType() == JsonNodeType::Numeric ? score->As<std::int32_t>() : 0;
        entries->push_back(std::move(record));
    }
    return entries;
}

}  // namespace

void FBHelper::SubmitUserScore(FBEventHandler callback) {
    if (!_user) {
        Call(callback, FBEventArgs(FBResultCode::AuthenticationError, std::nullopt));
        return;
    }
    SubmitUserScore(_user->Score, std::move(callback));
}

void FBHelper::SubmitUserScore(std::int32_t score, FBEventHandler callback) {
    if (!FacebookSdk::Instance().IsLoggedIn()) {
        Call(callback, FBEventArgs(FBResultCode::AuthenticationError, std::nullopt));
        return;
    }
    CallApi("me/scores", HttpMethod::Post, {{"score", std::to_string(score)}}, true, std::move(callback));
}

void FBHelper::RequestAppScores(FBDataHandler<std::shared_ptr<Table>> callback) {
    if (!callback) {
        return;
    }
    if (!FacebookSdk::Instance().IsLoggedIn()) {
        // Answered before this function returns, so a caller must be ready for its callback at
        // once.
        callback(FBEventArgs(FBResultCode::AuthenticationError, std::nullopt), nullptr);
        return;
    }
    CallApi(FacebookSdk::Instance().AppId() + "/scores", HttpMethod::Get, {}, true, [callback](const FBEventArgs& args) {
        if (!args.Succeeded()) {
            callback(args, nullptr);
            return;
        }
        auto entries = ReadBoard(args.GetRawData().value_or(""));
        if (!entries) {
            callback(FBEventArgs(FBResultCode::FormatError, "Failed to parse JSON data"), nullptr);
            return;
        }
        callback(args, std::move(entries));
    });
}

void FBHelper::LoadLeadersData(FBEventHandler callback) {
    // The routine empties this handle itself at both of its exits, so a second call gets Busy
    // until the first load has finished.
    if (_loadLeadersDataRoutine.IsRunning()) {
        Call(callback, FBEventArgs(FBResultCode::Busy, "Operation is already in progress"));
        return;
    }
    Ostra::OstraFoundation::Instance().StartRoutine(LoadLeadersRoutine(std::move(callback)), _loadLeadersDataRoutine);
}

void FBHelper::RequestPicture(const FBUserDataPtr& record) {
    // Weak, so a pending request does not keep a record alive; a picture for a record dropped
    // meanwhile is discarded.
    const std::weak_ptr<FBUserData> target = record;
    RequestUserPicture(record->Identifier.value_or(""), 0, 0, "",
                       [target](const FBEventArgs&, std::shared_ptr<platform::Texture> texture) {
                           if (const FBUserDataPtr alive = target.lock()) {
                               alive->Picture = std::move(texture);
                           }
                       });
}

// Waits for the board, sorts it and cuts it to the limit, swaps in the player's own record,
// carries known pictures over and publishes the table at the end.
platform::Routine FBHelper::LoadLeadersRoutine(FBEventHandler callback) {
    struct Reply {
        bool done = false;
        std::optional<FBEventArgs> args;
        std::shared_ptr<Table> entries;
    };
    // Owned by both the routine and the callback, so it lasts until the later of the two is done
    // with it.
    auto reply = std::make_shared<Reply>();
    RequestAppScores([reply](const FBEventArgs& args, std::shared_ptr<Table> entries) {
        reply->args = args;
        reply->entries = std::move(entries);
        reply->done = true;
    });
    // Named: a capturing lambda made inside a co_await expression is destroyed twice by GCC.
    const std::function<bool()> replied = [reply] { return reply->done; };
    co_await platform::WaitUntil(replied);
    // An empty board ends here too: the earlier table stays, and the callback gets the request's
    // own successful result.
    if (!reply->args->Succeeded() || !reply->entries || reply->entries->empty()) {
        // Emptied before the callback, which may then start a new load without being told Busy.
        _loadLeadersDataRoutine = {};
        Call(callback, *reply->args);
        co_return;
    }
    Table& entries = *reply->entries;
    SortByScore(entries);
    // The setter keeps the limit at 0 or more, so the cast cannot wrap. With a limit of 4, ten
    // entries give 4 and three give 3.
    const std::size_t count = std::min(entries.size(), static_cast<std::size_t>(_leadersMaxCount));
    auto table = std::make_shared<Table>();
    bool found = false;
    // The score only goes up: a local 120 stays against the board's 100 and becomes 150 against
    // 150.
    const auto raiseUserScore = [](const FBUserData& entry) {
        if (entry.Score > _user->Score) {
            _user->Score = entry.Score;
        }
    };
    for (std::size_t i = 0; i < count; ++i) {
        const FBUserDataPtr& entry = entries[i];
        if (_user && SameUser(entry.get(), _user.get())) {
            // The shared record goes in instead of the reply's copy, so later changes to the
            // player show in the table.
            table->push_back(_user);
            found = true;
            raiseUserScore(*entry);
            continue;
        }
        // A friend already in the old table keeps the picture, which spares a new request.
        if (_leaders) {
            const auto old = std::find_if(_leaders->begin(), _leaders->end(),
                                          [&](const FBUserDataPtr& r) { return SameUser(r.get(), entry.get()); });
            if (old != _leaders->end()) {
                entry->Picture = (*old)->Picture;
            }
        }
        if (!entry->Picture) {
            // Not awaited: the picture is put later into this same record, which the table shares.
            RequestPicture(entry);
        }
        table->push_back(entry);
    }
    if (_user && !found) {
        // The player may stand below the cut, so the whole reply is searched for a higher score,
        // one entry a frame.
        for (const FBUserDataPtr& entry : entries) {
            if (SameUser(entry.get(), _user.get())) {
                raiseUserScore(*entry);
                break;
            }
            co_await platform::NextFrame();
        }
        // Added even when not on the board. With a limit of 4, a local 60 joins 90, 70, 50 and 30,
        // and the 30 drops out; a local 20 would drop out itself.
        table->push_back(_user);
        SortByScore(*table);
        // Capped at the size limit: ranking the player in may drop the lowest record.
        if (table->size() > static_cast<std::size_t>(_leadersMaxCount)) {
            table->resize(static_cast<std::size_t>(_leadersMaxCount));
        }
    } else {
        // The player's local score can exceed the board's, so the record may have to move up from
        // its entry's place.
        SortByScore(*table);
    }
    // Set only now, so Leaders() gives the old table until the new one is complete but for its
    // pictures.
    _leaders = std::move(table);
    _loadLeadersDataRoutine = {};
    Call(callback, FBEventArgs(FBResultCode::Ok, std::nullopt));
}

}  // namespace Social

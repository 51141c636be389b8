#include "framework/data/JsonReadBuilder.hpp"

#include "framework/data/IJsonFormatter.hpp"
#include "framework/data/JsonArray.hpp"
#include "platform/io/errors.hpp"

namespace Ostra::Json {

JsonNodePtr JsonReadBuilder::Text(std::string_view text) {
    return std::allocate_shared<JsonValue>(_allocator, JsonValue::ArenaText(_arena.Arena().CopyText(text)));
}

void JsonReadBuilder::EnterContainer() {
    if (++_depth > IJsonFormatter::MaxDepth) {
        throw platform::FormatError();
    }
}

JsonNodePtr JsonReadBuilder::MakeArray(std::vector<JsonNodePtr>& elements) {
    auto array = std::allocate_shared<JsonArray>(_allocator);
    array->AdoptRead(elements, _arena.Arena());
    return array;
}

JsonReadBuilder::ObjectUnderWay JsonReadBuilder::BeginObject() {
    return ObjectUnderWay(*this, std::allocate_shared<JsonObject>(_allocator), ScratchAtDepth(_memberScratch));
}

void JsonReadBuilder::ObjectUnderWay::Add(std::string key, JsonNodePtr value) {
    if (_direct) {
        _object->AddRead(key, std::move(value));
        return;
    }
    for (const JsonObject::ReadMember& member : _members) {
        if (member.first == key) {
            JsonObject::ThrowDuplicateKey();
        }
    }
    _members.emplace_back(std::move(key), std::move(value));
    if (_members.size() > JsonObject::kLinearSearchLimit) {
        _object->AdoptRead(_members, &_builder._arena.Arena());
        _direct = true;
    }
}

JsonNodePtr JsonReadBuilder::ObjectUnderWay::Finish() {
    if (!_direct) {
        _object->AdoptRead(_members, &_builder._arena.Arena());
    }
    return std::move(_object);
}

}  // namespace Ostra::Json

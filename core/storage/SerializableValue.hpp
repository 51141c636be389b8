#pragma once

// One tagged value of the session's bag of saved screen values: a screen stores what it
// needs to be rebuilt as it was when a saved game resumes, and reads it back by key.
// Binary form: the type byte, then the payload of that kind. A type byte beyond the known
// kinds carries no payload, in both directions, and reads with no value.

#include "core/storage/ISerializable.hpp"
#include "platform/io/errors.hpp"

#include <cstdint>
#include <string>
#include <utility>
#include <variant>

namespace Alpha {

class SerializableValue final : public ISerializable {
public:
    enum class Types : uint8_t {
        Float = 0,
        String = 1,
        Int32 = 2,
        Double = 3,
        UInt32 = 4,
        Vector3 = 5,
        Vector2 = 6,
        Quaternion = 7,
        Color = 8,
        Boolean = 9,
        Byte = 10,
    };

    // Plain carriers of the engine's vector kinds; the rules core does not see the engine.
    struct Vector3 {
        float x = 0, y = 0, z = 0;
        bool operator==(const Vector3&) const = default;
    };
    struct Vector2 {
        float x = 0, y = 0;
        bool operator==(const Vector2&) const = default;
    };
    // Written w first.
    struct Quaternion {
        float x = 0, y = 0, z = 0, w = 0;
        bool operator==(const Quaternion&) const = default;
    };
    struct Color {
        float r = 0, g = 0, b = 0, a = 0;
        bool operator==(const Color&) const = default;
    };

    // Alternative i + 1 is the value of kind i; monostate is "no value" (null).
    using Payload = std::variant<std::monostate, float, std::string, int32_t, double, uint32_t, Vector3,
                                 Vector2, Quaternion, Color, bool, uint8_t>;

    SerializableValue() = default;
    // Stores both as given; a value that is not of the kind fails only when written.
    SerializableValue(Payload value, Types type) : Type(type), Value(std::move(value)) {}
    explicit SerializableValue(platform::BinaryReader& reader) { Deserialize(reader); }

    // Wrap a plain value with its kind.
    SerializableValue(float value) : SerializableValue(value, Types::Float) {}
    SerializableValue(std::string value) : SerializableValue(std::move(value), Types::String) {}
    // A null pointer is a String without a string, which fails to write.
    SerializableValue(const char* value)
        : SerializableValue(value ? Payload(std::string(value)) : Payload(), Types::String) {}
    SerializableValue(int32_t value) : SerializableValue(value, Types::Int32) {}
    SerializableValue(double value) : SerializableValue(value, Types::Double) {}
    SerializableValue(uint32_t value) : SerializableValue(value, Types::UInt32) {}
    SerializableValue(Vector3 value) : SerializableValue(value, Types::Vector3) {}
    SerializableValue(Vector2 value) : SerializableValue(value, Types::Vector2) {}
    SerializableValue(Quaternion value) : SerializableValue(value, Types::Quaternion) {}
    SerializableValue(Color value) : SerializableValue(value, Types::Color) {}
    SerializableValue(bool value) : SerializableValue(value, Types::Boolean) {}
    SerializableValue(uint8_t value) : SerializableValue(value, Types::Byte) {}

    // Raises InvalidCastError when `Value` does not hold the kind `Type` names, and
    // ArgumentNullError when a String has no string; nothing is written then.
    void Serialize(platform::BinaryWriter& writer) override;
    // Short data raises EndOfStreamError (a bad string prefix FormatError) after `Type`
    // has been read; the caller counts the whole file as corrupted.
    void Deserialize(platform::BinaryReader& reader) override;
    void ResetForReload() override;

    // The value as the kind the reader stored; InvalidCastError when it holds another.
    template <typename T>
    const T& As() const {
        if (const T* value = std::get_if<T>(&Value)) {
            return *value;
        }
        throw platform::InvalidCastError();
    }

    bool operator==(const SerializableValue& other) const {
        return Type == other.Type && Value == other.Value;
    }

    Types Type = Types::Float;
    Payload Value;
};

}  // namespace Alpha

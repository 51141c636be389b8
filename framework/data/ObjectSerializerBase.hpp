#pragma once

#include <optional>

namespace Ostra::Serializers {

// The settings of the object serializers: only the layout of JSON text is chosen; the
// colour form is a fixed trait of platform::Color (EngineColorConverter), so no settings
// object ever collects converters.
struct SerializerSettings {
    // Indented text (two spaces) instead of compact text.
    bool Indented = false;
};

// Base of the JSON and BSON serializers: the settings given at construction, if any.
class ObjectSerializerBase {
public:
    ObjectSerializerBase() = default;
    explicit ObjectSerializerBase(SerializerSettings settings) : Settings(settings) {}
    virtual ~ObjectSerializerBase() = default;

    const std::optional<SerializerSettings> Settings;

protected:
    // Those of construction, else the defaults.
    SerializerSettings ChosenSettings() const { return Settings.value_or(SerializerSettings{}); }
};

}  // namespace Ostra::Serializers

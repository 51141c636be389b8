#pragma once

namespace Ostra::Json {
class JsonObject;
}

namespace Ostra::Application {

// The base of the profile's settings records, one per plug-in. A record is enabled when the
// build supports its plug-in and, for a record that can be disabled, when it is switched on;
// a record that cannot be disabled is enabled exactly when it is supported.
class AppProfileExtension {
public:
    virtual ~AppProfileExtension() = default;

    bool Supported() const { return _supported; }
    void SetSupported(bool supported) { _supported = supported; }
    virtual bool CanDisable() const { return false; }
    bool Enabled() const { return _supported && (!CanDisable() || _enabled); }
    // Ignored by a record that cannot be disabled.
    void SetEnabled(bool enabled);

    // The record's keys of the asset ("Supported", "Enabled", then the record's own); a
    // missing key keeps the default. The stored switch is read as it is, whether or not the
    // record can be disabled.
    virtual void Read(const Json::JsonObject& json);

protected:
    AppProfileExtension() = default;

private:
    bool _supported = false;
    bool _enabled = false;
};

}  // namespace Ostra::Application

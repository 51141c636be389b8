#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Ostra::Json {
class JsonObject;
}

namespace Ostra::Application {

// The framework's base of the application profile, the data asset "AppProfile" that carries
// the application's identity. The game's profile class tree (framework/core/profile) derives
// from it; the asset names its class. Values are authored with the asset; the program reads
// them.
class AppProfile {
public:
    static constexpr const char* ASSET_PATH = "AppProfile";

    virtual ~AppProfile() = default;
    AppProfile(const AppProfile&) = delete;
    AppProfile& operator=(const AppProfile&) = delete;

    // The asset, loaded through the engine's Resources on first use and kept. When there is
    // none (or it cannot be read: the reason is logged) raises std::runtime_error
    // "AppProfile asset is not found"; the next use tries again.
    static AppProfile& Instance();
    // Forgets the loaded asset, so that the next Instance loads again (tests, a new engine).
    static void ResetInstance();

    // A globally unique identifier in canonical text, made on the first read when the asset
    // has none and kept from then on.
    const std::string& Identifier();
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    // UTC ticks (100 ns since the start of year 1).
    std::int64_t Timestamp() const { return _timestamp; }
    // Stores the engine's current UTC time.
    void ResetTimestamp();
    // The name when it is not empty, else Identifier().
    std::string GetNameOrIdentifier();

    // Fills the fields from the asset's JSON object; a missing or mistyped key keeps the
    // field's default. Each class reads its own fields after its base's.
    virtual void Read(const Json::JsonObject& json);

    std::string CompanyName;
    std::string ProductName;
    std::string ProductVersion;
    std::string BundleId;

protected:
    AppProfile() = default;

private:
    std::string _identifier;
    std::int64_t _timestamp = 0;
    std::string _name;
};

}  // namespace Ostra::Application

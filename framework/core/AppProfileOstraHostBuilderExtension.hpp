#pragma once

#include "framework/core/IOstraHostBuilder.hpp"

#include <functional>
#include <string>

namespace Ostra {

class AppProfile;

// Builder steps taken only for a given application profile: the condition is asked of the
// loaded profile (AppProfile::Instance) when the builder runs the step.
class AppProfileOstraHostBuilderExtension {
public:
    using ProfileCondition = std::function<bool(AppProfile& profile)>;

    // Without a condition or an action the builder is returned untouched and nothing is asked.
    static IOstraHostBuilder& IncludeWithAppProfile(IOstraHostBuilder& builder, const ProfileCondition& condition,
                                                    const IOstraHostBuilder::Action& action);
    // When the profile's Identifier is `id` (ordinal comparison).
    static IOstraHostBuilder& IncludeWithAppProfileId(IOstraHostBuilder& builder, const std::string& id,
                                                      const IOstraHostBuilder::Action& action);
    // When the profile's Name is `name` (ordinal comparison).
    static IOstraHostBuilder& IncludeWithAppProfileName(IOstraHostBuilder& builder, const std::string& name,
                                                        const IOstraHostBuilder::Action& action);
};

}  // namespace Ostra

/*
 * Turns a question about the application profile into the predicate that the builder's Include
 * takes beside an action. The general form wraps a caller's condition, while the other two compare
 * the profile's Identifier or Name with a given text. Each predicate fetches
 * AppProfile::Instance() when it is run, not when the step is added.
 */
#include "framework/core/AppProfileOstraHostBuilderExtension.hpp"

#include "framework/core/profile/AppProfile.hpp"

namespace Ostra {

IOstraHostBuilder& AppProfileOstraHostBuilderExtension::IncludeWithAppProfile(IOstraHostBuilder& builder,
                                                                             const ProfileCondition& condition,
                                                                             const IOstraHostBuilder::Action& action) {
    if (!condition || !action) {
        return builder;
    }
    // The condition is captured by value, so the predicate does not depend on the caller's object
    // outliving this call.
    return builder.Include([condition](IOstraHostBuilder&) { return condition(AppProfile::Instance()); }, action);
}

IOstraHostBuilder& AppProfileOstraHostBuilderExtension::IncludeWithAppProfileId(IOstraHostBuilder& builder,
                                                                               const std::string& id,
                                                                               const IOstraHostBuilder::Action& action) {
    return builder.Include([id](IOstraHostBuilder&) { return AppProfile::Instance().Identifier() == id; }, action);
}

IOstraHostBuilder& AppProfileOstraHostBuilderExtension::IncludeWithAppProfileName(
    IOstraHostBuilder& builder, const std::string& name, const IOstraHostBuilder::Action& action) {
    return builder.Include([name](IOstraHostBuilder&) { return AppProfile::Instance().Name() == name; }, action);
}

}  // namespace Ostra

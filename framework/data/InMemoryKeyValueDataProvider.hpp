#pragma once

#include "framework/data/IDataProvider.hpp"

#include <map>

namespace Ostra::IO::DataProviders {

// Text values by key in memory, for as long as the provider lives. Reading a missing key
// raises KeyNotFoundError; Save does nothing.
class InMemoryKeyValueDataProvider final : public IKeyValueDataProvider {
public:
    bool ContainsKey(const std::string& key) override;
    bool Remove(const std::string& key) override;
    bool TryGetValue(const std::string& key, std::string& value) override;
    std::string Get(const std::string& key) override;
    void Set(const std::string& key, std::string value) override;
    void Save() override {}

private:
    std::map<std::string, std::string> _values;
};

}  // namespace Ostra::IO::DataProviders

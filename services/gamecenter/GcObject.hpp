#pragma once

#include <string>
#include <utility>

namespace Ostra::GameCenter {

// An achievement or a leaderboard of the module: the platform's identifier, which keys the
// collections, and whether the service holds what is held here.
class GcObject {
public:
    virtual ~GcObject() = default;

    virtual bool Synchronized() const = 0;
    virtual std::string ToString() const = 0;

    std::string Identifier;

protected:
    explicit GcObject(std::string identifier) : Identifier(std::move(identifier)) {}
};

}  // namespace Ostra::GameCenter

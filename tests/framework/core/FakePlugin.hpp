#pragma once

#include "framework/core/IOstraPlugin.hpp"

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Ostra::testing {

// A plug-in that writes "<name>.Configure" and "<name>.Run" to a shared journal and starts as
// told: at once, never (keeping the context for the test), or with an error.
class FakePlugin : public IOstraPlugin {
public:
    enum class Start { AtOnce, Keep, ThrowInConfigure, ThrowInRun, ThrowAfterRunNext };

    FakePlugin(std::string name, std::shared_ptr<std::vector<std::string>> journal, Start start = Start::AtOnce)
        : _name(std::move(name)), _journal(std::move(journal)), _start(start) {}

    std::string Name() const override { return _name; }

    void Configure() override {
        _journal->push_back(_name + ".Configure");
        if (_start == Start::ThrowInConfigure) {
            throw std::runtime_error(_name + " cannot configure");
        }
    }

    void Run(std::shared_ptr<IHostRunningContext> context) override {
        _journal->push_back(_name + ".Run");
        switch (_start) {
            case Start::AtOnce: context->RunNext(); break;
            case Start::Keep: kept = std::move(context); break;
            case Start::ThrowInRun: throw std::runtime_error(_name + " cannot start");
            case Start::ThrowAfterRunNext:
                context->RunNext();
                throw std::runtime_error(_name + " failed after starting");
            case Start::ThrowInConfigure: break;
        }
    }

    // The context of a plug-in told to keep it.
    std::shared_ptr<IHostRunningContext> kept;

private:
    std::string _name;
    std::shared_ptr<std::vector<std::string>> _journal;
    Start _start;
};

}  // namespace Ostra::testing

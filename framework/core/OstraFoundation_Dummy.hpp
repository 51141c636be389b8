#pragma once

#include "framework/core/OstraFoundation.hpp"

namespace Ostra {

// The foundation for a platform without the framework's Java library: the native start does
// nothing, the log level reads Disabled and ignores writes, the storage paths are the
// engine's data folder and every permission is granted at once. This program always creates
// the Android variant; the dummy serves a build without the native library.
class OstraFoundation_Dummy : public OstraFoundation {
public:
    Ostra::LogLevel LogLevel() override { return Ostra::LogLevel::Disabled; }
    void SetLogLevel(Ostra::LogLevel) override {}

protected:
    void StartImpl() override {}
};

}  // namespace Ostra

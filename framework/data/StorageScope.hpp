#pragma once

namespace Ostra::IO {

// The three copies the legacy storage keeps of a named file.
enum class StorageScope {
    Active = 0,  // the file itself
    Backup = 1,  // the previous content, "_old"
    Temp = 2,    // the content being written, "_tmp"
};

}  // namespace Ostra::IO

#pragma once

namespace Ostra {

// A plain base for types meant to be made once; it carries nothing but its constructor.
template <class T>
class Singleton {
protected:
    Singleton() = default;
};

}  // namespace Ostra

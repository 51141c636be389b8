#pragma once

#include <memory>
#include <type_traits>
#include <utility>

namespace Alpha {

// What stands for no default and no zero replacement.
inline constexpr float NoEaseParameter = 0.0f;

// One ease class per formula of ease_functions.hpp, over either library's ease base
// (`EaseBase`: ActionEase or Tween::TweenEase, which name their TargetType and WrappedType
// and give Wrapped()). A formula with a parameter takes it as the constructor's second
// argument (default `*Default`); when `*ZeroAtStart` is not 0, a parameter of exactly 0 is
// replaced by it at Start, for good. The values come by the address of a constant, as float
// template arguments need a newer clang than the one we build with (and GCC's sanitizers
// refuse a comparison of such an address in a constant expression).
template <class EaseBase, auto Formula, const float* Default = &NoEaseParameter,
          const float* ZeroAtStart = &NoEaseParameter>
class EaseOf final : public EaseBase {
    static constexpr bool HasParameter = std::is_invocable_v<decltype(Formula), float, float>;
    using Inner = typename EaseBase::WrappedType;

public:
    explicit EaseOf(std::unique_ptr<Inner> inner)
        requires(!HasParameter)
        : EaseBase(std::move(inner)) {}
    explicit EaseOf(std::unique_ptr<Inner> inner, float parameter = *Default)
        requires HasParameter
        : EaseBase(std::move(inner)), _parameter(parameter) {}

    float Parameter() const
        requires HasParameter
    {
        return _parameter;
    }

    void Start(typename EaseBase::TargetType& target) override {
        if constexpr (*ZeroAtStart != 0.0f) {
            if (_parameter == 0.0f) {
                _parameter = *ZeroAtStart;
            }
        }
        EaseBase::Start(target);
    }

    void Update(float f) override {
        if constexpr (HasParameter) {
            this->Wrapped().Update(Formula(f, _parameter));
        } else {
            this->Wrapped().Update(Formula(f));
        }
    }

private:
    float _parameter = 0.0f;
};

}  // namespace Alpha

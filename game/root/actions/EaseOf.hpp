#pragma once

#include <memory>
#include <type_traits>
#include <utility>

namespace Alpha {

// One ease class per formula of ease_functions.hpp, over either library's ease base
// (`EaseBase`: ActionEase or Tween::TweenEase, which name their TargetType and WrappedType
// and give Wrapped()). A formula with a parameter takes it as the constructor's second
// argument (default `*Default`, else 0); when `ZeroAtStart` is given, a parameter of exactly 0
// is replaced by `*ZeroAtStart` at Start, for good. The values come by the address of a
// constant, as float template arguments need a newer compiler than the ones we build with.
template <class EaseBase, auto Formula, const float* Default = nullptr, const float* ZeroAtStart = nullptr>
class EaseOf final : public EaseBase {
    static constexpr bool HasParameter = std::is_invocable_v<decltype(Formula), float, float>;
    static constexpr float DefaultParameter = Default != nullptr ? *Default : 0.0f;
    using Inner = typename EaseBase::WrappedType;

public:
    explicit EaseOf(std::unique_ptr<Inner> inner)
        requires(!HasParameter)
        : EaseBase(std::move(inner)) {}
    explicit EaseOf(std::unique_ptr<Inner> inner, float parameter = DefaultParameter)
        requires HasParameter
        : EaseBase(std::move(inner)), _parameter(parameter) {}

    float Parameter() const
        requires HasParameter
    {
        return _parameter;
    }

    void Start(typename EaseBase::TargetType& target) override {
        if constexpr (ZeroAtStart != nullptr) {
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

#pragma once

#include "game/root/actions/ActionInterval.hpp"
#include "game/root/actions/ActionObject.hpp"

#include <memory>

namespace Alpha {

class KSprite;

// The game page's title logo, on the root of the scene asset "Prefabs/MainMenuLogo": the
// name's lettering with a raised fist ("Fist") and a ribbon ("Version") behind it that rise
// out of it as Value goes from 0 (folded) to 1 (unfolded).
class MainMenuLogo : public ActionObject {
public:
    static constexpr const char* ASSET_PATH = "Prefabs/MainMenuLogo";
    static constexpr const char* SPRITE = "MainMenuLogo";

    // Moves Value linearly from what it is when the action starts to the end value.
    class ActionValueTo final : public ActionInterval {
    public:
        ActionValueTo(MainMenuLogo& logo, float value, float duration)
            : ActionInterval(duration), _logo(&logo), _end(value) {}
        void Start(IActionTarget& target) override;
        void Update(float f) override;

    private:
        MainMenuLogo* _logo;
        float _start = 0.0f;
        float _end;
    };

    float Value() const { return _value; }
    void SetValue(float value);
    // The lettering's untrimmed size.
    platform::Vector2 Size() const override;
    std::shared_ptr<ActionInterval> CreateActionValueTo(float value, float duration);

protected:
    void Awake() override;

private:
    float _value = 0.0f;
    KSprite* _name = nullptr;
    platform::SceneObject* _fist = nullptr;
    platform::SceneObject* _version = nullptr;
};

}  // namespace Alpha

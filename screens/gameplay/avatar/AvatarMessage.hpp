#pragma once

#include "game/root/actions/ActionInterval.hpp"
#include "ui/controls/KGUI.hpp"

#include <array>
#include <functional>
#include <optional>
#include <string>

namespace Alpha {

class Avatar;
class KSlicedSprite;
class KSprite;
class KText;
class Mask;

// A speech-bubble popup: a ruler's face in a small square on the left and a short text on a
// coloured bubble that grows out of the square to the right, stays four seconds and shrinks
// back, then destroys itself. The world map lets region rulers speak with it.
class AvatarMessage : public KGUI {
public:
    // The tag of the show and hide sequences: each stops the other.
    static constexpr int SHOW_TAG = 1;
    static constexpr const char* PushSfx = "Audio/SFX/push_message";

    // Animates the target message's ExpandFactor from where it stands to `target`.
    class ActionExpandTo : public ActionInterval {
    public:
        ActionExpandTo(float target, float duration) : ActionInterval(duration), _delta(target) {}
        // The target must be an avatar message.
        void Start(IActionTarget& target) override;
        void Update(float progress) override;

    private:
        float _startValue = 0.0f;
        // The target value until Start, then the distance to it.
        float _delta;
        AvatarMessage* _message = nullptr;
    };

    // A new object "AvatarMessage", loaded with the four indexes (negative entries take the
    // player's values) or, without them, a random face, then coloured and given its text.
    // The caller parents and places it.
    static AvatarMessage& CreatePopup(const std::string& text, platform::Color textColor, platform::Color backColor,
                                      const std::optional<std::array<int, 4>>& avatar);

    void Load(const std::array<int, 4>& avatar);
    // With a random face.
    void Load() override;
    void Load(Avatar& avatar);

    // The whole cycle (open, expand, 4 s, collapse, close), then `callback`, then the message
    // is destroyed; a running show or hide is stopped first.
    void ShowPopup(std::function<void()> callback);
    // Collapses from wherever the message stands, closes, runs `callback` and destroys it; the
    // show it cuts short never calls its own callback.
    void HidePopup(std::function<void()> callback);

    const std::string& Text() const;
    void SetText(const std::string& text);
    void SetTextColor(platform::Color color);
    void SetBackColor(platform::Color color);
    float ExpandFactor() const { return _expand; }
    // Clamped to [0, 1]; the bubble, the size and the mask follow at once.
    void SetExpandFactor(float value);

    Alpha::Avatar* Avatar() const { return _avatar; }
    KSlicedSprite* Back() const { return _back; }
    KText* Label() const { return _text; }
    Alpha::Mask* TextMask() const { return _mask; }

private:
    void UpdateView();

    KSprite* _avatar_back = nullptr;
    Alpha::Avatar* _avatar = nullptr;
    KSlicedSprite* _back = nullptr;
    KText* _text = nullptr;
    Alpha::Mask* _mask = nullptr;
    platform::Vector2 _minSize;
    platform::Vector2 _maxSize;
    float _expand = 0.0f;
};

}  // namespace Alpha

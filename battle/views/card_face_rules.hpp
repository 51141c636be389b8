#pragma once

#include "core/cards/Ability.hpp"
#include "core/cards/CardType.hpp"
#include "platform/engine/Color.hpp"
#include "platform/engine/Vector3.hpp"

#include <functional>
#include <optional>
#include <string>

namespace Alpha {

// The face's numbers and icons as pure rules, shared by the card view and its tests.

// The face's numbers (HP, ATK and the cost) in the card font.
inline constexpr const char* CardNumberFont = "Fonts/Stavrel";
inline constexpr int CardNumberSize = 26;

// What a shown number looks like: its colour and whether it rose above the inborn value,
// which plays the buff effect.
struct NumberLook {
    platform::Color color;
    bool buff = false;
};

// HP `value` of a card whose maximum is `maxHP` and whose level gives `inborn`, after the
// number `shown`: red below the maximum (wounded), green above the inborn value (with a
// buff when it also rose), else near-black.
NumberLook HPLook(int value, int shown, int maxHP, int inborn);
// ATK `value` against the inborn attack: green above it (a buff when it rose), red below.
NumberLook ATKLook(int value, int shown, int inborn);

// The six abilities that have an icon on the face.
bool HasFaceIcon(Ability ability);
// Where icon `index` (0 at the bottom) of `count` icons stands: 40 apart below three
// icons, else 30, each a little nearer the viewer than the one below.
platform::Vector3 AbilityIconPosition(int index, int count);

// The centre of the HP number `width` wide, so its right edge stays at x 60; and the
// heart just left of it.
platform::Vector3 HPTextPosition(float width);
platform::Vector3 HeartPosition(float width);
// The centre of the ATK number, so its left edge stays at x -33.
platform::Vector3 ATKTextPosition(float width);

// The card's sounds and the clip suffix of each.
enum class CardSfx { Play = 0, Attack = 1, Death = 2 };
std::string CardSfxSuffix(CardSfx sfx);
// "Audio/Cards/{type}{suffix}" when `exists` knows that clip, else the default clip of the
// kind, "Audio/Cards/default{suffix}" (also for a view without a card).
std::string CardSoundPath(std::optional<CardType> type, CardSfx sfx,
                          const std::function<bool(const std::string&)>& exists);

}  // namespace Alpha

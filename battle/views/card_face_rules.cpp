/*
 * Pure functions that turn a card's numbers, icon count and text widths into colours, positions
 * and sound paths. They keep no state, so the same input gives the same face.
 */
#include "battle/views/card_face_rules.hpp"

#include "ui/Palette.hpp"

namespace Alpha {

NumberLook HPLook(int value, int shown, int maxHP, int inborn) {
    // Wounds are tested first: with inborn 5 and maximum 8, a value of 7 is red although it is
    // above 5.
    if (value < maxHP) {
        return {Palette::Red, false};
    }
    if (value > inborn) {
        // Going from 7 to 9 is a buff; falling from 10 to 9 stays green without one.
        return {Palette::PlagueGreen, value > shown};
    }
    return {Palette::AlmostBlack, false};
}

NumberLook ATKLook(int value, int shown, int inborn) {
    if (value > inborn) {
        return {Palette::PlagueGreen, value > shown};
    }
    if (value < inborn) {
        return {Palette::Red, false};
    }
    return {Palette::AlmostBlack, false};
}

bool HasFaceIcon(Ability ability) {
    switch (ability) {
        case Ability::Taunt:
        case Ability::Stealth:
        case Ability::DoubleTurn:
        case Ability::Shield:
        case Ability::Shot:
        case Ability::Haste:
            return true;
        default:
            return false;
    }
}

platform::Vector3 AbilityIconPosition(int index, int count) {
    // Two icons stand at y -23 and 17, three at -23, 7 and 37.
    const float step = count < 3 ? 40.0f : 30.0f;
    return {-57.0f, -23.0f + static_cast<float>(index) * step, -0.18f - 0.001f * static_cast<float>(index)};
}

platform::Vector3 HPTextPosition(float width) {
    return {60.0f - width / 2.0f, -60.0f, -0.19f};
}

platform::Vector3 HeartPosition(float width) {
    const platform::Vector3 text = HPTextPosition(width);
    // For a width of 20 the text centre is x 50, its left edge 40 and the heart 27, always 13 left
    // of that edge.
    return {text.x - width / 2.0f - 13.0f, text.y + 3.0f, text.z + 0.01f};
}

platform::Vector3 ATKTextPosition(float width) {
    return {width / 2.0f - 33.0f, -60.0f, -0.19f};
}

std::string CardSfxSuffix(CardSfx sfx) {
    switch (sfx) {
        case CardSfx::Play:
            return "_appear";
        case CardSfx::Attack:
            return "_attack";
        case CardSfx::Death:
            return "_dying";
    }
    return {};
}

std::string CardSoundPath(std::optional<CardType> type, CardSfx sfx,
                          const std::function<bool(const std::string&)>& exists) {
    const std::string suffix = CardSfxSuffix(sfx);
    if (type) {
        std::string own = "Audio/Cards/" + std::string(CardTypeName(*type)) + suffix;
        if (exists(own)) {
            return own;
        }
    }
    return "Audio/Cards/default" + suffix;
}

}  // namespace Alpha

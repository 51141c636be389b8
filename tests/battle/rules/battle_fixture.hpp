#pragma once

// Small boards for the battle rules' tests: cards put or played into slots, a text form of
// a board to compare against, and generators that script or forbid draws.

#include "battle/rules/Abilities.hpp"
#include "battle/rules/AbilityRecord.hpp"
#include "battle/rules/Board.hpp"
#include "battle/rules/ICardView.hpp"
#include "core/random.hpp"

#include <deque>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

namespace Alpha::Testing {

// Integer draws given in order; any draw past the script throws, so a test also proves
// that nothing else was drawn.
class ScriptedDraws final : public RandomGenerator {
public:
    explicit ScriptedDraws(std::deque<int> values = {}) : RandomGenerator(0), _values(std::move(values)) {}
    bool Exhausted() const { return _values.empty(); }

protected:
    int DrawInt(int a, int b) override {
        if (_values.empty()) {
            throw std::logic_error("unexpected random draw");
        }
        const int value = _values.front();
        _values.pop_front();
        if (value < a || value >= b) {
            throw std::logic_error("scripted draw out of range");
        }
        return value;
    }

private:
    std::deque<int> _values;
};

// A card view whose animations end at once: the damage step, then the end step; the play's
// callback runs at once too, after its delay has been noted.
class InstantCardView final : public ICardView {
public:
    void ShowHP(int) override {}
    void ShowATK(int) override {}
    void ShowEffect(Effect, bool) override {}
    void ShowAbilityIcon(Ability, bool) override {}
    void RebuildAbilityIcons() override {}
    void PlayHeal() override {}
    void PlayBlaze() override {}
    void PlayReflection() override { ++Reflections; }
    void PlayPuff() override {}
    void PlaySound(std::string_view path) override { Sounds.emplace_back(path); }
    void FixZone(bool) override {}
    void PlayDestruction() override { ++Destructions; }
    void PlayAttack(Attack, UnitRef, int, float, std::function<HitResult()> damageStep,
                    std::function<void()> endStep) override {
        damageStep();
        if (endStep) {
            endStep();
        }
    }
    void AfterPlay(float seconds, std::function<void()> callback) override {
        Delays.push_back(seconds);
        if (callback) {
            callback();
        }
    }

    std::vector<float> Delays;
    std::vector<std::string> Sounds;
    int Reflections = 0;
    int Destructions = 0;
};

inline Board MakeBoard(int playerHP = 20, int enemyHP = 20) {
    Board board;
    board.Side(PlayerSide).Hero.SetHP(playerHP);
    board.Side(EnemySide).Hero.SetHP(enemyHP);
    return board;
}

// Puts a card into the slot as it is (no play: no handlers, no auras).
inline CardId Put(Board& board, int side, int slot, CardType type, std::initializer_list<Ability> extra = {},
                  int level = 1) {
    Card card(type, level);
    for (const Ability ability : extra) {
        card.Gain(ability);
    }
    return board.AddToParty(side, slot, std::move(card)).Id;
}

// Puts the card and plays it against the other side with `random` (drawing nothing by
// default).
inline CardId PlayInto(Board& board, int side, int slot, CardType type, std::initializer_list<Ability> extra = {},
                       RandomGenerator* random = nullptr) {
    ScriptedDraws none;
    const CardId id = Put(board, side, slot, type, extra);
    Abilities::OnCardPlay({board, random != nullptr ? *random : none}, id, OtherSide(side), nullptr, {});
    return id;
}

inline CardId AddHand(Board& board, int side, CardType type) {
    return board.AddToHand(side, Card(type, 1)).Id;
}

// "Type hp/atk" with the stored attack, "(max)" when the maximum differs from HP,
// "{abilities}" when they differ from the inborn ones, "!" when it may attack, "*" frozen.
inline std::string Describe(const Card& card) {
    std::string text = std::string(CardTypeName(card.GetType())) + " " + std::to_string(card.HP()) + "/" +
                       std::to_string(card.RealATK());
    if (card.MaxHP != card.HP()) {
        text += "(" + std::to_string(card.MaxHP) + ")";
    }
    const auto& inborn = card.Data().Abilities;
    const bool same = card.Abilities.Count() == inborn.size() &&
                      std::equal(card.Abilities.begin(), card.Abilities.end(), inborn.begin());
    if (!same) {
        text += "{";
        for (std::size_t i = 0; i < card.Abilities.Count(); ++i) {
            text += (i > 0 ? "," : "") + std::string(AbilityName(card.Abilities[i]));
        }
        text += "}";
    }
    if (card.AbleToAttack()) {
        text += "!";
    }
    if (card.Freezed()) {
        text += "*";
    }
    return text;
}

// "P20 [Card] [] [] [] | hand, cards" for each side, the player's line first.
inline std::string Describe(const Board& board) {
    std::string text;
    for (int side = PlayerSide; side <= EnemySide; ++side) {
        const Army& army = board.Side(side);
        text += (side == PlayerSide ? "P" : "\nE") + std::to_string(army.Hero.HP());
        for (int slot = 0; slot < CardsCollection::PartySlots; ++slot) {
            const Card* card = army.Party.At(slot);
            text += " [" + (card != nullptr ? Describe(*card) : std::string()) + "]";
        }
        text += " |";
        for (int i = 0; i < army.Hand.Count(); ++i) {
            text += (i > 0 ? ", " : " ") + Describe(*army.Hand.At(i));
        }
    }
    return text;
}

// "Ability:v,v Ability:v" in record order.
inline std::string Describe(const AbilityRecord& record) {
    std::string text;
    for (const auto& entry : record) {
        text += (text.empty() ? "" : " ") + std::string(AbilityName(entry.Ability)) + ":";
        for (std::size_t i = 0; i < entry.Recorded.Count(); ++i) {
            text += (i > 0 ? "," : "") + std::to_string(entry.Recorded[i]);
        }
    }
    return text;
}

}  // namespace Alpha::Testing

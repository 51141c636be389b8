#pragma once

// Battle views in a headless engine: the root camera, the sound manager over the recording
// backend with the card clips, a font of boxes as "Fonts/Stavrel" and frames of 1/64 s, so
// key times of the animations land on frames.

#include "battle/rules/Card.hpp"
#include "battle/views/CardView.hpp"
#include "platform/sprites/DynamicFont.hpp"
#include "tests/platform/sprites/FakeGlyphSource.hpp"
#include "tests/ui/controls/ButtonTestSupport.hpp"
#include "ui/text/TextLabel.hpp"

#include <cmath>
#include <deque>
#include <string>

namespace Alpha::test {

class BattleViewTest : public ButtonTest {
protected:
    static constexpr float Step = 1.0f / 64.0f;

    BattleViewTest() {
        engine.Time().SetFixedStep(Step);
        engine.Resources().Register("Fonts/Stavrel",
                                    std::make_shared<platform::DynamicFont>(
                                        "Stavrel", std::make_unique<platform::test::FakeGlyphSource>(), 16));
        for (const char* path : {"Audio/Cards/Abilities/heal", "Audio/Cards/default_attack",
                                 "Audio/Cards/default_dying", "Audio/Cards/default_appear", "Audio/Cards/Hammer_attack"}) {
            engine.Resources().Register(path, std::const_pointer_cast<platform::AudioClip>(
                                                  platform::test::Clip(path, 0.1f)));
        }
        TextLabel::CachedMaterials().Reset();
        CardView::ResetBuffing();
    }
    ~BattleViewTest() override {
        CardView::ResetBuffing();
        TextLabel::CachedMaterials().Reset();
    }

    void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / Step))); }

    // A card kept by the fixture, so it outlives its view.
    Card& Keep(CardType type, int level = 1) { return cards.emplace_back(type, level); }

    CardView& Show(Card& card, bool battle = false, bool available = true, platform::Vector3 at = {320, 568, 0}) {
        platform::SceneObject& object = platform::SceneObject::Create(std::string(CardTypeName(card.GetType())));
        object.transform().SetPosition(at);
        CardView& view = object.AddComponent<CardView>();
        view.Load(battle, available, card);
        return view;
    }

    std::deque<Card> cards;
};

}  // namespace Alpha::test

#pragma once

#include "platform/engine/SceneObject.hpp"
#include "platform/sprites/DynamicFont.hpp"
#include "tests/platform/engine/EngineTestSupport.hpp"
#include "tests/platform/sprites/FakeGlyphSource.hpp"
#include "ui/text/TextLabel.hpp"

#include <memory>
#include <string>

namespace Alpha::test {

// A font of FakeGlyphSource boxes with its own size 16: line height 20 and ascent 12 at
// that size, so at the labels' size of 24 a line step is 24 and the ascent height 18.
// Advances at 24: a letter is 6, 7 or 8 (by its code % 3: «c» 6, «a» 7, «b» 8), a space 4.
inline std::shared_ptr<platform::DynamicFont> MakeFakeFont(const std::string& name = "Fake") {
    return std::make_shared<platform::DynamicFont>(name, std::make_unique<platform::test::FakeGlyphSource>(), 16);
}

// An engine with a scene and empty label material caches, so that no case sees another's
// shared materials.
class LabelTest : public platform::test::EngineTest {
protected:
    LabelTest() {
        engine.Scenes().CreateScene("Test");
        TextLabel::CachedMaterials().Reset();
    }
    ~LabelTest() override { TextLabel::CachedMaterials().Reset(); }

    template <class T = TextLabel>
    T& AddLabel(const std::string& text, const std::shared_ptr<platform::DynamicFont>& font) {
        T& label = platform::SceneObject::Create("Label").AddComponent<T>();
        label.SetText(text);
        label.SetFont(font);
        return label;
    }

    std::shared_ptr<platform::DynamicFont> font = MakeFakeFont();
};

}  // namespace Alpha::test

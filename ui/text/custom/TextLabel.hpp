#pragma once

#include "game/root/tween/ITarget.hpp"
#include "platform/engine/DrivenRectTransformTracker.hpp"
#include "platform/engine/RectTransform.hpp"
#include "platform/engine/Signal.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "ui/text/LabelMaterialCache.hpp"
#include "ui/text/TextLabelBase.hpp"

namespace CustomLabels {

using Alpha::DirtyFlags;
using Alpha::HorizontalAlignment;
using Alpha::TextEffect;
using Alpha::TextLabelInfo;
using Alpha::VerticalAlignment;

// The effect variant of the label's shader; the variant's name in upper case is the
// shader keyword its material enables.
enum class ShaderVariant { Alpha = 0, AlphaScaleFX = 1, AlphaAriseScaleFX = 2 };

// How the label and its object's layout rectangle are bound: FitIn wraps the text inside
// the rectangle, DriveSize sizes the rectangle to the text.
enum class RectBindMode { None = 0, FitIn = 1, DriveSize = 2 };

// A text label for objects laid out by layout rectangles rather than built in code. It
// draws as the game's label does (TextLabelBase), black by default, and adds: binding its
// wrap limits or its size to the rectangle, shader effect variants whose materials it
// owns, normals for those effects (from each glyph's centre, the column in z), per-
// character hooks for subclasses, a notice after each mesh build, and the tween target
// contract. Negative wrap widths and height limits are stored as 0. Its shared materials
// are its own family's (CachedMaterials), known by membership; copies are written the
// glyphs' uvs unwidened.
class TextLabel : public Alpha::TextLabelBase, public Tween::ITarget {
public:
    static constexpr const char* SHADER = Alpha::LabelMaterialCache::Shader;

    TextLabel();

    static Alpha::LabelMaterialCache& CachedMaterials();
    bool ContainMaterial(const platform::Material* material) const override;

    ShaderVariant FxVariant() const { return _fxVariant; }
    void SetFxVariant(ShaderVariant variant);
    RectBindMode RectBind() const { return _rectBind; }
    // Binding without a layout rectangle logs an error and keeps the current mode.
    void SetRectBind(RectBindMode mode);

    void SetDity(DirtyFlags flags) { SetDirty(flags); }
    // Everything rebuilt now.
    void ForceRebuildAndUpdate();
    // The line holding the character at `charIndex`, counting one separator after each
    // line; the line count past the end; -1 when there is nothing to wrap.
    int FindLineIndex(int charIndex);

    platform::MeshRenderer* Renderer() { return renderer(); }
    platform::RectTransform* rectTransform();

    // After every mesh build, with the label.
    platform::Signal<TextLabel&> OnRebuilded;

    platform::Vector3 Scale() const override;
    void SetScale(platform::Vector3 scale) override;
    platform::Vector3 Position() const override;
    void SetPosition(platform::Vector3 position) override;
    platform::Vector3 LocalPosition() const override;
    void SetLocalPosition(platform::Vector3 position) override;
    platform::Vector3 Rotation() const override;
    void SetRotation(platform::Vector3 degrees) override;
    platform::Vector3 LocalRotation() const override;
    void SetLocalRotation(platform::Vector3 degrees) override;
    platform::Color Color() const override { return TextLabelBase::Color(); }
    void SetColor(platform::Color color) override { TextLabelBase::SetColor(color); }
    bool Visible() const override;
    void SetVisible(bool visible) override;
    void RunTween(std::shared_ptr<Tween::BaseTween> tween, Tween::TimeMode timeMode = Tween::TimeMode::Default) override;
    void StopTween(const Tween::BaseTween& tween) override;
    void StopTween(int tag) override;
    void StopAllTweens() override;
    platform::Component& TargetComponent() override { return *this; }

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void UpdateMaterial() override;
    void OnMeshBuilt() override;
    // The layout rectangle's size changed (and when a binding mode is chosen).
    virtual void OnRectTransformDimensionsChange();

private:
    void UpdateFxVariant();
    std::shared_ptr<platform::Material> CreateFxMaterial();
    void DriveRectSize();

    ShaderVariant _fxVariant = ShaderVariant::Alpha;
    platform::DrivenRectTransformTracker _tracker;
    RectBindMode _rectBind = RectBindMode::None;
    platform::WeakHandle<platform::RectTransform> _rTransform;
    platform::Signal<platform::RectTransform&>::Token _sizeToken = 0;
};

}  // namespace CustomLabels

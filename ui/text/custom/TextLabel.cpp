/*
 * Keeps a text label in step with its layout rectangle and its shader effect. The rectangle's size
 * signal leads to OnRectTransformDimensionsChange, which takes wrap limits from the rectangle or
 * gives it the text's size, depending on the binding mode, and then calls Update. Views are
 * refreshed in Update, or in LateUpdate for fitted labels, and a finished mesh build comes back
 * through OnMeshBuilt. Ordinary materials come from a cache shared by these labels, while an
 * effect variant puts a material of the label's own on the renderer.
 */
#include "ui/text/custom/TextLabel.hpp"

#include "game/root/tween/TweenManager.hpp"
#include "platform/engine/LayoutRebuilder.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/Log.hpp"
#include "platform/render/Material.hpp"
#include "platform/sprites/DynamicFont.hpp"

#include <algorithm>
#include <cmath>

namespace CustomLabels {

namespace {

// Whatever is not AlphaScaleFX gets the second keyword, Alpha included, so callers must rule Alpha
// out first, as UpdateFxVariant does.
const char* Keyword(ShaderVariant variant) {
    return variant == ShaderVariant::AlphaScaleFX ? "ALPHASCALEFX" : "ALPHAARISESCALEFX";
}

// A rectangle's side as a pixel limit: truncated toward zero, never negative.
int Limit(float side) {
    // For example, 120.9 gives 120 and -3.5 gives 0.
    return std::max(static_cast<int>(side), 0);
}

}  // namespace

TextLabel::TextLabel()
    : TextLabelBase(Rules{platform::Color::Black(), true, false, true}) {}

// The cache is built on the first call and then shared, so a material found in it may be in use by
// other labels.
Alpha::LabelMaterialCache& TextLabel::CachedMaterials() {
    static Alpha::LabelMaterialCache cache;
    return cache;
}

bool TextLabel::ContainMaterial(const platform::Material* material) const {
    return material != nullptr && CachedMaterials().Contains(material);
}

// Finds the rectangle on first use and subscribes to its size changes in the same step, so
// repeated calls add no second subscription while the handle holds. Without a rectangle it returns
// null and looks again on the next call.
platform::RectTransform* TextLabel::rectTransform() {
    if (!_rTransform) {
        platform::RectTransform* rect = Object().GetComponent<platform::RectTransform>();
        if (rect == nullptr) {
            return nullptr;
        }
        _rTransform = rect;
        // The callback captures this label, so OnDestroy has to remove it by the token.
        _sizeToken = rect->SizeChanged.Add([this](platform::RectTransform&) { OnRectTransformDimensionsChange(); });
    }
    return _rTransform.Get();
}

void TextLabel::SetFxVariant(ShaderVariant variant) {
    if (variant != _fxVariant) {
        _fxVariant = variant;
        UpdateFxVariant();
    }
}

void TextLabel::UpdateFxVariant() {
    // Back to Alpha, the ordinary rules replace the effect's own material.
    SetDirty(DirtyFlags::Material);
    if (_fxVariant == ShaderVariant::Alpha) {
        return;
    }
    platform::MeshRenderer* r = renderer();
    if (r == nullptr) {
        return;
    }
    // Only a material outside the shared cache is destroyed, such as the one made for the previous
    // variant; destroying a cached one would break other labels drawing with it.
    if (const std::shared_ptr<platform::Material> current = r->SharedMaterial(); current && !ContainMaterial(current.get())) {
        DestroyMaterial(current);
    }
    r->SetSharedMaterial(CreateFxMaterial());
}

std::shared_ptr<platform::Material> TextLabel::CreateFxMaterial() {
    std::shared_ptr<platform::Material> material = CachedMaterials().Create(_font.get(), false);
    if (material) {
        material->EnableKeyword(Keyword(_fxVariant));
    }
    return material;
}

// An effect label bypasses SelectMaterial, which would put an ordinary material in place of its
// own. Both paths end by writing the drawn alpha to the material.
void TextLabel::UpdateMaterial() {
    if (_fxVariant != ShaderVariant::Alpha) {
        platform::MeshRenderer* r = renderer();
        std::shared_ptr<platform::Material> material = r != nullptr ? r->SharedMaterial() : nullptr;
        // The effect's material is made at start; one made before the label had a font,
        // or for a previous font, is made again.
        if (r != nullptr && (!material || material->MainTex() != FontTexture())) {
            UpdateFxVariant();
            material = r->SharedMaterial();
        }
        if (material) {
            material->SetFloat("_AlphaColor", DrawnAlpha());
        }
        return;
    }
    if (const std::shared_ptr<platform::Material> material = SelectMaterial(CachedMaterials())) {
        material->SetFloat("_AlphaColor", DrawnAlpha());
    }
}

// The new mode is stored before OnRectTransformDimensionsChange runs, because that method branches
// on it. FitIn returns early since it takes its limits from the rectangle; the other modes reset
// both limits to 0 so that none left by FitIn keep wrapping the text.
void TextLabel::SetRectBind(RectBindMode mode) {
    if (mode == _rectBind) {
        return;
    }
    platform::RectTransform* rect = rectTransform();
    if (mode != RectBindMode::None && rect == nullptr) {
        platform::Log::Error("Text Label: Rect Transform not found! Add one to use autosize feature!");
        return;
    }
    if (_rectBind == RectBindMode::DriveSize) {
        _tracker.Clear();
    }
    _rectBind = mode;
    if (mode == RectBindMode::FitIn) {
        SetDirty(DirtyFlags::Mesh);
        OnRectTransformDimensionsChange();
        return;
    }
    SetMaxWidth(0);
    SetMaxHeight(0);
    if (mode == RectBindMode::DriveSize) {
        // The rectangle can't be null here: the check above turns away every mode but None without
        // one.
        _tracker.Add(*rect, platform::DrivenTransformProperties::SizeDelta);
        OnRectTransformDimensionsChange();
        platform::LayoutRebuilder::MarkLayoutForRebuild(*rect);
    }
}

void TextLabel::OnRectTransformDimensionsChange() {
    platform::RectTransform* rect = rectTransform();
    if (rect == nullptr) {
        return;
    }
    if (_rectBind == RectBindMode::DriveSize) {
        rect->SetSizeDelta(Size());
    } else if (_rectBind == RectBindMode::FitIn) {
        const platform::Rect area = rect->Rect();
        SetMaxWidth(Limit(area.width));
        SetMaxHeight(Limit(area.height));
    }
    // This is a virtual call, so a subclass's Update runs too. For a fitted label
    // TextLabel::Update does nothing, and the new limits take effect in LateUpdate.
    Update();
}

void TextLabel::ForceRebuildAndUpdate() {
    SetDirty(DirtyFlags::All);
    // Calls UpdateView directly, so a fitted label is rebuilt at once instead of in LateUpdate.
    UpdateView(true);
}

int TextLabel::FindLineIndex(int charIndex) {
    const TextLabelInfo* info = Wrap();
    if (info == nullptr) {
        return -1;
    }
    int sum = 0;
    for (std::size_t line = 0; line < info->Count(); ++line) {
        sum += static_cast<int>(info->String(line).size()) + 1;
        if (sum > charIndex) {
            return static_cast<int>(line);
        }
    }
    return static_cast<int>(info->Count());
}

void TextLabel::Start() {
    // Called for its side effect: it subscribes to size changes even if no binding mode has been
    // set yet.
    rectTransform();
    UpdateFxVariant();
}

void TextLabel::Update() {
    if (_rectBind != RectBindMode::FitIn) {
        UpdateView(true);
    }
}

void TextLabel::LateUpdate() {
    // Fitted labels wait until every update has moved their rectangles.
    if (_rectBind == RectBindMode::FitIn) {
        UpdateView(true);
    }
}

void TextLabel::OnDestroy() {
    // Reads the handle directly, because rectTransform() could look the rectangle up and subscribe
    // again during teardown.
    if (platform::RectTransform* rect = _rTransform.Get()) {
        rect->SizeChanged.Remove(_sizeToken);
    }
    _tracker.Clear();
    TextLabelBase::OnDestroy();
}

void TextLabel::OnMeshBuilt() {
    // Listeners run before the rectangle is resized below, so they should not count on it matching
    // the new text yet.
    OnRebuilded.Raise(*this);
    if (_rectBind == RectBindMode::DriveSize) {
        DriveRectSize();
    }
}

void TextLabel::DriveRectSize() {
    if (platform::RectTransform* rect = rectTransform()) {
        rect->SetSizeDelta(Size());
        // Marked after the new size is set, so that the layout is worked out again from that size.
        platform::LayoutRebuilder::MarkLayoutForRebuild(*rect);
    }
}

platform::Vector3 TextLabel::Scale() const {
    return transform().LocalScale();
}

void TextLabel::SetScale(platform::Vector3 scale) {
    transform().SetLocalScale(scale);
}

platform::Vector3 TextLabel::Position() const {
    return transform().Position();
}

void TextLabel::SetPosition(platform::Vector3 position) {
    transform().SetPosition(position);
}

platform::Vector3 TextLabel::LocalPosition() const {
    return transform().LocalPosition();
}

void TextLabel::SetLocalPosition(platform::Vector3 position) {
    transform().SetLocalPosition(position);
}

platform::Vector3 TextLabel::Rotation() const {
    return transform().EulerAngles();
}

void TextLabel::SetRotation(platform::Vector3 degrees) {
    transform().SetEulerAngles(degrees);
}

platform::Vector3 TextLabel::LocalRotation() const {
    return transform().LocalEulerAngles();
}

void TextLabel::SetLocalRotation(platform::Vector3 degrees) {
    transform().SetLocalEulerAngles(degrees);
}

// Reports the state in the whole hierarchy, while SetVisible switches only this object, so it can
// still be false after SetVisible(true) when a parent is inactive.
bool TextLabel::Visible() const {
    return Object().ActiveInHierarchy();
}

void TextLabel::SetVisible(bool visible) {
    Object().SetActive(visible);
}

// Tweens are registered with the shared manager under this label as target, and the stop methods
// pass the same target to find them.
void TextLabel::RunTween(std::shared_ptr<Tween::BaseTween> tween, Tween::TimeMode timeMode) {
    Tween::TweenManager::Instance().AddTween(*this, std::move(tween), timeMode);
}

void TextLabel::StopTween(const Tween::BaseTween& tween) {
    Tween::TweenManager::Instance().RemoveTween(*this, tween);
}

void TextLabel::StopTween(int tag) {
    Tween::TweenManager::Instance().RemoveTween(*this, tag);
}

void TextLabel::StopAllTweens() {
    Tween::TweenManager::Instance().RemoveTarget(*this);
}

}  // namespace CustomLabels

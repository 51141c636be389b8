#pragma once

#include "core/DialogResult.hpp"
#include "screens/shell/BaseAnimationDialog.hpp"

#include <array>
#include <vector>

namespace Alpha {

class CarrouselMenu;
class DialogButton;
class KGUI;
class KSlicedSprite;
class KSprite;
class KSpriteButton;
class KText;

// The avatar editor opened from the HUD's avatar button: the parts of one layer at a time in a
// horizontal carousel over the face, the three layer buttons, the skin swatches with their
// selector, a random face and the save button. Its working values live only in the dialog:
// only Save writes them into the profile (answering Positive); the close button and the back
// key answer the default and discard them. Editing is free.
class AvatarDialog : public BaseAnimationDialog {
public:
    enum class Part { Top = 0, Center = 1, Bottom = 2 };

    // A new object "AvatarDialog" with the editor, loaded, `onClose` (when given) after the
    // dialog's own handlers; the caller queues it with the dialog pool.
    static AvatarDialog& Show(DialogHandler onClose);

    void Load() override;

    void SwitchSkinTo(int index, bool animate);
    // Nothing when `part` is already the edited layer.
    void SwitchPartTo(Part part);
    void SetRandom();
    // Writes the four values into the profile and answers Positive.
    void Save();

    int SkinColor() const { return _skinColor; }
    int Top() const { return _top; }
    int Center() const { return _center; }
    int Bottom() const { return _bottom; }
    Part ActivePart() const { return _activePart; }
    CarrouselMenu* Items() const { return _items; }
    KSprite* FaceSprite() const { return _face; }
    KSprite* Selector() const { return _skinSelector; }
    const std::vector<KSprite*>& Elements(Part part) const;

protected:
    void OnDestroy() override;

private:
    template <class T>
    T& Control(const char* name, platform::SceneObject& parent, platform::Vector3 local);
    KSpriteButton& PartButton(const char* name, const char* icon, float x, Part part);
    void BuildElements();
    int& Value(Part part);
    KSpriteButton* ButtonOf(Part part) const;
    static float Depth(Part part);
    platform::Vector3 SkinButtonPosition(int index) const;

    int _skinColor = 0;
    int _top = 0;
    int _center = 0;
    int _bottom = 0;
    Part _activePart = Part::Top;
    std::array<std::vector<KSprite*>, 3> _elements;
    std::vector<platform::WeakHandle<platform::SceneObject>> _created;

    CarrouselMenu* _items = nullptr;
    KSlicedSprite* _back = nullptr;
    KText* _title = nullptr;
    KSprite* _faceBack = nullptr;
    KSprite* _face = nullptr;
    KSprite* _leftArrow = nullptr;
    KSprite* _rightArrow = nullptr;
    KSpriteButton* _topButton = nullptr;
    KSpriteButton* _centerButton = nullptr;
    KSpriteButton* _bottomButton = nullptr;
    std::vector<KSpriteButton*> _skinColorButtons;
    KSprite* _skinSelector = nullptr;
    DialogButton* _randomAvatarButton = nullptr;
    DialogButton* _saveButton = nullptr;
    KSpriteButton* _closeButton = nullptr;
};

}  // namespace Alpha

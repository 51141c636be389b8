#pragma once

#include "game/root/actions/ActionObject.hpp"

#include <functional>

namespace Alpha {

// The base of every code-built control and screen. The contract: create a named object,
// add the control, set its fields, parent and place it, then Load (with parameters where
// the control takes them). Sorting order and layer set before Load are only stored and
// applied to the children Load builds; set afterwards they reach the children at once. A
// control its owner did not load is loaded by the start handler before its first frame.
class KGUI : public ActionObject {
public:
    virtual int SortingOrder() const { return _sortingOrder; }
    virtual void SetSortingOrder(int order) { _sortingOrder = order; }
    // The layer of the control's own object (not of its children).
    virtual int Layer() const;
    virtual void SetLayer(int layer);

    // Marks the control built; controls that need parameters make this one fail.
    virtual void Load() { _isLoaded = true; }
    // For screens that close themselves with an animation and then call callBack: the base
    // does nothing and never calls it.
    virtual void Close(std::function<void()> callBack) { (void)callBack; }

    bool IsLoaded() const { return _isLoaded; }

    // Places the object by screen-relative values against Help::ScreenSize, each axis on
    // its own: above 1 absolute, below 0 back from the far edge, 0..1 a fraction. z as is.
    void NativePosition(float x, float y, float z = 0.0f);
    void NativePosition(platform::Vector3 v) { NativePosition(v.x, v.y, v.z); }

    // Screens set it while they animate or close and ignore input meanwhile; the base
    // never reads it.
    bool IsLocked = false;

protected:
    void Start() override;

    int _sortingOrder = 0;
    bool _isLoaded = false;
};

}  // namespace Alpha

#pragma once

namespace platform {
class Resources;
}  // namespace platform

namespace Alpha {

// The modal camera asset (DialogsPool::ModalCameraAsset): a root object on the dialog layer
// holding, on a child "Camera", a 2D camera of the design resolution that draws only the
// dialog layer over the scene cameras, with its touch layer. The pool places the root at
// the screen centre; the child keeps the camera's view where the root camera's is.
void RegisterModalCamera(platform::Resources& resources);

}  // namespace Alpha

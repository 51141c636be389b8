/*
 * Builds a tile with a face, a backing and a turn count, and crowns it if it belongs to a leader.
 * Load must run before AnimateIn, because it sets the leader flag and exactly one of the two face
 * pointers that the crown is later placed by. The crown starts only once the flip has ended. The
 * delayed callbacks hold weak handles, so a tile destroyed in the meantime is simply skipped.
 */
#include "screens/turn/result/FriendControl.hpp"

#include "game/root/actions/ActionBy.hpp"
#include "game/root/actions/ActionCallFunc.hpp"
#include "game/root/actions/ActionDelay.hpp"
#include "game/root/actions/ActionEaseOf.hpp"
#include "game/root/actions/ActionSequence.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "platform/io/errors.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Texture.hpp"
#include "screens/gameplay/avatar/Avatar.hpp"
#include "ui/Atlases.hpp"
#include "ui/Palette.hpp"
#include "ui/animations/Animations.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/child_control.hpp"
#include "ui/meshes/RectMesh.hpp"

#include <algorithm>
#include <string>

namespace Alpha {
namespace {

constexpr platform::Vector3 FaceAt{0, 29, 0};
constexpr float AvatarScale = 0.45f;
constexpr platform::Color BackColor{236.0f / 255, 221.0f / 255, 221.0f / 255, 1.0f};
constexpr float CrownDelay = 1.0f;

}  // namespace

// A tile cannot be built without its picture, turns and flags, so this overload refuses to run.
void FriendControl::Load() {
    throw platform::NotSupportedError("Loading FriendControl without parameters doesn't supported!");
}

void FriendControl::Load(std::shared_ptr<platform::Texture> picture, int turns, bool player, bool leader) {
    // The count shown is at least 1: a value of 0 or -3 is displayed as 1.
    Turns = std::max(turns, 1);
    _leader = leader;
    MoveLocal(*this, {0, 0, -0.2f});
    KSprite::Load(Atlases::Gameplay, "Friend");

    // A picture takes precedence, and the player flag matters only without one. The picture sits
    // at z 0.1, behind the frame, while the drawn avatar sits at z -1, in front of it; the backing
    // at z 1.1 lies behind either.
    if (picture != nullptr) {
        platform::SceneObject& icon = platform::SceneObject::Create("Avatar");
        icon.SetParent(&Object(), false);
        icon.SetLayer(Object().Layer());
        icon.transform().SetLocalPosition(FaceAt + platform::Vector3{0, 0, 0.1f});
        auto material = std::make_shared<platform::Material>(platform::Material::DefaultShader);
        // The size has to be read before the picture is moved into the material, as the pointer is
        // null afterwards.
        const platform::Vector2 size{static_cast<float>(picture->Width()), static_cast<float>(picture->Height())};
        material->SetMainTex(std::move(picture));
        RectMesh& mesh = icon.AddComponent<RectMesh>();
        mesh.SetSortingOrder(SortingOrder());
        mesh.Build(std::move(material), size);
        _icon = &icon;
    } else {
        _avatar = &AddChildControl<Alpha::Avatar>(Object(), "Avatar", FaceAt + platform::Vector3{0, 0, -1});
        _avatar->Object().SetLayer(Object().Layer());
        _avatar->SetSortingOrder(SortingOrder());
        if (player) {
            _avatar->Load(-1, -1, -1, -1);
        } else {
            _avatar->LoadRandom();
        }
        _avatar->SetScale({AvatarScale, AvatarScale, AvatarScale});
    }

    RectMesh& back = AddChildControl<RectMesh>(Object(), "Back", {-2, 29, 1.1f});
    back.Object().SetLayer(Object().Layer());
    back.SetSortingOrder(SortingOrder());
    back.Build({100, 100}, BackColor);

    _turns = &AddChildControl<KText>(Object(), "Turns", {0, -40, -0.1f});
    _turns->Object().SetLayer(Object().Layer());
    _turns->SetSortingOrder(SortingOrder());
    _turns->FontPath = "Fonts/Stavrel";
    _turns->SetFontSize(36);
    _turns->SetColor(leader ? Palette::Red : platform::Color::Black());
    _turns->SetText(std::to_string(Turns));
    _turns->Load();
    if (leader) {
        SetColor(Palette::Leader);
    }
}

void FriendControl::AnimateIn(float delay) {
    const platform::WeakHandle<FriendControl> self(this);
    Animations::VerticalFlipIn(*this, delay, [self] {
        if (FriendControl* tile = self.Get(); tile != nullptr && tile->_leader) {
            tile->ShowCrown();
        }
    });
}

// After a one second wait the crown rises 70 from the face in 0.3 seconds, then drops 25 with a
// bounce in another 0.3. It comes to rest 45 above where it started, 1.6 seconds after the call.
void FriendControl::ShowCrown() {
    _crown = &AddChildControl<KSprite>(Object(), "FriendCrown", {});
    _crown->Object().SetLayer(Object().Layer());
    _crown->SetSortingOrder(SortingOrder());
    _crown->Load(Atlases::Gameplay, "FriendCrown");
    // Hidden until it rises.
    _crown->SetColor({1, 1, 1, 0});
    const platform::WeakHandle<FriendControl> self(this);
    _crown->RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ActionDelay>(CrownDelay), std::make_unique<ActionCallFunc>([self](IActionTarget*) {
            FriendControl* tile = self.Get();
            if (tile == nullptr) {
                return;
            }
            // The face position is read when the wait is over, so the crown starts from wherever
            // the tile stands by then. Without an avatar, Load has set _icon, so one of the two is
            // present. The 0.1 on z starts the crown behind the face.
            const platform::Vector3 face = tile->_avatar != nullptr ? tile->_avatar->transform().Position()
                                                                    : tile->_icon->transform().Position();
            tile->_crown->SetColor(platform::Color::White());
            tile->_crown->transform().SetPosition(face + platform::Vector3{0, 0, 0.1f});
        }),
        std::make_unique<ActionEaseExponentialOut>(std::make_unique<ActionPositionBy>(platform::Vector3{0, 70, 0}, 0.3f)),
        std::make_unique<ActionCallFunc>([self](IActionTarget*) {
            // At the top of the rise the crown comes forward, so it emerges from behind the face
            // but falls in front of it.
            if (FriendControl* tile = self.Get()) {
                MoveLocal(*tile->_crown, {0, 0, -5});
            }
        }),
        std::make_unique<ActionEaseBounceOut>(std::make_unique<ActionPositionBy>(platform::Vector3{0, -25, 0}, 0.3f))));
}

}  // namespace Alpha

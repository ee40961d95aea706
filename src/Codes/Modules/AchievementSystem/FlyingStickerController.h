#pragma once
// FlyingStickerController: the flying copy of a top-bar sticker. It is made over the top-bar
// sticker (ResetStickerToBeOverlapped: same picture, pose and bend), then flies to the middle of
// the screen while it turns, grows and curls, and shrinks into its slot of the menu page, where it
// flattens (PlayFlyingStickerAnimation). With the defaults the flight takes 2.7 s: 1.5 s to the
// centre, 0.8 s into the slot (sound 100000004 on arrival), 0.4 s of flattening; sounds
// 100000005 and 100000006 play as it leaves. As soon as it leaves it clears the UI model's
// sticker-collecting flag, so the next queued sticker may start. It runs on the unscaled clock.
#include <memory>
#include <string>

#include "MorvLib/MVCContainer/MVCContainer.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Texture.h"
#include "engine/render/deform/Modifiers.h"
#include "engine/scene/Component.h"

namespace Codes::Modules::AchievementSystem {

class FlyingStickerController : public engine::Component, public virtual MorvLib::MVCContainer::IViewController {
public:
    ENGINE_TYPE_NAME(FlyingStickerController)

    static constexpr int kLeaveSoundA = 100000005;
    static constexpr int kLeaveSoundB = 100000006;
    static constexpr int kArriveSound = 100000004;

    // The bend deformer of the sticker mesh; its object carries the mesh renderer.
    engine::Ref<engine::deform::Bend> stickerMeshBend;
    float centerToCameraDistance = 5.0f;
    float flyToCenterDuration = 1.5f;
    float flyToDestinationDuration = 0.8f;
    float startJobDelayOffset = -0.3f;  // not read
    float centerScale = 2.0f;
    float stickDuration = 0.4f;
    float bendAngleMax = -90.0f;
    float bendAngleMin = -10.0f;
    engine::Vector3 stickSelfRotate{0.0f, 60.0f, 0.0f};
    std::string texturePropertyName = "_MainTex";

    MorvLib::MVCContainer::IFrameworkContainer* Container() override;

    // Takes the texture, the world pose of the source's object, and its bend angle and region.
    void ResetStickerToBeOverlapped(const std::shared_ptr<engine::Texture>& texture, const engine::deform::Bend* source);
    // The flight into the slot (a menu sticker unit's transform); ends when the sticker has
    // flattened in it.
    engine::Task<> PlayFlyingStickerAnimation(engine::Transform& targetStickerSlot);
};

}  // namespace Codes::Modules::AchievementSystem

#pragma once
// Teenage Adam in the laundromat, the level's main actor. The vertical input makes him crouch at
// the nearest crouch zone below his ray point (down), stand up (up, while crouched) or walk to
// the nearest hamper slot (up with empty hands, down with a hamper); the interact press acts in
// the zone he crouches in (CrouchInteractCommand with the model's zone), slaps a machine while
// he walks, and does nothing while he holds a hamper. Both are ignored while he is locked (a
// slap, a coin pick-up, a back-turned interaction, the level's end) and the interact press and
// the crouch and stand-up also while the split screen animates. When a lock ends he takes the
// move input as it is held then: a stick or key held since the lock sends no move until it
// changes.
//
// The end: when his machine's countdown runs out he is locked for good; walking with no split
// animation running, "End" is sent at once; otherwise he stands up (at once, or when an opening
// split has finished) and "End" is sent when the split has closed.
#include <algorithm>
#include <vector>

#include "Codes/Levels/Common/Characters/Base/BaseAdamMainActorController.h"
#include "Codes/Levels/L048/Container/WaitForLaundryContainer.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Ref.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L048 {

namespace Container::ViewController {
class HamperItem;
}

class WaitForLaundryMainActorController : public Common::Characters::Base::BaseAdamMainActorController,
                                          public Container::WaitForLaundryContainerUser {
public:
    ENGINE_TYPE_NAME(WaitForLaundryMainActorController)
    static constexpr const char* kSkin = "Adam_Teen_WifeBeater";
    static constexpr const char* kHandsUpSkin = "Adam_Teen_WifeBeater_HandsUp";
    static constexpr const char* kBackSkin = "Adam_Teen_WifeBeater_Back";

    // Scene data.
    engine::Ref<engine::Transform> hamperContainer;
    engine::Ref<engine::Transform> raycastPoint;
    int hitBufferLength = 10;
    float slapTime = 0.4f;
    float crouchInteractDelay = 1.0f;
    float crouchInteractTime = 1.0f;
    float crouchBackInteractDelay = 1.0f;
    float crouchBackInteractTime = 1.0f;
    // Run time.
    engine::Ref<Container::ViewController::HamperItem> heldHamper;
    bool lockout = false;
    bool levelEnding = false;

    void PickupHamper(Container::ViewController::HamperItem& hamper);
    Container::ViewController::HamperItem* GetHeldHamper() const { return heldHamper.get(); }
    void PerformMove(engine::Vector2 direction) override;
    void PerformInteraction() override;

    // The T nearest below the ray point among the first hitBufferLength hits of a downward
    // ray; on equal distances the earlier hit wins. Null when none.
    template <class T>
    T* FindNearestBelow() {
        auto* origin = raycastPoint.get();
        if (!origin) return nullptr;
        const auto o = origin->position();
        auto hits = engine::Physics2D::RaycastAll({o.x, o.y}, {0, -1});
        const int count = std::min(static_cast<int>(hits.size()), hitBufferLength);
        T* best = nullptr;
        float bestDistance = 0.0f;
        for (int i = 0; i < count; ++i) {
            auto* collider = hits[static_cast<size_t>(i)].collider.get();
            if (!collider) continue;
            auto* candidate = collider->gameObject().template GetComponent<T>();
            if (!candidate) continue;
            const float d = (candidate->transform().position() - o).magnitude();
            if (!best || d < bestDistance) {
                best = candidate;
                bestDistance = d;
            }
        }
        return best;
    }

    bool IsSplitAnimating() const;
    void StandUp();

protected:
    void InitActor() override;

private:
    void CrouchAtNearestZone();
    void WalkToNearestHamperSlot();
    void OnAdamStateChanged(Container::EAdamState state);
    void OnSlap();
    void OnEndInteractionLockout();
    void EndLockout();
    engine::Vector2 HeldMove();
    void OnStartPickUpCoin();
    void OnDoBackInteractionAnim();
    void OnFinishAdamMachineTimer();
    void OnFinishCutsceneSplit(bool split);
    void PlayLater(float delay, const char* first, float then, const char* second);
    void Play(const char* clip);
    void SetSkin(const char* skin);
    void TriggerEnd();
    Container::EAdamState State() const;
    TesskUtil::Core::FluentExt::RxTimerInfo slapTimer_;
    bool hasSlapTimer_ = false;
    bool skipFirstState_ = true;
    bool listensForSplit_ = false;
};

}  // namespace Codes::Levels::L048

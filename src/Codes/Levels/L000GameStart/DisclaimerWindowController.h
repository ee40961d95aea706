#pragma once
// The disclaimer window over the start menu, shown on the first visit of a run until its confirm
// button is clicked; it then shrinks away (scale 0 in 0.25 s, InBack) and hides. Later visits in
// the same run skip it (hidden at once, the model told it is closed). The window counts as shown
// from its first start, confirmed or not. Window and button talk only through the model's
// isDisclaimerClosed and ChangeCloseDisclaimerCommand.
//
// DemoDisclaimerConfirmClickableItem: the confirm button. It grows to 1.1 while the pointer is
// over it and back to 1 when it leaves (0.1 s, scaled time); a click switches its collider off
// (no second confirmation) and closes the disclaimer. It answers the pointer only: an
// interaction through the interactable system reaches its empty click hook.
#include "Codes/Modules/AppModule/AppClickableItem.h"
#include "Codes/Levels/L000GameStart/GameStartMenuContainer.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerEvents.h"

namespace engine {
class Collider2D;
class Transform;
}  // namespace engine

namespace Codes::Levels::L000GameStart {

class DisclaimerWindowController : public GameStartMenuViewController {
public:
    ENGINE_TYPE_NAME(DisclaimerWindowController)
    static constexpr float kCloseDuration = 0.25f;


    void Start() override { SetUpDisclaimer(); }
    void SetUpDisclaimer();

    static bool hasBeenShown() { return hasBeenShown_; }
    // A new run (tests).
    static void ResetForTests() { hasBeenShown_ = false; }

private:
    void OnDisclaimerClosedChanged(bool closed);
    static inline bool hasBeenShown_ = false;
};

class DemoDisclaimerConfirmClickableItem : public Common::AppModule::AppClickableItem,
                                           public GameStartMenuContainerUser,
                                           public engine::IPointerEnterHandler,
                                           public engine::IPointerExitHandler,
                                           public engine::IPointerClickHandler {
public:
    ENGINE_TYPE_NAME(DemoDisclaimerConfirmClickableItem)
    static constexpr float kHoverScale = 1.1f;

    // Scene data: the button's visible sprite.
    engine::Ref<engine::Transform> buttonSprite;


    void Awake() override;
    void Update() override;
    void OnAppButtonClicked(const engine::RaycastHit2D&, Modules::InteractableSystem::Actors::InteractableActor* = nullptr) override {}

    void ConfirmDisclaimer();
    engine::Collider2D* itemCollider() const { return itemCollider_.get(); }
    bool isHovered() const { return isHovered_; }

    void OnPointerEnter(engine::PointerEvent& eventData) override { isHovered_ = true; }
    void OnPointerExit(engine::PointerEvent& eventData) override;
    void OnPointerClick(engine::PointerEvent& eventData) override { ConfirmDisclaimer(); }

private:
    engine::Ref<engine::Collider2D> itemCollider_;
    bool isHovered_ = false;
};

}  // namespace Codes::Levels::L000GameStart

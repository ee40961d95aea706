#pragma once
// GameStartMenuClickableItem: a start-menu button (a 2D collider under the manager's button list).
// It shows its selection circle while the model's selected button is its own value (the circle's
// "_Fill" runs 0 to 1 over 0.2 s in unscaled time), selects itself when the pointer enters it,
// and on a click (or the manager's interaction key) plays a 0.2 s press: the circle dips to 0.75
// in 0.1 s, the manager's OnMenuButtonClick runs, the circle springs back in 0.1 s (scaled time).
// A press while one plays is ignored. Its model subscription ends with the button.
//
// CommonButtonClickAnimation: a UI button shrinks to 0.95 while the pointer is held on it.
#include "Codes/Modules/AppModule/AppClickableItem.h"
#include "Codes/Levels/L000GameStart/GameStartMenuContainer.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerEvents.h"
#include "engine/tween/Tween.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace Codes::Levels::L000GameStart {

class GameStartMenuClickableItem : public Common::AppModule::AppClickableItem,
                                   public GameStartMenuContainerUser,
                                   public engine::IPointerEnterHandler,
                                   public engine::IPointerClickHandler {
public:
    ENGINE_TYPE_NAME(GameStartMenuClickableItem)
    static constexpr const char* kFillProperty = "_Fill";

    // Scene data: the selection mark, with a sprite renderer.
    engine::Ref<engine::Transform> selectedCircle;


    void Awake() override;
    void OnAppButtonClicked(const engine::RaycastHit2D& hit,
                            Modules::InteractableSystem::Actors::InteractableActor* actor = nullptr) override;

    void PressItem();
    void SetSelected(bool on);
    bool IsPressing() const { return pressSequence_.IsPlaying(); }
    engine::SpriteRenderer* selectedCircleRenderer() const { return selectedCircleRenderer_.get(); }

    void OnPointerEnter(engine::PointerEvent& eventData) override;
    void OnPointerClick(engine::PointerEvent& eventData) override;

private:
    void OnSelectedButtonChanged(EGameStartMenuButton value) { SetSelected(static_cast<int>(value) == ButtonIndex()); }
    void SubmitClick();

    engine::Ref<engine::SpriteRenderer> selectedCircleRenderer_;
    engine::Sequence pressSequence_;
};

class CommonButtonClickAnimation : public engine::Component,
                                   public engine::IPointerDownHandler,
                                   public engine::IPointerUpHandler {
public:
    ENGINE_TYPE_NAME(CommonButtonClickAnimation)
    float pressedScale = 0.95f;

    void OnPointerDown(engine::PointerEvent& eventData) override;
    void OnPointerUp(engine::PointerEvent& eventData) override;
};

}  // namespace Codes::Levels::L000GameStart

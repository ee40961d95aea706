#pragma once
// The main actors of the levels where the player moves a hand or a mouse pointer instead of the
// hero: a small object moved by a mover inside a rectangle of the screen. Every frame the local
// position is clamped into screenXRange and screenYRange (Min when below Min, else the smaller of
// the value and Max, so Min wins an inverted range); only the transform is set back, the body's
// velocity is left alone. Press and release both reach PerformInteraction; the base touches
// (HandleActorInteractions) on the press only.
//
// The pointer also shows a cursor: Arrow (cursorSprite) or Hand (handSprite). DetectHover<T>
// sets Arrow, then Hand when the hover raycast of its InteractableActor hits a collider with a T,
// and returns that T (or null); GetHoveredComponent<T> asks the same without touching the cursor.
#include <stdexcept>

#include "Codes/Levels/Common/Characters/Base/LevelMainActorController.h"
#include "Codes/Levels/Common/Characters/Mover/AbstractMoverController.h"
#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/core/Format.h"
#include "engine/time/Time.h"

namespace Codes::Levels::Common::Characters::Base {

namespace detail {
// The screen clamp of the hand and pointer actors.
void ClampLocalPosition(engine::Transform& transform, const MorvLib::Types::MinMaxFloat& xRange,
                        const MorvLib::Types::MinMaxFloat& yRange);
}  // namespace detail

class AbstractHandMainActorController : public LevelMainActorController,
                                        public virtual Modules::InputSystem::Actor::Base::IInputMoveActor,
                                        public virtual Modules::InputSystem::Actor::Base::IInputInteractionActor {
public:
    ENGINE_TYPE_NAME(AbstractHandMainActorController)

    // Scene data.
    engine::Ref<Mover::AbstractMoverController> moverController;
    engine::Ref<Modules::InteractableSystem::Actors::InteractableActor> interactableActor;
    MorvLib::Types::MinMaxFloat screenXRange;
    MorvLib::Types::MinMaxFloat screenYRange;

    // Virtual operations, in slot order.
    void OnPerformMove(engine::Vector2 direction) override { PerformMove(direction); }
    void OnCancelMove(engine::Vector2 direction) override { PerformMove(direction); }
    void OnStartPerformInteraction(bool isPressed) override { PerformInteraction(isPressed); }
    virtual void PerformInteraction(bool isPressed) {
        if (!isPressed) return;
        if (auto* actor = interactableActor.get()) actor->HandleActorInteractions();
    }
    // The screen clamp; level overrides call it.
    void Update() override { detail::ClampLocalPosition(transform(), screenXRange, screenYRange); }
    virtual void PerformMove(engine::Vector2 direction) {
        if (auto* mover = moverController.get()) mover->Move(direction);
    }

protected:
    AbstractHandMainActorController() = default;
};

class AbstractMouseMainActorController : public LevelMainActorController,
                                         public virtual Modules::InputSystem::Actor::Base::IInputMoveActor,
                                         public virtual Modules::InputSystem::Actor::Base::IInputInteractionActor {
public:
    ENGINE_TYPE_NAME(AbstractMouseMainActorController)

    enum class ECursor { Arrow = 0, Hand = 1 };

    // Scene data.
    engine::Ref<Mover::AbstractMoverController> moverController;
    engine::Ref<Modules::InteractableSystem::Actors::InteractableActor> interactableActor;
    engine::Ref<engine::Transform> handSprite;
    engine::Ref<engine::Transform> cursorSprite;
    MorvLib::Types::MinMaxFloat screenXRange;
    MorvLib::Types::MinMaxFloat screenYRange;
    ECursor cursor = ECursor::Arrow;

    ECursor Cursor() const { return cursor; }
    // Arrow shows cursorSprite and hides handSprite, Hand the other way round; another value
    // throws std::out_of_range("value").
    void SetCursor(ECursor value);

    // Virtual operations, in slot order.
    void OnPerformMove(engine::Vector2 direction) override {
        if (auto* mover = moverController.get()) mover->Move(direction);
    }
    void OnCancelMove(engine::Vector2 direction) override {
        if (auto* mover = moverController.get()) mover->Move(direction);
    }
    void OnStartPerformInteraction(bool isPressed) override { PerformInteraction(isPressed); }
    virtual void PerformInteraction(bool isPressed) {
        if (!isPressed) return;
        if (auto* actor = interactableActor.get()) actor->HandleActorInteractions();
    }
    template <class TAppClickableItem>
    TAppClickableItem* DetectHover(float deltaTime) {
        SetCursor(ECursor::Arrow);
        TAppClickableItem* item = GetHoveredComponent<TAppClickableItem>(deltaTime);
        if (item) SetCursor(ECursor::Hand);
        return item;
    }
    void Update() override { detail::ClampLocalPosition(transform(), screenXRange, screenYRange); }

protected:
    // The starting cursor: Arrow, its image shown and the hand hidden.
    void InitActor() override;

    template <class TAppClickableItem>
    TAppClickableItem* GetHoveredComponent(float) {
        auto* actor = interactableActor.get();
        if (!actor) return nullptr;
        engine::RaycastHit2D hit = actor->HoverRaycast();
        auto* collider = hit.collider.get();
        return collider ? collider->gameObject().GetComponent<TAppClickableItem>() : nullptr;
    }
    template <class TAppClickableItem>
    TAppClickableItem* GetHoveredComponent() {
        return GetHoveredComponent<TAppClickableItem>(engine::Time::deltaTime());
    }

public:
    AbstractMouseMainActorController() = default;
};
ENGINE_ENUM_NAMES(AbstractMouseMainActorController::ECursor, "Arrow", "Hand")

}  // namespace Codes::Levels::Common::Characters::Base

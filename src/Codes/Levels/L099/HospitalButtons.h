#pragma once
// The buttons at old Adam's bed, touched with the hand. The call button slides in and out
// (0.1 s each way) and at the end of it calls the doctor when none is in the room; a touch while
// it moves is dropped whole. A side button of the bed tablet acts at the touch: the mattress
// buttons step the level (Up towards Level1, where a further Up is a try beyond it; Down towards
// Level4), the TV buttons step the channel round; every side button ignores touches for
// TvSwitchTime after each channel change (and at the start).
#include "Codes/Levels/L099/Container/HospitalizedContainer.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"

namespace Codes::Levels::L099::Gameplay {

class CallDoctorButtonInteractable : public Kit::LevelInteractable<Container::HospitalizedContainer> {
public:
    ENGINE_TYPE_NAME(CallDoctorButtonInteractable)
    static constexpr float kPressTime = 0.1f;

    float buttonPressX = 0.0f;
    bool isBusy = false;
    float restX = 0.0f;

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void OnPressFinished();
};

class TabletSideButtonInteractable : public Kit::LevelInteractable<Container::HospitalizedContainer> {
public:
    ENGINE_TYPE_NAME(TabletSideButtonInteractable)
    enum class EButtonDirection { Up = 0, Down = 1 };
    enum class EButtonType { MattressLevel = 0, TvChannel = 1 };
    static constexpr float kPressTime = 0.1f;

    EButtonDirection buttonDirection = EButtonDirection::Up;
    EButtonType buttonType = EButtonType::MattressLevel;
    float pressX = 0.0f;
    float restX = 0.0f;
    bool isBusy = false;
    engine::Ref<engine::Collider2D> buttonCollider;

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void ApplyPress();
    void OnTvChannelChanged(ETvChannel channel);
};

}  // namespace Codes::Levels::L099::Gameplay

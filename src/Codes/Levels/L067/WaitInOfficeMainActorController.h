#pragma once
// Adam seated at his desk, the main actor of L067. He shares his game input with his office
// chair (which rolls and lifts under the same keys); he himself takes the interaction press and
// pulls the chair's height lever with his hand (handIK out to pullLeverTarget in
// pullLeverTime / 2, OutQuad, and back to its rest in as long, InQuad; a new press restarts from
// where the hand is). On the intro boot event he presses his computer's power button (the hand
// to turnOnComputerTarget and back, pushButtonTime / 2 each way) and then makes a fist (his
// "Adam_Fist" look: the fist shown, the open hand hidden). When Taylor's computer goes off he
// glances over: the head mirrored (local scale y -1) and turned by lookHeadRot for lookTime
// seconds (each glance its own timer). A lean event tilts him by leanRot (counter-clockwise to
// the left) and back, leanTime / 2 each way.
//
// His input follows the level state: on in Main, off in AdamComputer and TaylorComputer (a hand
// works there); Fencing, ChairGame and Rooftop leave it as it was.
#include "Codes/Levels/Common/Characters/Base/LevelMainActorController.h"
#include "Codes/Levels/L067/Container/WaitInOfficeContainer.h"
#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L067 {

class WaitInOfficeMainActorController : public Common::Characters::Base::LevelMainActorController,
                                        public Container::WaitInOfficeContainerUser,
                                        public virtual Modules::InputSystem::Actor::Base::IInputMoveActor,
                                        public virtual Modules::InputSystem::Actor::Base::IInputInteractionActor {
public:
    ENGINE_TYPE_NAME(WaitInOfficeMainActorController)
    static constexpr const char* FistSkinName = "Adam_Fist";

    // Scene data.
    engine::Ref<engine::Transform> handIK;
    engine::Ref<engine::Transform> pullLeverTarget;
    engine::Ref<engine::Transform> turnOnComputerTarget;
    engine::Ref<engine::Transform> headBone;
    // The two looks of his hand: open, and the fist of FistSkinName.
    engine::Ref<engine::GameObject> openHandLook;
    engine::Ref<engine::GameObject> fistLook;
    float pullLeverTime = 0.3f;
    float pushButtonTime = 0.4f;
    float lookHeadRot = 9.1f;
    float lookTime = 2.0f;
    float leanRot = 2.0f;
    float leanTime = 0.3f;
    engine::Vector3 handIKRestPosition;

    // Moves belong to the chair (it shares this input); Adam himself does not walk.
    void OnPerformMove(engine::Vector2) override {}
    void OnCancelMove(engine::Vector2) override {}
    void OnStartPerformInteraction(bool isPressed) override {
        if (isPressed) PerformInteraction();
    }
    void PerformInteraction() { PullLever(); }

    // The steps (public for tests).
    void OnLevelStateChanged(Container::ELevelState state);
    void OnDoIntroComputerBoot();
    void OnToggleComputerPower(bool powerOn, Container::EWorker worker);
    void PullLever();
    void Lean(bool left);
    bool FistShown() const;

protected:
    void InitActor() override;

private:
    void ResetHeadLook();
};

}  // namespace Codes::Levels::L067

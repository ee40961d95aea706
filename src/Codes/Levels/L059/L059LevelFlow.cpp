/*
 * Switches between two camera objects as the model's AdamState changes; entering the interaction
 * touches no camera itself but only sends a command, and leaves the switching to
 * OnAdamStateChanged.
 */
#include "Codes/Levels/L059/L059LevelFlow.h"

#include "MorvLib/Core/Logger/D.h"
#include "engine/core/Format.h"

namespace Codes::Levels::L059 {

using Container::EAdamState;

namespace {
// An unset camera is skipped, so a scene with just one of the two still has that one switched on
// and off.
void ShowL059Camera(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

void L059LevelFlow::InitializeOnEntry() {
    auto* model = Container::WaitSushiContainer::StartingModel();
    model->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
}

void L059LevelFlow::OnAdamStateChanged(EAdamState state) {
    MorvLib::Core::Logger::D::Info(engine::Format("L059: Adam faces {0}", state));
    if (state == EAdamState::FaceVickey) {
        ShowL059Camera(faceSushiCamera.get(), false);
        ShowL059Camera(faceVickeyCamera.get(), true);
    } else {
        ShowL059Camera(faceVickeyCamera.get(), false);
        ShowL059Camera(faceSushiCamera.get(), true);
    }
}

void L059LevelFlow::OnEnterInteractionState() {
    Container::WaitSushiContainerUser::Send<Container::Command::ChangeWaitSushiAdamStateCommand>(EAdamState::FaceSushi);
}

}  // namespace Codes::Levels::L059

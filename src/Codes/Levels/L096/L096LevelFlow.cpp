/*
 * Switches the level's cameras from two sources, the flow's states and the jet pack's changes, and
 * both end in ActivateOnlyCamera. A state switches at once, while a jet-pack change goes through
 * one shared timer slot first. InitializeOnEntry has to fill levelCameras before anything
 * switches, since ActivateOnlyCamera and LiveCamera walk that list.
 */
#include "Codes/Levels/L096/L096LevelFlow.h"

#include "MorvLib/Core/Logger/D.h"
#include "engine/scene/GameObject.h"
#include "engine/timer/Timer.h"

namespace Codes::Levels::L096 {

using MorvLib::Core::Logger::D;

void L096LevelFlow::InitializeOnEntry() {
    levelCameras = {introCamera, stairLiftCamera, jetPackCamera, endCamera};
    ActivateOnlyCamera(introCamera.get());
    Model()->IsJetPackOn.Skip(1).Subscribe(*this, [this](bool on) { OnJetPackChanged(on); });
}

void L096LevelFlow::OnStateEntered(MorvLib::FStateMachine::IState& state) {
    LevelFlow::OnStateEntered(state);
    const std::string name = state.name();
    // Any other state, such as "Introduction", leaves the live camera as it is.
    if (name == "Interaction")
        ActivateOnlyCamera(stairLiftCamera.get());
    else if (name == "End")
        ActivateOnlyCamera(endCamera.get());
}

void L096LevelFlow::ActivateOnlyCamera(engine::VirtualCamera* camera) {
    // A null argument equals none of the non-null entries, so it switches all of them off.
    for (auto& c : levelCameras)
        if (auto* vc = c.get()) vc->gameObject().SetActive(vc == camera);
    if (camera) D::Info("L096LevelFlow: camera " + camera->gameObject().name());
}

engine::VirtualCamera* L096LevelFlow::LiveCamera() const {
    for (const auto& c : levelCameras)
        if (auto* vc = c.get(); vc && vc->gameObject().activeSelf()) return vc;
    return nullptr;
}

void L096LevelFlow::OnJetPackChanged(bool on) {
    pendingCameraTimer_.Dispose();
    if (on)
        pendingCameraTimer_ = engine::AttachTimer(*this, kJetPackCameraDelay, [this] { ShowJetPackCamera(); });
    else
        pendingCameraTimer_ = engine::AttachTimer(*this, kStairLiftCameraDelay, [this] { ShowStairLiftCamera(); });
}

void L096LevelFlow::ShowStairLiftCamera() { ActivateOnlyCamera(stairLiftCamera.get()); }

void L096LevelFlow::ShowJetPackCamera() { ActivateOnlyCamera(jetPackCamera.get()); }

}  // namespace Codes::Levels::L096

/*
 * Switches level cameras in answer to container events: minigame opens advance through a list,
 * while the scratch-card camera simply mirrors its view.
 */
#include "Codes/Levels/L071/L071LevelFlow.h"

#include "engine/scene/GameObject.h"

namespace Codes::Levels::L071 {

using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using namespace Container::Event;

void L071LevelFlow::InitializeOnEntry() {
    // The registration helper takes the container-user side of this object, so the cast picks that
    // base out of the two.
    auto& user = static_cast<Container::NewYearResolutionContainerUser&>(*this);
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        user, SimpleEvent<NotifyToggleResolutionMiniGameArgs>::Create(
                  this, [this](Sender, const NotifyToggleResolutionMiniGameArgs& a) { OnToggleResolutionMiniGame(a.isOpen); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        user, SimpleEvent<NotifyToggleScratchCardViewArgs>::Create(
                  this, [this](Sender, const NotifyToggleScratchCardViewArgs& a) { OnToggleScratchCardView(a.isShown); }));
    for (auto& cam : miniGameCams)
        if (auto* c = cam.get()) c->gameObject().SetActive(false);
}

void L071LevelFlow::OnToggleResolutionMiniGame(bool isOpen) {
    // A close is ignored, which leaves the current camera on until the next open.
    if (!isOpen) return;
    // Opens beyond the list change nothing: with 3 cameras, a fourth open keeps the third one
    // showing.
    if (nextMiniGameCamIndex >= static_cast<int>(miniGameCams.size())) return;
    if (auto* cam = miniGameCams[static_cast<std::size_t>(nextMiniGameCamIndex)].get()) cam->gameObject().SetActive(true);
    // Advances even past an empty entry, so later opens still match their own cameras.
    ++nextMiniGameCamIndex;
}

void L071LevelFlow::OnToggleScratchCardView(bool isShown) {
    if (auto* cam = scratchCardCam.get()) cam->gameObject().SetActive(isShown);
}

}  // namespace Codes::Levels::L071

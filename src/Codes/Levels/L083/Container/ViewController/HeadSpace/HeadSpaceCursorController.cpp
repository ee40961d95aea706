#include "Codes/Levels/L083/Container/ViewController/HeadSpace/HeadSpaceCursorController.h"

#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/MVCContainer.h"

namespace Codes::Levels::L083::Container::ViewController::HeadSpace {

using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;

void HeadSpaceCursorController::Start() {
    if (auto* model = WaitForScoldingContainer::StartingModel())
        model->adamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyClickHeadSpaceCursorArgs>::Create(this, [this](Sender, const Event::NotifyClickHeadSpaceCursorArgs&) {
            OnClickHeadSpaceCursor();
        }));
}

void HeadSpaceCursorController::OnAdamStateChanged(EAdamState state) {
    if (CheckedAdamState(state) != EAdamState::InHeadSpace || warned_) return;
    warned_ = true;
    MorvLib::Core::Logger::D::Warning("L083: the head-space puzzle is not built yet: a click in the head space takes its exit");
}

void HeadSpaceCursorController::OnClickHeadSpaceCursor() {
    auto* model = Model();
    if (!model || model->adamState.Value() != EAdamState::InHeadSpace) return;
    Send<Command::SwitchAdamStateCommand>(EAdamState::Crawling);
}

}  // namespace Codes::Levels::L083::Container::ViewController::HeadSpace

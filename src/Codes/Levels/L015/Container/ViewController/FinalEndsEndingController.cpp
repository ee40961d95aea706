#include "Codes/Levels/L015/Container/ViewController/FinalEndsEndingController.h"

#include "Codes/FlowMachine/BaseStateMainFlow.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Modules/GameManager.h"
#include "MorvLib/Core/Logger/D.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"

namespace Codes::Levels::L015::Container::ViewController {

using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using TesskUtil::Core::FluentExt::RxTimerExtension;

void FinalEndsEndingController::Start() {
    if (auto* t = teacher.get()) {
        t->onHandOutEnded.AddListener(*this, [this] { EndLevel(); });
        // Her hand-out may have ended before this started (no desk left to serve on her first
        // frame): its signal is gone, so the level ends now.
        if (t->HandOutEnded()) EndLevel();
    }
    if (auto* model = ExamModel()) {
        model->TeacherState.Subscribe(*this, [this](ETeacherState state) {
            if (state != ETeacherState::Scold) return;
            D::Log("The teacher scolds Adam");
            RxTimerExtension::AttachRxTimer(*this, scoldEndDelay, [this] { EndLevel(); });
        });
    }
}

void FinalEndsEndingController::EndLevel() {
    // Once the level's container is gone there is no level left to end.
    if (ended_ || !ExamModel()) return;
    ended_ = true;
    D::Log("The exam is over");
    auto* manager = Modules::GameManager::InstanceOrNull();
    auto* flow = manager ? manager->GetCurrentFlow() : nullptr;
    ModelViewControllerExtension::SendCommand(*this, Common::FrameworkContainer::TriggerStateCommand("End", flow));
}

}  // namespace Codes::Levels::L015::Container::ViewController

#pragma once
// LevelTimerCommand: starts, stops or reads a level's record timer; nothing without a
// controller, or for a value that is no operation.
#include "Codes/Levels/Common/FrameworkContainer/Interfaces.h"
#include "MorvLib/MVCContainer/MVCContainer.h"

namespace Codes::Levels::Common::FrameworkContainer {

class LevelTimerCommand : public MorvLib::MVCContainer::AbstractCommand {
public:
    LevelTimerCommand(Command::IRecordTimerController* recordTimerController, RecordTimerOperation operation)
        : _recordTimerController(recordTimerController), _operation(operation) {}

protected:
    void OnExecute() override {
        if (!_recordTimerController) return;
        switch (_operation) {
            case RecordTimerOperation::Start: _recordTimerController->StartRecordTime(); break;
            case RecordTimerOperation::Stop: _recordTimerController->StopRecordTime(); break;
            case RecordTimerOperation::GetRecordTime: (void)_recordTimerController->GetRecordTime(); break;
            default: break;
        }
    }

private:
    Command::IRecordTimerController* _recordTimerController;
    RecordTimerOperation _operation;
};

}  // namespace Codes::Levels::Common::FrameworkContainer

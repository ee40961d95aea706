#pragma once
// TickGameCommand: hands a tick worker the frame's delta time; nothing without a worker.
#include "Codes/Levels/Common/FrameworkContainer/Interfaces.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "engine/time/Time.h"

namespace Codes::Levels::Common::FrameworkContainer {

class TickGameCommand : public MorvLib::MVCContainer::AbstractCommand {
public:
    explicit TickGameCommand(Interface::IGameTickWorker* gameTickWorker) : _gameTickWorker(gameTickWorker) {}

protected:
    void OnExecute() override {
        if (_gameTickWorker) _gameTickWorker->OnGameTick(engine::Time::deltaTime());
    }

private:
    Interface::IGameTickWorker* _gameTickWorker;
};

}  // namespace Codes::Levels::Common::FrameworkContainer

#pragma once
// The fireworks level loaded for a case (with a step of the case's own before its first frame,
// if given): its model, and commands sent through its container.
#include <functional>

#include "Codes/Levels/L062/Container/WaitForFireworksContainer.h"
#include "Codes/Levels/LevelScenarioFixture.h"

namespace Tests::Levels::L062 {

class L062Fixture : public Tests::Levels::LevelScenarioFixture {
protected:
    void Load(const std::function<void()>& before = {}) {
        if (before) LoadLevel("L062", before);
        else LoadLevel("L062");
    }
    template <class C>
    void Send(C&& command) {
        Codes::Levels::L062::Container::WaitForFireworksContainer::Container()->SendCommand(command);
    }
    Codes::Levels::L062::Container::Model::WaitForFireworksModel& M() {
        return *Codes::Levels::L062::Container::WaitForFireworksContainer::LiveModel();
    }
};

}  // namespace Tests::Levels::L062

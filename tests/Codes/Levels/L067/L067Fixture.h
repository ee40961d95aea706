#pragma once
// The office desk level loaded for a case: its model, and commands sent through a component of
// the level, as the level's own are.
#include <string>
#include <utility>

#include "Codes/Levels/L067/Container/ViewController/ComputerControllers.h"
#include "Codes/Levels/L067/Container/WaitInOfficeContainer.h"
#include "Codes/Levels/LevelScenarioFixture.h"

namespace Tests::Levels::L067 {

class L067Fixture : public Tests::Levels::LevelScenarioFixture {
protected:
    void SetUp() override {
        LevelScenarioFixture::SetUp();
        LoadLevel("L067");
    }
    Codes::Levels::L067::Container::Model::WaitInOfficeModel& M() {
        return *Codes::Levels::L067::Container::WaitInOfficeContainer::LiveModel();
    }
    template <class TCommand, class... Args>
    void Send(Args&&... args) {
        Find<Codes::Levels::L067::Container::ViewController::AdamComputerScreenController>().Send<TCommand>(
            std::forward<Args>(args)...);
    }
    void SetState(Codes::Levels::L067::Container::ELevelState s) {
        Send<Codes::Levels::L067::Container::Command::SwitchLevelStateCommand>(s);
    }
    int Count(const std::string& fragment) const { return static_cast<int>(LinesWith(fragment).size()); }
};

}  // namespace Tests::Levels::L067

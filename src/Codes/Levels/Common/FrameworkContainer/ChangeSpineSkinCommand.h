#pragma once
// ChangeSpineSkinCommand: sends ChangeSpineSkinEventArgs(skinName) through the container, with
// the command as the sender.
#include <string>
#include <utility>

#include "MorvLib/MVCContainer/MVCContainer.h"

namespace Codes::Levels::Common::FrameworkContainer {

class ChangeSpineSkinCommand : public MorvLib::MVCContainer::AbstractCommand {
public:
    explicit ChangeSpineSkinCommand(std::string skinName) : _skinName(std::move(skinName)) {}

protected:
    void OnExecute() override;

private:
    std::string _skinName;
};

}  // namespace Codes::Levels::Common::FrameworkContainer

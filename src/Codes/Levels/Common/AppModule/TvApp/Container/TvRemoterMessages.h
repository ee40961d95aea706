#pragma once
// The remote's press on its way through the level's container: the button sends
// PressTvRemoterCommand, whose execution sends OnTvRemoterButtonArgs at once; the TV manager
// listens for it.
#include "Codes/Levels/Common/AppModule/TvApp/TvControllerButtonType.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"

namespace Codes::Levels::Common::AppModule::TvApp::Container {

class OnTvRemoterButtonArgs : public MorvLib::Module::SimpleEvent::SimpleEventArgs {
public:
    explicit OnTvRemoterButtonArgs(TvControllerButtonType buttonType) : buttonType(buttonType) {}
    TvControllerButtonType buttonType;
};

class PressTvRemoterCommand : public MorvLib::MVCContainer::AbstractCommand {
public:
    explicit PressTvRemoterCommand(TvControllerButtonType buttonType) : buttonType(buttonType) {}
    TvControllerButtonType buttonType;

protected:
    void OnExecute() override {
        MorvLib::MVCContainer::ModelViewControllerExtension::SendEvent(*this, this, OnTvRemoterButtonArgs(buttonType));
    }
};

}  // namespace Codes::Levels::Common::AppModule::TvApp::Container

#pragma once
// ClickAppButtonCommand: broadcasts a click of button `buttonIndex` of app `appKey` to the level's
// container as NotifyClickAppButtonWithIndexArgs, synchronously; a negative index sends nothing.
// AppModule: the container module a level container can register (its set-up does nothing).
#include "Codes/Modules/AppModule/AppPage.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"

namespace Codes::Levels::Common::AppModule {

class NotifyClickAppButtonWithIndexArgs : public MorvLib::Module::SimpleEvent::SimpleEventArgs {
public:
    NotifyClickAppButtonWithIndexArgs(PageKey appKey, int buttonIndex) : appKey(appKey), buttonIndex(buttonIndex) {}
    PageKey appKey;
    int buttonIndex;
};

class ClickAppButtonCommand : public MorvLib::MVCContainer::AbstractCommand {
public:
    ClickAppButtonCommand(PageKey appKey, int buttonIndex) : appKey(appKey), buttonIndex(buttonIndex) {}
    PageKey appKey;
    int buttonIndex;

protected:
    void OnExecute() override {
        if (buttonIndex < 0) return;
        MorvLib::MVCContainer::ModelViewControllerExtension::SendEvent(
            *this, this, NotifyClickAppButtonWithIndexArgs(appKey, buttonIndex));
    }
};

class AppModule : public MorvLib::MVCContainer::AbstractModule {
protected:
    void OnInit() override {}
};

}  // namespace Codes::Levels::Common::AppModule

#pragma once
// A TV channel: an app page that is also a view of its level's container (each level's page
// names its container).
#include "Codes/Modules/AppModule/AppPage.h"
#include "MorvLib/MVCContainer/MVCContainer.h"

namespace Codes::Levels::Common::AppModule::TvApp {

class AbstractTvAppPage : public AppPage, public MorvLib::MVCContainer::IViewController {
public:
    MorvLib::MVCContainer::IFrameworkContainer* Container() override = 0;
};

}  // namespace Codes::Levels::Common::AppModule::TvApp

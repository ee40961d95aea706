/*
 * Lets every stored operation reach the level's container, through which it finds the module.
 */
#include "Codes/Levels/L068/Container/WaitForPhotoShopContainer.h"

namespace Codes::Levels::L068::PhotoShopApp::CommandQueue {

Mvc::IFrameworkContainer* AbstractPhotoShopCommand::Container() { return Container::WaitForPhotoShopContainer::Container(); }

}  // namespace Codes::Levels::L068::PhotoShopApp::CommandQueue

#pragma once
// The pattern of a level's container code. A new level copies this pair under its own name
// (L0NNContainer, L0NNViewController): the container attaches the level's models in Init, and
// the view-controller base hands every view controller of the level that one container.
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "engine/scene/Component.h"

namespace Codes::Levels::LXXX::Container {

class XXXContainer : public MorvLib::MVCContainer::AbstractGameContainer<XXXContainer> {
public:
    // A real level attaches its models here.
    void Init() override {}
};

class XXXViewController : public engine::Component, public MorvLib::MVCContainer::IViewController {
public:
    ENGINE_TYPE_NAME(XXXViewController)
    MorvLib::MVCContainer::IFrameworkContainer* Container() override { return XXXContainer::Container(); }
};

}  // namespace Codes::Levels::LXXX::Container

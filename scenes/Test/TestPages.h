#pragma once
// The test pages "L901" and "L902": two small levels built the way every level scene is for the
// page transition (a root named like the scene with its "VcamGroup", a "Level Main Camera"
// tagged "MainCamera" with a brain and a frame group, a sub-camera drawing a render-texture
// source into a texture that a render-texture user shows), and "TestWiringLevel", a level whose
// 20 components each wire themselves to the level flow. The transition tests play them.
#include <memory>

#include "Codes/FlowMachine/BaseStateMainFlow.h"
#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/Common/Characters/Base/LevelMainActorController.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"

namespace Scenes::TestPages {

// A page's flow: the five level states, "Introduction" moving on to "Interaction".
template <class TContainer>
class PageFlow : public Codes::FlowMachine::BaseStateMainFlow {
public:
    MorvLib::MVCContainer::IFrameworkContainer* Container() override { return TContainer::Container(); }
    void OnDestroy() override { TContainer::Container()->Clear(); }
};

class L901Container : public MorvLib::MVCContainer::AbstractGameContainer<L901Container> {
public:
    void Init() override {}
};
class L902Container : public MorvLib::MVCContainer::AbstractGameContainer<L902Container> {
public:
    void Init() override {}
};
class L901Flow : public PageFlow<L901Container> {
public:
    ENGINE_TYPE_NAME(L901Flow)
};
class L902Flow : public PageFlow<L902Container> {
public:
    ENGINE_TYPE_NAME(L902Flow)
};

// Counts the flow's "Introduction" entries and keeps the frame of the last one.
class IntroductionProbe : public engine::Component {
public:
    ENGINE_TYPE_NAME(IntroductionProbe)
    int introductions = 0;
    int introductionFrame = -1;
    float introductionTime = -1;
    void Start() override;
};

// "L901" turns the page to "L902" `turnAfterSeconds` after it starts (below 0: never). Only the
// scene run by hand sets it.
class PageTurnDemo : public engine::Component {
public:
    ENGINE_TYPE_NAME(PageTurnDemo)
    float turnAfterSeconds = -1.0f;
    void Start() override;
};

// The texture both pages' sub-cameras draw into, as levels share texture assets.
std::shared_ptr<engine::RenderTexture> SharedPageTexture();

// ---- "TestWiringLevel" ----

class WiringLevelContainer : public MorvLib::MVCContainer::AbstractGameContainer<WiringLevelContainer> {
public:
    void Init() override {}
};

class WiringLevelFlow : public Codes::FlowMachine::LevelFlow<Codes::Levels::Common::Characters::Base::LevelMainActorController> {
public:
    ENGINE_TYPE_NAME(WiringLevelFlow)
    static constexpr int kLevelId = 19903;
    static constexpr int kComponents = 20;
    MorvLib::MVCContainer::IFrameworkContainer* Container() override { return WiringLevelContainer::Container(); }

protected:
    void InitializeOnEntry() override {}
};

// Queues itself for wiring when it wakes; counts the "Introduction" entries it is told of.
class WiredProp : public engine::Component, public Codes::FlowMachine::IOnIntroductionEnter {
public:
    ENGINE_TYPE_NAME(WiredProp)
    int introductions = 0;
    void Awake() override { Codes::FlowMachine::BaseStateMainFlow::AddThisToLevelFlow(this); }
    void OnIntroductionEnter() override { ++introductions; }
};

}  // namespace Scenes::TestPages

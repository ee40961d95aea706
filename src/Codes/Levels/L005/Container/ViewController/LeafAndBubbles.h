#pragma once
// LeafController: the kappa's leaf. Adam can hold it over his head as a shelter; when it reaches
// an edge area, or Adam lets go of it, it is blown away: the sprite flies to `targetTransform`
// (x speed-based, y timed, both InCubic) spinning clockwise, its shadow follows in x and changes
// size with the leaf's angle and height, and at the end of the horizontal flight both hide.
//
// BubbleController: a bubble of several parts that pops up (OutBack) and shrinks away (InCubic).
#include <vector>

#include "Codes/Levels/L005/Container/WaitRainStopContainer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L005::Container::ViewController {

class LeafController : public WaitRainStopViewController, public IOnReachEdge {
public:
    ENGINE_TYPE_NAME(LeafController)

    // Scene data.
    engine::Ref<engine::Transform> targetTransform;
    engine::Ref<engine::Transform> leafContainer;
    engine::Ref<engine::Transform> leafSpriteTransform;
    engine::Ref<engine::Transform> leafShadowTransform;
    float horizontalBlowSpeed = 25.0f;
    float verticalBlowTime = 1.0f;
    float rotationSpeed = 5.0f;
    float verticalLeafShadowScaleX = 0.0f;
    float maxHeightShadowScaleMultiplier = 0.0f;
    bool blowing = false;

    engine::Transform* GetLeafShadowTransform() const { return leafShadowTransform.get(); }
    void OnReachEdge() override;

    void Start() override;
    void Update() override;
    // The shadow's scale for the sprite's present angle and height (public for tests).
    void UpdateShadow();

private:
    void OnBlowComplete();
    float leafStartY_ = 0.0f;
    engine::Vector3 shadowStartScale_{1, 1, 1};
};

class BubbleController : public engine::Component {
public:
    ENGINE_TYPE_NAME(BubbleController)

    std::vector<engine::Ref<engine::Transform>> bubbleParts;
    float tweenSpeed = 0.2f;

    void Start() override;
    void ShowBubble();
    void HideBubble();

private:
    void KillPartTweens();
    std::vector<engine::Vector3> partScales_;
    bool started_ = false;
};

}  // namespace Codes::Levels::L005::Container::ViewController

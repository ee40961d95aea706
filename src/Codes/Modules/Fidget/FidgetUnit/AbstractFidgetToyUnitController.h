#pragma once
// The base of a fidget toy's component. When it starts it fetches its toy's data item and saved
// record from the FidgetSystem (the record is the system's; the unit changes it in place), counts
// points, marks the toy broken when the points reach the maximum and saves every record after each
// change, and closes the panel (through the UI module) when the toy is left alone long enough.
//
// A unit whose toyKey is not one of the system's toys is refused when it starts: an error names
// the key and the object, and the unit takes no taps or holds and never closes the panel.
#include <functional>
#include <memory>
#include <string>

#include "Codes/Modules/Fidget/FidgetUnit/IFidgetToyHandler.h"
#include "Codes/Modules/Fidget/Core/FidgetToyDataItem.h"
#include "Codes/Modules/Fidget/Core/FidgetToyState.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace Codes::Modules::UISystem {
class UISystemModel;
}

namespace Codes::Modules::Fidget::FidgetUnit {

class AbstractFidgetToyUnitController : public engine::Component,
                                        public IFidgetToyHandler,
                                        public MorvLib::MVCContainer::IViewController {
public:
    ENGINE_TYPE_NAME(AbstractFidgetToyUnitController)

    std::string toyKey;
    std::shared_ptr<Core::FidgetToyDataItem> toyInfo;
    std::shared_ptr<Core::FidgetToyState> toyState;

    MorvLib::MVCContainer::IFrameworkContainer* Container() override;

    // 0 without data or record; else playedCount / maxHitCount (may pass 1).
    float GetNormalizedProgress() override;

    void Start() override;

    // Fetches data and record of toyKey; false (with an error) when the system has no such toy.
    bool RefreshToy();
    // Whether the unit holds its data and record (the system passes it taps only then).
    bool HasToyData() const { return toyInfo && toyState; }
    void CheckBrokenAndSave();
    void CloseWhenIdle();
    bool IsPanelOpen();
    UISystem::UISystemModel* uiModel();

protected:
    virtual void OnBreaking();
    virtual void OnInitialized() {}
    // Subscribes `tick` to the per-frame stream while the panel is open.
    void EveryFrameWhilePanelOpen(std::function<void()> tick);
    // playedCount += pointsValuePerHit, then the tap log line and CheckBrokenAndSave.
    void AddPoints();
    void LogUnbox();
};

// A press-only button toy with a shake, a press animation and a sound; idles on real time.
class FidgetToyButton : public AbstractFidgetToyUnitController {
public:
    ENGINE_TYPE_NAME(FidgetToyButton)
    static constexpr int kPressSoundId = 100000003;
    engine::Ref<engine::RectTransform> buttonRoot;
    engine::Ref<engine::Transform> buttonTop;
    float buttonDownY = -0.2f;
    float buttonUpY = 0.37f;
    float pressDuration = 0.2f;
    float idleTime = 0.0f;
    engine::Vector3 rootRestPosition;
    engine::Quaternion rootRestRotation;

    void OnTapToy(bool pressed) override;
    void WhilePressingToy(float) override {}
    bool CheckIfDisappear() override { return idleTime > 1.0f; }
    bool CheckIfBroken() override;
    void OnDisappearing() override { idleTime = 0.0f; }
    void OnUnBox() override;

protected:
    void OnInitialized() override;
};

// The same counting as the button, without animation; idles on game time.
class ButtonToyToyUnit : public AbstractFidgetToyUnitController {
public:
    ENGINE_TYPE_NAME(ButtonToyToyUnit)
    float idleTime = 0.0f;

    void OnTapToy(bool pressed) override;
    void WhilePressingToy(float) override {}
    bool CheckIfDisappear() override { return idleTime > 1.0f; }
    bool CheckIfBroken() override;
    void OnDisappearing() override { idleTime = 0.0f; }
    void OnUnBox() override;

protected:
    void OnInitialized() override;
};

// A bubble that pops every half second of continuous hold; idles on game time.
class BubbleToyToyUnit : public AbstractFidgetToyUnitController {
public:
    ENGINE_TYPE_NAME(BubbleToyToyUnit)
    float idleTime = 0.0f;
    float holdTime = 0.0f;

    void OnTapToy(bool pressed) override;
    void WhilePressingToy(float deltaTime) override;
    bool CheckIfDisappear() override { return idleTime > 2.0f; }
    bool CheckIfBroken() override;
    void OnDisappearing() override { idleTime = 0.0f; }
    void OnUnBox() override;

protected:
    void OnInitialized() override;
};

}  // namespace Codes::Modules::Fidget::FidgetUnit

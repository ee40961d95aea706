#pragma once
// The three service counters (0, 1, 2) of the office and their head-up screens.
//
// InServiceManager is the counters' clock. A counter that calls waits 5 s and sends for a
// customer, who walks from an exit to the line in front of the counters and up to the counter;
// on arrival it is served (Processing) for a time drawn from its counter's range, then walks out
// to an exit chosen afresh while the counter calls the next number. A call of a number up to 85
// goes unanswered one time in ten (noOneComeProbability): after 20 s the counter calls the next
// number and every screen shows "No One Comes". From 88 on counters 0 and 2 keep their customers;
// counter 1 calls 89 and then waits for Adam.
//
// The counters' scene data is checked when the manager starts: each per-counter list must hold
// three entries and there must be an exit; otherwise an error says what is missing and the
// counters stand still. A counter set as Processing without a customer is logged and starts
// calling instead. Exits are taken as world positions and turned into the manager's space, so
// the walks hold wherever the manager stands.
//
// The customers are copies of the template made when the manager starts, two a counter (a
// counter's next customer may set out while the last one walks out), and reused: a customer
// who reaches its exit is switched off with its outfit back in its list, and the next call takes
// one that is off. Only a scene whose walks outlast that makes another copy.
//
// HeadupScreenViewController is one counter's screen and clerk: it shows the number its counter
// calls and, while calling, turns the clerk to the screen and beeps; while serving, the clerk
// turns back and talks.
#include <memory>
#include <vector>

#include "Codes/Levels/L072/Container/WaitInDMVContainer.h"
#include "Codes/Levels/L072/Gameplay/CustomerInServiceControl.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "engine/text/WorldText.h"

namespace Codes::Levels::L072::Audio {
class L072SoundControl;
}

namespace Codes::Levels::L072::Container::ViewController {

class InServiceManager : public WaitInDMVViewController {
public:
    ENGINE_TYPE_NAME(InServiceManager)
    static constexpr int kCounters = 3;

    // Scene data.
    std::shared_ptr<engine::Prefab> customerInServiceTemplate;
    engine::Ref<engine::Transform> readyToGetInSlotYRef;
    std::vector<engine::Ref<Gameplay::CustomerInServiceControl>> customers;
    std::vector<engine::Ref<engine::Transform>> outSlots;
    std::vector<engine::Ref<engine::Transform>> counterSlots;
    std::vector<float> countersTimeMin;
    std::vector<float> countersTimeMax;
    std::vector<float> countersTimeLimit;
    std::vector<float> countersTimeCurrent;
    std::vector<CounterStatus> counterStatusList;
    std::vector<bool> willCounterHaveCustomer;
    float noOneComeProbability = 0.1f;

    const float noOneComesWaitTime = 20.0f;
    const float customerSpawnDelay = 5.0f;
    const int finalCallNumber = 89;

    void Start() override;
    // One frame of the counters (public for tests, which step it with their own times).
    void UpdateCounters(float deltaTime);
    bool IsRunning() const { return valid; }
    // The customers made so far (for tests).
    int CustomersMade() const { return static_cast<int>(customerPool.size()); }

private:
    bool Validate();
    void DecideNextCustomer(int i);
    void CallNextNumber(int i);
    void SpawnCustomer(int i);
    void OnCustomerArrived(int i);
    void SendCustomerAway(int i);
    engine::Vector3 GetRandomOutSlotPosition();
    float ReadyLineY() const;
    Gameplay::CustomerInServiceControl* MakeCustomer();
    Gameplay::CustomerInServiceControl* TakeCustomer();

    Model::WaitInDMVModel* model = nullptr;
    std::vector<engine::Vector3> counterSlotPositions;
    std::vector<engine::Ref<Gameplay::CustomerInServiceControl>> customerPool;
    bool valid = false;
};

class HeadupScreenViewController : public WaitInDMVViewController {
public:
    ENGINE_TYPE_NAME(HeadupScreenViewController)

    // Scene data.
    engine::Ref<engine::WorldText> currentNumber;
    engine::Ref<engine::Transform> clerk;
    engine::Ref<engine::Transform> clerkCallingPositionReference;
    engine::Ref<engine::Transform> talkingEffect;
    engine::Ref<engine::Animator> screenAnimator;
    engine::Ref<engine::Animator> clerkAnimator;
    int screenIndex = 0;

    void Start() override;
    void OnHeadupScreenChange(const Event::NotifyHeadupScreenChangeArgs& args);
    void OnNoOneComes();

private:
    void ShowCalling();
    void ShowProcessing();

    engine::Vector3 callingLocalPosition;
    engine::Vector3 callingLocalEulerAngles;
    engine::Vector3 restLocalPosition;
    engine::Vector3 restLocalEulerAngles;
    engine::Ref<Audio::L072SoundControl> soundControl;
};

}  // namespace Codes::Levels::L072::Container::ViewController

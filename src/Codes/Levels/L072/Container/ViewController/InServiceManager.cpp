/*
 * Runs the counters as a small state machine stepped once a frame, and shows a counter's state on
 * its screen. UpdateCounters adds the frame's time to the counter's clock and compares it with a
 * limit that depends on the state: calling with a customer due, calling unanswered, or serving.
 * The call number is shared through the model, so one counter's call affects what the others do.
 * Customers come from a pool in which an inactive object is a free one. The screens hold no link
 * to the manager; they react to notifications and pick out their own by index.
 */
#include "Codes/Levels/L072/Container/ViewController/InServiceManager.h"

#include <string>

#include "Codes/Levels/L072/Audio/L072SoundControl.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/core/Random.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L072::Container::ViewController {

using MorvLib::Core::Logger::D;
namespace Command = Container::Command;
namespace tween = engine::tween;

namespace {
// Hashed once at load. "Calling" and "Talk" are set as bools and "No One Comes" as a trigger, so
// the animators need parameters of those kinds.
const int kCallingHash = engine::Animator::StringToHash("Calling");
const int kNoOneComesHash = engine::Animator::StringToHash("No One Comes");
const int kTalkHash = engine::Animator::StringToHash("Talk");
}  // namespace

void InServiceManager::Start() {
    model = WaitInDMVContainer::StartingModel();
    // Must come before anything that indexes the lists or copies the template; on failure no
    // update is subscribed.
    valid = Validate();
    if (!valid) return;
    // A missing slot still adds a default position, which keeps the indexes in step with the
    // counters.
    for (auto& slot : counterSlots) counterSlotPositions.push_back(slot ? slot->localPosition() : engine::Vector3{});
    customerPool.reserve(4 * kCounters);
    for (int n = 0; n < 2 * kCounters; ++n) MakeCustomer();
    engine::EveryUpdate(*this).Subscribe(*this, [this](engine::Unit) { UpdateCounters(engine::Time::deltaTime()); });
}

bool InServiceManager::Validate() {
    const auto lacks = [](const char* list, std::size_t size) {
        if (size == kCounters) return false;
        D::Err(engine::Format("L072: the counters need three entries in {0}, the scene gives {1}; the counters stand still", list, size));
        return true;
    };
    // The single | evaluates every call, so all the lists of the wrong size are logged in one run;
    // || would stop at the first.
    bool bad = lacks("customers", customers.size()) | lacks("counterSlots", counterSlots.size()) |
               lacks("countersTimeMin", countersTimeMin.size()) | lacks("countersTimeMax", countersTimeMax.size()) |
               lacks("countersTimeLimit", countersTimeLimit.size()) | lacks("countersTimeCurrent", countersTimeCurrent.size()) |
               lacks("counterStatusList", counterStatusList.size()) | lacks("willCounterHaveCustomer", willCounterHaveCustomer.size());
    bool exit = false;
    for (auto& slot : outSlots) exit = exit || slot.get() != nullptr;
    if (!exit) {
        D::Err("L072: the counters need at least one exit in outSlots; the counters stand still");
        bad = true;
    }
    if (!customerInServiceTemplate) {
        D::Err("L072: the counters have no customer template; the counters stand still");
        bad = true;
    }
    if (bad) return false;
    for (int i = 0; i < kCounters; ++i) {
        if (counterStatusList[i] == CounterStatus::Processing && !customers[i]) {
            D::Err(engine::Format("L072: counter {0} is set as serving but has no customer; it starts calling", i));
            counterStatusList[i] = CounterStatus::Calling;
        }
    }
    return true;
}

void InServiceManager::UpdateCounters(float deltaTime) {
    // Callers can step this directly, so it checks again that Start ran and the scene data passed.
    if (!valid || !model) return;
    for (int i = 0; i < kCounters; ++i) {
        countersTimeCurrent[i] += deltaTime;
        if (counterStatusList[i] == CounterStatus::Processing) {
            // From number 88 on (89 - 1) the clocks of counters 0 and 2 are held at zero while
            // they serve, so their time limit is not reached. Counter 1 is left out because it
            // still has to finish and call 89.
            if (i != 1 && model->CallNumber.Value() >= finalCallNumber - 1) countersTimeCurrent[i] = 0;
            if (countersTimeCurrent[i] <= countersTimeLimit[i]) continue;
            // The order matters: the customer is sent off while the slot still holds it, the next
            // answer is decided from the number before it goes up, and the slot is emptied last so
            // that SpawnCustomer can fill it.
            SendCustomerAway(i);
            DecideNextCustomer(i);
            CallNextNumber(i);
            customers[i] = nullptr;
            continue;
        }
        // With the clock held at zero, neither the 5 second nor the 20 second wait can run out, so
        // no customer is sent to this counter.
        if (i == 1 && model->CallNumber.Value() == finalCallNumber) {
            countersTimeCurrent[1] = 0;
            continue;
        }
        if (!willCounterHaveCustomer[i]) {
            if (countersTimeCurrent[i] <= noOneComesWaitTime) continue;
            countersTimeCurrent[i] = 0;
            DecideNextCustomer(i);
            // Read once before the commands, so the model and the screen are given the same
            // number.
            const int n = model->CallNumber.Value();
            Send<Command::ChangeCallNumberCommand>(n + 1);
            Send<Command::ChangeHeadupScreenOperationCommand>(OperationStatus::Calling, n + 1, true, i);
            Send<Command::NoOneComesCommand>();
            continue;
        }
        // The slot is filled as soon as the customer sets out, while the status is still Calling;
        // the second test stops another one from being sent during the walk.
        if (countersTimeCurrent[i] > customerSpawnDelay && !customers[i]) SpawnCustomer(i);
    }
}

void InServiceManager::DecideNextCustomer(int i) {
    // This runs before the number goes up, so it decides for the next call. At 84 the test 84 > 84
    // fails and call 85 may go unanswered; at 85 it holds and call 86 gets a customer.
    if (model->CallNumber.Value() > finalCallNumber - 5)
        willCounterHaveCustomer[i] = true;
    else
        willCounterHaveCustomer[i] = engine::Random::value() >= noOneComeProbability;
}

void InServiceManager::CallNextNumber(int i) {
    countersTimeCurrent[i] = 0;
    // Drawn at the call but compared only while serving, after OnCustomerArrived has set the clock
    // back to zero.
    countersTimeLimit[i] = engine::Random::Range(countersTimeMin[i], countersTimeMax[i]);
    counterStatusList[i] = CounterStatus::Calling;
    const int n = model->CallNumber.Value();
    Send<Command::ChangeCallNumberCommand>(n + 1);
    Send<Command::ChangeHeadupScreenOperationCommand>(OperationStatus::Calling, n + 1, true, i);
}

engine::Vector3 InServiceManager::GetRandomOutSlotPosition() {
    // The exits that are there, one drawn uniformly (Validate saw at least one).
    int count = 0;
    for (auto& slot : outSlots) count += slot ? 1 : 0;
    // With exits A, none, B the count is 2. A pick of 1 passes A and drops to 0, the empty entry
    // is skipped without counting, and B is returned.
    int pick = engine::Random::Range(0, count);
    for (auto& slot : outSlots) {
        if (!slot) continue;
        if (pick-- == 0) return slot->position();
    }
    return transform().position();
}

float InServiceManager::ReadyLineY() const { return readyToGetInSlotYRef ? readyToGetInSlotYRef->localPosition().y : 0.0f; }

Gameplay::CustomerInServiceControl* InServiceManager::MakeCustomer() {
    auto& copy = engine::Instantiate(*customerInServiceTemplate, transform().position(), engine::Quaternion::identity(), &transform());
    auto* customer = copy.GetComponent<Gameplay::CustomerInServiceControl>();
    if (!customer) {
        D::Err("L072: the customer template carries no CustomerInServiceControl");
        engine::Destroy(&copy);
        return nullptr;
    }
    // Switched off, the copy counts as free for TakeCustomer.
    copy.SetActive(false);
    customer->KeepForReuse();
    customerPool.emplace_back(customer);
    return customer;
}

// Nothing is reserved here: the caller has to switch the customer on before the next call, or the
// same one is handed out again.
Gameplay::CustomerInServiceControl* InServiceManager::TakeCustomer() {
    for (auto& pooled : customerPool)
        if (auto* customer = pooled.get(); customer && !customer->gameObject().activeSelf()) return customer;
    return MakeCustomer();
}

void InServiceManager::SpawnCustomer(int i) {
    auto* customer = TakeCustomer();
    if (!customer) return;
    customer->PlaceAt(GetRandomOutSlotPosition());
    customer->gameObject().SetActive(true);
    customer->RandomInitialize();
    customers[i] = customer;
    const engine::Vector3 slot = counterSlotPositions[i];
    // Two legs: with a slot at (4, 2, 0) and a ready line at y = -1, the customer goes to (4, -1,
    // 0) and then up to (4, 2, 0).
    customer->EnterTo({slot.x, ReadyLineY(), slot.z}, slot, [this, i] { OnCustomerArrived(i); });
}

void InServiceManager::OnCustomerArrived(int i) {
    counterStatusList[i] = CounterStatus::Processing;
    // The false keeps the number on the screen. Another counter may have raised the shared number
    // during the walk, and this screen must go on showing the one it called.
    Send<Command::ChangeHeadupScreenOperationCommand>(OperationStatus::Processing, model->CallNumber.Value(), false, i);
    // Service time starts here; otherwise the wait and the walk would count against the limit.
    countersTimeCurrent[i] = 0;
}

// Retraces the way in, down to the ready line and then out. It does not empty the slot;
// UpdateCounters does that.
void InServiceManager::SendCustomerAway(int i) {
    auto* customer = customers[i].get();
    if (!customer) return;
    const engine::Vector3 p = customer->transform().localPosition();
    // The exit is a world position; the walk is in the manager's space.
    const engine::Vector3 exit = transform().InverseTransformPoint(GetRandomOutSlotPosition());
    customer->LeaveTo({p.x, ReadyLineY(), p.z}, exit);
}

void HeadupScreenViewController::Start() {
    MorvLib::MVCContainer::Listen<Event::NotifyHeadupScreenChangeArgs>(*this, [this](const Event::NotifyHeadupScreenChangeArgs& a) { OnHeadupScreenChange(a); });
    MorvLib::MVCContainer::Listen<Event::NotifyNoOneComesArgs>(*this, [this] { OnNoOneComes(); });
    if (auto* own = gameObject().GetComponent<engine::Animator>()) screenAnimator = own;
    if (auto* ref = clerkCallingPositionReference.get()) {
        // Both poses are kept as local values, so the reference is read as if it shared the
        // clerk's parent.
        callingLocalPosition = ref->localPosition();
        callingLocalEulerAngles = ref->localEulerAngles();
    }
    if (auto* c = clerk.get()) {
        restLocalPosition = c->localPosition();
        restLocalEulerAngles = c->localEulerAngles();
    }
    soundControl = engine::FindObjectOfType<Audio::L072SoundControl>();
}

void HeadupScreenViewController::OnHeadupScreenChange(const Event::NotifyHeadupScreenChangeArgs& args) {
    // A change reaches every screen, so each keeps only those with its own index; OnNoOneComes has
    // no index and runs on all of them.
    if (args.screenIndex != screenIndex) return;
    if (args.updateNumber) {
        if (auto* text = currentNumber.get()) text->SetText(std::to_string(args.callNumber));
    }
    if (args.operationStatus == OperationStatus::Processing)
        ShowProcessing();
    else
        ShowCalling();
}

void HeadupScreenViewController::ShowCalling() {
    if (auto* a = screenAnimator.get()) a->SetBool(kCallingHash, true);
    if (auto* c = clerk.get()) {
        // The target is a fixed pose, not an offset, so a call that follows an unanswered one
        // leaves the clerk where he is and only beeps again.
        tween::LocalMove(*c, callingLocalPosition, 0.5f);
        tween::LocalRotate(*c, callingLocalEulerAngles, 0.5f, engine::RotateMode::Shortest);
    }
    if (auto* t = talkingEffect.get()) t->gameObject().SetActive(false);
    if (auto* a = clerkAnimator.get()) a->SetBool(kTalkHash, false);
    if (auto* s = soundControl.get()) s->PlayCallBeepSound();
}

void HeadupScreenViewController::ShowProcessing() {
    if (auto* a = screenAnimator.get()) a->SetBool(kCallingHash, false);
    if (auto* c = clerk.get()) {
        tween::LocalMove(*c, restLocalPosition, 0.5f);
        tween::LocalRotate(*c, restLocalEulerAngles, 0.5f, engine::RotateMode::Shortest);
    }
    if (auto* t = talkingEffect.get()) t->gameObject().SetActive(true);
    if (auto* a = clerkAnimator.get()) a->SetBool(kTalkHash, true);
}

void HeadupScreenViewController::OnNoOneComes() {
    if (auto* a = screenAnimator.get()) a->SetTrigger(kNoOneComesHash);
}

}  // namespace Codes::Levels::L072::Container::ViewController

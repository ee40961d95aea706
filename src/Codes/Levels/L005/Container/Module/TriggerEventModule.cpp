/*
 * Turns trigger contacts into changes of Adam's model and into calls on whatever was touched. The
 * Watch... methods subscribe to the contact streams of the areas they are given, filter the other
 * collider and pass on to the handlers, which do the arithmetic. Wetness is an amount from 0 to 1,
 * while isWet is a separate flag that flips only at the two ends, so it keeps its value in
 * between. The subscriptions capture a plain `this`, which is why they are also collected in
 * subscriptions_ for the destructor to end.
 */
#include "Codes/Levels/L005/Container/Module/TriggerEventModule.h"

#include <algorithm>

#include "Codes/FlowMachine/BaseStateMainFlow.h"
#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Levels/L005/Container/WaitRainStopContainer.h"
#include "Codes/Levels/L005/Gameplay/Markers.h"
#include "Codes/Levels/L005/WaitRainStopMainActorController.h"
#include "Codes/Modules/GameManager.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace Codes::Levels::L005::Container::Module {

using Model::EAdamHoldingStatus;
using Model::EAdamStanding;

// The lookup is repeated until it yields a model; after that the pointer is kept and not asked for
// again, so the model has to live as long as the module uses it.
Model::WaitRainAdamModel* TriggerEventModule::AdamModel() {
    if (!adamModel_) adamModel_ = MorvLib::MVCContainer::ModelViewControllerExtension::GetModel<Model::WaitRainAdamModel>(*this);
    return adamModel_;
}

bool TriggerEventModule::IsMainActor(const engine::Collider2D* other) {
    return other && other->gameObject().GetComponent<WaitRainStopMainActorController>() != nullptr;
}

namespace {
// Subscribes `handler` to a contact stream of the area's object; the subscription ends with the
// area's object and is kept in `all` so the module can end it too.
template <class F>
void Watch(const engine::CompositeDisposable& all, engine::Observable<engine::Collider2D*> stream, engine::GameObject& owner,
           F&& handler) {
    all.Add(stream.Subscribe(owner, std::forward<F>(handler)));
}
}  // namespace

void TriggerEventModule::WatchRainArea(engine::BoxCollider2D& area) {
    auto& go = area.gameObject();
    // Stay contacts carry the gradual change, one time step per contact, while enter and exit only
    // flip the flag. Areas that overlap each apply their own step.
    Watch(subscriptions_, engine::OnTriggerStay2DAsObservable(go), go, [this](engine::Collider2D* other) {
        if (IsMainActor(other)) WetInRain(engine::Time::deltaTime());
    });
    Watch(subscriptions_, engine::OnTriggerEnter2DAsObservable(go), go, [this](engine::Collider2D* other) {
        if (IsMainActor(other) && AdamModel()) AdamModel()->isInRain.SetValue(true);
    });
    Watch(subscriptions_, engine::OnTriggerExit2DAsObservable(go), go, [this](engine::Collider2D* other) {
        if (IsMainActor(other) && AdamModel()) AdamModel()->isInRain.SetValue(false);
    });
}

void TriggerEventModule::WatchHeaterArea(engine::BoxCollider2D& area) {
    auto& go = area.gameObject();
    Watch(subscriptions_, engine::OnTriggerStay2DAsObservable(go), go, [this](engine::Collider2D* other) {
        if (IsMainActor(other)) DryAtHeater(engine::Time::deltaTime());
    });
}

void TriggerEventModule::WatchPuddleArea(engine::BoxCollider2D& puddleArea, engine::BoxCollider2D& carSplashArea) {
    auto& go = puddleArea.gameObject();
    // Held as a Ref and resolved at the moment of contact, because the subscription is tied to the
    // puddle's object and not to the splash area's.
    engine::Ref<engine::BoxCollider2D> splash(&carSplashArea);
    Watch(subscriptions_, engine::OnTriggerEnter2DAsObservable(go), go, [this, splash](engine::Collider2D* other) {
        if (other && other->gameObject().GetComponent<Gameplay::CarLocator>()) OnCarInPuddle(splash.get());
    });
}

void TriggerEventModule::WatchShelterArea(engine::Collider2D& area) {
    auto& go = area.gameObject();
    Watch(subscriptions_, engine::OnTriggerStay2DAsObservable(go), go, [this](engine::Collider2D* other) {
        if (IsMainActor(other)) DryUnderShelter(engine::Time::deltaTime());
    });
    Watch(subscriptions_, engine::OnTriggerEnter2DAsObservable(go), go, [this](engine::Collider2D* other) {
        if (IsMainActor(other) && AdamModel()) AdamModel()->isSheltered.SetValue(true);
    });
    Watch(subscriptions_, engine::OnTriggerExit2DAsObservable(go), go, [this](engine::Collider2D* other) {
        if (IsMainActor(other) && AdamModel()) AdamModel()->isSheltered.SetValue(false);
    });
}

void TriggerEventModule::WatchShopArea(engine::Collider2D& area) {
    auto& go = area.gameObject();
    Watch(subscriptions_, engine::OnTriggerStay2DAsObservable(go), go, [this](engine::Collider2D* other) {
        if (IsMainActor(other)) DryInShop(engine::Time::deltaTime());
    });
    Watch(subscriptions_, engine::OnTriggerEnter2DAsObservable(go), go, [this](engine::Collider2D* other) {
        if (IsMainActor(other) && AdamModel()) AdamModel()->adamStanding.SetValue(EAdamStanding::InsideStore);
    });
    Watch(subscriptions_, engine::OnTriggerExit2DAsObservable(go), go, [this](engine::Collider2D* other) {
        if (IsMainActor(other)) OnExitShop();
    });
}

void TriggerEventModule::WatchEdgeArea(engine::Collider2D& area) {
    auto& go = area.gameObject();
    // There is no main actor check here: any object may react to an edge, and NotifyReachEdge
    // sorts out which ones do.
    Watch(subscriptions_, engine::OnTriggerEnter2DAsObservable(go), go, [this](engine::Collider2D* other) { NotifyReachEdge(other); });
}

void TriggerEventModule::WatchForceWetArea(engine::Collider2D& area) {
    auto& go = area.gameObject();
    Watch(subscriptions_, engine::OnTriggerEnter2DAsObservable(go), go, [this](engine::Collider2D* other) {
        if (IsMainActor(other)) OnForceWet();
    });
}

void TriggerEventModule::WetInRain(float dt) {
    auto* model = AdamModel();
    if (!model) return;
    const float w = model->wetness.Value();
    // Shelter or something in hand stops the soaking but dries nothing; drying comes from the
    // other areas' own contacts.
    if (model->isSheltered.Value() || model->adamHoldingStatus.Value() != EAdamHoldingStatus::EmptyHanded) return;
    // The flag follows one contact after the amount is full. With a rate of 0.9 and a dt of 0.02,
    // 0.99 + 0.018 is clamped to 1.0, and the next contact sets isWet.
    if (w >= 1.0f) {
        model->isWet.SetValue(true);
        return;
    }
    model->wetness.SetValue(std::clamp(w + dt * model->rainWetRate, 0.0f, 1.0f));
}

void TriggerEventModule::Dry(float dt, float rate) {
    auto* model = AdamModel();
    if (!model) return;
    const float w = model->wetness.Value();
    if (w <= 0.0f) model->isWet.SetValue(false);
    model->wetness.SetValue(std::clamp(w - dt * rate, 0.0f, 1.0f));
}

void TriggerEventModule::DryAtHeater(float dt) {
    if (auto* model = AdamModel()) Dry(dt, model->heaterDryRate);
}
void TriggerEventModule::DryUnderShelter(float dt) {
    if (auto* model = AdamModel()) Dry(dt, model->shelterDryRate);
}
// The shop has no rate of its own and uses the shelter's.
void TriggerEventModule::DryInShop(float dt) {
    if (auto* model = AdamModel()) Dry(dt, model->shelterDryRate);
}

void TriggerEventModule::OnExitShop() {
    auto* manager = Modules::GameManager::InstanceOrNull();
    auto* flow = manager ? manager->GetCurrentFlow() : nullptr;
    // Outside Interaction, or with no current flow, the exit is ignored and adamStanding keeps its
    // last value. Entering the shop has no such condition.
    if (!flow || !flow->IsInState(FlowMachine::StateMachineDefaultDefines::Interaction)) return;
    if (auto* model = AdamModel()) model->adamStanding.SetValue(EAdamStanding::OutsideStore);
}

void TriggerEventModule::OnCarInPuddle(engine::BoxCollider2D* carSplashArea) {
    MorvLib::MVCContainer::ModelViewControllerExtension::SendEvent(*this, this, Event::NotifyPourWaterEventArgs(carSplashArea));
    PlaySound(Sounds::L005_Puddle_Splash);
}

void TriggerEventModule::NotifyReachEdge(engine::Collider2D* other) {
    if (!other) return;
    // IOnReachEdge is an interface beside the component class, so it is found by a dynamic_cast
    // over all components. The first match gets the call and the search ends, so a second one on
    // the same object is not told.
    for (auto* component : other->gameObject().GetComponents<engine::Component>())
        if (auto* edge = dynamic_cast<ViewController::IOnReachEdge*>(component)) {
            edge->OnReachEdge();
            return;
        }
}

// Sets both values at once, without asking about shelter or what he holds, so isWet does not have
// to wait for a rain contact at full wetness.
void TriggerEventModule::OnForceWet() {
    auto* model = AdamModel();
    if (!model) return;
    model->isWet.SetValue(true);
    model->wetness.SetValue(1.0f);
}

}  // namespace Codes::Levels::L005::Container::Module

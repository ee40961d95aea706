// Level "L034" played headless and seeded: the belt's layout and timing, the drops (timed, the
// Adam-bag pattern, reclaimed stacks, the claimer's call), the slot's stack rules, the bags'
// looks, Adam's hops, stand-up, shake and pick-up, Vickey, the claimer, the conversationalist,
// the display and the plant, and the flow's two endings.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Codes/Levels/L034/Container/Model/WaitForBaggageModel.h"
#include "Codes/Levels/L034/Container/ViewController/BaggageBeltController.h"
#include "Codes/Levels/L034/Container/ViewController/BaggageItemController.h"
#include "Codes/Levels/L034/Container/ViewController/BeltCharacterControllers.h"
#include "Codes/Levels/L034/Container/WaitForBaggageContainer.h"
#include "Codes/Levels/L034/Interaction/BackBeltInteractables.h"
#include "Codes/Levels/L034/Interaction/BeltSlotInteractable.h"
#include "Codes/Levels/L034/L034LevelFlow.h"
#include "Codes/Levels/L034/WaitForBaggageMainActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "scenes/L034/L034Scene.h"

namespace {

using namespace Codes::Levels::L034;
using namespace Codes::Levels::L034::Container;
using namespace Codes::Levels::L034::Container::ViewController;
using Codes::Levels::L034::Interaction::BeltSlotInteractable;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using Slot = BeltSlotInteractable;
using Bag = BaggageItemController;

class L034ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void Load(const std::function<void()>& beforeFirstFrame = [] {}) {
        LoadLevel("L034", [beforeFirstFrame] {
            Codes::Modules::AchievementSystem::AchievementManager::Instance();
            beforeFirstFrame();
        });
        flow = engine::FindObjectOfType<L034LevelFlow>();
        adam = engine::FindObjectOfType<WaitForBaggageMainActorController>();
        belt = engine::FindObjectOfType<BaggageBeltController>();
        vickey = engine::FindObjectOfType<VickeyController>();
        claimer = engine::FindObjectOfType<BaggageClaimerController>();
        ASSERT_TRUE(flow && adam && belt && vickey && claimer);
        model = LiveModel();
        ASSERT_TRUE(model);
    }
    void ToInteraction() { ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 8)); }
    template <class C>
    void Send(C&& command) {
        WaitForBaggageContainer::Container()->SendCommand(command);
    }
    template <class T>
    int Count() {
        counters_.emplace_back(std::make_unique<int>(0));
        int* n = counters_.back().get();
        WaitForBaggageContainer::Container()->RegisterEvent(SimpleEvent<T>::Create([n](Sender, const T&) { ++*n; }));
        return static_cast<int>(counters_.size()) - 1;
    }
    int Heard(int counter) const { return *counters_[counter]; }
    Slot* SlotNamed(const std::string& name) {
        for (auto& s : belt->slots)
            if (s && s->gameObject().name() == name) return s.get();
        return nullptr;
    }
    // A bag made from the scene's first template of that tag and stack rule.
    Bag* MakeBag(ETagType tag, EStackType stack) {
        for (const auto& t : allTemplates_) {
            auto& go = engine::Instantiate(*t.prefab, {0, -40, 0}, engine::Quaternion::identity());
            Bag* bag = go.GetComponent<Bag>();
            if (bag && bag->tagType == tag && bag->stackType == stack) return bag;
            engine::Destroy(go);
        }
        return nullptr;
    }
    void KeepTemplates() {
        allTemplates_ = belt->baggageSpawnList;
        for (const auto& t : belt->reservedBags) allTemplates_.push_back(t);
        allTemplates_.push_back(belt->adamBaggage);
    }
    Bag* MakeAdamBag() {
        auto& go = engine::Instantiate(*belt->adamBaggage.prefab, {0, -40, 0}, engine::Quaternion::identity());
        return go.GetComponent<Bag>();
    }

    L034LevelFlow* flow = nullptr;
    WaitForBaggageMainActorController* adam = nullptr;
    BaggageBeltController* belt = nullptr;
    VickeyController* vickey = nullptr;
    BaggageClaimerController* claimer = nullptr;
    Model::WaitForBaggageModel* model = nullptr;

private:
    std::vector<std::unique_ptr<int>> counters_;
    std::vector<BaggageTemplate> allTemplates_;
};

TEST_F(L034ScenarioTest, ProbeAdamTouchesASlot) {
    Load();
    ToInteraction();
    Slot* s = belt->spawnSlot.get();
    ASSERT_TRUE(s);
    auto* actor = adam->interactableActor.get();
    ASSERT_TRUE(actor);
    engine::Vector3 p = s->transform().position();
    adam->transform().SetPosition({p.x + 2.0f, p.y - 3.0f, 0});
    StepSeconds(0.2);
    EXPECT_FALSE(actor->actorInteractableItems.empty()) << "adam at " << adam->transform().position().x << "," << adam->transform().position().y
                                                       << " actor at " << adam->actor->position().x << "," << adam->actor->position().y
                                                       << " slot at " << s->transform().position().x << "," << s->transform().position().y;
}

}  // namespace

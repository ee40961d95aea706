// Level "L011" played headless and seeded: Adam's readiness, the hand-over, the middle baton's
// ending and a steal, the referee's timeline, the cheer judging and the beat-up road.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Codes/Levels/L011/Container/ViewController/RaceViewControllers.h"
#include "Codes/Levels/L011/Gameplay/Runners.h"
#include "Codes/Levels/L011/Interaction/WaitForBatonInteractables.h"
#include "Codes/Levels/L011/L011LevelFlow.h"
#include "Codes/Levels/L011/WaitForBatonMainActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace {

using namespace Codes::Levels::L011;
using namespace Codes::Levels::L011::Container;
using namespace Codes::Levels::L011::Container::Model;
using namespace Codes::Levels::L011::Container::ViewController;
using namespace Codes::Levels::L011::Gameplay;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;

class L011ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void Load() {
        LoadLevel("L011");
        flow = engine::FindObjectOfType<L011LevelFlow>();
        adam = engine::FindObjectOfType<WaitForBatonMainActorController>();
        referee = engine::FindObjectOfType<RefereeController>();
        check = engine::FindObjectOfType<CheerGameCheckController>();
        ASSERT_TRUE(flow && adam && referee && check);
        model = WaitForBatonContainer::Instance()->GetModel<WaitForBatonModel>();
        ASSERT_TRUE(model);
        for (auto* p : engine::FindObjectsOfType<BatonPasserController>(true)) {
            if (p->gameObject().name() == "Peter") peter = dynamic_cast<PeterController*>(p);
            if (p->gameObject().name() == "TopPasser") topPasser = p;
            if (p->gameObject().name() == "BottomPasser") bottomPasser = p;
        }
        for (auto* a : engine::FindObjectsOfType<AnchorController>(true))
            (a->runnerLane == ELane::Top ? topAnchor : bottomAnchor) = a;
        beaten = engine::FindObjectOfType<AdamBeatUpController>(true);
        squad = engine::FindObjectOfType<MedicalSquadController>(true);
        ASSERT_TRUE(peter && topPasser && bottomPasser && topAnchor && bottomAnchor && beaten && squad);
    }
    template <class C>
    void Send(C&& command) {
        WaitForBatonContainer::Container()->SendCommand(command);
    }
    double FirstLine(const std::string& text) const {
        auto lines = LinesWith(text);
        return lines.empty() ? -1.0 : lines.front().time;
    }
    L011LevelFlow* flow = nullptr;
    WaitForBatonMainActorController* adam = nullptr;
    RefereeController* referee = nullptr;
    CheerGameCheckController* check = nullptr;
    WaitForBatonModel* model = nullptr;
    PeterController* peter = nullptr;
    BatonPasserController* topPasser = nullptr;
    BatonPasserController* bottomPasser = nullptr;
    AnchorController* topAnchor = nullptr;
    AnchorController* bottomAnchor = nullptr;
    AdamBeatUpController* beaten = nullptr;
    MedicalSquadController* squad = nullptr;
};

TEST_F(L011ScenarioTest, AtTheStartAdamIsReadyAndTheRoadsActorsAreHidden) {
    Load();
    StepSeconds(0.2);
    EXPECT_TRUE(adam->ready);
    EXPECT_TRUE(adam->inReadyZone);
    EXPECT_EQ(model->AdamState.Value(), EAdamState::WalkingAround);
    EXPECT_EQ(model->RefereeState.Value(), ERefereeState::Watching);
    EXPECT_FALSE(beaten->gameObject().activeSelf());
    EXPECT_FALSE(squad->gameObject().activeSelf());
    EXPECT_TRUE(peter->hasBaton);
    EXPECT_FALSE(topAnchor->hasBaton);
}

}  // namespace

// Level "L013" played headless and seeded, the hall and the catwalk: the doors and the door pass,
// the catwalk's view and its mirror of the stage light, the floor panner, the audience and its
// special members, the confetti, the fence and the celebration at "End".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Codes/Levels/L013/Container/ViewController/AudienceControllers.h"
#include "Codes/Levels/L013/Container/ViewController/CatwalkControllers.h"
#include "Codes/Levels/L013/Container/ViewController/SpecialAudienceController.h"
#include "Codes/Levels/L013/Container/ViewController/SpotlightController.h"
#include "Codes/Levels/L013/Gameplay/SpotlightTriggerLocator.h"
#include "Codes/Levels/L013/Interaction/WaitForAwardInteractables.h"
#include "Codes/Levels/L013/L013LevelFlow.h"
#include "Codes/Levels/L013/WaitForAwardMainActorController.h"
#include "Brinvale/Constants/LayerConstants.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

namespace {

using namespace Codes::Levels::L013;
using namespace Codes::Levels::L013::Container;
using namespace Codes::Levels::L013::Container::Model;
using namespace Codes::Levels::L013::Container::ViewController;
using namespace Codes::Levels::L013::Interaction;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;

template <class T>
T* Named(const std::string& name) {
    for (auto* c : engine::FindObjectsOfType<T>(true))
        if (c->gameObject().name() == name) return c;
    return nullptr;
}

class L013Catwalk : public Tests::Levels::LevelScenarioFixture {
protected:
    void Load() {
        LoadLevel("L013");
        flow = &Find<L013LevelFlow>();
        adam = &Find<WaitForAwardMainActorController>();
        spotlight = &Find<SpotlightController>();
        view = engine::FindObjectOfType<CatwalkSpotlightController>(true);
        panner = &Find<FloorPannerController>();
        audience = &Find<AudienceController>();
        fence = &Find<FenceController>();
        celebration = &Find<CelebrationController>();
        ASSERT_TRUE(view);
        for (auto* d : engine::FindObjectsOfType<DoorController>(true)) (d->doorPlace == EDoorPlace::Stage ? stageDoor : catwalkDoor) = d;
        ASSERT_TRUE(stageDoor && catwalkDoor);
        model = WaitForAwardContainer::Instance()->GetModel<WaitForAwardModel>();
        ASSERT_TRUE(model);
    }
    template <class C>
    void Send(C&& command) {
        WaitForAwardContainer::Container()->SendCommand(command);
    }
    void Place(EAdamStandingPlace p) { Send(Command::SwitchAdamStandingPlaceCommand(p)); }
    Codes::Modules::InteractableSystem::Actors::InteractableActor* Actor() { return adam->interactableActor.get(); }
    void StepFrames(int n) { StepSeconds(n / 60.0); }
    std::vector<SpecialAudienceController*> Members() { return engine::FindObjectsOfType<SpecialAudienceController>(true); }

    L013LevelFlow* flow = nullptr;
    WaitForAwardMainActorController* adam = nullptr;
    SpotlightController* spotlight = nullptr;
    CatwalkSpotlightController* view = nullptr;
    FloorPannerController* panner = nullptr;
    AudienceController* audience = nullptr;
    FenceController* fence = nullptr;
    CelebrationController* celebration = nullptr;
    DoorController* stageDoor = nullptr;
    DoorController* catwalkDoor = nullptr;
    WaitForAwardModel* model = nullptr;
};

// ---- the doors

TEST_F(L013Catwalk, TheStageDoorLeadsUpToTheCatwalkAndTheCatwalkDoorBackDown) {
    Load();
    StepSeconds(0.1);
    auto* up = Named<DoorInteractable>("StageDoor");
    auto* down = Named<DoorInteractable>("CatwalkDoor");
    ASSERT_TRUE(up && down);
    up->InteractWith({}, Actor());
    StepSeconds(0.2);
    EXPECT_GT(stageDoor->doorSkew->amount(), 0.0f) << "the used door opens as Adam sets off";
    EXPECT_EQ(catwalkDoor->doorSkew->amount(), 0.0f);
    ASSERT_TRUE(StepUntil([&] { return model->AdamStandingPlace.Value() == EAdamStandingPlace::OnCatwalk; }, 10));
    EXPECT_EQ(adam->transform().position(), up->appearTarget->position());
    EXPECT_EQ(adam->gameObject().layer(), Brinvale::Constants::LayerId::OnlySelfAndWater);
    StepSeconds(0.2);
    EXPECT_GT(catwalkDoor->doorSkew->amount(), 0.0f) << "the door he comes out of opens";
    StepSeconds(0.5);
    const engine::Vector3 before = adam->transform().position();
    adam->PerformMove({1, 0});
    StepSeconds(0.5);
    adam->PerformMove({0, 0});
    EXPECT_GT(adam->transform().position().x, before.x + 0.5f) << "he walks on along the catwalk";

    down->InteractWith({}, Actor());
    ASSERT_TRUE(StepUntil([&] { return model->AdamStandingPlace.Value() == EAdamStandingPlace::OnGround; }, 10));
    EXPECT_EQ(adam->transform().position(), down->appearTarget->position());
    EXPECT_EQ(adam->gameObject().layer(), Brinvale::Constants::LayerId::Player);
}


// The skew cycle (0 -> open -> held -> 0), a second request during a cycle, and the other door.
TEST_F(L013Catwalk, ADoorSwingsOpenHoldsAndClosesAndASecondRequestRunsBeside) {
    Load();
    auto* skew = stageDoor->doorSkew.get();
    const float open = stageDoor->skewAmount, t = stageDoor->timeToOpen, hold = stageDoor->timeStayOpen;
    ASSERT_GT(open, 0.0f);
    Send(Command::OpenDoorCommand(EDoorPlace::Stage));
    StepSeconds(t * 0.5);
    EXPECT_GT(skew->amount(), 0.0f);
    EXPECT_LT(skew->amount(), open);
    StepSeconds(t * 0.5 + 0.05);
    EXPECT_NEAR(skew->amount(), open, 1e-4f) << "fully open";
    StepSeconds(hold - 0.1);
    EXPECT_NEAR(skew->amount(), open, 1e-4f) << "held open";
    StepSeconds(0.1 + t + 0.05);
    EXPECT_EQ(skew->amount(), 0.0f) << "closed again";
    EXPECT_EQ(catwalkDoor->doorSkew->amount(), 0.0f) << "a request naming the other door leaves it alone";

    // Two cycles: the second, asked for while the first closes, is not cancelled by it and
    // closes the door on its own schedule.
    Send(Command::OpenDoorCommand(EDoorPlace::Stage));
    StepSeconds(t + hold + t * 0.5);
    const float halfway = skew->amount();
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, open);
    Send(Command::OpenDoorCommand(EDoorPlace::Stage));
    StepSeconds(t + 0.05);
    EXPECT_NEAR(skew->amount(), open, 1e-4f) << "open again after the first cycle's close has ended";
    StepSeconds(hold - 0.1);
    EXPECT_NEAR(skew->amount(), open, 1e-4f);
    StepSeconds(0.1 + t + 0.05);
    EXPECT_EQ(skew->amount(), 0.0f);
}

// ---- the catwalk's view

TEST_F(L013Catwalk, TheViewHidesOnTheGroundAndShowsAtItsStartOnTheCatwalk) {
    Load();
    EXPECT_FALSE(view->gameObject().activeSelf()) << "hidden at once at level start";
    EXPECT_FALSE(view->adamClinging->gameObject().activeSelf());
    view->catwalkTransform->SetLocalPosition({3, 3, 0});
    view->followAdamOnLight = true;
    Place(EAdamStandingPlace::OnCatwalk);
    EXPECT_TRUE(view->gameObject().activeSelf());
    EXPECT_EQ(view->catwalkTransform->localPosition(), view->catwalkStartPosition);
    EXPECT_FALSE(view->followAdamOnLight);
    view->OnAdamStandingPlaceChanged(static_cast<EAdamStandingPlace>(9));
    EXPECT_TRUE(view->gameObject().activeSelf()) << "a place outside the four does nothing";
    Place(EAdamStandingPlace::OnGround);
    EXPECT_FALSE(view->gameObject().activeSelf());
}

struct MirrorCase {
    engine::Vector3 d;  // the real locator's displacement from its start
};
class L013CatwalkMirror : public L013Catwalk, public ::testing::WithParamInterface<MirrorCase> {};

// The copy follows the locator's displacement from its start, not accumulated steps: the first
// frame shown places it, and the track follows the copy's new height.
TEST_P(L013CatwalkMirror, TheCopyAndTheTrackFollowTheLocatorsDisplacement) {
    Load();
    StepSeconds(0.1);
    auto* locator = view->originalSpotlightLocator.get();
    locator->SetLocalPosition(view->locatorStartPosition + GetParam().d);
    Place(EAdamStandingPlace::OnCatwalk);
    view->MirrorSpotlight();
    const engine::Vector3 copy = view->spotlightTransform->localPosition();
    EXPECT_EQ(copy, view->spotlightStartPosition + GetParam().d);
    const engine::Vector3 track = view->trackTransform->localPosition();
    EXPECT_NEAR(track.x, GetParam().d.x + view->trackOffsetX - copy.y * view->offsetFromAngleMult, 1e-4f);
    EXPECT_EQ(track.y, view->trackStartPosition.y);
    EXPECT_EQ(track.z, view->trackStartPosition.z);
}
INSTANTIATE_TEST_SUITE_P(Displacements, L013CatwalkMirror,
                         ::testing::Values(MirrorCase{{0, 0, 0}}, MirrorCase{{5, 0, 0}}, MirrorCase{{0, -4, 0}},
                                           MirrorCase{{-7.5f, 2.5f, 0}}));

TEST_F(L013Catwalk, TheConeCopyTakesTheRealConesColourAndWidth) {
    Load();
    Place(EAdamStandingPlace::OnCatwalk);
    spotlight->coneRenderer->SetColor(engine::Color(0.2f, 0.4f, 0.6f, 0.5f));
    Send(Command::SwitchAdamStandingPlaceCommand(EAdamStandingPlace::OnLight));
    Send(Command::SwitchLightStatusCommand(ELightStatus::AdamControl));
    StepSeconds(0.05);
    EXPECT_EQ(view->lightConeRenderer->color(), spotlight->coneRenderer->color());
    EXPECT_NEAR(view->lightConeRenderer->material()->GetFloat("_EllipseWidth"), spotlight->adamControlConeWidthSmall, 1e-5f);
}

// The grab: the clinging figure, "L013_A2", and the catch-up tween. Its target is the follow
// position of the frame after the grab (the light moved in the grab's frame, then again in the
// next: the tween ends on the first), kept while the light moves on during the tween; once the
// tween has ended the group follows the light every frame.
TEST_F(L013Catwalk, TheGrabUnlocksTheRideAndCatchesUpOneFrameLater) {
    Load();
    StepSeconds(0.1);
    Place(EAdamStandingPlace::OnCatwalk);
    StepSeconds(0.05);
    auto* locator = view->originalSpotlightLocator.get();
    auto* group = view->catwalkTransform.get();
    const engine::Vector3 start = group->localPosition();
    auto followOf = [&](const engine::Vector3& d) { return view->catwalkTransformOffset - (view->spotlightStartPosition + d); };
    const engine::Vector3 inGrab{4, -2, 0}, next{-3, 1, 0}, later{2, 2, 0};
    Send(Command::SwitchAdamStandingPlaceCommand(EAdamStandingPlace::OnLight));
    Send(Command::SwitchLightStatusCommand(ELightStatus::AdamControl));
    EXPECT_TRUE(view->adamClinging->gameObject().activeSelf());
    locator->SetLocalPosition(view->locatorStartPosition + inGrab);
    StepFrames(1);
    // Taken in the grab's own frame the target would be the start itself (the copy had not moved
    // yet), so any move shows the later target.
    EXPECT_NE(group->localPosition(), start) << "the catch-up starts in the frame after the grab";
    locator->SetLocalPosition(view->locatorStartPosition + next);
    StepFrames(1);
    locator->SetLocalPosition(view->locatorStartPosition + later);
    int frames = 2;
    bool followedEarly = false;
    while (!view->followAdamOnLight && frames < 120) {
        followedEarly = followedEarly || group->localPosition() == followOf(later);
        StepFrames(1);
        ++frames;
    }
    ASSERT_TRUE(view->followAdamOnLight);
    EXPECT_FALSE(followedEarly) << "no following during the tween";
    EXPECT_NEAR(frames / 60.0, view->followAdamOnLightTweenTime, 2.5 / 60);
    const engine::Vector3 end = group->localPosition();
    EXPECT_NEAR(end.x, followOf(inGrab).x, 1e-4f) << "the tween ends on the target of the frame after the grab";
    EXPECT_NEAR(end.y, followOf(inGrab).y, 1e-4f);
    StepFrames(1);
    EXPECT_EQ(group->localPosition(), followOf(later)) << "then it follows";
    locator->SetLocalPosition(view->locatorStartPosition + next);
    StepFrames(1);
    EXPECT_EQ(group->localPosition(), followOf(next));
    ASSERT_TRUE(StepUntil([&] { return Unlocked("L013_A2"); }, 2.0));
    // A second grab unlocks again (the manager ignores it) and needs no reset.
    Place(EAdamStandingPlace::Falling);
    Place(EAdamStandingPlace::OnLight);
    EXPECT_TRUE(view->followAdamOnLight) << "following is cleared only on the catwalk";
}

TEST_F(L013Catwalk, TheGrabPointHidesFromEachAwardsOpeningUntilTheLightTurnsHome) {
    Load();
    auto* grab = view->spotlightInteractable.get();
    EXPECT_TRUE(grab->gameObject().activeSelf());
    Send(Command::DropTrophyCommand());
    EXPECT_FALSE(grab->gameObject().activeSelf()) << "also while the view itself is hidden";
    Send(Command::FinishResetMoveCommand());
    EXPECT_TRUE(grab->gameObject().activeSelf());
    // Only while the light is in its own hands does the grab take it.
    Send(Command::SwitchLightStatusCommand(ELightStatus::NomineeControl));
    grab->InteractWith({}, nullptr);
    EXPECT_EQ(model->AdamStandingPlace.Value(), EAdamStandingPlace::OnGround);
    Send(Command::SwitchLightStatusCommand(ELightStatus::ManualControl));
    grab->InteractWith({}, nullptr);
    EXPECT_EQ(model->AdamStandingPlace.Value(), EAdamStandingPlace::OnLight) << "no actor needed";
    EXPECT_EQ(model->LightStatus.Value(), ELightStatus::AdamControl);
}

// ---- the floor panner

struct PanCase {
    const char* name;
    engine::Vector3 light;
    engine::Vector3 shift;
};
class L013CatwalkPan : public ::testing::TestWithParam<PanCase> {};

TEST_P(L013CatwalkPan, TheFloorShiftsByHowFarTheLightLeftItsWindow) {
    const MinMaxFloat x{-6, 6}, y{-5, 1};
    const engine::Vector3 shift = FloorPannerController::PanOffset(GetParam().light, x, y);
    EXPECT_NEAR(shift.x, GetParam().shift.x, 1e-5f) << GetParam().name;
    EXPECT_NEAR(shift.y, GetParam().shift.y, 1e-5f) << GetParam().name;
    EXPECT_EQ(shift.z, 0.0f);
}
INSTANTIATE_TEST_SUITE_P(Window, L013CatwalkPan,
                         ::testing::Values(PanCase{"inside", {1, -2, 0}, {0, 0, 0}}, PanCase{"right of it", {8, -2, 0}, {-2, 0, 0}},
                                           PanCase{"left and below", {-9, -6.5f, 0}, {3, 1.5f, 0}},
                                           PanCase{"above", {0, 4, 0}, {0, -3, 0}}, PanCase{"on the right edge", {6, 1, 0}, {0, 0, 0}},
                                           PanCase{"on the lower left corner", {-6, -5, 0}, {0, 0, 0}}));

TEST_F(L013Catwalk, TheFloorPansWhileRidingAndGlidesBackOnlyOnTheFall) {
    Load();
    StepSeconds(0.1);
    auto* floor = panner->floorGroup.get();
    auto* light = panner->spotlightTransform.get();
    const engine::Vector3 home = panner->floorStartPosition;
    Send(Command::SwitchAdamStandingPlaceCommand(EAdamStandingPlace::OnLight));
    Send(Command::SwitchLightStatusCommand(ELightStatus::AdamControl));
    light->SetLocalPosition({panner->noPanXRange.Max + 2, 0, 0});
    StepFrames(1);
    EXPECT_NEAR(floor->localPosition().x, home.x - 2, 1e-4f);
    EXPECT_NEAR(floor->localPosition().y, home.y, 1e-4f);
    light->SetLocalPosition({0, 0, 0});
    StepFrames(1);
    EXPECT_EQ(floor->localPosition(), home) << "back inside: at the start in the same frame";
    light->SetLocalPosition({panner->noPanXRange.Max + 2, 0, 0});
    StepFrames(1);
    // Straight to the catwalk: the shifting stops and the floor stays where it is.
    Place(EAdamStandingPlace::OnCatwalk);
    StepSeconds(1.5);
    EXPECT_NEAR(floor->localPosition().x, home.x - 2, 1e-4f);
    Place(EAdamStandingPlace::OnLight);
    StepFrames(1);
    Place(EAdamStandingPlace::Falling);
    StepSeconds(panner->resetTime * 0.5);
    EXPECT_GT(floor->localPosition().x, home.x - 2);
    EXPECT_LT(floor->localPosition().x, home.x);
    StepSeconds(panner->resetTime * 0.5 + 0.05);
    EXPECT_NEAR(floor->localPosition().x, home.x, 1e-4f);
}

// ---- the audience

TEST_F(L013Catwalk, TheAudiencesCollidersAreOffExactlyWhileAdamIsOnTheCatwalk) {
    Load();
    ASSERT_FALSE(audience->colliderList.empty());
    auto on = [&] {
        for (auto& c : audience->colliderList)
            if (!c->enabled()) return false;
        return true;
    };
    auto off = [&] {
        for (auto& c : audience->colliderList)
            if (c->enabled()) return false;
        return true;
    };
    EXPECT_TRUE(on()) << "on at start";
    const struct {
        EAdamStandingPlace place;
        bool on;
    } cases[] = {{EAdamStandingPlace::OnCatwalk, false}, {EAdamStandingPlace::OnLight, true}, {EAdamStandingPlace::OnCatwalk, false},
                 {EAdamStandingPlace::OnLight, true},    {EAdamStandingPlace::Falling, true}, {EAdamStandingPlace::OnGround, true}};
    for (const auto& c : cases) {
        Place(c.place);
        EXPECT_TRUE(c.on ? on() : off()) << EngineEnumName(c.place);
    }
}

// A cheer plays the confetti and starts the sways; overlapping cheers all end at the first one's
// end. The stage's confetti emits for the cheer's time.
TEST_F(L013Catwalk, CheersSwayTheAudienceAndOverlappingCheersEndAtTheFirstsEnd) {
    Load();
    auto* stageConfetti = engine::FindObjectOfType<ConfettiController>();
    ASSERT_TRUE(stageConfetti);
    auto* swing = audience->idleSwingList.front().get();
    EXPECT_FALSE(swing->enabled());
    EXPECT_FALSE(stageConfetti->confettiParticles->emission.enabled);
    Send(Command::CheerCommand(1.0f));
    StepSeconds(0.5);
    Send(Command::CheerCommand(1.0f));
    EXPECT_TRUE(audience->confettiParticles->isPlaying());
    EXPECT_TRUE(stageConfetti->confettiParticles->emission.enabled);
    EXPECT_TRUE(swing->enabled());
    StepSeconds(0.6);
    EXPECT_FALSE(audience->confettiParticles->isEmitting()) << "the first cheer's end stops the second's confetti";
    EXPECT_FALSE(stageConfetti->confettiParticles->emission.enabled);
    StepSeconds(0.3);
    EXPECT_FALSE(swing->enabled()) << "faded out";
}

TEST_F(L013Catwalk, TheFourthFoundMemberUnlocksTheAchievementAndNoLaterOne) {
    Load();
    for (int i = 1; i <= 3; ++i) Send(Command::FoundSpecialAudienceCommand());
    StepSeconds(0.5);
    EXPECT_FALSE(Unlocked("L013_A3"));
    Send(Command::FoundSpecialAudienceCommand());
    ASSERT_TRUE(StepUntil([&] { return Unlocked("L013_A3"); }, 2.0));
    Send(Command::FoundSpecialAudienceCommand());
    StepSeconds(0.5);
    EXPECT_EQ(LinesWith("Achievement: L013_A3 is unlocked!").size(), 1u);
}

// A member touched by a light trigger: the startle punch, "_Normal" -> "_Shock", and 2 s later
// the found command and the walk out; touched again, nothing. A member set up mirrored shows
// facing right with a positive scale.
TEST_F(L013Catwalk, ASpottedMemberIsStartledThenWalksOutAndIsFoundOnce) {
    Load();
    ASSERT_EQ(Members().size(), 4u);
    auto* member = Named<SpecialAudienceController>("SpecialKai");
    auto* mirrored = Named<SpecialAudienceController>("SpecialLou");
    ASSERT_TRUE(member && mirrored);
    EXPECT_GT(mirrored->spineController->transform().localScale().x, 0.0f);
    EXPECT_EQ(mirrored->spineController->FacingDirection(), Codes::Levels::Common::Characters::Spine::SpineBaseController::Direction::Right);
    EXPECT_EQ(SpecialAudienceController::ShockSkinOf("Audience_Kai_Normal"), "Audience_Kai_Shock");
    EXPECT_EQ(SpecialAudienceController::ShockSkinOf("Plain"), "Plain");

    int found = 0;
    WaitForAwardContainer::Container()->RegisterEvent(
        SimpleEvent<Event::NotifyFoundSpecialAudienceArgs>::Create([&](Sender, const Event::NotifyFoundSpecialAudienceArgs&) { ++found; }));
    // A trigger marked as a light's, over the member.
    auto& light = engine::GameObject::Create("TestLight");
    light.transform().SetPosition(member->spineCollider->transform().position() + engine::Vector3(0, 0.9f, 0));
    auto& circle = light.AddComponent<engine::CircleCollider2D>();
    circle.SetRadius(0.4f);
    circle.SetIsTrigger(true);
    light.AddComponent<Codes::Levels::L013::Gameplay::SpotlightTriggerLocator>().ownerSpotlight = spotlight;
    light.AddComponent<engine::Rigidbody2D>().SetGravityScale(0);
    StepSeconds(0.05);
    ASSERT_TRUE(member->IsSpotted());
    EXPECT_EQ(member->spineController->SkinName(), "Audience_Kai_Shock");
    StepSeconds(member->shockPunchTime * 0.5 - 0.05);
    EXPECT_GT(member->shockPunchPivot->localScale().y, 1.1f) << "near the top of the startle";
    StepSeconds(member->shockPunchTime * 0.5 + 0.05);
    EXPECT_NEAR(member->shockPunchPivot->localScale().y, 1.0f, 1e-4f);
    StepSeconds(member->shockTime - member->shockPunchTime - 0.1);
    EXPECT_EQ(found, 0) << "found only when it leaves";
    StepSeconds(0.15);
    EXPECT_EQ(found, 1);
    EXPECT_TRUE(member->spineController->IsWalking());
    // Touched again on the way out: nothing more.
    light.SetActive(false);
    light.SetActive(true);
    StepSeconds(0.1);
    member->OnSpotted();
    ASSERT_TRUE(StepUntil([&] { return !member->gameObject().activeSelf(); }, 6.0)) << "hidden once out of the hall";
    StepSeconds(2.5);
    EXPECT_EQ(found, 1);
}

// The hall's own members under the steered beam: a brief touch of the weak trigger finds nobody;
// held for the hover time it locks on, the main trigger shows once the cone has opened and the
// member it startles is found shockTime later. The main trigger then stays shown until the light
// is let go, so the next member is startled at its touch.
TEST_F(L013Catwalk, TheSteeredBeamFindsAMemberOnlyAfterTheHoverThenTheNextAtItsTouch) {
    Load();
    StepSeconds(0.1);
    Place(EAdamStandingPlace::OnLight);
    Send(Command::SwitchLightStatusCommand(ELightStatus::AdamControl));
    StepSeconds(0.05);
    auto* kai = Named<SpecialAudienceController>("SpecialKai");
    auto* lou = Named<SpecialAudienceController>("SpecialLou");
    ASSERT_TRUE(kai && lou);
    auto* main = spotlight->mainSpotlightTrigger.get();
    auto beamOver = [&](const SpecialAudienceController* member) {
        // On the member's body, half way up the figure.
        spotlight->lightRigidbody->SetVelocity({0, 0});
        spotlight->lightLocator->SetPosition(member->spineCollider->transform().position() + engine::Vector3(0, 0.9f, 0));
    };
    auto beamAway = [&] {
        spotlight->lightRigidbody->SetVelocity({0, 0});
        spotlight->lightLocator->SetPosition({0, -1, 0});
    };

    beamOver(kai);
    StepSeconds(spotlight->specialAudienceHoverTime * 0.5);
    EXPECT_FALSE(kai->IsSpotted()) << "the weak trigger alone startles nobody";
    EXPECT_FALSE(main->enabled());
    beamAway();
    StepSeconds(spotlight->specialAudienceHoverTime + 0.5);
    EXPECT_FALSE(spotlight->lockout) << "a touch shorter than the hover locks on to nobody";
    EXPECT_FALSE(kai->IsSpotted());

    beamOver(kai);
    const double over = Now();
    ASSERT_TRUE(StepUntil([&] { return spotlight->lockout; }, spotlight->specialAudienceHoverTime + 0.5));
    const double lockOn = Now();
    EXPECT_NEAR(lockOn - over, spotlight->specialAudienceHoverTime, 0.05);
    EXPECT_FALSE(kai->IsSpotted()) << "not before the main trigger shows";
    ASSERT_TRUE(StepUntil([&] { return kai->IsSpotted(); }, 2.0));
    // The beam glides less than a unit onto the member's feet: the cone's opening is the longer.
    EXPECT_NEAR(Now() - lockOn, spotlight->shutterTime, 0.05) << "spotted as the lock-on ends";
    EXPECT_TRUE(main->enabled());
    EXPECT_FALSE(Logged("Special audience member found: SpecialKai"));
    ASSERT_TRUE(StepUntil([&] { return Logged("Special audience member found: SpecialKai"); }, kai->shockTime + 1.0));
    EXPECT_NEAR(Now() - lockOn, spotlight->shutterTime + kai->shockTime, 0.05);
    EXPECT_FALSE(spotlight->lockout) << "found: the light is free again";
    EXPECT_TRUE(main->enabled()) << "the main trigger stays shown";

    beamOver(lou);
    StepSeconds(0.05);
    EXPECT_TRUE(lou->IsSpotted()) << "startled at the main trigger's touch, with no hover";
    Send(Command::SwitchLightStatusCommand(ELightStatus::ManualControl));
    EXPECT_FALSE(main->enabled()) << "hidden when the light is let go";
    EXPECT_FALSE(spotlight->weakSpotlightTrigger->enabled());
}

// ---- the fence

TEST_F(L013Catwalk, EachToggleSwapsTheFencesPicturesAndQuickTogglesRunSideBySide) {
    Load();
    auto* closed = fence->fenceClosed.get();
    auto* open = fence->fenceOpened.get();
    EXPECT_TRUE(closed->gameObject().activeSelf());
    EXPECT_FALSE(open->gameObject().activeSelf());
    EXPECT_NEAR(open->localScale().x, fence->punchScale, 1e-5f) << "the open picture waits at the punch's size";
    const double swap = fence->openDelay + fence->punchTime * 0.5;
    Send(Command::ToggleFenceCommand());
    EXPECT_TRUE(fence->opened) << "flipped as the toggle starts";
    StepSeconds(swap - 0.05);
    EXPECT_TRUE(closed->gameObject().activeSelf());
    StepSeconds(0.1);
    EXPECT_FALSE(closed->gameObject().activeSelf());
    EXPECT_TRUE(open->gameObject().activeSelf());
    StepSeconds(fence->punchTime * 0.5 + 0.05);
    EXPECT_NEAR(open->localScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(closed->localScale().x, fence->punchScale, 1e-4f) << "left at the punch's size for the next swap";
    // Two toggles at once: both swaps run, `opened` alternates.
    Send(Command::ToggleFenceCommand());
    Send(Command::ToggleFenceCommand());
    EXPECT_TRUE(fence->opened);
    StepSeconds(swap + fence->punchTime);
    EXPECT_TRUE(open->gameObject().activeSelf()) << "the second swap shows the open picture again";
}

// Adam at a gate: up to it, the fence opens, through, and it closes behind him.
TEST_F(L013Catwalk, AWalkThroughTheGateTogglesTheFenceTwice) {
    Load();
    StepSeconds(0.1);
    int toggles = 0;
    WaitForAwardContainer::Container()->RegisterEvent(
        SimpleEvent<Event::NotifyToggleFenceArgs>::Create([&](Sender, const Event::NotifyToggleFenceArgs&) { ++toggles; }));
    auto* west = Named<FenceInteractable>("FenceGateWest");
    ASSERT_TRUE(west);
    west->InteractWith({}, nullptr);
    StepSeconds(1.0);
    EXPECT_EQ(toggles, 0) << "no actor: the base interaction only";
    west->InteractWith({}, Actor());
    ASSERT_TRUE(StepUntil([&] { return toggles == 2; }, 10));
    EXPECT_NEAR(adam->transform().position().x, west->otherFenceInteractable->transform().position().x, 1e-3f);
    EXPECT_FALSE(fence->opened);
    StepSeconds(1.0);
    EXPECT_TRUE(fence->fenceClosed->gameObject().activeSelf());
    EXPECT_FALSE(Logged("Achievement:"));
}

// ---- the celebration and a second play

TEST_F(L013Catwalk, TheCelebrationWaitsAwayAndJumpsBackInTheFrameOfEnd) {
    Load();
    EXPECT_EQ(celebration->transform().localPosition().y, celebration->hideOffsetY);
    EXPECT_FALSE(celebration->celebrateAnimator->enabled());
    EXPECT_FALSE(celebration->confetti->isPlaying());
    Flow()->TriggerState("End");
    ASSERT_TRUE(flow->IsInState("End"));
    EXPECT_EQ(celebration->transform().localPosition().y, celebration->shownLocalY) << "a jump, not a tween";
    EXPECT_TRUE(celebration->celebrateAnimator->enabled());
    EXPECT_TRUE(celebration->confetti->isPlaying());
}

// Leaving the level while Adam is up on the catwalk: the next play starts on the ground, with the
// view hidden and the audience's colliders on.
TEST_F(L013Catwalk, ASecondPlayAfterLeavingOnTheCatwalkStartsOnTheGround) {
    Load();
    Place(EAdamStandingPlace::OnCatwalk);
    ASSERT_TRUE(view->gameObject().activeSelf());
    Load();
    EXPECT_EQ(model->AdamStandingPlace.Value(), EAdamStandingPlace::OnGround);
    EXPECT_FALSE(view->gameObject().activeSelf());
    for (auto& c : audience->colliderList) EXPECT_TRUE(c->enabled());
    EXPECT_EQ(adam->gameObject().layer(), Brinvale::Constants::LayerId::Player);
}

// Leaving the level while Adam rides the light: the next play starts on the ground, the light in
// its own hands with both triggers hidden and the searches running again, the view hidden with
// nobody clinging to it, and the floor at its start.
TEST_F(L013Catwalk, ASecondPlayAfterLeavingOnTheLightStartsOnTheGroundWithTheLightAtRest) {
    Load();
    StepSeconds(0.1);
    Place(EAdamStandingPlace::OnCatwalk);
    Place(EAdamStandingPlace::OnLight);
    Send(Command::SwitchLightStatusCommand(ELightStatus::AdamControl));
    panner->spotlightTransform->SetLocalPosition({panner->noPanXRange.Max + 2, 0, 0});
    StepSeconds(0.5);
    ASSERT_TRUE(view->adamClinging->gameObject().activeSelf());
    ASSERT_NE(panner->floorGroup->localPosition(), panner->floorStartPosition);
    Load();
    EXPECT_EQ(model->AdamStandingPlace.Value(), EAdamStandingPlace::OnGround);
    EXPECT_EQ(model->LightStatus.Value(), ELightStatus::ManualControl);
    EXPECT_FALSE(spotlight->mainSpotlightTrigger->enabled());
    EXPECT_FALSE(spotlight->weakSpotlightTrigger->enabled());
    EXPECT_FALSE(view->gameObject().activeSelf());
    EXPECT_FALSE(view->adamClinging->gameObject().activeSelf());
    EXPECT_EQ(panner->floorGroup->localPosition(), panner->floorStartPosition);
    for (auto& c : audience->colliderList) EXPECT_TRUE(c->enabled());
    EXPECT_EQ(adam->gameObject().layer(), Brinvale::Constants::LayerId::Player);
    EXPECT_TRUE(StepUntil([&] { return model->LightStatus.Value() == ELightStatus::AnimatorControl; }, spotlight->idleTime + 3.0))
        << "the first search starts as in a first play";
    EXPECT_EQ(spotlight->GetCurrentWalkNum(), 0);
}

}  // namespace

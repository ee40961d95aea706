// Level "L100" played headless, the gallery's own parts: the paintings and their dissolve, the
// mirrors and the gallery cycle, old Adam's reflection, the close-up hand and its stickers, and the
// painting close-up's fades and sticker goal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Codes/Levels/L100/AdamLookBackLifeMainActorController.h"
#include "Codes/Levels/L100/Container/LookBackLifeContainer.h"
#include "Codes/Levels/L100/Container/ViewController/CloseUpControllers.h"
#include "Codes/Levels/L100/Container/ViewController/GalleryControllers.h"
#include "Codes/Levels/L100/Interaction/GalleryInteractables.h"
#include "Codes/Levels/L100/L100LevelFlow.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "Brinvale/Constants/LayerConstants.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace {

using namespace Codes::Levels::L100;
using namespace Codes::Levels::L100::Container::ViewController;
using namespace Codes::Levels::L100::Interaction;
using Container::LookBackLifeContainer;
namespace Command = Container::Command;
namespace Event = Container::Event;
namespace Locator = Container::Locator;
using Hand = CloseUpHandController;

class L100GalleryTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void LoadToInteraction() {
        LoadLevel("L100");
        ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Interaction"); }, 20.0));
    }
    Container::Model::LookBackLifeModel& Model() { return *LookBackLifeContainer::LiveModel(); }
    L100LevelFlow& LevelFlow() { return Find<L100LevelFlow>(); }
    Container::LookBackLifeContainerUser& Sender() { return LevelFlow(); }
    void SendState(EAdamState s) { Sender().Send<Command::SwitchAdamStateCommand>(s); }
    void Dissolve(EFadeType type, EGallery gallery, int id) {
        Sender().SendWhileLive(Command::DissolvePaintingCommand(Event::NotifyDissolvePaintingArgs{type, gallery, id}));
    }
    size_t Count(const std::string& line) const { return LinesWith(line).size(); }
    template <class T>
    T& Named(const std::string& name) {
        auto* object = engine::GameObject::Find(name);
        if (!object) throw std::runtime_error("no active object " + name);
        return *object->GetComponent<T>();
    }
    // Opens the MiddleAge painting's close-up as its painting does at Adam's arrival, and waits
    // for the split (2 s) and the hand's rise (2 s).
    Hand& OpenCloseUp() {
        SendState(EAdamState::LookingAtPainting);
        Sender().SendWhileLive(Command::ActivatePaintingCommand(Event::NotifyActivatePaintingArgs{0}));
        StepSeconds(4.2);
        return Find<Hand>();
    }
    // Puts the hand (and what it holds) at a local place of the close-up and lets physics see it.
    void MoveHand(Hand& hand, float x, float y) {
        hand.transform().SetLocalPosition({x, y, 0});
        StepSeconds(0.1);
    }
    // A trigger zone on the close-up layer under the MiddleAge close-up at a local place.
    template <class TMarker>
    engine::GameObject& Zone(const std::string& name, const engine::Vector3& at, const engine::Vector2& size) {
        auto& look = Named<CloseUpPaintingLook>("CloseUpLook_MiddleAge_0");
        auto& zone = engine::GameObject::Create(name);
        zone.transform().SetParent(&look.transform(), false);
        zone.transform().SetLocalPosition(at);
        auto& box = zone.AddComponent<engine::BoxCollider2D>();
        box.SetSize(size);
        box.SetIsTrigger(true);
        if constexpr (!std::is_void_v<TMarker>) zone.AddComponent<TMarker>();
        return zone;
    }
};

// ---------------------------------------------------------------- the wall paintings

TEST_F(L100GalleryTest, APaintingsMistNoiseIsCorrectedByItsObjectsAspect) {
    const engine::Vector4 v = PaintingInteractable::NoiseScaleFor(2.0f, 2.0f, 1.0f);
    EXPECT_EQ(v, (engine::Vector4{4.0f, 2.0f, 0, 0}));
    // In the scene: the mist of 5.6 x 4 gets (2.8, 2), on its own material.
    LoadToInteraction();
    auto& painting = Named<PaintingInteractable>("PaintingTouch_MiddleAge_0");
    const engine::Vector4 set = painting.mistRenderer->material()->GetVector(PaintingInteractable::kNoiseScale);
    EXPECT_NEAR(set.x, 2.8f, 1e-4f);
    EXPECT_NEAR(set.y, 2.0f, 1e-4f);
}

// The dissolve listener: only its own (gallery, id); Fill nothing on the wall; Outline the trigger
// off and both mist layers faded; Frame the frame alone.
TEST_F(L100GalleryTest, APaintingAnswersOnlyItsOwnDissolveStagesEachAsItsStageAsks) {
    LoadToInteraction();
    auto& painting = Named<PaintingInteractable>("PaintingTouch_MiddleAge_0");
    auto alphas = [&] {
        return std::vector<float>{painting.mistRenderer->color().a, painting.mistBackRenderer->color().a, painting.frameRenderer->color().a};
    };
    const std::vector<float> shown = alphas();
    Dissolve(EFadeType::Outline, EGallery::Adult, 0);  // the same id in another gallery
    Dissolve(EFadeType::Frame, EGallery::MiddleAge, 1);
    Dissolve(EFadeType::Fill, EGallery::MiddleAge, 0);
    StepSeconds(1.2);
    EXPECT_EQ(alphas(), shown);
    EXPECT_TRUE(painting.interactTrigger->enabled());
    Dissolve(EFadeType::Outline, EGallery::MiddleAge, 0);
    EXPECT_FALSE(painting.interactTrigger->enabled()) << "it can no longer be looked at";
    StepSeconds(1.1);
    EXPECT_EQ(alphas(), (std::vector<float>{0.0f, 0.0f, shown[2]})) << "the frame stays";
    Dissolve(EFadeType::Frame, EGallery::MiddleAge, 0);
    StepSeconds(1.1);
    EXPECT_EQ(painting.frameRenderer->color().a, 0.0f);
    EXPECT_THROW(painting.OnDissolvePainting(static_cast<EFadeType>(7), EGallery::MiddleAge, 0), std::out_of_range);
}

// The shipped schedule: 40 s into "Interaction" the MiddleAge painting's trigger goes off and its
// picture is gone a second later.
TEST_F(L100GalleryTest, TheScheduleTakesTheMiddleAgePaintingAwayFortySecondsIn) {
    LoadToInteraction();
    const double interaction = Now();
    auto& painting = Named<PaintingInteractable>("PaintingTouch_MiddleAge_0");
    ASSERT_TRUE(StepUntil([&] { return !painting.interactTrigger->enabled(); }, 45.0));
    EXPECT_NEAR(Now() - interaction, 40.0, 0.05);
    EXPECT_GT(painting.mistRenderer->color().a, 0.0f);
    StepSeconds(1.0);
    EXPECT_EQ(painting.mistRenderer->color().a, 0.0f);
    EXPECT_EQ(painting.mistBackRenderer->color().a, 0.0f);
}

// After "End" an arrival at a painting or a mirror sends nothing.
TEST_F(L100GalleryTest, AnArrivalAfterEndOpensNothing) {
    LoadToInteraction();
    auto& painting = Named<PaintingInteractable>("PaintingTouch_MiddleAge_0");
    auto& mirror = Named<MirrorInteractable>("MirrorTouch_MiddleAge");
    Flow()->TriggerState("End");
    const size_t before = Count("Adam state became:");
    painting.OnArrived();
    mirror.OnArrived(&Find<AdamLookBackLifeMainActorController>());
    EXPECT_EQ(Count("Adam state became:"), before);
    EXPECT_FALSE(mirror.prepareSwitch);
}

// The close-ups' layer meets only itself while the level lives, and everything again after it.
TEST_F(L100GalleryTest, TheCloseUpLayerIsKeptApartOnlyWhileTheLevelLives) {
    namespace Layer = Brinvale::Constants;
    ASSERT_FALSE(engine::Physics2D::GetIgnoreLayerCollision(Layer::LayerId::CloseUp, Layer::LayerId::Default));
    LoadToInteraction();
    EXPECT_TRUE(engine::Physics2D::GetIgnoreLayerCollision(Layer::LayerId::CloseUp, Layer::LayerId::Default));
    EXPECT_TRUE(engine::Physics2D::GetIgnoreLayerCollision(Layer::LayerId::CloseUp, Layer::LayerId::Player));
    EXPECT_FALSE(engine::Physics2D::GetIgnoreLayerCollision(Layer::LayerId::CloseUp, Layer::LayerId::CloseUp));
    // A second copy built while the first still stands (a restart) keeps the layer apart when the
    // first goes, and puts it back when it goes itself.
    auto& first = LevelFlow();
    auto& second = engine::GameObject::Create("SecondL100Flow").AddComponent<L100LevelFlow>();
    second.KeepCollisionRows();
    engine::Destroy(&first.gameObject());
    e.step(1);
    EXPECT_TRUE(engine::Physics2D::GetIgnoreLayerCollision(Layer::LayerId::CloseUp, Layer::LayerId::Default));
    LoadLevel("L099");
    EXPECT_FALSE(engine::Physics2D::GetIgnoreLayerCollision(Layer::LayerId::CloseUp, Layer::LayerId::Default));
    EXPECT_FALSE(engine::Physics2D::GetIgnoreLayerCollision(Layer::LayerId::CloseUp, Layer::LayerId::Player));
}

// ---------------------------------------------------------------- the mirrors

// Four uses from the start: Adult, Teen, Young and MiddleAge again; after each the hidden close-up
// mirror holds exactly the reflection of the gallery then current, and only its gallery shows.
TEST_F(L100GalleryTest, FourMirrorUsesCycleTheGalleriesAndTheCloseUpReflection) {
    LoadToInteraction();
    auto& galleries = Find<GalleryController>();
    const EGallery order[] = {EGallery::Adult, EGallery::Teen, EGallery::Young, EGallery::MiddleAge};
    for (EGallery expected : order) {
        SCOPED_TRACE(static_cast<int>(expected));
        auto& mirror = Named<MirrorInteractable>("MirrorTouch_" + std::string(EngineEnumName(Model().CurrentGallery.Value())));
        mirror.OnArrived(&Find<AdamLookBackLifeMainActorController>());
        StepSeconds(2.1);  // the split into the close-up: the switch, and Walking
        EXPECT_EQ(Model().CurrentGallery.Value(), expected);
        EXPECT_EQ(Model().AdamState.Value(), EAdamState::Walking);
        StepSeconds(2.1);  // the split back
        auto& closeUp = *engine::FindObjectOfType<CloseUpMirrorController>(true);
        EXPECT_FALSE(closeUp.gameObject().activeSelf());
        const engine::GameObject* reflections[] = {closeUp.middleAgeReflection.get(), closeUp.adultReflection.get(),
                                                   closeUp.teenReflection.get(), closeUp.youngReflection.get()};
        const engine::GameObject* roots[] = {galleries.middleAgeGallery.get(), galleries.adultGallery.get(), galleries.teenGallery.get(),
                                             galleries.youngGallery.get()};
        for (int g = 0; g < 4; ++g) {
            EXPECT_EQ(reflections[g]->activeSelf(), g == static_cast<int>(expected)) << g;
            EXPECT_EQ(roots[g]->activeSelf(), g == static_cast<int>(expected)) << g;
        }
    }
    EXPECT_EQ(Count("Gallery became: "), 4u);
}

// A finished split without an arrival at the mirror (the painting's close-up) switches nothing.
TEST_F(L100GalleryTest, ASplitWithoutAMirrorArrivalSwitchesNoGallery) {
    LoadToInteraction();
    OpenCloseUp();
    SendState(EAdamState::Walking);
    StepSeconds(2.5);
    EXPECT_EQ(Model().CurrentGallery.Value(), EGallery::MiddleAge);
    EXPECT_EQ(Count("Gallery became: "), 0u);
}

TEST_F(L100GalleryTest, TheCloseUpMoverTakesTheCamerasXAndKeepsItsYAndZ) {
    LoadToInteraction();
    auto& mover = Find<CloseUpMoverController>();
    mover.transform().SetPosition({1.0f, 2.0f, 3.0f});
    Sender().SendWhileLive(Command::SyncCloseUpXCommand(Event::NotifySyncCloseUpXArgs{-3.5f}));
    EXPECT_EQ(mover.transform().position(), (engine::Vector3{-3.5f, 2.0f, 3.0f}));
}

// ---------------------------------------------------------------- the reflection

// The skeleton before the new gallery in the cycle is hidden, so a skip (MiddleAge to Teen) hides
// the already hidden adult one and leaves the middle-aged one beside the teen one.
TEST_F(L100GalleryTest, TheReflectionSwapsItsSkeletonByTheCycleAndFacesRight) {
    LoadToInteraction();
    auto& reflection = Find<ReflectionController>();
    auto shown = [&] {
        return std::vector<bool>{reflection.middleAgeSpine->gameObject().activeSelf(), reflection.adultSpine->gameObject().activeSelf(),
                                 reflection.teenSpine->gameObject().activeSelf(), reflection.youngSpine->gameObject().activeSelf()};
    };
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false, false}));
    Sender().Send<Command::SwitchGalleryCommand>(EGallery::Adult);
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(reflection.spineController->skeletonAnimation.get(), reflection.adultSpine.get());
    EXPECT_LT(reflection.adultSpine->scaleX(), 0.0f) << "facing right mirrors the figure";
    Model().CurrentGallery.SetValue(EGallery::MiddleAge);
    Model().CurrentGallery.SetValue(EGallery::Teen);  // a skip of a step
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(reflection.spineController->skeletonAnimation.get(), reflection.teenSpine.get());
}

// Inside a reflection zone Adam tells his reflection every physics step (standing still too, with
// his last input); leaving it, once more with no direction. Outside a zone the mirror's walk
// changes nothing.
TEST_F(L100GalleryTest, AdamTellsHisReflectionEachStepInAZoneAndOnceWithNoDirectionOnLeaving) {
    LoadToInteraction();
    auto& adam = Find<AdamLookBackLifeMainActorController>();
    std::vector<engine::Vector2> syncs;
    MorvLib::MVCContainer::Listen<Event::NotifySyncReflectionArgs>(LevelFlow(), [&](const Event::NotifySyncReflectionArgs& e) {
        syncs.push_back(e.MoveInput);
    });
    adam.StartSyncReflectionUnderMoveToTarget({100, -5, 0});
    EXPECT_EQ(adam.lastMoveInput, (engine::Vector2{0, 0})) << "outside a zone";
    StepSeconds(0.5);
    EXPECT_TRUE(syncs.empty());
    adam.OnReflectionZoneEnter();
    adam.StartSyncReflectionUnderMoveToTarget(adam.transform().position() + engine::Vector3{3, 4, 0});
    EXPECT_NEAR(adam.lastMoveInput.x, 0.6f, 1e-5f);
    EXPECT_NEAR(adam.lastMoveInput.y, 0.8f, 1e-5f);
    StepSeconds(0.2);  // ten physics steps
    EXPECT_NEAR(static_cast<double>(syncs.size()), 10.0, 1.0);
    EXPECT_EQ(syncs.back(), adam.lastMoveInput);
    const auto& reflection = Find<ReflectionController>();
    // Where Adam stands plus its offset, and walked on by the last input for at most a step.
    EXPECT_NEAR(reflection.transform().position().y, adam.transform().position().y + reflection.showOffset.y, 0.1f);
    syncs.clear();
    adam.OnReflectionZoneExit();
    ASSERT_EQ(syncs.size(), 1u);
    EXPECT_EQ(syncs[0], (engine::Vector2{0, 0}));
    StepSeconds(0.2);
    EXPECT_EQ(syncs.size(), 1u);
}

// ---------------------------------------------------------------- the hand and its stickers

// The sticker's place test, each case a fixture of zones under the sticker where it is held.
struct OverlapCase {
    const char* name;
    int targets;
    int blocks;
    int plain;
    bool canPlace;
    bool correct;
};

class L100StickerOverlap : public L100GalleryTest, public testing::WithParamInterface<OverlapCase> {};

TEST_P(L100StickerOverlap, TheStickerIsRefusedOnABlockerAndCountedOnceOnTargets) {
    const OverlapCase& c = GetParam();
    LoadToInteraction();
    auto& hand = OpenCloseUp();
    auto& sticker = Named<PaintingStickerInteractable>("Sticker");
    hand.PickupSticker(&sticker);
    StepSeconds(0.3);
    // The hand over the painting's middle (the scene's own zones lie at the upper corners).
    MoveHand(hand, 0.0f, 0.0f);
    const engine::Vector3 at = hand.stickerContainer->position() - Named<CloseUpPaintingLook>("CloseUpLook_MiddleAge_0").transform().position();
    // Zones half under the sticker: targets to its right, blockers to its left.
    for (int i = 0; i < c.targets; ++i) Zone<Locator::TargetStickerZoneLocator>("T" + std::to_string(i), at + engine::Vector3{0.8f, 0, 0}, {1, 1});
    for (int i = 0; i < c.blocks; ++i) Zone<Locator::BlockStickerZoneLocator>("B" + std::to_string(i), at + engine::Vector3{-0.8f, 0, 0}, {1, 1});
    for (int i = 0; i < c.plain; ++i) Zone<void>("P" + std::to_string(i), at, {0.5f, 0.5f});
    StepSeconds(0.05);
    hand.OnStartPerformInteraction(true);
    EXPECT_EQ(sticker.CanPlace(), c.canPlace);
    EXPECT_EQ(sticker.CorrectPlacement(), c.correct);
    EXPECT_EQ(Model().NumCorrectlyPlacedStickers.Value(), c.correct ? 1 : 0);
    EXPECT_EQ(hand.handState, c.canPlace ? Hand::ECloseUpHandState::EmptyHanded : Hand::ECloseUpHandState::HoldingSticker);
    EXPECT_EQ(sticker.transform().parent() == hand.stickerContainer.get(), !c.canPlace) << "a refused sticker stays in the hand";
    EXPECT_EQ(Count("CloseUpHandController: the sticker cannot be placed here"), c.canPlace ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, L100StickerOverlap,
                         testing::Values(OverlapCase{"Plain", 0, 0, 0, true, false}, OverlapCase{"OneTarget", 1, 0, 0, true, true},
                                         OverlapCase{"TwoTargetsCountOnce", 2, 0, 0, true, true},
                                         OverlapCase{"HalfTargetHalfBlock", 1, 1, 0, false, false},
                                         OverlapCase{"OverAHundredColliders", 0, 0, 130, true, false}),
                         [](const testing::TestParamInfo<OverlapCase>& info) { return std::string(info.param.name); });

// Presses during the punch (0.2 s) and the refusal shake (0.5 s) are ignored; lifting a correctly
// placed sticker and putting it back leaves the count as it was (-1, +1).
TEST_F(L100GalleryTest, PressesDuringThePunchAndTheShakeAreIgnoredAndALiftAndRePlaceKeepsTheCount) {
    LoadToInteraction();
    auto& hand = OpenCloseUp();
    auto& sticker = Named<PaintingStickerInteractable>("Sticker");
    hand.PickupSticker(&sticker);
    EXPECT_TRUE(hand.interactionLockout);
    MoveHand(hand, 4.0f, 1.5f);  // the target zone, within the punch
    hand.OnStartPerformInteraction(true);
    EXPECT_EQ(hand.handState, Hand::ECloseUpHandState::HoldingSticker) << "pressed during the punch";
    StepSeconds(0.2);
    hand.OnStartPerformInteraction(true);
    ASSERT_EQ(Model().NumCorrectlyPlacedStickers.Value(), 1);
    // The unlock is kept for the end of the catalogue load of the manager it made, and its line
    // follows it.
    StepUntil([&] { return Logged("Achievement: L100_A1 is unlocked!"); }, 1.0);
    EXPECT_TRUE(Logged("Achievement: L100_A1 is unlocked!"));
    StepSeconds(0.3);
    hand.PickupSticker(&sticker);
    EXPECT_EQ(Model().NumCorrectlyPlacedStickers.Value(), 0) << "a correctly placed sticker lifted no longer counts";
    StepSeconds(0.3);
    MoveHand(hand, -4.0f, 1.5f);  // the blocking zone
    hand.OnStartPerformInteraction(true);
    ASSERT_TRUE(hand.interactionLockout) << "the shake";
    StepSeconds(0.3);
    MoveHand(hand, 4.0f, 1.5f);
    hand.OnStartPerformInteraction(true);
    EXPECT_EQ(hand.handState, Hand::ECloseUpHandState::HoldingSticker) << "pressed during the shake";
    StepSeconds(0.3);
    hand.OnStartPerformInteraction(true);
    EXPECT_EQ(Model().NumCorrectlyPlacedStickers.Value(), 1);
    EXPECT_EQ(Count("Num correctly placed stickers changed to: 1"), 2u);
}

// The hand rises from below the view with its body off (exit zones on its way do not fire), and
// its arm leans with its x: 10 degrees at x -5, 0 at 0, -10 at 5, held beyond.
TEST_F(L100GalleryTest, TheHandRisesUnsimulatedAndItsArmLeansWithItsX) {
    LoadToInteraction();
    auto& hand = Find<Hand>();
    EXPECT_LT(hand.transform().localPosition().y, -9.0f) << "waiting below the view";
    SendState(EAdamState::LookingAtPainting);
    Sender().SendWhileLive(Command::ActivatePaintingCommand(Event::NotifyActivatePaintingArgs{0}));
    StepSeconds(1.0);
    EXPECT_EQ(hand.handState, Hand::ECloseUpHandState::Entry);
    EXPECT_FALSE(hand.handRigidbody->simulated());
    EXPECT_EQ(Model().AdamState.Value(), EAdamState::LookingAtPainting) << "the exit zone on its way did not fire";
    StepSeconds(1.1);
    EXPECT_EQ(hand.handState, Hand::ECloseUpHandState::EmptyHanded);
    EXPECT_TRUE(hand.handRigidbody->simulated());
    const float cases[][2] = {{-5, 10}, {0, 0}, {5, -10}, {-9, 10}, {2.5f, -5}};
    for (const auto& c : cases) {
        hand.transform().SetLocalPosition({c[0], 0, 0});
        hand.UpdateArmRotation();
        float z = hand.armPivot->localEulerAngles().z;
        if (z > 180.0f) z -= 360.0f;
        EXPECT_NEAR(z, c[1], 1e-3f) << "x " << c[0];
    }
}

TEST_F(L100GalleryTest, APlaceWithoutAStickerIsLoggedAndIgnored) {
    LoadToInteraction();
    auto& hand = OpenCloseUp();
    hand.TryPlaceSticker();
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("Tried to place a sticker while not holding one."), std::string::npos);
}

// A forced exit acts only while the close-up is open: once Adam has walked on, the frame of the
// painting he last looked at dissolving does not throw him out of the mirror's close-up he turns
// to meanwhile.
TEST_F(L100GalleryTest, AForcedExitAfterAdamHasWalkedOnLeavesTheNextCloseUpAlone) {
    LoadToInteraction();
    auto& hand = OpenCloseUp();
    hand.ExitIfEmptyHanded();
    StepSeconds(4.2);  // the sink, Walking, the split back
    ASSERT_EQ(Model().AdamState.Value(), EAdamState::Walking);
    Dissolve(EFadeType::Frame, EGallery::MiddleAge, 0);  // the painting last shown: a visible fade
    StepSeconds(1.5);
    SendState(EAdamState::SwitchingGalleries);
    StepSeconds(1.0);
    EXPECT_EQ(Model().AdamState.Value(), EAdamState::SwitchingGalleries);
    EXPECT_EQ(Count("Adam state became: Walking"), 1u);
}

// The painting on show fades over fadeTime and its frame's fade forces the exit; any other
// painting takes its faded look at once and closes nothing.
TEST_F(L100GalleryTest, OnlyThePaintingOnShowFadesVisiblyAndItsFrameClosesTheCloseUp) {
    LoadToInteraction();
    int forced = 0;
    MorvLib::MVCContainer::Listen<Event::NotifyForceExitCloseUpPaintingArgs>(LevelFlow(), [&] { ++forced; });
    OpenCloseUp();
    auto& controller = Find<CloseUpPaintingController>();
    auto& adult = *controller.paintingLooks.at({EGallery::Adult, 0});
    Dissolve(EFadeType::Frame, EGallery::Adult, 0);
    EXPECT_EQ(adult.frameRenderer->color().a, 0.0f);
    EXPECT_EQ(forced, 0);
    auto& shown = *controller.paintingLooks.at({EGallery::MiddleAge, 0});
    Dissolve(EFadeType::Fill, EGallery::MiddleAge, 0);
    StepSeconds(1.0);
    EXPECT_GT(shown.fillRenderers[0]->color().a, 0.0f);
    EXPECT_LT(shown.fillRenderers[0]->color().a, 1.0f);
    StepSeconds(1.1);
    EXPECT_EQ(shown.fillRenderers[0]->color().a, 0.0f);
    EXPECT_EQ(shown.fillRenderers[0]->material()->GetFloat(CloseUpPaintingLook::kShowVal), 0.0f);
    Dissolve(EFadeType::Frame, EGallery::MiddleAge, 0);
    EXPECT_EQ(forced, 1);
    EXPECT_GT(shown.frameRenderer->color().a, 0.0f);
    StepSeconds(2.1);
    EXPECT_EQ(Model().AdamState.Value(), EAdamState::Walking) << "the hand sank and Adam walks";
}

// The shipped schedule closes a close-up left open 30 s into "Interaction": the hand sinks for 2 s,
// Adam walks, and the sticker it held is back where it lay on the painting (not below the view).
TEST_F(L100GalleryTest, TheFrameDissolveForcesTheCloseUpShutAndTheHeldStickerGoesBack) {
    LoadToInteraction();
    const double interaction = Now();
    auto& hand = OpenCloseUp();
    auto& sticker = Named<PaintingStickerInteractable>("Sticker");
    auto& look = Named<CloseUpPaintingLook>("CloseUpLook_MiddleAge_0");
    const engine::Vector3 home = sticker.transform().localPosition();
    hand.PickupSticker(&sticker);
    ASSERT_TRUE(StepUntil([this] { return Model().AdamState.Value() == EAdamState::Walking; }, 40.0));
    EXPECT_NEAR(Now() - interaction, 32.0, 0.05);
    EXPECT_EQ(sticker.transform().parent(), &look.transform());
    EXPECT_EQ(sticker.transform().localPosition(), home);
    EXPECT_FALSE(hand.heldSticker);
    EXPECT_EQ(Model().NumCorrectlyPlacedStickers.Value(), 0);
}

// A scene without sticker slots reports it and never unlocks "L100_A1" by stickers.
TEST_F(L100GalleryTest, NoStickerSlotsIsReportedAndUnlocksNothing) {
    LoadLevel("L100", [this] {
        for (auto& look : Find<CloseUpPaintingController>().middleAgePaintings) look->numStickerSlots = 0;
    });
    EXPECT_FALSE(Logged("Achievement: L100_A1 is unlocked!"));
    EXPECT_FALSE(Unlocked("L100_A1"));
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("has no sticker slots"), std::string::npos) << Errors()[0];
}

// A scene without the MiddleAge painting 0's close-up is reported when it starts; a look asked for
// that does not exist is reported and skipped.
TEST_F(L100GalleryTest, AMissingCloseUpIsReportedAtStartAndSkippedWhenAskedFor) {
    LoadLevel("L100", [this] {
        auto& controller = Find<CloseUpPaintingController>();
        controller.adultPaintings.push_back(controller.adultPaintings[0]);
        controller.middleAgePaintings.clear();
    });
    ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Interaction"); }, 20.0));
    const auto has = [this](const std::string& fragment) {
        for (const auto& e : Errors())
            if (e.find(fragment) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("holds a second close-up of the Adult painting 0"));
    EXPECT_TRUE(has("has no close-up of the MiddleAge painting 0"));
    EXPECT_TRUE(has("has no sticker slots"));
    EXPECT_NO_THROW(Dissolve(EFadeType::Fill, EGallery::Teen, 3));
    EXPECT_NE(Errors().back().find("no close-up of the Teen painting 3 to dissolve"), std::string::npos) << Errors().back();
}

}  // namespace

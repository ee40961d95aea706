// Level "L015" played headless and seeded: Adam at his desk (standing, sitting, leaning over
// another desk, his head), the desks (their waypoints, their close-ups), the teacher's desk list
// and walks, both ways she scolds Adam and what a scold stops, and how the level ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Codes/Levels/L015/Container/FinalEndsContainer.h"
#include "Codes/Levels/L015/Container/Interaction/InClassInteractableItem.h"
#include "Codes/Levels/L015/Container/ViewController/FinalEndsEndingController.h"
#include "Codes/Levels/L015/Container/ViewController/TeacherController.h"
#include "Codes/Levels/L015/FinalEndsMainActorController.h"
#include "Codes/Levels/L015/L015LevelFlow.h"
#include "Codes/Levels/LevelContainers.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"
#include "scenes/L015/L015Scene.h"
#include "support/FreshContainer.h"

namespace {

using namespace Codes::Levels::L015;
using namespace Codes::Levels::L015::Container;
using namespace Codes::Levels::L015::Container::Interaction;
using namespace Codes::Levels::L015::Container::ViewController;
using engine::Vector3;

// A local z angle in (-180, 180].
float Signed(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a > 180.0f) a -= 360.0f;
    if (a <= -180.0f) a += 360.0f;
    return a;
}

class L015ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void Load() {
        LoadLevel("L015");
        flow = &Find<L015LevelFlow>();
        adam = &Find<FinalEndsMainActorController>();
        teacher = &Find<TeacherController>();
        ending = &Find<FinalEndsEndingController>();
        model = FinalEndsContainer::Instance()->GetModel<Model::FinalEndsModel>();
        ASSERT_TRUE(model);
        ASSERT_EQ(teacher->desks.size(), 8u);
    }
    template <class C>
    void Send(C&& command) {
        FinalEndsContainer::Container()->SendCommand(command);
    }
    InClassInteractableItem* DeskAt(int index) const { return teacher->desks[static_cast<size_t>(index)].get(); }
    // The index of the vision shown now, -1 for none.
    int ShownVision() const {
        int shown = -1;
        for (size_t i = 0; i < teacher->alertVisions.size(); ++i)
            if (teacher->alertVisions[i]->gameObject().activeSelf()) shown = static_cast<int>(i);
        return shown;
    }
    Vector3 TeacherAt() const { return teacher->transform().position(); }
    void Touch(InClassInteractableItem& desk) {
        desk.InteractWith(engine::RaycastHit2D{}, adam->interactableActor.get());
    }
    // Moves Adam (and his body) to a world point; the physics reports what he enters or leaves
    // at its next step.
    void Teleport(const Vector3& at) {
        adam->transform().SetPosition(at);
        StepSeconds(0.05);
    }
    L015LevelFlow* flow = nullptr;
    FinalEndsMainActorController* adam = nullptr;
    TeacherController* teacher = nullptr;
    FinalEndsEndingController* ending = nullptr;
    Model::FinalEndsModel* model = nullptr;
};

// ---- Adam at his desk

TEST_F(L015ScenarioTest, AdamStartsSeatedAndEachStateShowsAndFreezesHim) {
    Load();
    auto* figure = adam->moverController->spineController->skeletonAnimation.get();
    auto* body = adam->moverController->rb2d.get();
    auto* seated = adam->adamSitRoot.get();
    ASSERT_TRUE(figure && body && seated);
    struct Case {
        EAdamState state;
        bool figureShown, seatedShown;
        engine::RigidbodyConstraints2D constraints;
    };
    const Case cases[] = {
        {EAdamState::Sit, false, true, engine::RigidbodyConstraints2D::FreezeAll},
        {EAdamState::Stand, true, false, engine::RigidbodyConstraints2D::FreezeRotation},
        // Leaning over a desk keeps him on his feet, frozen in place.
        {EAdamState::SeeOtherTable, true, false, engine::RigidbodyConstraints2D::FreezeAll},
        {EAdamState::Sit, false, true, engine::RigidbodyConstraints2D::FreezeAll},
    };
    for (const Case& c : cases) {
        if (model->AdamState.Value() != c.state) Send(Command::ChangeAdamStateCommand(c.state));
        StepSeconds(0.05);
        SCOPED_TRACE(EngineEnumName(c.state));
        EXPECT_EQ(figure->gameObject().activeSelf(), c.figureShown);
        EXPECT_EQ(seated->activeSelf(), c.seatedShown);
        EXPECT_EQ(body->constraints(), c.constraints);
        EXPECT_TRUE(body->simulated());
    }
}

TEST_F(L015ScenarioTest, TheHeadTurnsTo10LeaningAndToMinus1205StandingOver02Seconds) {
    Load();
    engine::Transform* head = adam->headBone.get();
    ASSERT_TRUE(head);
    const float atRest = Signed(head->localEulerAngles().z);
    Send(Command::ChangeAdamStateCommand(EAdamState::Stand));
    StepSeconds(0.1);
    const float halfway = Signed(head->localEulerAngles().z);
    EXPECT_LT(halfway, atRest);
    EXPECT_GT(halfway, -1.205f);
    StepSeconds(0.15);
    EXPECT_NEAR(Signed(head->localEulerAngles().z), -1.205f, 1e-3f);
    Send(Command::ChangeAdamStateCommand(EAdamState::SeeOtherTable));
    StepSeconds(0.1);
    EXPECT_GT(Signed(head->localEulerAngles().z), -1.205f);
    EXPECT_LT(Signed(head->localEulerAngles().z), 10.0f);
    StepSeconds(0.15);
    EXPECT_NEAR(Signed(head->localEulerAngles().z), 10.0f, 1e-3f);
    // Sitting leaves the head where it is.
    Send(Command::ChangeAdamStateCommand(EAdamState::Sit));
    StepSeconds(0.3);
    EXPECT_NEAR(Signed(head->localEulerAngles().z), 10.0f, 1e-3f);
}

TEST_F(L015ScenarioTest, MoveInputCountsOnlyWhileStandingAndIsNotKeptForLater) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return Flow()->IsInState("Interaction"); }, 3));
    const Vector3 seat = adam->transform().position();
    for (EAdamState state : {EAdamState::Sit, EAdamState::SeeOtherTable}) {
        SCOPED_TRACE(EngineEnumName(state));
        Send(Command::ChangeAdamStateCommand(state));
        adam->PerformMove({1, 0});
        StepSeconds(0.5);
        EXPECT_NEAR(adam->transform().position().x, seat.x, 1e-3f);
        // Standing up afterwards does not walk on with the dropped input.
        Send(Command::ChangeAdamStateCommand(EAdamState::Stand));
        StepSeconds(0.5);
        EXPECT_NEAR(adam->transform().position().x, seat.x, 1e-3f);
    }
    adam->PerformMove({1, 0});
    StepSeconds(0.5);
    EXPECT_GT(adam->transform().position().x, seat.x + 0.5f);
}

TEST_F(L015ScenarioTest, InteractionStandsHimUpFromAnyStateButStandingWhereItTouchesTheDesk) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return Flow()->IsInState("Interaction"); }, 3));
    adam->PerformInteraction();
    EXPECT_EQ(model->AdamState.Value(), EAdamState::Stand);
    // Standing at the neighbour's desk: the touch bends him over it.
    Teleport(DeskAt(6)->transform().position() + Vector3{0, -1.2f, 0});
    adam->PerformInteraction();
    EXPECT_EQ(model->AdamState.Value(), EAdamState::SeeOtherTable);
    const size_t touches = LinesWith("interacts with").size();
    // Bent over it, the press only stands him up: the desk is not touched again.
    adam->PerformInteraction();
    EXPECT_EQ(model->AdamState.Value(), EAdamState::Stand);
    EXPECT_EQ(LinesWith("interacts with").size(), touches);
    // At his own desk the touch seats him.
    Teleport(Scenes::L015::kAdamSeat);
    adam->PerformInteraction();
    EXPECT_EQ(model->AdamState.Value(), EAdamState::Sit);
}

// ---- the desks

TEST(L015Desk, NamesTheAisleWaypointOfItsRowAndSide) {
    engine::HeadlessEngine e;
    testsupport::ForgetContainer<FinalEndsContainer>();
    auto& desk = engine::GameObject::Create("Desk").AddComponent<InClassInteractableItem>();
    struct Case {
        int row, col;
        const char* waypoint;
        bool adams, even;
    };
    const Case cases[] = {
        {1, 1, "WP_1-L", false, false}, {1, 2, "WP_1-L", false, true}, {1, 3, "WP_1-R", false, false},
        {1, 4, "WP_1-R", false, true},  {2, 2, "WP_2-L", true, true},   {2, 3, "WP_2-R", false, false},
        {3, 2, "WP_3-L", false, true},  {12, 4, "WP_12-R", false, true},
    };
    for (const Case& c : cases) {
        desk.Initialize(c.row, c.col, nullptr);
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col));
        EXPECT_EQ(desk.GetPathPoint(), c.waypoint);
        EXPECT_EQ(desk.IsAdamDesk(), c.adams);
        EXPECT_EQ(desk.IsInEvenCol(), c.even);
    }
}

TEST_F(L015ScenarioTest, ACloseUpShowsTheDesksPaperOnlyOnceHandedOutAndOneAtATime) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return Flow()->IsInState("Interaction"); }, 3));
    Send(Command::ChangeAdamStateCommand(EAdamState::Stand));
    InClassInteractableItem* first = DeskAt(0);
    InClassInteractableItem* other = DeskAt(6);
    InClassSPCDesk* firstUp = first->closeUpDesk.get();
    InClassSPCDesk* otherUp = other->closeUpDesk.get();
    ASSERT_TRUE(firstUp && otherUp && firstUp->examPaper && otherUp->examPaper);
    EXPECT_EQ(firstUp->deskPosition, std::make_pair(1, 1));
    EXPECT_FALSE(firstUp->gameObject().activeSelf());

    Touch(*other);
    EXPECT_TRUE(otherUp->gameObject().activeSelf());
    EXPECT_FALSE(otherUp->examPaper->gameObject().activeSelf()) << "no paper yet";
    EXPECT_EQ(model->AdamState.Value(), EAdamState::SeeOtherTable);
    // The same desk again: hidden and shown again.
    Touch(*other);
    EXPECT_TRUE(otherUp->gameObject().activeSelf());

    first->GetPaperFromTeacher();
    EXPECT_TRUE(first->IsHavingPaper);
    EXPECT_TRUE(first->paperOnTable->activeSelf());
    EXPECT_TRUE(Logged("INT_Desk_1_1 have received paper in the desk"));
    Touch(*first);
    EXPECT_FALSE(otherUp->gameObject().activeSelf()) << "the close-up shown before is hidden";
    EXPECT_TRUE(firstUp->gameObject().activeSelf());
    EXPECT_TRUE(firstUp->examPaper->gameObject().activeSelf());
    // The close-up stays when he stands up again.
    adam->PerformInteraction();
    EXPECT_TRUE(firstUp->gameObject().activeSelf());

    // A touch without an actor does no more than the base interaction.
    other->InteractWith(engine::RaycastHit2D{}, nullptr);
    EXPECT_TRUE(Logged("actor is null. abort action"));
    EXPECT_TRUE(firstUp->gameObject().activeSelf());
}

// The shown close-up is remembered across plays; once its scene is gone it counts as none, and
// the next play's touch does not reach into the old one.
TEST_F(L015ScenarioTest, ACloseUpRememberedFromAnEarlierPlayCountsAsNone) {
    Load();
    Touch(*DeskAt(3));
    ASSERT_TRUE(InClassInteractableItem::ShownCloseUp());
    Load();
    StepSeconds(0.1);
    EXPECT_FALSE(InClassInteractableItem::ShownCloseUp()) << "the old close-up's scene is gone";
    Touch(*DeskAt(4));
    EXPECT_EQ(InClassInteractableItem::ShownCloseUp().get(), DeskAt(4)->closeUpDesk.get());
    EXPECT_TRUE(DeskAt(4)->closeUpDesk->gameObject().activeSelf());
}

// A replay starts from a new model: Adam seated, the teacher standing, whatever the last play left.
TEST_F(L015ScenarioTest, ASecondPlayStartsWithAdamSeated) {
    Load();
    Send(Command::ChangeAdamStateCommand(EAdamState::Stand));
    Send(Command::ChangeTeacherStateCommand(ETeacherState::Scold));
    Load();
    StepSeconds(0.1);
    EXPECT_EQ(model->AdamState.Value(), EAdamState::Sit);
    EXPECT_EQ(model->TeacherState.Value(), ETeacherState::Stand);
    EXPECT_FALSE(adam->moverController->spineController->skeletonAnimation->gameObject().activeSelf());
}

// ---- the teacher's desk list and walks, on a teacher of her own

struct BareTeacher : ::testing::Test {
    // No container of this test's scenes outlives it (declared before the engine, it ends after it).
    Tests::Levels::FreshContainers fresh;
    engine::HeadlessEngine e;
    engine::LogCapture log;
    engine::GameObject& room = engine::GameObject::Create("Room");
    TeacherController* teacher = nullptr;

    // A desk grid of `children` desk objects; those listed in `empty` carry no desk.
    engine::Transform& Desks(int children, std::vector<int> empty) {
        auto& root = engine::GameObject::Create("Desks", &room.transform());
        for (int i = 0; i < children; ++i) {
            auto& child = engine::GameObject::Create("Child" + std::to_string(i), &root.transform());
            if (std::find(empty.begin(), empty.end(), i) != empty.end()) continue;
            engine::GameObject::Create("Item", &child.transform()).AddComponent<InClassInteractableItem>();
        }
        return root.transform();
    }
    TeacherController& Teacher(const Vector3& at) {
        auto& go = engine::GameObject::Create("Teacher", &room.transform());
        go.transform().SetLocalPosition(at);
        teacher = &go.AddComponent<TeacherController>();
        return *teacher;
    }
    void Waypoints(const std::vector<std::pair<const char*, Vector3>>& points) {
        for (const auto& [name, at] : points) {
            auto& go = engine::GameObject::Create(name, &room.transform());
            go.transform().SetLocalPosition(at);
            teacher->waypoints.emplace_back(&go.transform());
        }
    }
};

// Row and column come from the child's place among the desk objects, but only children that carry
// a desk join the list: an empty child shifts every later index, so index 5 is then no longer
// Adam's desk. Every child is renamed, the empty ones too.
TEST_F(BareTeacher, TheDeskListSkipsEmptyChildrenButTheGridCountsThem) {
    auto& root = Desks(9, {1});
    Teacher({0, 0, 0}).deskGroupRoot = &root;
    e.step(1);
    const char* names[] = {"INT_Desk_1_1", "INT_Desk_1_2", "INT_Desk_1_3", "INT_Desk_1_4", "INT_Desk_2_1",
                           "INT_Desk_2_2", "INT_Desk_2_3", "INT_Desk_2_4", "INT_Desk_3_1"};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(root.GetChild(i)->gameObject().name(), names[i]);
    ASSERT_EQ(teacher->desks.size(), 8u);
    const std::pair<int, int> places[] = {{1, 1}, {1, 3}, {1, 4}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {3, 1}};
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(teacher->desks[i]->deskPosition, places[i]) << "desk " << i;
    EXPECT_FALSE(teacher->desks[5]->IsAdamDesk());
    EXPECT_TRUE(teacher->desks[4]->IsAdamDesk());
}

struct PathCase {
    const char* name;
    Vector3 teacherAt;
    const char* target;
    std::vector<Vector3> points;
};

class TeacherPath : public BareTeacher, public ::testing::WithParamInterface<PathCase> {};

// The route: A (0, 0), WP_1 (4, 0), B (4, 4), WP_2 (0, 4), C (4, 0) (C stands where WP_1 does).
TEST_P(TeacherPath, StartsAtTheNearestWaypointAndFollowsTheRouteInEitherDirection) {
    const PathCase& c = GetParam();
    // The room is moved: the walk is worked out in local positions.
    room.transform().SetPosition({100, -50, 0});
    Teacher(c.teacherAt);
    Waypoints({{"A", {0, 0, 0}}, {"WP_1", {4, 0, 0}}, {"B", {4, 4, 0}}, {"WP_2", {0, 4, 0}}, {"C", {4, 0, 0}}});
    EXPECT_EQ(teacher->BuildPath(c.target), c.points);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TeacherPath,
    ::testing::Values(PathCase{"Forward", {0.2f, 0.1f, 0}, "WP_2", {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}}},
                      PathCase{"Backward", {0.5f, 3.5f, 0}, "WP_1", {{0, 4, 0}, {4, 4, 0}, {4, 0, 0}}},
                      PathCase{"AlreadyThere", {4, 0.2f, 0}, "WP_1", {{4, 0, 0}}},
                      // WP_1 and C are equally near: the first of them in the list wins.
                      PathCase{"FirstOfEqualsWins", {4, -1, 0}, "WP_2", {{4, 0, 0}, {4, 4, 0}, {0, 4, 0}}},
                      PathCase{"UnknownTarget", {0, 0, 0}, "WP_9", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A desk whose waypoint is missing ends the hand-out there, with the error line; she stays put.
TEST_F(BareTeacher, AMissingWaypointEndsTheHandOut) {
    auto& root = Desks(4, {});
    Teacher({1, 2, 0}).deskGroupRoot = &root;
    teacher->sendPaperOrderList = {2, 0};
    bool ended = false;
    teacher->onHandOutEnded.AddListener(*teacher, [&] { ended = true; });
    e.step(30);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "cant find the waypoint name : [WP_1-R]"));
    EXPECT_TRUE(ended);
    EXPECT_TRUE(teacher->HandOutEnded());
    EXPECT_EQ(teacher->transform().localPosition(), Vector3(1, 2, 0));
}

// The order's entries are checked when she starts: those naming no desk are left out, and a
// list whose desks all have their paper ends the hand-out instead of reaching for no desk.
TEST_F(BareTeacher, TheOrderIsCheckedAndAHandOutWithNoDeskLeftEnds) {
    auto& root = Desks(3, {});
    Teacher({0, 0, 0}).deskGroupRoot = &root;
    teacher->sendPaperOrderList = {7, -1, 1, 3};
    teacher->alertVisions.clear();
    for (auto* d : engine::FindObjectsOfType<InClassInteractableItem>()) d->IsHavingPaper = true;
    e.step(1);
    EXPECT_EQ(teacher->sendPaperOrderList, std::vector<int>{1});
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "the hand-out order names desk 7"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "the hand-out order names desk -1"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "0 alert visions, 4 are needed"));
    EXPECT_TRUE(log.Contains(engine::LogType::Info, "Every desk has its paper"));
    EXPECT_TRUE(teacher->HandOutEnded());
}

// A hand-out that ends on her first frame, before the level's ending starts listening, still
// ends the level (once).
TEST_F(BareTeacher, AHandOutEndedBeforeTheEndingStartsStillEndsTheLevel) {
    auto& root = Desks(3, {});
    Teacher({0, 0, 0}).deskGroupRoot = &root;
    teacher->sendPaperOrderList = {1};
    for (auto* d : engine::FindObjectsOfType<InClassInteractableItem>()) d->IsHavingPaper = true;
    auto& ending = engine::GameObject::Create("Ending", &room.transform()).AddComponent<FinalEndsEndingController>();
    ending.teacher = teacher;
    e.step(2);
    ASSERT_TRUE(teacher->HandOutEnded());
    EXPECT_TRUE(ending.HasEnded());
    const std::vector<std::string> lines = log.Texts();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("The exam is over") != std::string::npos; }),
              1);
}

// ---- the teacher in the level

// Her first walk goes across the front (x only: she keeps her "Look" skin and shows no sight)
// and down the left aisle ("Front", sight 2); the third goes up, across and down again: "Back"
// (sight 3) from the first step up, kept across the front, "Front" from the first step down.
TEST_F(L015ScenarioTest, TheWalkingSkinChangesOnlyWithTheVerticalDirection) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return teacher->walkTween.IsPlaying(); }, 3));
    StepSeconds(1.0);
    ASSERT_NEAR(TeacherAt().y, Scenes::L015::kFrontY, 1e-3f);
    EXPECT_EQ(teacher->SkinName(), "Look");
    EXPECT_EQ(ShownVision(), -1);
    ASSERT_TRUE(StepUntil([&] { return TeacherAt().y < Scenes::L015::kFrontY - 0.2f; }, 2));
    EXPECT_EQ(teacher->SkinName(), "Front");
    EXPECT_EQ(ShownVision(), 2);

    ASSERT_TRUE(StepUntil([&] { return Logged("INT_Desk_1_2 have received"); }, 12));
    ASSERT_TRUE(StepUntil([&] { return teacher->walkTween.IsPlaying(); }, 4));
    std::vector<std::string> skins;
    bool acrossInBack = false;
    while (teacher->walkTween.IsPlaying()) {
        if (skins.empty() || skins.back() != teacher->SkinName()) skins.push_back(teacher->SkinName());
        if (std::fabs(TeacherAt().x) < 0.2f) acrossInBack = teacher->SkinName() == "Back" && ShownVision() == 3;
        StepSeconds(1.0 / 60);
    }
    // (The first step of the walk already goes up.)
    EXPECT_EQ(skins, (std::vector<std::string>{"Back", "Front"}));
    EXPECT_TRUE(acrossInBack);
    EXPECT_NEAR(TeacherAt().x, Scenes::L015::kRightAisleX, 1e-3f);
}

// The countdown, step by step: each stay of a collider while Adam is not seated takes a physics
// step off; a stay while he is seated, or a collider leaving, winds it back to alertsTime.
TEST_F(L015ScenarioTest, TheSightCountdownFallsPerStayAndWindsBackWhenSeatedOrLeft) {
    Load();
    auto* collider = adam->gameObject().GetComponent<engine::Collider2D>();
    ASSERT_TRUE(collider);
    struct Step {
        EAdamState state;
        int stays;
        bool exitAfter;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        bool scolds;
        float countdown;
    };
    const Case cases[] = {
        {"just under a second standing", {{EAdamState::Stand, 49, false}}, false, 0.02f},
        {"just over a second standing", {{EAdamState::Stand, 51, false}}, true, -0.02f},
        {"leaning counts as not seated", {{EAdamState::SeeOtherTable, 51, false}}, true, -0.02f},
        {"seated never counts", {{EAdamState::Sit, 80, false}}, false, 1.0f},
        {"sitting down winds it back", {{EAdamState::Stand, 40, false}, {EAdamState::Sit, 1, false}, {EAdamState::Stand, 40, false}}, false, 0.2f},
        {"leaving winds it back", {{EAdamState::Stand, 40, true}, {EAdamState::Stand, 40, false}}, false, 0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Send(Command::ChangeTeacherStateCommand(ETeacherState::Stand));
        teacher->alertCountdown = teacher->alertsTime;
        for (const Step& s : c.steps) {
            Send(Command::ChangeAdamStateCommand(s.state));
            for (int i = 0; i < s.stays && model->TeacherState.Value() != ETeacherState::Scold; ++i) teacher->OnVisionStay(*collider);
            if (s.exitAfter) teacher->OnVisionExit(*collider);
        }
        EXPECT_EQ(model->TeacherState.Value() == ETeacherState::Scold, c.scolds);
        EXPECT_NEAR(teacher->alertCountdown, c.countdown, 1e-4f);
    }
}

// In play: anything but Adam in her shown sight (a body on another layer) is not seen at all;
// Adam standing in it is scolded a second later.
TEST_F(L015ScenarioTest, StandingInHerSightForASecondGetsAdamScolded) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return teacher->SkinName() == "Give"; }, 12));
    ASSERT_EQ(ShownVision(), 1) << "the first desk is in an odd column: she faces Right";
    Send(Command::ChangeAdamStateCommand(EAdamState::Stand));
    auto& other = engine::GameObject::Create("Classmate");
    other.transform().SetPosition(teacher->alertVisions[1]->position());
    other.AddComponent<engine::Rigidbody2D>().SetGravityScale(0);
    other.AddComponent<engine::CircleCollider2D>().SetRadius(0.5f);
    StepSeconds(1.3);
    EXPECT_EQ(model->TeacherState.Value(), ETeacherState::Stand) << "a classmate in her sight is not Adam";
    // The second desk, in an even column: she faces Left.
    ASSERT_TRUE(StepUntil([&] { return Logged("INT_Desk_1_1 have received") && teacher->SkinName() == "Give"; }, 6));
    ASSERT_EQ(ShownVision(), 0);
    Teleport(teacher->alertVisions[0]->position());
    const double entered = Now();
    ASSERT_TRUE(StepUntil([&] { return model->TeacherState.Value() == ETeacherState::Scold; }, 1.4));
    EXPECT_NEAR(Now() - entered, 1.0, 0.1);
}

// Reaching Adam's desk she scolds him unless he is seated, seen or not; any other desk gets its
// paper held out whatever he is doing.
TEST_F(L015ScenarioTest, ReachingAdamsDeskWhileHeIsUpIsAScold) {
    struct Case {
        int desk;
        EAdamState state;
        bool scolds;
    };
    const Case cases[] = {{5, EAdamState::Sit, false}, {5, EAdamState::Stand, true}, {5, EAdamState::SeeOtherTable, true},
                          {6, EAdamState::Stand, false}, {4, EAdamState::SeeOtherTable, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.desk) + " " + EngineEnumName(c.state));
        Load();
        ASSERT_TRUE(StepUntil([&] { return teacher->walkTween.IsPlaying(); }, 3));
        teacher->walkTween.Kill();
        Send(Command::ChangeAdamStateCommand(c.state));
        teacher->ArriveAtDesk(DeskAt(c.desk));
        EXPECT_EQ(model->TeacherState.Value() == ETeacherState::Scold, c.scolds);
        EXPECT_EQ(teacher->SkinName() == "Give", !c.scolds);
        StepSeconds(2);
        EXPECT_EQ(DeskAt(c.desk)->IsHavingPaper, !c.scolds);
    }
}

TEST_F(L015ScenarioTest, HerWalkToAdamsEmptySeatEndsInAScoldWithoutHisPaper) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return Flow()->IsInState("Interaction"); }, 3));
    Send(Command::ChangeAdamStateCommand(EAdamState::Stand));
    // Out of her way and out of her sight, by the wall.
    Teleport({14.0f, -8.0f, 0});
    ASSERT_TRUE(StepUntil([&] { return model->TeacherState.Value() == ETeacherState::Scold; }, 60));
    EXPECT_TRUE(Logged("Sending to Adam..."));
    EXPECT_FALSE(Logged("INT_Desk_2_2 have received"));
    EXPECT_NEAR(TeacherAt().x, Scenes::L015::kLeftAisleX, 1e-3f);
    EXPECT_NEAR(TeacherAt().y, Scenes::L015::kRowY[1], 1e-3f);
    // The level ends a while after the scold.
    ASSERT_TRUE(StepUntil([&] { return Flow()->IsInState("End"); }, Scenes::L015::kScoldEndDelay + 0.2));
    EXPECT_FALSE(Logged("Every desk has its paper"));
}

// Whatever step she is in, a scold stops it and every one after it for good.
class L015ScoldPhase : public L015ScenarioTest, public ::testing::WithParamInterface<const char*> {
protected:
    bool Reached(const std::string& phase) {
        if (phase == "Looking") return teacher->SkinName() == "Look" && !teacher->walkTween.IsAlive() && Now() > 0.5;
        if (phase == "Walking") return teacher->walkTween.IsPlaying();
        if (phase == "HandingOver") return teacher->SkinName() == "Give";
        return Logged("INT_Desk_1_1 have received");  // Pausing
    }
};

TEST_P(L015ScoldPhase, AScoldStopsEveryPendingStepForGood) {
    Load();
    const std::string phase = GetParam();
    ASSERT_TRUE(StepUntil([&] { return Reached(phase); }, 12));
    const size_t handed = LinesWith("have received paper").size();
    Send(Command::ChangeTeacherStateCommand(ETeacherState::Scold));
    StepSeconds(0.3);
    const Vector3 at = TeacherAt();
    EXPECT_FALSE(teacher->walkTween.IsAlive());
    EXPECT_TRUE(teacher->idleSwingControl->enabled());
    EXPECT_TRUE(teacher->idleScaleControl->enabled());
    EXPECT_GT(teacher->surpriseVfxControl->bubble->localScale().x, 0.5f);
    EXPECT_TRUE(teacher->teacherVisionLineControl->lineRenderer->enabled());
    // Until just before the page turns to the next level (the scold ends the level).
    ASSERT_TRUE(StepUntil([&] { return Flow()->IsInState("End"); }, 10));
    StepSeconds(1.9);
    ASSERT_TRUE(Flow()->IsInState("End"));
    EXPECT_EQ(LinesWith("have received paper").size(), handed);
    EXPECT_FALSE(Logged("Every desk has its paper"));
    EXPECT_EQ(TeacherAt(), at);
    EXPECT_EQ(model->TeacherState.Value(), ETeacherState::Scold);
    EXPECT_TRUE(teacher->teacherVisionLineControl->lineRenderer->enabled());
}

INSTANTIATE_TEST_SUITE_P(Phases, L015ScoldPhase, ::testing::Values("Looking", "Walking", "HandingOver", "Pausing"),
                         [](const auto& info) { return std::string(info.param); });

// Scolding, she glares at Adam: the angry skin from the front while she is not below him, from
// the back while she is; facing Right while she is to his right.
TEST_F(L015ScenarioTest, WhileScoldingSheGlaresAtAdamWhereverHeIs) {
    Load();
    StepSeconds(0.5);
    Send(Command::ChangeTeacherStateCommand(ETeacherState::Scold));
    using Direction = Codes::Levels::Common::Characters::Spine::SpineBaseController::Direction;
    const Vector3 her = TeacherAt();
    struct Case {
        Vector3 adamAt;
        const char* skin;
        Direction facing;
    };
    const Case cases[] = {{her + Vector3{-3, -3, 0}, "AngryFront", Direction::Right},
                          {her + Vector3{3, -3, 0}, "AngryFront", Direction::Left},
                          {her + Vector3{3, 2, 0}, "AngryBack", Direction::Left},
                          {her + Vector3{-3, 2, 0}, "AngryBack", Direction::Right},
                          {her + Vector3{0, 0, 0}, "AngryFront", Direction::Left}};
    for (const Case& c : cases) {
        Teleport(c.adamAt);
        EXPECT_EQ(teacher->SkinName(), c.skin);
        EXPECT_EQ(teacher->spineController->FacingDirection(), c.facing);
    }
}

// The level's flow taken away (its container cleared with it) while the rest of the level plays
// on: Adam, the teacher and the ending neither reach the old model nor build a new container.
TEST_F(L015ScenarioTest, WithTheFlowGoneNothingReachesTheOldModelOrMakesANewOne) {
    Load();
    StepSeconds(1);
    engine::Destroy(flow->gameObject());
    StepSeconds(0.1);
    ASSERT_FALSE(FinalEndsContainer::HasInstance());
    adam->PerformInteraction();
    adam->PerformMove({1, 0});
    StepSeconds(12);
    teacher->OnVisionStay(*adam->gameObject().GetComponent<engine::Collider2D>());
    ending->EndLevel();
    EXPECT_FALSE(ending->HasEnded());
    EXPECT_FALSE(FinalEndsContainer::HasInstance());
}

}  // namespace

namespace {

// The teacher, drawn, stays below the band of the level's title (the view's top 3.5 units) on her
// whole round of the classroom, from "Interaction" to "End".
TEST_F(L015ScenarioTest, TheTeacherStaysBelowTheTitleBandOnHerWholeRound) {
    Load();
    auto* look = teacher->transform().Find("Look");
    ASSERT_NE(look, nullptr);
    auto* figure = look->gameObject().GetComponent<engine::Renderer>();
    ASSERT_NE(figure, nullptr);
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 10));
    float highest = -100;
    double when = 0;
    const double start = Now();
    for (int i = 0; i < 60 * 120 && !flow->IsInState("End"); ++i) {
        e.step(1);
        const float top = figure->bounds().max().y;
        if (top > highest) highest = top, when = Now();
    }
    EXPECT_TRUE(flow->IsInState("End"));
    EXPECT_GT(Now() - start, 30.0) << "the round of the papers takes its time";
    EXPECT_LE(highest, 9.0f - 3.5f) << "her head reaches y " << highest << " at " << when << " s";
    EXPECT_GT(highest, 0.0f) << "she was drawn";
}

}  // namespace

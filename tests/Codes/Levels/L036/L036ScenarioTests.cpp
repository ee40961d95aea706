// Level "L036" played headless and seeded: how it ends (15 s into "Interaction", only with the
// right hand in control, the special like a second later), the feed's decisions (scroll, pull
// to refresh, wrap), the comparing progress and its reset, the refresh depths, the 8th
// refresh, the cards' like people, the captcha's verification (and its empty pool), the
// comparing cameras, the spot game, the left hand's slide and the time-passing background.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Codes/Levels/L036/Container/PostApp/CaptchaPage.h"
#include "Codes/Levels/L036/Container/PostApp/PostAppManager.h"
#include "Codes/Levels/L036/Container/PostApp/PostPage.h"
#include "Codes/Levels/L036/Container/PostPhotoContainer.h"
#include "Codes/Levels/L036/Container/ViewController/PostPhotoViewControllers.h"
#include "Codes/Levels/L036/Gameplay/HandSubControllers.h"
#include "Codes/Levels/L036/L036LevelFlow.h"
#include "Codes/Levels/L036/PostPhotoMainActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Screen.h"
#include "engine/text/WorldText.h"
#include "engine/tween/Tweens.h"
#include "scenes/L036/L036Scene.h"

namespace {

using namespace Codes::Levels::L036;
using namespace Codes::Levels::L036::Container;
using namespace Codes::Levels::L036::Container::PostApp;
using namespace Codes::Levels::L036::Container::ViewController;
using Codes::Levels::L036::Gameplay::LeftHandSubController;
using Codes::Levels::L036::Gameplay::VirtualAimSubController;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;

constexpr float kFrame = 1.0f / 60.0f;

class L036ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void Load(const std::function<void()>& beforeFirstFrame = {}, const std::string& scene = "L036") {
        if (beforeFirstFrame) {
            LoadLevel(scene, beforeFirstFrame);
        } else {
            LoadLevel(scene);
        }
        FindParts();
    }
    void FindParts() {
        flow = &Find<L036LevelFlow>();
        app = &Find<PostAppManager>();
        captcha = &Find<CaptchaPage>();
        background = &Find<BackgroundController>();
        cameras = &Find<ComparingCameraController>();
        spotGame = &Find<SpotGameController>();
        leftHand = &Find<LeftHandSubController>();
        aim = &Find<VirtualAimSubController>();
        rightHand = &Find<PostPhotoMainActorController>();
    }
    // Into "Interaction", with Adam's post on top and the feed settled.
    void ToInteraction() {
        ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 3));
        StepSeconds(0.5);
    }
    template <class C>
    void Send(C&& command) {
        PostPhotoContainer::Container()->SendCommand(command);
    }
    void Mode(EPlayerControlType t) { Send(Command::ChangePlayerControlTypeCommand(t)); }
    Model::PostPhotoModel& Model() { return *PostPhotoContainer::LiveModel(); }
    std::shared_ptr<std::vector<float>> Progresses() {
        auto seen = std::make_shared<std::vector<float>>();
        PostPhotoContainer::Container()->RegisterEvent(SimpleEvent<Event::NotifyChangeComparingCameraEventArgs>::Create(
            [seen](Sender, const Event::NotifyChangeComparingCameraEventArgs& e) { seen->push_back(e.ComparingProgress); }));
        return seen;
    }
    // One scroll step of the right hand, waited out.
    void Scroll(int direction) {
        app->OnScrollPost(direction);
        StepSeconds(0.35);
    }
    // Stops every movement of the feed and clears its flags.
    void Settle() {
        if (app->refreshSequence) app->refreshSequence.Kill(false);
        engine::tween::Kill(*app->postsContainer.get());
        app->isScrolling = false;
        app->isRefreshing = false;
    }
    bool Active(engine::VirtualCamera* c) const { return c->gameObject().activeSelf(); }
    bool ErrorWith(const std::string& fragment) const {
        const auto& errors = Errors();
        return std::any_of(errors.begin(), errors.end(), [&](const std::string& e) { return e.find(fragment) != std::string::npos; });
    }
    // Pulls at the top with the right hand's down press, `count` times, each once the refresh
    // before it has run to its end; the control modes seen on the way are collected.
    std::vector<EPlayerControlType> RefreshWithTheRightHand(int count) {
        auto modes = std::make_shared<std::vector<EPlayerControlType>>();
        Model().PlayerControlType.Subscribe(*rightHand, [modes](EPlayerControlType t) { modes->push_back(t); });
        for (int i = 0; i < count; ++i) {
            rightHand->OnStartPerformDown(true);
            EXPECT_TRUE(app->isRefreshing) << "pull " << i + 1;
            EXPECT_TRUE(StepUntil([&] { return !app->isRefreshing; }, 3)) << "pull " << i + 1;
        }
        return *modes;
    }
    bool RightHandThumbIn(const char* state) const {
        return rightHand->rightHandAnimator->GetCurrentAnimatorStateInfo(0).IsName(state);
    }

    L036LevelFlow* flow = nullptr;
    PostAppManager* app = nullptr;
    CaptchaPage* captcha = nullptr;
    BackgroundController* background = nullptr;
    ComparingCameraController* cameras = nullptr;
    SpotGameController* spotGame = nullptr;
    LeftHandSubController* leftHand = nullptr;
    VirtualAimSubController* aim = nullptr;
    PostPhotoMainActorController* rightHand = nullptr;
};

// Doing nothing: "End" 15 s into "Interaction"; a second later the feed scrolls to Adam's post
// (1 s), which then gets the special like (face 2) and the end camera shows; "Exit" 3 s after
// "End"; no achievement.
TEST_F(L036ScenarioTest, IdleEndsFifteenSecondsIntoInteractionAndAdamsPostGetsTheSpecialLike) {
    Load();
    EXPECT_EQ(Model().PlayerControlType.Value(), EPlayerControlType::RightHand);
    EXPECT_FALSE(Model().IsSpotGameFinished.Value());
    EXPECT_EQ(app->PostCount(), 14) << "the initial posts come on Entry";
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 3));
    EXPECT_NEAR(Now(), 1.0, 2 * kFrame) << "the graph takes the 1 s intro clip's end";
    EXPECT_EQ(app->PostCount(), 15) << "Adam's post comes on top when Introduction ends";
    EXPECT_EQ(app->adamPostIndex, 0);
    EXPECT_EQ(app->firstComparingPostIndex, 2);
    const double interaction = Now();
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("End"); }, 16));
    const double end = Now();
    EXPECT_NEAR(end - interaction, 15.0, 2 * kFrame);
    PostPage* adam = app->Page(app->adamPostIndex);
    ASSERT_NE(adam, nullptr);
    const size_t before = adam->likePeopleIcons.size();
    StepSeconds(0.95);
    EXPECT_EQ(adam->likePeopleIcons.size(), before) << "the scroll starts 1 s after End";
    EXPECT_FALSE(flow->endCamera->gameObject().activeSelf());
    ASSERT_TRUE(StepUntil([&] { return adam->likePeopleIcons.size() == before + 1; }, 1.5));
    EXPECT_GE(Now() - end, 1.9);
    EXPECT_LE(Now() - end, 2.1);
    auto* newest = adam->likePeopleIcons.front()->gameObject().GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(newest->sprite(), app->likePeoplePrefabSpriteList[2]);
    EXPECT_TRUE(flow->endCamera->gameObject().activeSelf());
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Exit"); }, 2));
    EXPECT_NEAR(Now() - end, 3.0, 2 * kFrame);
    EXPECT_FALSE(Logged("Achievement:"));
    for (const char* id : {"L036_A0", "L036_A1", "L036_A2", "L036_A3"}) EXPECT_FALSE(Unlocked(id)) << id;
}

// The full route's scene ("L036Long", receiveLikeTime 60) played idle: "End" 60 s into
// "Interaction", a frame either side.
TEST_F(L036ScenarioTest, TheLongPlayEndsSixtySecondsIntoInteraction) {
    Load({}, "L036Long");
    EXPECT_FLOAT_EQ(flow->receiveLikeTime, 60.0f);
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 3));
    const double interaction = Now();
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("End"); }, 61));
    EXPECT_NEAR(Now() - interaction, 60.0, kFrame + 1e-4);
    EXPECT_GE(flow->interactionElapsedTime, 60.0f);
}

// The time counts on in the captcha and the spot game, but "End" waits for the right hand and
// comes in the frame it is back.
TEST_F(L036ScenarioTest, EndWaitsForTheRightHandAndComesInTheFrameItIsBack) {
    Load();
    ToInteraction();
    Mode(EPlayerControlType::VirtualAim);
    StepSeconds(15.5);
    EXPECT_TRUE(flow->IsInState("Interaction"));
    EXPECT_GE(flow->interactionElapsedTime, 15.9f);
    Mode(EPlayerControlType::LeftHand);
    StepSeconds(kFrame);
    EXPECT_TRUE(flow->IsInState("Interaction"));
    Mode(EPlayerControlType::RightHand);
    StepSeconds(kFrame);
    EXPECT_TRUE(flow->IsInState("End"));
}

// The right hand's presses become scroll and like commands only in RightHand.
TEST_F(L036ScenarioTest, TheRightHandTakesInputOnlyInRightHand) {
    Load();
    EXPECT_TRUE(rightHand->IsInputOn());
    EXPECT_FALSE(leftHand->IsInputOn());
    EXPECT_FALSE(aim->IsInputOn());
    Mode(EPlayerControlType::LeftHand);
    EXPECT_FALSE(rightHand->IsInputOn());
    Mode(EPlayerControlType::VirtualAim);
    EXPECT_FALSE(rightHand->IsInputOn());
    EXPECT_TRUE(aim->IsInputOn());
    Mode(EPlayerControlType::RightHand);
    EXPECT_TRUE(rightHand->IsInputOn());
    // A release sends nothing.
    ToInteraction();
    rightHand->OnStartPerformUp(false);
    StepSeconds(0.4);
    EXPECT_EQ(app->currentPostIndex, 0);
    rightHand->OnStartPerformUp(true);
    StepSeconds(0.4);
    EXPECT_EQ(app->currentPostIndex, 1);
}

// Every press plays its thumb gesture, also the presses the feed ignores: during a scroll step
// (up, down and a like) and during a refresh (up at the top).
TEST_F(L036ScenarioTest, TheThumbPlaysItsGestureAlsoWhenTheFeedIgnoresThePress) {
    Load();
    ToInteraction();
    struct Press {
        const char* name;
        void (PostPhotoMainActorController::*operation)(bool);
        const char* gesture;
    };
    const Press presses[] = {{"down", &PostPhotoMainActorController::OnStartPerformDown, "Down"},
                             {"like", &PostPhotoMainActorController::OnStartPerformInteraction, "Click"},
                             {"up", &PostPhotoMainActorController::OnStartPerformUp, "Up"}};
    // Waits for the rest pose with the feed still, starts the movement, then presses.
    auto pressIgnored = [&](const Press& p, const std::function<void()>& startMovement) {
        SCOPED_TRACE(p.name);
        Settle();
        StepSeconds(0.3);
        ASSERT_TRUE(RightHandThumbIn("Rest"));
        startMovement();
        const int index = app->currentPostIndex;
        const bool liked = app->Page(index)->isLikedByAdam;
        (rightHand->*p.operation)(true);
        EXPECT_EQ(app->currentPostIndex, index) << "the feed ignored it";
        EXPECT_EQ(app->Page(index)->isLikedByAdam, liked) << "the feed ignored it";
        StepSeconds(kFrame);
        EXPECT_TRUE(RightHandThumbIn(p.gesture));
    };
    for (const Press& p : presses)
        pressIgnored(p, [&] {
            app->currentPostIndex = 5;
            app->ScrollBy(1);
            ASSERT_TRUE(app->isScrolling);
        });
    pressIgnored(presses[2], [&] {
        app->currentPostIndex = 0;
        app->RefreshPosts();
        ASSERT_TRUE(app->isRefreshing);
    });
}

// OnScrollPost's decisions: ignored while a step runs; down at the top pulls (also while a
// refresh runs); up on the last post wraps to the top (also while refreshing, also with a
// single post); other steps move one post, but not while refreshing.
TEST_F(L036ScenarioTest, ScrollDecisions) {
    Load();
    ToInteraction();
    enum class Outcome { Ignored, Refresh, Wrap, Step };
    struct Case {
        const char* name;
        int index;
        bool scrolling;
        bool refreshing;
        bool singlePost;
        int direction;
        Outcome outcome;
    };
    const Case cases[] = {
        {"a step running", 3, true, false, false, 1, Outcome::Ignored},
        {"a step running, down at the top", 0, true, false, false, -1, Outcome::Ignored},
        {"down at the top", 0, false, false, false, -1, Outcome::Refresh},
        {"down at the top while refreshing", 0, false, true, false, -1, Outcome::Refresh},
        {"up on the last post", 14, false, false, false, 1, Outcome::Wrap},
        {"up on the last post while refreshing", 14, false, true, false, 1, Outcome::Wrap},
        {"up on the only post", 0, false, false, true, 1, Outcome::Wrap},
        {"up in the middle", 5, false, false, false, 1, Outcome::Step},
        {"down in the middle", 5, false, false, false, -1, Outcome::Step},
        {"up while refreshing", 0, false, true, false, 1, Outcome::Ignored},
        {"down in the middle while refreshing", 5, false, true, false, -1, Outcome::Ignored},
    };
    const auto allPages = app->postPages;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settle();
        app->postPages = c.singlePost ? std::vector<engine::Ref<PostPage>>{allPages[0]} : allPages;
        app->currentPostIndex = c.index;
        app->isScrolling = c.scrolling;
        app->isRefreshing = c.refreshing;
        auto oldSequence = app->refreshSequence;
        app->OnScrollPost(c.direction);
        const bool newRefresh = app->isRefreshing && app->refreshSequence && !(app->refreshSequence == oldSequence);
        switch (c.outcome) {
            case Outcome::Ignored:
                EXPECT_EQ(app->currentPostIndex, c.index);
                EXPECT_EQ(app->isScrolling, c.scrolling);
                EXPECT_FALSE(newRefresh);
                break;
            case Outcome::Refresh:
                EXPECT_TRUE(newRefresh);
                EXPECT_FALSE(app->isScrolling);
                break;
            case Outcome::Wrap:
                EXPECT_TRUE(app->isScrolling);
                EXPECT_FALSE(newRefresh);
                EXPECT_EQ(app->currentPostIndex, c.index) << "the index goes to 0 when the way back ends";
                break;
            case Outcome::Step:
                EXPECT_TRUE(app->isScrolling);
                EXPECT_EQ(app->currentPostIndex, c.index + c.direction);
                break;
        }
    }
    // The wrap's way: one unit past the post in view, then back to the top in 1 s.
    Settle();
    app->postPages = allPages;
    app->currentPostIndex = 14;
    app->OnScrollPost(1);
    StepSeconds(0.3 + kFrame);
    EXPECT_NEAR(app->ContainerY(), 9.4f * 14 + 1, 0.05f);
    StepSeconds(1.05);
    EXPECT_NEAR(app->ContainerY(), 0.0f, 0.01f);
    EXPECT_EQ(app->currentPostIndex, 0);
    EXPECT_FALSE(app->isScrolling);
    EXPECT_TRUE(Unlocked("L036_A3"));
    EXPECT_TRUE(Logged("Achievement: L036_A3 is unlocked!"));
}

// Back and forth between the compared posts (2 and 3 below Adam's): the first arrival starts
// at -3 and sends nothing; then -0.5 .. 1, and 1 starts the imagination mode with the photo
// of the post in view. A step away sends 0 and starts over; after a win nothing is counted.
TEST_F(L036ScenarioTest, ComparingProgressValuesAndTheirReset) {
    Load();
    ToInteraction();
    auto seen = Progresses();
    Scroll(1);
    Scroll(1);
    EXPECT_TRUE(app->isComparing);
    EXPECT_EQ(app->comparingCount, -3);
    EXPECT_TRUE(seen->empty());
    for (int d : {1, -1, 1, -1, 1, -1, 1}) Scroll(d);
    EXPECT_EQ(*seen, (std::vector<float>{-0.5f, -0.25f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(Model().PlayerControlType.Value(), EPlayerControlType::VirtualAim);
    EXPECT_EQ(spotGame->postSpriteRenderer->sprite(), spotGame->dylanPost) << "the second compared post was in view";
    EXPECT_FALSE(app->isComparing);
    EXPECT_EQ(app->comparingCount, -3);
    EXPECT_TRUE(Active(cameras->comparingSideBySideCamera.get()));
    // Stepping away resets.
    Mode(EPlayerControlType::RightHand);
    EXPECT_FALSE(Active(cameras->comparingSideBySideCamera.get()));
    seen->clear();
    Scroll(-1);  // 2: starts again
    Scroll(1);   // 3: -2
    Scroll(1);   // 4: away
    EXPECT_EQ(*seen, (std::vector<float>{-0.5f, 0.0f}));
    EXPECT_FALSE(app->isComparing);
    EXPECT_EQ(app->comparingCount, -3);
    EXPECT_TRUE(Logged("End Comparing."));
    // After a win: comparing switches on, and nothing more.
    Send(Command::FinishSpotGameCommand());
    seen->clear();
    for (int d : {-1, -1, 1, -1, 1, -1, 1, -1, 1, -1}) Scroll(d);
    EXPECT_TRUE(app->isComparing);
    EXPECT_TRUE(seen->empty());
    EXPECT_EQ(Model().PlayerControlType.Value(), EPlayerControlType::RightHand);
}

// The pull-down: from the top to -1.8 (0.15 s), settling at -1.5 (0.1 s); a pull restarted
// from -1.5 goes to -3.075 and neither counts nor shows posts for the one it replaced.
TEST_F(L036ScenarioTest, RefreshDepths) {
    Load();
    ToInteraction();
    // The deepest point of a pull, frame by frame, until it has settled at its hold depth.
    auto deepest = [&] {
        float low = app->ContainerY();
        for (int i = 0; i < 18; ++i) {
            StepSeconds(kFrame);
            low = std::min(low, app->ContainerY());
        }
        return low;
    };
    app->OnScrollPost(-1);
    EXPECT_NEAR(deepest(), -1.8f, 0.005f);
    EXPECT_NEAR(app->ContainerY(), -1.5f, 0.005f);
    app->OnScrollPost(-1);
    EXPECT_NEAR(deepest(), -1.5f - 10.5f * 0.15f, 0.005f);
    EXPECT_NEAR(app->ContainerY(), -1.5f, 0.005f);
    EXPECT_EQ(app->refreshCount, 0);
    StepSeconds(2.2);
    EXPECT_EQ(app->refreshCount, 1);
    EXPECT_EQ(LinesWith("Refresh!").size(), 1u);
    StepSeconds(0.3);
    EXPECT_NEAR(app->ContainerY(), 0.0f, 0.01f);
    EXPECT_FALSE(app->isRefreshing);
}

// Refreshes 1 to 7 show the ready posts (shifting the kept indexes); the 8th opens the captcha
// with the left hand and shows none, even with posts ready; they come at the next refresh.
TEST_F(L036ScenarioTest, TheEighthRefreshOpensTheCaptchaAndShowsNoPosts) {
    Load();
    ToInteraction();
    app->OnReadyToShowNextPost();
    app->OnReadyToShowNextPost();
    app->CompleteRefresh();
    EXPECT_EQ(app->PostCount(), 17);
    EXPECT_EQ(app->adamPostIndex, 2);
    EXPECT_EQ(app->firstComparingPostIndex, 4);
    EXPECT_EQ(app->secondComparingPostIndex, 5);
    EXPECT_EQ(app->currentPostIndex, 0);
    for (int i = 0; i < 10; ++i) app->OnReadyToShowNextPost();
    EXPECT_EQ(app->readyNewPostCount, 4) << "never more than the new posts";
    app->refreshCount = 7;
    app->CompleteRefresh();
    EXPECT_EQ(app->PostCount(), 17);
    EXPECT_EQ(app->refreshCount, 0);
    EXPECT_EQ(Model().PlayerControlType.Value(), EPlayerControlType::LeftHand);
    EXPECT_EQ(captcha->GetPageStatus(), Codes::Levels::Common::AppModule::EPageActiveStatus::Open);
    EXPECT_TRUE(Logged("Captcha!"));
    app->CompleteRefresh();
    EXPECT_EQ(app->PostCount(), 19);
    EXPECT_EQ(app->shownNewPostCount, 4);
}

// The like people: newest first at local x 0, -1, -2; more than maxPeople shows the marker and
// hides the oldest; a face outside the list adds nothing; like, unlike, like.
TEST_F(L036ScenarioTest, LikePeopleLayoutAroundMaxPeople) {
    Load();
    ToInteraction();
    PostPage* card = app->Page(app->adamPostIndex);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->likePeopleIcons.empty());
    EXPECT_EQ(card->likePeopleSprites, &app->likePeoplePrefabSpriteList) << "the app's own face list, not a copy";
    const std::string templateText = card->likeNumber->text();
    card->LikePost(-1);
    card->LikePost(static_cast<int>(app->likePeoplePrefabSpriteList.size()));
    EXPECT_TRUE(card->likePeopleIcons.empty());
    EXPECT_EQ(card->likeNumber->text(), templateText) << "written only when the faces are laid out";
    for (int i = 0; i < 3; ++i) card->LikePost(i == 1 ? 3 : 0);
    StepSeconds(0.3);
    EXPECT_EQ(card->likeNumber->text(), "3");
    EXPECT_FLOAT_EQ(card->likePeopleMore->transform().localScale().x, 0.0f) << "exactly maxPeople: no marker";
    card->LikePost(0);
    StepSeconds(0.3);
    EXPECT_EQ(card->likeNumber->text(), "4");
    EXPECT_FLOAT_EQ(card->likePeopleMore->transform().localScale().x, 1.0f);
    std::vector<float> xs, scales;
    for (auto& icon : card->likePeopleIcons) {
        xs.push_back(icon->localPosition().x);
        scales.push_back(icon->localScale().x);
    }
    EXPECT_EQ(xs, (std::vector<float>{0, -1, -2, -3}));
    EXPECT_EQ(scales, (std::vector<float>{1, 1, 1, 0}));
    // The player's like: on (orange, a heart), off (white, the face gone), on again (a new face).
    EXPECT_TRUE(card->ToggleLike());
    auto first = card->adamLikeIcon;  // held as a liveness reference: a freed face's address can come back
    StepSeconds(0.3);
    EXPECT_EQ(card->likeNumber->text(), "5");
    auto* button = card->likeButton->gameObject().GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(button->color(), PostPage::kLikedButtonColor);
    EXPECT_FALSE(card->ToggleLike());
    StepSeconds(0.3);
    EXPECT_EQ(card->likeNumber->text(), "4");
    EXPECT_EQ(card->likePeopleIcons.size(), 4u);
    EXPECT_EQ(button->color(), engine::Color(1, 1, 1, 1));
    EXPECT_TRUE(card->ToggleLike());
    EXPECT_EQ(first.get(), nullptr);  // the first face is gone
    EXPECT_NE(card->adamLikeIcon.get(), nullptr);  // and a new one shows
    EXPECT_TRUE(card->isLikedByAdam);
}

// The feed's like count: 15 net likes unlock "L036_A0"; an unlike lowers the count; the like
// that reaches 15 again calls the unlock again; a like during a step is dropped.
TEST_F(L036ScenarioTest, FifteenNetLikesUnlockTheSticker) {
    Load();
    ToInteraction();
    for (int i = 0; i < 14; ++i) {
        app->currentPostIndex = i;
        app->OnLikePost();
    }
    EXPECT_EQ(app->likeCount, 14);
    app->currentPostIndex = 14;
    app->isScrolling = true;
    app->OnLikePost();
    EXPECT_EQ(app->likeCount, 14);
    app->isScrolling = false;
    app->OnLikePost();
    EXPECT_EQ(app->likeCount, 15);
    app->OnLikePost();
    EXPECT_EQ(app->likeCount, 14);
    app->OnLikePost();
    StepSeconds(0.2);
    EXPECT_TRUE(Unlocked("L036_A0"));
    EXPECT_EQ(LinesWith("Achievement: L036_A0 is unlocked!").size(), 2u) << "logged at every like at the limit";
}

// The captcha's verification, case by case: a must-fail captcha fails whatever is ticked; a
// random one passes only with exactly its pictures ticked; with no must-fail captcha the first
// one can pass at once. A failure brings a new captcha with every picture unticked.
TEST_F(L036ScenarioTest, CaptchaVerificationTable) {
    Load();
    ToInteraction();
    const auto mustFail = captcha->mustFailCaptchaList;
    struct Case {
        const char* name;
        bool withMustFail;
        int captchaIndex;
        std::vector<int> ticks;
        bool passes;
    };
    const Case cases[] = {
        {"must-fail, ticked right", true, 0, {0, 3, 5, 8}, false},
        {"must-fail, nothing ticked", true, 0, {}, false},
        {"random, one missing", true, 1, {0, 4}, false},
        {"random, one too many", true, 1, {0, 4, 8, 2}, false},
        {"random, exactly right", true, 1, {0, 4, 8}, true},
        {"no must-fail list, right at once", false, 0, {0, 4, 8}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mode(EPlayerControlType::RightHand);
        captcha->mustFailCaptchaList = c.withMustFail ? mustFail : std::vector<CaptchaPage::CaptchaPreset>{};
        captcha->captchaIndex = c.captchaIndex;
        Mode(EPlayerControlType::LeftHand);
        for (int i : c.ticks) captcha->captchaSelectionButtons[static_cast<size_t>(i)]->isChecked.SetValue(true);
        captcha->VerifyCaptcha();
        if (c.passes) {
            EXPECT_EQ(Model().PlayerControlType.Value(), EPlayerControlType::RightHand);
            EXPECT_EQ(captcha->captchaIndex, c.captchaIndex);
        } else {
            EXPECT_EQ(Model().PlayerControlType.Value(), EPlayerControlType::LeftHand);
            EXPECT_EQ(captcha->captchaIndex, c.captchaIndex + 1);
            for (auto& b : captcha->captchaSelectionButtons) EXPECT_FALSE(b->isChecked.Value());
        }
    }
    StepSeconds(0.2);
    EXPECT_TRUE(Unlocked("L036_A1"));
}

// Verify: every button off and the processing picture on for 3 s; presses then change
// nothing; a press on a picture ticks it and a second unticks it.
TEST_F(L036ScenarioTest, CaptchaButtonsDuringTheCheck) {
    Load();
    ToInteraction();
    Mode(EPlayerControlType::LeftHand);
    auto* picture = captcha->captchaSelectionButtons[4].get();
    engine::RaycastHit2D none;
    picture->OnAppButtonClicked(none, nullptr);
    EXPECT_TRUE(picture->isChecked.Value());
    picture->OnAppButtonClicked(none, nullptr);
    EXPECT_FALSE(picture->isChecked.Value());
    captcha->captchaVerificationButton->OnAppButtonClicked(none, nullptr);
    EXPECT_TRUE(captcha->processingSpriteRenderer->gameObject().activeSelf());
    picture->OnAppButtonClicked(none, nullptr);
    EXPECT_FALSE(picture->isChecked.Value()) << "inactive during the check";
    StepSeconds(2.9);
    EXPECT_EQ(captcha->captchaIndex, 0);
    StepSeconds(0.2);
    EXPECT_FALSE(captcha->processingSpriteRenderer->gameObject().activeSelf());
    EXPECT_EQ(captcha->captchaIndex, 1) << "the must-fail captcha failed";
    EXPECT_TRUE(picture->isButtonActive);
}

// An empty captcha pool is a scene fault: reported when the page starts, and the must-fail
// captchas stand in, so the captcha can still be passed and the level ends; with no captcha at
// all the controls go back at once.
TEST_F(L036ScenarioTest, EmptyCaptchaPoolIsReportedAndNeverStrandsTheLevelInLeftHand) {
    Load([] {
        if (auto* page = engine::FindObjectOfType<CaptchaPage>()) page->captchaPresets.clear();
    });
    bool reported = false;
    for (const auto& e : Errors()) reported = reported || e.find("the captcha pool (captchaPresets) is empty") != std::string::npos;
    EXPECT_TRUE(reported);
    ToInteraction();
    Mode(EPlayerControlType::LeftHand);
    captcha->VerifyCaptcha();
    EXPECT_EQ(captcha->captchaIndex, 1);
    const auto& flags = captcha->currentPreset.needToCheckList;
    for (size_t i = 0; i < 9; ++i) captcha->captchaSelectionButtons[i]->isChecked.SetValue(flags[i]);
    captcha->VerifyCaptcha();
    EXPECT_EQ(Model().PlayerControlType.Value(), EPlayerControlType::RightHand);
    captcha->mustFailCaptchaList.clear();
    Mode(EPlayerControlType::LeftHand);
    EXPECT_EQ(Model().PlayerControlType.Value(), EPlayerControlType::RightHand) << "nothing to show: the right hand takes over";
    StepSeconds(16);
    EXPECT_TRUE(flow->IsInState("End"));
}

// The comparing cameras by progress: 0 or less hides both, 1 or more shows only the side by
// side one, in between only the comparing one, which slides to its share of the way.
TEST_F(L036ScenarioTest, ComparingCameraThresholds) {
    Load();
    auto* comparing = cameras->comparingCamera.get();
    auto* side = cameras->comparingSideBySideCamera.get();
    const engine::Vector3 a = cameras->comparingStartCamera->transform().position();
    const engine::Vector3 b = cameras->comparingEndCamera->transform().position();
    struct Case {
        float progress;
        bool comparingShown;
        bool sideShown;
        float share;
    };
    for (const Case& c : {Case{-0.5f, false, false, 0}, Case{0, false, false, 0}, Case{0.25f, true, false, 0.25f},
                          Case{0.75f, true, false, 0.75f}, Case{1, false, true, 1}, Case{1.5f, false, true, 1}}) {
        SCOPED_TRACE(c.progress);
        cameras->OnChangeComparingCamera(c.progress);
        EXPECT_EQ(Active(comparing), c.comparingShown);
        EXPECT_EQ(Active(side), c.sideShown);
        StepSeconds(0.12);
        const engine::Vector3 want = a + (b - a) * c.share;
        EXPECT_NEAR(comparing->transform().position().y, want.y, 0.01f);
    }
}

// The spot game: misses leave crosses where the aim was and the third hands the controls back;
// a new game starts clean; the try that finds the spot wins at once, sends the aim away and
// gives the controls back 3 s later.
TEST_F(L036ScenarioTest, SpotGameMissesAndWin) {
    Load();
    ToInteraction();
    Mode(EPlayerControlType::VirtualAim);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Model().PlayerControlType.Value(), EPlayerControlType::VirtualAim);
        aim->PerformInteraction(true);
        aim->PerformInteraction(false);
    }
    EXPECT_EQ(spotGame->crossContainer->childCount(), 3);
    EXPECT_EQ(LinesWith("Spot fail").size(), 3u);
    EXPECT_EQ(Model().PlayerControlType.Value(), EPlayerControlType::RightHand);
    Mode(EPlayerControlType::VirtualAim);
    StepSeconds(kFrame);
    EXPECT_EQ(spotGame->crossContainer->childCount(), 0);
    EXPECT_EQ(spotGame->failCount, 0);
    aim->transform().SetPosition(Scenes::L036::kSpotAt);
    StepSeconds(2 * kFrame);
    aim->PerformInteraction(true);
    EXPECT_TRUE(Model().IsSpotGameFinished.Value());
    EXPECT_FALSE(aim->IsInputOn());
    EXPECT_TRUE(spotGame->winParticle->gameObject().activeSelf());
    StepSeconds(2.9);
    EXPECT_EQ(Model().PlayerControlType.Value(), EPlayerControlType::VirtualAim);
    StepSeconds(0.2);
    EXPECT_EQ(Model().PlayerControlType.Value(), EPlayerControlType::RightHand);
    EXPECT_TRUE(Unlocked("L036_A2"));
    Mode(EPlayerControlType::VirtualAim);
    EXPECT_FALSE(aim->IsInputOn()) << "a won game keeps the aim off";
}

// The left hand takes the input only when its slide-in ends; a mode change during the slide
// kills it, so that slide never switches the input on.
TEST_F(L036ScenarioTest, LeftHandSlideInInterrupted) {
    Load();
    ToInteraction();
    Mode(EPlayerControlType::LeftHand);
    StepSeconds(2 * kFrame);
    EXPECT_FALSE(leftHand->IsInputOn());
    Mode(EPlayerControlType::VirtualAim);
    StepSeconds(0.5);
    EXPECT_FALSE(leftHand->IsInputOn());
    Mode(EPlayerControlType::LeftHand);
    StepSeconds(0.5);
    EXPECT_TRUE(leftHand->IsInputOn());
    EXPECT_NEAR(leftHand->transform().position().x, leftHand->showPosMark->position().x, 0.01f);
}

// The background: at most one stage a frame, only in RightHand (the time counted before stays),
// the stay time reached exactly moves on, each stage sets the clock and battery and makes two
// posts ready; the last stage stays.
TEST_F(L036ScenarioTest, BackgroundOneStageAFrameAndOnlyInRightHand) {
    Load();
    ASSERT_EQ(background->currentBgIndex, 0);
    background->Advance(100.0f);
    EXPECT_EQ(background->currentBgIndex, 1);
    EXPECT_FLOAT_EQ(background->stayTimer, 0.0f);
    EXPECT_EQ(app->readyNewPostCount, 2);
    EXPECT_FLOAT_EQ(background->battery->batteryLevel(), background->batteryLevelList[1]);
    EXPECT_EQ(background->digitalTime->hour, 18);
    EXPECT_FALSE(background->bgList[0]->gameObject().activeSelf());
    EXPECT_TRUE(background->bgList[1]->gameObject().activeSelf());
    background->Advance(2.0f);
    Mode(EPlayerControlType::LeftHand);
    background->Advance(100.0f);
    EXPECT_EQ(background->currentBgIndex, 1);
    EXPECT_FLOAT_EQ(background->stayTimer, 2.0f);
    Mode(EPlayerControlType::RightHand);
    background->Advance(2.5f);
    EXPECT_EQ(background->currentBgIndex, 1);
    background->Advance(0.5f);
    EXPECT_EQ(background->currentBgIndex, 2) << "5 s exactly";
    EXPECT_EQ(app->readyNewPostCount, 4);
    background->Advance(100.0f);
    EXPECT_EQ(background->currentBgIndex, 2);
    EXPECT_EQ(app->readyNewPostCount, 4);
}

// Played on its own, through the flow's "Interaction" frames: the afternoon holds through
// "Introduction" and 5 s of "Interaction", the captcha's time does not count, and the night
// comes 5 s of right-hand time later; each stage makes two new posts ready.
TEST_F(L036ScenarioTest, TheBackgroundMovesOnWithTheInteractionFrames) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 3));
    EXPECT_EQ(background->currentBgIndex, 0);
    EXPECT_LE(background->stayTimer, kFrame + 1e-4f) << "nothing counted before Interaction (at most its first frame)";
    const double interaction = Now();
    ASSERT_TRUE(StepUntil([&] { return background->currentBgIndex == 1; }, 6));
    EXPECT_NEAR(Now() - interaction, 5.0, 2 * kFrame);
    EXPECT_EQ(app->readyNewPostCount, 2);
    EXPECT_EQ(background->digitalTime->hour, 18);
    EXPECT_TRUE(background->bgList[1]->gameObject().activeSelf());
    StepSeconds(1.0);
    Mode(EPlayerControlType::LeftHand);
    StepSeconds(3.0);
    EXPECT_EQ(background->currentBgIndex, 1) << "the left hand's time does not count";
    Mode(EPlayerControlType::RightHand);
    const double back = Now();
    ASSERT_TRUE(StepUntil([&] { return background->currentBgIndex == 2; }, 5));
    EXPECT_NEAR(Now() - back, 4.0, 2 * kFrame) << "1 s counted before the captcha, 4 s after";
    EXPECT_EQ(app->readyNewPostCount, 4);
    EXPECT_EQ(background->digitalTime->hour, 22);
}

// A refresh never opens a captcha that is not there: a scene whose captcha page has no
// captcha, or that has no captcha page, is reported at load, and the 8th pull is then a
// refresh like the others (the ready posts come, "Refresh!"), the right hand keeping the
// controls all along.
TEST_F(L036ScenarioTest, WithNoCaptchaAtAllTheEighthRefreshKeepsTheRightHand) {
    Load(
        [] {
            if (auto* page = engine::FindObjectOfType<CaptchaPage>()) {
                page->captchaPresets.clear();
                page->mustFailCaptchaList.clear();
            }
        },
        "L036Long");
    EXPECT_TRUE(ErrorWith("it has no captcha at all")) << "reported at load";
    ToInteraction();
    const auto modes = RefreshWithTheRightHand(8);
    EXPECT_EQ(modes, (std::vector<EPlayerControlType>{EPlayerControlType::RightHand})) << "never another mode";
    EXPECT_FALSE(Logged("Captcha!"));
    EXPECT_EQ(LinesWith("Refresh!").size(), 8u);
    EXPECT_NE(captcha->GetPageStatus(), Codes::Levels::Common::AppModule::EPageActiveStatus::Open);
    EXPECT_FLOAT_EQ(captcha->transform().localScale().x, 0.0f) << "the empty page stays out of sight";
    EXPECT_EQ(app->refreshCount, 0);
    EXPECT_EQ(app->shownNewPostCount, app->readyNewPostCount) << "the 8th pull showed the ready posts";
    EXPECT_TRUE(rightHand->IsInputOn());
    EXPECT_FALSE(leftHand->IsInputOn());
}

TEST_F(L036ScenarioTest, WithNoCaptchaPageTheEighthRefreshKeepsTheRightHand) {
    Load(
        [] {
            if (auto* feed = engine::FindObjectOfType<PostAppManager>()) {
                feed->attachedPages.clear();
                feed->pageMap.clear();
            }
        },
        "L036Long");
    EXPECT_TRUE(ErrorWith("no captcha page among the attached pages")) << "reported at load";
    ToInteraction();
    const size_t errorsAtLoad = Errors().size();
    const auto modes = RefreshWithTheRightHand(8);
    EXPECT_EQ(modes, (std::vector<EPlayerControlType>{EPlayerControlType::RightHand})) << "never another mode";
    EXPECT_FALSE(Logged("Captcha!"));
    EXPECT_EQ(LinesWith("Refresh!").size(), 8u);
    EXPECT_EQ(Errors().size(), errorsAtLoad) << "reported once, at load";
    EXPECT_TRUE(rightHand->IsInputOn());
}

// A second play starts from a fresh model.
TEST_F(L036ScenarioTest, AReplayStartsFromAFreshModel) {
    Load();
    ToInteraction();
    Send(Command::FinishSpotGameCommand());
    Mode(EPlayerControlType::LeftHand);
    Load();
    EXPECT_EQ(Model().PlayerControlType.Value(), EPlayerControlType::RightHand);
    EXPECT_FALSE(Model().IsSpotGameFinished.Value());
}

// The goal title keeps clear of the phone at "Introduction" (the phone raised into view) and at
// "End" (the end's close-up, the title grown and lowered): on the screen, the title's rectangle
// never meets the phone's body.
TEST_F(L036ScenarioTest, TheTitleKeepsClearOfThePhoneAtIntroductionAndEnd) {
    engine::Screen::SetResolution(1280, 720, false);
    Load();
    auto* title = flow->titleText->gameObject().GetComponent<engine::WorldText>();
    auto* body = engine::GameObject::Find("l036_phone_body_black");
    ASSERT_TRUE(title && body);
    auto expectClear = [&](const char* moment) {
        SCOPED_TRACE(moment);
        auto* camera = engine::Camera::FindEnabled("Level Main Camera");
        ASSERT_NE(camera, nullptr);
        const auto t = title->bounds(), p = body->GetComponent<engine::Renderer>()->bounds();
        const engine::Vector3 titleLow = camera->WorldToScreenPoint(t.min()), phoneTop = camera->WorldToScreenPoint(p.max());
        const engine::Vector3 titleRight = camera->WorldToScreenPoint(t.max()), phoneLeft = camera->WorldToScreenPoint(p.min());
        const bool apart = titleLow.y > phoneTop.y || titleRight.x < phoneLeft.x;
        EXPECT_TRUE(apart) << "the title's bottom at " << titleLow.y << " px, the phone's top at " << phoneTop.y << " px";
    };
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Introduction"); }, 5));
    while (!flow->IsInState("Interaction") && !HasFailure()) {  // the phone raised into view
        expectClear("Introduction");
        StepSeconds(0.1);
    }
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("End"); }, 30));
    for (int i = 0; i < 30 && !HasFailure(); ++i) {  // into the end's close-up
        expectClear("End");
        StepSeconds(0.1);
    }
}

}  // namespace

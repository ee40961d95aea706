// Level "L042" played headless and seeded: the pattern lock's passing button, linking, the
// exact-order check, the lock-outs at the 5th and 10th wrong attempt with the countdown text
// (read off a test clock, so the 3659 s lock-out needs no hour), the chat's rows, bubble and
// "L042_A0", the pop-up's ring timer in table time, the book's staggered leaves, and the duel on
// a scripted draw stream, page 5 opened again once every round is won included.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "Codes/Levels/L042/Container/ViewController/PhoneChat.h"
#include "Codes/Levels/L042/Container/WaitForMessageContainer.h"
#include "Codes/Levels/L042/Gameplay/TableGameplay.h"
#include "Codes/Levels/L042/L042LevelFlow.h"
#include "Codes/Levels/L042/WaitForMessageMainActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "Codes/Modules/GameManager.h"
#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace Codes::Levels::L042;
using namespace Codes::Levels::L042::Container;
using namespace Codes::Levels::L042::Container::ViewController;
using namespace Codes::Levels::L042::Gameplay;

class L042ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void Load() {
        LoadLevel("L042", [] { Codes::Modules::AchievementSystem::AchievementManager::Instance(); });
        flow = &Find<L042LevelFlow>();
        lock = &Find<PatternLockController>();
        chat = &Find<ChatPhonePanelManager>();
        popUp = &Find<PopUpWindowController>();
        book = &Find<BookController>();
        duel = &Find<QuickDrawGameController>();
    }
    void ToInteraction() { ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 5)); }
    template <class C>
    void Send(C&& command) {
        WaitForMessageContainer::Container()->SendCommand(command);
    }
    static Model::WaitForMessageModel& TheModel() { return *WaitForMessageContainer::LiveModel(); }
    // One pattern drawn: a press, the buttons entered in order, a release.
    void Draw(const std::vector<int>& buttons) {
        Send(Command::ChangePatternLockStateCommand(EPatternLockState::Linking));
        for (int b : buttons) lock->LinkIndex(b);
        Send(Command::ChangePatternLockStateCommand(EPatternLockState::Finished));
    }
    PhoneChatClickableItem& Key(const std::string& name) {
        for (auto* key : engine::FindObjectsOfType<PhoneChatClickableItem>())
            if (key->gameObject().name() == name) return *key;
        throw std::runtime_error("no key " + name);
    }

    engine::Ref<L042LevelFlow> flow;
    engine::Ref<PatternLockController> lock;
    engine::Ref<ChatPhonePanelManager> chat;
    engine::Ref<PopUpWindowController> popUp;
    engine::Ref<BookController> book;
    engine::Ref<QuickDrawGameController> duel;
};

// ---------------------------------------------------------------- the pattern lock

TEST(L042PatternLock, IsPassingIndexFindsTheButtonBetweenTwo) {
    const std::vector<std::tuple<int, int, int>> cases = {
        {0, 2, 1}, {2, 0, 1}, {0, 8, 4}, {2, 6, 4}, {3, 5, 4}, {0, 6, 3}, {6, 8, 7}, {1, 7, 4},
        // neighbours, knight's moves, the same button and buttons off the grid
        {0, 1, -1}, {0, 3, -1}, {0, 4, -1}, {4, 5, -1}, {0, 5, -1}, {0, 7, -1}, {3, 3, -1}, {-1, 1, -1}, {0, 9, -1},
    };
    for (const auto& [a, b, m] : cases) EXPECT_EQ(PatternLockController::IsPassingIndex(a, b), m) << a << " to " << b;
}

TEST(L042PatternLock, TheCountdownShowsMinutesAboveSixtySecondsAndSecondsBelow) {
    const std::vector<std::tuple<float, std::string>> cases = {
        {3658.5f, "60m"}, {3658.0f, "60m"}, {61.0f, "1m"}, {60.9f, "60s"}, {60.0f, "60s"}, {59.5f, "59s"}, {0.4f, "0s"}};
    for (const auto& [remaining, text] : cases) EXPECT_EQ(PatternLockController::LockTimeText(remaining), text) << remaining;
}

// The button passed over is linked before the one entered, unless it is linked already; a
// repeat adds nothing; the check is by order and by length. The correct pattern unlocks
// "L042_A3" and Johnny takes his phone back.
TEST_F(L042ScenarioTest, LinkingAndTheExactOrderCheck) {
    Load();
    ToInteraction();
    const std::vector<std::tuple<std::vector<int>, std::vector<int>>> links = {
        {{0, 8}, {0, 4, 8}}, {{0, 1, 2}, {0, 1, 2}}, {{4, 0, 8}, {4, 0, 8}}, {{0, 0, 2}, {0, 1, 2}}, {{0, 1, 2, 8}, {0, 1, 2, 5, 8}}, {{2, 6}, {2, 4, 6}}};
    for (const auto& [entered, linked] : links) {
        Send(Command::ChangePatternLockStateCommand(EPatternLockState::Unlinked));
        Send(Command::ChangePatternLockStateCommand(EPatternLockState::Linking));
        for (int b : entered) lock->LinkIndex(b);
        EXPECT_EQ(lock->linkedIndexList, linked);
    }
    Send(Command::ChangePatternLockStateCommand(EPatternLockState::Unlinked));
    // The right buttons in another order, and a longer pattern holding the correct one, are wrong.
    for (const std::vector<int>& wrong : {std::vector<int>{8, 4, 0}, std::vector<int>{0, 4, 8, 5}}) {
        Draw(wrong);
        EXPECT_EQ(TheModel().patternLockState.Value(), EPatternLockState::Unlinked);
    }
    EXPECT_EQ(lock->failCount, 2);
    // A single button, or a bare press and release, counts as no attempt.
    Draw({3});
    Draw({});
    EXPECT_EQ(lock->failCount, 2);
    Draw({0, 8});
    EXPECT_EQ(TheModel().patternLockState.Value(), EPatternLockState::Correct);
    EXPECT_TRUE(Logged("Correct"));
    EXPECT_EQ(LinesWith("Achievement: L042_A3 is unlocked!").size(), 1u);
    EXPECT_TRUE(Unlocked("L042_A3"));
    StepSeconds(2.7);
    EXPECT_TRUE(Logged("Change back to right hand sub controller"));
}

// The fingertip links the dots it touches while a pattern is drawn. A press that starts on a dot
// links that dot first, also when the finger moves on at once (before the physics has stepped
// with the fingertip's sensor shown); a press off the dots links nothing until the tip reaches one.
TEST_F(L042ScenarioTest, APressOnADotLinksItFirst) {
    Load();
    ToInteraction();
    auto& tap = Find<WaitForMessageMainActorController>();
    const engine::RaycastHit2D nothing{};
    Send(Command::TogglePhoneCommand(EPhoneType::Adam, false));
    StepSeconds(0.6);
    engine::GameObject::Find("JohnnyPhoneOnTable")
        ->GetComponent<InteractablePhoneOnTable>()
        ->InteractWith(nothing, Find<WaitForMessageRightHandSubController>().interactableActor.get());
    StepSeconds(1.5);
    ASSERT_EQ(TheModel().rightHandHoldingState.Value(), EPlayerRightHandHoldingState::Phone);
    auto putTip = [&](const engine::Vector3& world) {
        const engine::Vector3 offset = lock->patternLockTrigger->transform().position() - tap.transform().position();
        tap.transform().SetPosition(world - offset);
    };
    auto dot = [&](int i) { return lock->patternLockButtons[static_cast<size_t>(i)]->transform().position(); };
    // The tip rests near a dot's rim, as a person's aim does: overlapping it by a tenth.
    const float reach = lock->patternLockButtons[0]->gameObject().GetComponent<engine::Collider2D>()->bounds().extents.x +
                        lock->patternLockTrigger->bounds().extents.x;
    const engine::Vector3 rim = engine::Vector3{0.45f, -0.89f, 0} * (0.9f * reach);
    // (the dot the press starts on, or -1 for the gap between dots 0 and 1; the dots the tip is
    // moved onto right after the press, each for a tenth of a second; the pattern linked)
    const std::vector<std::tuple<int, std::vector<int>, std::vector<int>>> cases = {
        {0, {}, {0}}, {0, {4}, {0, 4}}, {0, {2}, {0, 1, 2}}, {0, {1, 0, 3}, {0, 1, 3}}, {4, {}, {4}}, {8, {5}, {8, 5}},
        {-1, {}, {}}, {-1, {2}, {2}}};
    for (const auto& [start, entered, linked] : cases) {
        putTip(start >= 0 ? dot(start) + rim : (dot(0) + dot(1)) * 0.5f);
        StepSeconds(0.1);
        tap.PerformInteraction(true);
        for (int b : entered) {
            putTip(dot(b) + rim);
            StepSeconds(0.1);
        }
        StepSeconds(0.1);
        EXPECT_EQ(lock->linkedIndexList, linked) << "a press on dot " << start;
        tap.PerformInteraction(false);
        StepSeconds(3.5);  // past the clearing of a wrong pattern
        ASSERT_EQ(TheModel().patternLockState.Value(), EPatternLockState::Unlinked);
    }
}

// The pictures whose scale the game tweens keep their shape: a linked dot's ring, shown at its
// ring scale, rings that dot alone (narrower than the gap to the next dot); a pen taken into the
// hand, popped to 1.1 and back, is still a pen (taller than wide).
TEST_F(L042ScenarioTest, RingsAndHeldPensKeepTheirShapeAtTheirTweenedScale) {
    Load();
    ToInteraction();
    Send(Command::TogglePhoneCommand(EPhoneType::Adam, false));
    StepSeconds(0.6);
    auto& items = *Find<WaitForMessageRightHandSubController>().handWithItemController;
    for (auto state : {EPlayerRightHandHoldingState::RedHighlighter, EPlayerRightHandHoldingState::WiteOut}) {
        Send(Command::ChangePlayerRightHandHoldingStateCommand(state));
        StepSeconds(0.3);
        ASSERT_NE(items.currentItem.get(), nullptr);
        const engine::Bounds pen = items.currentItem->bounds();
        EXPECT_GT(pen.extents.y, 2.0f * pen.extents.x) << engine::ToText(state);
    }
    Send(Command::ChangePlayerRightHandHoldingStateCommand(EPlayerRightHandHoldingState::Empty));
    const engine::RaycastHit2D nothing{};
    engine::GameObject::Find("JohnnyPhoneOnTable")
        ->GetComponent<InteractablePhoneOnTable>()
        ->InteractWith(nothing, Find<WaitForMessageRightHandSubController>().interactableActor.get());
    StepSeconds(1.5);
    Draw({0, 1});
    StepSeconds(0.3);
    const float pitch = (lock->patternLockButtons[1]->transform().position() - lock->patternLockButtons[0]->transform().position()).magnitude();
    for (int i : {0, 1}) {
        const engine::Bounds ring = lock->patternLockButtons[static_cast<size_t>(i)]->ring->bounds();
        EXPECT_GT(ring.extents.x, 0.0f) << i;
        EXPECT_LT(2.0f * ring.extents.x, pitch) << "ring " << i << " spills over the next dot";
    }
}

// The 5th wrong attempt locks for 60 s, the 6th to 9th do not, the 10th for 3659 s, later ones
// never; the countdown runs on a test clock, and a lock-out's end unlinks the phone.
TEST_F(L042ScenarioTest, TheFifthAndTenthWrongAttemptsLockThePhone) {
    Load();
    ToInteraction();
    for (int attempt = 1; attempt <= 12; ++attempt) {
        Draw({0, 1});
        const bool locks = attempt == 5 || attempt == 10;
        EXPECT_EQ(TheModel().patternLockState.Value(), locks ? EPatternLockState::Locked : EPatternLockState::Unlinked) << attempt;
        if (!locks) continue;
        EXPECT_FLOAT_EQ(lock->lockDuration, attempt == 5 ? 60.0f : 3659.0f);
        // The lock-out screen with its countdown comes in over the dots.
        StepSeconds(0.6);
        ASSERT_NE(lock->lockGroup.get(), nullptr);
        EXPECT_NEAR(lock->lockGroup->localScale().x, 1.0f, 1e-3f) << attempt;
        // A press while locked starts nothing.
        Find<WaitForMessageMainActorController>().PerformInteraction(true);
        EXPECT_EQ(TheModel().patternLockState.Value(), EPatternLockState::Locked);
        // The countdown by whole seconds left: (time left, text).
        const std::vector<std::tuple<float, std::string>> steps =
            attempt == 5 ? std::vector<std::tuple<float, std::string>>{{59.5f, "59s"}, {30.5f, "30s"}, {0.9f, "0s"}}
                         : std::vector<std::tuple<float, std::string>>{{3658.5f, "60m"}, {61.5f, "1m"}, {60.5f, "60s"}, {59.5f, "59s"}};
        for (const auto& [left, text] : steps) {
            lock->UpdateLock(lock->lockDuration - lock->lockTimer - left);
            EXPECT_EQ(lock->lockTimeTextMesh->text(), text) << left << " s left after attempt " << attempt;
            EXPECT_EQ(TheModel().patternLockState.Value(), EPatternLockState::Locked);
        }
        lock->UpdateLock(lock->lockDuration - lock->lockTimer);
        EXPECT_EQ(lock->lockTimeTextMesh->text(), "");
        EXPECT_EQ(TheModel().patternLockState.Value(), EPatternLockState::Unlinked);
        StepSeconds(0.6);
        EXPECT_NEAR(lock->lockGroup->localScale().x, 0.0f, 1e-3f) << attempt;
    }
    EXPECT_EQ(LinesWith("Lock for 1 min").size(), 1u);
    EXPECT_EQ(LinesWith("Lock for 1 hour").size(), 1u);
    EXPECT_EQ(LinesWith("Wrong").size(), 12u);
}

// A new pattern within 3 s of a wrong one cancels the pending clearing and clears at once.
TEST_F(L042ScenarioTest, ANewPatternCancelsTheClearingOfAWrongOne) {
    Load();
    ToInteraction();
    Draw({0, 1});
    EXPECT_TRUE(lock->hasAutoHideTimer);
    EXPECT_EQ(lock->linkedIndexList.size(), 2u);
    Send(Command::ChangePatternLockStateCommand(EPatternLockState::Linking));
    EXPECT_FALSE(lock->hasAutoHideTimer);
    EXPECT_TRUE(lock->linkedIndexList.empty());
    lock->LinkIndex(5);
    StepSeconds(3.5);
    EXPECT_EQ(lock->linkedIndexList, std::vector<int>{5}) << "the old clearing ran";
}

// ---------------------------------------------------------------- the hands

// Which hand has the input follows rightHandHoldingState: the tapping hand while a phone is
// held (once it has settled on it), the right hand otherwise; a put-down sends the tapping hand
// below the phone with its vertical clamp lifted.
TEST_F(L042ScenarioTest, TheHoldingStateHandsTheInputToOneHand) {
    Load();
    ToInteraction();
    auto& tap = Find<WaitForMessageMainActorController>();
    auto& right = Find<WaitForMessageRightHandSubController>();
    auto inputOf = [](Codes::Levels::Common::Characters::Base::AbstractHandMainActorController& hand) {
        return hand.inputController->IsInGameInputEnabled();
    };
    EXPECT_TRUE(inputOf(tap));
    EXPECT_FALSE(inputOf(right));
    Send(Command::TogglePhoneCommand(EPhoneType::Adam, false));
    EXPECT_FALSE(inputOf(tap));
    EXPECT_FLOAT_EQ(tap.screenYRange.Min, -999.0f);
    StepSeconds(0.6);
    EXPECT_EQ(TheModel().rightHandHoldingState.Value(), EPlayerRightHandHoldingState::Empty);
    EXPECT_TRUE(inputOf(right));
    EXPECT_NEAR(tap.transform().position().y, tap.handHidePosMark->position().y, 1e-3f);
    // A pen in the hand keeps the input with the right hand; the phone picked up gives it back.
    Send(Command::ChangePlayerRightHandHoldingStateCommand(EPlayerRightHandHoldingState::BlueHighlighter));
    EXPECT_TRUE(inputOf(right));
    Send(Command::TogglePhoneCommand(EPhoneType::Adam, true));
    EXPECT_FALSE(inputOf(right));
    StepSeconds(1.2);
    EXPECT_EQ(TheModel().rightHandHoldingState.Value(), EPlayerRightHandHoldingState::Phone);
    EXPECT_TRUE(inputOf(tap));
    EXPECT_FLOAT_EQ(tap.screenYRange.Min, tap.savedScreenYRange.Min);
}

// The right-side view comes and goes: the duel's glance at Johnny's phone and the table's camera
// areas turn it on, and picking Johnny's phone up turns it off, so the main view shows the phone
// in Adam's hand with every dot of its lock (and the lock-out panel) inside the frame.
TEST_F(L042ScenarioTest, PickingUpJohnnysPhoneBringsTheViewBackToItsLock) {
    Load();
    ToInteraction();
    auto* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    auto inView = [&](const engine::Vector3& world) {
        const engine::Vector3 v = camera->WorldToViewportPoint(world);
        return v.x > 0.02f && v.x < 0.98f && v.y > 0.02f && v.y < 0.98f;
    };
    const float mainX = camera->transform().position().x;
    auto& johnnyTable = *engine::GameObject::Find("JohnnyPhoneOnTable")->GetComponent<InteractablePhoneOnTable>();
    Send(Command::TogglePhoneCommand(EPhoneType::Adam, false));
    StepSeconds(0.6);
    Send(Command::ToggleRightCameraCommand(true));
    StepSeconds(3.0);
    EXPECT_GT(camera->transform().position().x, mainX + 5.0f) << "the right-side view";
    EXPECT_TRUE(inView(johnnyTable.transform().position()));
    const engine::RaycastHit2D nothing{};
    johnnyTable.InteractWith(nothing, Find<WaitForMessageRightHandSubController>().interactableActor.get());
    StepSeconds(3.0);
    EXPECT_EQ(TheModel().rightHandHoldingState.Value(), EPlayerRightHandHoldingState::Phone);
    EXPECT_NEAR(camera->transform().position().x, mainX, 1e-3f) << "the view stays on the right";
    for (auto& button : lock->patternLockButtons) EXPECT_TRUE(inView(button->transform().position())) << button->index;
    ASSERT_NE(lock->lockGroup.get(), nullptr);
    EXPECT_TRUE(inView(lock->lockGroup->position()));
    // Put down again, the right-side view comes back.
    Send(Command::ToggleRightCameraCommand(true));
    StepSeconds(3.0);
    EXPECT_GT(camera->transform().position().x, mainX + 5.0f);
}

// The right hand held against the top of the table stops below the title band and the sticker
// bar: its fingertip never goes into the top fifth of the view.
TEST_F(L042ScenarioTest, TheRightHandStaysBelowTheTitleBand) {
    Load();
    ToInteraction();
    auto& right = Find<WaitForMessageRightHandSubController>();
    Send(Command::TogglePhoneCommand(EPhoneType::Adam, false));
    StepSeconds(0.6);
    auto* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    for (const engine::Vector2 stick : {engine::Vector2{0, 1}, engine::Vector2{-1, 1}, engine::Vector2{0.3f, 1}}) {
        for (int frame = 0; frame < 300; ++frame) {
            right.PerformMove(stick);
            StepSeconds(1.0 / 60.0);
        }
        const engine::Bounds tip = right.interactableActor->actorCollider->bounds();
        const engine::Vector3 top{tip.center.x, tip.center.y + tip.extents.y, 0};
        EXPECT_LT(camera->WorldToViewportPoint(top).y, 0.8f) << stick.x << ", " << stick.y;
    }
}

// A toggle that comes while the phone is still moving the other way ends that move without its
// ending: a pick-up during a put-down ends with the phone held (the tapping hand has the input,
// the hand drawing and the screen stay shown), a put-down during a pick-up with the phone on the
// table and the hand Empty.
TEST_F(L042ScenarioTest, AToggleDuringTheOtherMoveEndsItWithoutItsEnding) {
    Load();
    ToInteraction();
    auto& phone = *engine::GameObject::Find("AdamPhoneScreen")->GetComponent<PhoneController>();
    auto inputOf = [](Codes::Levels::Common::Characters::Base::AbstractHandMainActorController& hand) {
        return hand.inputController->IsInGameInputEnabled();
    };
    auto& tap = Find<WaitForMessageMainActorController>();
    auto& right = Find<WaitForMessageRightHandSubController>();
    Send(Command::TogglePhoneCommand(EPhoneType::Adam, false));
    StepSeconds(0.2);
    Send(Command::TogglePhoneCommand(EPhoneType::Adam, true));
    StepSeconds(1.5);
    EXPECT_EQ(TheModel().rightHandHoldingState.Value(), EPlayerRightHandHoldingState::Phone);
    EXPECT_TRUE(phone.rightHandHoldingThePhone->gameObject().activeSelf());
    EXPECT_NEAR(phone.transform().localScale().x, 1.0f, 1e-4f) << "the screen stays shown";
    EXPECT_TRUE(inputOf(tap));
    EXPECT_FALSE(inputOf(right));
    Send(Command::TogglePhoneCommand(EPhoneType::Johnny, false));  // the other phone: ignored
    EXPECT_EQ(TheModel().rightHandHoldingState.Value(), EPlayerRightHandHoldingState::Phone);
    Send(Command::TogglePhoneCommand(EPhoneType::Adam, false));
    StepSeconds(0.6);
    Send(Command::TogglePhoneCommand(EPhoneType::Adam, true));
    StepSeconds(0.2);
    EXPECT_EQ(TheModel().rightHandHoldingState.Value(), EPlayerRightHandHoldingState::Empty);
    Send(Command::TogglePhoneCommand(EPhoneType::Adam, false));
    StepSeconds(1.5);
    EXPECT_EQ(TheModel().rightHandHoldingState.Value(), EPlayerRightHandHoldingState::Empty);
    EXPECT_FALSE(phone.rightHandHoldingThePhone->gameObject().activeSelf());
    EXPECT_NEAR(phone.transform().localScale().x, 0.0f, 1e-4f);
}

// The chat's second hand actor rides on the tapping hand's fingertip and is never the level's
// main actor: the game manager keeps the tapping hand, and the stick's hand is not moved off it.
TEST_F(L042ScenarioTest, ThePhoneChatHandRidesOnTheFingerAndIsNeverTheMainActor) {
    Load();
    ToInteraction();
    auto& chat = Find<PhoneChatMainActorController>();
    auto& tap = Find<WaitForMessageMainActorController>();
    EXPECT_FALSE(chat.isSetMainActor);
    EXPECT_EQ(chat.transform().parent(), tap.finger.get());
    EXPECT_EQ(chat.interactableActor.get(), tap.interactableActor.get());
    auto* manager = Codes::Modules::GameManager::InstanceOrNull();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetMainActor<WaitForMessageMainActorController>(), &tap);
    StepSeconds(1.0);
    EXPECT_NEAR((chat.transform().position() - tap.finger->position()).magnitude(), 0.0f, 1e-4f);
}

// ---------------------------------------------------------------- the chat

// Three icons typed: the row's bubble is 4.6 wide and the icons fill the last places first; row
// n rests at -2.5 - 2n and the conversation scrolls to 2 x rows; the fifth message unlocks
// "L042_A0", the sixth does not again; a send on an empty box posts nothing.
TEST_F(L042ScenarioTest, ChatRowsBubblesAndTheFifthMessage) {
    Load();
    ToInteraction();
    auto& smile = Key("ChatEmojiKey1");
    auto& heart = Key("ChatEmojiKey2");
    chat->TypeIn(smile);
    chat->TypeIn(heart);
    chat->TypeIn(heart);
    chat->TypeIn(smile);  // the box is full: ignored
    chat->SendMsg();
    ASSERT_EQ(chat->sentMessages.size(), 1u);
    auto& row = *chat->sentMessages[0];
    EXPECT_EQ(row.iconCount, 3);
    EXPECT_FLOAT_EQ(row.bubble->size().x, 4.6f);
    const auto* smileSprite = smile.gameObject().GetComponent<engine::SpriteRenderer>()->sprite().get();
    const auto* heartSprite = heart.gameObject().GetComponent<engine::SpriteRenderer>()->sprite().get();
    EXPECT_EQ(row.icons[2]->sprite().get(), smileSprite);
    EXPECT_EQ(row.icons[1]->sprite().get(), heartSprite);
    EXPECT_EQ(row.icons[0]->sprite().get(), heartSprite);
    chat->SendMsg();
    EXPECT_EQ(chat->sentMessages.size(), 1u);
    EXPECT_EQ(chat->sentCount, 1);
    for (int i = 2; i <= 6; ++i) {
        chat->TypeIn(smile);
        chat->SendMsg();
    }
    StepSeconds(0.6);
    for (int n = 1; n <= 6; ++n) EXPECT_FLOAT_EQ(chat->sentMessages[static_cast<size_t>(n - 1)]->transform().localPosition().y, -2.5f - 2.0f * n);
    EXPECT_NEAR(chat->chatPanelContainer->localPosition().y, 12.0f, 1e-4f);
    EXPECT_EQ(chat->sentMessages[3]->iconCount, 1);
    EXPECT_FLOAT_EQ(chat->sentMessages[3]->bubble->size().x, 2.0f);
    EXPECT_EQ(LinesWith("Msg sent!").size(), 6u);
    EXPECT_EQ(LinesWith("Achievement: L042_A0 is unlocked!").size(), 1u);
    EXPECT_TRUE(Unlocked("L042_A0"));
}

// Jessie's reply waits while the book lies at the duel page; with the phone on the table "End"
// comes only on the frame after it is picked up.
TEST_F(L042ScenarioTest, TheReplyWaitsForThePageAndTheEndForThePhone) {
    Load();
    ToInteraction();
    duel->enemyReactionTimeList = {1.0f};
    duel->lastRoundJohnnyPhoneRingsTimeRange = {100, 100};
    duel->lastRoundPhoneRingsTimeRange = {100, 100};
    Send(Command::TogglePhoneCommand(EPhoneType::Adam, false));
    Send(Command::FlipPageCommand(5));
    chat->timer = chat->timeToReceiveJessiMsg - 0.05f;
    StepSeconds(1.0);
    EXPECT_TRUE(chat->isReadyToReceive);
    EXPECT_FALSE(chat->isReceived);
    Send(Command::FlipPageCommand(4));
    StepSeconds(0.1);
    EXPECT_TRUE(chat->isReceived);
    StepSeconds(1.0);
    EXPECT_FALSE(flow->IsInState("End"));
    Send(Command::TogglePhoneCommand(EPhoneType::Adam, true));
    StepSeconds(0.05);
    EXPECT_TRUE(flow->IsInState("End"));
}

// ---------------------------------------------------------------- the pop-up

// With the phone on the table, the first ring comes after 6 s of table time and brings the
// window down; time with the phone in hand pauses the count without resetting it.
TEST_F(L042ScenarioTest, ThePopUpRingsAfterSixSecondsOfTableTime) {
    Load();
    ToInteraction();
    StepSeconds(3.0);
    EXPECT_FLOAT_EQ(popUp->showPopUpTimer, 0.0f) << "the phone is held";
    Send(Command::TogglePhoneCommand(EPhoneType::Adam, false));
    StepSeconds(4.0);
    Send(Command::TogglePhoneCommand(EPhoneType::Adam, true));
    const float paused = popUp->showPopUpTimer;
    EXPECT_NEAR(paused, 4.0f, 0.05f);
    StepSeconds(3.0);
    EXPECT_FLOAT_EQ(popUp->showPopUpTimer, paused);
    Send(Command::TogglePhoneCommand(EPhoneType::Adam, false));
    StepSeconds(1.9);
    EXPECT_EQ(popUp->showPopUpCurrentInterval, 6);
    EXPECT_NEAR(popUp->transform().localPosition().y, popUp->hideY, 1e-3f);
    StepSeconds(0.7);
    EXPECT_GE(popUp->showPopUpCurrentInterval, 4);
    EXPECT_LE(popUp->showPopUpCurrentInterval, 24);
    EXPECT_NEAR(popUp->transform().localPosition().y, popUp->showY, 1e-3f);
}

// ---------------------------------------------------------------- the book

TEST_F(L042ScenarioTest, FlipToStaggersTheLeavesAndRefusesPagesOffTheBook) {
    Load();
    ToInteraction();
    auto delays = [&](std::initializer_list<int> leaves) {
        std::vector<float> out;
        for (int i : leaves) {
            auto tweens = engine::tween::TweensOf(book->pageList[static_cast<size_t>(i)]->transform());
            out.push_back(tweens.empty() ? -1.0f : tweens.back().Delay());
        }
        return out;
    };
    book->FlipTo(3);
    EXPECT_EQ(delays({0, 1, 2}), (std::vector<float>{0.0f, 0.1f, 0.2f}));
    EXPECT_TRUE(engine::tween::TweensOf(book->pageList[3]->transform()).empty());
    StepSeconds(1.0);
    EXPECT_TRUE(book->pageList[2]->backPage->gameObject().activeSelf());
    EXPECT_FALSE(book->pageList[2]->frontPage->gameObject().activeSelf());
    book->FlipTo(1);
    EXPECT_EQ(delays({3, 2, 1}), (std::vector<float>{0.0f, 0.1f, 0.2f}));
    EXPECT_TRUE(engine::tween::TweensOf(book->pageList[0]->transform()).empty());
    StepSeconds(1.0);
    EXPECT_TRUE(book->pageList[1]->frontPage->gameObject().activeSelf());
    for (int page : {-1, 6}) book->FlipTo(page);
    EXPECT_EQ(LinesWith("ERROR: Page index out of range!").size(), 2u);
    EXPECT_EQ(book->shownPageIndex, 1);
}

// Four spots painted, each with its own pen by the right hand: the count rises on the touch,
// "L042_A1" comes when the fourth picture has faded in. A wrong pen, or a touch by the tapping
// hand, paints nothing; a painted spot takes no second painting.
TEST_F(L042ScenarioTest, FourSpotsPaintedWithTheirPensUnlockTheBookSticker) {
    Load();
    ToInteraction();
    auto& right = Find<WaitForMessageRightHandSubController>();
    auto& tap = Find<WaitForMessageMainActorController>();
    Send(Command::TogglePhoneCommand(EPhoneType::Adam, false));
    StepSeconds(0.6);
    std::vector<InteractableSpecialSpotOnBook*> spots;
    for (int k = 0; k < 4; ++k)
        spots.push_back(engine::GameObject::Find("SpecialSpot" + std::to_string(k))->GetComponent<InteractableSpecialSpotOnBook>());
    const engine::RaycastHit2D nothing{};
    for (int k = 0; k < 4; ++k) {
        auto* spot = spots[static_cast<size_t>(k)];
        Send(Command::FlipPageCommand(1 + k / 2));
        StepSeconds(1.0);
        Send(Command::ChangePlayerRightHandHoldingStateCommand(EPlayerRightHandHoldingState::Empty));
        spot->InteractWith(nothing, right.interactableActor.get());
        EXPECT_FALSE(spot->isPainted) << "an empty hand, spot " << k;
        Send(Command::ChangePlayerRightHandHoldingStateCommand(spot->requiredItem));
        spot->InteractWith(nothing, tap.interactableActor.get());
        EXPECT_FALSE(spot->isPainted) << "the tapping hand, spot " << k;
        spot->InteractWith(nothing, right.interactableActor.get());
        EXPECT_TRUE(spot->isPainted);
        EXPECT_EQ(TheModel().finishedPaintingCount, k + 1);
        EXPECT_TRUE(right.isDrawing);
        spot->InteractWith(nothing, right.interactableActor.get());
        EXPECT_EQ(TheModel().finishedPaintingCount, k + 1) << "painted twice";
        ASSERT_TRUE(StepUntil([&] { return !right.isDrawing; }, 10.0)) << "spot " << k;
        StepSeconds(0.1);
        EXPECT_NEAR(spot->finalPicture->color().a, 1.0f, 1e-3f);
        EXPECT_TRUE(spot->highlighterLineRenderer->gameObject().activeSelf());
        EXPECT_EQ(Logged("Achievement: L042_A1 is unlocked!"), k == 3) << "after spot " << k;
    }
    EXPECT_TRUE(Unlocked("L042_A1"));
    // The stroke colour asked for with no highlighter in the hand falls back to yellow.
    Send(Command::FlipPageCommand(1));
    StepSeconds(1.0);
    auto* line = engine::GameObject::Find("TextLine")->GetComponent<InteractableHighlighterArea>();
    Send(Command::ChangePlayerRightHandHoldingStateCommand(EPlayerRightHandHoldingState::Empty));
    EXPECT_EQ(line->GetHeldHighlighterColor(), line->yellow);
    EXPECT_TRUE(Logged("No such a color, fallback to  yellow"));
}

// ---------------------------------------------------------------- the duel

// Two rounds on a scripted draw stream (every range one value): round 1 won on its ring; round
// 2, the last, has Johnny's phone ring first ("Fool!"), then Adam's; the win unlocks "L042_A2"
// and the wind turns the book back to page 4. Page 5 opened again once every round is won starts
// no round: the book goes back to page 4 and the level still ends.
TEST_F(L042ScenarioTest, TheDuelOnAScriptedStreamAndPageFiveAfterEveryRoundIsWon) {
    Load();
    ToInteraction();
    duel->phoneRingsTimeRange = {3, 3};
    duel->lastRoundJohnnyPhoneRingsTimeRange = {4, 4};
    duel->lastRoundPhoneRingsTimeRange = {9, 9};
    Send(Command::TogglePhoneCommand(EPhoneType::Adam, false));
    StepSeconds(0.6);
    Send(Command::FlipPageCommand(5));
    EXPECT_EQ(LinesWith("Start Quick Draw Game!").size(), 1u);
    StepSeconds(2.9);
    EXPECT_FALSE(Logged("Ready!"));
    StepSeconds(0.2);
    ASSERT_TRUE(Logged("Ready!"));
    Send(Command::FireInQuickDrawGameCommand());
    EXPECT_TRUE(Logged("You Win"));
    StepSeconds(0.05);
    EXPECT_TRUE(duel->cowboyPage->animator->GetCurrentAnimatorStateInfo(0).IsName("Surrender"));
    StepSeconds(2.05);
    EXPECT_EQ(duel->roundIndex, 1);
    EXPECT_EQ(LinesWith("Start Quick Draw Game!").size(), 2u);
    StepSeconds(4.1);
    EXPECT_TRUE(Logged("Fool!"));
    EXPECT_EQ(duel->drawState, EQuickDrawState::TooSoon);
    StepSeconds(5.0);
    ASSERT_EQ(LinesWith("Ready!").size(), 2u);
    Send(Command::FireInQuickDrawGameCommand());
    EXPECT_EQ(LinesWith("You Win").size(), 2u);
    EXPECT_FALSE(duel->rightBlockCollider->gameObject().activeSelf()) << "the way to Johnny's phone opens";
    StepSeconds(2.1);
    EXPECT_EQ(LinesWith("Achievement: L042_A2 is unlocked!").size(), 1u);
    EXPECT_TRUE(Unlocked("L042_A2"));
    EXPECT_TRUE(duel->windAnimator->GetCurrentAnimatorStateInfo(0).IsName("Blow"));
    StepSeconds(0.6);
    EXPECT_EQ(TheModel().currentPageIndex.Value(), 4);

    // Every round won: page 5 again starts nothing, a shot changes nothing, the book turns back.
    Send(Command::FlipPageCommand(5));
    EXPECT_EQ(LinesWith("Start Quick Draw Game!").size(), 2u);
    Send(Command::FireInQuickDrawGameCommand());
    EXPECT_EQ(LinesWith("You ").size(), 2u);
    StepSeconds(12.0);
    EXPECT_EQ(LinesWith("Ready!").size(), 2u);
    EXPECT_EQ(TheModel().currentPageIndex.Value(), 4);
    EXPECT_EQ(LinesWith("Achievement: L042_A2 is unlocked!").size(), 1u);
    chat->timer = chat->timeToReceiveJessiMsg;
    Send(Command::TogglePhoneCommand(EPhoneType::Adam, true));
    StepSeconds(0.1);
    EXPECT_TRUE(flow->IsInState("End"));
}

// A duel of one round plays it as the last round: a shot before Johnny's ring loses "too soon"
// and leaves the feint for the next try, which has it ("Fool!"), and whose win ends the duel with
// "L042_A2", the right-side glance at Johnny's phone and the way to it opened.
TEST_F(L042ScenarioTest, AOneRoundDuelKeepsTheFeintForTheTryThatReachesIt) {
    Load();
    ToInteraction();
    duel->enemyReactionTimeList = {1.0f};
    duel->lastRoundJohnnyPhoneRingsTimeRange = {4, 4};
    duel->lastRoundPhoneRingsTimeRange = {9, 9};
    Send(Command::TogglePhoneCommand(EPhoneType::Adam, false));
    StepSeconds(0.6);
    Send(Command::FlipPageCommand(5));
    StepSeconds(2.0);
    Send(Command::FireInQuickDrawGameCommand());
    EXPECT_TRUE(Logged("You Lose: too soon"));
    StepSeconds(5.0);
    EXPECT_FALSE(Logged("Fool!")) << "the shot cancelled Johnny's ring";
    EXPECT_FALSE(duel->isJohnnyTrickDone);
    EXPECT_TRUE(duel->rightBlockCollider->gameObject().activeSelf());
    EXPECT_EQ(TheModel().currentPageIndex.Value(), 4);
    Send(Command::FlipPageCommand(5));
    StepSeconds(4.1);
    EXPECT_TRUE(Logged("Fool!"));
    StepSeconds(5.0);
    ASSERT_TRUE(Logged("Ready!"));
    Send(Command::FireInQuickDrawGameCommand());
    EXPECT_TRUE(Logged("You Win"));
    EXPECT_FALSE(duel->rightBlockCollider->gameObject().activeSelf());
    StepSeconds(2.1);
    EXPECT_EQ(LinesWith("Achievement: L042_A2 is unlocked!").size(), 1u);
    EXPECT_TRUE(Unlocked("L042_A2"));
    StepSeconds(0.6);
    EXPECT_EQ(TheModel().currentPageIndex.Value(), 4);
}

// A shot before the ring loses "too soon"; the same round is played again when page 5 opens
// again. No shot in the window loses "too late".
TEST_F(L042ScenarioTest, TooSoonAndTooLateEndTheDuelAtTheSameRound) {
    Load();
    ToInteraction();
    duel->phoneRingsTimeRange = {3, 3};
    Send(Command::TogglePhoneCommand(EPhoneType::Adam, false));
    StepSeconds(0.6);
    Send(Command::FlipPageCommand(5));
    Send(Command::FireInQuickDrawGameCommand());
    EXPECT_TRUE(Logged("You Lose: too soon"));
    StepSeconds(2.6);
    EXPECT_EQ(TheModel().currentPageIndex.Value(), 4);
    EXPECT_EQ(duel->roundIndex, 0);
    Send(Command::FlipPageCommand(5));
    StepSeconds(3.1 + 1.05);
    EXPECT_TRUE(Logged("You Lose: too late"));
    Send(Command::FireInQuickDrawGameCommand());
    EXPECT_FALSE(Logged("You Win"));
    StepSeconds(2.6);
    EXPECT_EQ(TheModel().currentPageIndex.Value(), 4);
    EXPECT_EQ(duel->roundIndex, 0);
}

}  // namespace

namespace {
// At page 5 the right hand is parked on Adam's phone on the table, and its touch there is the
// duel's shot (here before the ring: too soon), the phone snatched into the hand.
TEST_F(L042ScenarioTest, TheParkedHandsTouchIsTheShot) {
    Load();
    ToInteraction();
    auto& right = Find<WaitForMessageRightHandSubController>();
    Send(Command::TogglePhoneCommand(EPhoneType::Adam, false));
    StepSeconds(0.6);
    Send(Command::FlipPageCommand(5));
    StepSeconds(2.5);
    EXPECT_NEAR(right.transform().position().x, right.phoneOnTableMark->position().x, 1e-3f);
    EXPECT_NEAR(right.transform().position().y, right.phoneOnTableMark->position().y, 1e-3f);
    EXPECT_TRUE(right.isInQuickDraw);
    right.PerformMove({1, 0});
    right.PerformInteraction(true);
    EXPECT_TRUE(Logged("You Lose: too soon"));
    EXPECT_EQ(TheModel().rightHandHoldingState.Value(), EPlayerRightHandHoldingState::Phone) << "the quick draw sets it at once";
}
}  // namespace

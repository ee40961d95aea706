// The road from an unlock to the sticker in its slot: the queue, the flying copy with its sounds
// and timings, the close of the pause menu after the last landing, unlocks while paused, missing
// units, and the notification stack.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "StickerFixture.h"
#include "engine/core/Log.h"

namespace {

using namespace sticker_test;

// Unscaled times (seconds from the unlock) at which log lines containing each text first
// appeared, stepped frame by frame.
class Timeline {
public:
    explicit Timeline(std::vector<std::string> texts) : texts_(std::move(texts)) {}
    void Observe(float now) {
        for (; seen_ < log_.Lines().size(); ++seen_) {
            const std::string& line = log_.Lines()[seen_].text;
            for (const auto& text : texts_) {
                if (line.find(text) != std::string::npos) times_[text].push_back(now);
            }
        }
    }
    const std::vector<float>& operator[](const std::string& text) { return times_[text]; }

private:
    engine::LogCapture log_;
    std::vector<std::string> texts_;
    size_t seen_ = 0;
    std::map<std::string, std::vector<float>> times_;
};

class UnlockStickerStackTest : public StickerFixture {
protected:
    // Steps until `seconds` of unscaled time have passed since `start`, feeding the timeline.
    void RunFor(float seconds, Timeline& timeline, float start) {
        const float end = engine::Time::unscaledTime() + seconds;
        while (engine::Time::unscaledTime() < end) {
            e.step();
            timeline.Observe(engine::Time::unscaledTime() - start);
            if (!stack->IsCloseMenuPending() && closeAt < 0 && closeWasPending) closeAt = engine::Time::unscaledTime() - start;
            closeWasPending = closeWasPending || stack->IsCloseMenuPending();
        }
    }
    float closeAt = -1.0f;
    bool closeWasPending = false;
};

constexpr float kFrame = 1.0f / 60.0f;

}  // namespace

TEST_F(UnlockStickerStackTest, TheStickerFliesIntoItsSlotWithItsSounds) {
    LoadPauseMenu();
    Timeline t({"id: 100000005", "id: 100000006", "id: 100000004", "in collecting - false", "arrived at menu",
                "top sticker collected. Move sticker to bottom", "No more job in queue"});
    const float start = engine::Time::unscaledTime();
    ASSERT_TRUE(manager->Unlock("L001_A1"));
    ASSERT_EQ(stack->jobQueue.size(), 1u) << "the unlock event queued the job";

    e.step();
    EXPECT_TRUE(stack->jobQueue.empty());
    EXPECT_TRUE(Collecting()) << "a collection is being prepared";
    EXPECT_FALSE(TopUnit(1)->stickerMesh->enabled()) << "the top-bar sticker hides as its copy takes over";
    auto* flying = engine::FindObjectOfType<AS::FlyingStickerController>();
    ASSERT_NE(flying, nullptr);
    EXPECT_EQ(flying->stickerMeshBend->angle(), -20.0f) << "the copy bends like the top-bar sticker";
    EXPECT_LT((flying->transform().position() - TopUnit(1)->stickerMesh->transform().position()).magnitude(), 1e-4f);

    RunFor(5.5f, t, start);
    // 0.2 s wait, then 1.5 s to the centre, 0.8 s into the slot, 0.4 s of flattening.
    ASSERT_EQ(t["id: 100000005"].size(), 1u);
    EXPECT_NEAR(t["id: 100000005"][0], 0.2f, 3 * kFrame);
    ASSERT_EQ(t["id: 100000006"].size(), 1u);
    EXPECT_NEAR(t["id: 100000006"][0], t["id: 100000005"][0], 1e-6f);
    ASSERT_EQ(t["in collecting - false"].size(), 1u);
    EXPECT_NEAR(t["in collecting - false"][0], 1.7f, 3 * kFrame);
    ASSERT_EQ(t["id: 100000004"].size(), 1u);
    EXPECT_NEAR(t["id: 100000004"][0], 2.5f, 3 * kFrame);
    ASSERT_EQ(t["arrived at menu"].size(), 1u);
    EXPECT_NEAR(t["arrived at menu"][0], 2.9f, 3 * kFrame);
    EXPECT_NEAR(t["top sticker collected. Move sticker to bottom"][0], t["arrived at menu"][0], kFrame);
    EXPECT_NEAR(t["No more job in queue"][0], t["arrived at menu"][0], kFrame);
    EXPECT_NEAR(closeAt, t["arrived at menu"][0] + 2.0f, 2 * kFrame) << "the menu closes 2 s after the landing";

    EXPECT_EQ(engine::FindObjectOfType<AS::FlyingStickerController>(), nullptr) << "the copy is gone";
    AS::AbstractBaseStickerUnit* landed = menuController->GetStickerUnit("L001_A1");
    EXPECT_EQ(menuController->stickerUnits.back().get(), landed);
    EXPECT_TRUE(dynamic_cast<AS::GeneralMenuStickerUnit*>(landed)->sticker->enabled());
    EXPECT_FALSE(TopUnit(1)->stickerMesh->enabled());
    EXPECT_FALSE(Collecting());
}

// Three unlocks in one frame start about 200 ms apart; the menu closes 2 s after the last
// sticker has landed, not after the first.
TEST_F(UnlockStickerStackTest, ABurstClosesTheMenuAfterTheLastLanding) {
    LoadPauseMenu();
    Timeline t({"id: 100000005", "arrived at menu", "No more job in queue"});
    const float start = engine::Time::unscaledTime();
    for (const char* key : {"L001_A0", "L001_A2", "L001_A3"}) ASSERT_TRUE(manager->Unlock(key));
    RunFor(7.0f, t, start);
    ASSERT_EQ(t["id: 100000005"].size(), 3u);
    EXPECT_NEAR(t["id: 100000005"][1] - t["id: 100000005"][0], 0.2f, 3 * kFrame);
    EXPECT_NEAR(t["id: 100000005"][2] - t["id: 100000005"][1], 0.2f, 3 * kFrame);
    ASSERT_EQ(t["arrived at menu"].size(), 3u);
    ASSERT_EQ(t["No more job in queue"].size(), 1u);
    EXPECT_NEAR(t["No more job in queue"][0], t["arrived at menu"][2], kFrame);
    EXPECT_NEAR(closeAt, t["arrived at menu"][2] + 2.0f, 2 * kFrame);
    EXPECT_EQ(stack->FlightsInAir(), 0);
}

// The unlock's hold on the UI keys (the half-open notebook, set by the menu's unlock page) ends
// when the last sticker of a burst lands, not 2 s later with the close.
TEST_F(UnlockStickerStackTest, TheHoldOnTheUIKeysEndsWhenTheLastStickerLands) {
    LoadPauseMenu();
    auto& model = *Codes::Modules::UISystem::UISystemContainer::Instance()->GetModel<Codes::Modules::UISystem::UISystemModel>();
    Timeline t({"arrived at menu"});
    const float start = engine::Time::unscaledTime();
    for (const char* key : {"L001_A0", "L001_A2"}) ASSERT_TRUE(manager->Unlock(key));
    e.step();
    model.isPauseMenuHalfShown.SetValue(true);  // as the menu's unlock page does
    float heldUntil = -1.0f;
    const float end = engine::Time::unscaledTime() + 4.0f;
    while (engine::Time::unscaledTime() < end) {
        e.step();
        t.Observe(engine::Time::unscaledTime() - start);
        if (model.isPauseMenuHalfShown.Value()) heldUntil = engine::Time::unscaledTime() - start;
    }
    ASSERT_EQ(t["arrived at menu"].size(), 2u);
    EXPECT_GT(heldUntil, t["arrived at menu"][0]) << "the first landing leaves the keys held while a sticker flies";
    EXPECT_NEAR(heldUntil, t["arrived at menu"][1], 1.5f * kFrame) << "held until the last landing, no longer";
    EXPECT_TRUE(stack->IsCloseMenuPending()) << "the notebook itself still closes 2 s after the landing";
}

TEST_F(UnlockStickerStackTest, AnUnlockDuringThePendingCloseCancelsIt) {
    LoadPauseMenu();
    Timeline t({"arrived at menu"});
    const float start = engine::Time::unscaledTime();
    ASSERT_TRUE(manager->Unlock("L001_A0"));
    RunFor(3.5f, t, start);
    ASSERT_EQ(t["arrived at menu"].size(), 1u);
    ASSERT_TRUE(stack->IsCloseMenuPending());
    ASSERT_TRUE(manager->Unlock("L001_A3"));
    EXPECT_FALSE(stack->IsCloseMenuPending());
    closeWasPending = false;
    RunFor(6.0f, t, start);
    ASSERT_EQ(t["arrived at menu"].size(), 2u);
    EXPECT_NEAR(closeAt, t["arrived at menu"][1] + 2.0f, 2 * kFrame);
}

// An unlock while the game is paused (time scale 0) completes on real time and lets the menu close.
TEST_F(UnlockStickerStackTest, AnUnlockWhilePausedCompletes) {
    LoadPauseMenu();
    engine::Time::SetTimeScale(0.0f);
    Timeline t({"arrived at menu"});
    const float start = engine::Time::unscaledTime();
    ASSERT_TRUE(manager->Unlock("L001_A2"));
    RunFor(5.5f, t, start);
    ASSERT_EQ(t["arrived at menu"].size(), 1u);
    EXPECT_NEAR(t["arrived at menu"][0], 2.9f, 3 * kFrame);
    EXPECT_NEAR(closeAt, t["arrived at menu"][0] + 2.0f, 2 * kFrame);
    EXPECT_FALSE(Collecting());
}

TEST_F(UnlockStickerStackTest, WithoutThePauseMenuTheJobIsDroppedAndTheUnlockStays) {
    engine::LogCapture log;
    ASSERT_TRUE(manager->Unlock("L001_A1"));
    e.step(2);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "sticker unit not found. achievement key: L001_A1"));
    EXPECT_TRUE(stack->jobQueue.empty());
    EXPECT_FALSE(Collecting()) << "the next job may start";
    EXPECT_TRUE(AchievementStatus::GetStatus("L001_A1")->achieved);

    // The menu loaded later shows it in its slot.
    LoadPauseMenu();
    EXPECT_TRUE(MenuUnit(1)->sticker->enabled());

    // A collection asked for without a menu unit completes at once.
    log.Clear();
    TopUnit(0)->CollectedInMenu(nullptr).Forget();
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "menuStickerUnit is null"));
}

TEST_F(UnlockStickerStackTest, ScheduleNeedsBothTheItemAndTheStatus) {
    manager->ScheduleStickerUnlockJob("L404_A0");
    EXPECT_TRUE(stack->jobQueue.empty());
    manager->ScheduleStickerUnlockJob("L001_A0");
    EXPECT_EQ(stack->jobQueue.size(), 1u);
}

// At most three notifications show at once; a fourth waits hidden until one has drifted away.
TEST_F(UnlockStickerStackTest, NotificationsShowThreeAtATime) {
    engine::Prefab::Register("Tests/Notification", [](engine::GameObject& root) {
        root.AddComponent<AS::AchievementNotification>();
    });
    auto& stackObject = engine::GameObject::Create("Notifications", &manager->transform());
    auto& notifications = stackObject.AddComponent<AS::NotificationStack>();
    notifications.stackPanel = &engine::GameObject::Create("Panel").transform();
    notifications.notificationPrefab = engine::Prefab::Find("Tests/Notification");
    manager->notificationStack = &notifications;
    e.step();
    for (const auto& key : kKeys) notifications.ScheduleAchievementDisplay(key);
    EXPECT_EQ(notifications.stackPanel->childCount(), 3);
    ASSERT_EQ(notifications.notificationQueue.size(), 1u);
    auto* waiting = notifications.notificationQueue.front().get();
    EXPECT_FALSE(waiting->gameObject().activeSelf());

    e.step(60 * 3 + 2);
    EXPECT_TRUE(notifications.notificationQueue.empty());
    EXPECT_TRUE(waiting->gameObject().activeSelf());
    EXPECT_EQ(waiting->transform().parent(), notifications.stackPanel.get());
    e.step(60 * 3 + 2);
    EXPECT_EQ(notifications.stackPanel->childCount(), 0);
    engine::Prefab::Unregister("Tests/Notification");
}

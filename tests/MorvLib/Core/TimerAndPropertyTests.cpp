/*
 * Runs timers, delayed actions and stored properties in real engine frames or against a real
 * settings store. The timer tests step a headless engine and check when callbacks fire, and that
 * they stay silent once their object or component is gone, they are cancelled, or scaled time
 * stands still. The last test opens the same settings directory twice to show what a property
 * writes and when it leaves the store alone.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "MorvLib/Core/Base/FluentExtension/Engine/BehaviourExtensions.h"
#include "MorvLib/Core/Types/PlayerPrefsProperties.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/time/Time.h"

using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace fs = std::filesystem;

TEST(RxTimerTest, AppendTimerFiresAtRunningSums) {
    engine::HeadlessEngine e;
    auto& go = engine::GameObject::Create("Timers");
    std::vector<float> fired;
    auto mark = [&] { fired.push_back(engine::Time::time()); };
    auto first = RxTimerExtension::AttachRxTimer(go, 1.0f, mark);
    // An appended delay counts from the end of the step before it: 1, then 1 + 2 = 3, then 3 + 0.5
    // = 3.5 seconds.
    auto second = RxTimerExtension::AppendTimer(first, 2.0f, mark);
    RxTimerExtension::AppendTimer(second, 0.5f, mark);
    e.step(60 * 4);
    ASSERT_EQ(fired.size(), 3u);
    // A timer can fire only on a frame, so the tolerance leaves room for one sixtieth of a second,
    // about 0.017.
    EXPECT_NEAR(fired[0], 1.0f, 0.02f);
    EXPECT_NEAR(fired[1], 3.0f, 0.02f);
    EXPECT_NEAR(fired[2], 3.5f, 0.02f);
}

TEST(RxTimerTest, ZeroDelayAndDestroyedObject) {
    engine::HeadlessEngine e;
    auto& go = engine::GameObject::Create("Gone");
    bool fired = false, zero = false;
    RxTimerExtension::AttachRxTimer(go, 0.5f, [&] { fired = true; });
    auto& other = engine::GameObject::Create("Zero");
    RxTimerExtension::AttachRxTimer(other, 0.0f, [&] { zero = true; });
    EXPECT_FALSE(zero);  // never inside the starting call
    // Destroyed well before its half second is up. The 60 steps further down go past that time and
    // must not set fired.
    engine::Destroy(go);
    e.step();
    EXPECT_TRUE(zero);
    e.step(60);
    EXPECT_FALSE(fired);
    auto info = RxTimerExtension::AttachRxTimer(other, 1.0f, [&] { fired = true; });
    // Disposing the handle cancels the timer, although its object lives on.
    info.DisposableTimer.Dispose();
    e.step(90);
    EXPECT_FALSE(fired);
    engine::Time::SetTimeScale(0);
    RxTimerExtension::AttachRxTimer(other, 0.1f, [&] { fired = true; });
    e.step(60);
    EXPECT_FALSE(fired);  // scaled time stands still
}

namespace {
class Host : public engine::Component {};
struct Counter : engine::Component {
    int hits = 0;
};
}  // namespace

// Started on a component, the timer belongs to the component's object, but its callbacks act for
// the component: destroying the component alone means they never run (a run would touch freed
// memory), also for the steps appended to it; the object's own timers go on.
TEST(RxTimerTest, ATimerStartedOnAComponentNeverRunsAfterTheComponentIsGone) {
    engine::HeadlessEngine e;
    auto& go = engine::GameObject::Create("Holder");
    auto& counter = go.AddComponent<Counter>();
    Counter* c = &counter;
    auto info = RxTimerExtension::AttachRxTimer(counter, 0.5f, [c] { ++c->hits; });
    EXPECT_EQ(info._whereToAttach.get(), &go) << "tied to the object";
    // Due after 0.5 + 0.5 = 1 second, which the 90 steps below also cover, so both steps of the
    // chain would have shown themselves.
    auto appended = RxTimerExtension::AppendTimer(info, 0.5f, [c] { ++c->hits; });
    bool objectTimer = false;
    // The control case: it sits on the same object with the same delay and must still fire.
    RxTimerExtension::AttachRxTimer(go, 0.5f, [&] { objectTimer = true; });
    engine::Destroy(counter);
    e.step(90);
    EXPECT_TRUE(objectTimer);
    EXPECT_EQ(go.GetComponent<Counter>(), nullptr);
    bool late = false;
    // This callback touches just a local flag, so it tests whether the chain starts at all, not
    // whether it reaches the dead component.
    RxTimerExtension::AppendTimer(appended, 0.1f, [&] { late = true; });
    e.step(30);
    EXPECT_FALSE(late) << "a chain of a gone component starts nothing";
}

TEST(BehaviourExtensionTest, DelayedActionStopsWithItsObject) {
    using MorvLib::Core::Base::FluentExtension::Engine::BehaviourExtensions;
    engine::HeadlessEngine e;
    auto& host = engine::GameObject::Create("Host").AddComponent<Host>();
    // The actions add 1, 10 and 100, so the sum tells which of them ran.
    int ran = 0;
    BehaviourExtensions::StartDelayAction(host, [&] { ++ran; }, 0.5f);
    auto stopped = BehaviourExtensions::StartDelayAction(host, [&] { ran += 10; }, 0.5f);
    BehaviourExtensions::StopRoutineSafe(host, stopped);
    // StopRoutineSafe also clears the caller's handle.
    EXPECT_FALSE(stopped.valid());
    e.step(40);
    EXPECT_EQ(ran, 1);
    BehaviourExtensions::StartDelayAction(host, [&] { ran += 100; }, 0.5f);
    // Deactivating the object is enough to stop the pending action; nothing is destroyed here.
    host.gameObject().SetActive(false);
    e.step(40);
    EXPECT_EQ(ran, 1);
}

TEST(PlayerPrefsPropertyTest, WritesBackOnceThenDistinctValues) {
    using MorvLib::Core::Types::PlayerPrefsBoolProperty;
    using MorvLib::Core::Types::PlayerPrefsFloatProperty;
    auto dir = fs::temp_directory_path() / ("moments-prop-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    {
        engine::SettingsStore::OpenCurrent(dir);
        PlayerPrefsBoolProperty sound("KEY_AUDIO_MANAGER_SOUND_ON", true);
        EXPECT_TRUE(sound.Value());
        // Constructing the property on a missing key has already stored the default, true as 1.
        EXPECT_EQ(engine::SettingsStore::Current().GetInt("KEY_AUDIO_MANAGER_SOUND_ON"), 1);
        sound.SetValue(false);
        PlayerPrefsFloatProperty volume("KEY_AUDIO_MANAGER_SOUND_VOLUME", 1.0f);
        volume.SetValue(0.25f);
        engine::SettingsStore::CloseCurrent();
    }
    // A second "process": the saved values are read back.
    engine::SettingsStore::OpenCurrent(dir);
    // The default is true again, so reading false proves that the saved value wins.
    PlayerPrefsBoolProperty sound("KEY_AUDIO_MANAGER_SOUND_ON", true);
    PlayerPrefsFloatProperty volume("KEY_AUDIO_MANAGER_SOUND_VOLUME", 1.0f);
    EXPECT_FALSE(sound.Value());
    EXPECT_FLOAT_EQ(volume.Value(), 0.25f);
    engine::SettingsStore::Current().SetInt("KEY_AUDIO_MANAGER_SOUND_ON", 7);  // pending, unflushed
    // The property compares with the value it holds, false, not with the 7 now in the store. A
    // write would have flushed, so the change still pending below shows that none took place.
    sound.SetValue(false);  // same value: nothing is written, nothing flushed
    EXPECT_TRUE(engine::SettingsStore::Current().hasPendingChanges());
    engine::SettingsStore::CloseCurrent();
    fs::remove_all(dir);
}

// The persistent scene's LastInputDevice looks at every device's controls each frame: a frame of
// it, with a keyboard, a mouse and two gamepads plugged in and nothing pressed, allocates nothing,
// and a key pressed then still makes it Keyboard.
#include <gtest/gtest.h>

#include "Codes/Modules/UISystem/Navigation/LastInputDevice.h"
#include "engine/app/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/time/Time.h"
#include "support/AllocationCounter.h"

using Codes::Modules::UISystem::EInputDeviceKind;
using Codes::Modules::UISystem::LastInputDevice;

TEST(LastInputDeviceAllocation, AFrameLookingAtEveryDeviceAllocatesNothing) {
    engine::HeadlessEngine e;
    engine::InputSystem& input = engine::InputSystem::Current();
    input.AddGamepad("Pad A");
    input.AddGamepad("Pad B");
    auto& last = engine::GameObject::Create("LastInputDevice").AddComponent<LastInputDevice>();
    e.step(3);  // the pads have come
    ASSERT_GE(input.devices().size(), 4u);
    long long counted = 0;
    {
        testing_support::AllocationScope frames;
        for (int i = 0; i < 60; ++i) last.Update();
        counted = frames.count();
    }
    EXPECT_EQ(counted, 0) << "allocations over 60 looks at the devices";
    EXPECT_EQ(last.kind(), EInputDeviceKind::None);
    const int at = engine::Time::frameCount();
    engine::PlayScript(input, engine::InputScript::Parse(std::to_string(at + 1) + " key a down\n" + std::to_string(at + 4) + " key a up\n",
                                                         "test keys"));
    e.step(2);
    EXPECT_EQ(last.kind(), EInputDeviceKind::Keyboard);
}

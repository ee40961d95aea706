/*
 * Checks that the pressed and released flags of a key hold for just the step in which the key
 * changed, while the held state lasts until release. Key changes are queued and take effect at the
 * next engine step.
 */
#include <gtest/gtest.h>

#include "engine/input/InputDevice.h"
#include "engine/input/InputSystem.h"
#include "engine/testing/HeadlessEngine.h"

using namespace engine;

TEST(PressedThisFrame, AKeyCountsAsPressedOrReleasedOnlyInTheFrameItChanged) {
    HeadlessEngine e;
    InputSystem& input = InputSystem::Current();
    const InputControl& up = Keyboard::current()[Key::UpArrow];
    // A step without input sets the baseline: no change, no press.
    e.step();
    EXPECT_FALSE(up.wasPressedThisFrame());

    input.QueueKey(Key::UpArrow, true);
    e.step();
    EXPECT_TRUE(up.wasPressedThisFrame());
    EXPECT_FALSE(up.wasReleasedThisFrame());
    e.step();
    EXPECT_TRUE(up.isPressed());
    EXPECT_FALSE(up.wasPressedThisFrame()) << "held, not pressed again";

    input.QueueKey(Key::UpArrow, false);
    e.step();
    EXPECT_TRUE(up.wasReleasedThisFrame());
    EXPECT_FALSE(up.wasPressedThisFrame());

    // Down and up inside one update: both count, and the key ends up released.
    input.QueueKey(Key::UpArrow, true);
    input.QueueKey(Key::UpArrow, false);
    // One step takes both queued changes, so the flags record what happened and isPressed the
    // final state.
    e.step();
    EXPECT_TRUE(up.wasPressedThisFrame());
    EXPECT_TRUE(up.wasReleasedThisFrame());
    EXPECT_FALSE(up.isPressed());
    EXPECT_FALSE(Keyboard::current()[Key::DownArrow].wasPressedThisFrame()) << "other keys untouched";
}

/*
 * Runs a battery gauge in a headless engine with fixed frames and reads the outcome from the
 * scene: the x scale of the fill pivot and the colour of the sprite below it. The fixture wires
 * both into the gauge, and the tests then alternate SetBatteryLevel with counted frames. The first
 * frame matters, because it runs the gauge's start, which puts the initial level over whatever was
 * set before.
 */
#include <gtest/gtest.h>

#include "Codes/Levels/Common/MiscItem/BatteryControl.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"

using Codes::Levels::Common::MiscItem::BatteryControl;
using engine::Color;

namespace {

// Four frames make the 0.2 s that a change over the whole range takes, so two frames land in its
// middle.
constexpr double kFrame = 0.05;

struct Battery : ::testing::Test {
    engine::HeadlessEngine e;
    BatteryControl* gauge = nullptr;
    engine::Transform* pivot = nullptr;
    engine::SpriteRenderer* sprite = nullptr;

    void SetUp() override {
        auto& go = engine::GameObject::Create("Battery");
        auto& fill = engine::GameObject::Create("FillPivot", &go.transform());
        pivot = &fill.transform();
        sprite = &engine::GameObject::Create("Fill", &fill.transform()).AddComponent<engine::SpriteRenderer>();
        gauge = &go.AddComponent<BatteryControl>();
        gauge->fillPivot = pivot;
        gauge->spriteRenderer = sprite;
    }
    void step(int n = 1) { e.step(n, kFrame); }
    float fill() const { return pivot->localScale().x; }
    static void ExpectColor(const Color& got, const Color& want) {
        EXPECT_NEAR(got.r, want.r, 1e-5f);
        EXPECT_NEAR(got.g, want.g, 1e-5f);
        EXPECT_NEAR(got.b, want.b, 1e-5f);
        EXPECT_NEAR(got.a, want.a, 1e-5f);
    }
};

}  // namespace

TEST_F(Battery, TheThresholdsAndTheClampPickTheScaleAndColour) {
    const Color green(123 / 255.0f, 202 / 255.0f, 109 / 255.0f, 1), yellow(227 / 255.0f, 208 / 255.0f, 117 / 255.0f, 1),
        red(227 / 255.0f, 134 / 255.0f, 117 / 255.0f, 1);
    struct Case {
        float level;
        float scale;
        Color color;
    };
    // Both limits belong to the higher band: 0.5 is still green and 0.2 still yellow. Levels
    // outside 0..1 are clamped first, so 1.5 reads back as 1 and -1 as 0.
    const Case cases[] = {{0.5f, 0.5f, green},   {0.49f, 0.49f, yellow}, {0.2f, 0.2f, yellow}, {0.19f, 0.19f, red},
                          {0.0f, 0.0f, red},     {1.5f, 1.0f, green},    {-1.0f, 0.0f, red}};
    // Lets the start pass first; otherwise it would replace the first case's level with the
    // initial one.
    step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        gauge->SetBatteryLevel(c.level, true);
        EXPECT_EQ(gauge->batteryLevel(), c.scale);
        step();
        EXPECT_FLOAT_EQ(fill(), c.scale);
        ExpectColor(sprite->color(), c.color);
    }
}

TEST_F(Battery, TheStartShowsTheInitialLevelWhateverWasSetBefore) {
    gauge->initialBatteryLevel = 0.1f;
    gauge->SetBatteryLevel(0.9f, true);
    step();
    EXPECT_FLOAT_EQ(fill(), 0.1f);
    ExpectColor(sprite->color(), gauge->batteryRed);
}

TEST_F(Battery, ANonInstantChangeContinuesFromThePresentScale) {
    step();
    gauge->SetBatteryLevel(0.0f, false);  // 0.2 s
    step(2);
    const float midway = fill();
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 1.0f);
    gauge->SetBatteryLevel(1.0f, false);
    step();
    EXPECT_GT(fill(), midway) << "from where the bar was, towards the new level";
    // Together with the frame above this gives the second change 0.25 s, enough to end exactly on
    // 1.
    step(4);
    EXPECT_FLOAT_EQ(fill(), 1.0f);
}

// An instant change right after a non-instant one used to end on the older colour, because the
// running colour tween was left to finish.
TEST_F(Battery, AnInstantChangeDuringAColourTweenEndsOnItsOwnColour) {
    step();
    gauge->SetBatteryLevel(0.1f, false);
    step();
    gauge->SetBatteryLevel(0.9f, true);
    // Runs on for 0.3 s, so that a tween left over from the first call would have time to show its
    // red.
    step(6);
    EXPECT_FLOAT_EQ(fill(), 0.9f);
    ExpectColor(sprite->color(), gauge->batteryGreen);
}

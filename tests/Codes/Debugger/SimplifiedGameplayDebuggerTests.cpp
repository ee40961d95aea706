// The simplified debugger's least form: its own DebugInput, registered and switched on when it
// starts, the game's menu, debug and toy-tap actor; the entry window counts unscaled time and
// records the tap and menu presses; the bar it would open is not built yet, and it says so once.
#include <gtest/gtest.h>

#include "Codes/Debugger/SimplifiedGameplayDebugger.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/time/Time.h"

using Codes::Debugger::SimplifiedGameplayDebugger;

TEST(SimplifiedGameplayDebugger, OwnsADebugInputAndRecordsTheEntryWindow) {
    engine::HeadlessEngine e;
    auto& go = engine::GameObject::Create("GameInit");
    auto& debugger = go.AddComponent<SimplifiedGameplayDebugger>();
    e.step();
    ASSERT_TRUE(debugger.debugInput);
    EXPECT_EQ(&debugger.debugInput->gameObject(), &go);
    ASSERT_NE(debugger.debugInput->PlayerInputActions(), nullptr) << "registered";

    // Presses before a window count nothing; a debug event opens a window of 5 s.
    debugger.OnPerformTap(true);
    EXPECT_EQ(debugger.inputString, "");
    debugger.OnPerformDebugButton(false);
    EXPECT_TRUE(debugger.IsEntryWindowOpen());
    debugger.OnPerformTap(true);
    debugger.OnPerformTap(false);  // releases append nothing
    debugger.OnPerformMenu(true);
    debugger.OnPerformTap(true);
    EXPECT_EQ(debugger.inputString, SimplifiedGameplayDebugger::kAccessSequence);

    engine::LogCapture log;
    debugger.OnPerformDebugButton(true);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "the debug button bar is not built yet"));
    EXPECT_EQ(debugger.inputString, SimplifiedGameplayDebugger::kAccessSequence) << "kept while the window is open";

    // Unscaled time: the window closes after 5 s even with the game time standing still.
    engine::Time::SetTimeScale(0);
    e.step(60 * 5 + 1);
    EXPECT_FALSE(debugger.IsEntryWindowOpen());
    debugger.OnPerformMenu(true);
    EXPECT_EQ(debugger.inputString, SimplifiedGameplayDebugger::kAccessSequence);
    debugger.OnPerformDebugButton(true);  // a new window, the recording cleared
    EXPECT_EQ(debugger.inputString, "");
    EXPECT_TRUE(debugger.IsEntryWindowOpen());
}

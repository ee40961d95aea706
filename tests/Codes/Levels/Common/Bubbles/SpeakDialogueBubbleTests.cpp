// The speaking bubble: its text and typewriter found at creation, talking and stopping.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Codes/Levels/Common/Bubbles/Default/SpeakDialogueBubble.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/text/WorldText.h"
#include "engine/time/Time.h"

using Codes::Levels::Common::Bubbles::Default::SpeakDialogueBubble;
using Codes::Levels::Common::TextEffect::TyperWriter;
using engine::GameObject;
using engine::Vector3;

namespace {

// pivot > container > text (inactive when asked), with a typewriter on the text when asked.
SpeakDialogueBubble& MakeSpeaker(bool withTyper, bool textInactive = false) {
    auto& root = GameObject::Create("Speaker");
    root.SetActive(false);
    auto& pivot = GameObject::Create("Pivot", &root.transform());
    auto& container = GameObject::Create("Container", &pivot.transform());
    auto& line = GameObject::Create("Line", &container.transform());
    line.AddComponent<engine::WorldText>().SetRectSize(engine::Vector2(200, 20));
    if (withTyper) line.AddComponent<TyperWriter>();
    if (textInactive) line.SetActive(false);
    auto& bubble = root.AddComponent<SpeakDialogueBubble>();
    bubble.pivot = &pivot.transform();
    bubble.inBubbleContainer = &container.transform();
    root.SetActive(true);
    return bubble;
}

int Visible(SpeakDialogueBubble& b) { return b.talkText->textInfo().visibleCharacterCount; }

}  // namespace

// Creation finds the text among the children, inactive ones too, and the typewriter on it;
// the text is also the container's first child, so it is the current icon.
TEST(SpeakDialogueBubble, FindsItsTextAndTypewriter) {
    engine::HeadlessEngine e;
    auto& bubble = MakeSpeaker(true, true);
    ASSERT_NE(bubble.talkText.get(), nullptr);
    EXPECT_EQ(bubble.talkText->component().gameObject().name(), "Line");
    ASSERT_NE(bubble.typer.get(), nullptr);
    EXPECT_EQ(&bubble.typer->gameObject(), &bubble.talkText->component().gameObject());
    EXPECT_EQ(bubble.currentIcon.get(), &bubble.talkText->component().transform());
    EXPECT_TRUE(bubble.IsEnableTyper());
    auto& plain = MakeSpeaker(false);
    EXPECT_EQ(plain.typer.get(), nullptr);
}

// TalkDialogue opens the bubble over 0.2 s; by default the line shows at once, with the typer
// at 0.5 s per character; without a typewriter a typed line shows at once too.
TEST(SpeakDialogueBubble, TalkingShowsTheLineAtOnceOrTyped) {
    engine::HeadlessEngine e;
    auto& bubble = MakeSpeaker(true);
    auto& plain = MakeSpeaker(false);
    e.step(1);
    bubble.TalkDialogue("Hello");
    plain.TalkDialogue("World", true);
    EXPECT_EQ(bubble.talkText->text(), "Hello");
    EXPECT_EQ(Visible(bubble), 5);
    EXPECT_EQ(Visible(plain), 5);
    e.step(12);
    EXPECT_EQ(bubble.pivot->localScale(), Vector3::one());
    EXPECT_EQ(plain.pivot->localScale(), Vector3::one());

    const float start = engine::Time::time();
    bubble.TalkDialogue("Bye", true);
    EXPECT_EQ(Visible(bubble), 1);
    e.stepUntil([&] { return engine::Time::time() - start >= 0.48f; });
    EXPECT_EQ(Visible(bubble), 1);
    e.stepUntil([&] { return engine::Time::time() - start >= 0.5f - 1e-4f; });
    EXPECT_EQ(Visible(bubble), 2);

    bubble.SetDialogueText("Now").SetDialogueText("Later");
    EXPECT_EQ(bubble.talkText->text(), "Later");
}

// StopTalk closes the bubble and runs every not-talking listener at the call, in the order
// added (a listener added twice runs twice; one bound to a destroyed object not at all); a line
// still typing goes on into the closing bubble.
TEST(SpeakDialogueBubble, StoppingRunsTheListenersAtOnce) {
    engine::HeadlessEngine e;
    auto& bubble = MakeSpeaker(true);
    auto& gone = GameObject::Create("Gone");
    std::vector<std::string> calls;
    bubble.RegisterNotTalkingAction([&] { calls.push_back("first"); });
    bubble.RegisterNotTalkingAction([&] { calls.push_back("second"); });
    bubble.RegisterNotTalkingAction(engine::LiveHandler<void()>::Bind(&gone, [&] { calls.push_back("gone"); }));
    bubble.RegisterNotTalkingAction([&] { calls.push_back("first"); });
    engine::Destroy(gone);
    e.step(1);
    bubble.TalkDialogue("Talking", true, 0.1f);
    e.step(12);
    const int shown = Visible(bubble);
    bubble.StopTalk();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "first"}));
    e.step(12);
    EXPECT_EQ(bubble.pivot->localScale(), Vector3::zero());
    EXPECT_GT(Visible(bubble), shown) << "the typing goes on";
}

namespace {
// Acts on the bubble's stop; the action writes into it, so a call after its destruction is a use
// after free that AddressSanitizer reports.
struct StopListener : engine::Component {
    int heard = 0;
};
}  // namespace

// An action bound to a component destroyed alone (its object staying) is not called and is
// dropped; one whose component is gone already when it is registered is not kept at all.
TEST(SpeakDialogueBubble, StopActionsOfAComponentGoneAloneAreNotCalled) {
    engine::HeadlessEngine e;
    auto& bubble = MakeSpeaker(false);
    auto& holder = GameObject::Create("Holder");
    auto* listener = &holder.AddComponent<StopListener>();
    int calls = 0;
    bubble.RegisterNotTalkingAction(engine::LiveHandler<void()>::Bind(listener, [listener, &calls] {
        ++listener->heard;
        ++calls;
    }));
    bubble.StopTalk();
    ASSERT_EQ(calls, 1);
    const engine::LiveHandler<void()> late = engine::LiveHandler<void()>::Bind(listener, [&calls] { ++calls; });
    engine::Ref<GameObject> object(&holder);
    engine::Destroy(*listener);
    e.step(1);
    ASSERT_TRUE(object) << "the object stays";
    bubble.RegisterNotTalkingAction(late);
    EXPECT_EQ(bubble.onNotTalking.runtimeListenerCount(), 1) << "the late action is not kept";
    bubble.StopTalk();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(bubble.onNotTalking.runtimeListenerCount(), 0) << "the stop dropped the action of the gone component";
}

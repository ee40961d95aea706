// The typewriter: one more character per step through the text's visible-character limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Codes/Levels/Common/TextEffect/TyperWriter.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/text/WorldText.h"
#include "engine/time/Time.h"

using Codes::Levels::Common::TextEffect::TyperWriter;

namespace {

struct Typing : ::testing::Test {
    engine::HeadlessEngine e;
    engine::WorldText* text = nullptr;
    TyperWriter* typer = nullptr;
    float start = 0;

    void SetUp() override {
        auto& go = engine::GameObject::Create("Line");
        text = &go.AddComponent<engine::WorldText>();
        text->SetRectSize(engine::Vector2(200, 20));
        typer = &go.AddComponent<TyperWriter>();
        e.step(1);  // the typewriter binds its text when it starts
    }
    void Type(const std::string& line, float interval) {
        start = engine::Time::time();
        typer->StartTyping(line, interval);
    }
    // Steps to `seconds` after the typing started.
    void At(float seconds) {
        e.stepUntil([&] { return engine::Time::time() - start >= seconds - 1e-4f; });
    }
    int Visible() { return text->textInfo().visibleCharacterCount; }
};

}  // namespace

// Five characters at 0.1 s: the first at once, all five at 0.4 s; the step at 0.5 s finds
// nothing left and the limit stays.
TEST_F(Typing, OneCharacterPerInterval) {
    Type("Hello", 0.1f);
    EXPECT_EQ(text->maxVisibleCharacters(), 1);
    EXPECT_EQ(Visible(), 1);
    for (int i = 1; i <= 4; ++i) {
        At(0.1f * i - 0.02f);
        EXPECT_EQ(Visible(), i) << "just before " << 0.1f * i << " s";
        At(0.1f * i);
        EXPECT_EQ(Visible(), i + 1) << "at " << 0.1f * i << " s";
    }
    At(2.0f);
    EXPECT_EQ(text->maxVisibleCharacters(), 5);
    EXPECT_EQ(text->text(), "Hello");
}

// An empty text sets the limit to 0 and schedules nothing.
TEST_F(Typing, AnEmptyTextTypesNothing) {
    text->SetText("Old");
    Type("", 0.1f);
    EXPECT_EQ(text->maxVisibleCharacters(), 0);
    At(1.0f);
    EXPECT_EQ(text->maxVisibleCharacters(), 0);
    EXPECT_EQ(text->text(), "");
}

// A second typing 0.25 s in starts from an empty display; no step of the first one runs.
TEST_F(Typing, ANewTypingRestartsFromNothing) {
    Type("Goodbye", 0.1f);
    At(0.25f);
    EXPECT_EQ(Visible(), 3);
    Type("Yes", 0.2f);
    EXPECT_EQ(Visible(), 1);
    At(0.18f);
    EXPECT_EQ(Visible(), 1) << "the first typing's steps are gone";
    At(0.4f);
    EXPECT_EQ(Visible(), 3);
    At(2.0f);
    EXPECT_EQ(text->maxVisibleCharacters(), 3);
}

// Tags count in the length but are not drawn: "<color=red>Hi</color>!" (22 units) shows all
// three characters at 0.2 s; the steps go on to a limit of 22 without changing what is seen.
TEST_F(Typing, ATaggedLineIsFullyVisibleBeforeItsStepsEnd) {
    const std::string line = "<color=red>Hi</color>!";
    Type(line, 0.1f);
    At(0.2f);
    EXPECT_EQ(Visible(), 3);
    EXPECT_EQ(text->maxVisibleCharacters(), 3);
    At(1.0f);
    EXPECT_EQ(Visible(), 3);
    EXPECT_EQ(text->maxVisibleCharacters(), 11) << "still stepping";
    At(2.1f);
    EXPECT_EQ(text->maxVisibleCharacters(), 22);
    At(3.0f);
    EXPECT_EQ(text->maxVisibleCharacters(), 22);
}

// The length is counted in UTF-16 units: "日本" takes two steps, "😀" (one code point above
// U+FFFF) two as well.
TEST_F(Typing, LengthIsInUtf16Units) {
    Type("\xF0\x9F\x98\x80", 0.1f);
    At(0.5f);
    EXPECT_EQ(text->maxVisibleCharacters(), 2);
    Type("\xE6\x97\xA5\xE6\x9C\xAC", 0.1f);
    At(0.5f);
    EXPECT_EQ(text->maxVisibleCharacters(), 2);
}

// A text replaced during typing: the remaining steps run against the new text from the limit
// reached.
TEST_F(Typing, AReplacedTextGoesOnFromTheLimitReached) {
    Type("abcdef", 0.1f);
    At(0.1f);
    EXPECT_EQ(Visible(), 2);
    text->SetText("XYZW");
    EXPECT_EQ(Visible(), 2);
    At(0.2f);
    EXPECT_EQ(Visible(), 3);
    At(1.0f);
    EXPECT_EQ(text->maxVisibleCharacters(), 4);
}

// Destroyed while typing: no step runs after it (the sanitizer sees no use after free).
TEST_F(Typing, StepsEndWithTheComponent) {
    Type("abcdef", 0.1f);
    engine::Destroy(*typer);
    e.step(1);
    const int limit = text->maxVisibleCharacters();
    At(1.0f);
    EXPECT_EQ(text->maxVisibleCharacters(), limit);
}

namespace {

// ShowAll shows the rest at once and ends the typing; the end is told once a typing, whether
// the last step or ShowAll reached it, and a new typing tells it again.
TEST_F(Typing, ShowAllEndsTheTypingAndTheEndIsToldOnce) {
    int told = 0;
    typer->onTextShowed.AddListener([&] { ++told; });
    Type("Hello", 0.1f);
    At(0.15f);
    EXPECT_EQ(Visible(), 2);
    EXPECT_TRUE(typer->IsTyping());
    typer->ShowAll();
    EXPECT_EQ(Visible(), 5);
    EXPECT_FALSE(typer->IsTyping());
    EXPECT_EQ(told, 1);
    At(1.0f);
    typer->ShowAll();
    EXPECT_EQ(Visible(), 5);
    EXPECT_EQ(told, 1) << "no step and no second ShowAll tells it again";
    Type("Hi", 0.1f);
    At(0.05f);
    EXPECT_EQ(told, 1);
    At(0.15f);
    EXPECT_EQ(Visible(), 2);
    EXPECT_EQ(told, 2) << "the step that shows the last character tells it";
    At(1.0f);
    EXPECT_EQ(told, 2);
}

}  // namespace

// Clickable links in a rich text: the link under the pointer opens its address, the first entry
// of an id wins, an unknown id is named, a click beside the links does nothing, and only http
// and https addresses are ever handed to the system.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Codes/Modules/UISystem/TMPLink.h"
#include "engine/scene/Screen.h"
#include "engine/core/Log.h"
#include "engine/input/InputDevice.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerEvents.h"
#include "engine/platform/Process.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/UIText.h"

using Codes::Modules::UISystem::LinkInfo;
using Codes::Modules::UISystem::TMPLink;

namespace {

// Clicks on links in a laid-out rich text and checks which address was opened and what was logged.
// SetUp builds a canvas with one text holding three links, and sends opened addresses to `opened`
// and log lines to `lines`. MakeLink adds the component under test, ClickCharacter turns a
// character index into a screen point, and ClickAt moves the mouse there before calling the click
// handler. The hit test thus works on real character positions.
class TMPLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetResolution(800, 600, false);
        // The handler and the sink below both hold `this`, so TearDown has to withdraw them before
        // the fixture is gone.
        engine::Process::SetURLHandler([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        sink = engine::Log::AddSink([this](const engine::LogLine& line) { lines.push_back(line); });
        auto& canvasObject = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
        canvasObject.AddComponent<engine::Canvas>();
        auto& textObject = engine::GameObject::CreateWith<engine::RectTransform>("Text", &canvasObject.transform());
        static_cast<engine::RectTransform&>(textObject.transform()).SetSizeDelta({400, 200});
        text = &textObject.AddComponent<engine::UIText>();
        text->SetFontSize(20);
        text->SetText("Read <link=terms>the terms</link> or <link=shop>the shop</link> or <link=odd>this</link>.");
    }
    void TearDown() override {
        engine::Log::RemoveSink(sink);
        engine::Process::SetURLHandler({});
    }
    // Each call adds another component to the same text, so a test calls this once and changes the
    // list of the returned link if it needs a different one.
    TMPLink& MakeLink(std::vector<LinkInfo> links) {
        auto& link = text->gameObject().AddComponent<TMPLink>();
        link.links = std::move(links);
        link.Awake();  // the component woke with an empty list; take the scene's list as a scene would
        return link;
    }
    // Moves the pointer onto the middle of the character and clicks.
    void ClickCharacter(TMPLink& link, int characterIndex) {
        // The layout has to be up to date before character corners are read; otherwise they could
        // belong to an older state of the text.
        engine::Canvas::ForceUpdateCanvases();
        const auto& c = text->textInfo().characterInfo[static_cast<size_t>(characterIndex)];
        // The middle of the character's box: corners at x 10 and 20 give 15. The point is local to
        // the text, so it is transformed before it serves as a screen position.
        const engine::Vector3 local((c.bottomLeft.x + c.topRight.x) * 0.5f, (c.bottomLeft.y + c.topRight.y) * 0.5f, 0);
        ClickAt(link, text->transform().TransformPoint(local));
    }
    void ClickAt(TMPLink& link, const engine::Vector3& screen) {
        auto& input = engine::InputSystem::Current();
        // The move is only queued here. The step that follows lets the input system take it in, so
        // that the handler finds the mouse at the new place.
        input.QueuePointer(input.mouse(), engine::Mouse::kPointerId, engine::InputEvent::PointerAction::Move,
                           engine::Vector2(screen.x, screen.y));
        e.step(1);
        engine::PointerEvent event;  // its own position is not what counts
        link.OnPointerClick(event);
    }
    // Returns the link's second character, one in from its edge: for "terms" that is the "h" of
    // "the terms". The id must be one of those in the text from SetUp, since the result of
    // FindLink is used as an index unchecked.
    int LinkStart(const char* id) {
        const auto& info = text->textInfo();
        return info.linkInfo[static_cast<size_t>(info.FindLink(id))].linkTextfirstCharacterIndex + 1;
    }
    // Filters by type, while `lines` keeps everything, so a test can also demand that nothing at
    // all was logged.
    std::vector<std::string> Lines(engine::LogType type) const {
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (l.type == type) out.push_back(l.text);
        return out;
    }

    // Declared first and therefore destroyed last, after the text reference that points into it.
    engine::HeadlessEngine e;
    engine::Log::SinkId sink = 0;
    std::vector<engine::LogLine> lines;
    std::vector<std::string> opened;
    engine::Ref<engine::UIText> text;
};

TEST_F(TMPLinkTest, AClickOnALinkOpensTheAddressOfItsFirstEntry) {
    TMPLink& link = MakeLink({{"terms", "https://example.org/terms"}, {"terms", "https://example.org/second"}});
    ClickCharacter(link, LinkStart("terms"));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/terms"}));
    const auto infos = Lines(engine::LogType::Info);
    ASSERT_FALSE(infos.empty());
    // The three escaped bytes are a full-width colon in UTF-8, written out so that the check does
    // not depend on the source file's encoding. The escape ends at the "t", which is not a hex
    // digit.
    EXPECT_NE(infos.back().find("Click linkId\xEF\xBC\x9Aterms"), std::string::npos) << infos.back();
}

TEST_F(TMPLinkTest, ALinkWithoutAnEntryIsNamedAndNothingOpens) {
    TMPLink& link = MakeLink({{"terms", "https://example.org/terms"}});
    ClickCharacter(link, LinkStart("shop"));
    EXPECT_TRUE(opened.empty());
    const auto errors = Lines(engine::LogType::Error);
    // A fatal check, because the next line reads errors[0].
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("linkId: shop not found!"), std::string::npos) << errors[0];
}

TEST_F(TMPLinkTest, AClickOnPlainTextDoesNothingAndLogsNothing) {
    TMPLink& link = MakeLink({{"terms", "https://example.org/terms"}});
    ClickCharacter(link, 1);  // the "e" of "Read"
    // The second click aims near the corner of the screen instead of at a character, so both plain
    // text and empty space are covered.
    ClickAt(link, engine::Vector3(3, 3, 0));
    EXPECT_TRUE(opened.empty());
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(lines.empty()) << lines.front().text;
}

TEST_F(TMPLinkTest, OnlyHttpAndHttpsAddressesAreOpened) {
    struct Case {
        const char* url;
        bool opens;
    };
    const std::vector<Case> cases{
        {"https://example.org/a?b=c", true},  {"HTTP://example.org", true},
        {"file:///etc/passwd", false},        {"javascript:alert(1)", false},
        {"/usr/bin/xterm", false},            {"https://", false},
        {"https://example.org/$(reboot)", true},  // handed over as one argument, never to a shell
        {"https://exa mple.org", false},      {"https://example.org/\n--help", false},
        {"", false},
    };
    // The rule is checked alone first, then again through real clicks, which shows that the click
    // path applies it and passes an accepted address on unchanged, capitals included.
    for (const Case& c : cases) {
        EXPECT_EQ(TMPLink::IsOpenableAddress(c.url), c.opens) << c.url;
    }
    TMPLink& link = MakeLink({});
    for (const Case& c : cases) {
        opened.clear();
        lines.clear();
        // The component takes its list in Awake, so a new list needs another Awake before the
        // click. Every case reuses the id "odd", which would otherwise still lead to the previous
        // address.
        link.links = {{"odd", c.url}};
        link.Awake();
        ClickCharacter(link, LinkStart("odd"));
        if (c.opens) {
            EXPECT_EQ(opened, (std::vector<std::string>{c.url}));
        } else {
            EXPECT_TRUE(opened.empty()) << c.url;
            const auto errors = Lines(engine::LogType::Error);
            ASSERT_EQ(errors.size(), 1u) << c.url;
            EXPECT_NE(errors[0].find("is not an http or https address"), std::string::npos) << errors[0];
        }
    }
}

}  // namespace

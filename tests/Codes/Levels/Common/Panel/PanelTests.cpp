// In-level panels under their managers: the order of ChangePanel and ClosePanel, the one Current
// slot shared by every manager, key look-ups and their faults, the default and PanelEffect looks,
// and the panel buttons (missing panel, the order of a touch, status and effect looks).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Codes/Levels/Common/Panel/BasePanel.h"
#include "Codes/Levels/Common/Panel/BasePanelClickableItem.h"
#include "Codes/Levels/Common/Panel/BasePanelManager.h"
#include "Codes/Levels/Common/Panel/Effects/ClickableButtonEffect.h"
#include "Codes/Levels/Common/Panel/Effects/PanelEffect.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"

using namespace Codes::Levels::Common::Panel;
using Codes::Levels::Common::Panel::Effects::ClickableButtonEffect;
using Codes::Levels::Common::Panel::Effects::PanelEffect;
using engine::Vector3;
using Lines = std::vector<std::string>;

namespace {

enum class EChatPanel { List = 0, Chat = 1, Keyboard = 2 };
// The names appear in the journal and in the manager's error messages through ToText.
ENGINE_ENUM_NAMES(EChatPanel, "List", "Chat", "Keyboard")
enum class EOtherKey { One = 0 };

// Shared by the managers, panels and buttons below, so one list shows the order of calls across
// objects. It outlives a test, and for that reason the tests clear it just before the calls they
// check.
Lines g_journal;

// Writes both manager hooks to the journal with their key, which shows where they fall between the
// panels' own open and close lines.
class ChatManager : public BasePanelManager<EChatPanel> {
public:
    ENGINE_TYPE_NAME(ChatManager)

protected:
    void OnChangePanel(EChatPanel k) override { g_journal.push_back("OnChangePanel(" + engine::ToText(k) + ")"); }
    void OnClosePanel(EChatPanel k) override { g_journal.push_back("OnClosePanel(" + engine::ToText(k) + ")"); }
};

class ChatPanel : public BasePanel<ChatManager, EChatPanel> {
public:
    ENGINE_TYPE_NAME(ChatPanel)
    // Logged once the panel is opening (after it closed the panel opened last).
    void Open() override {
        // The base call comes first because it closes the panel opened last; that panel's "close"
        // line therefore stands before this "open" line.
        BasePanel::Open();
        g_journal.push_back(gameObject().name() + " open");
    }
    void Close() override {
        // Written ahead of the base call, so the line marks when the close was asked for, even for
        // a panel that is closed already.
        g_journal.push_back(gameObject().name() + " close");
        BasePanel::Close();
    }
};
// Adds nothing but a type of its own. It can stand wherever a ChatPanel is wanted, while a look-up
// for KeyboardPanel must refuse a plain ChatPanel.
class KeyboardPanel : public ChatPanel {
public:
    ENGINE_TYPE_NAME(KeyboardPanel)
};
// Uses another key enum, so a ChatManager has to turn it down when it is put in its list.
class OtherPanel : public BasePanel<BasePanelManager<EOtherKey>, EOtherKey> {
public:
    ENGINE_TYPE_NAME(OtherPanel)
};

// Plain pointers to objects the scene holds; panels follows the order of the keys given to
// MakeChat.
struct Chat {
    ChatManager* manager = nullptr;
    std::vector<ChatPanel*> panels;
};

// A manager with panels named "<prefix> <key>" under it; started by the first step.
Chat MakeChat(const std::string& prefix, std::vector<EChatPanel> keys) {
    Chat c;
    auto& root = engine::GameObject::Create(prefix + " phone");
    // The manager registers its panels when it is activated, so the list and the panels' keys have
    // to be complete by then.
    root.SetActive(false);
    c.manager = &root.AddComponent<ChatManager>();
    for (EChatPanel k : keys) {
        auto& go = engine::GameObject::Create(prefix + " " + engine::ToText(k), &root.transform());
        ChatPanel& p = k == EChatPanel::Keyboard ? go.AddComponent<KeyboardPanel>() : go.AddComponent<ChatPanel>();
        p.panelType = k;
        c.manager->ownedPanels.emplace_back(&p);
        c.panels.push_back(&p);
    }
    root.SetActive(true);
    return c;
}

}  // namespace

TEST(Panels, ChangePanelClosesTheFrontPanelBeforeOrAfterTheHook) {
    engine::HeadlessEngine e;
    Chat chat = MakeChat("A", {EChatPanel::List, EChatPanel::Chat});
    e.step();
    EXPECT_EQ(chat.panels[0]->Manager(), chat.manager) << "found when the panel starts";
    // Brings List to the front, so that the next call asks for the panel that is already Current.
    chat.manager->ChangePanel(EChatPanel::List, false);
    g_journal.clear();
    chat.manager->ChangePanel(EChatPanel::List, true);
    // The first close comes from the true flag and runs before the hook. The second comes from
    // Open, which closes Current even when that is the panel being opened.
    EXPECT_EQ(g_journal, (Lines{"A List close", "OnChangePanel(List)", "A List close", "A List open"}));
    EXPECT_EQ(SubPanel::Current(), chat.panels[0]);

    g_journal.clear();
    chat.manager->ChangePanel(EChatPanel::Chat, false);
    // With false the early close is left out, and the old panel closes once, inside Open and after
    // the hook.
    EXPECT_EQ(g_journal, (Lines{"OnChangePanel(Chat)", "A List close", "A Chat open"}));

    g_journal.clear();
    chat.manager->ClosePanel(EChatPanel::List);
    EXPECT_EQ(g_journal, (Lines{"OnClosePanel(List)", "A List close"}));
    EXPECT_EQ(SubPanel::Current(), chat.panels[1]) << "closing a panel that is not in front keeps Current";
    chat.manager->ClosePanel(EChatPanel::Chat);
    EXPECT_EQ(SubPanel::Current(), chat.panels[1]) << "closing the front panel keeps Current too";
    g_journal.clear();
    chat.manager->ChangePanel(EChatPanel::List, false);
    // Chat was closed above but is still Current, so opening List closes it a second time.
    EXPECT_EQ(g_journal, (Lines{"OnChangePanel(List)", "A Chat close", "A List open"}));
}

TEST(Panels, TwoManagersShareTheFrontPanel) {
    engine::HeadlessEngine e;
    Chat a = MakeChat("A", {EChatPanel::List});
    Chat b = MakeChat("B", {EChatPanel::List});
    // Puts A's panel in the shared slot, so the other manager has a foreign panel to close.
    a.manager->ChangePanel(EChatPanel::List, false);
    g_journal.clear();
    b.manager->ChangePanel(EChatPanel::List, true);
    // B's manager closes a panel it does not own, once for the flag and once more in Open.
    EXPECT_EQ(g_journal, (Lines{"A List close", "OnChangePanel(List)", "A List close", "B List open"}));
    EXPECT_EQ(SubPanel::Current(), b.panels[0]);

    engine::Destroy(b.manager->gameObject());
    e.step();
    EXPECT_EQ(SubPanel::Current(), nullptr) << "a destroyed panel is no panel";
    g_journal.clear();
    // Even with the early close asked for, an empty slot adds no close line, neither before the
    // hook nor in Open.
    a.manager->ChangePanel(EChatPanel::List, true);
    EXPECT_EQ(g_journal, (Lines{"OnChangePanel(List)", "A List open"})) << "nothing to close";
}

TEST(Panels, KeysTypesAndFaults) {
    engine::HeadlessEngine e;
    engine::LogCapture log;
    auto& root = engine::GameObject::Create("Broken phone");
    root.SetActive(false);
    auto& manager = root.AddComponent<ChatManager>();
    // Adds a panel to the scene and to the manager's list together. The position in the list
    // matters, because the error messages name it: first is 0, second 1, then other is 2 and the
    // empty entry 3.
    auto make = [&](const std::string& name, EChatPanel k) -> ChatPanel& {
        auto& p = engine::GameObject::Create(name, &root.transform()).AddComponent<ChatPanel>();
        p.panelType = k;
        manager.ownedPanels.emplace_back(&p);
        return p;
    };
    ChatPanel& first = make("first", EChatPanel::Chat);
    make("second", EChatPanel::Chat);
    auto& other = engine::GameObject::Create("other", &root.transform()).AddComponent<OtherPanel>();
    manager.ownedPanels.emplace_back(&other);
    manager.ownedPanels.emplace_back(nullptr);
    // Has no key type and stands outside the manager; it is used below for the case of a panel
    // without a key.
    auto& plain = engine::GameObject::Create("plain").AddComponent<SubPanel>();
    // Activation alone does the registration, so the errors can be read without running a frame.
    root.SetActive(true);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "two panels have the key Chat: second is left out"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "ownedPanels[2] is not a panel of this key type"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "ownedPanels[3] is empty"));
    // With a duplicate key the earlier entry stays registered; the later one doesn't replace it.
    EXPECT_EQ(manager.RegisteredPanel(EChatPanel::Chat), &first);

    log.Clear();
    g_journal.clear();
    // The hook runs although no panel has this key. The error follows, and the journal shows that
    // no panel was opened or closed.
    manager.ChangePanel(EChatPanel::List, false);
    EXPECT_EQ(g_journal, (Lines{"OnChangePanel(List)"}));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "no panel is registered under List"));

    // No panel has been opened in this test, yet first comes back: the call answers with the panel
    // it is called on if that has the requested type. A base type such as SubPanel fits, a derived
    // one gives null.
    EXPECT_EQ(first.GetCurrentPanel<ChatPanel>(), &first);
    EXPECT_EQ(first.GetCurrentPanel<SubPanel>(), &first);
    EXPECT_EQ(first.GetCurrentPanel<KeyboardPanel>(), nullptr);
    ASSERT_TRUE(first.GetSubPanelType().has_value());
    EXPECT_TRUE(*first.GetSubPanelType() == MorvLib::Types::EnumKey(EChatPanel::Chat));
    EXPECT_FALSE(plain.GetSubPanelType().has_value());
    // Stands without a parent, so its search for a manager ends empty when the next frame starts
    // it.
    auto& lone = engine::GameObject::Create("lone").AddComponent<ChatPanel>();
    e.step();
    EXPECT_EQ(lone.Manager(), nullptr) << "no manager above: none, and the panel still works";
    lone.Open();
    EXPECT_EQ(SubPanel::Current(), &lone);
}

TEST(Panels, DefaultLooksAndThePanelEffect) {
    engine::HeadlessEngine e;
    Chat chat = MakeChat("A", {EChatPanel::List});
    auto& t = chat.panels[0]->transform();
    // Puts the panel into its closed look by hand: scale 0 and y at -4.5. The x of 1 is there to
    // show that opening and closing change the height but leave the side position alone.
    t.SetLocalPosition(Vector3(1, -4.5f, 0));
    t.SetLocalScale(Vector3(0, 0, 0));
    chat.panels[0]->Open();
    // Thirty frames are enough for the open look to finish, so the values below can be compared
    // exactly.
    e.step(30);
    EXPECT_EQ(t.localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(t.localPosition(), Vector3(1, 0, 0));
    chat.panels[0]->Close();
    e.step(30);
    EXPECT_EQ(t.localScale(), Vector3(0, 0, 0));
    EXPECT_EQ(t.localPosition(), Vector3(1, -4.5f, 0));

    // With a PanelEffect: closing flies to the taskbar button as it stood at the call.
    for (bool preventZero : {true, false}) {
        auto& root = engine::GameObject::Create("Desk");
        // Moves the parent off the origin so that world and local positions differ: the button at
        // (4, -3, 0) in the world is (-6, -3, 0) seen from the desk.
        root.transform().SetPosition(Vector3(10, 0, 0));
        auto& go = engine::GameObject::Create("Window", &root.transform());
        // Kept inactive until the effect is set up and the panel added, so that the panel finds
        // its effect when it wakes.
        go.SetActive(false);
        auto& effect = go.AddComponent<PanelEffect>();
        effect.preventZeroScale = preventZero;
        auto& button = engine::GameObject::Create("Taskbar");
        button.transform().SetPosition(Vector3(4, -3, 0));
        effect.connectedTaskBarButton = &button.transform();
        auto& panel = go.AddComponent<SubPanel>();
        go.SetActive(true);
        go.transform().SetLocalPosition(Vector3(1, 1, 0));
        panel.Close();
        // Moves the button while the window is closing; a flight that followed it would end at the
        // origin instead of (4, -3, 0).
        button.transform().SetPosition(Vector3(0, 0, 0));
        e.step(30);
        EXPECT_EQ(go.transform().position(), Vector3(4, -3, 0)) << "the spot taken at the call";
        // With preventZeroScale the window stops shrinking at a tenth of its size instead of
        // vanishing.
        const float s = preventZero ? 0.1f : 0.0f;
        EXPECT_NEAR(go.transform().localScale().x, s, 1e-6f);
        panel.Open();
        e.step(30);
        // Opening does not return to the (1, 1, 0) where the window stood before it was closed.
        EXPECT_EQ(go.transform().localPosition(), Vector3(0, 0, 0)) << "home is the parent's origin";
        EXPECT_EQ(go.transform().localScale(), Vector3(1, 1, 1));
    }
    engine::LogCapture log;
    auto& go = engine::GameObject::Create("No taskbar");
    go.transform().SetLocalPosition(Vector3(2, 2, 0));
    // Uses the effect without a panel. Lacking a target, it reports the missing button and still
    // shrinks to nothing, but stays at (2, 2, 0).
    go.AddComponent<PanelEffect>().Close();
    e.step(30);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "[No taskbar] PanelEffect: connectedTaskBarButton is not set"));
    EXPECT_EQ(go.transform().localScale(), Vector3(0, 0, 0));
    EXPECT_EQ(go.transform().localPosition(), Vector3(2, 2, 0));
}

// ---- panel buttons

namespace {

// Opens attachedPanel to the tests and journals the click hook together with the button's index
// and its panel's name.
class ChatButton : public BasePanelClickableItem<ChatPanel, ChatManager, EChatPanel> {
public:
    ENGINE_TYPE_NAME(ChatButton)
    using BasePanelClickableItem::attachedPanel;

protected:
    void OnPanelButtonClicked(const engine::RaycastHit2D&, Codes::Modules::InteractableSystem::Actors::InteractableActor*) override {
        // Reads attachedPanel without a check; this relies on the hook being skipped when no panel
        // was found, as the stray button's test shows.
        g_journal.push_back("clicked " + std::to_string(ButtonIndex()) + " on " + attachedPanel->gameObject().name());
    }
};

// Builds a button while its object is inactive, then activates it. The parent has to be given
// here, since the search for the panel above runs once at creation and is not repeated after a
// later move.
ChatButton& MakeChatButton(const std::string& name, engine::Transform* parent, bool withEffect) {
    auto& go = engine::GameObject::Create(name, parent);
    go.SetActive(false);
    go.AddComponent<engine::BoxCollider2D>();
    auto& b = go.AddComponent<ChatButton>();
    if (withEffect) {
        auto& top = engine::GameObject::Create("Top", &go.transform());
        // The raised position of the top. Pressing takes it to y = 0, so the two looks differ by
        // 0.2 in height as well as in colour.
        top.transform().SetLocalPosition(Vector3(0, 0.2f, 0));
        auto& effect = go.AddComponent<ClickableButtonEffect>();
        effect.buttonTop = &top.AddComponent<engine::SpriteRenderer>();
        effect.buttonTopUpColor = engine::Color(1, 1, 1, 1);
        effect.buttonTopDownColor = engine::Color(1, 0, 0, 1);
    }
    go.SetActive(true);
    // Records the base interaction's event, which makes its order relative to the click hook
    // visible.
    b.interactEvent->AddListener(b, [](Codes::Modules::InteractableSystem::Actors::InteractableActor*) {
        g_journal.push_back("interact event");
    });
    return b;
}

// Stands for a touch without a real hit or actor; the listeners and hooks in these tests use
// neither.
void Touch(ChatButton& b) { b.InteractWith(engine::RaycastHit2D{}, nullptr); }

// Counts just the errors that mention the attached panel, so other messages can't disturb the
// totals.
size_t PadPanelErrors(const engine::LogCapture& log) {
    size_t n = 0;
    for (const auto& t : log.Texts(engine::LogType::Error))
        if (t.find("PadPanel") != std::string::npos) ++n;
    return n;
}

}  // namespace

TEST(PanelButtons, AButtonOutsideAnyPanelReportsAtStartAndOnEveryTouch) {
    engine::HeadlessEngine e;
    engine::LogCapture log;
    auto& b = MakeChatButton("Stray", nullptr, false);
    e.step();
    EXPECT_EQ(PadPanelErrors(log), 1u) << "when it starts";
    g_journal.clear();
    Touch(b);
    Touch(b);
    // One error from the start and one for each of the two touches.
    EXPECT_EQ(PadPanelErrors(log), 3u);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Stray : the attached PadPanel is Null. Abort!"));
    EXPECT_EQ(g_journal, (Lines{"interact event", "interact event"})) << "the hook never runs";

    // The search ran at creation: a panel added above later is not found.
    auto& panelGo = engine::GameObject::Create("late panel");
    panelGo.AddComponent<ChatPanel>();
    b.transform().SetParent(&panelGo.transform());
    Touch(b);
    EXPECT_EQ(b.attachedPanel.get(), nullptr);
    EXPECT_EQ(PadPanelErrors(log), 4u);
}

TEST(PanelButtons, ATouchRunsTheBaseInteractionThenTheHookAndLeavesTheStatus) {
    engine::HeadlessEngine e;
    Chat chat = MakeChat("A", {EChatPanel::Keyboard});
    // An object between panel and button, so the search has to climb past the direct parent.
    auto& row = engine::GameObject::Create("Keys", &chat.panels[0]->transform());
    // Takes the first place in the row, which gives W the index 1 that the journal line shows
    // below.
    MakeChatButton("Q", &row.transform(), false);
    auto& w = MakeChatButton("W", &row.transform(), true);
    engine::LogCapture log;
    e.step();
    EXPECT_EQ(PadPanelErrors(log), 0u);
    // The helper adds a plain collider and leaves its trigger flag alone; the button sets it.
    EXPECT_TRUE(w.GetComponent<engine::Collider2D>()->isTrigger());
    g_journal.clear();
    Touch(w);
    EXPECT_EQ(g_journal, (Lines{"interact event", "clicked 1 on A Keyboard"}));
    EXPECT_EQ(w.ButtonStatus(), ChatButton::EButtonStatus::Normal);
    EXPECT_FALSE(w.IsPressed());
}

TEST(PanelButtons, StatusLooksAndRejection) {
    engine::HeadlessEngine e;
    Chat chat = MakeChat("A", {EChatPanel::Chat});
    auto& b = MakeChatButton("Send", &chat.panels[0]->transform(), true);
    auto* effect = b.GetComponent<ClickableButtonEffect>();
    auto& top = *effect->buttonTop;

    b.Pressed();
    EXPECT_TRUE(b.IsPressed());
    e.step(1, 0.05);
    // Pressed again after one frame. The top must still end at y = 0 and not sink a second time
    // from where it was.
    b.Pressed();
    e.step(2, 0.05);
    EXPECT_EQ(top.transform().localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(top.color(), engine::Color(1, 0, 0, 1));

    // Shakes the button's own transform and not its top, so the pressed look stays on while the
    // shake runs.
    b.Rejected();
    EXPECT_TRUE(b.IsPressed()) << "a refusal keeps the status";
    e.step(1, 0.05);
    EXPECT_EQ(top.transform().localPosition(), Vector3(0, 0, 0)) << "the shake leaves the top alone";
    e.step(2, 0.1);
    EXPECT_EQ(b.transform().localPosition(), Vector3(0, 0, 0)) << "the button is back when the shake ends";

    // Hover ends the pressed status but starts no look of its own, so the top stays down where the
    // press had left it.
    b.SetButtonStatus(ChatButton::EButtonStatus::Hover);
    EXPECT_FALSE(b.IsPressed());
    e.step(1, 0.1);
    EXPECT_EQ(top.transform().localPosition(), Vector3(0, 0, 0)) << "hover shows nothing";

    b.Pressed();
    e.step(1, 0.05);
    // Comes one frame into the press. The release has to replace the running movement and colour
    // change, or the top could end down or red.
    b.Normal();
    EXPECT_FALSE(b.IsPressed());
    e.step(2, 0.1);
    EXPECT_EQ(top.transform().localPosition(), Vector3(0, 0.2f, 0)) << "the pair started last decides";
    EXPECT_EQ(top.color(), engine::Color(1, 1, 1, 1));
}

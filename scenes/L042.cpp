// "L042": waiting for the reply. Adam sits at a table beside Johnny, his phone in his hand at the
// left with the chat app on its screen (the conversation above, the compose box with its three
// icon slots, the send key and two emoji keys below, the home button under the screen); the
// tapping hand points at the screen from below. On the table: the open book at the right of the
// view with its page tabs (pages 1 to 5), four special spots on pages 1 and 2 and a line of text
// on page 1, the cowboy of the duel on page 5; the four highlighters and the white-out pen above
// the book; Adam's right hand. Johnny's phone lies further right, past the blocking edge, seen
// through the right-side view.
//
// The flow runs the five level states: the graph moves "Introduction" to "Interaction" after 1 s
// and "End" to "Exit" after 2 s; "End" comes from the chat once Jessie's reply has come and Adam
// holds his phone.
#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>
#include <string>
#include <vector>

#include "Brinvale/Constants/LayerConstants.h"
#include "Codes/Debugger/ViewSteeredPart.h"
#include "Brinvale/Constants/SortingLayerConstants.h"
#include "Codes/Levels/Common/TweenAnim/IdleMotionControls.h"
#include "Codes/Levels/L042/Container/ViewController/PhoneChat.h"
#include "Codes/Levels/L042/Gameplay/TableGameplay.h"
#include "Codes/Levels/L042/L042LevelFlow.h"
#include "Codes/Levels/L042/WaitForMessageMainActorController.h"
#include "engine/animator/AnimationClip.h"
#include "engine/animator/Animator.h"
#include "engine/animator/AnimatorController.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/text/WorldText.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/PlayerHand.h"

namespace {

using namespace Codes::Levels::L042;
using namespace Codes::Levels::L042::Container;
using namespace Codes::Levels::L042::Container::ViewController;
using namespace Codes::Levels::L042::Gameplay;
using namespace Scenes::Templates::BuilderNames;
namespace Layer = Brinvale::Constants;

constexpr float kIntroToInteraction = 1.0f;
constexpr float kEndToExit = 2.0f;
constexpr const char* kMiddle = Layer::SortingLayerName::Middle;
// The held phone high enough that the tapping hand, its fingertip on the home button under the
// screen (the lowest it goes), still shows its finger and palm above the frame's bottom edge.
const Vector3 kPhoneInHand{-9.0f, -0.5f, 0};
// The held phones are drawn at this scale, so that they stay below the goal title.
constexpr float kHeldScale = 0.82f;
const Vector3 kPhoneOnTable{-1.5f, -5.5f, 0};
const Vector3 kJohnnyPhoneOnTable{24.0f, -2.0f, 0};
const Vector3 kBook{7.5f, -0.5f, 0};
constexpr float kRightViewX = 18.0f;

engine::SpriteRenderer& Flat(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, const Color& color,
                             int order) {
    return Scenes::Templates::PlainArea(name, parent, at, size, color, order, kMiddle);
}

// A plain rectangle drawn at `size` by its own sprite, at scale 1: for the pictures whose scale
// the level tweens (the held pens), where a rectangle sized by its scale would lose its shape.
engine::SpriteRenderer& SizedPlain(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, const Color& color,
                              int order) {
    constexpr float kPixelsPerUnit = 20.0f;
    const int w = std::max(1, static_cast<int>(std::lround(size.x * kPixelsPerUnit)));
    const int h = std::max(1, static_cast<int>(std::lround(size.y * kPixelsPerUnit)));
    auto texture = Scenes::Templates::PaintedPicture("l042_solid", w, h, [](int, int, int, int) { return Color::white(); });
    auto& r = Place(name, parent, at).AddComponent<engine::SpriteRenderer>();
    r.SetSprite(engine::Sprite::Create(texture, {0, 0, static_cast<float>(w), static_cast<float>(h)}, {0.5f, 0.5f}, kPixelsPerUnit));
    r.SetColor(color);
    r.SetSortingOrder(order);
    r.SetSortingLayerName(kMiddle);
    return r;
}

// The ring drawn round a linked dot of the pattern lock: `diameter` across at scale 1 (the lock
// shows it at its ring scale).
engine::SpriteRenderer& DotRing(const std::string& name, engine::Transform* parent, float diameter, int order) {
    constexpr int kSide = 32;
    auto texture = Scenes::Templates::PaintedPicture("l042_ring", kSide, kSide, [](int x, int y, int w, int h) {
        const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(w) * 2.0f - 1.0f;
        const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(h) * 2.0f - 1.0f;
        const float d = std::sqrt(dx * dx + dy * dy);
        return d <= 1.0f && d >= 0.72f ? Color::white() : Color(1, 1, 1, 0);
    });
    auto& r = Place(name, parent, {0, 0, 0}).AddComponent<engine::SpriteRenderer>();
    r.SetSprite(engine::Sprite::Create(texture, {0, 0, kSide, kSide}, {0.5f, 0.5f}, static_cast<float>(kSide) / diameter));
    r.SetSortingOrder(order);
    r.SetSortingLayerName(kMiddle);
    return r;
}

engine::WorldText& Text(const std::string& name, engine::Transform* parent, const Vector3& at, const std::string& text, float size,
                        const Vector2& box, int order, const Color& color) {
    auto& label = Label(name, parent, at, text, size, box, order, color);
    label.SetSortingLayerName(kMiddle);
    return label;
}

engine::GameObject& Touch(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size) {
    auto& go = Place(name, parent, at);
    go.SetLayer(Layer::LayerId::Interactables);
    Scenes::Templates::Trigger(go, size);
    return go;
}

// A stroke of `points` in its own space, hidden until drawn, its own material's "_Fill" at 0.
engine::LineRenderer& Stroke(const std::string& name, engine::Transform* parent, const Vector3& at, std::vector<Vector3> points,
                             const Color& color, float width, int order) {
    auto& go = Place(name, parent, at);
    auto& line = go.AddComponent<engine::LineRenderer>();
    line.SetUseWorldSpace(false);
    line.SetPositions(std::move(points));
    line.SetStartWidth(width);
    line.SetEndWidth(width);
    line.SetStartColor(color);
    line.SetEndColor(color);
    line.SetSortingLayerName(kMiddle);
    line.SetSortingOrder(order);
    auto material = std::make_shared<engine::Material>(*engine::SpriteRenderer::DefaultMaterial());
    material->name = name + "_Fill";
    material->SetFloat("_Fill", 0.0f);
    line.SetSharedMaterial(material);
    go.SetActive(false);
    return line;
}

// The sorting order of leaf i's front: an earlier leaf lies on the later ones, its pictures
// (base + 1 to base + 9) too.
int LeafOrder(int leaf) { return 20 + 10 * (5 - leaf); }

const Color kPaper(0.97f, 0.95f, 0.88f, 1);
const Color kInk(0.2f, 0.2f, 0.25f, 1);
const Color kSkin(0.96f, 0.8f, 0.66f, 1);
const Color kPenColors[] = {Color(0.9f, 0.2f, 0.25f, 1), Color(0.25f, 0.8f, 0.3f, 1), Color(0.25f, 0.5f, 0.95f, 1),
                            Color(0.98f, 0.88f, 0.2f, 1), Color(0.98f, 0.98f, 0.98f, 1)};
const EPlayerRightHandHoldingState kPenTypes[] = {EPlayerRightHandHoldingState::RedHighlighter, EPlayerRightHandHoldingState::GreenHighlighter,
                                                  EPlayerRightHandHoldingState::BlueHighlighter, EPlayerRightHandHoldingState::YellowHighlighter,
                                                  EPlayerRightHandHoldingState::WiteOut};
const char* kPenNames[] = {"RedHighlighter", "GreenHighlighter", "BlueHighlighter", "YellowHighlighter", "WiteOut"};
const char* kSpotHints[] = {"red", "green", "blue", "yellow"};

using P = engine::AnimatedProperty;

// An animator controller whose states are entered by the trigger of the same name (from any
// state, at once); the first clip is the default state.
std::shared_ptr<engine::AnimatorController> TriggerStates(const std::string& name, const std::vector<std::shared_ptr<engine::AnimationClip>>& clips,
                                                          const std::vector<std::string>& triggers) {
    auto c = std::make_shared<engine::AnimatorController>(name);
    for (const auto& t : triggers) c->AddParameter(t, engine::AnimatorControllerParameterType::Trigger);
    auto& layer = c->AddLayer("Base Layer");
    for (const auto& clip : clips) layer.AddState(clip->name, clip);
    for (const auto& t : triggers) layer.AddAnyStateTransition(t).If(t);
    return c;
}

// One clip moving `path`'s local y through `keys` (time, value).
std::shared_ptr<engine::AnimationClip> MoveYClip(const std::string& name, float length, const std::string& path,
                                                 std::vector<std::pair<float, float>> keys) {
    auto clip = Clip(name, length, false);
    std::vector<engine::Keyframe> frames;
    for (const auto& [t, v] : keys) frames.push_back({t, v});
    clip->SetCurve(path, P::LocalPositionY, frames);
    return clip;
}

// One clip scaling `path` (x and y alike) through `keys` (time, value).
std::shared_ptr<engine::AnimationClip> UniformScaleClip(const std::string& name, float length, const std::string& path,
                                                 std::vector<std::pair<float, float>> keys) {
    auto clip = Clip(name, length, false);
    std::vector<engine::Keyframe> frames;
    for (const auto& [t, v] : keys) frames.push_back({t, v});
    clip->SetCurve(path, P::LocalScaleX, frames);
    clip->SetCurve(path, P::LocalScaleY, frames);
    return clip;
}

// ---------------------------------------------------------------- Adam's phone and its chat

struct AdamPhoneParts {
    PhoneController* phone = nullptr;
    engine::Transform* onTable = nullptr;
};

// The compose box under the conversation: the message slots and the send and emoji keys.
struct ComposeBox {
    engine::GameObject* panel = nullptr;
    engine::GameObject* slots = nullptr;
};

ComposeBox BuildComposeBox(engine::GameObject& app) {
    auto& boxPanel = Place("MsgBoxPanel", &app.transform(), {0, -4.0f, 0});
    boxPanel.AddComponent<ChatPhonePanel>().panelType = EPanelType::MsgBox;
    Flat("l042_compose_box_light_grey", &boxPanel.transform(), {0, 0.9f, 0}, {6.0f, 1.4f}, Color(0.82f, 0.84f, 0.88f, 1), 32);
    auto& slots = Place("MsgContainer", &boxPanel.transform(), {0, 0.9f, 0});
    for (int i = 0; i < 3; ++i) {
        auto& slot = Place("Slot" + std::to_string(i), &slots.transform(), {-1.8f + 1.3f * static_cast<float>(i), 0, 0});
        auto& r = slot.AddComponent<engine::SpriteRenderer>();
        r.SetSortingLayerName(kMiddle);
        r.SetSortingOrder(34);
    }
    // The keys: send at index 0, the two emoji keys after it.
    const char* emojis[] = {"l042_emoji_smile_yellow", "l042_emoji_heart_red"};
    const Vector3 keyAt[] = {{2.2f, -0.6f, 0}, {-2.2f, -0.6f, 0}, {-0.6f, -0.6f, 0}};
    for (int i = 0; i < 3; ++i) {
        auto& key = Touch(i == 0 ? "ChatSendKey" : "ChatEmojiKey" + std::to_string(i), &boxPanel.transform(), keyAt[i], {1.3f, 1.0f});
        auto& r = key.AddComponent<engine::SpriteRenderer>();
        r.SetSortingLayerName(kMiddle);
        r.SetSortingOrder(34);
        if (i == 0) {
            r.SetSprite(Picture("l042_send_key_blue", {1.5f, 1.1f}));
            Text("SendText", &key.transform(), {0, 0, 0}, "SEND", 3.0f, {1.4f, 0.8f}, 35, kInk);
        } else {
            r.SetSprite(Picture(emojis[i - 1], {1.1f, 1.1f}));
            Text("EmojiText", &key.transform(), {0, 0, 0}, i == 1 ? ":)" : "<3", 3.0f, {1.0f, 0.8f}, 35, kInk);
        }
        auto& item = key.AddComponent<PhoneChatClickableItem>();
        item.manualButtonIndex = i;
    }
    return {&boxPanel, &slots};
}

// The row template: a bubble and three icon places.
std::shared_ptr<engine::Prefab> ChatRowTemplate() {
    const float rowX = 0.4f;
    return std::make_shared<engine::Prefab>("L042ChatMessage", [rowX](engine::GameObject& root) {
        root.transform().SetLocalPosition({rowX, 0, 0});
        auto& row = root.AddComponent<ChatMessage>();
        // The bubble grows to the left from its right edge, behind the last icon place.
        auto& bubbleObject = Place("Bubble", &root.transform(), {2.3f, 0, 0});
        auto& bubble = bubbleObject.AddComponent<engine::SpriteRenderer>();
        bubble.SetSprite(engine::Sprite::CreatePlaceholder("l042_chat_bubble_green", {100.0f, 100.0f}, {1.0f, 0.5f}, 100.0f, {30, 30, 30, 30}));
        bubble.SetColor(Color(0.55f, 0.85f, 0.55f, 1));
        bubble.SetSortingLayerName(kMiddle);
        bubble.SetSortingOrder(40);
        bubble.SetDrawMode(engine::SpriteDrawMode::Sliced);
        bubble.SetSize({2.0f, 1.4f});
        row.bubble = &bubble;
        for (int i = 0; i < 3; ++i) {
            auto& icon = Place("Icon" + std::to_string(i), &root.transform(), {-1.3f + 1.3f * static_cast<float>(i), 0, 0});
            auto& r = icon.AddComponent<engine::SpriteRenderer>();
            r.SetSortingLayerName(kMiddle);
            r.SetSortingOrder(41);
            row.icons.emplace_back(&r);
        }
    });
}

void BuildChatApp(engine::Transform* s) {
    // The chat app: the conversation (rows scroll up inside the screen's top) and the compose box.
    auto& app = Place("ChatApp", s, {0, 0, 0});
    auto& listPanel = Place("ChatListPanel", &app.transform(), {0, 0.8f, 0});
    listPanel.AddComponent<ChatPhonePanel>().panelType = EPanelType::ChatList;
    auto& conversation = Place("ChatPanelContainer", &listPanel.transform(), {0, 0, 0});
    auto box = BuildComposeBox(app);
    auto& boxPanel = *box.panel;
    auto& slots = *box.slots;
    auto rowTemplate = ChatRowTemplate();
    // Jessie's reply (kept at scale 0 until it comes) and her typing indicator.
    auto& jessie = Place("JessieMsg", &conversation.transform(), {-1.0f, -2.5f, 0});
    Flat("l042_jessie_bubble_pink", &jessie.transform(), {0, 0, 0}, {3.6f, 1.4f}, Color(0.98f, 0.7f, 0.8f, 1), 40);
    Text("JessieText", &jessie.transform(), {0, 0, 0}, "Sure! :)", 3.5f, {3.4f, 1.2f}, 41, kInk);
    jessie.transform().SetLocalScale({0, 0, 0});
    auto& typing = Place("JessieTyping", &conversation.transform(), {-1.5f, -2.5f, 0});
    Flat("l042_jessie_typing_grey", &typing.transform(), {0, 0, 0}, {1.6f, 1.0f}, Color(0.8f, 0.8f, 0.82f, 1), 40);
    typing.transform().SetLocalScale({0, 0, 0});
    Text("ChatHeader", &app.transform(), {0, 5.5f, 0}, "Jessie", 4.0f, {4.0f, 0.9f}, 47, kInk);
    Flat("l042_chat_header_bar", &app.transform(), {0, 5.5f, 0}, {6.2f, 1.6f}, Color(0.75f, 0.85f, 0.95f, 1), 46);
    // The phone's top edge, over the rows that scroll past the header.
    Flat("l042_adam_phone_top_bezel_black", &app.transform(), {0, 6.65f, 0}, {7.0f, 0.7f}, Color(0.08f, 0.08f, 0.1f, 1), 45);

    auto& chat = app.AddComponent<ChatPhonePanelManager>();
    chat.ownedPanels = {listPanel.GetComponent<ChatPhonePanel>(), boxPanel.GetComponent<ChatPhonePanel>()};
    chat.msgContainer = &slots.transform();
    chat.chatPanelContainer = &conversation.transform();
    chat.message = rowTemplate;
    chat.jessieMsg = &jessie.transform();
    chat.jessieTyping = &typing.transform();
    chat.phoneScreenLayer = Layer::LayerId::Default;
}

AdamPhoneParts BuildAdamPhone() {
    auto& inHand = Place("AdamPhoneInHandLocator", nullptr, kPhoneInHand);
    auto& onTable = Place("AdamPhoneOnTableLocator", nullptr, kPhoneOnTable);
    // The phone lying on the table: its back, touched to pick it up.
    auto& tablePhone = Touch("AdamPhoneOnTable", &onTable.transform(), {0, 0, 0}, {2.2f, 3.6f});
    auto& back = SizedPlain("l042_adam_phone_back_navy", &tablePhone.transform(), {0, 0, 0}, {2.2f, 3.6f}, Color(0.15f, 0.2f, 0.35f, 1), 20);
    Text("AdamPhoneLabel", &back.transform(), {0, 0.9f, 0}, "Adam", 2.6f, {2.0f, 0.6f}, 21, Color::white());
    back.gameObject().SetActive(false);
    tablePhone.AddComponent<InteractablePhoneOnTable>().phoneType = EPhoneType::Adam;

    auto& screen = Place("AdamPhoneScreen", &inHand.transform(), {0, 0, 0});
    // The phone's drawing, scaled inside the phone object: the phone itself is shown at scale 1
    // and hidden at 0 wherever it lies, so a phone picked up again is as big as it was at first.
    auto& display = Place("AdamPhoneDisplay", &screen.transform(), {0, 0, 0});
    display.transform().SetLocalScale({kHeldScale, kHeldScale, 1});
    auto* s = &display.transform();
    Flat("l042_adam_phone_body_black", s, {0, 0, 0}, {7.0f, 13.0f}, Color(0.08f, 0.08f, 0.1f, 1), 30);
    Flat("l042_chat_screen_white", s, {0, 0.6f, 0}, {6.2f, 10.6f}, Color(0.93f, 0.95f, 0.98f, 1), 31);
    auto& black = Flat("l042_adam_phone_black_screen", s, {0, 0.6f, 0}, {6.2f, 10.6f}, Color(0, 0, 0, 0), 60);
    auto& handDrawing = Place("AdamHandHoldingPhone", s, {0, 0, 0});
    Flat("l042_adam_right_hand_skin", &handDrawing.transform(), {3.6f, -3.5f, 0}, {1.4f, 4.0f}, kSkin, 61);
    auto& phone = screen.AddComponent<PhoneController>();
    phone.phoneType = EPhoneType::Adam;
    phone.phoneBack = &back;
    phone.blackScreen = &black;
    phone.phoneOnTableLocator = &onTable.transform();
    phone.phoneInHandLocator = &inHand.transform();
    phone.rightHandHoldingThePhone = &handDrawing.transform();
    for (int i = 0; i < 2; ++i) {
        auto& lineObject = Place("SpeedLine" + std::to_string(i), s, {i == 0 ? -4.2f : 4.2f, 0, 0});
        auto& line = lineObject.AddComponent<engine::LineRenderer>();
        line.SetUseWorldSpace(false);
        line.SetPositions({{0, -3, 0}, {0, 3, 0}});
        line.SetStartWidth(0.15f);
        line.SetEndWidth(0.15f);
        line.SetSortingLayerName(kMiddle);
        line.SetSortingOrder(62);
        lineObject.SetActive(false);
        phone.speedLines.emplace_back(&line);
    }
    // The home button under the screen.
    auto& home = Touch("AdamPhoneHomeButton", s, {0, -6.2f, 0}, {1.2f, 0.6f});
    Flat("l042_home_button_grey", &home.transform(), {0, 0, 0}, {1.2f, 0.5f}, Color(0.4f, 0.4f, 0.45f, 1), 33);
    home.AddComponent<InteractablePhoneHomeButton>().phoneType = EPhoneType::Adam;

    BuildChatApp(s);
    return {&phone, &onTable.transform()};
}


// ---------------------------------------------------------------- the book and the pens

void BuildBook(engine::Transform*& page5, std::vector<BookPageController*>& leaves) {
    auto& bookObject = Place("Book", nullptr, kBook);
    auto* b = &bookObject.transform();
    Flat("l042_book_cover_brown", b, {0, 0, 0}, {10.4f, 10.4f}, Color(0.45f, 0.28f, 0.18f, 1), 10);
    Flat("l042_book_left_page_paper", b, {-2.5f, 0, 0}, {4.9f, 9.8f}, kPaper, 11);
    auto& book = bookObject.AddComponent<BookController>();
    for (int i = 0; i < 6; ++i) {
        // Each leaf turns about the book's spine; its front lies right of it.
        auto& leaf = Place("Leaf" + std::to_string(i), b, {0, 0, -0.01f * static_cast<float>(i)});
        auto& front = Place("Front", &leaf.transform(), {0, 0, 0});
        auto& back = Place("Back", &leaf.transform(), {0, 0, 0});
        const int base = LeafOrder(i);
        Flat("l042_leaf_front_paper", &front.transform(), {2.5f, 0, 0}, {4.9f, 9.8f}, kPaper, base);
        Text("PageNumber", &front.transform(), {4.2f, -4.4f, 0}, std::to_string(i), 3.0f, {0.8f, 0.6f}, base + 1, kInk);
        Flat("l042_leaf_back_paper", &back.transform(), {2.5f, 0, 0}, {4.9f, 9.8f}, Color(0.93f, 0.91f, 0.84f, 1), 12 + i);
        back.SetActive(false);
        auto& pageCtl = leaf.AddComponent<BookPageController>();
        pageCtl.frontPage = &front.transform();
        pageCtl.backPage = &back.transform();
        book.pageList.emplace_back(&pageCtl);
        leaves.push_back(&pageCtl);
        // Text lines on every page but the duel's, which holds the cowboy.
        for (int l = 0; l < (i == kQuickDrawPage ? 0 : 5); ++l)
            Flat("l042_text_line_grey", &front.transform(), {2.5f, 3.0f - 1.2f * static_cast<float>(l), 0}, {3.8f, 0.25f}, Color(0.6f, 0.6f, 0.62f, 1), base + 1);
        if (i == 5) page5 = &front.transform();
    }
    // The tabs for pages 1 to 5 along the right edge.
    for (int p = 1; p <= 5; ++p) {
        auto& tab = Touch("PageTab" + std::to_string(p), b, {5.6f, 4.5f - 1.7f * static_cast<float>(p), 0}, {1.2f, 1.3f});
        auto& picture = Flat("l042_page_tab_" + std::to_string(p), &tab.transform(), {0, 0, 0}, {1.0f, 1.2f}, Color(0.95f, 0.6f, 0.3f, 1), 9);
        (void)picture;
        Text("TabNumber", &tab.transform(), {0.15f, 0, 0}, std::to_string(p), 3.0f, {0.6f, 0.6f}, 10, kInk);
        tab.AddComponent<InteractablePageNoteArea>().pageIndex = p;
    }
    // The special spots: on page 1 red and green, on page 2 blue and yellow.
    const Vector3 spotAt[] = {{1.5f, -2.5f, 0}, {3.5f, -2.5f, 0}, {1.5f, -2.5f, 0}, {3.5f, -2.5f, 0}};
    for (int k = 0; k < 4; ++k) {
        const int leaf = 1 + k / 2;
        const int base = LeafOrder(leaf);
        auto* front = leaves[static_cast<size_t>(leaf)]->frontPage.get();
        auto& spot = Touch("SpecialSpot" + std::to_string(k), front, spotAt[k], {1.4f, 1.4f});
        Flat("l042_special_spot_outline_grey", &spot.transform(), {0, 0, 0}, {1.4f, 1.4f}, Color(0.85f, 0.85f, 0.85f, 1), base + 1);
        // The picture to paint, as its colour's name: the pen it wants.
        Text("SpotHint", &spot.transform(), {0, 0, 0}, kSpotHints[k], 2.4f, {1.3f, 0.6f}, base + 2, Color(0.45f, 0.45f, 0.5f, 1));
        auto& final = Flat(std::string("l042_painted_spot_") + kPenNames[k], &spot.transform(), {0, 0, 0}, {1.3f, 1.3f}, kPenColors[k], base + 3);
        Color c = kPenColors[k];
        c.a = 0;
        final.SetColor(c);
        auto& stroke = Stroke("SpotStroke", &spot.transform(), {0, 0, 0}, {{-0.6f, -0.4f, 0}, {0.6f, 0.4f, 0}}, kPenColors[k], 0.3f, base + 4);
        auto& ctl = spot.AddComponent<InteractableSpecialSpotOnBook>();
        ctl.requiredItem = kPenTypes[k];
        ctl.finalPicture = &final;
        ctl.highlighterLineRenderer = &stroke;
    }
    // A line of text on page 1 to highlight or white out.
    {
        auto* front = leaves[1]->frontPage.get();
        auto& area = Touch("TextLine", front, {2.5f, 3.0f, 0}, {3.8f, 0.6f});
        auto& hl = Stroke("HighlightStroke", &area.transform(), {0, 0, 0}, {{-1.9f, 0, 0}, {1.9f, 0, 0}}, kPenColors[3], 0.4f, LeafOrder(1) + 2);
        auto& wo = Stroke("WhiteOutStroke", &area.transform(), {0, 0, 0}, {}, Color(1, 1, 1, 1), 0.45f, LeafOrder(1) + 3);
        auto& ctl = area.AddComponent<InteractableHighlighterArea>();
        ctl.pageIndex = 1;
        ctl.highlighterLineRenderer = &hl;
        ctl.witeOutLineRenderer = &wo;
    }
    // The pens above the book.
    for (int k = 0; k < 5; ++k) {
        auto& pen = Touch(std::string("Pen") + kPenNames[k], nullptr, {-3.8f + 1.2f * static_cast<float>(k), 0.5f, 0}, {0.8f, 2.4f});
        Flat(std::string("l042_pen_") + kPenNames[k], &pen.transform(), {0, 0, 0}, {0.5f, 2.2f}, kPenColors[k], 30);
        // Its name on the table above it (the picture stays its first child): below it, the phone
        // being put down, carried at full size to its place on the table, would cover the names.
        Text("PenName", &pen.transform(), {0, 1.45f, 0}, k < 4 ? kSpotHints[k] : "white-out", 2.0f, {1.2f, 0.5f}, 30, kInk);
        pen.AddComponent<InteractableItemOnTable>().type = kPenTypes[k];
    }
}

// ---------------------------------------------------------------- the level

L042LevelFlow& BuildFlow() {
    auto& flowObject = engine::GameObject::Create("L042LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = kIntroToInteraction, .endToExit = kEndToExit});
    auto& flow = flowObject.AddComponent<L042LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {"L042_A0", "L042_A1", "L042_A2", "L042_A3"});
    return flow;
}

engine::GameObject& BuildCameraRig(L042LevelFlow& flow) {
    auto rig = Scenes::Templates::AddOnePanelPage(flow, Color(0.3f, 0.3f, 0.32f, 1));
    // The main view of Adam's side of the table, which the rig returns to whenever the right-side
    // view is switched off (after a glance at Johnny's phone, and when Adam picks it up).
    auto& interactionCam = Scenes::Templates::AddVirtualCamera(rig, "VcamInteraction", {0, 0, -10}, 9.0f);
    auto& rightCam = Scenes::Templates::AddVirtualCamera(rig, "VcamRight", {kRightViewX, 0, -10}, 9.0f);
    rightCam.SetPriority(20);
    rightCam.gameObject().SetActive(false);
    auto& vcams = rig.vcamGroup->AddComponent<VcamGroupController>();
    vcams.rightCamera = &rightCam.gameObject();
    return interactionCam.gameObject();
}

void BuildTable() {
    // The table under everything, wider than the view.
    auto& table = engine::GameObject::Create("Table");
    Scenes::Templates::PlainArea("l042_table_wood", &table.transform(), {9, 0, 0}, {60, 24}, Color(0.74f, 0.57f, 0.4f, 1), -30,
                                 Layer::SortingLayerName::Background);
    Scenes::Templates::PlainArea("l042_table_edge_dark_wood", &table.transform(), {9, -8.6f, 0}, {60, 1.2f}, Color(0.45f, 0.3f, 0.2f, 1), -29,
                                 Layer::SortingLayerName::Background);
}

void BuildPopUp() {
    // ---- the notification pop-up, sliding down from the top over the phone on the table
    // The window rests above the frame (hideY) and comes down between the title and the book.
    auto& popAnchor = Place("PopUpAnchor", nullptr, {0, 0, 0});
    auto& pop = Place("PopUpWindow", &popAnchor.transform(), {0, 10.5f, 0});
    auto& frame = Flat("l042_popup_frame", &pop.transform(), {0, 0, 0}, {4.0f, 1.8f}, Color::white(), 70);
    Flat("l042_popup_paper_white", &pop.transform(), {0.3f, 0, 0}, {3.2f, 1.4f}, Color(0.98f, 0.98f, 0.98f, 1), 71);
    auto& iconObject = Place("PopUpIcon", &pop.transform(), {-1.5f, 0, 0});
    auto& icon = iconObject.AddComponent<engine::SpriteRenderer>();
    icon.SetSortingLayerName(kMiddle);
    icon.SetSortingOrder(72);
    auto& popText = Text("PopUpText", &pop.transform(), {0.4f, 0, 0}, "", 2.6f, {3.0f, 1.2f}, 72, kInk);
    auto& popUp = pop.AddComponent<PopUpWindowController>();
    popUp.iconSpriteRenderer = &icon;
    popUp.windowFrame = &frame;
    popUp.textMesh = &popText;
    popUp.hideY = 10.5f;
    popUp.showY = 4.2f;
    popUp.popUpWindowContents = {{Picture("l042_popup_icon_news_blue", {0.9f, 0.9f}), Color(0.35f, 0.55f, 0.95f, 1), "News: it may rain"},
                                 {Picture("l042_popup_icon_game_green", {0.9f, 0.9f}), Color(0.3f, 0.75f, 0.4f, 1), "Your crops are ready!"}};
}

engine::CircleCollider2D& BuildTapHand() {
    // ---- the tapping hand, pointing up at the held phone's screen
    auto& hide = Place("TapHandHidePos", nullptr, {kPhoneInHand.x, -16.0f, 0});
    auto& show = Place("TapHandShowPos", nullptr, kPhoneInHand + Vector3{0, -2.0f, 0});
    auto& tapObject = Place("TapHand", nullptr, hide.transform().position());
    auto tapParts = Scenes::Templates::PlayerHand(tapObject, {.tipRadius = 0.2f, .moveSpeed = 300.0f});
    auto& finger = Place("Finger", &tapObject.transform(), {0, 0, 0});
    // What the player steers: the fingertip on the screen.
    finger.AddComponent<Codes::Debugger::ViewSteeredPart>();
    Flat("l042_tap_finger_skin", &finger.transform(), {0, -1.0f, 0}, {0.5f, 2.0f}, kSkin, 80);
    Flat("l042_tap_hand_skin", &tapObject.transform(), {0.3f, -3.0f, 0}, {1.8f, 2.4f}, kSkin, 79);
    Flat("l042_tap_sleeve_blue", &tapObject.transform(), {0.4f, -6.5f, 0}, {2.0f, 5.0f}, Color(0.25f, 0.4f, 0.8f, 1), 78);
    auto& tipSensor = Place("PatternTip", &finger.transform(), {0, 0, 0});
    tipSensor.SetLayer(Layer::LayerId::Player);
    auto& tipCollider = tipSensor.AddComponent<engine::CircleCollider2D>();
    tipCollider.SetRadius(0.2f);
    tipCollider.SetIsTrigger(true);
    tipSensor.SetActive(false);
    auto& tap = tapObject.AddComponent<WaitForMessageMainActorController>();
    tap.inputController = &tapParts.input;
    tap.moverController = &tapParts.mover;
    tap.interactableActor = &tapParts.interactor;
    tap.screenXRange = {kPhoneInHand.x - 2.6f, kPhoneInHand.x + 2.6f};
    tap.screenYRange = {kPhoneInHand.y - 5.0f, kPhoneInHand.y + 4.6f};
    tap.finger = &finger.transform();
    tap.handHidePosMark = &hide.transform();
    tap.handShowPosMark = &show.transform();
    // The chat's second hand actor, on the tapping hand's fingertip: never the level's main actor
    // and moved by no input; its HandleInteraction makes the tapping hand's interactable actor
    // interact now with what it detects (no code of the level calls it).
    auto& chatHand = Place("PhoneChatHand", &finger.transform(), {0, 0, 0}).AddComponent<PhoneChatMainActorController>();
    chatHand.isSetMainActor = false;
    chatHand.interactableActor = &tapParts.interactor;
    return tipCollider;
}

void BuildRightHand(const AdamPhoneParts& adamPhone) {
    // ---- the right hand over the table
    auto& rightObject = Place("RightHand", nullptr, {2.0f, -4.0f, 0});
    auto rightParts = Scenes::Templates::PlayerHand(rightObject, {.tipRadius = 0.3f, .moveSpeed = 300.0f});
    auto& pivot = Place("ShakePivot", &rightObject.transform(), {0, 0, 0});
    auto& shake = pivot.AddComponent<Codes::Levels::Common::TweenAnim::IdleShakeControl>();
    shake.shakeIntensity = 0.05f;
    shake.SetEnabled(false);
    auto& rightFinger = Place("Finger", &pivot.transform(), {0, 0, 0});
    auto& emptyHand = Place("EmptyHand", &rightFinger.transform(), {0, 0, 0});
    Flat("l042_right_finger_skin", &emptyHand.transform(), {0, -0.8f, 0}, {0.5f, 1.6f}, kSkin, 90);
    Flat("l042_right_hand_skin", &emptyHand.transform(), {0.2f, -2.4f, 0}, {2.0f, 2.2f}, kSkin, 89);
    Flat("l042_right_sleeve_blue", &emptyHand.transform(), {0.3f, -5.6f, 0}, {2.1f, 4.4f}, Color(0.25f, 0.4f, 0.8f, 1), 88);
    auto& withItem = Place("HandWithItem", &pivot.transform(), {0, 0, 0});
    Flat("l042_hand_with_item_skin", &withItem.transform(), {0.3f, -2.2f, 0}, {1.9f, 2.2f}, kSkin, 89);
    Flat("l042_hand_with_item_sleeve_blue", &withItem.transform(), {0.4f, -5.4f, 0}, {2.1f, 4.4f}, Color(0.25f, 0.4f, 0.8f, 1), 88);
    auto& thumb = Place("Thumb", &withItem.transform(), {-0.7f, -1.6f, 0});
    Flat("l042_thumb_skin", &thumb.transform(), {0, 0, 0}, {0.5f, 1.2f}, kSkin, 92);
    auto& items = withItem.AddComponent<HandWithItemController>();
    items.thumb = &thumb.transform();
    engine::SpriteRenderer* held[5] = {};
    for (int k = 0; k < 5; ++k) {
        held[k] = &SizedPlain(std::string("l042_held_") + kPenNames[k], &withItem.transform(), {0, -0.6f, 0}, {0.5f, 2.2f}, kPenColors[k], 91);
        held[k]->gameObject().SetActive(false);
    }
    items.redHighlighter = held[0];
    items.greenHighlighter = held[1];
    items.blueHighlighter = held[2];
    items.yellowHighlighter = held[3];
    items.witeOut = held[4];
    // The hand's solid palm, which the table's right edge stops until the duel opens it.
    auto& palm = Place("RightHandPalm", &rightObject.transform(), {0, 0, 0});
    palm.SetLayer(Layer::LayerId::Player);
    palm.AddComponent<engine::CircleCollider2D>().SetRadius(0.3f);
    auto& right = rightObject.AddComponent<WaitForMessageRightHandSubController>();
    right.isSetMainActor = false;
    right.inputController = &rightParts.input;
    right.moverController = &rightParts.mover;
    right.interactableActor = &rightParts.interactor;
    right.screenXRange = {-14.0f, kJohnnyPhoneOnTable.x + 4.0f};
    // Up to just above the page tabs: the hand stays below the title and the sticker bar.
    right.screenYRange = {-7.5f, 4.5f};
    right.finger = &rightFinger.transform();
    right.phoneOnTableMark = adamPhone.onTable;
    right.hand = &emptyHand.transform();
    right.handWithItemController = &items;
    right.shakePivot = &shake;
}

void BuildPatternLock(engine::GameObject& johnnyScreen, engine::Transform* jd, engine::CircleCollider2D& tipCollider) {
    auto& lockObject = Place("PatternLock", jd, {0, 0, 0});
    auto& lock = lockObject.AddComponent<PatternLockController>();
    auto& lockAnimator = johnnyScreen.AddComponent<engine::Animator>();
    // "Unlock" shrinks the lock's grid away, inside the phone's screen.
    lockAnimator.SetController(TriggerStates("L042PatternLock",
                                             {UniformScaleClip("Locked", 0.1f, "JohnnyPhoneDisplay/PatternLock", {{0, 1}, {0.1f, 1}}),
                                              UniformScaleClip("Unlock", 0.4f, "JohnnyPhoneDisplay/PatternLock", {{0, 1}, {0.4f, 0}})},
                                             {"Unlock"}));
    lock.animator = &lockAnimator;
    for (int i = 0; i < 9; ++i) {
        auto& button = Place("PatternButton" + std::to_string(i), &lockObject.transform(),
                             {(static_cast<float>(i % 3) - 1.0f) * 1.8f, 1.5f - static_cast<float>(i / 3) * 1.8f, 0});
        button.SetLayer(Layer::LayerId::Interactables);
        button.AddComponent<engine::CircleCollider2D>().SetRadius(0.45f);
        button.GetComponent<engine::CircleCollider2D>()->SetIsTrigger(true);
        Flat("l042_pattern_dot_white", &button.transform(), {0, 0, 0}, {0.4f, 0.4f}, Color(0.9f, 0.9f, 0.95f, 1), 35);
        auto& ring = DotRing("l042_pattern_ring", &button.transform(), 0.25f, 34);
        ring.transform().SetLocalScale({0, 0, 0});
        auto& ctl = button.AddComponent<InteractablePatternLockButton>();
        ctl.index = i;
        ctl.ring = &ring;
        lock.patternLockButtons.emplace_back(&ctl);
    }
    lock.correctPatternIndexList = {0, 4, 8};
    lock.patternLockTrigger = &tipCollider;
    lock.patternLineTemplate = std::make_shared<engine::Prefab>("L042PatternLine", [](engine::GameObject& root) {
        auto& line = root.AddComponent<engine::LineRenderer>();
        line.SetUseWorldSpace(false);
        line.SetPositions({{0, 0, 0}, {0, 0, 0}});
        line.SetStartWidth(0.15f);
        line.SetEndWidth(0.15f);
        line.SetSortingLayerName(kMiddle);
        line.SetSortingOrder(36);
    });
    auto& lockGroup = Place("LockGroup", &lockObject.transform(), {0, 3.8f, 0});
    Flat("l042_lockout_panel_grey", &lockGroup.transform(), {0, 0, 0}, {4.0f, 1.2f}, Color(0.3f, 0.3f, 0.35f, 1), 37);
    lock.lockTimeTextMesh = &Text("LockTime", &lockGroup.transform(), {0, 0, 0}, "", 4.0f, {3.6f, 1.0f}, 38, Color::white());
    lockGroup.transform().SetLocalScale({0, 0, 0});
    lock.lockGroup = &lockGroup.transform();
}

void BuildJohnnyHand(PhoneController& johnnyPhone) {
    auto& johnnyHandObject = Place("JohnnyHand", nullptr, {kPhoneInHand.x + 16.0f, kPhoneInHand.y, 0});
    auto& reach = Place("HandReach", &johnnyHandObject.transform(), {0, 0, 0});
    Flat("l042_johnny_hand_open_tan", &reach.transform(), {3.5f, 0, 0}, {3.0f, 2.0f}, Color(0.85f, 0.65f, 0.5f, 1), 95);
    auto& grab = Place("HandGrab", &johnnyHandObject.transform(), {0, 0, 0});
    Flat("l042_johnny_hand_closed_tan", &grab.transform(), {3.5f, 0, 0}, {2.4f, 2.0f}, Color(0.85f, 0.65f, 0.5f, 1), 95);
    // Johnny's arm, reaching in from the right in his red sleeve.
    Flat("l042_johnny_sleeve_red", &johnnyHandObject.transform(), {8.7f, 0, 0}, {8.0f, 1.8f}, Color(0.7f, 0.18f, 0.18f, 1), 94);
    auto& johnnyHand = johnnyHandObject.AddComponent<JohnnyHandController>();
    johnnyHand.handReach = &reach.transform();
    johnnyHand.handGrab = &grab.transform();
    johnnyHand.johnnyPhoneController = &johnnyPhone;
    // The hand closes on the right half of the phone in Adam's hand.
    johnnyHand.grabPos = {kPhoneInHand.x - 1.5f, kPhoneInHand.y, 0};
    johnnyHand.hidePos = {kPhoneInHand.x + 24.0f, kPhoneInHand.y, 0};
}

void BuildJohnnyPhone(engine::CircleCollider2D& tipCollider) {
    // ---- Johnny's phone at the right, its lock, and Johnny's hand
    auto& johnnyOnTable = Place("JohnnyPhoneOnTableLocator", nullptr, kJohnnyPhoneOnTable);
    auto& johnnyInHand = Place("JohnnyPhoneInHandLocator", nullptr, kPhoneInHand);
    auto& johnnyTable = Touch("JohnnyPhoneOnTable", &johnnyOnTable.transform(), {0, 0, 0}, {2.2f, 3.6f});
    auto& johnnyBack = SizedPlain("l042_johnny_phone_back_red", &johnnyTable.transform(), {0, 0, 0}, {2.2f, 3.6f}, Color(0.75f, 0.2f, 0.2f, 1), 20);
    Text("JohnnyPhoneLabel", &johnnyBack.transform(), {0, 0.9f, 0}, "Johnny", 2.6f, {2.0f, 0.6f}, 21, Color::white());
    johnnyTable.AddComponent<InteractablePhoneOnTable>().phoneType = EPhoneType::Johnny;
    auto& johnnyScreen = Place("JohnnyPhoneScreen", &johnnyOnTable.transform(), {0, 0, 0});
    auto& johnnyDisplay = Place("JohnnyPhoneDisplay", &johnnyScreen.transform(), {0, 0, 0});
    johnnyDisplay.transform().SetLocalScale({kHeldScale, kHeldScale, 1});
    auto* jd = &johnnyDisplay.transform();
    Flat("l042_johnny_phone_body_red", jd, {0, 0, 0}, {7.0f, 13.0f}, Color(0.5f, 0.12f, 0.12f, 1), 30);
    Flat("l042_johnny_lock_screen_dark", jd, {0, 0.6f, 0}, {6.2f, 10.6f}, Color(0.15f, 0.15f, 0.22f, 1), 31);
    Text("JohnnyLockHeader", jd, {0, 5.3f, 0}, "Johnny's phone", 3.4f, {5.6f, 0.9f}, 33, Color(0.85f, 0.85f, 0.9f, 1));
    auto& johnnyBlack = Flat("l042_johnny_phone_black_screen", jd, {0, 0.6f, 0}, {6.2f, 10.6f}, Color(0, 0, 0, 0), 60);
    auto& johnnyHandDrawing = Place("AdamHandHoldingJohnnyPhone", jd, {0, 0, 0});
    Flat("l042_adam_hand_on_johnny_phone_skin", &johnnyHandDrawing.transform(), {3.6f, -3.5f, 0}, {1.4f, 4.0f}, kSkin, 61);
    johnnyHandDrawing.SetActive(false);
    auto& johnnyHome = Touch("JohnnyPhoneHomeButton", jd, {0, -6.2f, 0}, {1.2f, 0.6f});
    Flat("l042_johnny_home_button_grey", &johnnyHome.transform(), {0, 0, 0}, {1.2f, 0.8f}, Color(0.4f, 0.4f, 0.45f, 1), 33);
    johnnyHome.AddComponent<InteractablePhoneHomeButton>().phoneType = EPhoneType::Johnny;
    auto& johnnyPhone = johnnyScreen.AddComponent<PhoneController>();
    johnnyPhone.phoneType = EPhoneType::Johnny;
    johnnyPhone.phoneBack = &johnnyBack;
    johnnyPhone.blackScreen = &johnnyBlack;
    johnnyPhone.phoneOnTableLocator = &johnnyOnTable.transform();
    johnnyPhone.phoneInHandLocator = &johnnyInHand.transform();
    johnnyPhone.rightHandHoldingThePhone = &johnnyHandDrawing.transform();
    BuildPatternLock(johnnyScreen, jd, tipCollider);
    BuildJohnnyHand(johnnyPhone);
}

engine::BoxCollider2D& BuildRightBlock() {
    // The edge of the main view that the right hand cannot pass until the duel opens it, and
    // the camera areas beside it.
    auto& block = Place("RightBlock", nullptr, {15.5f, 0, 0});
    auto& blockCollider = block.AddComponent<engine::BoxCollider2D>();
    blockCollider.SetSize({1.0f, 20.0f});
    for (const auto& [name, x, toRight] : {std::tuple{"ToRightCameraArea", 15.0f, true}, std::tuple{"ToMainCameraArea", 13.0f, false}}) {
        auto& area = Scenes::Templates::Area(name, nullptr, {x, 0, 0}, {0.6f, 20.0f});
        area.gameObject().AddComponent<ToggleCameraTrigger>().isToRight = toRight;
    }
    return blockCollider;
}

CowboyPageController& BuildCowboy(engine::Transform* page5) {
    // ---- the duel on page 5: the cowboy, the medals, the bars
    auto& cowboyObject = Place("CowboyPage", page5, {2.5f, 0.5f, 0});
    auto& cowboyFigure = Place("Cowboy", &cowboyObject.transform(), {0, 0, 0});
    Text("QuickDrawTitle", page5, {2.5f, 4.1f, 0}, "Quick draw!", 3.2f, {4.2f, 0.8f}, LeafOrder(5) + 5, kInk);
    Flat("l042_cowboy_hat_brown", &cowboyFigure.transform(), {0, 2.0f, 0}, {2.4f, 0.8f}, Color(0.5f, 0.32f, 0.15f, 1), LeafOrder(5) + 3);
    Flat("l042_cowboy_body_tan", &cowboyFigure.transform(), {0, 0, 0}, {1.6f, 3.0f}, Color(0.8f, 0.65f, 0.4f, 1), LeafOrder(5) + 2);
    auto& cowboyAnimator = cowboyObject.AddComponent<engine::Animator>();
    // Ready stands, Fire jumps as he shoots, Sign shakes his head (a small dip), Surrender sinks.
    cowboyAnimator.SetController(TriggerStates("L042Cowboy",
                                               {MoveYClip("Ready", 0.2f, "Cowboy", {{0, 0}, {0.2f, 0}}),
                                                MoveYClip("Fire", 0.4f, "Cowboy", {{0, 0}, {0.2f, 0.4f}, {0.4f, 0}}),
                                                MoveYClip("Sign", 0.4f, "Cowboy", {{0, 0}, {0.2f, -0.2f}, {0.4f, 0}}),
                                                MoveYClip("Surrender", 0.5f, "Cowboy", {{0, 0}, {0.5f, -0.8f}})},
                                               {"Ready", "Fire", "Sign", "Surrender"}));
    auto& cowboy = cowboyObject.AddComponent<CowboyPageController>();
    cowboy.animator = &cowboyAnimator;
    for (int i = 0; i < 2; ++i) {
        auto& medal = Flat("l042_medal_gold", &cowboyObject.transform(), {-1.0f + 2.0f * static_cast<float>(i), -3.2f, 0}, {0.9f, 0.9f},
                           Color(0.95f, 0.78f, 0.2f, 0), LeafOrder(5) + 4);
        medal.transform().SetLocalScale({0.5f, 0.5f, 0.5f});
        cowboy.medalList.emplace_back(&medal);
    }
    return cowboy;
}

BlackBarController& BuildBlackBars() {
    auto& bars = Place("BlackBars", nullptr, {0, 0, 0});
    auto& barUp = Flat("l042_black_bar_up", &bars.transform(), {0, 13.6f, 0}, {70.0f, 3.0f}, Color(0, 0, 0, 1), 150);
    auto& barDown = Flat("l042_black_bar_down", &bars.transform(), {0, -13.6f, 0}, {70.0f, 3.0f}, Color(0, 0, 0, 1), 150);
    barUp.gameObject().SetActive(false);
    barDown.gameObject().SetActive(false);
    auto& barCtl = bars.AddComponent<BlackBarController>();
    barCtl.barUp = &barUp.transform();
    barCtl.barDown = &barDown.transform();
    return barCtl;
}

engine::Animator& BuildWind() {
    // The gust that turns the book back: a streak that sweeps over the book.
    auto& wind = Place("Wind", nullptr, {kBook.x, 0, 0});
    auto& gust = Place("Gust", &wind.transform(), {0, -30.0f, 0});
    Flat("l042_wind_gust_white", &gust.transform(), {0, 0, 0}, {12.0f, 0.4f}, Color(1, 1, 1, 0.7f), 140);
    auto& windAnimator = wind.AddComponent<engine::Animator>();
    windAnimator.SetController(TriggerStates("L042Wind",
                                             {MoveYClip("Still", 0.1f, "Gust", {{0, -30.0f}, {0.1f, -30.0f}}),
                                              MoveYClip("Blow", 0.6f, "Gust", {{0, -5.0f}, {0.6f, 5.0f}, {0.61f, -30.0f}})},
                                             {"Blow"}));
    return windAnimator;
}

void BuildDuel(engine::GameObject& flowObject, engine::Transform* page5, engine::BoxCollider2D& blockCollider,
               engine::GameObject& interactionCam) {
    auto& cowboy = BuildCowboy(page5);
    auto& barCtl = BuildBlackBars();
    auto& windAnimator = BuildWind();
    auto& duel = flowObject.AddComponent<QuickDrawGameController>();
    duel.windAnimator = &windAnimator;
    duel.rightBlockCollider = &blockCollider;
    duel.cowboyPage = &cowboy;
    duel.blackBarController = &barCtl;
    duel.enemyReactionTimeList = {1.0f, 1.0f};
    duel.vcamInteraction = &interactionCam;
    duel.vcamRightX = kRightViewX;
}

void BuildLevel() {
    engine::Physics2D::IgnoreLayerCollision(Layer::LayerId::Player, Layer::LayerId::Interactables, false);

    auto& flow = BuildFlow();
    auto& interactionCam = BuildCameraRig(flow);
    BuildTable();

    auto adamPhone = BuildAdamPhone();
    engine::Transform* page5 = nullptr;
    std::vector<BookPageController*> leaves;
    BuildBook(page5, leaves);

    BuildPopUp();
    auto& tipCollider = BuildTapHand();
    BuildRightHand(adamPhone);
    BuildJohnnyPhone(tipCollider);
    auto& blockCollider = BuildRightBlock();
    BuildDuel(flow.gameObject(), page5, blockCollider, interactionCam);
}

}  // namespace

MOMENTS_LEVEL_SCENE("L042") { BuildLevel(); }

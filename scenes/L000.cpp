// "L000": the tutorial. A manga panel on the page teaches the three controls one after another:
// the fidget toy (toy key), the notebook (menu key) and the basic keys (moving the hand and
// interacting). Each lesson is a text line fading in with a guide picture of its keys below it;
// the key pictures press down with the real keys while their lesson runs.
//
// The flow object runs the five level states. The scene's timeline (an animation clip on the
// "Tutorial" object whose events name the lessons, see scenes/L000/L000Scene.h) starts when
// "Introduction" is entered and ends with the lesson ToEnd, which gives "End". No code leaves
// "Introduction" or "End", so the graph does: "Introduction" to "Interaction" after the 2 s
// zoom-out (the notebook opens only in "Interaction"), "End" to "Exit" 1 s later.
//
// When "Entry" is entered the scene picks the guides' version: touch screen on phones, else the
// keyboard (the model starts at touch screen).
//
// The guides are built active and covered, so that their key pictures are active when the
// flow controller hands out the click; "Introduction" hides them until their lessons.
//
// Layout: the frame is the level camera's frame outline (32 x 17.6 at its end scale);
// "Tutorial/Cutscene" holds the text lines (upper half) and the three guides (lower half) and
// ends at scale 0.8; the hand waits at the lower right. Every guide has the keyboard, gamepad and
// touch-screen versions of its picture and a cover in the page's colour that slides down to
// uncover it. No art exists: keys, buttons and the hand are plain shapes and stand-ins.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Codes/Levels/Common/Characters/Mover/DefaultHandMoverController.h"
#include "Codes/Levels/L000/Container/TutorialContainer.h"
#include "Codes/Levels/L000/Container/ViewController/GuideUnit/BaseGuideUnit.h"
#include "Codes/Levels/L000/Container/ViewController/GameControlTypeFollower.h"
#include "Codes/Levels/L000/Container/ViewController/KeySpriteGroupController.h"
#include "Codes/Levels/L000/Container/ViewController/TutorialFlowController.h"
#include "Codes/Levels/L000/L000LevelFlow.h"
#include "Codes/Levels/L000/TutorialMainActorController.h"
#include "Codes/Modules/AudioSystem/Units/InteractableAudioPlayerUnit.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "Codes/Modules/Localization/LocTextMeshElement.h"
#include "engine/animator/Animation.h"
#include "engine/scene/Application.h"
#include "engine/audio/ShortId.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/text/WorldText.h"
#include "scenes/Templates/TopStickerBar.h"
#include "scenes/L000/L000Scene.h"
#include "scenes/Templates/LevelScene.h"

namespace {

using namespace Codes::Levels::L000;
using namespace Codes::Levels::L000::Container;
using namespace Codes::Levels::L000::Container::ViewController;
using namespace Codes::Levels::L000::Container::ViewController::GuideUnit;
using Codes::Modules::AudioSystem::Units::AudioPlayableWithSelectorUnit;
namespace layout = Scenes::L000;

const engine::Color kPage{0.96f, 0.94f, 0.89f, 1};
const engine::Color kInk{0.14f, 0.14f, 0.19f, 1};
const engine::Color kKeyCap{0.99f, 0.99f, 0.98f, 1};
const engine::Color kKeyBase{0.36f, 0.37f, 0.42f, 1};
const engine::Color kFaded{0.75f, 0.74f, 0.72f, 1};
// The panel's picture: the lesson sheet on Adam's desk.
const engine::Color kSheet{0.99f, 0.98f, 0.95f, 1};
const engine::Color kDesk{0.78f, 0.6f, 0.42f, 1};
const engine::Color kDeskGrain{0.7f, 0.52f, 0.36f, 1};

// Sorting orders inside the panel: the desk and its sheet, pictures, the guides' covers, the
// text lines, the hand.
constexpr int kDeskOrder = 0;
constexpr int kSheetOrder = 10;
constexpr int kPictureOrder = 20;
constexpr int kCoverOrder = 30;
constexpr int kTextOrder = 40;
constexpr int kHandOrder = 60;

using Scenes::Templates::Place;

enum class Shape { Rounded, Disc, Ring, Square };

// White pictures of the three shapes (tinted by the renderers).
std::shared_ptr<engine::Texture2D> ShapeTexture(Shape shape) {
    static std::shared_ptr<engine::Texture2D> rounded, disc, ring, square;
    auto& texture = shape == Shape::Rounded ? rounded : shape == Shape::Disc ? disc : shape == Shape::Ring ? ring : square;
    if (texture) return texture;
    switch (shape) {
        case Shape::Square:
            texture = Scenes::Templates::PaintedPicture("l000_square", 64, 64, [](int, int, int, int) { return engine::Color::white(); });
            break;
        case Shape::Rounded:
            texture = Scenes::Templates::PaintedPicture("l000_rounded_box", 64, 64, [](int x, int y, int w, int h) {
                const float r = 14.0f;
                const float cx = std::fmax(std::fmax(r - (x + 0.5f), (x + 0.5f) - (w - r)), 0.0f);
                const float cy = std::fmax(std::fmax(r - (y + 0.5f), (y + 0.5f) - (h - r)), 0.0f);
                const float d = std::sqrt(cx * cx + cy * cy);
                return engine::Color(1, 1, 1, std::fmin(std::fmax(r - d + 0.5f, 0.0f), 1.0f));
            });
            break;
        case Shape::Disc:
            texture = Scenes::Templates::PaintedPicture("l000_disc", 64, 64, [](int x, int y, int w, int h) {
                const float dx = x + 0.5f - w * 0.5f, dy = y + 0.5f - h * 0.5f;
                const float d = std::sqrt(dx * dx + dy * dy);
                return engine::Color(1, 1, 1, std::fmin(std::fmax(w * 0.5f - d, 0.0f), 1.0f));
            });
            break;
        case Shape::Ring:
            texture = Scenes::Templates::PaintedPicture("l000_ring", 64, 64, [](int x, int y, int w, int h) {
                const float dx = x + 0.5f - w * 0.5f, dy = y + 0.5f - h * 0.5f;
                const float d = std::sqrt(dx * dx + dy * dy);
                const float outer = std::fmin(std::fmax(w * 0.5f - d, 0.0f), 1.0f);
                const float inner = std::fmin(std::fmax(d - (w * 0.5f - 5.0f), 0.0f), 1.0f);
                return engine::Color(1, 1, 1, outer * inner);
            });
            break;
    }
    return texture;
}

engine::SpriteRenderer& Draw(const std::string& name, engine::Transform* parent, const engine::Vector3& localPosition,
                             const engine::Vector2& size, const engine::Color& color, Shape shape, int sortingOrder) {
    auto& go = Place(name, parent, localPosition);
    go.transform().SetLocalScale({size.x, size.y, 1});
    auto& r = go.AddComponent<engine::SpriteRenderer>();
    r.SetSprite(engine::Sprite::Create(ShapeTexture(shape), {0, 0, 64, 64}, {0.5f, 0.5f}, 64.0f));
    r.SetColor(color);
    r.SetSortingOrder(sortingOrder);
    return r;
}

// The menu's labels, in its ink unless told otherwise.
engine::WorldText& Label(const std::string& name, engine::Transform* parent, const engine::Vector3& localPosition,
                         const std::string& text, float fontSize, const engine::Vector2& box, int sortingOrder,
                         const engine::Color& color = kInk) {
    return Scenes::Templates::Label(name, parent, localPosition, text, fontSize, box, sortingOrder, color);
}

// One key of the keyboard pictures: its base, the cap that moves (with its label) and the
// component that follows the real key while `lesson` runs.
KeySpriteGroupController& KeyPicture(engine::Transform* parent, const std::string& name, const engine::Vector3& position,
                                     const engine::Vector2& size, const std::string& label, engine::Key key,
                                     EInputState lesson) {
    auto& group = Place(name, parent, position);
    Draw("KeyBase", &group.transform(), {0, -0.22f, 0}, size, kKeyBase, Shape::Rounded, kPictureOrder);
    auto& body = Place("ButtonBody", &group.transform(), {0, 0, 0});
    Draw("KeyCap", &body.transform(), {0, 0, 0}, {size.x - 0.08f, size.y - 0.08f}, kKeyCap, Shape::Rounded, kPictureOrder + 1);
    Label("KeyLabel", &body.transform(), {0, 0, 0}, label, 5.0f, {size.x, size.y}, kPictureOrder + 2);
    auto& controller = group.AddComponent<KeySpriteGroupController>();
    controller.buttonBody = &body.transform();
    controller.targetInputState = lesson;
    controller.buttonUpY = 0.0f;
    controller.buttonDownY = -0.18f;
    controller.keyCode = key;
    return controller;
}

// A round button of the gamepad or the touch screen, with its label; faded when it is not the
// lesson's.
void RoundButton(engine::Transform* parent, const std::string& name, const engine::Vector3& position, float diameter,
                 const std::string& label, const engine::Color& color, bool isLesson) {
    auto& go = Place(name, parent, position);
    Draw("Rim", &go.transform(), {0, -0.1f, 0}, {diameter, diameter}, kKeyBase, Shape::Disc, kPictureOrder);
    Draw("Face", &go.transform(), {0, 0, 0}, {diameter - 0.12f, diameter - 0.12f}, isLesson ? color : kFaded, Shape::Disc,
         kPictureOrder + 1);
    Label("Label", &go.transform(), {0, 0, 0}, label, 5.0f, {diameter * 1.4f, diameter}, kPictureOrder + 2,
          isLesson ? engine::Color(1, 1, 1, 1) : kInk);
}

void FaceButtons(engine::Transform* parent, const engine::Vector3& centre, const char* lesson) {
    const struct {
        const char* name;
        engine::Vector3 offset;
        engine::Color color;
    } buttons[] = {{"Y", {0, 1.1f, 0}, {0.9f, 0.75f, 0.2f, 1}},
                   {"X", {-1.1f, 0, 0}, {0.25f, 0.45f, 0.9f, 1}},
                   {"B", {1.1f, 0, 0}, {0.85f, 0.28f, 0.28f, 1}},
                   {"A", {0, -1.1f, 0}, {0.3f, 0.7f, 0.35f, 1}}};
    for (const auto& b : buttons)
        RoundButton(parent, std::string("Button") + b.name, {centre.x + b.offset.x, centre.y + b.offset.y, 0}, 1.0f, b.name,
                    b.color, std::string(b.name) == lesson);
}

// A stick (or the touch joystick): a ring with its knob.
void Stick(engine::Transform* parent, const std::string& name, const engine::Vector3& position, float diameter,
           const std::string& label) {
    auto& go = Place(name, parent, position);
    Draw("Ring", &go.transform(), {0, 0, 0}, {diameter, diameter}, kKeyBase, Shape::Ring, kPictureOrder);
    Draw("Knob", &go.transform(), {0, 0, 0}, {diameter * 0.45f, diameter * 0.45f}, kKeyBase, Shape::Disc, kPictureOrder + 1);
    Label("Label", &go.transform(), {0, -diameter * 0.5f - 0.5f, 0}, label, 4.0f, {diameter * 2, 0.8f}, kPictureOrder + 2);
}

struct GuideGroups {
    engine::Transform* keyboard;
    engine::Transform* gamepad;
    engine::Transform* touchscreen;
};

// A guide: the unit on its object, its three versions and its cover (at its covered place).
template <class TUnit>
TUnit& Guide(engine::Transform* parent, const std::string& name, GuideGroups& groups, const engine::Vector2& coverSize) {
    auto& go = Place(name, parent, {0, -2.6f, 0});
    go.transform().SetLocalScale({1.3f, 1.3f, 1});
    groups.keyboard = &Place("KeyboardGroup", &go.transform(), {0, 0, 0}).transform();
    groups.gamepad = &Place("GamepadGroup", &go.transform(), {0, 0, 0}).transform();
    groups.touchscreen = &Place("TouchscreenGroup", &go.transform(), {0, 0, 0}).transform();
    auto& cover = Draw("Mask", &go.transform(), {0, 0, 0}, coverSize, kSheet, Shape::Square, kCoverOrder);
    auto& unit = go.AddComponent<TUnit>();
    unit.keyboardGroup = groups.keyboard;
    unit.gamepadGroup = groups.gamepad;
    unit.touchscreenGroup = groups.touchscreen;
    unit.mask = &cover.transform();
    unit.maskCoveredPos = {0, 0, 0};
    // Uncovered, the cover lies below the view (it has the lesson sheet's colour, and the sheet
    // reaches below the frame, so it shows only where it passes over a picture).
    unit.maskUncoveredPos = {0, -11.0f, 0};
    return unit;
}

FidgetToyGuideUnit& BuildFidgetToyGuide(engine::Transform* parent) {
    GuideGroups g{};
    auto& unit = Guide<FidgetToyGuideUnit>(parent, "FidgetToyGuide", g, {12, 5.5f});
    KeyPicture(g.keyboard, "KeyTab", {0, 0, 0}, {2.6f, 1.4f}, "Tab", engine::Key::Tab, EInputState::FidgetToy);
    FaceButtons(g.gamepad, {0, 0, 0}, "B");
    RoundButton(g.touchscreen, "ToyButton", {0, 0, 0}, 2.2f, "Toy", {0.85f, 0.45f, 0.3f, 1}, true);
    return unit;
}

NotebookGuideUnit& BuildNotebookGuide(engine::Transform* parent) {
    GuideGroups g{};
    auto& unit = Guide<NotebookGuideUnit>(parent, "NotebookGuide", g, {12, 5.5f});
    // The toy's key stays live in this lesson: the picture shows it beside the notebook's.
    KeyPicture(g.keyboard, "NotebookKeyTab", {-2.2f, 0, 0}, {2.6f, 1.4f}, "Tab", engine::Key::Tab, EInputState::FidgetToy);
    KeyPicture(g.keyboard, "KeyEsc", {2.0f, 0, 0}, {2.0f, 1.4f}, "Esc", engine::Key::Escape, EInputState::FidgetToyAndNotebook);
    FaceButtons(g.gamepad, {-2.4f, 0, 0}, "B");
    RoundButton(g.touchscreen, "ToyButton", {-2.2f, 0, 0}, 2.2f, "Toy", {0.85f, 0.45f, 0.3f, 1}, true);
    auto& select = Place("SelectButton", g.gamepad, {2.4f, 0, 0});
    Draw("Rim", &select.transform(), {0, -0.1f, 0}, {2.4f, 0.9f}, kKeyBase, Shape::Rounded, kPictureOrder);
    Draw("Face", &select.transform(), {0, 0, 0}, {2.3f, 0.8f}, {0.55f, 0.5f, 0.7f, 1}, Shape::Rounded, kPictureOrder + 1);
    Label("Label", &select.transform(), {0, 0, 0}, "Select", 4.5f, {2.4f, 0.9f}, kPictureOrder + 2, {1, 1, 1, 1});
    auto& menu = Place("MenuButton", g.touchscreen, {2.2f, 0, 0});
    Draw("Rim", &menu.transform(), {0, -0.1f, 0}, {2.0f, 2.2f}, kKeyBase, Shape::Rounded, kPictureOrder);
    Draw("Face", &menu.transform(), {0, 0, 0}, {1.9f, 2.1f}, {0.55f, 0.5f, 0.7f, 1}, Shape::Rounded, kPictureOrder + 1);
    Label("Label", &menu.transform(), {0, 0, 0}, "Menu", 4.5f, {2.2f, 1.0f}, kPictureOrder + 2, {1, 1, 1, 1});
    return unit;
}

BasicKeysGuideUnit& BuildBasicKeysGuide(engine::Transform* parent) {
    GuideGroups g{};
    auto& unit = Guide<BasicKeysGuideUnit>(parent, "BasicKeysGuide", g, {17, 5.5f});
    const engine::Vector2 key{1.4f, 1.4f};
    KeyPicture(g.keyboard, "KeyW", {-4.0f, 0.8f, 0}, key, "W", engine::Key::W, EInputState::BasicKeys);
    KeyPicture(g.keyboard, "KeyA", {-5.6f, -0.8f, 0}, key, "A", engine::Key::A, EInputState::BasicKeys);
    KeyPicture(g.keyboard, "KeyS", {-4.0f, -0.8f, 0}, key, "S", engine::Key::S, EInputState::BasicKeys);
    KeyPicture(g.keyboard, "KeyD", {-2.4f, -0.8f, 0}, key, "D", engine::Key::D, EInputState::BasicKeys);
    KeyPicture(g.keyboard, "KeySpace", {3.6f, -0.8f, 0}, {6.0f, 1.4f}, "Space", engine::Key::Space, EInputState::BasicKeys);
    Stick(g.gamepad, "LeftStick", {-3.5f, 0.3f, 0}, 2.2f, "Move");
    FaceButtons(g.gamepad, {3.5f, 0.3f, 0}, "A");
    Stick(g.touchscreen, "Joystick", {-3.5f, 0.3f, 0}, 2.6f, "Move");
    RoundButton(g.touchscreen, "TapButton", {3.5f, 0.3f, 0}, 2.2f, "Tap", {0.3f, 0.7f, 0.35f, 1}, true);
    return unit;
}

// The tutorial's scene: Adam's desk (its wood and grain) with a pencil lying above the lesson
// sheet, on which the lines and the guides show. The sheet is wider than the longest line and
// reaches from under the title band to below the frame, so the guides' covers slide off the
// picture over it alone; the desk shows round it, so the panel is a picture at its end too.
void BuildDesk(engine::Transform* cutscene) {
    auto& desk = Place("Desk", cutscene, {0, 0, 0});
    Draw("DeskTop", &desk.transform(), {0, 0, 0}, {60, 40}, kDesk, Shape::Square, kDeskOrder);
    for (float y : {-9.0f, -3.5f, 2.0f, 8.4f, 10.2f})
        Draw("DeskGrain", &desk.transform(), {0, y, 0}, {60, 0.25f}, kDeskGrain, Shape::Square, kDeskOrder + 1);
    auto& pencil = Place("Pencil", &desk.transform(), {3.0f, 9.2f, 0});
    Draw("PencilBody", &pencil.transform(), {0, 0, 0}, {7.0f, 0.6f}, {0.96f, 0.78f, 0.22f, 1}, Shape::Square, kDeskOrder + 2);
    Draw("PencilEraser", &pencil.transform(), {3.9f, 0, 0}, {0.8f, 0.6f}, {0.93f, 0.55f, 0.6f, 1}, Shape::Square, kDeskOrder + 2);
    Draw("PencilTip", &pencil.transform(), {-3.8f, 0, 0}, {0.6f, 0.4f}, kInk, Shape::Square, kDeskOrder + 2);
    Draw("LessonSheet", &desk.transform(), {0, -7.0f, 0}, {35, 28}, kSheet, Shape::Square, kSheetOrder);
}

// A text line of a lesson, localised by its term: it wraps short of the sticker at the top
// right corner of the sheet.
engine::WorldText& Line(engine::Transform* parent, const std::string& name, const char* term,
                        Codes::Modules::Localization::LocTextMeshElement** element = nullptr) {
    auto& text = Label(name, parent, {0, 4.2f, 0}, "", 11.0f, {28, 4}, kTextOrder);
    text.SetEnableWordWrapping(true);
    auto& loc = text.gameObject().AddComponent<Codes::Modules::Localization::LocTextMeshElement>();
    if (term) loc.SetTerm(term);
    if (element) *element = &loc;
    return text;
}

AudioPlayableWithSelectorUnit& Sound(engine::Transform* parent, const std::string& name, int row, const char* event) {
    auto& unit = Place(name, parent, {0, 0, 0}).AddComponent<AudioPlayableWithSelectorUnit>();
    unit.soundEventTableSelector.soundTableId = row;
    unit.soundEventTableSelector.WwiseSoundEventId = engine::audio::ShortId::Compute(event);
    return unit;
}

std::shared_ptr<engine::AnimationClip> TimelineClip() {
    float end = 0;
    for (const auto& [name, time] : layout::Timeline()) end = std::fmax(end, time);
    auto clip = std::make_shared<engine::AnimationClip>("TutorialTimeline", end + 0.5f);
    for (const auto& [name, time] : layout::Timeline()) clip->AddEvent(time, name);
    return clip;
}

TutorialMainActorController& BuildHand() {
    auto& root = engine::GameObject::Create("TutorialHand");
    root.transform().SetPosition(layout::kHandPosition);
    auto& body = Scenes::Templates::FloatingBody(root);
    auto& mover = root.AddComponent<Codes::Levels::Common::Characters::Mover::DefaultHandMoverController>();
    mover.rb2d = &body;
    mover.moveSpeed = 400;
    mover.maxMoveMagnitude = 8;
    auto& input = root.AddComponent<Codes::Modules::InputSystem::GameInput>();
    Scenes::Templates::AddProp("l000_adam_hand", &root.transform(), {0, 0, 0}, {2.2f, 2.6f}, kHandOrder);
    Scenes::Templates::AddProp("l000_adam_index_finger", &root.transform(), {-0.2f, 1.6f, 0}, {0.5f, 1.2f}, kHandOrder + 1);
    auto& tip = Place("FingerTip", &root.transform(), {-0.2f, 2.2f, 0});
    auto& circle = tip.AddComponent<engine::CircleCollider2D>();
    circle.SetRadius(0.3f);
    circle.SetIsTrigger(true);
    auto& touch = tip.AddComponent<Codes::Modules::InteractableSystem::Actors::InteractableActor>();
    auto& actor = root.AddComponent<TutorialMainActorController>();
    actor.inputController = &input;
    actor.moverController = &mover;
    actor.interactableActor = &touch;
    actor.screenXRange = {layout::kHandXRange.x, layout::kHandXRange.y};
    actor.screenYRange = {layout::kHandYRange.x, layout::kHandYRange.y};
    return actor;
}

// The flow; at its entry the guides take the control type of the platform.
L000LevelFlow& AddFlow() {
    auto& flowObject = engine::GameObject::Create("L000LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = layout::kIntroductionToInteraction,
                                                  .endToExit = layout::kEndToExit});
    auto& flow = flowObject.AddComponent<L000LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {Achievements::kFinishTutorial});
    flow.levelSoundBankName = "L000";
    Scenes::Templates::BindStateEvent(flow, "Entry", [] {
        Command::ChangeGameControlTypeCommand command(engine::Application::isMobilePlatform() ? EGameControlType::Touchscreen
                                                                                             : EGameControlType::Keyboard);
        TutorialContainer::Container()->SendCommand(command);
    });
    return flow;
}

struct Cameras {
    Scenes::Templates::LevelCameraRig rig;
    engine::Camera* pauseCamera = nullptr;
};

// The cameras and the frame, and the camera the pause shows.
Cameras AddCameras(L000LevelFlow& flow) {
    Cameras cameras;
    auto& rig = cameras.rig;
    rig = Scenes::Templates::AddLevelCameraRig(layout::kCameraSize, kPage);
    rig.frame->width = layout::kFrameWidth;
    rig.frame->height = layout::kFrameHeight;
    Scenes::Templates::AddLevelTexts(rig, flow, {.titleFontSize = 11, .pageFontSize = 9, .titleColor = kInk, .pageColor = kInk});
    Scenes::Templates::AddVirtualCamera(rig, "VcamMain", {0, 0, -10}, layout::kCameraSize);
    auto& pauseCameraObject = engine::GameObject::Create("PauseCamera", &flow.gameObject().transform());
    auto& pauseCamera = pauseCameraObject.AddComponent<engine::Camera>();
    pauseCamera.SetOrthographicSize(layout::kCameraSize);
    pauseCameraObject.SetActive(false);
    cameras.pauseCamera = &pauseCamera;
    return cameras;
}

// The tutorial's frame line lies further in from the screen's edges than a level's: the top
// sticker bar (its last sticker's centre 100 canvas units from the corner, each sticker up to 10
// higher or lower) moves in to keep a sticker, tilted as it may be (half a diagonal from its
// centre), 8 units inside the line, on the 1280 x 720 canvas that the level's 16:9 view always
// spans.
engine::Vector2 TopBarShift() {
    const float unitsPerWorldUnit = 360.0f / layout::kCameraSize;
    const float frameInsetX = 640.0f - layout::kFrameWidth / 2 * unitsPerWorldUnit;
    const float frameInsetY = 360.0f - layout::kFrameHeight / 2 * unitsPerWorldUnit;
    const float reach = Scenes::Templates::kTopStickerSize * 0.7072f + 8.0f + Scenes::Templates::kTopStickerLastToCornerX;
    return {-std::max(0.0f, frameInsetX + reach), -std::max(0.0f, frameInsetY + reach + 10.0f)};
}

void AddSounds(TutorialFlowController& tutorial, engine::GameObject& tutorialObject) {
    auto& sounds = Place("Sounds", &tutorialObject.transform(), {0, 0, 0});
    tutorial.textShowSound = &Sound(&sounds.transform(), "TextShowSound", layout::kTextShowSound, "Play_L000_Text_Show");
    tutorial.textHideSound = &Sound(&sounds.transform(), "TextHideSound", layout::kTextHideSound, "Play_L000_Text_Hide");
    tutorial.showImageSound = &Sound(&sounds.transform(), "ShowImageSound", layout::kShowImageSound, "Play_L000_Image_Show");
    tutorial.keyboardSound = &Sound(&sounds.transform(), "KeyboardSound", layout::kKeyClickSound, "Play_L000_Key_Click");
}

// The lessons' panel: the desk, the lines of each lesson and the guides.
void AddLessons(L000LevelFlow& flow, TutorialFlowController& tutorial, engine::GameObject& tutorialObject) {
    auto& cutscene = Place("Cutscene", &tutorialObject.transform(), {0, 0, 0});
    tutorial.cutsceneTransform = &cutscene.transform();
    BuildDesk(&cutscene.transform());
    auto& texts = Place("Texts", &cutscene.transform(), {0, 0, 0});
    tutorial.startTextList = {&Line(&texts.transform(), "StartText", "Label/Tutorial_Tutorial1")};
    tutorial.fidgetToyGuideTextList = {&Line(&texts.transform(), "FidgetToyText", "Label/Tutorial_Tutorial2")};
    tutorial.notebookGuideTextList = {&Line(&texts.transform(), "NotebookText", "Label/Tutorial_Tutorial3")};
    Codes::Modules::Localization::LocTextMeshElement* basicKeysLine = nullptr;
    tutorial.basicKeysGuideTextList = {&Line(&texts.transform(), "BasicKeysText", nullptr, &basicKeysLine)};
    tutorial.basicKeysGuideText = basicKeysLine;
    tutorial.endTextList = {&Line(&texts.transform(), "EndText", "Label/Tutorial_Tutorial5")};
    auto& guides = Place("Guides", &cutscene.transform(), {0, 0, 0});
    tutorial.fidgetToyGuideUnit = &BuildFidgetToyGuide(&guides.transform());
    tutorial.notebookGuideUnit = &BuildNotebookGuide(&guides.transform());
    tutorial.basicKeysGuideUnit = &BuildBasicKeysGuide(&guides.transform());
    // The guides are active while the scene starts (so that their key pictures get the click)
    // and hidden from "Introduction" on, each until its lesson shows it.
    Scenes::Templates::BindStateEvent(flow, "Introduction", [g = engine::Ref<engine::GameObject>(&guides)] {
        if (!g) return;
        for (engine::Transform* guide : g->transform().children()) guide->gameObject().SetActive(false);
    });
}

// The lessons: the tutorial's flow and its timeline, its sounds and its panel.
void AddTutorial(L000LevelFlow& flow, const Cameras& cameras) {
    auto& tutorialObject = engine::GameObject::Create("Tutorial");
    auto& tutorial = tutorialObject.AddComponent<TutorialFlowController>();
    // The guides show the keys or the gamepad's buttons, as the player pressed last.
    tutorialObject.AddComponent<GameControlTypeFollower>();
    auto& timeline = tutorialObject.AddComponent<engine::Animation>();
    timeline.clip = TimelineClip();
    Scenes::Templates::BindStateEvent(flow, "Introduction", [t = engine::Ref<engine::Animation>(&timeline)] {
        if (t) t->Play();
    });
    // The frame waits at the zoom-out's start scale (the panel seen close up) until ZoomOut, which
    // comes a moment after "Introduction", once the notebook it debuts is built.
    auto& frame = *cameras.rig.frame;
    tutorial.frameTransform = &frame.transform();
    frame.transform().SetLocalScale({tutorial.zoomStartScale, tutorial.zoomStartScale, tutorial.zoomStartScale});
    tutorial.pauseCamera = cameras.pauseCamera;
    tutorial.topBarShift = TopBarShift();
    AddSounds(tutorial, tutorialObject);
    AddLessons(flow, tutorial, tutorialObject);
}

}  // namespace

MOMENTS_LEVEL_SCENE("L000") {
    auto& flow = AddFlow();
    const auto cameras = AddCameras(flow);
    AddTutorial(flow, cameras);
    BuildHand();
}

// "L072": the licensing office. The frame splits in two: the office in the left panel, three
// service counters under their head-up screens, clerks behind them, customers walking in from the
// two doors and out again, and Adam in the seating area seen from behind; the board view in the
// right panel, Adam's clipboard with two forms (the form with its three boxes to fill, a box to
// leave empty and two no-draw zones; the other form beside it) and his ticket "68", and his hand
// with the pen. At 68 the hand drops away, the ticket falls and turns to read 89; at 89 the board
// slides out, the office fills the frame and Adam walks up to counter 1.
//
// The counters' manager stands at the world origin, unrotated (the customers' walks also turn the
// exits into its space). The graph moves "Introduction" to "Interaction" after 2 s and "End" to
// "Exit" after 6 s, past Adam's walk. No art exists: every picture is a stand-in named after what
// it shows.
#include <memory>
#include <string>

#include "Brinvale/Constants/LayerConstants.h"
#include "Codes/Levels/L072/Audio/L072SoundControl.h"
#include "Codes/Levels/L072/Container/ViewController/AdamBodySpriteController.h"
#include "Codes/Levels/L072/Container/ViewController/FormControllers.h"
#include "Codes/Levels/L072/Container/ViewController/InServiceManager.h"
#include "Codes/Levels/L072/Container/ViewController/NoDrawZoneControllers.h"
#include "Codes/Levels/L072/L072LevelFlow.h"
#include "Codes/Levels/L072/WaitInDMVMainActorController.h"
#include "Codes/Modules/ScratchPaint/Core/ScratchShaders.h"
#include "Codes/Modules/ScratchPaint/ScratchCanvas.h"
#include "Codes/Modules/ScratchPaint/ScratchEraseProgress.h"
#include "Codes/Modules/ScratchPaint/ScratchManager.h"
#include "engine/animator/Animator.h"
#include "engine/animator/AnimatorController.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Prefab.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/PlayerHand.h"
#include "scenes/Templates/SkeletonFigure.h"
#include "scenes/Templates/ScratchSurface.h"

namespace {

using namespace Codes::Levels::L072;
using namespace Codes::Levels::L072::Container;
using namespace Codes::Levels::L072::Container::ViewController;
using namespace Scenes::Templates::BuilderNames;
using engine::AnimatedProperty;
using engine::AnimatorControllerParameterType;
namespace Scratch = Codes::Modules::ScratchPaint;

const Color kL072Ink(0.12f, 0.12f, 0.18f, 1);
// The board view: where it stands in the split and where it waits off the frame.
constexpr float kBoardSplitX = 8.9f;
// BuildBoard also creates the view at this x, so the board waits here before the split as well as
// after it. The desk behind it is 14.4 wide: its left edge stands at 32.8 here and at 1.7 in the
// split.
constexpr float kBoardEndX = 40.0f;
// The camera: centred on both panels in the split, on the office when it fills the frame.
constexpr float kCameraEndX = -7.0f;
// The counters (x of each), their line and the seating area.
constexpr float kCounterX[3] = {-12.0f, -7.0f, -2.0f};
constexpr float kCounterSlotY = -0.6f;
constexpr float kReadyLineY = -3.2f;
// The x also places the fifth waiting seat in BuildOffice, midway between the seats at -8.8 and
// -4.2, so Adam and his chair move together.
constexpr Vector3 kAdamSeat{-6.5f, -6.2f, 0};

engine::SpriteRenderer& L072Flat(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, const Color& c, int order) {
    return Scenes::Templates::PlainArea(name, parent, at, size, c, order);
}

engine::WorldText& L072Text(const std::string& name, engine::Transform* parent, const Vector3& at, const std::string& text, float size,
                            const Vector2& box, int order, const Color& color) {
    return Scenes::Templates::Label(name, parent, at, text, size, box, order, color);
}

// Stacks a flat of ink (order 24), the paper that covers it (order 25) and the scratch module on
// one centre, and returns the manager that joins them. The ink must stay directly under the paper
// in the order, since strokes only take paper away. Whatever is printed on a form uses order 40 or
// more, so it lies above the paper and no stroke removes it.
Scratch::ScratchManager& L072Canvas(const std::string& name, engine::Transform& parent, const Vector3& centre, const Vector2& units,
                                    engine::Camera* camera) {
    // Used twice, for the texture's size in pixels and for the sprite made from it, so the sprite
    // comes out at the size asked for in world units. Changing it in one place only would scale
    // the paper away from its ink.
    constexpr float ppu = 24.0f;
    // The casts drop fractions: a form of 6.4 by 10 units gives 153.6 by 240, so a texture of 153
    // by 240 pixels.
    const int w = static_cast<int>(units.x * ppu), h = static_cast<int>(units.y * ppu);
    // The ink beneath: a stroke scratches the paper away and shows it.
    L072Flat("l072_" + name + "_ink_dark_blue", &parent, centre, units, Color(0.1f, 0.15f, 0.45f, 1), 24);
    auto& surface = Place(name + "Paper", &parent, centre);
    surface.AddComponent<engine::SpriteRenderer>().SetSortingOrder(25);
    auto& module = Place(name + "Canvas", &parent, centre);
    auto& manager = Scenes::Templates::SpriteScratchSet(module, surface, camera, Codes::Modules::ScratchPaint::Core::ScratchQuality::Medium, true);
    auto paper = std::make_shared<engine::Texture2D>(w, h, engine::TextureFormat::RGBA32, false);
    paper->name = "l072_" + name + "_paper";
    // Paints cream paper with a pale blue rule on each row divisible by 24. At 24 pixels a unit
    // that is one rule per unit, ten of them on a form 240 pixels high (rows 0, 24, up to 216).
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            paper->SetPixel(x, y, y % 24 == 0 ? Color(0.75f, 0.8f, 0.9f, 1) : Color(0.98f, 0.97f, 0.93f, 1));
    paper->Apply(false);
    // The rectangle takes in the whole texture and the pivot is its middle, so the paper lies
    // centred over the ink, which is placed by its centre as well.
    manager.scratchSurfaceSprite = engine::Sprite::Create(paper, {0, 0, static_cast<float>(w), static_cast<float>(h)}, {0.5f, 0.5f}, ppu);
    auto brush = Scenes::Templates::RoundBrush("l072_pen_brush", 16);
    manager.eraseTexture = brush;
    manager.eraseTextureScale = {1.5f, 1.5f};
    return manager;
}

// Makes a child object holding one playable sound and stores the event's id in its selector. The
// pointer returned is only a link: the component belongs to the new object, so it lasts as long as
// the parent's tree does.
Codes::Modules::AudioSystem::Units::AudioPlayableWithSelectorUnit* L072Unit(engine::Transform& parent, const char* name, int id) {
    auto& go = Place(name, &parent, {0, 0, 0});
    auto& unit = go.AddComponent<Codes::Modules::AudioSystem::Units::AudioPlayableWithSelectorUnit>();
    unit.soundEventTableSelector.soundTableId = id;
    return &unit;
}

void BuildSounds() {
    auto& go = Place("L072SoundControl", nullptr, {0, 0, 0});
    auto& s = go.AddComponent<Audio::L072SoundControl>();
    auto& t = go.transform();
    s.randomDrawSoundPlay = L072Unit(t, "RandomDrawSoundPlay", SoundEvent::L072_Pen_Scratch);
    // The pen's scratching has a stop event of its own beside the one that starts it, so the two
    // ids have to be kept as a pair.
    s.randomDrawSoundStop = L072Unit(t, "RandomDrawSoundStop", SoundEvent::L072_Pen_Scratch_Stop);
    s.revealRealNumberSound = L072Unit(t, "RevealRealNumberSound", SoundEvent::L072_Ticket_Reveal);
    s.callBeepSound = L072Unit(t, "CallBeepSound", SoundEvent::L072_Call_Beep);
    s.sitDownSound = L072Unit(t, "SitDownSound", SoundEvent::L072_Adam_SitDown);
    s.standUpSound = L072Unit(t, "StandUpSound", SoundEvent::L072_Adam_StandUp);
    s.penStartDrawSound = L072Unit(t, "PenStartDrawSound", SoundEvent::L072_Pen_StartDraw);
    s.penCannotDrawSound = L072Unit(t, "PenCannotDrawSound", SoundEvent::L072_Pen_CannotDraw);
}

// Builds the screen's three states. The clips reach their targets by child name, so "CallingLight"
// and "NoOneComesSign" must match the objects placed under each screen in BuildCounters. A scale
// of 0 across hides a part and 1 shows it. Each clip sets both parts, so that nothing stays lit
// from the state before.
std::shared_ptr<engine::AnimatorController> L072ScreenController() {
    auto c = std::make_shared<engine::AnimatorController>("L072HeadupScreen");
    c->AddParameter("Calling", AnimatorControllerParameterType::Bool);
    c->AddParameter("No One Comes", AnimatorControllerParameterType::Trigger);
    auto& layer = c->AddLayer("Base Layer");
    auto idle = Scenes::Templates::Clip("L072ScreenIdle", 1.0f, true);
    idle->SetCurve("CallingLight", AnimatedProperty::LocalScaleX, {{0, 0}, {1, 0}});
    idle->SetCurve("NoOneComesSign", AnimatedProperty::LocalScaleX, {{0, 0}, {1, 0}});
    auto calling = Scenes::Templates::Clip("L072ScreenCalling", 0.6f, true);
    // One blink in a loop of 0.6 s: lit up to 0.3 s, dark from 0.31 s. The two keys 0.01 s apart
    // make the light cut out; with the keys further apart it would shrink visibly instead.
    calling->SetCurve("CallingLight", AnimatedProperty::LocalScaleX, {{0, 1}, {0.3f, 1}, {0.31f, 0}, {0.6f, 0}});
    calling->SetCurve("NoOneComesSign", AnimatedProperty::LocalScaleX, {{0, 0}, {0.6f, 0}});
    auto nobody = Scenes::Templates::Clip("L072ScreenNoOneComes", 1.5f, false);
    nobody->SetCurve("NoOneComesSign", AnimatedProperty::LocalScaleX, {{0, 1}, {1.5f, 1}});
    nobody->SetCurve("CallingLight", AnimatedProperty::LocalScaleX, {{0, 0}, {1.5f, 0}});
    auto& rest = layer.AddState("Idle", idle);
    auto& call = layer.AddState("Calling", calling);
    auto& none = layer.AddState("No One Comes", nobody);
    rest.AddTransition("Calling").If("Calling");
    call.AddTransition("Idle").IfNot("Calling");
    // A trigger from any state, so the sign can cut into a blinking call at once without passing
    // through "Idle".
    layer.AddAnyStateTransition("No One Comes").If("No One Comes");
    // The two ways out test the same flag for opposite values, so one of them is open whenever the
    // clip has run. The exit time holds the sign for its 1.5 s first; without it, a screen still
    // calling would leave the sign at once.
    none.AddTransition("Calling").If("Calling").hasExitTime = true;
    none.AddTransition("Idle").IfNot("Calling").hasExitTime = true;
    return c;
}

std::shared_ptr<engine::AnimatorController> L072ClerkController() {
    auto c = std::make_shared<engine::AnimatorController>("L072Clerk");
    c->AddParameter("Talk", AnimatorControllerParameterType::Bool);
    auto& layer = c->AddLayer("Base Layer");
    auto quiet = Scenes::Templates::Clip("L072ClerkQuiet", 1.0f, true);
    quiet->SetCurve("Mouth", AnimatedProperty::LocalScaleY, {{0, 0.3f}, {1, 0.3f}});
    auto talk = Scenes::Templates::Clip("L072ClerkTalk", 0.4f, true);
    // The mouth opens from 0.3 to full height and shuts again within 0.4 s. The last key equals
    // the first, and also the quiet clip's height, so neither the loop nor the start of talking
    // makes it jump.
    talk->SetCurve("Mouth", AnimatedProperty::LocalScaleY, {{0, 0.3f}, {0.2f, 1.0f}, {0.4f, 0.3f}});
    auto& q = layer.AddState("Quiet", quiet);
    auto& t = layer.AddState("Talk", talk);
    q.AddTransition("Talk").If("Talk");
    t.AddTransition("Quiet").IfNot("Talk");
    return c;
}

// Builds the ticket's fall. The curves move "Card", a child of the animated object, so their keys
// are offsets from wherever the ticket stands on the clipboard.
std::shared_ptr<engine::AnimatorController> L072TicketController() {
    auto c = std::make_shared<engine::AnimatorController>("L072Ticket");
    c->AddParameter("Drop", AnimatorControllerParameterType::Trigger);
    auto& layer = c->AddLayer("Base Layer");
    auto held = Scenes::Templates::Clip("L072TicketHeld", 1.0f, true);
    held->SetCurve("Card", AnimatedProperty::LocalRotationZ, {{0, 0}, {1, 0}});
    auto drop = Scenes::Templates::Clip("L072TicketDrop", 1.2f, false);
    // A short fall, so that the turned ticket stays clear of the frame's foot and the stickers shown there.
    drop->SetCurve("Card", AnimatedProperty::LocalPositionY, {{0, 0}, {0.5f, -0.6f}, {1.2f, -0.6f}});
    // The turn outlasts the fall: the card is down and a quarter round at 0.5 s, then finishes the
    // half turn on the spot by 1.2 s. It comes to rest 0.6 below its start, at -7.2 on the
    // locator, with its lower edge at -7.85.
    drop->SetCurve("Card", AnimatedProperty::LocalRotationZ, {{0, 0}, {0.5f, 90}, {1.2f, 180}});
    // Set at the clip's very end, when the half turn is complete and the number reads 89. If the
    // clip's length changes, this time has to follow it.
    drop->AddEvent(1.2f, "PlayRevealRealNumberSound");
    auto& h = layer.AddState("Held", held);
    (void)h;
    // No transition leads out of this state, so the ticket stays turned once it has dropped.
    layer.AddState("Drop", drop);
    layer.AddAnyStateTransition("Drop").If("Drop");
    return c;
}

void BuildOffice(engine::Transform* office) {
    L072Flat("l072_office_wall_pale_green", office, {-8.0f, 3.0f, 2}, {40, 14}, Color(0.82f, 0.88f, 0.8f, 1), -80);
    // The floor reaches up to -2.5 and the wall down to -4, so they overlap. The floor's higher
    // order wins there, which puts the visible edge between them at -2.5.
    L072Flat("l072_office_floor_tiles_grey", office, {-8.0f, -6.5f, 2}, {40, 8}, Color(0.72f, 0.72f, 0.7f, 1), -79);
    L072Flat("l072_office_sign_blue", office, {-18.0f, 4.2f, 1}, {4.5f, 1.4f}, Color(0.2f, 0.35f, 0.7f, 1), -70);
    L072Text("OfficeSign", office, {-18.0f, 4.2f, 0}, "LICENSES", 5.0f, {4.2f, 1.0f}, -69, Color(1, 1, 1, 1));
    // The doors the customers come and go by.
    L072Flat("l072_office_door_left_brown", office, {-19.5f, -1.0f, 1}, {2.6f, 5.0f}, Color(0.55f, 0.4f, 0.28f, 1), -75);
    // The doors' x values, -19.5 and 3.5, are repeated in the out slots of BuildCounters. Move
    // both together, or the customers will leave through the wall.
    L072Flat("l072_office_door_right_brown", office, {3.5f, -1.0f, 1}, {2.6f, 5.0f}, Color(0.55f, 0.4f, 0.28f, 1), -75);
    // The seats of the waiting area, in front.
    for (float x : {-11.0f, -8.8f, -4.2f, -2.0f})
        L072Flat("l072_waiting_seat_orange", office, {x, -7.0f, 0}, {1.9f, 1.4f}, Color(0.9f, 0.55f, 0.25f, 1), 20);
    L072Flat("l072_waiting_seat_orange", office, {kAdamSeat.x, -7.0f, 0}, {1.9f, 1.4f}, Color(0.9f, 0.55f, 0.25f, 1), 20);
}

// Builds the three counters and fills the manager's lists. The lists are parallel: each turn of
// the loop adds exactly one entry to each per-counter list, so index i means the same counter in
// all of them and in its screen's screenIndex. A new per-counter list needs its entry in the loop
// too.
void BuildCounters(engine::Transform* office) {
    auto& managerObject = Place("InServiceManager", nullptr, {0, 0, 0});
    auto& manager = managerObject.AddComponent<InServiceManager>();
    manager.readyToGetInSlotYRef = &Place("ReadyToGetInLine", &managerObject.transform(), {0, kReadyLineY, 0}).transform();
    manager.outSlots = {&Place("OutSlotLeft", &managerObject.transform(), {-19.5f, -3.0f, 0}).transform(),
                        &Place("OutSlotRight", &managerObject.transform(), {3.5f, -3.0f, 0}).transform()};
    for (int i = 0; i < 3; ++i) {
        const float x = kCounterX[i];
        const std::string n = std::to_string(i);
        // The slots hang from the manager while the desks hang from the office. They line up
        // because both parents stand at the origin.
        manager.counterSlots.push_back(&Place("CounterSlot" + n, &managerObject.transform(), {x, kCounterSlotY, 0}).transform());
        // The counter's desk, the clerk behind it and the screen above.
        L072Flat("l072_counter_desk_wood", office, {x, 0.2f, 0}, {4.2f, 1.6f}, Color(0.6f, 0.45f, 0.3f, 1), -10);
        L072Flat("l072_counter_window_glass", office, {x, 2.3f, 0.5f}, {4.2f, 2.6f}, Color(0.75f, 0.85f, 0.9f, 1), -30);
        auto& clerkObject = Place("Clerk" + n, office, {x, 2.0f, 0});
        L072Flat("l072_clerk_body_navy", &clerkObject.transform(), {0, 0, 0}, {1.4f, 1.8f}, Color(0.2f, 0.25f, 0.45f, 1), -25);
        L072Flat("l072_clerk_face_skin", &clerkObject.transform(), {0, 1.2f, 0}, {0.9f, 0.9f}, Color(0.95f, 0.8f, 0.66f, 1), -24);
        // An empty holder named for the clerk's clips. They scale the holder, and the red picture
        // under it keeps a size of its own: 0.15 high with the mouth open, 0.045 at the resting
        // scale of 0.3.
        auto& mouth = Place("Mouth", &clerkObject.transform(), {0, 1.0f, 0});
        L072Flat("l072_clerk_mouth_red", &mouth.transform(), {0, 0, 0}, {0.35f, 0.15f}, Color(0.7f, 0.2f, 0.2f, 1), -23);
        auto& clerkAnimator = clerkObject.AddComponent<engine::Animator>();
        clerkAnimator.SetController(L072ClerkController());
        // An empty marker, with nothing to see: it gives the screen controller the clerk's pose
        // for calling, 0.4 to the right, 0.2 up and tilted by 12 degrees.
        auto& callingPose = Place("ClerkCallingPose" + n, office, {x + 0.4f, 2.2f, 0});
        callingPose.transform().SetLocalEulerAngles({0, 0, 12});
        auto& talk = Place("TalkingEffect" + n, office, {x + 1.2f, 3.4f, 0});
        L072Flat("l072_clerk_talk_bubble_white", &talk.transform(), {0, 0, 0}, {1.0f, 0.6f}, Color(1, 1, 1, 1), -22);
        L072Text("TalkDots", &talk.transform(), {0, 0, 0}, "...", 4.0f, {0.9f, 0.5f}, -21, kL072Ink);
        // The bubble starts hidden; the screen controller is handed its transform below as the
        // talking effect.
        talk.SetActive(false);
        auto& screenObject = Place("HeadupScreen" + n, office, {x, 4.8f, 0});
        L072Flat("l072_headup_screen_black", &screenObject.transform(), {0, 0, 0}, {2.6f, 1.5f}, Color(0.08f, 0.08f, 0.1f, 1), -20);
        // The screen is 1.5 high, so its edges lie 0.75 from its middle. The light fills -1.025 to
        // -0.775 and the sign 0.775 to 1.125, so both sit just outside the screen and never cover
        // the number.
        auto& light = Place("CallingLight", &screenObject.transform(), {0, -0.9f, 0});
        L072Flat("l072_headup_calling_light_yellow", &light.transform(), {0, 0, 0}, {2.6f, 0.25f}, Color(1.0f, 0.85f, 0.2f, 1), -19);
        auto& sign = Place("NoOneComesSign", &screenObject.transform(), {0, 0.95f, 0});
        L072Flat("l072_headup_no_one_red", &sign.transform(), {0, 0, 0}, {2.6f, 0.35f}, Color(0.85f, 0.2f, 0.2f, 1), -19);
        // Before its first call each screen shows the number it called last (58 is the last of all).
        auto& number = L072Text("CurrentNumber", &screenObject.transform(), {0, 0, 0}, std::to_string(56 + i), 9.0f, {2.4f, 1.3f}, -18, Color(1.0f, 0.3f, 0.2f, 1));
        auto& screenAnimator = screenObject.AddComponent<engine::Animator>();
        screenAnimator.SetController(L072ScreenController());
        auto& screen = screenObject.AddComponent<HeadupScreenViewController>();
        screen.currentNumber = &number;
        screen.clerk = &clerkObject.transform();
        screen.clerkCallingPositionReference = &callingPose.transform();
        screen.talkingEffect = &talk.transform();
        screen.clerkAnimator = &clerkAnimator;
        screen.screenIndex = i;
        // No customer stands at any counter yet; the null keeps the place, so this list is as long
        // as the others.
        manager.customers.emplace_back(nullptr);
        manager.countersTimeMin.push_back(2.0f);
        manager.countersTimeMax.push_back(4.0f);
        // The first limit lies inside the range of 2 to 4. Against it the clocks below start at
        // 3.0, 1.5 and 0 for counters 0, 1 and 2, so counter 0 begins level with its limit and the
        // others 1.5 s apart behind it.
        manager.countersTimeLimit.push_back(3.0f);
        // The counters begin a little apart, so their calls come one by one.
        manager.countersTimeCurrent.push_back(1.5f * static_cast<float>(2 - i));
        manager.counterStatusList.push_back(CounterStatus::Calling);
        manager.willCounterHaveCustomer.push_back(true);
    }
    constexpr const char* kTemplate = "L072Customer";
    // The template is registered under its name only if it is not there yet, so building the scene
    // again reuses the first one. The builder captures nothing, so it holds no link to objects of
    // the scene that registered it.
    manager.customerInServiceTemplate = engine::Prefab::Find(kTemplate);
    if (!manager.customerInServiceTemplate)
        manager.customerInServiceTemplate = engine::Prefab::Register(kTemplate, [](engine::GameObject& root) {
            auto& customer = root.AddComponent<Gameplay::CustomerInServiceControl>();
            auto* spine = Scenes::Templates::SkeletonFigure<Codes::Levels::Common::Characters::Spine::SpineBaseController>(
                root, {.level = "L072", .skeleton = "DMVCustomer_SkeletonData", .skin = "Bypasser_Female_Normal0_Back", .sortingOrder = 0,
                       .scale = 2.0f, .clip = "Idle_Back", .configKey = nullptr});
            customer.spineBaseController = spine;
            // The figure may come back null, and reading its skeleton would then fail, so the
            // renderer is only linked when there is one.
            if (spine) customer.meshRenderer = spine->skeletonAnimation.get();
            // Unlike the skin the figure is built with, these names carry no "_Back" ending. Keep
            // new entries in the same form.
            customer.skinList = {"Bypasser_Female_Normal0", "Bypasser_Male_Normal1", "Bypasser_Female_Normal2"};
        });
}

// Adam is drawn at order 30, over the seats at 20, while the customers at 0 pass behind both. This
// is what makes him sit in the foreground with his back to us.
void BuildAdam(engine::Transform* office) {
    auto& adam = Place("AdamBody", office, kAdamSeat);
    auto* spine = Scenes::Templates::SkeletonFigure<Codes::Levels::Common::Characters::Spine::SpineBaseController>(
        adam, {.level = "L072", .skeleton = "AdamDMV_SkeletonData", .skin = "Adam_Adult_DMVBoard_Back", .sortingOrder = 30, .scale = 2.0f,
               .clip = "Sit_Idle_Back", .configKey = nullptr});
    auto& body = adam.AddComponent<AdamBodySpriteController>();
    body.adamSitSpineController = spine;
    // He walks up to counter 1, which waits for him.
    body.adamFinalMoveTarget = &Place("AdamFinalMoveTarget", office, {kCounterX[1], kCounterSlotY - 0.4f, 0}).transform();
}

// Carries what BuildBoard made over to BuildHand, which needs the ticket's animator. The pointers
// own nothing; the objects belong to the scene.
struct L072Board {
    engine::Transform* locator = nullptr;
    engine::Animator* ticket = nullptr;
};

// The form to fill, at the left: the items the end-of-level check reads in a row under the title,
// below them three boxes to draw in and one to leave empty (the first clear of the items' words),
// two no-draw zones.
void BuildApplicationForm(engine::Transform* lt, engine::Camera* camera) {
    // Each form is 6.4 wide and they stand at -3.4 and 3.4, which leaves a gap of 0.4 between them
    // and 0.4 of board outside each.
    auto& formObject = Place("Form", lt, {-3.4f, -1.4f, 0});
    auto* ft = &formObject.transform();
    auto& formInk = L072Canvas("Form", *ft, {0, 0, 0}, {6.4f, 10.0f}, camera);
    formObject.AddComponent<ClipBoardDrawingController>().scratchManager = &formInk;
    L072Text("FormTitle", ft, {0, 4.2f, 0}, "APPLICATION", 5.0f, {6.0f, 0.8f}, 40, kL072Ink);
    // The boxes are 0.9 high and 1.6 apart, so 0.7 of paper lies between them. The top one ends at
    // 2.35, under the items' words, which end at 2.5; the lowest ends at -3.35, above the stamp
    // zone, which begins at -3.8.
    const struct {
        const char* name;
        float y;
        EFormBoxType type;
    } boxes[] = {{"BoxA", 1.9f, EFormBoxType::RequireDraw}, {"BoxB", 0.3f, EFormBoxType::RequireDraw},
                 {"BoxC", -1.3f, EFormBoxType::RequireDraw}, {"BoxNoDraw", -2.9f, EFormBoxType::RequireNoDraw}};
    for (const auto& b : boxes) {
        L072Text(std::string(b.name) + "Label", ft, {-1.6f, b.y, 0}, b.type == EFormBoxType::RequireDraw ? "Sign here" : "Office only", 3.5f,
                 {2.8f, 0.6f}, 40, kL072Ink);
        // The box covers x from 0.5 to 2.7, well clear of the margin zone, which ends at -2.65, so
        // drawing inside a box does not touch a forbidden area.
        auto& boxObject = Place(b.name, ft, {1.6f, b.y, 0});
        L072Flat(b.type == EFormBoxType::RequireDraw ? "l072_form_box_outline_blue" : "l072_form_box_office_grey", &boxObject.transform(), {0, 0, 0},
                 {2.2f, 0.9f}, b.type == EFormBoxType::RequireDraw ? Color(0.55f, 0.7f, 0.95f, 0.6f) : Color(0.6f, 0.6f, 0.6f, 0.6f), 41);
        auto& trigger = boxObject.AddComponent<engine::BoxCollider2D>();
        // The same size as the coloured outline, so the area that answers the pen is the one the
        // player sees. Change both together.
        trigger.SetSize({2.2f, 0.9f});
        trigger.SetIsTrigger(true);
        auto& box = boxObject.AddComponent<FormBoxController>();
        box.trigger = &trigger;
        box.boxType = b.type;
        box.weight = 1;
    }
    const struct {
        const char* name;
        Vector3 at;
    } zones[] = {{"NoDrawZoneStamp", {0, -4.3f, 0}}, {"NoDrawZoneMargin", {-2.9f, 0, 0}}};
    for (const auto& z : zones) {
        auto& zone = Place(z.name, ft, z.at);
        // The shape is chosen by height: the stamp zone at -4.3 lies below -4 and becomes a wide
        // strip of 6 by 1, the margin at 0 a tall one of 0.5 by 7. Moving the stamp zone up past
        // -4 would turn it into the tall shape.
        const Vector2 size = z.at.y < -4.0f ? Vector2{6.0f, 1.0f} : Vector2{0.5f, 7.0f};
        L072Flat("l072_form_no_draw_hatch_red", &zone.transform(), {0, 0, 0}, size, Color(0.9f, 0.4f, 0.4f, 0.45f), 41);
        auto& collider = zone.AddComponent<engine::BoxCollider2D>();
        collider.SetSize(size);
        collider.SetIsTrigger(true);
        zone.AddComponent<NoDrawZoneSingleController>();
    }
    // The form items the end-of-level check reads: two pairs of alternatives and one unpaired.
    // Each square has its word printed under it.
    const struct {
        const char* name;
        // Items with the same index are alternatives to each other, such as Yes and No with 0; -1
        // marks an item that has no partner.
        int pair;
        Vector3 at;
        const char* word;
    } items[] = {{"FormItemYes", 0, {-2.2f, 3.3f, 0}, "Yes"}, {"FormItemNo", 0, {-1.2f, 3.3f, 0}, "No"}, {"FormItemCar", 1, {0.2f, 3.3f, 0}, "Car"},
                 {"FormItemBike", 1, {1.2f, 3.3f, 0}, "Bike"}, {"FormItemDate", -1, {2.4f, 3.3f, 0}, "Date"}};
    for (const auto& it : items) {
        auto& itemObject = Place(it.name, ft, it.at);
        L072Flat("l072_form_tick_square_white", &itemObject.transform(), {0, 0, 0}, {0.7f, 0.7f}, Color(1, 1, 1, 1), 41);
        // The words' boxes are 1.0 wide and the two items of a pair stand 1.0 apart, so the boxes
        // just meet. A longer word needs the items moved apart.
        L072Text(std::string(it.name) + "Word", &itemObject.transform(), {0, -0.6f, 0}, it.word, 2.6f, {1.0f, 0.4f}, 40, kL072Ink);
        auto& tick = itemObject.AddComponent<engine::BoxCollider2D>();
        tick.SetSize({0.7f, 0.7f});
        tick.SetIsTrigger(true);
        auto& item = itemObject.AddComponent<Interaction::FormInteractableItem>();
        item.pairIndex = it.pair;
        item.tickTrigger = &tick;
    }
}

// The other form, at the right: the one to scribble on.
void BuildOtherForm(engine::Transform* lt, engine::Camera* camera) {
    auto& otherObject = Place("OtherForm", lt, {3.4f, -1.4f, 0});
    auto* ot = &otherObject.transform();
    auto& otherInk = L072Canvas("OtherForm", *ot, {0, 0, 0}, {6.4f, 10.0f}, camera);
    otherObject.AddComponent<ClipBoardDrawingController>().scratchManager = &otherInk;
    auto& checker = otherObject.AddComponent<OtherFormProgressCheckerController>();
    // The same canvas as the drawing controller above, so the progress is read from the very paper
    // the pen marks.
    checker.scratchManager = &otherInk;
    checker.drawThreshold = 0.1f;
    // The other form's outline, for aiming at it (nothing answers its contacts).
    auto& otherArea = otherObject.AddComponent<engine::BoxCollider2D>();
    otherArea.SetSize({6.4f, 10.0f});
    otherArea.SetIsTrigger(true);
    L072Text("OtherFormTitle", ot, {0, 4.2f, 0}, "NOTES", 5.0f, {6.0f, 0.8f}, 40, kL072Ink);
}

L072Board BuildBoard(L072LevelFlow& flow, engine::Camera* camera) {
    auto& view = Place("BoardView", nullptr, {kBoardEndX, 0, 0});
    auto* vt = &view.transform();
    // Order 10 puts the desk in front of the office and its customers (order 0). In the split it
    // therefore hides the right door, at 2.2 to 4.8, and anyone walking out there.
    L072Flat("l072_board_view_desk_brown", vt, {0, 0, 0}, {14.4f, 18.0f}, Color(0.45f, 0.33f, 0.24f, 1), 10);
    // Two levels, because two things move the board: the cutscene slides the view, and the flow
    // shifts this locator within it. Each sets its own transform, so neither overwrites the other.
    auto& locator = Place("BoardLocator", vt, {0, 0, 0});
    auto* lt = &locator.transform();
    L072Flat("l072_clipboard_board_tan", lt, {0, -1.2f, 0}, {14.0f, 11.6f}, Color(0.78f, 0.62f, 0.42f, 1), 20);
    L072Flat("l072_clipboard_clip_silver", lt, {0, 4.7f, 0}, {3.0f, 0.8f}, Color(0.75f, 0.76f, 0.8f, 1), 30);
    BuildApplicationForm(lt, camera);
    BuildOtherForm(lt, camera);
    Place("NoDrawZoneMaster", nullptr, {0, 0, 0}).AddComponent<NoDrawZoneMasterController>();
    // Adam's ticket at the clipboard's foot: "68" upside down reads "89".
    auto& ticketObject = Place("Ticket", lt, {0, -6.6f, 0});
    auto& card = Place("Card", &ticketObject.transform(), {0, 0, 0});
    L072Flat("l072_ticket_paper_pink", &card.transform(), {0, 0, 0}, {2.4f, 1.3f}, Color(1.0f, 0.8f, 0.85f, 1), 45);
    L072Text("TicketNumber", &card.transform(), {0, 0, 0}, "68", 9.0f, {2.2f, 1.2f}, 46, kL072Ink);
    auto& ticketAnimator = ticketObject.AddComponent<engine::Animator>();
    ticketAnimator.SetController(L072TicketController());
    // Sits on the same object as the ticket's animator, whose drop clip raises the reveal sound's
    // event by name.
    ticketObject.AddComponent<Audio::L072AnimationSounds>();
    flow.cutsceneControl.cutscene2 = vt;
    flow.cutsceneControl.cutscene2SplitX = kBoardSplitX;
    flow.cutsceneControl.cutscene2EndX = kBoardEndX;
    flow.cutscene2Locator = lt;
    // The signs are opposite to the sides: 0.5 brings the left form's centre from -3.4 to -2.9,
    // and -0.5 brings the right one's from 3.4 to 2.9, so either way the form in use moves towards
    // the middle.
    flow.locatorLeftX = 0.5f;
    flow.locatorRightX = -0.5f;
    flow.locatorStandUpX = 0.0f;
    return {lt, &ticketAnimator};
}

void BuildHand(const L072Board& board) {
    auto& handObject = Place("AdamWritingHand", nullptr, {11.0f, -3.0f, 0});
    auto hand = Scenes::Templates::PlayerHand(handObject, {.tipRadius = 0.2f, .moveSpeed = 300.0f});
    auto* ht = &handObject.transform();
    const Color skin(0.98f, 0.8f, 0.65f, 1);
    // The arm carries the hand, and the hand carries the pen point, so turning either one swings
    // the pen with it. Orders from 100 up keep all of it above the forms and the ticket.
    auto& arm = Place("RightArm", ht, {0, 0, 0});
    L072Flat("l072_hand_sleeve_grey", &arm.transform(), {0.9f, -2.4f, 0}, {1.4f, 2.6f}, Color(0.45f, 0.5f, 0.58f, 1), 100);
    auto& handPivot = Place("RightHand", &arm.transform(), {0.4f, -0.8f, 0});
    L072Flat("l072_hand_palm_skin", &handPivot.transform(), {0.3f, 0.1f, 0}, {1.4f, 1.2f}, skin, 101);
    L072Flat("l072_pen_body_blue", &handPivot.transform(), {-0.2f, 0.6f, 0}, {0.22f, 1.4f}, Color(0.15f, 0.3f, 0.8f, 1), 102);
    // The pivot's offset (0.4, -0.8) and this one cancel out, so with nothing turned the pen's
    // point lies exactly on the hand object's own position. The ranges set below thus describe
    // where the point can go; moving one offset alone would shift it off them.
    auto& pen = Place("PenPoint", &handPivot.transform(), {-0.4f, 0.8f, 0});
    pen.SetLayer(Brinvale::Constants::LayerId::Player);
    // Its trigger rides on the hand's body.
    auto& penTrigger = pen.AddComponent<engine::CircleCollider2D>();
    penTrigger.SetRadius(0.15f);
    penTrigger.SetIsTrigger(true);
    pen.AddComponent<FormFillerController>().drawTrigger = &penTrigger;
    auto& actor = handObject.AddComponent<WaitInDMVMainActorController>();
    actor.inputController = &hand.input;
    actor.moverController = &hand.mover;
    actor.interactableActor = &hand.interactor;
    actor.ticketAnimator = board.ticket;
    actor.penPoint = &pen.transform();
    actor.rightHand = &handPivot.transform();
    actor.rightArm = &arm.transform();
    // In the split the left form is centred at x 5.5 and the other at 12.3. The range takes in the
    // leftmost tick square, centred at 3.3, and most of the right form.
    actor.screenXRange = {3.0f, 14.5f};
    actor.leftScreenRangeY = {-6.5f, 4.0f};
    actor.rightScreenRangeY = {-6.5f, 4.0f};
    // Copied from the left range, so it has to come after that is set. The two sides have equal
    // ranges at present, but the hand starts with the left one's.
    actor.screenYRange = actor.leftScreenRangeY;
    actor.boardViewTriggerRangeX = {6.0f, 12.5f};
    // The y lies far below -6.5, the lowest the hand can reach while writing, so the arm leaves
    // the board altogether.
    actor.armMovePositionOnCall = {10.0f, -13.0f};
    actor.handRotationAmountOnDraw = 20.0f;
    // Both ends on one side of 0: the angle runs between them the short way.
    actor.armRotationRangeZ = {2.0f, 18.0f};
    // The same numbers as screenXRange, so the arm's turn is spread over the hand's whole reach.
    // If one range changes, change the other.
    actor.armPositionRangeX = {3.0f, 14.5f};
    actor.achievementDelay = 2.0f;
}

// Builds the scene in an order that matters: the flow comes first, because the page and the board
// write into it; the page gives the camera that both canvases need; and the board gives the ticket
// that the hand needs.
void BuildL072() {
    auto& flowObject = engine::GameObject::Create("L072LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = 2.0f, .endToExit = 6.0f});
    auto& flow = flowObject.AddComponent<L072LevelFlow>();
    // The last sticker is the do-nothing one.
    Scenes::Templates::ConfigureLevelFlow(flow, {"L072_A0", "L072_A1", "L072_A2", "L072_A3"});
    // The lambdas refer to the flow component itself, which lives on its scene object, so they
    // stay valid after this function returns.
    Scenes::Templates::BindStateEvent(flow, "Interaction", [&flow] { flow.OnEnterInteractionState(); });
    Scenes::Templates::BindStateEvent(flow, "End", [&flow] { flow.EnterEndState(); });

    auto rig = Scenes::Templates::AddOnePanelPage(flow, Color(0.9f, 0.9f, 0.86f, 1));
    // The camera looks at the office alone until the split, and again once Adam's number is called.
    rig.camera->transform().SetLocalPosition({kCameraEndX, 0, -10});
    // The cutscene moves this camera between the two x values below. It already stands at the end
    // value, so the first view of the office and the last are framed alike.
    flow.cutsceneControl.activeShootingCamera = &rig.camera->transform();
    flow.cutsceneControl.activeCameraSplitX = 0.0f;
    flow.cutsceneControl.activeCameraEndX = kCameraEndX;

    BuildSounds();
    // Stands at the origin like the counters' manager, and has to stay there: the slots are the
    // manager's children and would no longer match the desks.
    auto& officeObject = Place("Office", nullptr, {0, 0, 0});
    BuildOffice(&officeObject.transform());
    BuildCounters(&officeObject.transform());
    BuildAdam(&officeObject.transform());
    const auto board = BuildBoard(flow, rig.camera);
    BuildHand(board);
}

}  // namespace

// BuildL072 is local to this file through the unnamed namespace, so this entry is the way the rest
// of the program reaches it.
MOMENTS_LEVEL_SCENE("L072") { BuildL072(); }

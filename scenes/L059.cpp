// "L059": the conveyor-belt sushi bar. Adam sits at the belt beside Vickey (at his left); two more
// guests sit further right. Plates of sushi travel right to left under the diners on the belt's
// near run and come back on its far run; the spawner at the right end puts sushi on the passing
// plates and, at its timed moments, the special sushi. The player turns Adam to Vickey (left) and
// back to the belt (right); facing her he answers her questions with the answer carousel (up,
// down, interact).
//
// The flow runs the five level states: the graph moves "Introduction" to "Interaction" after 1 s,
// "Interaction" to "End" when a plate holding the end final sushi (the 60 s special) reaches
// "AdamPlace" before Adam, or after 120 s of "Interaction", and "End" to "Exit" after 3 s: no code
// of the level ends it. "Interaction"'s enter event is bound to the flow's OnEnterInteractionState.
//
// Layout: see scenes/L059/L059Scene.h. No art exists: the props and the pictures are plain
// shapes named after what they show.
#include <memory>
#include <string>
#include <vector>

#include "Brinvale/Constants/LayerConstants.h"
#include "Brinvale/Constants/SortingLayerConstants.h"
#include "Codes/Levels/Common/IdleScaleControl.h"
#include "Codes/Levels/L059/Container/ViewController/VickeyQuestionController.h"
#include "Codes/Levels/L059/Gameplay/SushiBelt.h"
#include "Codes/Levels/L059/L059LevelFlow.h"
#include "Codes/Levels/L059/WaitSushiMainActorController.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/FStateMachine/FiniteStateMachineOwner.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/graph/Tasks.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "scenes/L059/L059Scene.h"
#include "scenes/L059/PictureCaption.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/MangaBubble.h"

namespace {

using namespace Codes::Levels::L059;
using namespace Codes::Levels::L059::Container;
using namespace Codes::Levels::L059::Gameplay;
using namespace Scenes::L059;
using namespace Scenes::Templates::BuilderNames;
namespace Layer = Brinvale::Constants;
using Codes::Levels::Common::IdleScaleControl;
using Codes::Levels::Common::Bubbles::BaseMangaBubble;

constexpr const char* kBack = Layer::SortingLayerName::Background;
constexpr const char* kMid = Layer::SortingLayerName::Middle;
const Color kInk(0.12f, 0.1f, 0.12f, 1);
const Color kSkin(0.96f, 0.8f, 0.66f, 1);

engine::SpriteRenderer& L059Prop(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, const Color& color,
                                 int order, const char* layer = kMid) {
    return Scenes::Templates::PlainArea(name, parent, at, size, color, order, layer);
}

engine::BoxCollider2D& L059Trigger(engine::GameObject& go, const Vector2& size) {
    auto& box = go.AddComponent<engine::BoxCollider2D>();
    box.SetIsTrigger(true);
    box.SetSize(size);
    return box;
}

// ---------------------------------------------------------------- sushi and plates

std::shared_ptr<engine::Prefab> EmptyPlateTemplate(const std::string& kind, const Color& rim) {
    const std::string name = "L059/EmptyPlate_" + kind;
    if (auto found = engine::Prefab::Find(name)) return found;
    return engine::Prefab::Register(name, [kind, rim](engine::GameObject& root) {
        L059Prop("l059_empty_plate_" + kind, &root.transform(), {0, 0, 0}, {1.2f, 0.3f}, rim, 30);
    });
}

// A sushi template: a plate-top piece of `color` (a special one taller, with a gold band).
SushiTemplate L059Sushi(const std::string& kind, int id, SushiType type, bool final, const Color& color, const Color& rim) {
    const std::string name = "L059/Sushi_" + kind;
    auto prefab = engine::Prefab::Find(name);
    if (!prefab)
        prefab = engine::Prefab::Register(name, [kind, type, color](engine::GameObject& root) {
            const bool special = type == SushiType::Special;
            L059Prop("l059_sushi_rice_white", &root.transform(), {0, 0.3f, 0}, {0.9f, 0.35f}, Color(0.97f, 0.97f, 0.95f, 1), 22);
            L059Prop("l059_sushi_" + kind, &root.transform(), {0, special ? 0.62f : 0.55f, 0}, {1.0f, special ? 0.45f : 0.25f}, color, 23);
            if (special) L059Prop("l059_special_sushi_band_gold", &root.transform(), {0, 0.3f, 0}, {0.3f, 0.37f}, Color(0.95f, 0.8f, 0.2f, 1), 24);
        });
    return {prefab, {id, type, final, false, EmptyPlateTemplate(kind, rim)}};
}

struct Menu {
    SushiTemplate n1, n2, s10, s11, s12;
};

Menu BuildMenu() {
    return {L059Sushi("salmon", 1, SushiType::Normal, false, Color(0.98f, 0.55f, 0.35f, 1), Color(0.3f, 0.5f, 0.9f, 1)),
            L059Sushi("cucumber_roll", 2, SushiType::Normal, false, Color(0.3f, 0.7f, 0.3f, 1), Color(0.85f, 0.3f, 0.3f, 1)),
            L059Sushi("golden_tuna_final", 10, SushiType::Special, true, Color(0.8f, 0.15f, 0.25f, 1), Color(0.95f, 0.8f, 0.2f, 1)),
            L059Sushi("sea_urchin", 11, SushiType::Special, false, Color(0.95f, 0.7f, 0.15f, 1), Color(0.2f, 0.2f, 0.25f, 1)),
            L059Sushi("eel_final", 12, SushiType::Special, true, Color(0.45f, 0.25f, 0.12f, 1), Color(0.95f, 0.8f, 0.2f, 1))};
}

// ---------------------------------------------------------------- the room and the belt

void BuildRoom() {
    auto& room = engine::GameObject::Create("SushiBar");
    auto* t = &room.transform();
    // A shade deeper than the page around the frame, so the wall never reads as bare page where
    // it shows as a thin strip along the frame's edge (above the curtain in Vickey's view).
    L059Prop("l059_wall_cream", t, {0, 4, 0}, {80, 30}, Color(0.94f, 0.86f, 0.72f, 1), -60, kBack);
    L059Prop("l059_noren_curtain_pale_blue", t, {0, 7.6f, 0}, {40, 1.6f}, Color(0.78f, 0.84f, 0.96f, 1), -58, kBack);
    for (int i = 0; i < 5; ++i)
        L059Prop("l059_lantern_red", t, {-12.0f + 6.0f * static_cast<float>(i), 5.6f, 0}, {1.0f, 1.4f}, Color(0.85f, 0.2f, 0.15f, 1), -57, kBack);
    L059Prop("l059_counter_wood", t, {0, -4.6f, 0}, {80, 6.0f}, Color(0.72f, 0.52f, 0.32f, 1), -50, kBack);
    L059Prop("l059_floor_dark_wood", t, {0, -12.0f, 0}, {80, 9.0f}, Color(0.4f, 0.28f, 0.2f, 1), -51, kBack);
    L059Prop("l059_belt_near_run_steel", t, {0, kBeltNearY - 0.1f, 0}, {kBeltRightX - kBeltLeftX + 1.6f, 1.0f}, Color(0.62f, 0.64f, 0.68f, 1), -40);
    L059Prop("l059_belt_far_run_steel", t, {0, kBeltFarY - 0.1f, 0}, {kBeltRightX - kBeltLeftX + 1.6f, 1.0f}, Color(0.62f, 0.64f, 0.68f, 1), -40);
    Scenes::Templates::Label("BarSign", t, {9.5f, 6.0f, 0}, "SUSHI", 9.0f, {6.0f, 2.0f}, -56, Color(0.6f, 0.1f, 0.12f, 1)).SetSortingLayerName(kBack);
}

std::vector<SushiSlot*> BuildBelt(engine::GameObject*& trackOut) {
    auto& track = engine::GameObject::Create("SushiTrack");
    trackOut = &track;
    auto& mover = track.AddComponent<SushiBeltMover>();
    mover.leftX = kBeltLeftX;
    mover.rightX = kBeltRightX;
    mover.frontY = kBeltNearY;
    mover.backY = kBeltFarY;
    mover.speed = kBeltSpeed;
    std::vector<SushiSlot*> slots;
    for (int i = 0; i < kSlotCount; ++i) {
        auto& slot = Place("Slot_" + std::to_string(i), &track.transform(), {kBeltRightX, kBeltNearY, 0});
        auto& body = slot.AddComponent<engine::Rigidbody2D>();
        body.SetBodyType(engine::RigidbodyType2D::Kinematic);
        L059Trigger(slot, {1.2f, 0.6f});
        L059Prop("l059_belt_plate_white", &slot.transform(), {0, 0.05f, 0}, {1.4f, 0.3f}, Color(0.98f, 0.98f, 0.98f, 1), 20);
        slots.push_back(&slot.AddComponent<SushiSlot>());
        mover.slots.emplace_back(&slot.transform());
    }
    return slots;
}

void BuildSpawner(engine::Transform& track, const Menu& menu) {
    auto& go = Place("SushiSpawner", nullptr, {kSpawnerX, kBeltNearY, 0});
    L059Trigger(go, {0.4f, 1.2f});
    L059Prop("l059_chef_hatch_dark", &go.transform(), {0, 1.6f, 0}, {2.2f, 2.4f}, Color(0.25f, 0.2f, 0.2f, 1), -30);
    Scenes::Templates::Label("ChefHatchText", &go.transform(), {0, 1.6f, 0}, "KITCHEN", 4.0f, {2.2f, 1.0f}, -29, Color(0.95f, 0.9f, 0.8f, 1))
        .SetSortingLayerName(kMid);
    auto& spawner = go.AddComponent<SushiSpawner>();
    spawner.sushiPrefab = {menu.n1, menu.n2, menu.s10, menu.s11, menu.s12};
    spawner.sushiTrack = &track;
}

PlatePile& Pile(const std::string& owner, engine::Transform* parent, const Vector3& at) {
    auto& root = Place(owner + "PlatePile", parent, at);
    auto& pile = root.AddComponent<PlatePile>();
    pile.platePileRoot = &root.transform();
    return pile;
}

// A diner's body picture for one state: a torso of `shirt`, a head, and arms reaching out over
// the belt when `reaching`, chopsticks to the mouth when `eating`.
engine::Transform& DinerBody(const std::string& name, engine::Transform* parent, const Color& shirt, bool reaching, bool eating) {
    auto& body = Place(name, parent, {0, 0, 0});
    L059Prop("l059_" + name + "_torso", &body.transform(), {0, 1.0f, 0}, {1.8f, 2.2f}, shirt, 10);
    L059Prop("l059_" + name + "_head", &body.transform(), {0, 2.7f, 0}, {1.2f, 1.2f}, kSkin, 11);
    if (reaching) L059Prop("l059_" + name + "_arm_reaching", &body.transform(), {0.2f, -0.6f, 0}, {0.35f, 2.2f}, kSkin, 12);
    if (eating) L059Prop("l059_" + name + "_chopsticks", &body.transform(), {0.55f, 2.3f, 0}, {0.1f, 1.1f}, Color(0.55f, 0.35f, 0.15f, 1), 13);
    return body.transform();
}

void BuildGuests() {
    const Color shirts[] = {Color(0.35f, 0.6f, 0.35f, 1), Color(0.55f, 0.4f, 0.7f, 1)};
    for (int g = 0; g < 2; ++g) {
        const std::string name = "Guest" + std::to_string(g + 1);
        auto& go = Place(name, nullptr, {kGuestXs[g], kSeatY, 0});
        auto& trigger = Place(name + "Reach", &go.transform(), {0, kBeltNearY - kSeatY, 0});
        L059Trigger(trigger, {1.0f, 1.2f});
        auto& guest = trigger.AddComponent<GuestInSushiTrack>();
        const char* states[] = {"idle", "reach", "eat"};
        for (int s = 0; s < 3; ++s) {
            auto& b = DinerBody(name + "_" + states[s], &go.transform(), shirts[g], s == 1, s == 2);
            if (s != 0) b.gameObject().SetActive(false);
            guest.bodies.emplace_back(&b);
        }
        guest.platePile = &Pile(name, &go.transform(), {1.5f, -2.0f, 0});
    }
}

VickeyInSushiTrack& BuildVickeyDiner(const Menu& menu, engine::GameObject*& vickeyOut) {
    auto& go = Place("Vickey", nullptr, {kVickeyX, kSeatY, 0});
    vickeyOut = &go;
    auto& trigger = Place("VickeyReach", &go.transform(), {0, kBeltNearY - kSeatY, 0});
    L059Trigger(trigger, {1.0f, 1.2f});
    auto& vickey = trigger.AddComponent<VickeyInSushiTrack>();
    vickey.foodTemplates = {menu.n1.food, menu.n2.food};
    const Color dress(0.95f, 0.45f, 0.6f, 1);
    const char* states[] = {"idle", "reach", "reach_eat", "full"};
    for (int s = 0; s < 4; ++s) {
        auto& b = DinerBody(std::string("vickey_") + states[s], &go.transform(), dress, s == 1, s == 2);
        L059Prop(std::string("l059_vickey_") + states[s] + "_hair_brown", &b, {0, 3.1f, 0}, {1.4f, 0.6f}, Color(0.4f, 0.22f, 0.12f, 1), 14);
        if (s == 3) L059Prop("l059_vickey_full_belly_hands", &b, {0, 0.6f, 0}, {1.2f, 0.35f}, kSkin, 14);
        vickey.stateBodies.emplace_back(&b);
    }
    vickey.platePile = &Pile("Vickey", &go.transform(), {-1.5f, -2.0f, 0});
    return vickey;
}

// ---------------------------------------------------------------- the questions and answers

struct Pictures {
    std::vector<std::shared_ptr<engine::Sprite>> questions;
    std::vector<AnswerStruct> answers;
    // The words each picture shows (the stand-ins are told apart by colour alone).
    std::vector<std::pair<const engine::Sprite*, std::string>> words;
};

// The words of a picture's name: "cloud_monster" reads "cloud monster".
std::string L059Words(std::string name) {
    for (char& c : name)
        if (c == '_') c = ' ';
    return name;
}

// A caption over `picture` (a renderer whose picture the game swaps) that follows it. `parentScale`
// is the world scale of the picture's object, undone so the words keep their shape.
void L059Caption(engine::SpriteRenderer& picture, const Pictures& pictures, const Vector2& box, float fontSize, const Vector2& parentScale) {
    auto& text = Scenes::Templates::Label(picture.gameObject().name() + "Caption", &picture.transform(), {0, 0, 0}, "", fontSize, box,
                                          picture.sortingOrder() + 1, kInk);
    text.SetSortingLayerName(kMid);
    text.transform().SetLocalScale({1.0f / parentScale.x, 1.0f / parentScale.y, 1});
    auto& caption = picture.gameObject().AddComponent<Scenes::L059::PictureCaption>();
    caption.picture = &picture;
    caption.caption = &text;
    caption.words = pictures.words;
}

Pictures BuildPictures() {
    Pictures p;
    const struct {
        EQuestionType type;
        const char* question;
        const char* answers[5];
        const char* asked;
    } rows[] = {
        {EQuestionType::Animal, "favourite_animal", {"rock", "fish", "cat", "spoon", "cloud_monster"}, "favourite animal?"},
        {EQuestionType::Dream, "dream", {"sleep", "rich", "happy_family", "robot", "alien_king"}, "your dream?"},
        {EQuestionType::Movie, "movie", {"cartoon", "horror", "romance", "news", "toaster_film"}, "favourite movie?"},
    };
    for (const auto& row : rows) {
        p.questions.push_back(Picture(std::string("l059_question_") + row.question, {1.6f, 1.6f}));
        p.words.emplace_back(p.questions.back().get(), row.asked);
        AnswerStruct a;
        a.questionType = row.type;
        a.correctAnswerIndex = 2;
        a.weirdAnswerIndex = 4;
        for (const char* answer : row.answers) {
            a.answerSprites.push_back(Picture(std::string("l059_answer_") + row.question + "_" + answer, {1.2f, 1.2f}));
            p.words.emplace_back(a.answerSprites.back().get(), L059Words(answer));
        }
        p.answers.push_back(std::move(a));
    }
    return p;
}

Scenes::Templates::MangaBubbleLook BubbleLook() { return {.prefix = "l059", .ink = kInk, .sortingLayer = kMid}; }

WaitSushiMainActorController& BuildAdam(const Pictures& pictures) {
    auto& adam = Place("Adam", nullptr, {kAdamX, kSeatY, 0});
    adam.SetLayer(Layer::LayerId::Player);
    auto& input = adam.AddComponent<Codes::Modules::InputSystem::GameInput>();
    auto& actor = adam.AddComponent<WaitSushiMainActorController>();
    actor.inputController = &input;
    auto& upper = Place("UpperBody", &adam.transform(), {0, 0, 0});
    auto& idle = upper.AddComponent<IdleScaleControl>();
    idle.scaleFrequency = 2.5f;
    idle.scaleIntensity = {0, 0.02f, 0};
    L059Prop("l059_adam_shirt_blue", &upper.transform(), {0, 1.0f, 0}, {1.9f, 2.3f}, Color(0.25f, 0.45f, 0.85f, 1), 10);
    auto& head = Place("Head", &adam.transform(), {0, 2.75f, 0});
    L059Prop("l059_adam_head", &head.transform(), {0, 0, 0}, {1.25f, 1.25f}, kSkin, 11);
    L059Prop("l059_adam_hair_black", &head.transform(), {-0.1f, 0.5f, 0}, {1.35f, 0.45f}, Color(0.1f, 0.1f, 0.12f, 1), 12);
    // His nose shows which way he looks: right to the belt's oncoming plates, left to Vickey.
    L059Prop("l059_adam_nose", &head.transform(), {0.66f, -0.05f, 0}, {0.2f, 0.25f}, Color(0.9f, 0.65f, 0.5f, 1), 12);
    L059Prop("l059_adam_eye_dark", &head.transform(), {0.35f, 0.1f, 0}, {0.14f, 0.14f}, kInk, 13);
    actor.upperBody = &upper.transform();
    actor.head = &head.transform();

    // Facing the belt: he thinks of sushi.
    auto& sushiBubble = Scenes::Templates::MangaBubble("SushiThinkingBubble", &adam.transform(), {1.8f, 4.5f, 0}, {2.6f, 1.8f}, 60, BubbleLook());
    auto& thought = Scenes::Templates::MangaBubbleIcon(sushiBubble, "l059_thought_sushi_salmon", {1.2f, 0.7f}, 63, kMid);
    thought.gameObject().SetActive(true);
    Scenes::Templates::Label("ThoughtSushiCaption", &thought, {0, 0, 0}, "sushi", 3.0f, {1.2f, 0.5f}, 64, kInk).SetSortingLayerName(kMid);
    actor.sushiThinkingBubble = &sushiBubble;

    // The carousel of answers, five positions 4 local units apart, drawn small in its bubble.
    // Beside his head, towards Vickey, and clear of the title's band over the view of the two.
    auto& answerBubble = Scenes::Templates::MangaBubble("AnswerThinkingBubble", &adam.transform(), {-2.1f, 3.3f, 0}, {2.2f, 4.6f}, 60, BubbleLook());
    auto& carousel = Place("AnswerCarousel", answerBubble.inBubbleContainer.get(), {0, 0, 0});
    carousel.transform().SetLocalScale({0.4f, 0.2f, 1});
    L059Prop("l059_answer_selection_frame", answerBubble.inBubbleContainer.get(), {0, 0, 0}, {1.8f, 1.0f}, Color(0.95f, 0.8f, 0.2f, 1), 62);
    for (int i = 0; i < 5; ++i) {
        auto& slot = Place("Answer" + std::to_string(i), &carousel.transform(), {0, 4.0f * static_cast<float>(i), 0});
        auto& r = slot.AddComponent<engine::SpriteRenderer>();
        r.SetSprite(pictures.answers.front().answerSprites[static_cast<size_t>(i)]);
        r.SetSortingLayerName(kMid);
        r.SetSortingOrder(64);
        slot.transform().SetLocalScale({3.0f, 3.5f, 1});
        L059Caption(r, pictures, {1.4f, 0.5f}, 2.6f, {0.4f * 3.0f, 0.2f * 3.5f});
    }
    actor.answerSpritesParent = &carousel.transform();
    actor.answerThinkingBubble = &answerBubble;

    // What he says.
    auto& talking = Scenes::Templates::MangaBubble("AnswerTalkingBubble", &adam.transform(), {-1.8f, 4.4f, 0}, {2.0f, 1.8f}, 66, BubbleLook());
    auto& said = Place("SaidAnswer", talking.inBubbleContainer.get(), {0, 0, 0});
    auto& saidR = said.AddComponent<engine::SpriteRenderer>();
    saidR.SetSortingLayerName(kMid);
    saidR.SetSortingOrder(69);
    L059Caption(saidR, pictures, {1.6f, 0.6f}, 3.0f, {1, 1});
    actor.answerSpriteRenderer = &saidR;
    actor.answerTalkingBubble = &talking;
    actor.answerStructs = pictures.answers;
    return actor;
}

void BuildQuestions(engine::GameObject& vickey, const Pictures& pictures) {
    auto& bubble = Scenes::Templates::MangaBubble("VickeyTalkingBubble", &vickey.transform(), {0.2f, 5.0f, 0}, {2.4f, 2.2f}, 60, BubbleLook());
    auto& picture = Place("QuestionPicture", bubble.inBubbleContainer.get(), {0, 0, 0});
    auto& r = picture.AddComponent<engine::SpriteRenderer>();
    r.SetSortingLayerName(kMid);
    r.SetSortingOrder(63);
    L059Caption(r, pictures, {2.0f, 0.8f}, 3.0f, {1, 1});
    auto& questions = vickey.AddComponent<ViewController::VickeyQuestionController>();
    questions.talkingBubble = &bubble;
    questions.questionSpriteRenderer = &r;
    questions.questionSprites = pictures.questions;
    questions.questions = {EQuestionType::Animal, EQuestionType::Dream, EQuestionType::Movie};
}

// ---------------------------------------------------------------- the level

void BuildLevel() {
    auto& flowObject = engine::GameObject::Create("L059LevelFlow");
    auto states = Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = 1.0f, .endToExit = 3.0f});
    auto& flow = flowObject.AddComponent<L059LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {});
    Scenes::Templates::BindStateEvent(flow, "Interaction", [&flow] { flow.OnEnterInteractionState(); });
    auto rig = Scenes::Templates::AddOnePanelPage(flow, Color(0.96f, 0.9f, 0.78f, 1));
    auto& beltCam = Scenes::Templates::AddVirtualCamera(rig, "VcamFaceSushi", {0, 0, -10}, kCameraSize);
    beltCam.SetPriority(20);
    auto& vickeyCam = Scenes::Templates::AddVirtualCamera(rig, "VcamFaceVickey", {kVickeyCameraX, 1.0f, -10}, kVickeyCameraSize);
    vickeyCam.SetPriority(20);
    vickeyCam.gameObject().SetActive(false);
    flow.faceSushiCamera = &beltCam.gameObject();
    flow.faceVickeyCamera = &vickeyCam.gameObject();

    BuildRoom();
    const Menu menu = BuildMenu();
    engine::GameObject* track = nullptr;
    const std::vector<SushiSlot*> slots = BuildBelt(track);
    BuildSpawner(track->transform(), menu);
    BuildGuests();
    engine::GameObject* vickeyObject = nullptr;
    BuildVickeyDiner(menu, vickeyObject);
    const Pictures pictures = BuildPictures();
    BuildAdam(pictures);
    BuildQuestions(*vickeyObject, pictures);

    // Before Adam on the belt: where the end sushi ends the level.
    auto& place = Place("AdamPlace", nullptr, {kAdamX, kBeltNearY, 0});
    engine::Ref<engine::BoxCollider2D> placeBox = &L059Trigger(place, {0.4f, 1.2f});
    std::vector<engine::Ref<SushiSlot>> slotRefs(slots.begin(), slots.end());
    auto* interaction = states.interaction;
    auto* fsm = flowObject.GetComponent<MorvLib::FStateMachine::FiniteStateMachineOwner>()->graph();
    fsm->Connect(*states.interaction, *states.end)
        ->SetCondition(std::make_unique<engine::FunctionCondition>([interaction, placeBox, slotRefs](auto*, auto*) {
            if (interaction->elapsedTime() + 1e-6f >= kInteractionTimeOut) return true;
            auto* box = placeBox.get();
            if (!box) return false;
            const engine::Bounds place = box->bounds();
            for (const auto& ref : slotRefs) {
                SushiSlot* slot = ref.get();
                if (!slot || !slot->HasSushi() || !slot->FoodInSlot() || !slot->FoodInSlot()->IsEndFinalSushi()) continue;
                auto* c = slot->gameObject().GetComponent<engine::BoxCollider2D>();
                if (c && c->bounds().Intersects(place)) return true;
            }
            return false;
        }));
}

}  // namespace

MOMENTS_LEVEL_SCENE("L059") { BuildLevel(); }

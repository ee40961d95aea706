// "L081": rocking the cradle. A night nursery: Adam sits in his chair on the left and tells picture
// stories in a bubble, one every 10 s, while beside him the cradle with his baby daughter Julia hangs
// from its stand. The player is the cradle: left and right rock it. Julia grows sleepy on her own;
// rocking too hard makes her sick until she spits her pacifier out (it flies up under the hood and drifts back down)
// and cries until it is back in her mouth. Now and then a cockroach runs across the floor under the
// cradle: a corner of the rocker dipped onto it crushes it. When Julia is asleep the stories end and
// the level with them.
//
// The flow runs the five level states; "Interaction" is bound to L081LevelFlow's
// OnEnterInteractionState (the stories start). The graph moves "Introduction" to "Interaction"
// after kIntroductionSeconds and "End" to "Exit" after kEndToExit; "End" comes from the baby.
#include <cmath>
#include <string>
#include <vector>

#include "Brinvale/Constants/LayerConstants.h"
#include "Codes/Levels/Common/Bubbles/BaseMangaBubble.h"
#include "Codes/Levels/Common/Followers.h"
#include "Codes/Levels/Common/IdleScaleControl.h"
#include "Codes/Levels/L081/Container/ViewController/CradleControllers.h"
#include "Codes/Levels/L081/CradleMainActorController.h"
#include "Codes/Levels/L081/Gameplay/CradleGameplay.h"
#include "Codes/Levels/L081/L081LevelFlow.h"
#include "Codes/Modules/AudioSystem/SoundEventTableDefine.h"
#include "Codes/Modules/AudioSystem/Units/AudioPlayableUnit.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "engine/animator/Animator.h"
#include "engine/animator/AnimatorController.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/tween/TweenPath.h"
#include "scenes/L081/L081Scene.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/MangaBubble.h"

namespace {

using namespace Codes::Levels::L081;
using namespace Codes::Levels::L081::Container::ViewController;
using namespace Codes::Levels::L081::Gameplay;
using namespace Scenes::L081;
using namespace Scenes::Templates::BuilderNames;
using Codes::Levels::Common::IdleScaleControl;
using Codes::Modules::AudioSystem::SoundEventParameterDefine;
using Codes::Modules::AudioSystem::SoundEventTableDefine;

// The layer of the loose pacifier, the basket that holds it and the mouth that takes it back.
constexpr int kPacifierLayer = Brinvale::Constants::LayerId::IgnoreEachOther;

const Color kSkin(0.96f, 0.8f, 0.66f, 1);
const Color kInk(0.18f, 0.14f, 0.2f, 1);
const Color kWood(0.55f, 0.36f, 0.2f, 1);

// ---- the baby's faces, 32 x 32 pixels, 20 to a unit: a round face whose eyes and mouth show her mood.
bool InFace(int x, int y) {
    const int dx = x - 16, dy = y - 16;
    return dx * dx + dy * dy <= 15 * 15;
}
Color FaceBase(int x, int y, const Color& skin) { return InFace(x, y) ? skin : Color(0, 0, 0, 0); }
bool Eye(int x, int y, int h) { return ((x >= 9 && x < 13) || (x >= 19 && x < 23)) && y >= 18 && y < 18 + h; }
Color FaceAwake(int x, int y, int, int) { return Eye(x, y, 4) ? kInk : FaceBase(x, y, kSkin); }
Color FaceDrowsy(int x, int y, int, int) { return Eye(x, y, 2) ? kInk : FaceBase(x, y, kSkin); }
Color FaceAsleep(int x, int y, int, int) { return Eye(x, y, 1) ? kInk : FaceBase(x, y, Color(0.98f, 0.84f, 0.74f, 1)); }
Color FaceNauseous(int x, int y, int, int) { return Eye(x, y, 3) ? kInk : FaceBase(x, y, Color(0.72f, 0.85f, 0.5f, 1)); }
Color FaceVomit(int x, int y, int, int) {
    if (x >= 12 && x < 20 && y >= 6 && y < 12) return Color(0.55f, 0.1f, 0.12f, 1);
    return Eye(x, y, 1) ? kInk : FaceBase(x, y, Color(0.72f, 0.85f, 0.5f, 1));
}
Color FaceCry(int x, int y, int, int) {
    if ((x == 10 || x == 21) && y >= 8 && y < 17) return Color(0.35f, 0.6f, 1.0f, 1);
    if (x >= 11 && x < 21 && y >= 6 && y < 10) return Color(0.55f, 0.1f, 0.12f, 1);
    return Eye(x, y, 1) ? kInk : FaceBase(x, y, Color(1.0f, 0.66f, 0.6f, 1));
}
std::shared_ptr<engine::Sprite> Face(const char* name, Color (*paint)(int, int, int, int)) {
    return engine::Sprite::Create(Scenes::Templates::PaintedPicture(name, 32, 32, paint), {0, 0, 32, 32}, {0.5f, 0.5f}, 20.0f);
}

engine::ParticleSystem& Snore(const std::string& name, engine::Transform* parent, const Vector3& at) {
    auto& go = Place(name, parent, at);
    auto& p = go.AddComponent<engine::ParticleSystem>();
    p.main.loop = true;
    p.main.duration = 2.0f;
    p.main.startLifetime = engine::MinMaxCurve(1.5f, 2.0f);
    p.main.startSpeed = engine::MinMaxCurve(0.6f, 0.9f);
    p.main.startSize = engine::MinMaxCurve(0.25f, 0.45f);
    p.main.startColor = Color(0.75f, 0.85f, 1.0f, 1);
    p.main.maxParticles = 8;
    p.emission.rateOverTime = 2.0f;
    p.shape.shapeType = engine::ParticleSystemShapeType::Circle;
    p.shape.radius = 0.1f;
    go.AddComponent<engine::ParticleSystemRenderer>().SetSortingOrder(30);
    return p;
}

// An animator whose states loop clips of `length` seconds, built by `fill`.
engine::Animator& LoopingAnimator(engine::GameObject& go, const std::string& name,
                                  const std::vector<std::shared_ptr<engine::AnimationClip>>& clips) {
    auto controller = std::make_shared<engine::AnimatorController>(name);
    auto& layer = controller->AddLayer("Base Layer");
    for (const auto& clip : clips) layer.AddState(clip->name, clip);
    auto& animator = go.AddComponent<engine::Animator>();
    animator.SetController(controller);
    return animator;
}

void BuildNursery() {
    auto& room = Place("Nursery", nullptr, {0, 0, 0});
    auto* t = &room.transform();
    PlainArea("l081_nursery_wall_night_blue", t, {0, 2.5f, 0}, {40, 14}, Color(0.62f, 0.66f, 0.82f, 1), -90);
    PlainArea("l081_window_night_sky", t, {10.5f, 3.0f, 0}, {4.0f, 4.0f}, Color(0.16f, 0.2f, 0.4f, 1), -89);
    PlainArea("l081_window_moon", t, {11.3f, 3.8f, 0}, {1.0f, 1.0f}, Color(0.98f, 0.95f, 0.75f, 1), -88);
    PlainArea("l081_floor_boards", t, {0, kFloorTop - 3.0f, 0}, {40, 6}, Color(0.7f, 0.55f, 0.4f, 1), -87);
    PlainArea("l081_rug_rose", t, {2.0f, kFloorTop - 2.5f, 0}, {16, 2.5f}, Color(0.85f, 0.6f, 0.62f, 1), -86);
    // The cradle's stand: two posts and the beam it hangs from.
    for (float x : {kPivot.x - 6.5f, kPivot.x + 6.5f})
        PlainArea("l081_cradle_stand_post", t, {x, (kPivot.y + kFloorTop) * 0.5f, 0}, {0.4f, kPivot.y - kFloorTop + 0.4f}, kWood, -30);
    PlainArea("l081_cradle_stand_beam", t, {kPivot.x, kPivot.y, 0}, {13.4f, 0.4f}, kWood, -29);
}

struct Cradle {
    CradleMainActorController* actor;
    engine::Rigidbody2D* body;
};

Cradle BuildCradle() {
    auto& cradleObject = Place("Cradle", nullptr, kPivot);
    auto* c = &cradleObject.transform();
    auto& body = cradleObject.AddComponent<engine::Rigidbody2D>();
    body.SetMass(kCradleMass);
    body.SetGravityScale(kCradleGravityScale);
    body.SetAngularDrag(kCradleAngularDrag);
    body.SetDrag(kCradleDrag);
    auto& hinge = cradleObject.AddComponent<engine::HingeJoint2D>();
    hinge.SetAnchor({0, 0});
    // The ropes from the beam's pin to the basket's ends.
    for (float side : {-1.0f, 1.0f}) {
        const Vector2 end{side * (kBasketWidth * 0.5f - 0.15f), -kBasketDrop + kBasketHeight * 0.5f};
        auto& rope = PlainArea("l081_cradle_rope", c, {end.x * 0.5f, end.y * 0.5f, 0}, {0.12f, end.magnitude()}, Color(0.9f, 0.85f, 0.7f, 1), -6);
        rope.transform().SetLocalEulerAngles({0, 0, std::atan2(end.x, -end.y) * 57.29578f});
    }
    PlainArea("l081_cradle_basket_wicker", c, {0, -kBasketDrop, 0}, {kBasketWidth, kBasketHeight}, Color(0.86f, 0.68f, 0.42f, 1), -5);
    PlainArea("l081_cradle_basket_rim", c, {0, -kBasketDrop + kBasketHeight * 0.5f, 0}, {kBasketWidth + 0.3f, 0.25f}, Color(0.7f, 0.5f, 0.3f, 1), 6);
    // The basket holds the pacifier: a floor and two ends (on the pacifier's layer).
    auto solid = [c](const char* name, const Vector3& at, const Vector2& size) -> engine::BoxCollider2D& {
        auto& part = Place(name, c, at);
        part.SetLayer(kPacifierLayer);
        auto& box = part.AddComponent<engine::BoxCollider2D>();
        box.SetSize(size);
        return box;
    };
    solid("BasketFloor", {0, -kBasketDrop - kBasketHeight * 0.5f + 0.15f, 0}, {kBasketWidth, 0.3f});
    // The head and foot boards rise to the hood, so a spat-out pacifier stays in the cradle.
    const float boardHeight = kBasketHeight + kHoodHeight;
    const float boardY = -kBasketDrop - kBasketHeight * 0.5f + boardHeight * 0.5f;
    for (float side : {-1.0f, 1.0f}) {
        solid(side < 0 ? "CradleHeadBoard" : "CradleFootBoard", {side * (kBasketWidth * 0.5f - 0.15f), boardY, 0}, {0.3f, boardHeight});
        PlainArea("l081_cradle_board_wood", c, {side * (kBasketWidth * 0.5f - 0.15f), boardY, 0}, {0.3f, boardHeight}, kWood, -4);
    }
    solid("CradleHood", {0, -kBasketDrop + kBasketHeight * 0.5f + kHoodHeight, 0}, {kBasketWidth, 0.3f});
    PlainArea("l081_cradle_hood_linen", c, {0, -kBasketDrop + kBasketHeight * 0.5f + kHoodHeight + 0.1f, 0}, {kBasketWidth + 0.4f, 0.5f},
              Color(0.95f, 0.93f, 0.85f, 1), -3);
    // The rocker under the basket crushes what it dips onto.
    auto& rocker = solid("CradleRocker", {0, -kRockerDrop, 0}, {kRockerWidth, kRockerHeight});
    rocker.gameObject().SetLayer(Brinvale::Constants::LayerId::Default);
    rocker.gameObject().AddComponent<CrushDetector>();
    PlainArea("l081_cradle_rocker_wood", &rocker.transform(), {0, 0, 0}, {kRockerWidth, kRockerHeight}, kWood, -4);

    auto& input = cradleObject.AddComponent<Codes::Modules::InputSystem::GameInput>();
    auto& actor = cradleObject.AddComponent<CradleMainActorController>();
    actor.inputController = &input;
    actor.minX = kPivot.x - 6.0f;
    actor.maxX = kPivot.x + 6.0f;
    return {&actor, &body};
}

void BuildBaby(const Cradle& cradle) {
    const Vector3 at{kPivot.x + kBabyX, kPivot.y - kBabyDrop, 0};
    auto& babyObject = Place("Julia", nullptr, at);
    auto* b = &babyObject.transform();
    auto& body = babyObject.AddComponent<engine::Rigidbody2D>();
    body.SetMass(0.5f);
    // Her weight hangs under the beam's pin, whatever her mouth's trigger adds: the cradle rests upright.
    body.SetCenterOfMass({0, 0});
    body.SetGravityScale(kCradleGravityScale);
    body.SetDrag(kCradleDrag);
    auto& hinge = babyObject.AddComponent<engine::HingeJoint2D>();
    hinge.SetConnectedBody(cradle.body);
    hinge.SetUseLimits(true);
    hinge.SetLimits({-2.0f, 2.0f});
    PlainArea("l081_julia_blanket_yellow", b, {-1.6f, -0.1f, 0}, {4.4f, 1.2f}, Color(0.98f, 0.86f, 0.45f, 1), 0);
    auto& faceObject = Place("JuliaFace", b, {kFaceX, 0.4f, 0});
    auto& face = faceObject.AddComponent<engine::SpriteRenderer>();
    face.SetSortingOrder(2);
    auto& pulse = faceObject.AddComponent<IdleScaleControl>();
    pulse.scaleIntensity = {0, 0.01f, 0};
    pulse.scaleFrequency = 10.0f;
    PlainArea("l081_julia_bonnet_pink", &faceObject.transform(), {0.2f, 0.55f, 0}, {1.3f, 0.45f}, Color(0.95f, 0.65f, 0.75f, 1), 3);
    // The mouth: her reach takes the pacifier back wherever it comes to lie on the basket's floor.
    auto& mouth = Place("JuliaMouth", b, {kFaceX + 0.15f, 0.05f, 0});
    mouth.SetLayer(kPacifierLayer);
    auto& reach = mouth.AddComponent<engine::BoxCollider2D>();
    reach.SetSize({kBasketWidth - 0.6f, 0.6f});
    reach.SetOffset({-kFaceX - 0.15f, -0.75f});
    reach.SetIsTrigger(true);
    // The pacifier in her mouth, turned so that it leaves her mouth straight upwards.
    auto& inMouth = Place("PacifierInMouth", &mouth.transform(), {0, 0, 0});
    inMouth.transform().SetLocalEulerAngles({0, 0, 45.0f});
    PlainArea("l081_pacifier_in_mouth_pink", &inMouth.transform(), {0, 0, 0}, {0.4f, 0.4f}, Color(0.95f, 0.4f, 0.6f, 1), 4);

    // The loose pacifier: the air slows it, and it drifts back down from the hood to her.
    // (Under a holder of its own: the page's hand-over shows the scene's roots again.)
    auto& holder = Place("PacifierHolder", nullptr, {0, 0, 0});
    auto& loose = Place("Pacifier", &holder.transform(), mouth.transform().position());
    loose.SetLayer(kPacifierLayer);
    auto& looseBody = loose.AddComponent<engine::Rigidbody2D>();
    looseBody.SetMass(0.05f);
    looseBody.SetDrag(4.0f);
    looseBody.SetGravityScale(0.6f);
    loose.AddComponent<engine::CircleCollider2D>().SetRadius(0.2f);
    loose.AddComponent<PacifierDetector>();
    PlainArea("l081_pacifier_loose_pink", &loose.transform(), {0, 0, 0}, {0.4f, 0.4f}, Color(0.95f, 0.4f, 0.6f, 1), 4);
    loose.SetActive(false);

    auto& baby = babyObject.AddComponent<BabyInCradleController>();
    baby.calmSpriteList = {Face("l081_julia_face_awake", FaceAwake), Face("l081_julia_face_drowsy", FaceDrowsy),
                           Face("l081_julia_face_asleep", FaceAsleep)};
    baby.nauseousSprite = Face("l081_julia_face_nauseous", FaceNauseous);
    baby.vomitSprite = Face("l081_julia_face_vomit", FaceVomit);
    baby.crySprite = Face("l081_julia_face_cry", FaceCry);
    face.SetSprite(baby.calmSpriteList.front());
    baby.juliaSpriteRenderer = &face;
    baby.juliaIdleScale = &pulse;
    baby.mouthTrigger = &mouth.transform();
    baby.pacifierInMouth = &inMouth.transform();
    baby.pacifier = &loose.transform();
    baby.babySnoreParticles = &Snore("JuliaSnore", nullptr, {at.x + 2.6f, at.y + 1.4f, 0});
    baby.adamSnoreParticles = &Snore("AdamSnore", nullptr, {kAdam.x + 0.8f, kAdam.y + 7.4f, 0});
}

// Adam in his chair, his eye on the cradle and his mouth telling the stories.
engine::Transform& BuildAdam() {
    auto& adam = Place("AdamStoryteller", nullptr, kAdam);
    auto* a = &adam.transform();
    PlainArea("l081_chair_back_wood", a, {-1.3f, 2.6f, 0}, {0.4f, 5.2f}, kWood, -20);
    PlainArea("l081_chair_seat_wood", a, {0, 2.2f, 0}, {3.0f, 0.4f}, kWood, -19);
    PlainArea("l081_adam_legs_trousers", a, {0.9f, 1.1f, 0}, {0.8f, 2.2f}, Color(0.3f, 0.32f, 0.42f, 1), -18);
    PlainArea("l081_adam_shirt_green", a, {0, 3.6f, 0}, {2.0f, 2.8f}, Color(0.36f, 0.56f, 0.44f, 1), -17);
    auto& head = Place("AdamHead", a, {0.1f, 5.8f, 0});
    auto* h = &head.transform();
    PlainArea("l081_adam_head_skin", h, {0, 0, 0}, {1.6f, 1.8f}, kSkin, -16);
    PlainArea("l081_adam_hair_brown", h, {-0.1f, 0.95f, 0}, {1.7f, 0.4f}, Color(0.35f, 0.22f, 0.12f, 1), -15);
    auto& eyeWhite = PlainArea("l081_adam_eye_white", h, {0.4f, 0.2f, 0}, {0.45f, 0.3f}, Color(1, 1, 1, 1), -15);
    auto& pupilObject = Place("AdamPupil", &eyeWhite.transform(), {0, 0, 0});
    PlainArea("l081_adam_pupil_dark", &pupilObject.transform(), {0, 0, 0}, {0.16f, 0.16f}, kInk, -14);
    auto& eye = pupilObject.AddComponent<EyePositionController>();
    eye.cradleRotationRange = {-30.0f, 30.0f};
    eye.eyeRangeX = {0.14f, -0.14f};
    eye.eyeRangeY = {-0.04f, -0.04f};
    // The mouth: closed while idle, opening and closing while talking.
    auto& mouthObject = Place("AdamMouth", h, {0.45f, -0.45f, 0});
    PlainArea("l081_adam_mouth_closed", &mouthObject.transform(), {0, 0, 0}, {0.4f, 0.08f}, kInk, -14);
    PlainArea("l081_adam_mouth_open", &mouthObject.transform(), {0, -0.05f, 0}, {0.35f, 0.25f}, Color(0.6f, 0.15f, 0.2f, 1), -13);
    auto talk = Clip("ANM_Mouth_Talk", 0.3f, true);
    talk->SetCurve("l081_adam_mouth_open", engine::AnimatedProperty::Active, {{0.0f, 1.0f}, {0.14f, 1.0f}, {0.15f, 0.0f}, {0.3f, 0.0f}});
    auto idle = Clip("ANM_Mouth_Idle", 1.0f, true);
    idle->SetCurve("l081_adam_mouth_open", engine::AnimatedProperty::Active, {{0.0f, 0.0f}, {1.0f, 0.0f}});
    auto& mouth = mouthObject.AddComponent<MouthController>();
    mouth.animator = &LoopingAnimator(mouthObject, "AdamMouth", {talk, idle});
    return *h;
}

// One story picture in the bubble: a scene of `parts`, with `mover` bobbing by its clip.
struct StoryPart {
    const char* name;
    Vector3 at;
    Vector2 size;
    Color color;
};
engine::Animator& Story(const std::string& name, engine::Transform* container, const std::vector<StoryPart>& parts, const char* mover,
                        engine::AnimatedProperty moves, float from, float to) {
    auto& story = Place(name, container, {0, 0, 0});
    story.transform().SetLocalScale({kStoryScale, kStoryScale, 1});
    int order = 42;
    for (const auto& part : parts) PlainArea(part.name, &story.transform(), part.at, part.size, part.color, order++);
    auto clip = Clip("ANM_" + name, 1.6f, true);
    clip->SetCurve(mover, moves, {{0.0f, from}, {0.8f, to}, {1.6f, from}});
    auto& animator = LoopingAnimator(story, name, {clip});
    story.SetActive(false);
    return animator;
}

void BuildStories(engine::Transform& adamHead) {
    // Above and right of Adam's head, clear of the title and of the cradle however far it swings.
    auto& spot = Place("StoryBubbleSpot", &adamHead, kStoryBubbleFromHead);
    auto& bubble = Scenes::Templates::MangaBubble("StoryBubble", nullptr, spot.transform().position(), kStoryBubbleSize, 40,
                                                  {.prefix = "l081", .ink = kInk, .cornerX = 0.4f});
    auto& follow = bubble.gameObject().AddComponent<FollowTarget>();
    follow.target = &spot.transform();
    follow.followZ = false;
    auto* box = bubble.InBubbleContainer();
    std::vector<engine::Ref<engine::Animator>> stories;
    stories.emplace_back(&Story("StoryMoonRabbit", box,
                                {{"l081_story_night_sky", {0, 0, 0}, {6.2f, 3.2f}, Color(0.2f, 0.25f, 0.5f, 1)},
                                 {"l081_story_moon_yellow", {1.6f, 0.7f, 0}, {1.2f, 1.2f}, Color(0.98f, 0.92f, 0.5f, 1)},
                                 {"l081_story_rabbit_white", {-1.2f, -0.6f, 0}, {0.9f, 1.1f}, Color(0.97f, 0.97f, 0.97f, 1)}},
                                "l081_story_rabbit_white", engine::AnimatedProperty::LocalPositionY, -0.6f, -0.1f));
    stories.emplace_back(&Story("StorySheepFence", box,
                                {{"l081_story_meadow_green", {0, 0, 0}, {6.2f, 3.2f}, Color(0.55f, 0.8f, 0.5f, 1)},
                                 {"l081_story_fence_brown", {0, -0.8f, 0}, {0.3f, 1.4f}, Color(0.5f, 0.32f, 0.18f, 1)},
                                 {"l081_story_sheep_cream", {-1.5f, -0.7f, 0}, {1.2f, 0.8f}, Color(0.98f, 0.96f, 0.86f, 1)}},
                                "l081_story_sheep_cream", engine::AnimatedProperty::LocalPositionX, -1.5f, 1.5f));
    stories.emplace_back(&Story("StoryLittleBoat", box,
                                {{"l081_story_sea_blue", {0, 0, 0}, {6.2f, 3.2f}, Color(0.35f, 0.6f, 0.85f, 1)},
                                 {"l081_story_boat_red", {-0.8f, -0.9f, 0}, {1.6f, 0.5f}, Color(0.85f, 0.25f, 0.2f, 1)},
                                 {"l081_story_sail_white", {-0.8f, -0.2f, 0}, {0.8f, 1.0f}, Color(0.97f, 0.97f, 0.97f, 1)}},
                                "l081_story_boat_red", engine::AnimatedProperty::LocalPositionX, -0.8f, 0.8f));
    auto& storyObject = Place("StoryBubbleController", nullptr, {0, 0, 0});
    auto& controller = storyObject.AddComponent<StoryBubbleController>();
    controller.storyAnimatorList = stories;
    controller.talkingBubble = &bubble;
    controller.talkingBubbleFollowTargetComponent = &follow;
}

void BuildSound() {
    auto& soundObject = Place("CradleSound", nullptr, {0, 0, 0});
    soundObject.AddComponent<Codes::Modules::AudioSystem::Units::AudioSoundHubSetter>().soundTableId = SoundEventTableDefine::L081_Cradle_Swing;
    soundObject.AddComponent<Codes::Modules::AudioSystem::Units::AudioPlayableWithSelectorUnit>().rptcSelector.RtpcId =
        SoundEventParameterDefine::L081_Baby_Crying;
    soundObject.AddComponent<CradleSoundController>();
}

// The cockroach seen from the side, 20 x 8 pixels: its brown body and, in front, its dark head.
Color CockroachPicture(int x, int y, int, int) {
    if (x < 16) return Color(0.35f, 0.2f, 0.1f, 1);
    return (y >= 2 && y < 7) ? Color(0.15f, 0.1f, 0.05f, 1) : Color(0, 0, 0, 0);
}

std::shared_ptr<engine::Prefab> GhostTemplate() {
    constexpr const char* kName = "L081/CockroachGhost";
    if (auto found = engine::Prefab::Find(kName)) return found;
    return engine::Prefab::Register(kName, [](engine::GameObject& root) {
        auto& picture = PlainArea("l081_cockroach_ghost_white", &root.transform(), {0, 0.3f, 0}, {0.6f, 0.8f}, Color(0.9f, 0.95f, 1.0f, 0.4f), 20);
        root.AddComponent<CockroachGhostEffect>().sprite = &picture;
    });
}

void BuildCockroach() {
    std::vector<engine::Ref<engine::TweenPath>> paths;
    const std::vector<std::vector<Vector3>> ways = {
        {{kWallLeft, kRunY, 0}, {-5.0f, kRunY, 0}, {5.0f, kRunY, 0}, {kWallRight, kRunY, 0}},
        {{kWallRight, kRunY, 0}, {8.0f, kRunY, 0}, {2.0f, kRunY, 0}, {-4.0f, kRunY, 0}, {-8.0f, -5.0f, 0}, {kWallLeft, -6.0f, 0}},
        {{kWallLeft, -6.5f, 0}, {-8.0f, -5.0f, 0}, {-2.0f, kRunY, 0}, {6.0f, kRunY, 0}, {kWallRight, kRunY, 0}}};
    for (size_t i = 0; i < ways.size(); ++i) {
        auto& pathObject = Place("CockroachPath" + std::to_string(i), nullptr, {0, 0, 0});
        auto& path = pathObject.AddComponent<engine::TweenPath>();
        path.waypoints = ways[i];
        paths.emplace_back(&path);
    }
    auto& roach = Place("Cockroach", nullptr, ways[0].front());
    auto& pictureObject = Place("CockroachPicture", &roach.transform(), {0, 0, 0});
    // One picture, body and head: a crush hides it whole.
    auto& picture = Place("l081_cockroach_brown", &pictureObject.transform(), {0, 0, 0}).AddComponent<engine::SpriteRenderer>();
    picture.SetSprite(engine::Sprite::Create(Scenes::Templates::PaintedPicture("l081_cockroach_brown", 20, 8, CockroachPicture), {0, 0, 20, 8},
                                             {0.4f, 0.5f}, 20.0f));
    picture.SetSortingOrder(8);
    auto& pictureBody = picture.gameObject().AddComponent<engine::Rigidbody2D>();
    pictureBody.SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto& collider = picture.gameObject().AddComponent<engine::BoxCollider2D>();
    // Its middle only: the rocker must come down onto it, not merely brush it.
    collider.SetSize({0.64f, 0.16f});
    collider.SetIsTrigger(true);
    auto& controller = roach.AddComponent<CockroachController>();
    controller.cockroachSpriteRenderer = &picture;
    controller.cockroachGhostEffectTemplate = GhostTemplate();
    controller.paths = paths;
}

void BuildL081() {
    // The pacifier meets the basket and Julia's mouth only.
    for (int layer = 0; layer < 32; ++layer) engine::Physics2D::IgnoreLayerCollision(kPacifierLayer, layer, layer != kPacifierLayer);
    auto& flowObject = engine::GameObject::Create("L081LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = kIntroductionSeconds, .endToExit = kEndToExit});
    auto& flow = flowObject.AddComponent<L081LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {"L081_A0", "L081_A1"});
    Scenes::Templates::BindStateEvent(flow, "Interaction", [f = engine::Ref<L081LevelFlow>(&flow)] {
        if (auto* live = f.get()) live->OnEnterInteractionState();
    });
    Scenes::Templates::AddOnePanelPage(flow, Color(0.93f, 0.92f, 0.88f, 1));

    BuildNursery();
    const Cradle cradle = BuildCradle();
    BuildBaby(cradle);
    engine::Transform& adamHead = BuildAdam();
    BuildStories(adamHead);
    BuildSound();
    BuildCockroach();
}

}  // namespace

MOMENTS_LEVEL_SCENE("L081") { BuildL081(); }

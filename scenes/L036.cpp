// "L036": posting a photo. Adam has just posted a photo and waits for likes, the phone in his
// right hand in front of his bedroom window: up and down scroll the feed one post at a time,
// space likes or unlikes the post in view. Down at the top pulls the feed to refresh it (new
// posts come as the afternoon turns to night behind the window); every 8th refresh asks for a
// picture captcha, worked with the left hand that slides up from below; scrolling back and
// forth between Peter's and Dylan's look-alike photos zooms in on them and opens a
// spot-the-difference game in Adam's thoughts, played with an aim.
//
// The flow runs the five level states: the shared transition takes "Entry" to "Introduction",
// the graph takes "Introduction" to "Interaction" when the 1 s intro clip (the phone raised)
// ends and "End" to "Exit" 3 s after the ending began (the scroll to Adam's post and its
// special like); the flow triggers "End" itself. The four state operations of the flow and the
// feed's InitializePosts ("Entry") are bound to the flow's state events here: no code calls
// them, and without them the level would show no posts and never end.
//
// Layout: see scenes/L036/L036Scene.h. No art exists: every picture is a stand-in named after
// what it shows.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Brinvale/Constants/LayerConstants.h"
#include "Codes/Debugger/ViewSteeredPart.h"
#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Levels/Common/Rendering/ViewMarks.h"
#include "Codes/Levels/Common/Bubbles/BaseMangaBubble.h"
#include "Codes/Levels/Common/MiscItem/BatteryControl.h"
#include "Codes/Levels/Common/Utils/DigitalTimerControl.h"
#include "Codes/Levels/L036/Container/PostApp/CaptchaPage.h"
#include "Codes/Levels/L036/Container/PostApp/PostAppManager.h"
#include "Codes/Levels/L036/Container/PostApp/PostPage.h"
#include "Codes/Levels/L036/Container/ViewController/PostPhotoViewControllers.h"
#include "Codes/Levels/L036/Gameplay/HandSubControllers.h"
#include "Codes/Levels/L036/Interaction/InteractableSpot.h"
#include "Codes/Levels/L036/L036LevelFlow.h"
#include "Codes/Levels/L036/PostPhotoMainActorController.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/animator/AnimationClip.h"
#include "engine/animator/Animator.h"
#include "engine/animator/AnimatorController.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Prefab.h"
#include "engine/text/WorldText.h"
#include "scenes/L036/L036Scene.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/MangaBubble.h"
#include "scenes/Templates/PlayerHand.h"

namespace {

using namespace Codes::Levels::L036;
using namespace Codes::Levels::L036::Container;
using namespace Codes::Levels::L036::Container::PostApp;
using namespace Codes::Levels::L036::Container::ViewController;
using namespace Scenes::L036;
using Codes::Levels::Common::FrameworkContainer::EStateMachineStage;
using namespace Scenes::Templates::BuilderNames;
namespace Layer = Brinvale::Constants;
namespace Defines = Codes::FlowMachine;

// Draw orders (all on the default layer).
constexpr int kWall = -100, kStage = -90, kPhoneBody = -30, kScreen = -20, kSpinner = -10, kCard = 0, kCaptcha = 30, kBezel = 50,
              kRightHand = 60, kLeftHand = 70;

// The skin of the hands and the sleeves of Adam's shirt.
constexpr Color kSkin{0.97f, 0.8f, 0.66f, 1}, kSleeve{0.35f, 0.6f, 0.45f, 1};

// A rounded white shape with a darker rim, one unit tall, drawn in the colour of its renderer: a
// disc for a palm, a long capsule for a thumb or a finger.
std::shared_ptr<engine::Sprite> RoundShape(bool capsule) {
    static std::shared_ptr<engine::Sprite> disc, longCapsule;
    auto& sprite = capsule ? longCapsule : disc;
    if (sprite) return sprite;
    // The distance from the shape's edge, in pixels (negative inside), for a shape of w x h
    // pixels whose ends are half-discs of radius w / 2.
    auto paint = [](int x, int y, int w, int h) {
        const float r = static_cast<float>(w) * 0.5f;
        const float px = static_cast<float>(x) + 0.5f - r;
        const float py = std::clamp(static_cast<float>(y) + 0.5f, r, static_cast<float>(h) - r) - (static_cast<float>(y) + 0.5f);
        const float edge = std::sqrt(px * px + py * py) - (r - 1.0f);
        const float alpha = std::clamp(0.5f - edge, 0.0f, 1.0f);
        const float shade = edge > -3.0f ? 0.62f : 1.0f;
        return Color(shade, shade, shade, alpha);
    };
    const int w = capsule ? 32 : 128, h = capsule ? 112 : 128;
    auto texture = Scenes::Templates::PaintedPicture(capsule ? "l036_skin_capsule" : "l036_skin_disc", w, h, paint);
    sprite = engine::Sprite::Create(texture, {0, 0, static_cast<float>(w), static_cast<float>(h)}, {0.5f, 0.5f}, static_cast<float>(h));
    return sprite;
}

// A part of a hand: the round shape, `size` wide and tall, turned by `angle` degrees
// (anticlockwise), in `color`.
engine::SpriteRenderer& HandPart(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, float angle,
                                 int order, bool capsule, const Color& color = kSkin) {
    auto& go = Place(name, parent, at);
    const float aspect = capsule ? 32.0f / 112.0f : 1.0f;
    go.transform().SetLocalScale(Vector3(size.x / aspect, size.y, 1));
    go.transform().SetLocalEulerAngles(Vector3(0, 0, angle));
    auto& r = go.AddComponent<engine::SpriteRenderer>();
    r.SetSprite(RoundShape(capsule));
    r.SetColor(color);
    r.SetSortingOrder(order);
    return r;
}

// An animator that waits in "Idle" (holding `idle`) until the trigger, then plays `clip` once.
engine::Animator& TriggeredClip(engine::GameObject& go, const std::string& name, const std::string& trigger,
                                const std::shared_ptr<engine::AnimationClip>& idle, const std::shared_ptr<engine::AnimationClip>& clip) {
    auto controller = std::make_shared<engine::AnimatorController>(name);
    controller->AddParameter(trigger, engine::AnimatorControllerParameterType::Trigger);
    auto& layer = controller->AddLayer("Base Layer");
    auto& idleState = layer.AddState(name + "Idle", idle);
    layer.AddState(name + "Play", clip);
    idleState.AddTransition(name + "Play").If(trigger);
    auto& animator = go.AddComponent<engine::Animator>();
    animator.SetController(controller);
    return animator;
}

// The right hand's thumb gestures: "Up" and "Down" swipe the thumb, "Click" taps it; each goes
// back to the rest pose when its clip ends.
engine::Animator& ThumbAnimator(engine::GameObject& hand) {
    auto controller = std::make_shared<engine::AnimatorController>("L036RightHand");
    auto& layer = controller->AddLayer("Base Layer");
    auto rest = std::make_shared<engine::AnimationClip>("L036ThumbRest", 1.0f, true);
    rest->SetCurve("Thumb", engine::AnimatedProperty::LocalPositionY, {{0, 0.0f}, {1, 0.0f}});
    layer.AddState("Rest", rest);
    struct Gesture {
        const char* trigger;
        float from, to;
    };
    for (const Gesture& g : {Gesture{"Up", -0.4f, 0.6f}, Gesture{"Down", 0.6f, -0.4f}, Gesture{"Click", 0.0f, -0.3f}}) {
        controller->AddParameter(g.trigger, engine::AnimatorControllerParameterType::Trigger);
        auto clip = std::make_shared<engine::AnimationClip>(std::string("L036Thumb") + g.trigger, 0.25f, false);
        clip->SetCurve("Thumb", engine::AnimatedProperty::LocalPositionY, {{0, g.from}, {0.15f, g.to}, {0.25f, 0.0f}});
        auto& state = layer.AddState(g.trigger, clip);
        auto& back = state.AddTransition("Rest");
        back.hasExitTime = true;
        back.exitTime = 1.0f;
        auto& any = layer.AddAnyStateTransition(g.trigger);
        any.If(g.trigger);
    }
    auto& animator = hand.AddComponent<engine::Animator>();
    animator.SetController(controller);
    return animator;
}

// One post: its photo and avatar pictures, the card's tint and its likes.
PostProfile Profile(const std::string& photo, const std::string& user, const Color& tint, int base, std::vector<int> likes) {
    PostProfile p;
    p.postContent = Picture(photo, {5.8f, 4.6f});
    p.userIcon = Picture(user, {1.1f, 1.1f});
    p.bgColor = tint;
    p.initialLikePeopleNumberBase = base;
    p.initialLikePeopleIndexList = std::move(likes);
    return p;
}

// The card template: the tinted card, the avatar, the photo, the like button with its hearts,
// the number, the faces of who liked it and the "more" marker.
std::shared_ptr<engine::Prefab> PostCard() {
    return std::make_shared<engine::Prefab>("L036PostCard", [](engine::GameObject& root) {
        auto* t = &root.transform();
        auto& bg = PlainArea("l036_post_card_paper", t, {0, 0, 0}, {kCardWidth, kCardHeight}, Color(1, 1, 1, 1), kCard);
        auto& head = AddProp("l036_post_avatar", t, {-2.3f, 3.6f, 0}, {1.1f, 1.1f}, kCard + 2);
        AddProp("l036_post_name_bar_grey", t, {0.3f, 3.6f, 0}, {3.4f, 0.45f}, kCard + 1).SetColor(Color(0.55f, 0.55f, 0.6f, 1));
        auto& photo = AddProp("l036_post_photo", t, {0, 0.5f, 0}, {5.8f, 4.6f}, kCard + 1);
        // The like button: white, light orange while the player likes the post, in a grey ring.
        PlainArea("l036_like_button_ring_grey", t, {-2.45f, -2.6f, 0}, {1.15f, 1.15f}, Color(0.45f, 0.45f, 0.5f, 1), kCard + 2);
        auto& button = PlainArea("l036_like_button", t, {-2.45f, -2.6f, 0}, {1.0f, 1.0f}, Color(1, 1, 1, 1), kCard + 3);
        auto& hearts = Place("Hearts", &button.transform(), {0, 0.3f, 0}).AddComponent<engine::ParticleSystem>();
        hearts.main.playOnAwake = false;
        hearts.main.loop = false;
        hearts.main.startLifetime = engine::MinMaxCurve(0.8f, 0.8f);
        hearts.main.startSpeed = engine::MinMaxCurve(1.5f, 1.5f);
        hearts.main.startSize = engine::MinMaxCurve(0.5f, 0.5f);
        hearts.main.startColor = Color(1.0f, 0.35f, 0.45f, 1);
        hearts.emission.rateOverTime = 0.0f;
        hearts.gameObject().AddComponent<engine::ParticleSystemRenderer>().SetSortingOrder(kCard + 6);
        auto& number = Label("LikeNumber", t, {-1.5f, -2.6f, 0}, "0", 5.0f, {1.1f, 0.8f}, kCard + 5, Color(0.15f, 0.15f, 0.2f, 1));
        auto& faces = Place("LikePeople", t, {2.45f, -2.6f, 0});
        auto& more = Label("LikePeopleMore", t, {-0.45f, -2.6f, 0}, "+", 6.0f, {0.6f, 0.8f}, kCard + 5, Color(0.4f, 0.4f, 0.45f, 1));
        more.transform().SetLocalScale(Vector3(0, 0, 0));
        AddProp("l036_post_caption_line", t, {0, -3.6f, 0}, {5.4f, 0.35f}, kCard + 1).SetColor(Color(0.7f, 0.7f, 0.74f, 1));
        auto& page = root.AddComponent<PostPage>();
        page.bg = &bg;
        page.head = &head;
        page.post = &photo;
        page.likeButton = &button.transform();
        page.likeNumber = &number;
        page.likePeopleContainer = &faces.transform();
        page.likePeopleMore = &more;
        page.heartParticle = &hearts;
    });
}

std::shared_ptr<engine::Prefab> LikeFace() {
    return std::make_shared<engine::Prefab>("L036LikeFace", [](engine::GameObject& root) {
        Scenes::Templates::AddPicture(root, "l036_like_face", {0.85f, 0.85f}, kCard + 4);
    });
}

std::shared_ptr<engine::Prefab> MissCross() {
    return std::make_shared<engine::Prefab>("L036MissCross", [](engine::GameObject& root) {
        Scenes::Templates::AddPicture(root, "l036_miss_cross_red", {1.0f, 1.0f}, 230).SetColor(Color(0.9f, 0.15f, 0.15f, 1));
    });
}

// The feed's posts: 14 at the start (the last on top; Peter's and Dylan's look-alike photos at
// entries 12 and 11, so feed places 1 and 2, then 2 and 3 below Adam's), Adam's own, and the
// four a refresh brings.
void FillPosts(PostAppManager& app) {
    const char* users[] = {"l036_avatar_mia", "l036_avatar_leo", "l036_avatar_sam", "l036_avatar_zoe", "l036_avatar_kai"};
    const char* photos[] = {"l036_photo_cat_on_sofa", "l036_photo_pizza_night", "l036_photo_city_lights", "l036_photo_mountain_lake",
                            "l036_photo_birthday_cake", "l036_photo_new_shoes", "l036_photo_sunset_pier", "l036_photo_puppy_in_grass",
                            "l036_photo_coffee_art", "l036_photo_skate_park", "l036_photo_rainy_window"};
    const Color tints[] = {Color(0.98f, 0.96f, 0.9f, 1), Color(0.92f, 0.96f, 1.0f, 1), Color(0.95f, 1.0f, 0.93f, 1),
                           Color(1.0f, 0.93f, 0.95f, 1)};
    for (int i = 0; i < 14; ++i) {
        if (i == 11) {
            app.initialPosts.push_back(Profile("l036_photo_dylan_beach_day", "l036_avatar_dylan", Color(0.9f, 0.95f, 1.0f, 1), 31, {0, 0}));
        } else if (i == 12) {
            app.initialPosts.push_back(Profile("l036_photo_peter_beach_day", "l036_avatar_peter", Color(1.0f, 0.95f, 0.88f, 1), 28, {0}));
        } else {
            const int k = i < 11 ? i : i - 2;
            std::vector<int> likes;
            for (int n = 0; n < (i % 5); ++n) likes.push_back(n == 1 ? 3 : 0);
            app.initialPosts.push_back(Profile(photos[k % 11], users[i % 5], tints[i % 4], 3 * i, likes));
        }
    }
    app.adamPost = Profile("l036_photo_adam_first_post", "l036_avatar_adam", Color(1.0f, 0.97f, 0.8f, 1), 0, {});
    app.newPosts = {Profile("l036_photo_evening_run", "l036_avatar_leo", tints[1], 4, {0}),
                    Profile("l036_photo_dinner_table", "l036_avatar_mia", tints[2], 9, {0, 3}),
                    Profile("l036_photo_concert_stage", "l036_avatar_zoe", tints[3], 15, {0}),
                    Profile("l036_photo_night_sky", "l036_avatar_kai", tints[0], 2, {})};
}

// A captcha: its question, nine pictures and the flags of those to tick.
CaptchaPage::CaptchaPreset Captcha(const std::string& name, std::vector<bool> flags) {
    CaptchaPage::CaptchaPreset p;
    p.questionSprite = Picture("l036_captcha_question_" + name, {5.2f, 0.9f});
    for (int i = 0; i < 9; ++i)
        p.subSpriteList.push_back(Picture("l036_captcha_" + name + "_" + std::string(flags[static_cast<size_t>(i)] ? "match" : "other") + "_" +
                                              std::to_string(i),
                                          {1.6f, 1.6f}));
    p.needToCheckList = std::move(flags);
    return p;
}

void BuildCaptcha(PostAppManager& app, engine::Transform& phone) {
    auto& pageObject = Place("CaptchaPage", &phone, {0, 0, 0});
    pageObject.transform().SetLocalScale(Vector3(0, 0, 0));
    auto* t = &pageObject.transform();
    PlainArea("l036_captcha_panel_white", t, {0, 0, 0}, {kCardWidth, kCardHeight}, Color(0.97f, 0.97f, 0.98f, 1), kCaptcha);
    auto& question = AddProp("l036_captcha_question", t, {0, 3.55f, 0}, {5.2f, 0.9f}, kCaptcha + 1);
    question.SetColor(Color(0.35f, 0.55f, 0.95f, 1));
    auto& page = pageObject.AddComponent<CaptchaPage>();
    page.questionSpriteRenderer = &question;
    for (int i = 0; i < 9; ++i) {
        const Vector3 at = kCaptchaGridCentre + Vector3{(static_cast<float>(i % 3) - 1.0f) * kCaptchaCell, (1.0f - static_cast<float>(i / 3)) * kCaptchaCell, 0};
        auto& cell = Place("CaptchaPicture" + std::to_string(i), t, at);
        cell.SetLayer(Layer::LayerId::Interactables);
        Scenes::Templates::Trigger(cell, {1.6f, 1.6f});
        auto& picture = AddProp("l036_captcha_picture", &cell.transform(), {0, 0, 0}, {1.6f, 1.6f}, kCaptcha + 2);
        auto& mark = AddProp("l036_captcha_tick_green", &cell.transform(), {0.5f, 0.5f, 0}, {1.6f, 1.6f}, kCaptcha + 3);
        mark.SetColor(Color(0.2f, 0.75f, 0.35f, 1));
        mark.transform().SetLocalScale(Vector3(0, 0, 0));
        auto& button = cell.AddComponent<CaptchaSelectionButton>();
        button.spriteRenderer = &picture;
        button.checkMark = &mark;
        button.buttonIndex = i;
        page.captchaSelectionButtons.emplace_back(&button);
    }
    auto& verifyObject = Place("CaptchaVerify", t, kCaptchaVerify);
    verifyObject.SetLayer(Layer::LayerId::Interactables);
    Scenes::Templates::Trigger(verifyObject, {2.0f, 0.9f});
    AddProp("l036_captcha_verify_button_blue", &verifyObject.transform(), {0, 0, 0}, {2.0f, 0.9f}, kCaptcha + 2).SetColor(Color(0.25f, 0.45f, 0.9f, 1));
    Label("VerifyText", &verifyObject.transform(), {0, 0, 0}, "VERIFY", 4.0f, {2.0f, 0.8f}, kCaptcha + 3, Color(1, 1, 1, 1));
    page.captchaVerificationButton = &verifyObject.AddComponent<CaptchaVerificationButton>();
    auto& processing = AddProp("l036_captcha_processing_spinner", t, {0, 0.2f, 0}, {5.8f, 5.8f}, kCaptcha + 5);
    processing.SetColor(Color(0.85f, 0.88f, 0.95f, 0.9f));
    processing.gameObject().SetActive(false);
    page.processingSpriteRenderer = &processing;
    // One captcha that fails whatever is ticked, then the pool: tick the corners and the centre
    // of the diagonal (0, 4 and 8).
    page.mustFailCaptchaList = {Captcha("traffic_lights", {true, false, false, true, false, true, false, false, true})};
    page.captchaPresets = {Captcha("bicycles", {true, false, false, false, true, false, false, false, true})};
    app.attachedPages.emplace_back(&page);
}

// The scene values the routes play with: the default ones, or the long play's.
struct LevelValues {
    float receiveLikeTime = 15.0f;
    MorvLib::Types::MinMaxFloat refreshHold{1.0f, 2.0f};
};

void SetUpCollisions() {
    // The left hand's fingertip meets the captcha's buttons; the aim asks by point query.
    const int player = Layer::LayerId::Player;
    engine::Physics2D::IgnoreLayerCollision(player, Layer::LayerId::Interactables, false);
    engine::Physics2D::IgnoreLayerCollision(player, player, true);
}

// The virtual cameras the imagination's comparing controller moves between.
struct ComparingCameras {
    engine::VirtualCamera* comparing = nullptr;
    engine::VirtualCamera* start = nullptr;
    engine::VirtualCamera* end = nullptr;
    engine::VirtualCamera* sideBySide = nullptr;
};

// The camera, its virtual cameras and the page.
ComparingCameras BuildCameraRig(L036LevelFlow& flow) {
    auto rig = Scenes::Templates::AddLevelCameraRig(10.0f, Color(0.93f, 0.9f, 0.86f, 1));
    rig.frame->width = 34.0f;
    rig.frame->height = 18.8f;
    Scenes::Templates::AddLevelTexts(rig, flow, {});
    auto& mainCamera = Scenes::Templates::AddVirtualCamera(rig, "VcamMain", {0, 0, -10}, 10.0f);
    mainCamera.SetPriority(10);
    auto& comparing = Scenes::Templates::AddVirtualCamera(rig, "VcamComparing", {0, 0, -10}, 7.5f);
    comparing.SetPriority(20);
    comparing.gameObject().SetActive(false);
    auto& comparingStart = Scenes::Templates::AddVirtualCamera(rig, "VcamComparingStart", {0, 0, -10}, 7.5f);
    comparingStart.gameObject().SetActive(false);
    auto& comparingEnd = Scenes::Templates::AddVirtualCamera(rig, "VcamComparingEnd", {0, 1.2f, -10}, 7.5f);
    comparingEnd.gameObject().SetActive(false);
    auto& sideBySide = Scenes::Templates::AddVirtualCamera(rig, "VcamSideBySide", kImagination + Vector3{0, 0, -10}, 10.0f);
    sideBySide.SetPriority(30);
    sideBySide.gameObject().SetActive(false);
    // The end's close-up keeps the top of the main view, so the phone stays under the title.
    auto& endCamera = Scenes::Templates::AddVirtualCamera(rig, "VcamEnd", {0, 1.0f, -10}, 9.0f);
    endCamera.SetPriority(40);
    endCamera.gameObject().SetActive(false);
    flow.endCamera = &endCamera;
    return {&comparing, &comparingStart, &comparingEnd, &sideBySide};
}

// The room: the wall, the window with the time-passing stages, a shelf.
BackgroundController& BuildRoom() {
    auto& room = engine::GameObject::Create("Room");
    PlainArea("l036_bedroom_wall_beige", &room.transform(), {0, 0, 0}, {44.0f, 26.0f}, Color(0.91f, 0.85f, 0.74f, 1), kWall);
    auto& window = Place("Window", &room.transform(), {9.5f, -1.0f, 0});
    AddProp("l036_window_frame_white", &window.transform(), {0, 0, 0}, {8.6f, 8.6f}, kStage - 2).SetColor(Color(0.98f, 0.98f, 0.96f, 1));
    struct Stage {
        const char* sky;
        Color skyColor;
        const char* light;
        Color lightColor;
        Vector3 lightAt;
    };
    const Stage stages[] = {{"l036_sky_afternoon_blue", Color(0.6f, 0.8f, 0.97f, 1), "l036_sun_afternoon", Color(1.0f, 0.9f, 0.4f, 1), {1.8f, 1.8f, 0}},
                            {"l036_sky_sunset_orange", Color(0.98f, 0.62f, 0.35f, 1), "l036_sun_setting", Color(0.95f, 0.4f, 0.25f, 1), {1.5f, -2.2f, 0}},
                            {"l036_sky_night_navy", Color(0.1f, 0.14f, 0.3f, 1), "l036_moon_night", Color(0.95f, 0.95f, 0.8f, 1), {-1.8f, 1.8f, 0}}};
    auto& background = room.AddComponent<BackgroundController>();
    for (int i = 0; i < 3; ++i) {
        auto& stage = Place("Stage" + std::to_string(i), &window.transform(), {0, 0, 0});
        PlainArea(stages[i].sky, &stage.transform(), {0, 0, 0}, {7.8f, 7.8f}, stages[i].skyColor, kStage);
        AddProp(stages[i].light, &stage.transform(), stages[i].lightAt, {1.8f, 1.8f}, kStage + 1).SetColor(stages[i].lightColor);
        stage.SetActive(i == 0);
        background.bgList.emplace_back(&stage.transform());
    }
    AddProp("l036_window_cross_bar", &window.transform(), {0, 0, 0}, {0.3f, 7.8f}, kStage + 3).SetColor(Color(0.98f, 0.98f, 0.96f, 1));
    AddProp("l036_window_cross_bar", &window.transform(), {0, 0, 0}, {7.8f, 0.3f}, kStage + 3).SetColor(Color(0.98f, 0.98f, 0.96f, 1));
    AddProp("l036_shelf_wood", &room.transform(), {-12.5f, 1.0f, 0}, {6.5f, 0.5f}, kStage).SetColor(Color(0.6f, 0.42f, 0.28f, 1));
    AddProp("l036_plant_green", &room.transform(), {-14.0f, 2.5f, 0}, {1.6f, 2.6f}, kStage).SetColor(Color(0.35f, 0.65f, 0.35f, 1));
    AddProp("l036_books_red", &room.transform(), {-11.0f, 2.1f, 0}, {2.2f, 1.8f}, kStage).SetColor(Color(0.8f, 0.3f, 0.3f, 1));
    AddProp("l036_bed_blanket_teal", &room.transform(), {-12.5f, -7.0f, 0}, {10.0f, 5.0f}, kStage).SetColor(Color(0.3f, 0.6f, 0.65f, 1));
    background.bgStayTimeList = {5.0f, 5.0f};
    background.digitalTimeList = {{16, 20, 0}, {18, 45, 0}, {22, 10, 0}};
    background.batteryLevelList = {0.8f, 0.45f, 0.15f};
    return background;
}

// The phone: the body, the screen, the feed, the bezels with the status bar.
PostAppManager& BuildPhone(L036LevelFlow& flow, BackgroundController& background, const LevelValues& values) {
    auto& phoneObject = Place("Phone", nullptr, kPhoneAt);
    auto* phone = &phoneObject.transform();
    phone->SetLocalScale(Vector3(kPhoneScale, kPhoneScale, 1));
    PlainArea("l036_phone_body_black", phone, {0, 0, 0}, {6.9f, 14.0f}, Color(0.12f, 0.12f, 0.14f, 1), kPhoneBody);
    PlainArea("l036_phone_screen_white", phone, {0, 0, 0}, {kCardWidth + 0.1f, 2 * kScreenHalfHeight}, Color(0.96f, 0.96f, 0.97f, 1), kScreen);
    auto& app = phoneObject.AddComponent<PostAppManager>();
    auto& posts = Place("PostsContainer", phone, {0, 0, 0});
    app.postsContainer = &posts.transform();
    // The feed shows only on the screen (the bezels and the wall's strip hide the cards past it).
    auto& screenPanel = phoneObject.AddComponent<ViewPanel>();
    screenPanel.size = {kCardWidth + 0.1f, 2 * kScreenHalfHeight};
    screenPanel.content.push_back(&posts.transform());
    app.postPagePrefab = PostCard();
    app.likePeoplePrefab = LikeFace();
    app.likePeoplePrefabSpriteList = {Picture("l036_like_face_friend", {0.85f, 0.85f}), Picture("l036_like_face_adam", {0.85f, 0.85f}),
                                      Picture("l036_like_face_julia", {0.85f, 0.85f}), Picture("l036_like_face_grandma", {0.85f, 0.85f})};
    app.likePeopleColorPatternList = {Color(0.95f, 0.75f, 0.5f, 1), Color(0.6f, 0.8f, 0.95f, 1), Color(0.75f, 0.9f, 0.6f, 1)};
    app.refreshHoldDurationRange = values.refreshHold;
    FillPosts(app);
    // The spinner between the feed's top edge (it moves with the feed) and the screen's top.
    auto& postTop = Place("PostTopLocator", &posts.transform(), {0, kCardHeight * 0.5f, 0});
    auto& phoneTop = Place("PhoneTopLocator", phone, {0, kScreenHalfHeight, 0});
    auto& spinner = AddProp("l036_refresh_spinner_grey", phone, {0, kScreenHalfHeight, 0}, {0.8f, 0.8f}, kSpinner);
    spinner.SetColor(Color(0.55f, 0.55f, 0.6f, 1));
    auto& loading = spinner.gameObject().AddComponent<LoadingIconControl>();
    loading.postTopLocator = &postTop.transform();
    loading.phoneTopLocator = &phoneTop.transform();
    BuildCaptcha(app, *phone);
    // The bezels hide the neighbouring cards; the top one holds the clock and the battery.
    const float bezel = 7.0f - kScreenHalfHeight;
    PlainArea("l036_phone_bezel_top", phone, {0, kScreenHalfHeight + bezel * 0.5f, 0}, {6.9f, bezel}, Color(0.12f, 0.12f, 0.14f, 1), kBezel);
    // Above the phone, a strip of the wall drawn over the feed hides the cards above the screen.
    PlainArea("l036_bedroom_wall_over_phone", phone, {0, 9.5f, 0}, {7.4f, 5.0f}, Color(0.91f, 0.85f, 0.74f, 1), kBezel);
    PlainArea("l036_phone_bezel_bottom", phone, {0, -kScreenHalfHeight - bezel * 0.5f, 0}, {6.9f, bezel}, Color(0.12f, 0.12f, 0.14f, 1), kBezel);
    auto& clockText = Label("PhoneClock", phone, {-2.0f, kScreenHalfHeight + 0.45f, 0}, "16:20", 4.5f, {2.0f, 0.7f}, kBezel + 2, Color(1, 1, 1, 1));
    auto& clock = clockText.gameObject().AddComponent<Codes::Levels::Common::Utils::DigitalTimerControl>();
    clock.timeText = &clockText;
    clock.hour = 16;
    clock.minute = 20;
    background.digitalTime = &clock;
    auto& batteryObject = Place("PhoneBattery", phone, {2.3f, kScreenHalfHeight + 0.45f, 0});
    AddProp("l036_battery_case_white", &batteryObject.transform(), {0, 0, 0}, {1.1f, 0.5f}, kBezel + 1).SetColor(Color(0.9f, 0.9f, 0.9f, 1));
    auto& fillPivot = Place("FillPivot", &batteryObject.transform(), {-0.5f, 0, 0});
    auto& fill = AddProp("l036_battery_fill", &fillPivot.transform(), {0.5f, 0, 0}, {1.0f, 0.4f}, kBezel + 2);
    auto& battery = batteryObject.AddComponent<Codes::Levels::Common::MiscItem::BatteryControl>();
    battery.fillPivot = &fillPivot.transform();
    battery.spriteRenderer = &fill;
    battery.initialBatteryLevel = background.batteryLevelList[0];
    background.battery = &battery;
    flow.postAppManager = &app;
    return app;
}

// The intro: the phone is raised into view; the ending: a big heart pops up beside it.
void BuildIntroAndEnding(L036LevelFlow& flow, engine::GameObject& phoneObject) {
    auto idle = std::make_shared<engine::AnimationClip>("L036IntroWait", 1.0f, true);
    idle->SetCurve("", engine::AnimatedProperty::LocalPositionY, {{0, -20.0f}, {1, -20.0f}});
    auto raise = std::make_shared<engine::AnimationClip>("L036IntroRaise", 1.0f, false);
    raise->SetCurve("", engine::AnimatedProperty::LocalPositionY, {{0, -20.0f}, {0.8f, kPhoneAt.y + 0.25f}, {1.0f, kPhoneAt.y}});
    flow.introAnimator = &TriggeredClip(phoneObject, "L036Intro", flow.introTriggerName, idle, raise);
    auto& heartObject = Place("EndHeart", nullptr, {8.0f, 5.0f, 0});
    AddProp("l036_end_big_heart_pink", &heartObject.transform(), {0, 0, 0}, {3.0f, 3.0f}, kRightHand + 5).SetColor(Color(0.98f, 0.4f, 0.55f, 1));
    auto hidden = std::make_shared<engine::AnimationClip>("L036EndWait", 1.0f, true);
    hidden->SetCurve("", engine::AnimatedProperty::LocalScaleX, {{0, 0.0f}, {1, 0.0f}});
    hidden->SetCurve("", engine::AnimatedProperty::LocalScaleY, {{0, 0.0f}, {1, 0.0f}});
    auto pop = std::make_shared<engine::AnimationClip>("L036EndHeartPop", 1.0f, false);
    pop->SetCurve("", engine::AnimatedProperty::LocalScaleX, {{0, 0.0f}, {0.6f, 1.2f}, {1.0f, 1.0f}});
    pop->SetCurve("", engine::AnimatedProperty::LocalScaleY, {{0, 0.0f}, {0.6f, 1.2f}, {1.0f, 1.0f}});
    flow.endAnimator = &TriggeredClip(heartObject, "L036End", flow.endTriggerName, hidden, pop);
}

// The right hand: the main actor, holding the phone at its lower right, high enough that
// the thumb shows whole above the frame's bottom (the phone's bottom lies below it). The palm
// cups the phone from behind (it shows right of the phone, the wrist below the frame), the
// ball of the thumb sits on the phone's right edge, the thumb reaches up over the screen and
// the four fingertips curl round the phone's left edge.
void BuildRightHand(engine::Transform* phone) {
    auto& rightHandObject = Place("RightHand", phone, {2.6f, -3.8f, 0});
    auto* rightHandT = &rightHandObject.transform();
    HandPart("l036_right_palm", rightHandT, {1.9f, -0.5f, 0}, {3.4f, 4.4f}, 20.0f, kPhoneBody - 2, false);
    HandPart("l036_right_thumb_ball", rightHandT, {0.9f, -0.7f, 0}, {1.9f, 2.6f}, 25.0f, kRightHand, false);
    for (int i = 0; i < 4; ++i) {
        const float y = 2.0f - 0.78f * static_cast<float>(i);
        HandPart("l036_right_fingertip_" + std::to_string(i), rightHandT, {-6.05f - 0.06f * static_cast<float>(i), y, 0}, {0.62f, 1.25f}, 90.0f,
                 kRightHand, true);
    }
    auto& thumb = Place("Thumb", rightHandT, {0, 0, 0});
    // What the player plays is the thumb; the palm and wrist hold the phone from below the frame.
    thumb.AddComponent<Codes::Debugger::ViewSteeredPart>();
    HandPart("l036_right_thumb", &thumb.transform(), {-0.35f, 0.75f, 0}, {0.9f, 2.9f}, 42.0f, kRightHand + 1, true);
    auto& rightHand = rightHandObject.AddComponent<PostPhotoMainActorController>();
    rightHand.inputController = &rightHandObject.AddComponent<Codes::Modules::InputSystem::GameInput>();
    rightHand.rightHandAnimator = &ThumbAnimator(rightHandObject);
}

// The left hand: slides up from below the frame for the captcha.
void BuildLeftHand() {
    auto& hidePos = Place("LeftHandHidePos", nullptr, kLeftHandHidden);
    auto& showPos = Place("LeftHandShowPos", nullptr, kPhoneAt + kCaptchaVerify * kPhoneScale);
    auto& leftObject = Place("LeftHand", nullptr, kLeftHandHidden);
    auto leftParts = Scenes::Templates::PlayerHand(leftObject, {.tipRadius = 0.25f, .moveSpeed = kLeftHandMoveSpeed});
    // The index finger points up, its tip at the hand's origin; the other fingers curl into
    // the palm, the thumb lies along its left side.
    auto* leftT = &leftObject.transform();
    auto& finger = Place("Finger", leftT, {0, 0, 0});
    HandPart("l036_left_finger", &finger.transform(), {0, -1.05f, 0}, {0.6f, 2.3f}, 0.0f, kLeftHand + 1, true);
    HandPart("l036_left_sleeve", leftT, {0.45f, -10.0f, 0}, {2.7f, 12.0f}, 0.0f, kLeftHand - 1, true, kSleeve);
    HandPart("l036_left_palm", leftT, {0.4f, -3.1f, 0}, {2.6f, 3.0f}, 0.0f, kLeftHand, false);
    for (int i = 0; i < 3; ++i)
        HandPart("l036_left_curled_finger_" + std::to_string(i), leftT, {0.75f + 0.5f * static_cast<float>(i), -2.05f - 0.12f * static_cast<float>(i), 0},
                 {0.55f, 1.0f}, 0.0f, kLeftHand + 1, true);
    HandPart("l036_left_thumb", leftT, {-0.85f, -2.7f, 0}, {0.6f, 1.7f}, -25.0f, kLeftHand + 1, true);
    auto& leftHand = leftObject.AddComponent<Gameplay::LeftHandSubController>();
    leftHand.isSetMainActor = false;
    leftHand.inputController = &leftParts.input;
    leftHand.moverController = &leftParts.mover;
    leftHand.interactableActor = &leftParts.interactor;
    leftHand.screenXRange = {-6.0f, 6.0f};
    leftHand.screenYRange = {-17.0f, 8.0f};
    leftHand.hidePosMark = &hidePos.transform();
    leftHand.showPosMark = &showPos.transform();
    leftHand.finger = &finger.transform();
    leftHand.fingerRotationOri = 0.0f;
    leftHand.fingerRotationPress = -18.0f;
}

// The spot-the-difference game: the thinking bubble with the photo and its difference.
void BuildSpotGame(engine::GameObject& imagination, const std::shared_ptr<engine::Sprite>& peter, const std::shared_ptr<engine::Sprite>& dylan) {
    auto& spotGameObject = Place("SpotGame", &imagination.transform(), {0, 0, 0});
    auto& spotGame = spotGameObject.AddComponent<SpotGameController>();
    auto& bubble = Scenes::Templates::MangaBubble("ThinkingBubble", &spotGameObject.transform(), {0, 2.0f, 0}, {15.0f, 11.0f}, 210,
                                                  {.prefix = "l036", .ink = Color(0.2f, 0.18f, 0.3f, 1)});
    auto& bubblePhoto = AddProp("l036_bubble_photo", bubble.InBubbleContainer(), {0, 0.3f, 0}, {11.6f, 9.2f}, 215);
    bubblePhoto.transform().SetLocalScale(Vector3(2.0f, 2.0f, 1));
    bubblePhoto.SetSprite(peter);
    spotGame.thinkingBubble = &bubble;
    spotGame.postSpriteRenderer = &bubblePhoto;
    spotGame.peterPost = peter;
    spotGame.dylanPost = dylan;
    auto& spotObject = Place("Spot", &spotGameObject.transform(), kSpotAt - kImagination);
    spotObject.SetLayer(Layer::LayerId::Interactables);
    Scenes::Templates::Trigger(spotObject, {2.0f, 2.0f});
    auto& circle = AddProp("l036_spot_circle_red", &spotObject.transform(), {0, 0, 0}, {2.2f, 2.2f}, 220);
    circle.SetColor(Color(0.9f, 0.2f, 0.25f, 1));
    // The circle's own material: its fill goes from 0 (empty) to 1 (drawn round the difference).
    auto fillMaterial = std::make_shared<engine::Material>();
    fillMaterial->SetFloat("_Fill", 0.0f);
    circle.SetSharedMaterial(fillMaterial);
    spotObject.AddComponent<Interaction::InteractableSpot>().circle = &circle;
    auto& crosses = Place("Crosses", &spotGameObject.transform(), {0, 0, 0});
    spotGame.crossPrefab = MissCross();
    spotGame.crossContainer = &crosses.transform();
    auto& win = Place("WinParticles", &spotGameObject.transform(), kSpotAt - kImagination).AddComponent<engine::ParticleSystem>();
    win.main.loop = true;
    win.main.startLifetime = engine::MinMaxCurve(0.6f, 1.0f);
    win.main.startSpeed = engine::MinMaxCurve(3.0f, 5.0f);
    win.main.startSize = engine::MinMaxCurve(0.3f, 0.5f);
    win.main.startColor = Color(1.0f, 0.85f, 0.25f, 1);
    win.emission.rateOverTime = 40.0f;
    win.shape.shapeType = engine::ParticleSystemShapeType::Circle;
    win.shape.radius = 0.8f;
    win.gameObject().AddComponent<engine::ParticleSystemRenderer>().SetSortingOrder(240);
    win.gameObject().SetActive(false);
    spotGame.winParticle = &win;
}

// The aim the player moves over the imagination.
void BuildAim(engine::GameObject& imagination) {
    auto& aimHide = Place("AimHideSpot", &imagination.transform(), {0, -16.0f, 0});
    auto& aimObject = Place("VirtualAim", nullptr, kAimStart);
    auto aimParts = Scenes::Templates::PlayerHand(aimObject, {.tipRadius = 0.2f, .moveSpeed = kAimMoveSpeed});
    aimParts.interactor.detectionMethod = Codes::Modules::InteractableSystem::Actors::InteractableActor::EDetectionMethod::ByRaycast;
    aimParts.interactor.collisionLayer = Layer::LayerMaskValue::Interactables;
    AddProp("l036_aim_crosshair_ring", &aimObject.transform(), {0, 0, 0}, {1.4f, 1.4f}, 235).SetColor(Color(0.95f, 0.3f, 0.2f, 1));
    auto& aim = aimObject.AddComponent<Gameplay::VirtualAimSubController>();
    aim.isSetMainActor = false;
    aim.inputController = &aimParts.input;
    aim.moverController = &aimParts.mover;
    aim.interactableActor = &aimParts.interactor;
    aim.screenXRange = {kImagination.x - 15.0f, kImagination.x + 15.0f};
    aim.screenYRange = {-17.0f, 8.0f};
    aim.hideSpot = &aimHide.transform();
}

// The imagination: the thinking bubble with the photo and its difference, the two compared
// photos side by side under it, and the aim.
void BuildImagination(const ComparingCameras& cams) {
    auto& imagination = Place("Imagination", nullptr, kImagination);
    PlainArea("l036_imagination_backdrop_lilac", &imagination.transform(), {0, 0, 0}, {40.0f, 24.0f}, Color(0.82f, 0.78f, 0.92f, 1), 200);
    auto peter = Picture("l036_photo_peter_beach_day", {5.8f, 4.6f});
    auto dylan = Picture("l036_photo_dylan_beach_day", {5.8f, 4.6f});
    auto& peterSmall = AddProp("l036_photo_peter_beach_day", &imagination.transform(), {-5.0f, -7.0f, 0}, {5.0f, 3.6f}, 205);
    peterSmall.SetSprite(peter);
    peterSmall.transform().SetLocalScale(Vector3(0.8f, 0.8f, 1));
    auto& dylanSmall = AddProp("l036_photo_dylan_beach_day", &imagination.transform(), {5.0f, -7.0f, 0}, {5.0f, 3.6f}, 205);
    dylanSmall.SetSprite(dylan);
    dylanSmall.transform().SetLocalScale(Vector3(0.8f, 0.8f, 1));
    AddProp("l036_adam_thinking_head", &imagination.transform(), {-13.0f, -5.0f, 0}, {3.5f, 4.0f}, 206).SetColor(Color(0.95f, 0.78f, 0.6f, 1));
    BuildSpotGame(imagination, peter, dylan);

    BuildAim(imagination);

    auto& cameras = imagination.AddComponent<ComparingCameraController>();
    cameras.comparingCamera = cams.comparing;
    cameras.comparingStartCamera = cams.start;
    cameras.comparingEndCamera = cams.end;
    cameras.comparingSideBySideCamera = cams.sideBySide;
}

// The flow's state operations.
void BindStateOperations(L036LevelFlow& flow, PostAppManager& app) {
    using Scenes::Templates::BindStateEvent;
    const engine::Ref<L036LevelFlow> flowRef(&flow);
    const engine::Ref<PostAppManager> appRef(&app);
    BindStateEvent(flow, Defines::StateMachineDefaultDefines::Entry, [appRef] {
        if (appRef) appRef->InitializePosts();
    });
    BindStateEvent(flow, Defines::StateMachineDefaultDefines::Introduction, [flowRef] {
        if (flowRef) flowRef->OnEnterIntroductionState();
    });
    BindStateEvent(
        flow, Defines::StateMachineDefaultDefines::Introduction,
        [flowRef] {
            if (flowRef) flowRef->OnExitIntroductionState();
        },
        EStateMachineStage::OnExit);
    BindStateEvent(
        flow, Defines::StateMachineDefaultDefines::Interaction,
        [flowRef] {
            if (flowRef) flowRef->OnUpdateInteractionState();
        },
        EStateMachineStage::OnUpdate);
    BindStateEvent(flow, Defines::StateMachineDefaultDefines::End, [flowRef] {
        if (flowRef) flowRef->OnEnterEndState();
    });
}

void BuildLevel(const LevelValues& values) {
    SetUpCollisions();

    // ---- the flow
    auto& flowObject = engine::GameObject::Create("L036LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = 1.0f, .endToExit = 3.0f});
    auto& flow = flowObject.AddComponent<L036LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {"L036_A0", "L036_A1", "L036_A2", "L036_A3"});

    flow.receiveLikeTime = values.receiveLikeTime;
    const ComparingCameras cams = BuildCameraRig(flow);
    auto& background = BuildRoom();
    auto& app = BuildPhone(flow, background, values);
    BuildIntroAndEnding(flow, app.gameObject());
    BuildRightHand(&app.transform());
    BuildLeftHand();
    BuildImagination(cams);
    BindStateOperations(flow, app);
}

}  // namespace

MOMENTS_LEVEL_SCENE("L036") { BuildLevel({}); }

// The same level played for 60 s with a refresh hold of exactly 1 s (the full route's).
MOMENTS_LEVEL_VARIANT("L036Long", "L036") { BuildLevel({.receiveLikeTime = 60.0f, .refreshHold = {1.0f, 1.0f}}); }

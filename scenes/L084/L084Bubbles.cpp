/*
 * Builds the four thought bubbles and starts the building of the minigame inside each. A chain is
 * made first, giving back its bubble component and a content transform; the components go to the
 * manager and the contents to the game builders, so the chains must exist before either. It also
 * holds two helpers shared by the minigame builders, one for a scaled field and one for a
 * two-state animator.
 */
#include <string>

#include "Codes/Levels/L084/Container/ViewController/MiniGameControllers.h"
#include "Codes/Levels/L084/Gameplay/MiniGameBubble.h"
#include "engine/scene/GameObject.h"
#include "scenes/L084/L084Parts.h"
#include "scenes/L084/L084Scene.h"
#include "scenes/Templates/LevelScene.h"

namespace Scenes::L084 {

namespace {

using namespace Scenes::Templates::BuilderNames;
using Codes::Levels::L084::Container::ViewController::MiniGameManagerController;
using Codes::Levels::L084::Gameplay::MiniGameBubble;
using Scenes::Templates::PlainArea;
using Scenes::Templates::Place;

// The outline draws at this order and the cloud one above it, so the cloud covers the outline
// wherever they overlap.
constexpr int kBubbleOrder = 100;

// One bubble of a chain: its transform scaled to `size` (the open scale the bubble reads), a unit
// picture in it, and its outline beside it (sized by the bubble component).
std::pair<engine::Transform*, engine::Transform*> ChainBubble(engine::Transform* parent, const std::string& name, const Vector3& at,
                                                              const Vector2& size) {
    // The outline is a sibling of the bubble, not its child, so scaling the bubble does not scale
    // the outline along with it.
    auto& outline = Place(name + "Outline", parent, at);
    outline.transform().SetLocalScale({size.x, size.y, 1});
    PlainArea("l084_bubble_outline_ink", &outline.transform(), {0, 0, 0}, {1, 1}, Color(0.2f, 0.22f, 0.32f, 1), kBubbleOrder);
    auto& bubble = Place(name, parent, at);
    bubble.transform().SetLocalScale({size.x, size.y, 1});
    PlainArea("l084_bubble_cloud_white", &bubble.transform(), {0, 0, 0}, {1, 1}, Color(0.97f, 0.97f, 1.0f, 1), kBubbleOrder + 1);
    // Bubble first, outline second. Both are plain Transform pointers, so swapping them would
    // still compile and mix up the two at the callers.
    return {&bubble.transform(), &outline.transform()};
}

// A bubble chain rising from the pillow; returns the bubble and the content of its main bubble
// (uniform units, growing and shrinking with it).
std::pair<MiniGameBubble*, engine::Transform*> BubbleChain(const std::string& name, const BubblePlace& place) {
    // The root has no parent and stands at the origin, so the places can be given in world units.
    auto& root = Place(name, nullptr, {0, 0, 0});
    auto& bubble = root.AddComponent<MiniGameBubble>();
    // The two sub-bubbles have the same sizes in each chain; the place supplies their positions,
    // and a size for the main bubble alone.
    auto [sub0, sub0Outline] = ChainBubble(&root.transform(), "SubBubble0", place.sub0, {0.6f, 0.5f});
    auto [sub1, sub1Outline] = ChainBubble(&root.transform(), "SubBubble1", place.sub1, {1.1f, 0.9f});
    auto [main, mainOutline] = ChainBubble(&root.transform(), "MainBubble", place.main, place.size);
    bubble.subBubble0 = sub0;
    bubble.subBubbleOutline0 = sub0Outline;
    bubble.subBubble1 = sub1;
    bubble.subBubbleOutline1 = sub1Outline;
    bubble.mainBubble = main;
    bubble.mainBubbleOutline = mainOutline;
    auto& content = Place("Content", main, {0, 0, 0});
    // Undoes the main bubble's stretch. With a size of 8.0 x 6.2 the content is scaled by 1/8.0
    // and 1/6.2, so one content unit is one world unit in both directions when the bubble has its
    // full size. Neither side of the size may be zero.
    content.transform().SetLocalScale({1.0f / place.size.x, 1.0f / place.size.y, 1});
    return {&bubble, &content.transform()};
}

}  // namespace

engine::Transform* GameField(engine::Transform& content, const std::string& name, float scale) {
    auto& field = Place(name, &content, {0, 0, 0});
    // The same scale on x and y keeps turned pictures from being skewed. The field stays at the
    // content's centre unless the caller moves it, as the sheep game does.
    field.transform().SetLocalScale({scale, scale, 1});
    return &field.transform();
}

std::shared_ptr<engine::AnimatorController> BoolStates(const std::string& name, const std::string& boolName, const char* offState,
                                                       std::shared_ptr<engine::AnimationClip> offClip, const char* onState,
                                                       std::shared_ptr<engine::AnimationClip> onClip,
                                                       const std::function<void(engine::AnimatorState&)>& setUpOnState) {
    auto controller = std::make_shared<engine::AnimatorController>(name);
    controller->AddParameter(boolName, engine::AnimatorControllerParameterType::Bool);
    auto& layer = controller->AddLayer("Base Layer");
    // Off is added before on because the first state added is the one the controller starts in.
    auto& off = layer.AddState(offState, std::move(offClip));
    auto& on = layer.AddState(onState, std::move(onClip));
    // The two transitions test the same bool in opposite ways, so whichever state is active, just
    // one value of the bool leads out of it.
    off.AddTransition(onState).If(boolName);
    on.AddTransition(offState).IfNot(boolName);
    // The argument is empty by default, and calling an empty std::function throws.
    if (setUpOnState) setUpOnState(on);
    return controller;
}

void BuildThoughtBubbles(Codes::Modules::InputSystem::GameInput& input) {
    auto [sheep, sheepContent] = BubbleChain("SheepBubble", kSheepBubble);
    auto [tightrope, tightropeContent] = BubbleChain("TightropeBubble", kTightropeBubble);
    auto [snail, snailContent] = BubbleChain("SnailBubble", kSnailBubble);
    auto [baby, babyContent] = BubbleChain("BabyBubble", kBabyBubble);
    auto& managerObject = Place("MiniGameManager", nullptr, {0, 0, 0});
    auto& manager = managerObject.AddComponent<MiniGameManagerController>();
    manager.sheepBubble = sheep;
    manager.tightropeBubble = tightrope;
    manager.snailBubble = snail;
    manager.babyBubble = baby;
    // Each game is built inside its own bubble's content, so it grows and shrinks with that
    // bubble. The same input object is passed on to all four.
    BuildSheepGame(*sheepContent, input);
    BuildTightropeGame(*tightropeContent, input);
    BuildSnailGame(*snailContent, input);
    BuildBabyGame(*babyContent, input);
}

}  // namespace Scenes::L084

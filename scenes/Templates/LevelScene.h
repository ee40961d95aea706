#pragma once
// Helpers every level scene builder shares: the level's state graph, the objects the page
// transition needs of a level (the root named like the scene with its "VcamGroup", the "Level
// Main Camera" with its brain and frame group), placeholder props, and the mark that a scene is
// a game level, so that `moments --scene <level>` plays it the way the game does: the start-up
// runs, then the level is loaded and given "Introduction" (see Codes::StartupSequence).
//
//   MOMENTS_LEVEL_SCENE("L001") { ... }   // registers the builder and marks "L001" a level
//   MOMENTS_LEVEL_VARIANT("L025BadNetwork", "L025") { ... }   // ... a variant of the level L025
//   MOMENTS_MENU_SCENE("L000GameStart") { ... }   // ... a menu (played like a level, no story page)
// The marks make the one list of built scenes (Codes::StartupSequence::BuiltScenes) that every
// cross-level test reads; the build reads the same marks to make the generated routes.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Brinvale/Constants/SortingLayerConstants.h"
#include "Codes/Levels/Common/CinemachineExtension/ScaleWithCameraZoom.h"
#include "Codes/Levels/Common/FrameOutline/FramePageMargin.h"

#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/Common/FrameOutline/FrameOutlineGroupControl.h"
#include "Codes/StartupSequence.h"
#include "MorvLib/FStateMachine/FiniteStateMachine.h"
#include "MorvLib/FStateMachine/LevelState.h"
#include "engine/animator/AnimatorController.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/text/TextLayout.h"
#include "engine/text/WorldText.h"

namespace Scenes::Templates {

// The five level states of a flow's graph, in order: "Entry", "Introduction", "Interaction",
// "End", "Exit".
struct LevelStates {
    MorvLib::FStateMachine::LevelState* entry = nullptr;
    MorvLib::FStateMachine::LevelState* introduction = nullptr;
    MorvLib::FStateMachine::LevelState* interaction = nullptr;
    MorvLib::FStateMachine::LevelState* end = nullptr;
    MorvLib::FStateMachine::LevelState* exit = nullptr;
};

// The authored moves of a level graph that no code makes. A negative time leaves the move out.
struct LevelGraphTimes {
    float introductionToInteraction = 0.0f;  // seconds in "Introduction" (0: at its next update)
    float endToExit = 0.0f;                  // seconds in "End"
};

// Adds the state-machine owner and the level graph to the flow's object (before the flow).
LevelStates AddLevelGraph(engine::GameObject& flowObject, const LevelGraphTimes& times = {});

// Binds `action` to the flow's entry (or other stage) of a state, as a scene event.
void BindStateEvent(Codes::FlowMachine::BaseStateMainFlow& flow, const std::string& state, std::function<void()> action,
                    Codes::Levels::Common::FrameworkContainer::EStateMachineStage stage =
                        Codes::Levels::Common::FrameworkContainer::EStateMachineStage::OnEnter);

// The sorting layer of the page a level is drawn on: the page's colour around the frame, the
// frame's lines, the title and page number, and what a level hangs under its camera as part of
// the page (close-up panels, the class bell, spoken lines). It lies above every layer a level's
// pictures use ("Default" to "Front"), so no picture, on whatever layer, shows past the frame or
// over its lines; the persistent UI's canvases ("Foremost2") stay above it.
inline constexpr const char* kPageSortingLayer = Brinvale::Constants::SortingLayerName::Overlay;

struct LevelCameraRig {
    engine::GameObject* root = nullptr;      // named like the scene
    engine::GameObject* vcamGroup = nullptr;  // "VcamGroup"
    engine::Camera* camera = nullptr;         // "Level Main Camera", tagged "MainCamera", with a brain
    FrameOutlineGroupControl* frame = nullptr;  // "FrameOutlineGroup", one panel showing the whole view
};

// One side of the level frame's outline (five line pieces, drawn on `sortingLayer` at
// `sortingOrder`); `keepRight` clips the left side away.
FrameOutlineControl& AddFrameOutline(const std::string& name, bool keepRight, engine::Transform& parent,
                                     int sortingOrder = 1000, const char* sortingLayer = Brinvale::Constants::SortingLayerName::Default);

// The level root, named like the scene being built, with its camera group and main camera
// (orthographic, `size` half-height); the frame's lines are drawn on the page's layer.
LevelCameraRig AddLevelCameraRig(float orthographicSize, const engine::Color& background);

// The flow's splits cut the picture of the rig's camera where it stands: the camera shot, and
// its place both in the split and at the end.
void ShootFromLevelCamera(Codes::FlowMachine::LevelFlowBase& flow, const LevelCameraRig& rig);

// A virtual camera under the group at a place (z -10 is in front of the level), optionally
// following a target with a transposer.
engine::VirtualCamera& AddVirtualCamera(LevelCameraRig& rig, const std::string& name, const engine::Vector3& position,
                                        float orthographicSize, engine::Transform* follow = nullptr,
                                        const engine::Vector3& followOffset = {0, 0, -10});

// The main camera of a menu scene (the start menu, the title): orthographic size 5.4 on the
// menus' cream background, with a 2D raycaster so the buttons' colliders take the pointer.
engine::Camera& AddMenuCamera();

// A sprite renderer on `go` showing a stand-in picture named `sprite` (its colour tells objects
// apart), `size` in world units.
engine::SpriteRenderer& AddPicture(engine::GameObject& go, const std::string& sprite, const engine::Vector2& size,
                                   int sortingOrder = 0);

// A stand-in sprite named `name` (its colour tells objects apart) of `size` world units at the
// scenes' 100 pixels a unit: what a builder hands a renderer before the real art exists.
std::shared_ptr<engine::Sprite> Picture(const std::string& name, const engine::Vector2& size);

// A new animation clip of `length` seconds (looping or not), for a builder to fill.
std::shared_ptr<engine::AnimationClip> Clip(const std::string& name, float length, bool loop);

// A new empty object `name` under `parent` at `localPosition`.
engine::GameObject& Place(const std::string& name, engine::Transform* parent, const engine::Vector3& localPosition);

// A body on `go` that gravity leaves alone and nothing turns, with `drag`: the walkers, hands
// and carried things of the top-down and side-on levels, moved by their movers or springs.
engine::Rigidbody2D& FloatingBody(engine::GameObject& go, float drag = 0.0f);

// A trigger box of `size` on `go` (the levels' trigger areas).
engine::BoxCollider2D& Trigger(engine::GameObject& go, const engine::Vector2& size);

// A trigger box of `size` on a new object `name` under `parent` (Place, then Trigger).
engine::BoxCollider2D& Area(const std::string& name, engine::Transform* parent, const engine::Vector3& localPosition,
                            const engine::Vector2& size);

// A new object `name` under `parent` with a stand-in picture of the same name (see AddPicture).
engine::SpriteRenderer& AddProp(const std::string& name, engine::Transform* parent, const engine::Vector3& localPosition,
                                const engine::Vector2& size, int sortingOrder = 0);

// A picture of w x h pixels painted by `paint(x, y, w, h)`, without mipmaps (the scenes' stand-in art).
std::shared_ptr<engine::Texture2D> PaintedPicture(const char* name, int w, int h, engine::Color (*paint)(int, int, int, int));

// A new object `name` under `parent`: a world-space canvas `size` world units across (its
// centre at the parent), at `sortingOrder` (and on the sorting layer `layer`, if given), showing the
// whole of `texture` (a render camera's picture) on its child `imageName`, which takes no pointer.
// The levels' panels that show another camera's view (a close-up, a kitchen, an eye) are one each.
engine::GameObject& CameraPicture(const std::string& name, const std::string& imageName, engine::Transform* parent,
                                  const engine::Vector2& size, std::shared_ptr<engine::Texture> texture, int sortingOrder,
                                  const char* layer = nullptr);

// A new object `name` under `parent`: a flat area of one colour (a wall, a floor, a sky), `size`
// in world units, at `sortingOrder` on the sorting layer `layer`.
engine::SpriteRenderer& PlainArea(const std::string& name, engine::Transform* parent, const engine::Vector3& localPosition,
                                  const engine::Vector2& size, const engine::Color& color, int sortingOrder,
                                  const char* layer = nullptr);

// A new object `name` under `parent`: a world text `text` of `fontSize` points in one `color`,
// laid out in a box of `box` world units, centred upright and aligned across as `align`, at
// `sortingOrder` (the levels' signs, buttons' words and screen texts).
engine::WorldText& Label(const std::string& name, engine::Transform* parent, const engine::Vector3& localPosition,
                         const std::string& text, float fontSize, const engine::Vector2& box, int sortingOrder,
                         const engine::Color& color,
                         engine::HorizontalAlignment align = engine::HorizontalAlignment::Center);

// An animator controller whose states are entered by the trigger of the same name as their pair
// (from any state, at once), with `bools` as further parameters; the first state is the default.
// The scenes' props that pop, fall or slide on a trigger (a cloud cover, a plant, a coin slot).
std::shared_ptr<engine::AnimatorController> TriggeredStates(const std::string& name,
                                                            const std::vector<std::shared_ptr<engine::AnimationClip>>& states,
                                                            const std::vector<std::pair<std::string, std::string>>& triggers,
                                                            const std::vector<std::string>& bools = {});

// A sorting group on `go`, on the sorting layer `layer` at `order`: the object's pictures sort as one.
engine::SortingGroup& SortAsOne(engine::GameObject& go, const char* layer, int order);

// Four walls on `layer` around the floor from `left` to `right` and from `front` to `back` (a
// unit thick, outside it), under `parent`: they keep a walking figure on a room's floor.
void FloorEdges(engine::Transform* parent, float left, float right, float front, float back, int layer);

// The animator of a car that a `MovingCarItem` drives (its triggers "Start" and "Stop"):
// "Parked", or "Driving" with the car's "Body" child bouncing a little on the road. One
// controller serves every car alive.
std::shared_ptr<engine::AnimatorController> MovingCarAnimatorController();

// The level's goal title and page number as world texts on the level camera, placed inside the
// rig's frame as it is sized when this is called (set the frame's width and height first). The
// title ("LevelTitle/TitleLocator/LevelTitleText", localised through the flow's titleText) comes
// with the flow's goal-title controller (`levelTitleController`): a check box before it, the
// ending suffix and the slash line; it slides in from the left when the level shows its goal,
// and the controller narrows the level's frame a little at the level's start and end. The
// page number is "PageText" (the flow's pageText). The title's box hangs from the frame's
// top-left corner (pivot and alignment top-left), the page's box
// stands on the bottom-right corner (pivot and alignment bottom-right), both `inset` inside the
// frame's edges (a negative inset: 3% of the frame's height), drawn on the page's layer above the
// level's pictures and below its close-up panels and the frame (sorting order 800). Both are in
// dark ink, which a level may tint to its pictures (L002's brown) but keeps dark: it reads on the
// light and mid-toned pictures the levels draw behind the texts, where white does not.
//
// With the texts comes the rest of the page every level has:
// - its margin (`FramePageMargin` on the frame, in the camera's background colour, on the page's
//   layer at order 790): whatever a level draws past its frame outline or in the gutter between
//   a split frame's panels is hidden;
// - its zoom follower (`ScaleWithCameraZoom` on the camera, for the camera's size now): the frame,
//   the title and the page number keep their place and size on the screen when a virtual camera
//   zooms in or out (a level adds its own camera-hung parts to `zoom->parts`).
struct LevelTextsLayout {
    float titleFontSize = 12.0f;
    float pageFontSize = 10.0f;
    engine::Color titleColor{0.15f, 0.2f, 0.3f, 1};
    engine::Color pageColor{0.15f, 0.2f, 0.3f, 1};
    float inset = -1.0f;
    int sortingOrder = 800;
};
struct LevelPage {
    FramePageMargin* margin = nullptr;
    Codes::Levels::Common::CinemachineExtension::ScaleWithCameraZoom* zoom = nullptr;
};
LevelPage AddLevelTexts(const LevelCameraRig& rig, Codes::FlowMachine::LevelFlowBase& flow, const LevelTextsLayout& layout);

// The page of a level on its rig: the frame sized 31 x 17 around the view, the title and page
// number in `layout` (AddLevelTexts), and the frame held by the flow's cutscene control (its
// splits turn this frame). A level shapes the frame's slant and panels before (they keep their
// values) and sets its split after (SetClipValue draws at the frame's size).
LevelPage AddLevelPage(const LevelCameraRig& rig, Codes::FlowMachine::LevelFlowBase& flow, const LevelTextsLayout& layout = {});

// Puts `go` and everything below it on `layer`.
void PutOnLayer(engine::GameObject& go, int layer);
// Puts what hangs on the level camera (its frame, title and margin) on `layer`, so that a second
// camera of the level, leaving that layer out, films the scene without the page.
void PutPageOnLayer(engine::Camera& levelCamera, int layer);

// The page of a level that shows one panel: the rig (orthographic size 9 on `background`), its
// frame 31 x 17, upright and whole around the view, held by the flow's cutscene control, and the
// title and page number in the default layout (AddLevelPage).
LevelCameraRig AddOnePanelPage(Codes::FlowMachine::LevelFlowBase& flow, const engine::Color& background);

// The page transition every scene change of the game plays: the resource
// "MangaTransitions/DefaultMangaTransition" (an error line naming it when it cannot be read, and
// null, so the leaving flow reports the missing transition instead of cutting).
inline constexpr const char* kDefaultMangaTransition = "MangaTransitions/DefaultMangaTransition";
std::shared_ptr<const Codes::Scriptables::MangaTransitionData> DefaultMangaTransition();

// The parts every level flow gets from its scene: the page transition's data and, when given,
// the pause menu's achievements.
void ConfigureLevelFlow(Codes::FlowMachine::LevelFlowBase& flow, const std::vector<std::string>& achievements);

// The names a scene builder uses unqualified, in one line: `using namespace Scenes::Templates::BuilderNames;`
namespace BuilderNames {
using engine::Color;
using engine::Vector2;
using engine::Vector3;
using Templates::AddPicture;
using Templates::AddProp;
using Templates::Area;
using Templates::Clip;
using Templates::FloatingBody;
using Templates::Label;
using Templates::Picture;
using Templates::Place;
using Templates::PlainArea;
using Templates::Trigger;
}  // namespace BuilderNames

}  // namespace Scenes::Templates

#define MOMENTS_LEVEL_SCENE_CONCAT2(a, b) a##b
#define MOMENTS_LEVEL_SCENE_CONCAT(a, b) MOMENTS_LEVEL_SCENE_CONCAT2(a, b)
#define MOMENTS_MARKED_SCENE(NAME, KIND, OF)                                                               \
    static const bool MOMENTS_LEVEL_SCENE_CONCAT(kLevelSceneMarked_, __LINE__) =                           \
        (::Codes::StartupSequence::MarkGameLevel(NAME, ::Codes::StartupSequence::SceneKind::KIND, OF), true); \
    ENGINE_SCENE(NAME)
#define MOMENTS_LEVEL_SCENE(NAME) MOMENTS_MARKED_SCENE(NAME, Level, "")
#define MOMENTS_LEVEL_VARIANT(NAME, OF) MOMENTS_MARKED_SCENE(NAME, Variant, OF)
#define MOMENTS_MENU_SCENE(NAME) MOMENTS_MARKED_SCENE(NAME, Menu, "")

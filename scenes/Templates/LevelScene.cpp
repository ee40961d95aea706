#include "scenes/Templates/LevelScene.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <tuple>
#include <vector>

#include "Brinvale/Constants/LayerConstants.h"
#include "Brinvale/Constants/TagName.h"
#include "Codes/Modules/AchievementSystem/DataModel/AchievementInfoItem.h"
#include "MorvLib/FStateMachine/FiniteStateMachineOwner.h"
#include "Codes/Levels/Common/Title/LevelTitleController.h"
#include "Codes/Levels/Common/Rendering/FitCameraToAspect.h"
#include "engine/animator/Animator.h"
#include "engine/animator/AnimatorController.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/camera/CameraPipeline.h"
#include "engine/graph/Tasks.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/text/WorldText.h"
#include "engine/ui/Physics2DRaycaster.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Canvas.h"
#include "Codes/Modules/Localization/LocTextMeshElement.h"
#include "scenes/Templates/TopStickerBar.h"

namespace Scenes::Templates {

namespace {

// The space kept between the title's end and the top sticker bar (canvas units).
constexpr float kTitleToStickerBarGap = 12.0f;

// The title's check box: unticked until the trigger "Check", then the tick shows.
std::shared_ptr<engine::AnimatorController> TitleCheckBoxController() {
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("TitleCheckBox");
        c->AddParameter("Check", engine::AnimatorControllerParameterType::Trigger);
        auto& layer = c->AddLayer("Base Layer");
        auto unchecked = std::make_shared<engine::AnimationClip>("Unchecked", 1.0f, true);
        unchecked->SetCurve("CheckMark", engine::AnimatedProperty::Active, {{0.0f, 0.0f}});
        auto checked = std::make_shared<engine::AnimationClip>("Checked", 0.3f);
        checked->SetCurve("CheckMark", engine::AnimatedProperty::Active, {{0.0f, 1.0f}});
        checked->SetCurve("CheckMark", engine::AnimatedProperty::LocalScaleX, {{0.0f, 1.6f}, {0.3f, 1.0f}});
        checked->SetCurve("CheckMark", engine::AnimatedProperty::LocalScaleY, {{0.0f, 1.6f}, {0.3f, 1.0f}});
        layer.AddState("Unchecked", unchecked);
        layer.AddState("Checked", checked);
        layer.FindState("Unchecked")->AddTransition("Checked").If("Check");
        return c;
    }();
    return controller;
}

}  // namespace

using Brinvale::Constants::LayerId;
using Brinvale::Constants::LayerMaskOf;

LevelStates AddLevelGraph(engine::GameObject& flowObject, const LevelGraphTimes& times) {
    using namespace MorvLib::FStateMachine;
    auto& owner = flowObject.AddComponent<FiniteStateMachineOwner>();
    FiniteStateMachine& fsm = owner.CreateGraph();
    LevelStates s;
    s.entry = &fsm.AddNode<LevelState>("Entry");
    s.introduction = &fsm.AddNode<LevelState>("Introduction");
    s.interaction = &fsm.AddNode<LevelState>("Interaction");
    s.end = &fsm.AddNode<LevelState>("End");
    s.exit = &fsm.AddNode<LevelState>("Exit");
    auto after = [](LevelState* state, float seconds) {
        return std::make_unique<engine::FunctionCondition>(
            [state, seconds](auto*, auto*) { return seconds <= 0 || state->elapsedTime() + 1e-6f >= seconds; });
    };
    if (times.introductionToInteraction >= 0)
        fsm.Connect(*s.introduction, *s.interaction)->SetCondition(after(s.introduction, times.introductionToInteraction));
    if (times.endToExit >= 0) fsm.Connect(*s.end, *s.exit)->SetCondition(after(s.end, times.endToExit));
    return s;
}

void BindStateEvent(Codes::FlowMachine::BaseStateMainFlow& flow, const std::string& state, std::function<void()> action,
                    Codes::Levels::Common::FrameworkContainer::EStateMachineStage stage) {
    Codes::FlowMachine::StateEvent event;
    event.stateName = state;
    event.stateMachineStage = stage;
    event.stateEvent.Add(std::move(action));
    flow.stateEventsPool.push_back(std::move(event));
}

FrameOutlineControl& AddFrameOutline(const std::string& name, bool keepRight, engine::Transform& parent,
                                     int sortingOrder, const char* sortingLayer) {
    auto& go = engine::GameObject::Create(name, &parent);
    auto& outline = go.AddComponent<FrameOutlineControl>();
    outline._clipRectCalculation = &go.AddComponent<ClipRectCalculation>();
    outline._clipRectCalculation->clipLeft = keepRight;
    for (int i = 0; i < 5; ++i) {
        auto& line =
            engine::GameObject::Create(name + "Edge" + std::to_string(i), &go.transform()).AddComponent<engine::LineRenderer>();
        line.SetUseWorldSpace(false);
        line.SetStartWidth(0.15f);
        line.SetEndWidth(0.15f);
        line.SetStartColor(engine::Color(0.08f, 0.08f, 0.1f, 1));
        line.SetEndColor(engine::Color(0.08f, 0.08f, 0.1f, 1));
        line.SetSortingLayerName(sortingLayer);
        line.SetSortingOrder(sortingOrder);
        line.SetPositionCount(0);
        outline._lineRenderers.emplace_back(&line);
    }
    return outline;
}

void ShootFromLevelCamera(Codes::FlowMachine::LevelFlowBase& flow, const LevelCameraRig& rig) {
    const float x = rig.camera->transform().localPosition().x;
    flow.cutsceneControl.activeShootingCamera = &rig.camera->transform();
    flow.cutsceneControl.SetActiveCameraSplitX(x).SetActiveCameraEndX(x);
}

LevelCameraRig AddLevelCameraRig(float orthographicSize, const engine::Color& background) {
    LevelCameraRig rig;
    // Named after the scene it is built in, so a variant scene of a level names its own root.
    rig.root = &engine::GameObject::Create("");
    rig.root->SetName(rig.root->scene().name());
    rig.vcamGroup = &engine::GameObject::Create("VcamGroup", &rig.root->transform());
    auto& cameraObject = engine::GameObject::Create("Level Main Camera", &rig.root->transform());
    cameraObject.SetTag(Brinvale::Constants::TagName::MainCamera);
    cameraObject.transform().SetLocalPosition({0, 0, -10});
    rig.camera = &cameraObject.AddComponent<engine::Camera>();
    rig.camera->SetOrthographicSize(orthographicSize);
    rig.camera->SetBackgroundColor(background);
    rig.camera->SetCullingMask(~(LayerMaskOf(LayerId::RenderTextureLayerA) | LayerMaskOf(LayerId::RenderTextureLayerB) |
                                 LayerMaskOf(LayerId::RenderTextureLayerA_Transition) |
                                 LayerMaskOf(LayerId::RenderTextureLayerB_Transition) | LayerMaskOf(LayerId::TransitionSprite)));
    cameraObject.AddComponent<engine::CameraBrain>();
    // A screen narrower than 16:9 shows the level's 16:9 view whole, in a band across it.
    cameraObject.AddComponent<FitCameraToAspect>();
    auto& frameObject = engine::GameObject::Create("FrameOutlineGroup", &cameraObject.transform());
    frameObject.transform().SetLocalPosition({0, 0, 10});
    rig.frame = &frameObject.AddComponent<FrameOutlineGroupControl>();
    rig.frame->clipValue = 1.0f;  // one panel: the whole view
    rig.frame->frameOutlineL = &AddFrameOutline("FrameOutlineL", false, frameObject.transform(), 1000, kPageSortingLayer);
    rig.frame->frameOutlineR = &AddFrameOutline("FrameOutlineR", true, frameObject.transform(), 1000, kPageSortingLayer);
    return rig;
}

engine::VirtualCamera& AddVirtualCamera(LevelCameraRig& rig, const std::string& name, const engine::Vector3& position,
                                        float orthographicSize, engine::Transform* follow, const engine::Vector3& followOffset) {
    auto& go = engine::GameObject::Create(name, &rig.vcamGroup->transform());
    go.transform().SetPosition(position);
    auto& vcam = go.AddComponent<engine::VirtualCamera>();
    vcam.lens().orthographicSize = orthographicSize;
    if (follow) {
        vcam.SetFollow(follow);
        vcam.AddPipelineComponent<engine::Transposer>().SetFollowOffset(followOffset);
    }
    return vcam;
}

engine::GameObject& Place(const std::string& name, engine::Transform* parent, const engine::Vector3& localPosition) {
    auto& go = engine::GameObject::Create(name, parent);
    go.transform().SetLocalPosition(localPosition);
    return go;
}

engine::GameObject& CameraPicture(const std::string& name, const std::string& imageName, engine::Transform* parent,
                                  const engine::Vector2& size, std::shared_ptr<engine::Texture> texture, int sortingOrder,
                                  const char* layer) {
    auto& pictureObject = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    auto& pictureRect = static_cast<engine::RectTransform&>(pictureObject.transform());
    pictureRect.SetSizeDelta(size);
    pictureRect.SetLocalPosition({0, 0, 0});
    auto& canvas = pictureObject.AddComponent<engine::Canvas>();
    canvas.SetRenderMode(engine::RenderMode::WorldSpace);
    if (layer) canvas.SetSortingLayerName(layer);
    canvas.SetSortingOrder(sortingOrder);
    auto& imageObject = engine::GameObject::CreateWith<engine::RectTransform>(imageName, &pictureObject.transform());
    auto& imageRect = static_cast<engine::RectTransform&>(imageObject.transform());
    imageRect.SetAnchorMin({0, 0});
    imageRect.SetAnchorMax({1, 1});
    imageRect.SetSizeDelta({0, 0});
    auto& image = imageObject.AddComponent<engine::RawImage>();
    image.SetTexture(std::move(texture));
    image.SetRaycastTarget(false);
    return pictureObject;
}

engine::Rigidbody2D& FloatingBody(engine::GameObject& go, float drag) {
    auto& body = go.AddComponent<engine::Rigidbody2D>();
    body.SetGravityScale(0);
    body.SetFreezeRotation(true);
    body.SetDrag(drag);
    return body;
}

engine::BoxCollider2D& Trigger(engine::GameObject& go, const engine::Vector2& size) {
    auto& box = go.AddComponent<engine::BoxCollider2D>();
    box.SetSize(size);
    box.SetIsTrigger(true);
    return box;
}

engine::BoxCollider2D& Area(const std::string& name, engine::Transform* parent, const engine::Vector3& localPosition,
                            const engine::Vector2& size) {
    return Trigger(Place(name, parent, localPosition), size);
}

std::shared_ptr<engine::AnimationClip> Clip(const std::string& name, float length, bool loop) {
    return std::make_shared<engine::AnimationClip>(name, length, loop);
}

std::shared_ptr<engine::Sprite> Picture(const std::string& name, const engine::Vector2& size) {
    return engine::Sprite::CreatePlaceholder(name, {size.x * 100.0f, size.y * 100.0f});
}

engine::SpriteRenderer& AddProp(const std::string& name, engine::Transform* parent, const engine::Vector3& localPosition,
                                const engine::Vector2& size, int sortingOrder) {
    return AddPicture(Place(name, parent, localPosition), name, size, sortingOrder);
}

engine::Camera& AddMenuCamera() {
    auto& cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(5.4f);
    camera.SetBackgroundColor(engine::Color(0.93f, 0.91f, 0.86f, 1.0f));
    cameraObject.AddComponent<engine::Physics2DRaycaster>();
    return camera;
}

engine::SpriteRenderer& AddPicture(engine::GameObject& go, const std::string& sprite, const engine::Vector2& size,
                                   int sortingOrder) {
    auto& r = go.AddComponent<engine::SpriteRenderer>();
    r.SetSprite(Picture(sprite, size));
    r.SetSortingOrder(sortingOrder);
    return r;
}

LevelPage AddLevelPage(const LevelCameraRig& rig, Codes::FlowMachine::LevelFlowBase& flow, const LevelTextsLayout& layout) {
    rig.frame->width = 31.0f;
    rig.frame->height = 17.0f;
    LevelPage page = AddLevelTexts(rig, flow, layout);
    flow.cutsceneControl.frameOutlineGroupControl = rig.frame;
    return page;
}

void PutOnLayer(engine::GameObject& go, int layer) {
    go.SetLayer(layer);
    for (int i = 0; i < go.transform().childCount(); ++i) PutOnLayer(go.transform().GetChild(i)->gameObject(), layer);
}

void PutPageOnLayer(engine::Camera& levelCamera, int layer) {
    for (int i = 0; i < levelCamera.transform().childCount(); ++i) PutOnLayer(levelCamera.transform().GetChild(i)->gameObject(), layer);
}

LevelCameraRig AddOnePanelPage(Codes::FlowMachine::LevelFlowBase& flow, const engine::Color& background) {
    LevelCameraRig rig = AddLevelCameraRig(9.0f, background);
    rig.frame->tilt = 0.0f;
    AddLevelPage(rig, flow);
    rig.frame->SetClipValue(1.0f);
    return rig;
}

std::shared_ptr<const Codes::Scriptables::MangaTransitionData> DefaultMangaTransition() {
    Codes::Scriptables::MangaTransitionData::RegisterResourceLoader();
    auto data = engine::Resources::Load<Codes::Scriptables::MangaTransitionData>(kDefaultMangaTransition);
    if (!data)
        engine::Log::Error(std::string("the page transition \"") + kDefaultMangaTransition +
                           "\" is missing or unreadable; scene changes will not play it");
    return data;
}

void ConfigureLevelFlow(Codes::FlowMachine::LevelFlowBase& flow, const std::vector<std::string>& achievements) {
    flow.mangaTransitionData = DefaultMangaTransition();
    flow.pauseMenuConfig = std::make_shared<Codes::Modules::UISystem::PauseMenuConfig>();
    // The levels' notebook; the configuration is named after its stickers, so a level with the
    // same stickers keeps the loaded menu and any other loads its own.
    flow.pauseMenuConfig->menuPrefabAddress = "DefaultStickersPauseMenu.prefab";
    flow.pauseMenuConfig->name = "PauseMenu";
    for (const std::string& key : achievements) flow.pauseMenuConfig->name += " " + key;
    // The stickers are the achievements' own items (their descriptions and pictures), the ones
    // the achievement catalogue lists.
    namespace Data = Codes::Modules::AchievementSystem::DataModel;
    Data::RegisterResourceLoaders();
    for (const std::string& key : achievements) {
        auto item = engine::Resources::Load<Data::AchievementInfoItem>("Modules/AchievementInfo/Items/" + key);
        if (!item) {
            engine::Log::Error("the pause menu's sticker " + key + " has no item \"Modules/AchievementInfo/Items/" + key +
                               "\"; it shows without a picture");
            auto stub = std::make_shared<Data::AchievementInfoItem>();
            stub->key = key;
            item = stub;
        }
        flow.pauseMenuConfig->achievementInfoItems.push_back(item);
    }
}

namespace {

// Where the level's texts lie: the frame's centre and half sizes, the inset from its edges and
// the width inside the inset. The frame lies centred on the camera's axis (see
// AddLevelCameraRig); the texts share its plane.
struct LevelTextsPlace {
    engine::Vector3 frameCentre;
    float halfWidth = 0.0f;
    float halfHeight = 0.0f;
    float inset = 0.0f;
    float innerWidth = 0.0f;
};

LevelTextsPlace PlaceOfLevelTexts(const LevelCameraRig& rig, const LevelTextsLayout& layout) {
    LevelTextsPlace place;
    place.frameCentre = rig.frame->transform().localPosition();
    place.halfWidth = rig.frame->width * 0.5f;
    place.halfHeight = rig.frame->height * 0.5f;
    place.inset = layout.inset >= 0.0f ? layout.inset : rig.frame->height * 0.03f;
    place.innerWidth = std::max(0.0f, rig.frame->width - 2.0f * place.inset);
    return place;
}

// The height of one line of text of that size, in world units.
float LineHeight(float points) { return points * engine::WorldText::kUnitsPerPoint * 2.0f; }

// The title group's measures: the height of its line, the check box's side, where the title's
// text starts right of the box, and the room it has before the top sticker bar.
struct TitleMeasures {
    float line = 0.0f;
    float box = 0.0f;
    float textX = 0.0f;
    float textWidth = 0.0f;
    float barLeft = 0.0f;
    float groupLeft = 0.0f;
};

// The pause menu's top sticker bar hangs in the screen's top-right corner while the level is
// played (TopStickerBar.h): the title ends before the bar of this level's stickers, and a title
// too long for that room shrinks to fit it on its one line.
TitleMeasures MeasureTitle(const LevelCameraRig& rig, const Codes::FlowMachine::LevelFlowBase& flow,
                           const LevelTextsLayout& layout, const LevelTextsPlace& place) {
    TitleMeasures m;
    m.line = LineHeight(layout.titleFontSize);
    m.box = m.line * 0.6f;
    m.textX = m.box * 1.4f;
    const int stickers = flow.pauseMenuConfig ? static_cast<int>(flow.pauseMenuConfig->achievementInfoItems.size()) : 0;
    const float unitsPerCanvasUnit = 2.0f * rig.camera->orthographicSize() / kUICanvasHeight;
    m.barLeft = (kUICanvasWidth * 0.5f - TopStickerBarReach(stickers) - kTitleToStickerBarGap) * unitsPerCanvasUnit;
    m.groupLeft = place.frameCentre.x - place.halfWidth + place.inset;
    const float titleLeft = m.groupLeft + m.textX;
    m.textWidth = std::max(0.0f, std::min(place.innerWidth * 0.75f - m.textX, m.barLeft - titleLeft));
    return m;
}

// The check box left of the title: unticked, its tick shown by the animator's "Check".
engine::Animator& AddTitleCheckBox(engine::Transform& locator, const TitleMeasures& m, const LevelTextsLayout& layout) {
    auto& checkBox = engine::GameObject::Create("CheckBoxGroup", &locator);
    checkBox.transform().SetLocalPosition({m.box * 0.5f, -m.line * 0.5f, 0});
    AddPicture(checkBox, "TitleCheckBox", {m.box, m.box}, layout.sortingOrder).SetSortingLayerName(kPageSortingLayer);
    auto& tick = engine::GameObject::Create("CheckMark", &checkBox.transform());
    AddPicture(tick, "TitleCheckMark", {m.box * 0.7f, m.box * 0.7f}, layout.sortingOrder + 1).SetSortingLayerName(kPageSortingLayer);
    tick.SetActive(false);
    auto& checkAnimator = checkBox.AddComponent<engine::Animator>();
    checkAnimator.SetController(TitleCheckBoxController());
    return checkAnimator;
}

// One line of the title group (the title, its ending suffix): from the title's left edge, on
// one line, shrunk to half its size at most to fit the room before the sticker bar.
engine::WorldText& AddTitleLine(engine::Transform& locator, const char* name, const TitleMeasures& m,
                                const LevelTextsLayout& layout) {
    auto& go = engine::GameObject::Create(name, &locator);
    go.transform().SetLocalPosition({m.textX, 0, 0});
    auto& text = go.AddComponent<engine::WorldText>();
    text.SetPivot({0.0f, 1.0f});
    text.SetAlignment(engine::HorizontalAlignment::Left, engine::VerticalAlignment::Top);
    text.SetRectSize({m.textWidth, m.line});
    text.SetFontSize(layout.titleFontSize);
    text.SetEnableWordWrapping(false);
    text.SetFontSizeMax(layout.titleFontSize);
    text.SetFontSizeMin(layout.titleFontSize * 0.5f);
    text.SetEnableAutoSizing(true);
    text.SetColor(layout.titleColor);
    text.SetSortingLayerName(kPageSortingLayer);
    text.SetSortingOrder(layout.sortingOrder);
    return text;
}

// The line that strikes the title through the middle of its letters: its pivot at the title's
// left edge, drawn at no width until the controller draws it out.
struct TitleSlash {
    engine::Transform* pivot = nullptr;
    engine::SpriteRenderer* line = nullptr;
};

TitleSlash AddTitleSlashLine(engine::Transform& locator, const TitleMeasures& m, const LevelTextsLayout& layout) {
    auto& slashPivot = engine::GameObject::Create("SlashLinePivot", &locator);
    slashPivot.transform().SetLocalPosition({m.textX, -m.line * 0.3f, 0});
    slashPivot.transform().SetLocalScale({0, 1, 1});
    auto& slashObject = engine::GameObject::Create("SlashLine", &slashPivot.transform());
    auto& slash = AddPicture(slashObject, "TitleSlashLine", {1, m.line * 0.12f}, layout.sortingOrder + 1);
    slash.SetSortingLayerName(kPageSortingLayer);
    slash.SetDrawMode(engine::SpriteDrawMode::Sliced);
    slash.SetSize({0, m.line * 0.12f});
    return {&slashPivot.transform(), &slash};
}

// The title controller's moves with the frame: the frame it widens and narrows is the level's
// frame (full size while the level is played, a little lower at its start and its end); the
// title group slides in from the left and grows to its large size from its left edge while the
// frame is narrowed, kept with the ending suffix to the room before the sticker bar.
void SetTitleMovesWithFrame(Codes::Levels::Common::Title::LevelTitleController& controller, const LevelCameraRig& rig,
                            const TitleMeasures& m) {
    constexpr float kTitleLargeScale = 1.2f, kTitlePlayScale = 1.0f;
    controller.frameOutlineGroupControl = rig.frame;
    controller.frameSizeWhenExpand = {rig.frame->width, rig.frame->height};
    controller.frameSizeWhenShrink = {rig.frame->width, rig.frame->height * 0.94f};
    controller.titleLocatorHideX = -rig.frame->width * 0.6f;
    controller.titleLocatorShowX = 0.0f;
    controller.titleLocatorWhenFrameExpandY = 0.0f;
    controller.titleLocatorWhenFrameShrinkY = -rig.frame->height * 0.03f;
    controller.titleLocatorSizeWhenFrameShrink = kTitleLargeScale;
    controller.titleLocatorSizeWhenFrameExpand = kTitlePlayScale;
    controller.titleRoomWidth = std::max(0.0f, m.barLeft - m.groupLeft);
}

// The goal title: "LevelTitle" hangs from the frame's top-left corner and carries the title
// controller; its "TitleLocator" (slid in from the left, scaled and moved with the frame) holds
// the check box, the title, the ending suffix (at the title's left edge, shown when the level is
// marked) and the slash line's pivot. Returns the title's root.
engine::Transform& AddLevelTitle(const LevelCameraRig& rig, Codes::FlowMachine::LevelFlowBase& flow,
                                 const LevelTextsLayout& layout, const LevelTextsPlace& place) {
    const TitleMeasures m = MeasureTitle(rig, flow, layout, place);
    auto& titleRoot = engine::GameObject::Create("LevelTitle", &rig.camera->transform());
    titleRoot.transform().SetLocalPosition(place.frameCentre +
                                           engine::Vector3(-place.halfWidth + place.inset, place.halfHeight - place.inset, 0));
    auto& locator = engine::GameObject::Create("TitleLocator", &titleRoot.transform());
    engine::Animator& checkAnimator = AddTitleCheckBox(locator.transform(), m, layout);
    engine::WorldText& title = AddTitleLine(locator.transform(), "LevelTitleText", m, layout);
    flow.titleText = &title.gameObject().AddComponent<Codes::Modules::Localization::LocTextMeshElement>();
    engine::WorldText& suffix = AddTitleLine(locator.transform(), "TitleEndingSuffix", m, layout);
    suffix.SetEnabled(false);
    const TitleSlash slash = AddTitleSlashLine(locator.transform(), m, layout);

    auto& controller = titleRoot.AddComponent<Codes::Levels::Common::Title::LevelTitleController>();
    controller.title = &title;
    controller.titleEndingSuffix = &suffix;
    controller.slashLine = slash.line;
    controller.slashLinePivot = slash.pivot;
    controller.titleLocator = &locator.transform();
    controller.checkBoxGroupAnimator = &checkAnimator;
    SetTitleMovesWithFrame(controller, rig, m);
    // The title waits outside the frame until the level shows its goal.
    locator.transform().SetLocalPosition({controller.titleLocatorHideX, controller.titleLocatorWhenFrameShrinkY, 0});
    flow.levelTitleController = &controller;
    return titleRoot.transform();
}

// The page number in the frame's bottom-right corner. Returns its transform.
engine::Transform& AddPageNumber(const LevelCameraRig& rig, Codes::FlowMachine::LevelFlowBase& flow,
                                 const LevelTextsLayout& layout, const LevelTextsPlace& place) {
    auto& pageObject = engine::GameObject::Create("PageText", &rig.camera->transform());
    pageObject.transform().SetLocalPosition(place.frameCentre +
                                            engine::Vector3(place.halfWidth - place.inset, -place.halfHeight + place.inset, 0));
    auto& page = pageObject.AddComponent<engine::WorldText>();
    const float line = LineHeight(layout.pageFontSize);
    page.SetPivot({1.0f, 0.0f});
    page.SetAlignment(engine::HorizontalAlignment::Right, engine::VerticalAlignment::Bottom);
    page.SetRectSize({std::min(place.innerWidth, line * 3.0f), line});
    page.SetFontSize(layout.pageFontSize);
    page.SetColor(layout.pageColor);
    page.SetSortingLayerName(kPageSortingLayer);
    page.SetSortingOrder(layout.sortingOrder);
    flow.pageText = &page;
    return pageObject.transform();
}

// The page around the frame, in the colour the camera clears to, and the frame and its texts
// held at their place on the screen through the virtual cameras' zooms.
LevelPage AddPageMarginAndZoom(const LevelCameraRig& rig, engine::Transform& title, engine::Transform& pageNumber) {
    LevelPage levelPage;
    levelPage.margin = &rig.frame->gameObject().AddComponent<FramePageMargin>();
    levelPage.margin->pageColor = rig.camera->backgroundColor();
    levelPage.margin->sortingLayerName = kPageSortingLayer;
    levelPage.zoom = &rig.camera->gameObject().AddComponent<Codes::Levels::Common::CinemachineExtension::ScaleWithCameraZoom>();
    levelPage.zoom->referenceSize = rig.camera->orthographicSize();
    levelPage.zoom->parts = {&rig.frame->transform(), &title, &pageNumber};
    return levelPage;
}

}  // namespace

LevelPage AddLevelTexts(const LevelCameraRig& rig, Codes::FlowMachine::LevelFlowBase& flow, const LevelTextsLayout& layout) {
    const LevelTextsPlace place = PlaceOfLevelTexts(rig, layout);
    engine::Transform& title = AddLevelTitle(rig, flow, layout, place);
    engine::Transform& pageNumber = AddPageNumber(rig, flow, layout, place);
    return AddPageMarginAndZoom(rig, title, pageNumber);
}

std::shared_ptr<engine::Texture2D> PaintedPicture(const char* name, int w, int h, engine::Color (*paint)(int, int, int, int)) {
    auto tex = std::make_shared<engine::Texture2D>(w, h, engine::TextureFormat::RGBA32, false);
    tex->name = name;
    // Each pixel's colour stored as SetPixel stores it, straight into the picture's own bytes (r g
    // b a, in SetPixel's order of pixels); a run of the very same colour (a plain paper, a flat
    // area: most of a painting) is converted once. A sheet of 720 x 480 pixels converted pixel by
    // pixel took 5 ms of its level's first frame; stored through a list of colours first, three
    // such sheets took 3 ms more.
    const std::span<uint8_t> bytes = tex->GetRawTextureData();
    uint8_t* out = bytes.data();
    engine::Color last;
    engine::Color32 lastWord;
    bool any = false;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x, out += 4) {
            const engine::Color c = paint(x, y, w, h);
            if (!any || c.r != last.r || c.g != last.g || c.b != last.b || c.a != last.a) {
                last = c;
                lastWord = engine::Color32(c);
                any = true;
            }
            out[0] = lastWord.r, out[1] = lastWord.g, out[2] = lastWord.b, out[3] = lastWord.a;
        }
    tex->Apply(false);
    return tex;
}

std::shared_ptr<engine::AnimatorController> TriggeredStates(const std::string& name,
                                                            const std::vector<std::shared_ptr<engine::AnimationClip>>& states,
                                                            const std::vector<std::pair<std::string, std::string>>& triggers,
                                                            const std::vector<std::string>& bools) {
    auto c = std::make_shared<engine::AnimatorController>(name);
    for (const auto& [trigger, state] : triggers) c->AddParameter(trigger, engine::AnimatorControllerParameterType::Trigger);
    for (const auto& b : bools) c->AddParameter(b, engine::AnimatorControllerParameterType::Bool);
    auto& layer = c->AddLayer("Base Layer");
    for (const auto& clip : states) layer.AddState(clip->name, clip);
    for (const auto& [trigger, state] : triggers) layer.AddAnyStateTransition(state).If(trigger);
    return c;
}

engine::SortingGroup& SortAsOne(engine::GameObject& go, const char* layer, int order) {
    auto& g = go.AddComponent<engine::SortingGroup>();
    g.SetSortingLayerName(layer);
    g.SetSortingOrder(order);
    return g;
}

void FloorEdges(engine::Transform* parent, float left, float right, float front, float back, int layer) {
    const float midX = (left + right) / 2, midY = (front + back) / 2;
    const float width = right - left + 2, depth = back - front + 2;
    for (const auto& [name, at, size] : {std::tuple{"RoomEdgeBack", engine::Vector3{midX, back + 0.5f, 0}, engine::Vector2{width, 1}},
                                         std::tuple{"RoomEdgeFront", engine::Vector3{midX, front - 0.5f, 0}, engine::Vector2{width, 1}},
                                         std::tuple{"RoomEdgeLeft", engine::Vector3{left - 0.5f, midY, 0}, engine::Vector2{1, depth}},
                                         std::tuple{"RoomEdgeRight", engine::Vector3{right + 0.5f, midY, 0}, engine::Vector2{1, depth}}}) {
        auto& w = Place(name, parent, at);
        w.SetLayer(layer);
        w.AddComponent<engine::BoxCollider2D>().SetSize(size);
    }
}

engine::SpriteRenderer& PlainArea(const std::string& name, engine::Transform* parent, const engine::Vector3& localPosition,
                                  const engine::Vector2& size, const engine::Color& color, int sortingOrder, const char* layer) {
    static const std::shared_ptr<engine::Texture2D> white =
        PaintedPicture("level_plain", 8, 8, [](int, int, int, int) { return engine::Color::white(); });
    auto& go = Place(name, parent, localPosition);
    go.transform().SetLocalScale({size.x, size.y, 1});
    auto& r = go.AddComponent<engine::SpriteRenderer>();
    r.SetSprite(engine::Sprite::Create(white, {0, 0, 8, 8}, {0.5f, 0.5f}, 8.0f));
    r.SetColor(color);
    r.SetSortingOrder(sortingOrder);
    if (layer) r.SetSortingLayerName(layer);
    return r;
}

engine::WorldText& Label(const std::string& name, engine::Transform* parent, const engine::Vector3& localPosition,
                         const std::string& text, float fontSize, const engine::Vector2& box, int sortingOrder,
                         const engine::Color& color, engine::HorizontalAlignment align) {
    auto& label = Place(name, parent, localPosition).AddComponent<engine::WorldText>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetAlignment(align, engine::VerticalAlignment::Middle);
    label.SetRectSize(box);
    label.SetSortingOrder(sortingOrder);
    return label;
}

std::shared_ptr<engine::AnimatorController> MovingCarAnimatorController() {
    static std::weak_ptr<engine::AnimatorController> shared;
    if (auto found = shared.lock()) return found;
    auto controller = std::make_shared<engine::AnimatorController>("MovingCar");
    controller->AddParameter("Start", engine::AnimatorControllerParameterType::Trigger);
    controller->AddParameter("Stop", engine::AnimatorControllerParameterType::Trigger);
    auto& layer = controller->AddLayer("Base Layer");
    auto& parked = layer.AddState("Parked", std::make_shared<engine::AnimationClip>("Parked", 1.0f, true));
    auto drive = std::make_shared<engine::AnimationClip>("Driving", 0.4f, true);
    drive->SetCurve("Body", engine::AnimatedProperty::LocalPositionY, {{0, 0}, {0.2f, 0.06f}, {0.4f, 0}});
    auto& driving = layer.AddState("Driving", drive);
    parked.AddTransition("Driving").If("Start");
    driving.AddTransition("Parked").If("Stop");
    shared = controller;
    return controller;
}

}  // namespace Scenes::Templates

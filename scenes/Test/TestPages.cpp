// "L901", "L902" and "TestWiringLevel" (see TestPages.h). "L901" run by hand turns its page to
// "L902" after half a second: `moments --scene L901 --seconds 1 --screenshot shot.png` shows the
// middle of the slide.
#include "scenes/Test/TestPages.h"

#include <string>
#include <vector>

#include "Brinvale/Constants/LayerConstants.h"
#include "Brinvale/Constants/TagName.h"
#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Levels/Common/FrameOutline/FrameOutlineGroupControl.h"
#include "scenes/Templates/LevelScene.h"
#include "Codes/Modules/Loader/AssetsLoader.h"
#include "Codes/Modules/Transition/LevelTransitionManager.h"
#include "Codes/Scriptables/MangaTransitionData.h"
#include "MorvLib/FStateMachine/FiniteStateMachineOwner.h"
#include "MorvLib/FStateMachine/LevelState.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/graph/Tasks.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/timer/Timer.h"

namespace Scenes::TestPages {

using Brinvale::Constants::LayerId;
using Brinvale::Constants::LayerMaskOf;
using Brinvale::Constants::TagName;

// The static holds only a weak reference, so the texture lives as long as some caller's shared_ptr
// does. While one is held, further calls return the same object, which is how two pages come to
// share it. After the last holder lets go, lock() gives null and the next call makes a new
// texture. A caller must therefore keep the pointer it gets.
std::shared_ptr<engine::RenderTexture> SharedPageTexture() {
    static std::weak_ptr<engine::RenderTexture> shared;
    auto texture = shared.lock();
    if (!texture) {
        texture = std::make_shared<engine::RenderTexture>(64, 64, 16);
        texture->name = "PageScreenTexture";
        shared = texture;
    }
    return texture;
}

// The flow is looked up on the probe's own object, so both must sit there before Start runs. With
// no flow nothing is registered and the fields keep their starting values of 0, -1 and -1.
void IntroductionProbe::Start() {
    auto* flow = gameObject().GetComponent<Codes::FlowMachine::BaseStateMainFlow>();
    if (!flow) return;
    // The probe sits on the flow's object: it lives as long as the flow's callbacks.
    flow->RegisterStateCallback(Codes::FlowMachine::StateMachineDefaultDefines::Introduction,
                                Codes::FlowMachine::BaseStateMainFlow::EStateMachineStage::OnEnter, [this] {
                                    // The count grows with each entry, while the frame and time
                                    // are overwritten and so describe the last one. A frame of -1
                                    // means that no entry has been seen.
                                    ++introductions;
                                    introductionFrame = engine::Time::frameCount();
                                    introductionTime = engine::Time::time();
                                });
}

// The delay is read here and not at construction, so BuildPage can set it right after
// AddComponent. Zero still starts a timer; only a negative value means no page turn.
void PageTurnDemo::Start() {
    if (turnAfterSeconds < 0) return;
    // The callback captures nothing, so it does not depend on this component's fields once the
    // timer is set.
    engine::AttachTimer(gameObject(), turnAfterSeconds, [] {
        using Codes::Modules::Loader::AssetKey;
        using Codes::Modules::Loader::AssetsLoader;
        // Run by hand the game's start-up did not run: the loader's address is the project's.
        if (!AssetsLoader::AssetKeyMap().contains(AssetKey::MangaTransitionLoader))
            AssetsLoader::SetAssetKeyForTests(AssetKey::MangaTransitionLoader,
                                              "Assets/_BuildSource/Transition/MangaTransitionLoader.prefab");
        auto data = std::make_shared<Codes::Scriptables::MangaTransitionData>();
        // The wall of a page is 15.8 units wide, so roots set 30 apart on x do not overlap.
        data->offsetInRoots = {30, 0, 0};
        data->transitionAnimationDuration = 1.0f;
        data->xyPlaneMoveEase = engine::Ease::InOutCubic;
        // Both names must match the ENGINE_SCENE names below. Forget() leaves the returned task to
        // run on its own, so the timer callback returns without waiting for the transition.
        Codes::Modules::Transition::LevelTransitionManager::Instance()->TransitLevel("L901", "L902", data).Forget();
    });
}

}  // namespace Scenes::TestPages

namespace {

using namespace Scenes::TestPages;
using Brinvale::Constants::LayerId;
using Brinvale::Constants::LayerMaskOf;
using Brinvale::Constants::TagName;

// The registry is asked first, so both masks of a page, and later pages, share one shader.
// TestSplitFrame.cpp registers a shader under the same name, and whichever scene is built first
// supplies it to both. The two definitions must therefore keep the same stencil state and the
// "_StencilRef" property.
std::shared_ptr<engine::Shader> MaskShader() {
    constexpr const char* kName = "Moments/PanelMask";
    if (auto found = engine::Shader::Find(kName)) return found;
    engine::ShaderProperty ref;
    ref.name = "_StencilRef";
    auto shader = std::make_shared<engine::Shader>(kName, std::vector<engine::ShaderProperty>{ref});
    shader->SetStencil(engine::StencilState::WriteOnly());
    engine::Shader::Register(shader);
    return shader;
}

// Shows the texture in "_RenderTex", as the levels' render-texture users do.
std::shared_ptr<engine::Shader> RenderTexShader() {
    constexpr const char* kName = "Moments/ShowRenderTex";
    if (auto found = engine::Shader::Find(kName)) return found;
    engine::ShaderProperty tex;
    tex.name = "_RenderTex";
    tex.type = engine::ShaderPropertyType::Texture;
    auto shader = std::make_shared<engine::Shader>(kName, std::vector<engine::ShaderProperty>{tex});
    // The id is resolved once and captured by value: the pixel program outlives this function, and
    // it need not look the name up for each pixel.
    const int id = engine::Shader::PropertyToID("_RenderTex");
    shader->SetPixelProgram([id](const engine::PixelInput& in) {
        auto texture = in.material->GetTexture(id);
        // A material with no texture set shows black instead of sampling null.
        return texture ? texture->Sample(in.uv) : engine::Color::black();
    });
    engine::Shader::Register(shader);
    return shader;
}

// The width and height are in world units and are multiplied by 100 for the placeholder: a 15.8 by
// 7.8 wall becomes 1580 by 780. The renderer is returned so that the caller can still change the
// tag, layer or material.
engine::SpriteRenderer& Prop(const std::string& name, engine::Transform& parent, const engine::Vector3& at, float w, float h,
                             int order) {
    auto& go = engine::GameObject::Create(name, &parent);
    go.transform().SetLocalPosition(at);
    auto& r = go.AddComponent<engine::SpriteRenderer>();
    r.SetSprite(engine::Sprite::CreatePlaceholder(name, {w * 100.0f, h * 100.0f}));
    r.SetSortingOrder(order);
    return r;
}


// Builds one panel's mask with its clip calculation and mesh filter on the same object. Keeping
// the right side means clipping the left, which is why keepRight goes straight into clipLeft.
MaskMeshControl& Mask(const std::string& name, bool keepRight, engine::Transform& parent, int reference) {
    auto& go = engine::GameObject::Create(name, &parent);
    auto& mask = go.AddComponent<MaskMeshControl>();
    mask.clipRectCalculation = &go.AddComponent<ClipRectCalculation>();
    mask.clipRectCalculation->clipLeft = keepRight;
    mask.meshFilter = &go.AddComponent<engine::MeshFilter>();
    // Each mask needs a material of its own, because the left and right masks write different
    // references (1 and 2) through the one shared shader.
    auto material = std::make_shared<engine::Material>(MaskShader());
    material->SetFloat("_StencilRef", static_cast<float>(reference));
    auto& r = go.AddComponent<engine::MeshRenderer>();
    r.SetSharedMaterial(material);
    // Far below the props' orders of 0 to 3, so the masks are drawn before the page's content.
    r.SetSortingOrder(-100);
    return mask;
}

// The level graph: the five states, "Introduction" leaving for "Interaction" at its next update.
void AddLevelGraph(engine::GameObject& flowObject) {
    using namespace MorvLib::FStateMachine;
    auto& owner = flowObject.AddComponent<FiniteStateMachineOwner>();
    FiniteStateMachine& fsm = owner.CreateGraph();
    // The array size must match the list of names in the loop below, which writes without a bounds
    // check. The indices used for the links follow that list: 1 is "Introduction", 2
    // "Interaction", 3 "End" and 4 "Exit".
    LevelState* states[5];
    int i = 0;
    for (const char* state : {"Entry", "Introduction", "Interaction", "End", "Exit"}) states[i++] = &fsm.AddNode<LevelState>(state);
    // A factory and not one shared condition, since each link takes a unique_ptr of its own.
    auto always = [] { return std::make_unique<engine::FunctionCondition>([](auto*, auto*) { return true; }); };
    // Only 1 to 2 and 3 to 4 are linked. No link leaves "Entry" or "Interaction" here, so the
    // graph does not pass from "Interaction" to "End" by itself.
    fsm.Connect(*states[1], *states[2])->SetCondition(always());
    fsm.Connect(*states[3], *states[4])->SetCondition(always());
}

// Everything is created beneath one root, so the page can be moved as a whole. props must hold at
// least three names, in the order backdrop, left prop, right prop, because they are indexed
// without a check.
template <class TFlow>
void BuildPage(const std::string& name, const std::vector<const char*>& props, float turnAfterSeconds) {
    auto& root = engine::GameObject::Create(name);
    auto& group = engine::GameObject::Create("VcamGroup", &root.transform());
    auto& vcamObject = engine::GameObject::Create(name + " Vcam", &group.transform());
    // The same position and size as the main camera below, so both describe the same view.
    vcamObject.transform().SetLocalPosition({0, 0, -10});
    vcamObject.AddComponent<engine::VirtualCamera>().lens().orthographicSize = 5;

    auto& cameraObject = engine::GameObject::Create("Level Main Camera", &root.transform());
    cameraObject.SetTag(TagName::MainCamera);
    cameraObject.transform().SetLocalPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(5);
    camera.SetBackgroundColor(engine::Color(0.96f, 0.95f, 0.9f, 1));
    // The inverted mask draws every layer but these five. That keeps the sub-camera's source
    // picture, which is on RenderTextureLayerA, out of the main view.
    camera.SetCullingMask(~(LayerMaskOf(LayerId::RenderTextureLayerA) | LayerMaskOf(LayerId::RenderTextureLayerB) |
                            LayerMaskOf(LayerId::RenderTextureLayerA_Transition) |
                            LayerMaskOf(LayerId::RenderTextureLayerB_Transition) | LayerMaskOf(LayerId::TransitionSprite)));
    cameraObject.AddComponent<engine::CameraBrain>();

    auto& frameObject = engine::GameObject::Create("FrameOutlineGroup", &cameraObject.transform());
    // The +10 cancels the camera's z of -10, so the frame lies at z 0 with the content while still
    // following the camera.
    frameObject.transform().SetLocalPosition({0, 0, 10});
    auto& frame = frameObject.AddComponent<FrameOutlineGroupControl>();
    frame.clipValue = 1.0f;  // one panel: the whole page
    frame.frameOutlineL = &Scenes::Templates::AddFrameOutline("FrameOutlineL", false, frameObject.transform(), 100);
    frame.frameOutlineR = &Scenes::Templates::AddFrameOutline("FrameOutlineR", true, frameObject.transform(), 100);
    frame.maskMeshL = &Mask("MaskMeshL", false, frameObject.transform(), 1);
    frame.maskMeshR = &Mask("MaskMeshR", true, frameObject.transform(), 2);

    auto& content = engine::GameObject::Create("Content", &root.transform());
    // The orders 0, 1 and 2 stack the props over the wall. The wall's height of 7.8 is less than
    // the 10 units the camera sees (twice its size of 5), so background shows around it.
    Prop(props[0], content.transform(), {0, 0, 0}, 15.8f, 7.8f, 0);
    Prop(props[1], content.transform(), {-4, -1.5f, 0}, 3, 3, 1);
    Prop(props[2], content.transform(), {3.5f, -2, 0}, 1.4f, 3.2f, 2);

    // The page's little screen: a sub-camera draws a source far below into the shared texture.
    auto& subCamera = engine::GameObject::Create(name + " SubCamera", &root.transform());
    subCamera.SetTag(TagName::SubCamera);
    // The y of -60 must match the source picture's below. A size of 1 shows 2 units of height,
    // enough for the 1.2-unit picture with a dark border.
    subCamera.transform().SetLocalPosition({0, -60, -10});
    auto& sub = subCamera.AddComponent<engine::Camera>();
    sub.SetOrthographicSize(1);
    sub.SetCullingMask(LayerMaskOf(LayerId::RenderTextureLayerA));
    sub.SetBackgroundColor(engine::Color(0.1f, 0.1f, 0.2f, 1));
    sub.SetTargetTexture(SharedPageTexture());
    auto& source = Prop(name + " screen picture", root.transform(), {0, -60, 0}, 1.2f, 1.2f, 0);
    source.gameObject().SetTag(TagName::RenderTextureSource);
    // The sub-camera draws this layer alone; on another layer the picture would be missing from
    // the texture.
    source.gameObject().SetLayer(LayerId::RenderTextureLayerA);
    auto& user = Prop(name + " screen", content.transform(), {-4, 2, 0}, 2, 2, 3);
    user.gameObject().SetTag(TagName::RenderTextureUser);
    auto material = std::make_shared<engine::Material>(RenderTexShader());
    material->name = "PageScreen";
    // The property name must be the one RenderTexShader looks up, or the little screen stays
    // black.
    material->SetTexture("_RenderTex", SharedPageTexture());
    user.SetSharedMaterial(material);

    auto& flowObject = engine::GameObject::Create(name + "Flow", &root.transform());
    // Graph, flow and probe share one object, and the probe goes on after the flow it looks up in
    // Start.
    AddLevelGraph(flowObject);
    flowObject.AddComponent<TFlow>();
    flowObject.AddComponent<IntroductionProbe>();
    if (turnAfterSeconds >= 0) root.AddComponent<PageTurnDemo>().turnAfterSeconds = turnAfterSeconds;
}

}  // namespace

ENGINE_SCENE("L901") { BuildPage<L901Flow>("L901", {"Classroom wall", "Desk", "Teacher"}, 0.5f); }

// The negative delay means no PageTurnDemo is added, so this page stays once it has been reached.
ENGINE_SCENE("L902") { BuildPage<L902Flow>("L902", {"Park lawn", "Bench", "Friend"}, -1.0f); }

ENGINE_SCENE("TestWiringLevel") {
    auto& flowObject = engine::GameObject::Create("TestWiringLevelFlow");
    AddLevelGraph(flowObject);
    auto& flow = flowObject.AddComponent<WiringLevelFlow>();
    flow.levelDataTableId = WiringLevelFlow::kLevelId;
    flow.mangaTransitionData = std::make_shared<Codes::Scriptables::MangaTransitionData>();
    // The probe hears of "Introduction" through a registered callback and the props through
    // IOnIntroductionEnter, so their counts can be compared.
    flowObject.AddComponent<IntroductionProbe>();
    for (int i = 0; i < WiringLevelFlow::kComponents; ++i)
        engine::GameObject::Create("WiredProp" + std::to_string(i)).AddComponent<WiredProp>();
}

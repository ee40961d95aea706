// "TestSplitFrame": a comic-page frame under the main camera, split by a slanted gutter. The
// left panel shows a room (stencil 1), the right a street (stencil 2); each content shows only
// where its panel's mask wrote its value. At start the split moves to 0.62 and the gutter turns
// steeper and wider over 1 s; after 1.5 s the frame grows a little. A scene to look at
// (`moments --scene TestSplitFrame --seconds 3 --screenshot shot.png`) and the fixture of the
// frame's drawing tests.
#include <memory>
#include <string>
#include <vector>

#include "Codes/Levels/Common/FrameOutline/FrameOutlineGroupControl.h"
#include "scenes/Templates/LevelScene.h"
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

namespace {

// Splits the frame when the scene starts.
class SplitFrameShowcase : public engine::Component {
public:
    ENGINE_TYPE_NAME(SplitFrameShowcase)
    engine::Ref<FrameOutlineGroupControl> frame;
    // Sum of frame times since the first Update; it triggers the resize.
    float elapsed = 0.0f;
    // Latch that lets the resize start only once.
    bool resized = false;

    // The split lasts 1 s and the resize waits until 1.5 s, which leaves a pause between the two
    // animations.
    void Start() override {
        if (frame) frame->SplitFrame(0.62f, 0.35f, 0.4f, 1.0f);
    }
    void Update() override {
        elapsed += engine::Time::deltaTime();
        // Fires on the first frame at or past 1.5 s: with frames of 0.4 s the sum goes 0.4, 0.8,
        // 1.2, 1.6, and the resize starts at 1.6. Without the latch ResizeFrame would be called
        // again on every later frame.
        if (!resized && elapsed >= 1.5f && frame) {
            resized = true;
            frame->ResizeFrame(16.4f, 8.4f, 0.5f);
        }
    }
};

// The name alone is the key. If a shader is already registered under it, that one is returned and
// the state argument is ignored, so a name must always go with the same stencil state.
// "Moments/PanelMask" is also registered by TestPages.cpp.
std::shared_ptr<engine::Shader> StencilShader(const std::string& name, engine::StencilState state) {
    if (auto found = engine::Shader::Find(name)) return found;
    engine::ShaderProperty ref;
    ref.name = "_StencilRef";
    ref.type = engine::ShaderPropertyType::Float;
    auto shader = std::make_shared<engine::Shader>(name, std::vector<engine::ShaderProperty>{ref});
    shader->SetStencil(std::move(state));
    engine::Shader::Register(shader);
    return shader;
}

// One material per reference value: all the props of a panel share theirs, and a panel's mask and
// content must be given the same number.
std::shared_ptr<engine::Material> StencilMaterial(const std::shared_ptr<engine::Shader>& shader, int reference,
                                                  const std::string& name) {
    auto m = std::make_shared<engine::Material>(shader);
    m->name = name;
    m->SetFloat("_StencilRef", static_cast<float>(reference));
    return m;
}

// Sizes are in world units and are multiplied by 100 for the placeholder, so a 4.5 by 1.6 bed is
// 450 by 160. The material carries the stencil test that confines the prop to its panel.
void Prop(const std::string& name, engine::Transform& parent, const engine::Vector3& at, float w, float h,
          const std::shared_ptr<engine::Material>& material, int order) {
    auto& go = engine::GameObject::Create(name, &parent);
    go.transform().SetLocalPosition(at);
    auto& r = go.AddComponent<engine::SpriteRenderer>();
    r.SetSprite(engine::Sprite::CreatePlaceholder(name, {w * 100.0f, h * 100.0f}));
    r.SetSharedMaterial(material);
    r.SetSortingOrder(order);
}


// The flag is named for the side that stays, clipLeft for the side that goes: a mask that keeps
// the right has its left clipped.
MaskMeshControl& Mask(const std::string& name, bool keepRight, engine::Transform& parent,
                      const std::shared_ptr<engine::Material>& material) {
    auto& go = engine::GameObject::Create(name, &parent);
    auto& mask = go.AddComponent<MaskMeshControl>();
    mask.clipRectCalculation = &go.AddComponent<ClipRectCalculation>();
    mask.clipRectCalculation->clipLeft = keepRight;
    mask.meshFilter = &go.AddComponent<engine::MeshFilter>();
    auto& r = go.AddComponent<engine::MeshRenderer>();
    r.SetSharedMaterial(material);
    // The masks must be drawn before the props, whose orders are 0 to 2. The props test the
    // stencil value that the masks write, and drawn first they would find nothing to match.
    r.SetSortingOrder(-100);
    return mask;
}

}  // namespace

ENGINE_SCENE("TestSplitFrame") {
    // One shader writes the reference and the other draws only where the stored value equals it.
    // All four materials of the scene are built from this pair.
    auto writer = StencilShader("Moments/PanelMask", engine::StencilState::WriteOnly());
    auto tester = StencilShader("Moments/PanelContent", engine::StencilState::TestEqual());

    auto& cameraGo = engine::GameObject::Create("Main Camera");
    cameraGo.SetTag("MainCamera");
    cameraGo.transform().SetPosition({0, 0, -10});
    auto& camera = cameraGo.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(5);
    camera.SetBackgroundColor(engine::Color(0.96f, 0.95f, 0.9f, 1));

    auto& frameGo = engine::GameObject::Create("FrameOutlineGroup", &cameraGo.transform());
    // Undoes the camera's z of -10, so that the frame stands at z 0 with the panels' content.
    frameGo.transform().SetLocalPosition({0, 0, 10});
    auto& frame = frameGo.AddComponent<FrameOutlineGroupControl>();
    frame.frameOutlineL = &Scenes::Templates::AddFrameOutline("FrameOutlineL", false, frameGo.transform(), 100);
    frame.frameOutlineR = &Scenes::Templates::AddFrameOutline("FrameOutlineR", true, frameGo.transform(), 100);
    // The 1 here pairs with the room's material and the 2 on the next line with the street's.
    // Swapping one pair alone would show each content in the wrong panel.
    frame.maskMeshL = &Mask("MaskMeshL", false, frameGo.transform(), StencilMaterial(writer, 1, "PanelMaskLeft"));
    frame.maskMeshR = &Mask("MaskMeshR", true, frameGo.transform(), StencilMaterial(writer, 2, "PanelMaskRight"));

    // The left panel's content: a room.
    auto room = StencilMaterial(tester, 1, "RoomContent");
    auto& left = engine::GameObject::Create("LeftPanelContent");
    // The wall and the street's sky are both 18 wide and only 2 apart, so they overlap over much
    // of the view. The stencil and not their position decides which one shows, and so the split
    // can move without baring an edge.
    Prop("Bedroom wall", left.transform(), {-1, 0, 0}, 18, 10, room, 0);
    Prop("Bed", left.transform(), {-5, -2.5f, 0}, 4.5f, 1.6f, room, 1);
    Prop("Adam", left.transform(), {-1.5f, -1.6f, 0}, 1.2f, 3.2f, room, 2);
    Prop("Window", left.transform(), {-4.5f, 1.8f, 0}, 2.4f, 2, room, 1);
    Prop("Alarm clock", left.transform(), {1.2f, -2.9f, 0}, 0.9f, 0.9f, room, 1);
    // The right panel's content: a street.
    auto street = StencilMaterial(tester, 2, "StreetContent");
    auto& right = engine::GameObject::Create("RightPanelContent");
    Prop("Street sky", right.transform(), {1, 0, 0}, 18, 10, street, 0);
    Prop("Bus", right.transform(), {4.2f, -2, 0}, 5, 2.2f, street, 1);
    Prop("Bus stop", right.transform(), {0.5f, -1.5f, 0}, 0.5f, 3.5f, street, 1);
    Prop("Friend", right.transform(), {1.6f, -1.7f, 0}, 1.1f, 3, street, 2);

    auto& driver = engine::GameObject::Create("SplitFrameShowcase").AddComponent<SplitFrameShowcase>();
    // Start and Update both test this reference, so the driver does nothing while it is unset.
    driver.frame = &frame;
}

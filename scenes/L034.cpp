// "L034": the baggage belt at the airport. The arrivals hall seen from the side: the looping belt
// (its front side along the floor, its back side higher up and darker), bags dropped onto it at
// its left end, Adam on the floor in front of it, a man with a luggage cart who comes for bags of
// one tag and talks with a waiting passenger, Vickey, who comes for Adam's bag once it has gone
// round, and behind the belt a broken arrivals display and a potted plant that Adam can reach
// only riding the back side.
//
// The flow runs the five level states: the transition gives "Introduction"; the belt moves the
// flow to "Interaction" at full speed; "End" comes from the collection or, after the theft, from
// the flow's return timer (OnUpdateInteraction, bound to the "Interaction" update; OnEnterEnd to
// the "End" enter); "Exit" from the end walks (Adam's collection walk, or Vickey). The graph
// authors no move of its own.
//
// Adam's interactable actor touches every item in reach (multiple mode), so that seated on the
// back side he reaches the display past the slot he sits on; his trigger is small enough to
// touch one belt slot at a time.
//
// Layout: see scenes/L034/L034Scene.h. No art exists: every picture is a stand-in named after
// what it shows; the people are skeletons drawn with stand-in parts.
#include <memory>
#include <string>
#include <vector>

#include "Brinvale/Constants/LayerConstants.h"
#include "Brinvale/Constants/SortingLayerConstants.h"
#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "Codes/Levels/Common/Characters/Spine/TableAnimSpineController.h"
#include "Codes/Levels/Common/IdleScaleControl.h"
#include "Codes/Levels/Common/TweenAnim/IdleMotionControls.h"
#include "Codes/Levels/Common/TweenAnim/PulseBendControl.h"
#include "Codes/Levels/Common/Utils/SpineUtils/OverrideSpineMaterial.h"
#include "Codes/Levels/L034/Audio/L034SoundControl.h"
#include "Codes/Levels/L034/Container/ViewController/BaggageBeltController.h"
#include "Codes/Levels/L034/Container/ViewController/BeltCharacterControllers.h"
#include "Codes/Levels/L034/Gameplay/AutoStandTriggerLocator.h"
#include "Codes/Levels/L034/Interaction/BackBeltInteractables.h"
#include "Codes/Levels/L034/Interaction/BeltSlotInteractable.h"
#include "Codes/Levels/L034/L034LevelFlow.h"
#include "Codes/Levels/L034/WaitForBaggageMainActorController.h"
#include "Codes/Modules/AudioSystem/SoundEventDefines.g.h"
#include "Codes/Modules/AudioSystem/Units/InteractableAudioPlayerUnit.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "engine/animator/AnimationClip.h"
#include "engine/animator/Animator.h"
#include "engine/animator/AnimatorController.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/deform/Modifiers.h"
#include "engine/render/deform/ModifyObject.h"
#include "engine/scene/Prefab.h"
#include "scenes/L034/L034Scene.h"
#include "scenes/Templates/FreeWalker.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/SkeletonFigure.h"

namespace {

using namespace Codes::Levels::L034;
using namespace Codes::Levels::L034::Container;
using namespace Codes::Levels::L034::Container::ViewController;
using namespace Scenes::L034;
using Codes::Levels::L034::Interaction::BeltSlotInteractable;
using namespace Scenes::Templates::BuilderNames;
namespace Layer = Brinvale::Constants;
using SL = Brinvale::Constants::SortingLayerName;
using AdamSpine = Codes::Levels::Common::Characters::Spine::AdamDefaultSpineController;
using TableSpine = Codes::Levels::Common::Characters::Spine::TableAnimSpineController;
using SpineOverride = Codes::Levels::Common::Utils::SpineUtils::OverrideSpineMaterial;

// The colour and the order swap places on the way to PlainArea. The layer falls back to
// Background, so a part that must sort among the people and bags has to name SL::Middle itself.
engine::SpriteRenderer& Prop(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, int order,
                             const Color& color, const char* layer = SL::Background) {
    return Scenes::Templates::PlainArea(name, parent, at, size, color, order, layer);
}

// The darkening a skeleton on the belt's back side (and Vickey, until her ending) is drawn with.
void AddDarkening(engine::GameObject& figure, const char* name, bool onAtStart) {
    // The override goes on the skeleton's own object, because the SkeletonAnimation is looked up
    // on that same object. If there is none, both the animation and the original material stay
    // unset.
    auto& over = figure.AddComponent<SpineOverride>();
    auto* animation = figure.GetComponent<engine::SkeletonAnimation>();
    over._skeletonAnimation = animation;
    // True draws the figure dark from the start, as for Vickey. Adam's seated figure passes false
    // and starts in its own material.
    over.autoOverrideInStart = onAtStart;
    if (animation) over.originalMaterial = animation->sharedMaterial();
    // Each call makes its own material, so tinting one figure changes neither the skeleton's
    // shared material nor another figure's darkening.
    auto dark = std::make_shared<engine::Material>();
    dark->name = name;
    dark->SetColor(Color(0.72f, 0.72f, 0.78f, 1));
    over.replacementMaterial = dark;
}

// ---- the slot and the bags

// The slot's parts under `root`: its steel plate, the point the bottom bag stands on, the
// container of its bags (their sorting group) and its trigger, which reaches down to the floor
// where Adam stands.
BeltSlotInteractable& BuildSlot(engine::GameObject& root, bool partOfBelt, const Color& plate, const Vector2& reach = {7.4f, 5.5f},
                                const Vector2& reachOffset = {0, -0.25f}, float shelf = 0.0f, float plateWidth = 7.6f) {
    // The plate is 1.2 high and centred 0.2 below the shelf, so it runs from shelf - 0.8 to shelf
    // + 0.4. Its upper edge is therefore exactly the height of BaseStackPoint below; change one
    // and the bags float or sink.
    auto& plateRenderer = Prop("l034_belt_plate_steel", &root.transform(), {0, shelf - 0.2f, 0}, {plateWidth, 1.2f}, 0, plate);
    auto& base = Place("BaseStackPoint", &root.transform(), {0, shelf + 0.4f, 0});
    auto& bagContainer = Place("BagContainer", &root.transform(), {0, 0, 0});
    // The group makes the bags in the container sort as one unit. It sits on Middle while the
    // plate stays on Background, so a caller that wants both on one layer, like the cart, must
    // move the plate itself.
    auto& group = bagContainer.AddComponent<engine::SortingGroup>();
    group.SetSortingLayerName(SL::Middle);
    // With the default reach the box spans 3.7 to each side and from -3.0 to 2.5 in height around
    // the slot's root, slightly narrower than the 7.6 plate. The shelf argument does not move it,
    // which lets the cart have a high shelf and a low trigger.
    auto& box = Scenes::Templates::Trigger(root, reach);
    box.SetOffset(reachOffset);
    auto& slot = root.AddComponent<BeltSlotInteractable>();
    slot.beltRenderer = &plateRenderer;
    slot.baseStackPoint = &base.transform();
    slot.bagContainer = &bagContainer.transform();
    slot.sortingGroup = &group;
    // True for slots made from the belt's template, false for the one on the claimer's cart, which
    // shares this builder.
    slot.partOfBelt = partOfBelt;
    return slot;
}

// The prefab carries a builder function, not a finished object, and leaves reach, offset, shelf
// and width at BuildSlot's defaults. A change to those defaults therefore changes the belt's
// slots, while the cart passes its own values.
std::shared_ptr<engine::Prefab> SlotTemplate() {
    return std::make_shared<engine::Prefab>("L034BeltSlot", [](engine::GameObject& root) { BuildSlot(root, true, Color::white()); });
}

// The values in which one bag differs from another. Kind, tag and stack type are set
// independently, so nothing here stops a combination that the spawn list does not use.
struct BagLook {
    std::string name;
    EBagType kind;
    ETagType tag;
    EStackType stack;
    Vector2 size;
    Color color;
};

// Used for the tags on the bags and for the claimer's signs alike, so a sign has the same colour
// as the bags it stands for. A value without a case falls through to white.
Color TagColor(ETagType tag) {
    switch (tag) {
        case ETagType::Diamond: return Color(0.2f, 0.75f, 0.95f, 1);
        case ETagType::Heart: return Color(0.95f, 0.25f, 0.45f, 1);
        case ETagType::Rectangle: return Color(0.95f, 0.6f, 0.1f, 1);
        case ETagType::Star: return Color(0.98f, 0.88f, 0.15f, 1);
        case ETagType::Triangle: return Color(0.45f, 0.85f, 0.3f, 1);
        case ETagType::Adam: return Color(0.95f, 0.95f, 0.95f, 1);
    }
    return Color::white();
}

// The word becomes part of the picture names of tags and signs and of the spawned bags' names, so
// changing one renames all of those pictures. The returned text is a literal and stays valid for
// the whole run.
const char* TagName(ETagType tag) {
    switch (tag) {
        case ETagType::Diamond: return "diamond";
        case ETagType::Heart: return "heart";
        case ETagType::Rectangle: return "rectangle";
        case ETagType::Star: return "star";
        case ETagType::Triangle: return "triangle";
        case ETagType::Adam: return "adam";
    }
    return "tag";
}

// The tag is stored twice, on the template and later on the item. Both come from look.tag and must
// agree: the template's copy can be read before any bag has been built.
BaggageTemplate BagTemplate(const BagLook& look) {
    BaggageTemplate t;
    t.tagType = look.tag;
    // The look is captured by value because callers pass temporaries, and the builder can run long
    // after they are gone. A reference here would dangle.
    t.prefab = std::make_shared<engine::Prefab>(std::string("L034Bag_") + look.name, [look](engine::GameObject& root) {
        auto& group = root.AddComponent<engine::SortingGroup>();
        group.SetSortingLayerName(SL::Middle);
        // The root lies at the bag's foot, and everything else is measured up from it. For a
        // suitcase with h = 2.0 the picture is centred at 1.0 and the stack point, where the next
        // bag stands, is at 2.0.
        const float h = look.size.y;
        auto& bag = Prop(std::string("l034_bag_") + look.name, &root.transform(), {0, h * 0.5f, 0}, look.size, 1, look.color, SL::Middle);
        // The tag hangs right of centre, a quarter of the width out: at (0.8, 1.1) on a 3.2 by 2.0
        // suitcase. Shadow 0, bag 1 and tag 2 are orders inside the root's sorting group, so they
        // don't mix with those of other bags.
        auto& tag = Prop(std::string("l034_tag_") + TagName(look.tag), &root.transform(), {look.size.x * 0.25f, h * 0.55f, 0}, {0.6f, 0.6f}, 2,
                         TagColor(look.tag), SL::Middle);
        auto& shadow = Prop("l034_bag_shadow", &root.transform(), {0, 0.02f, 0}, {look.size.x * 1.05f, 0.3f}, 0, Color(0, 0, 0, 0.35f),
                            SL::Middle);
        auto& stackPoint = Place("StackPoint", &root.transform(), {0, h, 0});
        // The box is 3 higher than the bag, and the offset pushes all of that below it. With h =
        // 2.0 it is 5 high, centred at -0.5, and so runs from -3 up to the bag's top at 2, which
        // lets Adam touch it from the floor.
        auto& box = Scenes::Templates::Trigger(root, {look.size.x, h + 3.0f});
        box.SetOffset({0, (h - 3.0f) * 0.5f});
        auto& item = root.AddComponent<BaggageItemController>();
        item.bagSpriteRenderer = &bag;
        item.tagSpriteRenderer = &tag;
        item.sortingGroup = &group;
        item.stackPoint = &stackPoint.transform();
        item.bagShadow = &shadow;
        item.bagType = look.kind;
        item.tagType = look.tag;
        item.stackType = look.stack;
    });
    return t;
}

// Builds 19 templates: four kinds for each of four tags, then three heart bags. Adam's suitcase is
// deliberately absent; the belt gets it separately as adamBaggage, so picking from this list can't
// produce it.
std::vector<BaggageTemplate> SpawnTemplates() {
    std::vector<BaggageTemplate> list;
    // Heart is left out because its bags are added by hand below, with colours of their own.
    const ETagType plain[] = {ETagType::Diamond, ETagType::Rectangle, ETagType::Star, ETagType::Triangle};
    const Color shells[] = {Color(0.3f, 0.35f, 0.55f, 1), Color(0.55f, 0.3f, 0.25f, 1), Color(0.25f, 0.45f, 0.35f, 1),
                            Color(0.5f, 0.45f, 0.6f, 1)};
    std::vector<std::string> names;
    for (int t = 0; t < 4; ++t) {
        // The rows must stay four in number and in this order, since the name lookup and the
        // colour choice below both count on it. The stack type follows the kind: suitcases and
        // trunks are Bottom, the cat carrier Middle, the backpack Top.
        const struct {
            const char* kind;
            EBagType type;
            EStackType stack;
            Vector2 size;
        } kinds[] = {{"suitcase", EBagType::Normal, EStackType::Bottom, {3.2f, 2.0f}},
                     {"trunk", EBagType::Normal, EStackType::Bottom, {3.4f, 1.6f}},
                     {"cat_carrier", EBagType::Cat, EStackType::Middle, {2.6f, 1.6f}},
                     {"backpack", EBagType::Person, EStackType::Top, {1.8f, 1.8f}}};
        // The names list keeps growing across tags, so the current tag's names are its last four.
        // On the second pass it holds eight entries, and size - 4 + 0 gives index 4,
        // "suitcase_rectangle".
        for (const auto& k : kinds) names.push_back(std::string(k.kind) + "_" + TagName(plain[t]));
        // The shell colour is shifted by the tag's index, so the four bags of a tag all differ and
        // a kind changes colour from tag to tag. For t = 3 and i = 2, (3 + 2) % 4 picks shell 1,
        // the red-brown one.
        for (int i = 0; i < 4; ++i)
            list.push_back(BagTemplate({names[names.size() - 4 + static_cast<std::size_t>(i)], kinds[i].type, plain[t], kinds[i].stack,
                                        kinds[i].size, shells[(t + i) % 4]}));
    }
    // Hearts have one bag for each stack type and no trunk. Sizes repeat those of the matching
    // kinds above, so a change there has to be made here too.
    list.push_back(BagTemplate({"suitcase_heart", EBagType::Normal, ETagType::Heart, EStackType::Bottom, {3.2f, 2.0f}, Color(0.6f, 0.3f, 0.45f, 1)}));
    list.push_back(BagTemplate({"cat_carrier_heart", EBagType::Cat, ETagType::Heart, EStackType::Middle, {2.6f, 1.6f}, Color(0.45f, 0.3f, 0.5f, 1)}));
    list.push_back(BagTemplate({"backpack_heart", EBagType::Person, ETagType::Heart, EStackType::Top, {1.8f, 1.8f}, Color(0.7f, 0.35f, 0.4f, 1)}));
    return list;
}

// ---- the display's animator: "Fix" true leaves the broken picture for the working board

std::shared_ptr<engine::AnimatorController> DisplayController() {
    using P = engine::AnimatedProperty;
    auto controller = std::make_shared<engine::AnimatorController>("L034Display");
    controller->AddParameter("Fix", engine::AnimatorControllerParameterType::Bool);
    auto& layer = controller->AddLayer("Base Layer");
    // Both clips key both children, each with a constant value, so entering either state fully
    // sets the picture whatever was shown before. With fixed false, "Broken" is held at 1 and
    // "Fixed" at 0. The curve paths are the names of the display's children in BuildDisplay;
    // renaming one there breaks the link.
    auto shown = [](const char* name, bool fixed) {
        auto clip = std::make_shared<engine::AnimationClip>(name, 1.0f, true);
        clip->SetCurve("Broken", P::Active, {{0, fixed ? 0.0f : 1.0f}, {1, fixed ? 0.0f : 1.0f}});
        clip->SetCurve("Fixed", P::Active, {{0, fixed ? 1.0f : 0.0f}, {1, fixed ? 1.0f : 0.0f}});
        return clip;
    };
    auto& broken = layer.AddState("Broken", shown("L034Display_Broken", false));
    layer.AddState("Fixed", shown("L034Display_Fixed", true));
    // This is the only transition, and nothing leads back from "Fixed": clearing the parameter
    // later does not bring the broken picture back.
    broken.AddTransition("Fixed").If("Fix");
    return controller;
}

// A strip of leaves that a bend deforms: a grid of w x h cells over a unit square, standing on
// its lower edge.
std::shared_ptr<engine::Mesh> LeavesMesh() {
    // Built on the first call and shared from then on, so a change made to this mesh through one
    // user would show in every other.
    static const std::shared_ptr<engine::Mesh> mesh = [] {
        // The bend can only move vertices, so the strip needs rows between foot and tip to curve;
        // a single quad would merely slant. Six cells give 7 by 7, or 49, vertices.
        constexpr int cells = 6;
        auto m = std::make_shared<engine::Mesh>();
        m->name = "l034_plant_leaves";
        std::vector<Vector3> vertices;
        std::vector<Vector2> uvs;
        std::vector<Color> colors;
        std::vector<int> triangles;
        for (int y = 0; y <= cells; ++y)
            for (int x = 0; x <= cells; ++x) {
                // The cast comes before the division to keep it from being an integer one, which
                // would give 0 for every column but the last. Column 3 of 6 gives u = 0.5.
                const float u = static_cast<float>(x) / cells, v = static_cast<float>(y) / cells;
                // Centred on x and starting at y = 0, so scaling the object stretches the leaves
                // upward from the pot and leaves their foot in place.
                vertices.emplace_back(u - 0.5f, v, 0.0f);
                uvs.emplace_back(u, v);
                // Red rises from 0.25 at the foot to 0.45 at the tip, which makes the upper leaves
                // yellower.
                colors.push_back(Color(0.25f + 0.2f * v, 0.6f, 0.25f, 1));
            }
        // The indices refer to the order in which the vertices were appended: row by row from the
        // foot, seven to a row. Swapping the two loops above would scramble the triangles or turn
        // them over.
        engine::AppendGridTriangles(cells, cells, triangles);
        m->SetVertices(std::move(vertices));
        m->SetUVs(std::move(uvs));
        m->SetColors(std::move(colors));
        m->SetTriangles(std::move(triangles));
        return m;
    }();
    return mesh;
}

using SoundUnit = Codes::Modules::AudioSystem::Units::AudioPlayableWithSelectorUnit;
// Each sound gets an object of its own under the parent. The returned component belongs to that
// object, so callers keep only its address and must not free it.
SoundUnit& Sound(engine::Transform& parent, const char* name, int soundTableId) {
    auto& unit = engine::GameObject::Create(name, &parent).AddComponent<SoundUnit>();
    unit.soundEventTableSelector.soundTableId = soundTableId;
    return unit;
}

// The flow: the transition gives "Introduction", the code every later state.
L034LevelFlow& BuildFlow() {
    auto& flowObject = engine::GameObject::Create("L034LevelFlow");
    // Both timed moves are given as -1 in place of a duration, since L034LevelFlow's own code
    // makes these steps.
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = -1.0f, .endToExit = -1.0f});
    auto& flow = flowObject.AddComponent<L034LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {"L034_A0", "L034_A1", "L034_A2"});
    // The bound functions can be called for as long as the flow's states run, so they hold a Ref
    // and check it on each call; once the component is gone they do nothing.
    engine::Ref<L034LevelFlow> flowRef(&flow);
    // The stage has to be named here so that the handler runs on every update of the state. The
    // "End" binding below leaves it out and takes the helper's default.
    Scenes::Templates::BindStateEvent(
        flow, "Interaction", [flowRef] { if (auto* f = flowRef.get()) f->OnUpdateInteraction(); },
        Codes::Levels::Common::FrameworkContainer::EStateMachineStage::OnUpdate);
    Scenes::Templates::BindStateEvent(flow, "End", [flowRef] { if (auto* f = flowRef.get()) f->OnEnterEnd(); });
    return flow;
}

// The camera and the page.
void BuildCameraRig(L034LevelFlow& flow) {
    auto rig = Scenes::Templates::AddLevelCameraRig(kViewHalfHeight, Color(0.78f, 0.8f, 0.82f, 1));
    // 51 by 28.7 is a 16:9 frame.
    rig.frame->width = 51.0f;
    rig.frame->height = 28.7f;
    Scenes::Templates::AddLevelTexts(rig, flow, {});
    auto& hallCam = Scenes::Templates::AddVirtualCamera(rig, "VcamHall", kViewCentre, kViewHalfHeight);
    hallCam.SetPriority(10);
    // The ending view is the hall's, shifted 24 to the left at the same height and size. Its
    // priority of 20 beats the hall camera's 10, so it would take over at once; it waits on an
    // inactive object, and switching that object on is what moves the view.
    auto& endingCam = Scenes::Templates::AddVirtualCamera(rig, "VcamEnding", {kViewCentre.x - 24.0f, kViewCentre.y, -10}, kViewHalfHeight);
    endingCam.SetPriority(20);
    endingCam.gameObject().SetActive(false);
    // The flow receives the object, not the camera component, because the object's active state is
    // the switch.
    flow.endingCam = &endingCam.gameObject();
}

// The arrivals hall.
void BuildHall() {
    // The wall spans y from -4 to 22 and the floor from -14 to -4, so they meet exactly at -4.
    // Move or resize one and the other must follow, or a gap opens.
    auto& hall = engine::GameObject::Create("ArrivalsHall");
    Scenes::Templates::PlainArea("l034_hall_wall_cream", &hall.transform(), {20, 9, 0}, {120, 26}, Color(0.86f, 0.84f, 0.76f, 1), -100,
                                 SL::Background);
    Scenes::Templates::PlainArea("l034_hall_floor_tiles", &hall.transform(), {20, -9, 0}, {120, 10}, Color(0.62f, 0.62f, 0.66f, 1), -99,
                                 SL::Background);
    // The orders let things stand between the two sides of the belt: the apron is at -70, the back
    // body at -60 and the front body at -40, and the display and plant use -50 to -48. They thus
    // cover the back body and are covered by the front one.
    Prop("l034_belt_body_back_dark", &hall.transform(), {40.5f, kBeltOrigin.y + 11.6f, 0}, {96, 2.2f}, -60, Color(0.32f, 0.33f, 0.36f, 1));
    Prop("l034_belt_body_front_dark", &hall.transform(), {40.5f, kBeltOrigin.y - 0.6f, 0}, {96, 2.6f}, -40, Color(0.28f, 0.29f, 0.32f, 1));
    // Relative to the belt's origin the apron runs from 0.5 to 10.5. It touches the back body,
    // which starts at 10.5, and tucks 0.2 under the front body, which ends at 0.7.
    Prop("l034_belt_apron_grey", &hall.transform(), {40.5f, kBeltOrigin.y + 5.5f, 0}, {96, 10.0f}, -70, Color(0.5f, 0.52f, 0.55f, 1));
    // Covers the left edge of the belt bodies: they begin at x = -7.5 and the chute spans -7.6 to
    // -6.0. It is the one part of the hall on Middle, so its order of -30 counts against the bags'
    // and not against the belt bodies'.
    Prop("l034_belt_chute_black", &hall.transform(), {-6.8f, kBeltOrigin.y + 6.0f, 0}, {1.6f, 13.0f}, -30, Color(0.2f, 0.2f, 0.23f, 1), SL::Middle);
}

// The belt.
engine::GameObject& BuildBelt() {
    auto& beltObject = engine::GameObject::Create("BaggageBelt");
    // The belt's origin is applied to this container and not to the belt object. Whatever hangs
    // directly under the belt object, such as Adam's seated figure, has to add kBeltOrigin itself.
    auto& slotContainer = Place("Slots", &beltObject.transform(), kBeltOrigin);
    auto& belt = beltObject.AddComponent<BaggageBeltController>();
    belt.slotContainer = &slotContainer.transform();
    belt.beltSlot = SlotTemplate();
    belt.baggageSpawnList = SpawnTemplates();
    // Its kind and its tag are both unlike those of every bag in the spawn list, so either one
    // tells it apart.
    belt.adamBaggage = BagTemplate({"adams_suitcase_red", EBagType::AdamBag, ETagType::Adam, EStackType::Bottom, {3.2f, 2.2f},
                                    Color(0.85f, 0.15f, 0.12f, 1)});
    // A range, not a fixed interval.
    belt.dropInterval = {2.0f, 4.0f};
    belt.rightScale = {1, 1, 1};
    // Only width and height shrink, and by the same factor, so shapes keep their proportions: a
    // 7.6 wide plate measures 6.46 at this scale.
    belt.leftScale = {0.85f, 0.85f, 1};
    return beltObject;
}

// The level's sounds.
Codes::Levels::L034::Audio::L034SoundControl& BuildSounds() {
    // Built before the display and the plant, because both keep a pointer to this one control to
    // play their sounds.
    auto& sounds = engine::GameObject::Create("L034SoundControl");
    auto& soundControl = sounds.AddComponent<Codes::Levels::L034::Audio::L034SoundControl>();
    soundControl.touchPlantSound = &Sound(sounds.transform(), "TouchPlantSound", Codes::Modules::AudioSystem::SoundEventTableDefine::L034_Plant_Touch);
    soundControl.fixDisplaySound = &Sound(sounds.transform(), "FixDisplaySound", Codes::Modules::AudioSystem::SoundEventTableDefine::L034_Display_Fix);
    return soundControl;
}

// The display behind the back side: broken, or fixed once Adam touches it.
void BuildDisplay(Codes::Levels::L034::Audio::L034SoundControl& soundControl) {
    auto& display = Place("Display", nullptr, kDisplay);
    // The frame at -50 lies under either picture at -49, with the crack and the amber rows at -48
    // on top.
    Prop("l034_display_frame_black", &display.transform(), {0, 0, 0}, {5.0f, 2.8f}, -50, Color(0.1f, 0.1f, 0.12f, 1));
    // The names "Broken" and "Fixed" are the paths keyed by the animator's clips, and both must
    // stay direct children of the object that carries the animator.
    auto& broken = Place("Broken", &display.transform(), {0, 0, 0});
    Prop("l034_display_broken_static", &broken.transform(), {0, 0, 0}, {4.4f, 2.2f}, -49, Color(0.42f, 0.45f, 0.5f, 1));
    Prop("l034_display_crack_white", &broken.transform(), {0.4f, 0.2f, 0}, {0.15f, 1.8f}, -48, Color(0.95f, 0.95f, 0.95f, 1));
    auto& fixed = Place("Fixed", &display.transform(), {0, 0, 0});
    Prop("l034_display_arrivals_board", &fixed.transform(), {0, 0, 0}, {4.4f, 2.2f}, -49, Color(0.1f, 0.3f, 0.75f, 1));
    for (int i = 0; i < 3; ++i)
        Prop("l034_display_row_amber", &fixed.transform(), {0, 0.6f - 0.6f * static_cast<float>(i), 0}, {3.8f, 0.25f}, -48,
             Color(1, 0.75f, 0.2f, 1));
    // Hidden by hand so that the working board does not show before the animator has first applied
    // a clip.
    fixed.SetActive(false);
    auto& displayAnimator = display.AddComponent<engine::Animator>();
    displayAnimator.SetController(DisplayController());
    // The trigger is as wide as the frame but 0.3 taller at the top and at the bottom.
    Scenes::Templates::Trigger(display, {5.0f, 3.4f});
    auto& displayItem = display.AddComponent<Codes::Levels::L034::Interaction::DisplayInteractable>();
    displayItem.displayGroupAnimator = &displayAnimator;
    displayItem.soundControl = &soundControl;
}

// The plant behind the back side, whose leaves bend when Adam touches it.
void BuildPlant(Codes::Levels::L034::Audio::L034SoundControl& soundControl) {
    // The plant's origin is the rim of the pot: the pot hangs from 0 down to -1.2 and the leaves
    // rise from 0 to 2.6. At order -50 the leaves are drawn behind the pot at -49.
    auto& plant = Place("Plant", nullptr, kPlant);
    Prop("l034_plant_pot_terracotta", &plant.transform(), {0, -0.6f, 0}, {1.4f, 1.2f}, -49, Color(0.75f, 0.4f, 0.25f, 1));
    auto& leaves = Place("Leaves", &plant.transform(), {0, 0, 0});
    leaves.transform().SetLocalScale({1.8f, 2.6f, 1});
    leaves.AddComponent<engine::MeshFilter>().SetSharedMesh(LeavesMesh());
    auto& leavesRenderer = leaves.AddComponent<engine::MeshRenderer>();
    auto leafMaterial = std::make_shared<engine::Material>();
    leafMaterial->name = "l034_plant_leaves";
    leavesRenderer.SetMaterial(leafMaterial);
    leavesRenderer.SetSortingLayerName(SL::Background);
    leavesRenderer.SetSortingOrder(-50);
    // The deform components sit on the same object as the mesh filter whose vertices they bend;
    // the pot is a separate object and stays rigid.
    leaves.AddComponent<engine::deform::ModifyObject>();
    auto& bend = leaves.AddComponent<engine::deform::Bend>();
    // The bend runs along the height of the strip and leans it sideways, within the plane of the
    // picture.
    bend.SetAxis(engine::deform::DeformAxis::Y);
    bend.SetDirection(engine::deform::DeformAxis::X);
    auto& pulse = plant.AddComponent<Codes::Levels::Common::TweenAnim::PulseBendControl>();
    pulse.bend = &bend;
    pulse.bendIntensity = 25.0f;
    pulse.bendIntensityDecreaseSpeed = 12.0f;
    pulse.bendFrequency = 12.0f;
    // With the offset the box runs from -1.1 to 2.3, so it takes in nearly the whole pot as well
    // as the leaves.
    auto& plantBox = Scenes::Templates::Trigger(plant, {2.0f, 3.4f});
    plantBox.SetOffset({0, 0.6f});
    auto& plantItem = plant.AddComponent<Codes::Levels::L034::Interaction::PlantInteractable>();
    plantItem.pulseBend = &pulse;
    plantItem.soundControl = &soundControl;
}

// Adam: the standing figure, his trigger on "Actor", and the seated figure on the belt.
void BuildAdam(engine::GameObject& beltObject) {
    const int player = Layer::LayerId::Player;
    auto& adam = Place("Adam", nullptr, kAdamStart);
    // A layer is not inherited by children, so the "Actor" object below is put on the Player layer
    // separately.
    adam.SetLayer(player);
    auto [body, input, mover] = Scenes::Templates::AddFreeWalker(adam);
    mover.moveSpeed = 350.0f;
    // His walk area, the floor in front of the belt: a range of the mover, not walls, so that
    // the belt's slots and bags, which pass its edges, meet nothing of it.
    mover.keepInWalkArea = true;
    mover.walkXRange = {kFloorMinX, kFloorMaxX};
    mover.walkYRange = {kFloorMinY, kFloorMaxY};
    auto& shadow = Prop("l034_adam_shadow", &adam.transform(), {0, 0.05f, 0}, {1.6f, 0.35f}, 90, Color(0, 0, 0, 0.3f), SL::Middle);
    // Sits 4.3 above his feet and starts switched off.
    auto& slotTop = Place("AdamSlotTop", &adam.transform(), {0, 4.3f, 0});
    slotTop.SetActive(false);
    auto* adamSpine = Scenes::Templates::SkeletonFigure<AdamSpine>(
        adam, {.level = "L034", .skeleton = "AdamTeen_SkeletonData", .skin = WaitForBaggageMainActorController::kDefaultSkin,
               .sortingOrder = 100, .scale = 2.2f, .sortingLayer = SL::Middle});
    // The figure can come back null, so every use of it here is guarded or passes the null on; the
    // rest of Adam is still built.
    if (adamSpine) adamSpine->slotTop = &slotTop.transform();
    mover.spineController = adamSpine;
    auto& actorObject = Place("Actor", &adam.transform(), {0, 0, 0});
    actorObject.SetLayer(player);
    auto& actorTrigger = actorObject.AddComponent<engine::CircleCollider2D>();
    // Centred 1.0 above his feet with radius 0.5, the circle is just 1 wide and touches heights
    // from 0.5 to 1.5. A larger radius would reach into neighbouring slots.
    actorTrigger.SetRadius(0.5f);
    actorTrigger.SetOffset({0, 1.0f});
    actorTrigger.SetIsTrigger(true);
    auto& interactor = actorObject.AddComponent<Codes::Modules::InteractableSystem::Actors::InteractableActor>();
    interactor.filter = Codes::Modules::InteractableSystem::Core::InteractionDetectionFilter::Multiple;

    // The seated figure is a child of the belt object, so Adam's walking figure does not carry it
    // along. The 0.4 matches BaseStackPoint of a belt slot, which puts him on top of the plate
    // like a bag.
    auto& adamSit = Place("AdamSit", &beltObject.transform(), {kAdamStart.x, kBeltOrigin.y + 0.4f, 0});
    auto& sitShadow = Prop("l034_adam_sit_shadow", &adamSit.transform(), {0, 0.02f, 0}, {1.6f, 0.3f}, 0, Color(0, 0, 0, 0.3f), SL::Middle);
    auto* sitSpine = Scenes::Templates::SkeletonFigure<Codes::Levels::Common::Characters::Spine::SpineBaseController>(
        adamSit, {.level = "L034", .skeleton = "AdamSit_SkeletonData", .skin = "Adam_Teen_Sit", .sortingOrder = 1, .scale = 2.2f,
                  .configKey = nullptr, .sortingLayer = SL::Middle});
    // Only prepared here: the seated figure starts undarkened until the override is switched on.
    if (sitSpine) AddDarkening(sitSpine->gameObject(), "l034_adam_sit_darkened", false);

    // Both targets are placed without a parent; under Adam they would move with him and he could
    // never reach them.
    auto& collectionTarget = Place("CollectionTarget", nullptr, kCollectionTarget);
    auto& returnTarget = Place("VickeyReturnTarget", nullptr, kVickeyReturnTarget);
    auto& main = adam.AddComponent<WaitForBaggageMainActorController>();
    main.inputController = &input;
    main.moverController = &mover;
    main.interactableActor = &interactor;
    main.shadow = &shadow.transform();
    main.adamSit = &adamSit.transform();
    main.adamSitShadow = &sitShadow.transform();
    main.adamSitSpine = sitSpine;
    main.baggageBelt = &beltObject.transform();
    // This is the transform of the drawn skeleton, not of Adam's root, so it can be moved or
    // hidden apart from his body and trigger. It is null when there is no skeleton.
    main.adam = adamSpine ? &adamSpine->transform() : nullptr;
    main.actor = &actorObject.transform();
    main.collectionTarget = &collectionTarget.transform();
    main.vickeyReturnTarget = &returnTarget.transform();
    main.screenRange = {kScreenMinX, kScreenMaxX};
}

// Vickey.
void BuildVickey(L034LevelFlow& flow) {
    auto& vickey = Place("Vickey", nullptr, kVickeyStart);
    Scenes::Templates::FloatingBody(vickey);
    auto& vickeyBox = Scenes::Templates::Trigger(vickey, {1.2f, 3.0f});
    vickeyBox.SetOffset({0, 1.5f});
    // The group draws her and the bag she carries as one unit at 70, behind the cart's bags at 80,
    // the claimer at 95 and Adam at 100. Her skeleton's order of 0 counts only inside it.
    auto& vickeyGroup = vickey.AddComponent<engine::SortingGroup>();
    vickeyGroup.SetSortingLayerName(SL::Middle);
    vickeyGroup.SetSortingOrder(70);
    auto* vickeySpine = Scenes::Templates::SkeletonFigure<TableSpine>(
        vickey, {.level = "L034", .skeleton = "Vickey_SkeletonData", .skin = "Vickey_Teen_Default", .sortingOrder = 0, .scale = 2.2f});
    // A child of Vickey, so a bag put in it walks with her and sorts within her group.
    auto& carry = Place("BaggageContainer", &vickey.transform(), {1.4f, 1.2f, 0});
    auto& vc = vickey.AddComponent<VickeyController>();
    vc.spineController = vickeySpine;
    vc.baggageContainer = &carry.transform();
    vc.walkTarget1 = &Place("VickeyWaitPoint", nullptr, kVickeyWaitPoint).transform();
    vc.walkTarget2 = &Place("VickeyLeavePoint", nullptr, kVickeyLeavePoint).transform();
    auto& endingStart = Place("VickeyEndingStart", nullptr, kVickeyEndingStart);
    // Uses the same constant as the VickeyReturnTarget made in BuildAdam, but is an object of its
    // own. Moving one at run time does not move the other.
    auto& endingTarget = Place("VickeyEndingTarget", nullptr, kVickeyReturnTarget);
    vc.endingStart = &endingStart.transform();
    vc.endingTarget = &endingTarget.transform();
    vc.sortingGroup = &vickeyGroup;
    if (vickeySpine) {
        AddDarkening(vickeySpine->gameObject(), "l034_vickey_darkened", true);
        // AddDarkening returns nothing, so the component it has just added is fetched back from
        // the skeleton's object. Without a skeleton the field stays unset.
        vc.overrideSpineMaterial = vickeySpine->gameObject().GetComponent<SpineOverride>();
    }
    // The flow and Vickey's controller get the very same two transforms, so they cannot disagree
    // about where her ending walk starts and stops.
    flow.vickeyEndingStart = &endingStart.transform();
    flow.vickeyEndingTarget = &endingTarget.transform();
}

// The claimer with his cart.
void BuildClaimer() {
    auto& claimer = Place("Claimer", nullptr, kClaimerStart);
    auto* claimerSpine = Scenes::Templates::SkeletonFigure<TableSpine>(
        claimer, {.level = "L034", .skeleton = "Claimer_SkeletonData", .skin = "PushCart", .sortingOrder = 95, .scale = 2.2f,
                  .sortingLayer = SL::Middle});
    // A tall luggage trolley: the cart slot's trigger at its foot, where Adam stands to use it, and
    // its shelf high enough that the bags on it (whose triggers reach below them) stay out of his
    // reach there, so a bag he puts down is not taken again by its touch.
    Prop("l034_cart_base_chrome", &claimer.transform(), {kCartSlotOffset.x, 0.5f, 0}, {4.2f, 0.4f}, 88, Color(0.7f, 0.72f, 0.75f, 1),
         SL::Middle);
    Prop("l034_cart_post_chrome", &claimer.transform(), {kCartSlotOffset.x + 2.0f, 2.8f, 0}, {0.25f, 4.8f}, 88,
         Color(0.7f, 0.72f, 0.75f, 1), SL::Middle);
    // The slot's root is 0.7 above the cart's offset. With its trigger 2.0 high and offset by
    // -0.3, the box runs from 0.6 below that offset to 1.4 above it, while kCartShelf lifts only
    // the plate and the stack point.
    auto& cartObject = Place("CartSlot", &claimer.transform(), kCartSlotOffset + Vector3{0, 0.7f, 0});
    auto& cart = BuildSlot(cartObject, false, Color(0.55f, 0.57f, 0.6f, 1), {4.2f, 2.0f}, {0, -0.3f}, kCartShelf, 4.2f);
    cart.sortingGroup->SetSortingOrder(80);
    // BuildSlot leaves the plate on Background, where its order could not be compared with the
    // rest of the cart. On Middle the sequence is bags 80, plate 87, base and post 88, claimer 95,
    // sign 96.
    cart.beltRenderer->SetSortingLayerName(SL::Middle);
    cart.beltRenderer->SetSortingOrder(87);
    auto& bc = claimer.AddComponent<BaggageClaimerController>();
    bc.spineController = claimerSpine;
    bc.claimWalkTarget = &Place("ClaimerStop", nullptr, kClaimerStop).transform();
    bc.endWalkTarget = &Place("ClaimerLeave", nullptr, kClaimerLeave).transform();
    bc.cartSlot = &cart;
    // The array holds the addresses of the controller's five fields so that one loop can fill
    // them. Its order must match signTags line for line, or a field ends up with another tag's
    // sign.
    engine::Ref<engine::SpriteRenderer>* signs[] = {&bc.diamondTag, &bc.heartTag, &bc.rectTag, &bc.starTag, &bc.triTag};
    const ETagType signTags[] = {ETagType::Diamond, ETagType::Heart, ETagType::Rectangle, ETagType::Star, ETagType::Triangle};
    // All five signs hang at the same spot above his head, so a sign can be made out only while
    // the others are hidden.
    for (int i = 0; i < 5; ++i)
        *signs[i] = &Prop(std::string("l034_claim_sign_") + TagName(signTags[i]), &claimer.transform(), {0, 5.2f, 0}, {1.0f, 1.0f}, 96,
                          TagColor(signTags[i]), SL::Middle);
}

// The passenger the claimer talks with.
void BuildConversationalist() {
    auto& talker = Place("Conversationalist", nullptr, kConversationalist);
    auto* talkerSpine = Scenes::Templates::SkeletonFigure<TableSpine>(
        talker, {.level = "L034", .skeleton = "Passenger_SkeletonData", .skin = "Passenger_Default1", .sortingOrder = 94, .scale = 2.2f,
                 .sortingLayer = SL::Middle});
    // The sway turns the whole passenger about z from the root, at his feet, while the pulse below
    // scales the skeleton's object, so each works on its own transform.
    auto& sway = talker.AddComponent<Codes::Levels::Common::TweenAnim::IdleSwingControl>();
    sway.useLocalRotation = true;
    sway.rotateIntensity = {0, 0, 4.0f};
    sway.rotateFrequency = 6.0f;
    // Without a skeleton the pulse goes on the root beside the sway. The two still don't clash,
    // since one writes the rotation and the other the scale, and the controller below always has a
    // valid component to drive.
    engine::GameObject& pulseTarget = talkerSpine ? talkerSpine->gameObject() : talker;
    auto& scale = pulseTarget.AddComponent<Codes::Levels::Common::IdleScaleControl>();
    // Only the height pulses, by 0.01, so he seems to breathe without growing wider.
    scale.scaleIntensity = {0, 0.01f, 0};
    scale.multiply = 1.0f;
    auto& cc = talker.AddComponent<ConversationalistController>();
    cc.swingControl = &sway;
    cc.scaleControl = &scale;
    cc.scaleMult = 3.0f;
}

}  // namespace

// The order of the builders matters. The flow comes first because the camera, the auto-stand area
// and Vickey store objects in it; the belt comes before Adam, whose seated figure hangs under it;
// the sounds come before the display and the plant that play them.
MOMENTS_LEVEL_SCENE("L034") {
    const int player = Layer::LayerId::Player;
    const int def = Layer::LayerId::Default;
    // Passing false turns contacts between the two layers on. Adam is on Player, and the slots,
    // bags, display and plant are given no layer here, so if this pair were ignored his trigger
    // would touch none of them.
    engine::Physics2D::IgnoreLayerCollision(player, def, false);

    auto& flow = BuildFlow();
    BuildCameraRig(flow);
    BuildHall();
    auto& beltObject = BuildBelt();

    // The display and the plant behind the back side, and the level's sounds.
    auto& soundControl = BuildSounds();
    BuildDisplay(soundControl);
    BuildPlant(soundControl);

    auto& autoStand = Scenes::Templates::Area("AutoStandTrigger", nullptr, kAutoStand, {3.0f, 3.0f});
    autoStand.gameObject().AddComponent<Codes::Levels::L034::Gameplay::AutoStandTriggerLocator>();
    // The flow gets the area's transform, so the spot can be moved through kAutoStand without
    // touching the flow.
    flow.autoStandTrigger = &autoStand.transform();

    BuildAdam(beltObject);
    BuildVickey(flow);
    BuildClaimer();
    BuildConversationalist();
}

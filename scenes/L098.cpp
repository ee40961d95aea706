// "L098": old Adam sits on a bench with Vickey and watches the sun go down over the city. The
// player moves his pointing hand over the city: touching a memory (Peter, the hospital) makes the
// two talk about it; pressing on the start of a witness line and moving along it traces the line,
// whose second segment takes over at the end of the first. The sky fades to sunset in 40 s and to
// dusk 10 s later.
//
// The flow's graph (no code of the level moves it): "Introduction" to "Interaction" after 2 s,
// "Interaction" to "End" 60 s later (the sky has reached dusk), "End" to "Exit" 3 s later, after
// the figures' collapse. The level gives no achievement.
//
// Layout: see scenes/L098/L098Scene.h.
#include <memory>
#include <string>
#include <vector>

#include "Brinvale/Constants/LayerConstants.h"
#include "Codes/Levels/L098/Container/ViewController/BenchFigureControllers.h"
#include "Codes/Levels/L098/Container/ViewController/CityPannerController.h"
#include "Codes/Levels/L098/Container/ViewController/SkyColorFader.h"
#include "Codes/Levels/L098/Container/ViewController/WitnessEffects.h"
#include "Codes/Levels/L098/Interaction/MemoryInteractables.h"
#include "Codes/Levels/L098/Interaction/WitnessLineInteractable.h"
#include "Codes/Levels/L098/L098LevelFlow.h"
#include "Codes/Levels/L098/WaitForSunsetMainActorController.h"
#include "MorvLib/FStateMachine/FiniteStateMachineOwner.h"
#include "engine/graph/Tasks.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/CurvePath.h"
#include "scenes/L098/L098Scene.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/MangaBubble.h"
#include "scenes/Templates/PlayerHand.h"

namespace {

using namespace Codes::Levels::L098;
using namespace Codes::Levels::L098::Container;
using namespace Codes::Levels::L098::Container::ViewController;
using namespace Codes::Levels::L098::Interaction;
using namespace Scenes::L098;
using namespace Scenes::Templates::BuilderNames;
namespace Layer = Brinvale::Constants;
using Scenes::Templates::Place;

// Drawing order is split over three sorting layers. Within each, the order numbers in the builders
// below decide what covers what, so a new prop has to be placed among the existing numbers.
constexpr const char* kBack = Layer::SortingLayerName::Background;
constexpr const char* kMiddle = Layer::SortingLayerName::Middle;
constexpr const char* kFront = Layer::SortingLayerName::Front;
// Shared by the bubble outlines and by the names on the cards.
const Color kInk(0.2f, 0.16f, 0.2f, 1);

// Every flat coloured picture of the level goes through here. The position is relative to the
// parent, so a prop under the city layer takes city coordinates and one under the root takes scene
// coordinates.
engine::SpriteRenderer& Prop(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, const Color& color,
                             int order, const char* layer = kMiddle) {
    return Scenes::Templates::PlainArea(name, parent, at, size, color, order, layer);
}

// The common emitter for line edges and nodes. It is only configured here; the component that
// receives the returned system decides when it plays.
engine::ParticleSystem& Glow(engine::GameObject& go, const Color& color, float size, int maxParticles) {
    auto& ps = go.AddComponent<engine::ParticleSystem>();
    // Without this the lines would glow from the first frame, before the player has touched them.
    ps.main.playOnAwake = false;
    ps.main.loop = true;
    ps.main.duration = 1.0f;
    ps.main.startLifetime = 0.6f;
    ps.main.startSpeed = 0.3f;
    ps.main.startSize = size;
    ps.main.startColor = color;
    ps.main.maxParticles = maxParticles;
    // With a life of 0.6 s, 20 particles a second keep about 12 alive at once, well under the
    // limits of 60 and 120 that the callers pass.
    ps.emission.rateOverTime = 20;
    // Order 40 lies over the gold lines (30), their nodes (32) and the memories (36 to 38), but
    // under the hand (80 and up).
    ps.renderer().SetSortingLayerName(kMiddle);
    ps.renderer().SetSortingOrder(40);
    return ps;
}

// Stacks the backdrop from back to front: sky -100, sun -99, haze -90, then the houses at -60 and
// the promenade at -55. Keep new backdrop pieces within these steps.
engine::SpriteRenderer& BuildSky(engine::Transform* root) {
    // At 34 by 20 about the origin it spans x -17 to 17 and y -10 to 10. Its colour is the evening
    // from which the fade sets out.
    auto& sky = Prop("l098_sky_evening", root, {0, 0, 0}, {34.0f, 20.0f}, Color(0.98f, 0.78f, 0.45f, 1), -100, kBack);
    Prop("l098_sun_orange", root, {9.0f, 2.5f, 0}, {2.2f, 2.2f}, Color(1.0f, 0.55f, 0.2f, 1), -99, kBack);
    // A pale haze high up, where the title lies, and the promenade in front of the city, where the
    // page number lies: both read against them at dusk too.
    Prop("l098_sky_haze_pale", root, {0, 7.7f, 0}, {34.0f, 3.0f}, Color(0.98f, 0.93f, 0.84f, 1), -90, kBack);
    // Its top edge is at -7.9 + 1.3 = -6.6, and its order puts it before the houses, so it hides
    // their feet.
    Prop("l098_promenade_pale", root, {0, -7.9f, 0}, {34.0f, 2.6f}, Color(0.9f, 0.86f, 0.78f, 1), -55, kBack);
    // The fader gets the sky's renderer alone: the sun, the haze and the promenade are not handed
    // to it, which is what lets the pale bands stay readable.
    auto& fader = sky.gameObject().AddComponent<SkyColorFader>();
    fader.skyRenderer = &sky;
    fader.sunsetColor = Color(0.93f, 0.45f, 0.32f, 1);
    fader.duskColor = Color(0.28f, 0.24f, 0.42f, 1);
    return sky;
}

// What the later builders need from the city: the layer is the parent for whatever must move with
// the pan, and the panner tells the lines and the hand about that movement. Both pointers only
// refer to scene objects and own nothing.
struct City {
    CityPannerController* panner;
    engine::Transform* layer;
};

// The whole city hangs from one layer with a physics body, so moving that body pans houses, lines
// and memories together. The two pan zones stay outside the layer.
City BuildCity(engine::Transform* root) {
    auto& layer = Place("CityLayer", root, kCityAt);
    auto& body = Scenes::Templates::FloatingBody(layer, 3.0f);
    body.SetMass(1.0f);
    auto* l = &layer.transform();
    // The skyline: wider than the city's part of the view, so panning shows more of it.
    const struct {
        // The x is the house's centre within the layer. The outer edges are -14 - 1.5 = -15.5 and
        // 14.5 + 1.3 = 15.8, so the row is a little over 31 units wide.
        float x, w, h;
        Color c;
    } houses[] = {{-14.0f, 3.0f, 6.0f, Color(0.42f, 0.36f, 0.45f, 1)}, {-10.5f, 2.4f, 8.0f, Color(0.36f, 0.32f, 0.42f, 1)},
                  {-7.5f, 3.2f, 5.0f, Color(0.45f, 0.38f, 0.44f, 1)},  {-4.0f, 2.6f, 9.0f, Color(0.38f, 0.33f, 0.43f, 1)},
                  {-1.0f, 3.0f, 6.5f, Color(0.44f, 0.37f, 0.46f, 1)},  {2.2f, 2.2f, 10.0f, Color(0.35f, 0.3f, 0.4f, 1)},
                  {5.0f, 3.4f, 7.0f, Color(0.43f, 0.36f, 0.44f, 1)},   {8.4f, 2.8f, 8.5f, Color(0.37f, 0.32f, 0.42f, 1)},
                  {11.5f, 3.0f, 5.5f, Color(0.45f, 0.39f, 0.46f, 1)},  {14.5f, 2.6f, 7.5f, Color(0.36f, 0.31f, 0.41f, 1)}};
    int i = 0;
    // All houses stand on y -9 of the layer, whatever their height: a height of 6 gives a centre
    // of -9 + 3 = -6 and a roof at -3, a height of 10 gives a roof at 1.
    for (const auto& h : houses)
        Prop("l098_city_house_" + std::to_string(i++), l, {h.x, -9.0f + h.h / 2, 0}, {h.w, h.h}, h.c, -60, kBack);
    // The group and the body belong to the same object; giving the panner two different ones would
    // separate what it moves from what is seen.
    auto& panner = layer.AddComponent<CityPannerController>();
    panner.pannerGroup = l;
    panner.pannerRigidbody = &body;
    panner.xRange = {kCityXMin, kCityXMax};
    // Makes one pan zone, a trigger with a faint strip of the same size over it. Its parent is the
    // root, not the city layer; otherwise the zone would slide away with the pan that it causes.
    const auto zone = [&](const char* name, float x) {
        auto& z = Place(name, root, {x, 0, 0});
        auto& trigger = Scenes::Templates::Trigger(z, {kPanZoneWidth, 14.0f});
        Prop(std::string("l098_") + name + "_arrow_pale", &z.transform(), {0, 0, 0}, {kPanZoneWidth, 14.0f}, Color(1, 1, 1, 0.18f), 50);
        return &trigger;
    };
    panner.panLeftTrigger = zone("PanLeftZone", kPanLeftX);
    panner.panRightTrigger = zone("PanRightZone", kPanRightX);
    return {&panner, l};
}

// A probe: an empty marker the segment places along its path.
engine::Transform* Probe(const std::string& name, engine::Transform* parent) { return &Place(name, parent, {0, 0, 0}).transform(); }

// Builds the glow along a path on an object of its own. The path is borrowed from the segment, so
// both follow the same points. A root segment calls this twice, once for the line and once for its
// node.
WitnessLineEdgeParticles& EdgeParticles(const std::string& name, engine::Transform* parent, engine::CurvePath& path) {
    auto& go = Place(name, parent, {0, 0, 0});
    auto& ps = Glow(go, Color(1.0f, 0.95f, 0.6f, 0.9f), 0.25f, 120);
    auto& edge = go.AddComponent<WitnessLineEdgeParticles>();
    edge.edgeParticles = &ps;
    edge.path = &path;
    // The filter is handed over without a mesh; none is set in this builder.
    edge.meshFilter = &go.AddComponent<engine::MeshFilter>();
    return edge;
}

// Builds one segment in two frames of reference. The points come in scene coordinates and the path
// keeps them, while everything seen or touched goes under the city layer with kCityAt taken off.
// The two flags add the optional parts: a trigger at the far end for a chain, and node particles
// for a root.
WitnessLineInteractable& Segment(const std::string& name, const City& city, engine::Transform* pathsRoot, const Vector3& from, const Vector3& to,
                                 int lineId, bool root, bool chain) {
    // The path stays where the city started; the probes follow the pan by the panner's offset.
    auto& pathObject = Place(name + "Path", pathsRoot, {0, 0, 0});
    auto& path = pathObject.AddComponent<engine::CurvePath>();
    // Two points make a straight stretch. They can be given unchanged because the paths' parents
    // all stand at the origin.
    path.SetPoints({from, to});
    auto& group = Place(name + "Group", city.layer, {0, 0, 0});
    auto* g = &group.transform();
    // The layer stands at kCityAt, so this brings the node back to its scene position. If the city
    // stood at x 2, a start at x 5 would get the local x 3.
    const Vector3 start = from - kCityAt;
    // The bar is centred halfway and as wide as the stretch is long, but gets no angle, so both
    // points need the same height for the bar to lie on the path.
    Prop("l098_" + name + "_line_gold", g, (from + to) * 0.5f - kCityAt, {(to - from).magnitude(), 0.12f}, Color(1.0f, 0.86f, 0.4f, 0.8f), 30);
    auto& node = Place(name, g, start);
    auto& nodeCollider = node.AddComponent<engine::CircleCollider2D>();
    // Wider than the node's picture, which reaches only 0.3 to each side, so a press slightly
    // beside it still counts.
    nodeCollider.SetRadius(0.5f);
    nodeCollider.SetIsTrigger(true);
    Prop("l098_" + name + "_node_gold", &node.transform(), {0, 0, 0}, {0.6f, 0.6f}, Color(1.0f, 0.8f, 0.3f, 1), 32);
    auto& segment = node.AddComponent<WitnessLineInteractable>();
    segment.mainPath = &path;
    // The three probes share the group with the line and the node, and stand at its origin until
    // the segment places them.
    segment.previousPoint = Probe(name + "PreviousPoint", g);
    segment.currentPoint = Probe(name + "CurrentPoint", g);
    segment.nextPoint = Probe(name + "NextPoint", g);
    segment.nodeCollider = &nodeCollider;
    // Needed because the path stands still while the node and the bar move: the segment has to add
    // the pan to match the two.
    segment.cityPanner = city.panner;
    segment.lineId = lineId;
    segment.isRootNode = root;
    segment.requiresChain = chain;
    segment.lineEdgeParticles.push_back(&EdgeParticles(name + "EdgeParticles", g, path));
    // The trigger marks the far end of this segment, the point where the next one starts.
    if (chain) {
        auto& trigger = Place(name + "ChainNodeTrigger", g, to - kCityAt);
        auto& triggerBody = trigger.AddComponent<engine::Rigidbody2D>();
        // Kinematic, so gravity and forces can't pull the trigger away from the line's end.
        triggerBody.SetBodyType(engine::RigidbodyType2D::Kinematic);
        auto& c = trigger.AddComponent<engine::CircleCollider2D>();
        c.SetRadius(0.3f);
        c.SetIsTrigger(true);
        // Links the trigger back to its segment, while the next line links the segment to the
        // trigger. Keep both: each side holds its own pointer.
        trigger.AddComponent<ChainNodeTriggerLocator>().parentLine = &segment;
        segment.chainNodeTrigger = &c;
    }
    if (root) {
        auto& nodeFx = Place(name + "NodeParticles", &node.transform(), {0, 0, 0});
        auto& ps = Glow(nodeFx, Color(1.0f, 0.9f, 0.5f, 1), 0.3f, 60);
        // The radius is half the node's width of 0.6, so the particles start around the node and
        // not from one point.
        ps.shape.shapeType = engine::ParticleSystemShapeType::Circle;
        ps.shape.radius = 0.3f;
        auto& np = nodeFx.AddComponent<WitnessNodeParticles>();
        np.nodeParticles = &ps;
        // A second glow over the same path. It hangs from the group and not from the node, since
        // its coordinates are those of the line.
        np.nodeEdgeParticles = &EdgeParticles(name + "NodeEdgeParticles", g, path);
        segment.nodeParticles = &np;
    }
    return segment;
}

// Builds the one witness line from two segments and puts the suction zone at its far end. A
// further line would need its own id, shared by its segments and its zone.
void BuildLines(engine::Transform* root, const City& city) {
    auto& paths = Place("WitnessPaths", root, {0, 0, 0});
    // The root of the line, with a chain trigger at kLineMiddle. The next segment starts at that
    // same point, so the trigger and the second node coincide.
    Segment("Line0A", city, &paths.transform(), kLineStart, kLineMiddle, 0, true, true);
    // Neither root nor chain: it gets no node particles and no end trigger, so the line finishes
    // here.
    Segment("Line0B", city, &paths.transform(), kLineMiddle, kLineEnd, 0, false, false);
    auto& zone = Place("Line0SuctionZone", city.layer, kLineEnd - kCityAt);
    auto& field = Place("Line0ForceField", &zone.transform(), {0, 0, 0});
    auto& ff = field.AddComponent<engine::ParticleSystemForceField>();
    ff.radius = 6.0f;
    Prop("l098_line0_suction_glow_white", &field.transform(), {0, 0, 0}, {1.2f, 1.2f}, Color(1, 1, 1, 0.5f), 34);
    auto& suction = zone.AddComponent<ParticleSuctionZoneController>();
    suction.forceField = &ff;
    // Has to equal the id given to both segments above, as it is what ties the zone to its line.
    suction.lineId = 0;
}

// Both memories are children of the city layer and pan with it, hence the subtraction of kCityAt.
// Their colliders are triggers, so the hand passes over them without being pushed.
void BuildMemories(const City& city) {
    auto& peter = Place("Memory_Peter", city.layer, kPeterAt - kCityAt);
    // Reaches past the figure's sides (0.4) and top (0.6), so a near miss still touches him.
    peter.AddComponent<engine::CircleCollider2D>().SetRadius(0.7f);
    peter.GetComponent<engine::CircleCollider2D>()->SetIsTrigger(true);
    Prop("l098_memory_peter_figure_blue", &peter.transform(), {0, 0, 0}, {0.8f, 1.2f}, Color(0.35f, 0.5f, 0.8f, 1), 36);
    // His face and his belt: a person among the memories, not a block of the sky.
    Prop("l098_memory_peter_face_skin", &peter.transform(), {0, 0.3f, 0}, {0.44f, 0.4f}, Color(0.96f, 0.8f, 0.66f, 1), 37);
    Prop("l098_memory_peter_belt_dark", &peter.transform(), {0, -0.2f, 0}, {0.8f, 0.1f}, Color(0.15f, 0.2f, 0.35f, 1), 37);
    // The bubble and its text hang from this pivot, so the interactable can handle them as one.
    // Its paper starts at 1.4 - 0.45 = 0.95, clear of the figure's top at 0.6.
    auto& pivot = Place("PeterBubblePivot", &peter.transform(), {0, 1.4f, 0});
    Prop("l098_memory_peter_bubble_white", &pivot.transform(), {0, 0, 0}, {2.2f, 0.9f}, Color(1, 1, 1, 1), 37);
    Scenes::Templates::Label("PeterBubbleText", &pivot.transform(), {0, 0, 0}, "Peter", 5.0f, {2.0f, 0.8f}, 38, kInk);
    auto& p = peter.AddComponent<PersonMemoryInteractable>();
    p.bubblePivot = &pivot.transform();
    p.personMemory = EPersonMemory::Peter;

    auto& hospital = Place("Memory_Hospital", city.layer, kHospitalAt - kCityAt);
    hospital.AddComponent<engine::CircleCollider2D>().SetRadius(0.7f);
    hospital.GetComponent<engine::CircleCollider2D>()->SetIsTrigger(true);
    Prop("l098_memory_hospital_sign_white", &hospital.transform(), {0, 0, 0}, {1.0f, 1.0f}, Color(0.95f, 0.95f, 0.95f, 1), 36);
    // The cross is two bars with swapped sides on one centre. They share colour and order, so it
    // doesn't matter which is drawn first.
    Prop("l098_memory_hospital_cross_red", &hospital.transform(), {0, 0, 0}, {0.6f, 0.2f}, Color(0.85f, 0.2f, 0.2f, 1), 37);
    Prop("l098_memory_hospital_cross_red_up", &hospital.transform(), {0, 0, 0}, {0.2f, 0.6f}, Color(0.85f, 0.2f, 0.2f, 1), 37);
    hospital.AddComponent<LocationMemoryInteractable>().locationMemory = ELocationMemory::Hospital;
}

// One picture of a memory group, shown in the figure's bubble: a coloured card and its name.
engine::Transform* MemoryGroup(const std::string& name, engine::Transform* parent, const std::string& text, const Color& color) {
    // Every group sits at the container's origin, so the groups of one bubble lie on top of each
    // other and only one at a time can be read.
    auto& g = Place(name, parent, {0, 0, 0});
    // On the bubble's layer, above its paper, with the name above the card.
    Prop("l098_" + name + "_card", &g.transform(), {0, 0, 0}, {3.0f, 1.4f}, color, 72, kFront);
    Scenes::Templates::Label(name + "Text", &g.transform(), {0, 0, 0}, text, 5.0f, {2.8f, 1.2f}, 73, kInk).SetSortingLayerName(kFront);
    return &g.transform();
}

// Builds a figure with both its poses, watching and collapsed, and one bubble, then hands all
// three to the controller. TFigure must therefore have the fields watchingRenderer,
// collapseRenderer and talkingBubble.
template <class TFigure>
TFigure& Figure(const char* name, engine::Transform* root, const Vector3& at, const Color& coat) {
    auto& fig = Place(name, root, at);
    auto& watching = Place(std::string(name) + "Watching", &fig.transform(), {0, 0, 0});
    // Heights count from the figure's own origin: the coat fills 0 to 2.4 and the head 2.4 to 3.4,
    // so they meet without a gap.
    Prop(std::string("l098_") + name + "_coat", &watching.transform(), {0, 1.2f, 0}, {1.6f, 2.4f}, coat, 22);
    Prop(std::string("l098_") + name + "_head_skin", &watching.transform(), {0, 2.9f, 0}, {1.0f, 1.0f}, Color(0.93f, 0.8f, 0.68f, 1), 23);
    Prop(std::string("l098_") + name + "_hair_grey", &watching.transform(), {0, 3.35f, 0}, {1.0f, 0.25f}, Color(0.82f, 0.82f, 0.84f, 1), 24);
    auto& collapse = Place(std::string(name) + "Collapsed", &fig.transform(), {0, 0, 0});
    // Lies on the same base line, from x -0.9 to 1.7. The head starts at 1.55 and so overlaps the
    // coat a little.
    Prop(std::string("l098_") + name + "_collapsed_coat", &collapse.transform(), {0.4f, 0.6f, 0}, {2.6f, 1.2f}, coat, 22);
    Prop(std::string("l098_") + name + "_collapsed_head_skin", &collapse.transform(), {2.0f, 0.6f, 0}, {0.9f, 0.9f}, Color(0.93f, 0.8f, 0.68f, 1),
         23);
    // Hung from the figure and not from a pose, so switching poses leaves the bubble alone.
    auto& bubble = Scenes::Templates::MangaBubble(std::string(name) + "Bubble", &fig.transform(), {1.2f, 6.2f, 0}, {3.6f, 2.0f}, 70,
                                                  {.prefix = "l098", .ink = kInk, .sortingLayer = kFront});
    auto& f = fig.AddComponent<TFigure>();
    f.watchingRenderer = &watching.transform();
    f.collapseRenderer = &collapse.transform();
    f.talkingBubble = &bubble;
    return f;
}

// Sets the bench from back to front: back 18, legs 19, seat 20, then the figures from 22. The
// names below become the cards in the two bubbles.
void BuildBench(engine::Transform* root) {
    // Covers x -16.7 to -4.5 at order -50, over the houses and the promenade, so the panning
    // skyline doesn't show behind the bench.
    Prop("l098_bench_park_green", root, {-10.6f, 0, 0}, {12.2f, 20.0f}, Color(0.7f, 0.8f, 0.58f, 1), -50, kBack);
    Prop("l098_bench_seat_wood", root, {-10.0f, -3.8f, 0}, {8.0f, 0.5f}, Color(0.55f, 0.36f, 0.2f, 1), 20);
    Prop("l098_bench_back_wood", root, {-10.0f, -2.4f, 0}, {8.0f, 0.35f}, Color(0.5f, 0.33f, 0.18f, 1), 18);
    Prop("l098_bench_leg_left_iron", root, {-13.4f, -5.2f, 0}, {0.3f, 2.4f}, Color(0.2f, 0.2f, 0.22f, 1), 19);
    Prop("l098_bench_leg_right_iron", root, {-6.6f, -5.2f, 0}, {0.3f, 2.4f}, Color(0.2f, 0.2f, 0.22f, 1), 19);
    auto& adam = Figure<AdamBenchFigureController>("AdamBenchFigure", root, kAdamAt, Color(0.45f, 0.5f, 0.62f, 1));
    auto& vickey = Figure<VickeyBenchFigureController>("VickeyBenchFigure", root, kVickeyAt, Color(0.72f, 0.4f, 0.45f, 1));
    // Both arrays need kMemoryCount names: a missing one would be a null pointer, which the string
    // building in the loop can't take. The order here is the order of the groups in the figures'
    // lists.
    const char* places[kMemoryCount] = {"Amusement park", "Hospital", "Supermarket", "School"};
    const char* people[kMemoryCount] = {"Peter", "Dylan", "Jessi", "Anderson"};
    const Color placeCard(0.98f, 0.9f, 0.7f, 1), personCard(0.8f, 0.88f, 0.98f, 1);
    // The cards are parented to the bubble's inner container, so they go wherever the bubble goes.
    auto* adamIcons = adam.talkingBubble->InBubbleContainer();
    auto* vickeyIcons = vickey.talkingBubble->InBubbleContainer();
    // Adam gets cards for places and people, Vickey for places only.
    for (int i = 0; i < kMemoryCount; ++i) {
        adam.locationMemoryGroups.push_back(MemoryGroup(std::string("AdamPlace_") + places[i], adamIcons, places[i], placeCard));
        adam.personMemoryGroups.push_back(MemoryGroup(std::string("AdamPerson_") + people[i], adamIcons, people[i], personCard));
        vickey.locationMemoryGroups.push_back(MemoryGroup(std::string("VickeyPlace_") + places[i], vickeyIcons, places[i], placeCard));
    }
}

// Builds the hand as a chain, hand to arm to finger, so the actor can turn the arm or only the
// finger. The city must exist first, as the actor takes its panner.
WaitForSunsetMainActorController& BuildHand(engine::Transform* root, const City& city) {
    auto& handObject = Place("SunsetHand", root, kHandStart);
    auto hand = Scenes::Templates::PlayerHand(handObject, {.tipRadius = 0.25f, .moveSpeed = 300.0f});
    auto& arm = Place("ArmPivot", &handObject.transform(), {0, 0, 0});
    // The sleeve hangs from y -0.5 down to -5.5, and the finger ends at 0.2, so the pointing end
    // stays near the hand's origin.
    Prop("l098_hand_arm_sleeve", &arm.transform(), {0.4f, -3.0f, 0}, {1.2f, 5.0f}, Color(0.45f, 0.5f, 0.62f, 1), 80);
    auto& finger = Place("FingerPivot", &arm.transform(), {0, 0, 0});
    Prop("l098_hand_palm_skin", &finger.transform(), {0.2f, -0.8f, 0}, {1.0f, 1.0f}, Color(0.93f, 0.8f, 0.68f, 1), 81);
    Prop("l098_hand_finger_skin", &finger.transform(), {0, -0.15f, 0}, {0.25f, 0.7f}, Color(0.93f, 0.8f, 0.68f, 1), 82);
    // A child of the hand itself, so turning the arm or the finger doesn't swing the circle.
    auto& cursor = Place("WitnessCursor", &handObject.transform(), {0, 0, 0});
    // The alpha of 0 keeps the circle unseen until the cursor effect changes its colour.
    auto& circle = Prop("l098_cursor_circle_gold", &cursor.transform(), {0, 0, 0}, {1.4f, 1.4f}, Color(1.0f, 0.85f, 0.3f, 0.0f), 83);
    cursor.AddComponent<WitnessCursorEffectController>().circleRenderer = &circle;
    // Parented to the root: it is a fixed goal in the scene and must not travel with the hand.
    auto& collapse = Place("FingerCollapsePoint", root, kCollapsePoint);
    auto& actor = handObject.AddComponent<WaitForSunsetMainActorController>();
    actor.inputController = &hand.input;
    actor.moverController = &hand.mover;
    actor.interactableActor = &hand.interactor;
    actor.screenXRange = {kHandXMin, kHandXMax};
    actor.screenYRange = {kHandYMin, kHandYMax};
    actor.fingerPivot = &finger.transform();
    actor.armPivot = &arm.transform();
    actor.cityPanner = city.panner;
    actor.collapsePoint = &collapse.transform();
    return actor;
}

}  // namespace

MOMENTS_LEVEL_SCENE("L098") {
    // False switches the ignoring off, so contacts between the Player and Default layers are
    // reported. Touching and tracing depend on such contacts.
    engine::Physics2D::IgnoreLayerCollision(Layer::LayerId::Player, Layer::LayerId::Default, false);
    auto& flowObject = engine::GameObject::Create("L098LevelFlow");
    // The graph must be added before the block below, which reads the state machine's owner from
    // this object. Only two times are passed; the step from "Interaction" to "End" is added by
    // hand.
    auto states = Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = kIntroductionTime, .endToExit = kEndToExit});
    {
        // The sunset ends the level: no code of the level moves the flow to "End".
        auto* interaction = states.interaction;
        auto* fsm = flowObject.GetComponent<MorvLib::FStateMachine::FiniteStateMachineOwner>()->graph();
        // The condition outlives this block, so it captures the state's pointer by value and no
        // local by reference. It turns true on the first check at or after kInteractionTime.
        fsm->Connect(*states.interaction, *states.end)
            ->SetCondition(std::make_unique<engine::FunctionCondition>(
                [interaction](auto*, auto*) { return interaction->elapsedTime() + 1e-6f >= kInteractionTime; }));
    }
    auto& flow = flowObject.AddComponent<L098LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {});
    // The title lies in the bench's panel once "Interaction" splits the frame (0.35 of its width):
    // small enough to end before the gutter, at "End" too (grown back).
    auto rig = Scenes::Templates::AddLevelCameraRig(kCameraSize, Color(0.96f, 0.93f, 0.86f, 1));
    rig.frame->tilt = 0.0f;
    // Needs both the camera rig and the flow, so it comes after the two.
    Scenes::Templates::AddLevelPage(rig, flow, {.titleFontSize = kTitleFontSize});
    rig.frame->SetClipValue(1.0f);
    Scenes::Templates::AddVirtualCamera(rig, "BenchCamera", {0, 0, -10}, kCameraSize);

    // Kept at the origin so that positions under it equal scene positions. The builders rely on
    // this when they subtract kCityAt.
    auto& level = Place("Sunset", nullptr, {0, 0, 0});
    auto* s = &level.transform();
    BuildSky(s);
    // Comes before the lines, the memories and the hand, which all use its layer or its panner.
    auto city = BuildCity(s);
    BuildLines(s, city);
    BuildMemories(city);
    BuildBench(s);
    BuildHand(s, city);
}

/*
 * Moves the players of a territory game and applies its rules to the moves. The move handler
 * changes the runner's position on unpaused ticks; the runner, on its own tick, compares that
 * position with the last sampled one and edits the zone's vertices and the trail's points, which
 * the crossing rules, the line renderer and the zone mesh read. The objects hold raw pointers to
 * one another, so Setup and Bind come before ticking and spawning, and what they are given must
 * outlive the holder. A death runs through the facade and alters the registry, possibly in the
 * middle of a sample.
 */
#include "Codes/Levels/L069/Container/ViewController/PaperIO/PlayerParts.h"

#include <algorithm>
#include <cmath>

#include "Codes/Levels/L069/Container/ViewController/PaperIOGameManager.h"
#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/geometry/PolygonClipping.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/ColliderMesh2D.h"
#include "engine/render/Mesh.h"
#include "engine/time/Time.h"

namespace Codes::Levels::L069::Container::ViewController::PaperIO {

using engine::Vector2;
using engine::Vector3;
using Helper::Geometry;
using Modules::AudioSystem::AudioKit;
using Modules::AudioSystem::EAudioPlayerType;
using MorvLib::Core::Logger::D;

namespace {
// Erases one entry at most and keeps the order of the rest, which the registry needs to keep its
// three lists matched by index.
template <class T>
void RemoveFirstEntry(std::vector<T*>& list, T* item) {
    const auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}
}  // namespace

// ---- the view base

void PaperIOViewController::Awake() { gameManager = gameObject().GetComponentInParent<PaperIOGameManager>(); }

// ---- the registry

void PlayersRegistry::Register(PlayerFacade& player) {
    // All three lists grow together, even when the zone or line is null, so the indices stay
    // matched; readers of the zones and lines test for null. A player registered twice has two
    // entries.
    players_.push_back(&player);
    zones_.push_back(player.Zone());
    lines_.push_back(player.Line());
}

void PlayersRegistry::Unregister(PlayerFacade& player) {
    RemoveFirstEntry(players_, &player);
    RemoveFirstEntry(zones_, player.Zone());
    RemoveFirstEntry(lines_, player.Line());
}

// ---- crossings

void CrossingController::CheckMove(const Vector2& from, const Vector2& to, PlayerFacade& mover) { CheckLineCrossings(from, to, mover); }

void CrossingController::CheckLineCrossings(const Vector2& from, const Vector2& to, PlayerFacade& mover) {
    if (!registry) return;
    linesCopy_.assign(registry->Lines().begin(), registry->Lines().end());
    const Vector2 step[2] = {from, to};
    for (PlayerLine* line : linesCopy_) {
        // The owner's position is tested as it is now, not as last sampled, so a trail stops being
        // deadly as soon as its owner stands in its zone.
        if (!line || !line->Owner() || line->Owner()->InsideHome()) continue;
        Vector2 hit;
        if (Geometry::IntersectSegmentWithPath(step, &line->Points(), hit, false)) KillLineOwner(mover, *line);
    }
}

void CrossingController::KillLineOwner(PlayerFacade& killer, PlayerLine& line) {
    PlayerFacade* owner = line.Owner();
    if (!owner) return;
    owner->Die();
    // Crossing one's own trail is a death but no kill, so the count rises only when killer and
    // owner differ.
    if (owner != &killer) killer.OnKill();
}

void CrossingController::ResolveZoneOverlaps(PlayerZone& zone) {
    if (!registry) return;
    for (std::size_t i = 0; i < registry->Zones().size(); ++i) {
        PlayerZone* other = registry->Zones()[i];
        if (!other || other == &zone) continue;
        // The box test is the cheap filter: polygon clipping runs only for zones whose bounds
        // meet.
        if (zone.Bounds().Overlaps(other->Bounds(), 0.0f)) SubtractZone(zone, *other);
    }
}

// Cutting can split a zone into several pieces, and the owner keeps only the one holding its home
// point. If a capture cuts a strip through the middle, the half where the player stands, or last
// stood at home, survives and the other half is lost. If no piece holds that point, the vertices
// stay as they were.
void CrossingController::SubtractZone(PlayerZone& capturing, PlayerZone& other) {
    PlayerFacade* owner = other.Owner();
    if (!owner) return;
    const Vector2 home = owner->InsideHome() ? Flat(owner->Position()) : owner->LastHomePosition();
    for (auto& piece : ClipDifference(capturing, other)) {
        if (!Geometry::IsPointInPolygon(piece, home, false)) continue;
        other.SetVertices(std::move(piece));
        if (auto* view = other.View()) view->Redraw();
        return;
    }
}

std::vector<std::vector<Vector2>> CrossingController::ClipDifference(const PlayerZone& capturing, const PlayerZone& other) const {
    // The order matters: the first argument is the ground being cut, the second what is taken out
    // of it.
    return engine::geometry::Difference({other.Vertices()}, {capturing.Vertices()});
}

// ---- the trail line

void PlayerLine::Setup(PlayerRunner& r, const Settings& s, PlayerFacade& facade) {
    runner = &r;
    settings = &s;
    owner_ = &facade;
    lineRenderer = facade.gameObject().GetComponentInChildren<engine::LineRenderer>(true);
    bounds_ = Helper::Rect();
    points_.clear();
}

void PlayerLine::Prepare() {
    auto* renderer = lineRenderer.get();
    if (!renderer || !settings) return;
    if (settings->lineMaterial) renderer->SetMaterial(settings->lineMaterial);
    renderer->SetStartWidth(settings->width);
    renderer->SetEndWidth(settings->width);
}

void PlayerLine::AddPoint(const Vector3& p) {
    points_.push_back({p.x, p.y});
    if (points_.size() == 1) {
        // The first point sets the box alone, so nothing of an earlier trail's extent carries
        // over; later points only widen it.
        bounds_.ResetTo(points_.front());
    } else {
        bounds_.Encapsulate(points_.back());
    }
}

void PlayerLine::Clear() {
    points_.clear();
    if (auto* renderer = lineRenderer.get()) renderer->SetPositionCount(0);
    bounds_.Clear();
}

void PlayerLine::UpdateRenderer() {
    auto* renderer = lineRenderer.get();
    if (!renderer || !runner || !settings) return;
    const int count = static_cast<int>(points_.size());
    // One more position than there are points, so the drawn line reaches the runner between
    // samples: 3 points give indices 0 to 2 for the trail and 3 for the runner.
    renderer->SetPositionCount(count + 1);
    for (int i = 0; i < count; ++i) {
        const Vector2& p = points_[static_cast<std::size_t>(i)];
        renderer->SetPosition(i, {p.x, p.y, settings->height});
    }
    renderer->SetPosition(count, {runner->position.x, runner->position.y, settings->height});
}

// ---- the runner

void PlayerRunner::Setup(PlayerLine& l, PlayerRunnerView* v, PlayerZone& z, PlayerZoneView* zv, PlayerZoneService& service,
                         CrossingController& crossing, PlayerFacade& f, const Settings& s) {
    line = &l;
    view = v;
    zone = &z;
    zoneView = zv;
    zoneService = &service;
    crossingController = &crossing;
    facade = &f;
    settings = &s;
}

// These three values are the baseline of the next sample and have to change together. If
// wasInsideHome stayed false after a respawn inside the zone, UpdateHome would see a change of
// side without a crossing and kill the runner again.
void PlayerRunner::TakeHomeAtPosition() {
    wasInsideHome = true;
    lastSamplePosition = position;
    LastHomePosition = Flat(position);
}

void PlayerRunner::Spawn() {
    TakeHomeAtPosition();
    SetRotation(0.0f);
}

// Leaves lastSamplePosition alone, so small moves add up until Sample finds them long enough.
void PlayerRunner::SetPosition(const Vector3& p) {
    position = p;
    if (view) view->SetPosition(p);
}

void PlayerRunner::SetRotation(float degrees) {
    if (view) view->SetRotation(degrees);
    rotation = degrees;
}

// Rotation is in degrees, counterclockwise from the x axis: 0 gives (1, 0) and 90 gives (0, 1),
// the same convention as the atan2 headings.
Vector3 PlayerRunner::GetLookDir() const {
    const float r = rotation * 3.14159265f / 180.0f;
    return {std::cos(r), std::sin(r), 0.0f};
}

bool PlayerRunner::IsInsideHome() const { return zone && Geometry::IsPointInPolygon(zone->Vertices(), Flat(position), false); }

void PlayerRunner::Sample() {
    if (!settings) return;
    // With unitPerPoint at 0.5 and straight moves of 0.2 a tick, the distances 0.2 and 0.4 are
    // passed over and 0.6 is sampled.
    if (Vector3::Distance(position, lastSamplePosition) <= settings->unitPerPoint) return;
    // A step across the runner's own trail ends it before the step can take it home: captured
    // first, the crossed trail would close a zone that loops over itself.
    if (!wasInsideHome && CrossesOwnTrail()) {
        if (crossingController && facade && line) crossingController->KillLineOwner(*facade, *line);
        return;
    }
    // A death respawns the runner at once and takes its tracking from the start point: the rest
    // of this step belonged to the dead trail.
    if (!UpdateHome()) return;
    CheckCrossings();
    // Updated last, because the trail, home and crossing tests above all read the step as running
    // from lastSamplePosition to position.
    lastSamplePosition = position;
}

// Compares two facts, whether the step cut the boundary and whether the side changed. Both true
// means leaving or coming home. A cut without a change of side, such as a step across a corner,
// counts as no transition. Zone and line are used untested, so Setup must have run.
bool PlayerRunner::UpdateHome() {
    const bool inside = IsInsideHome();
    // The crossed edge's two vertex indices, in a list kept from sample to sample.
    std::vector<int>& edge = crossedEdge_;
    // Emptied so that edge.front() below cannot be an index left from an earlier sample.
    edge.clear();
    Vector2 hit;
    const bool crossed = Geometry::IntersectSegmentWithPath(Flat(position), Flat(lastSamplePosition), &zone->Vertices(), hit, &edge, true);
    // The side changed though the runner crossed no edge, so the zone itself changed around it, as
    // when another player's capture takes the ground it stands on. That is a death.
    if (!crossed && inside != wasInsideHome) {
        if (facade) facade->Die();
        return false;
    }
    if (crossed && inside != wasInsideHome) {
        // The last sample is stored rather than the crossing point, which lies on the boundary:
        // SubtractZone later looks for the piece that contains this position.
        if (!inside) LastHomePosition = Flat(lastSamplePosition);
        wasInsideHome = inside;
        const auto& vertices = zone->Vertices();
        std::vector<Vector2> withHit;
        withHit.reserve(vertices.size() + 1);
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            withHit.push_back(vertices[i]);
            // The new vertex follows the first index of the crossed edge: for index 1 of four
            // vertices the order becomes v0, v1, hit, v2, v3.
            if (static_cast<int>(i) == edge.front()) withHit.push_back(hit);
        }
        zone->SetVertices(std::move(withHit));
        // The trail gets the same point that the zone just gained, so both its ends lie on zone
        // vertices. It must be added before the capture on the way in. On the way out the runner's
        // own position joins the trail only with the next sample.
        line->AddPoint({hit.x, hit.y, 0.0f});
        if (inside) CaptureTerritory();
        return true;
    }
    if (!inside) line->AddPoint(position);
    return true;
}

bool PlayerRunner::CrossesOwnTrail() const {
    // Fewer than two points make no segment to cross.
    if (!line || line->Points().size() < 2) return false;
    const Vector2 step[2] = {Flat(lastSamplePosition), Flat(position)};
    Vector2 hit;
    return Geometry::IntersectSegmentWithPath(step, &line->Points(), hit, false);
}

void PlayerRunner::CheckCrossings() {
    if (crossingController && facade) crossingController->CheckMove(Flat(lastSamplePosition), Flat(position), *facade);
}

// The order counts: the trail is cleared only after Capture, and the overlaps are resolved last
// because the other zones are cut by this zone's vertices as they stand at that call.
void PlayerRunner::CaptureTerritory() {
    zoneService->Capture();
    if (zoneView) zoneView->Redraw();
    line->Clear();
    if (crossingController) crossingController->ResolveZoneOverlaps(*zone);
    // Adam's capture sounds as in the texture form (6900012), the boss's 6900014.
    const bool bot = facade && facade->IsBot;
    AudioKit::PlaySound(bot ? SoundEvent::L069_Territory_Capture_Boss : SoundEvent::L069_Territory_Capture_Adam, EAudioPlayerType::Sound);
}

// ---- the runner's view

Vector3 PlayerRunnerView::Position() const {
    auto* container = playerRunnerViewContainer.get();
    return container ? container->position() : Vector3{};
}

void PlayerRunnerView::SetPosition(const Vector3& p) {
    if (auto* container = playerRunnerViewContainer.get()) container->SetPosition(p);
}

float PlayerRunnerView::Rotation() const {
    auto* container = cachedContainer.get();
    if (!container) return 0.0f;
    const float z = std::fmod(container->eulerAngles().z, 360.0f);
    // fmod keeps the sign of its input, so negative angles are shifted into 0 to 360: -90 becomes
    // 270, while 450 has already become 90.
    return z < 0.0f ? z + 360.0f : z;
}

void PlayerRunnerView::SetRotation(float degrees) {
    auto* container = cachedContainer.get();
    if (!container) return;
    const Vector3 e = container->eulerAngles();
    container->SetEulerAngles({e.x, e.y, degrees});
}

Vector3 PlayerRunnerView::LookDir() const { return transform().right(); }

void PlayerRunnerView::SetLookDir(const Vector3& right) {
    const Vector3 e = transform().eulerAngles();
    // Only the direction of the vector counts, not its length: (0, 2) gives 90 degrees. The x and
    // y angles are kept.
    transform().SetEulerAngles({e.x, e.y, std::atan2(right.y, right.x) * engine::Mathf::Rad2Deg});
}

// ---- the zone's view

void PlayerZoneView::Awake() {
    // The base hook has to run first, since the settings below come from the manager it finds.
    PaperIOViewController::Awake();
    polygonCollider = gameObject().GetComponentInChildren<engine::PolygonCollider2D>(true);
    auto* manager = gameManager.get();
    settings = manager ? &manager->PlayerZoneViewSettings() : nullptr;
    auto* container = playerZoneViewContainer.get();
    if (!container) return;
    auto& t = container->transform();
    const Vector3 local = t.localPosition();
    t.SetLocalPosition({local.x, local.y, settings ? settings->height : local.z});
    meshRenderer = container->GetComponent<engine::MeshRenderer>();
    meshFilter = container->GetComponent<engine::MeshFilter>();
    if (auto* renderer = meshRenderer.get()) {
        // Each view gets its own copy of the material, so the tint set in Redraw does not colour
        // the other players' zones.
        if (settings && settings->zoneMaterial) renderer->SetMaterial(std::make_shared<engine::Material>(*settings->zoneMaterial));
        renderer->SetSortingLayerName("Background");
        renderer->SetSortingOrder(-188);
    }
}

void PlayerZoneView::Redraw() {
    auto* filter = meshFilter.get();
    if (!owner || !owner->Zone() || !filter) return;
    const auto& vertices = owner->Zone()->Vertices();
    if (vertices.size() < 3) {
        // Returning without this would leave the former zone's mesh on screen.
        filter->SetSharedMesh(nullptr);
        return;
    }
    auto* collider = polygonCollider.get();
    if (!collider) return;
    collider->SetPoints(vertices);
    auto mesh = engine::CreateMeshFromShape(*collider, true);
    if (mesh) {
        mesh->RecalculateBounds();
        mesh->RecalculateNormals();
    }
    filter->SetSharedMesh(std::move(mesh));
    if (auto* renderer = meshRenderer.get()) {
        const engine::Color& c = owner->MainColor();
        renderer->material()->SetVector("_Tint", {c.r, c.g, c.b, c.a});
    }
}

// ---- the facade

Vector3 PlayerFacade::StartPosition() const {
    auto* start = startPoint.get();
    return start ? start->position() : Vector3{};
}
Vector3 PlayerFacade::Position() const { return runner ? runner->position : Vector3{}; }
float PlayerFacade::Rotation() const { return runner ? runner->rotation : 0.0f; }
Vector3 PlayerFacade::LookDir() const { return runner ? runner->GetLookDir() : Vector3{}; }
Vector2 PlayerFacade::LastHomePosition() const { return runner ? runner->LastHomePosition : Vector2{}; }
// Without a runner the player counts as outside its home.
bool PlayerFacade::InsideHome() const { return runner && runner->IsInsideHome(); }

// Has to precede Spawn, which registers the player with whatever zone and line it holds at that
// time.
void PlayerFacade::Bind(PlayerRunner& r, PlayersRegistry& reg, PlayerLine& line, PlayerZone& zone) {
    runner = &r;
    registry = &reg;
    line_ = &line;
    zone_ = &zone;
}

void PlayerFacade::OnSpawned() {
    Spawn(StartPosition());
    ResetToStart();
}

void PlayerFacade::OnDespawned() {
    kills_ = 0;
    if (line_) line_->Clear();
    if (registry) registry->Unregister(*this);
}

// The reset command goes out before the despawn. If handling it has already spawned the player
// again, the registry holds two entries for it, and Unregister removes the first, older one, so
// the new entry remains.
void PlayerFacade::Die() {
    D::Log("player die");
    Send<Command::PaperIOResetCommand>(IsBot ? GridBelong::Boss : GridBelong::Adam);
    OnDespawned();
}

void PlayerFacade::SetCrown(bool shown) {
    if (auto* crown = crownContainer.get()) crown->SetActive(shown);
}

void PlayerFacade::Spawn(const Vector3& at) {
    auto* manager = gameManager.get();
    // The colour is chosen anew at each spawn; Redraw reads it through MainColor, so a mesh drawn
    // earlier keeps its old tint until the next redraw.
    if (manager) mainColor_ = IsBot ? manager->PlayerZoneViewSettings().bossColor : manager->PlayerZoneViewSettings().adamColor;
    if (registry) registry->Register(*this);
    if (runner) {
        runner->Spawn();
        runner->SetPosition(at);
        // The runner starts afresh where it now stands: the jump from where it was is no step.
        runner->TakeHomeAtPosition();
    }
    if (zone_) zone_->Spawn();
}

void PlayerFacade::ResetToStart() {
    if (runner) runner->SetPosition(StartPosition());
    if (line_) line_->Clear();
}

// ---- the world

void WorldView::Awake() {
    PaperIOViewController::Awake();
    meshFilter = gameObject().GetComponent<engine::MeshFilter>();
    mesh = std::make_shared<engine::Mesh>();
}

// ---- movement

float AngleState::GetTargetAngle() const {
    const float length = direction.magnitude();
    // A direction of almost no length has no angle and could not be divided by its length, so it
    // gives 0. Other results lie between -180 and 180: (0, -2) gives -90.
    if (length <= 1e-5f) return 0.0f;
    const Vector2 d = direction / length;
    return std::atan2(d.y, d.x) * 57.29578f;
}

// Wraps the difference into the range above -180 up to 180, so the turn takes the short side. From
// 350 toward 10 the raw difference -340 becomes 20, and t = 0.5 returns 360. The result is not
// wrapped itself, and clamping t prevents overshooting the target.
float PlayerMoveHandler::TurnToward(float heading, float target, float t) {
    float d = std::fmod(target - heading, 360.0f);
    if (d < 0.0f) d += 360.0f;
    if (d > 180.0f) d -= 360.0f;
    return heading + d * std::clamp(t, 0.0f, 1.0f);
}

void PlayerMoveHandler::Move() {
    // Time measured in sixtieths of a second: a frame of 1/30 s gives 2, so the speeds are amounts
    // per 1/60 s and do not depend on the frame rate.
    const float s = engine::Time::deltaTime() * 60.0f;
    // A follow point replaces steering entirely: the position is copied from it with no clamping
    // to the field, and the rotation stays as it is.
    if (auto* follow = followPoint.get()) {
        runner->SetPosition(follow->position());
        return;
    }
    // Moves along the heading held before this tick's turn; the new rotation first affects the
    // next move. The second call then pulls the position back into the field.
    runner->SetPosition(runner->position + runner->GetLookDir() * (s * settings->moveSpeed));
    runner->SetPosition(Geometry::ClampToRectangle(runner->position, worldSettings->weight, worldSettings->height, worldSettings->center));
    targetAngle = angleState->GetTargetAngle();
    // The difference is taken without wrapping, so a heading of 360 against a target of 0 still
    // enters the branch, where TurnToward adds nothing.
    if (std::abs(runner->rotation - targetAngle) > settings->rotationEpslon)
        runner->SetRotation(TurnToward(runner->rotation, targetAngle, s * settings->turnSpeed));
}

}  // namespace Codes::Levels::L069::Container::ViewController::PaperIO

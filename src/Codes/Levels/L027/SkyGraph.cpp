/*
 * Turns a stroke over the stars into a graph and names the figure it makes. A touched star asks
 * the graph whether the pair is already linked, links it to the stroke's last star and adds its
 * note; linking marks the matrix both ways and adds the line that is not there yet. The judgement
 * reads three records together: the matrix for the stars, the line list for the edges and the
 * notes for the song. ClearLinks empties the first two and leaves the notes, which have their own
 * clear.
 */
#include "Codes/Levels/L027/SkyGraph.h"

#include <algorithm>

#include "Codes/Levels/L027/StarGazeMainActorController.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "MorvLib/Core/Base/FluentExtension/Engine/EngineExtensions.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L027 {

using Container::EShape;
using Container::ENote;
namespace tween = engine::tween;

// The count is raised to 0 before the cast, since a negative int would become a huge size_t. With
// 12 stars the matrix has 144 entries, and the row of star a starts at a * 12.
SkyGraph::SkyGraph(int starCount, std::shared_ptr<const engine::Prefab> lineTemplate, engine::Transform* lineRoot)
    : linkedGraph_(static_cast<size_t>(std::max(starCount, 0)) * static_cast<size_t>(std::max(starCount, 0)), 0),
      starCount_(std::max(starCount, 0)),
      stars_(static_cast<size_t>(std::max(starCount, 0))),
      lineTemplate_(std::move(lineTemplate)),
      lineRoot_(lineRoot) {}

// The first star is repeated at the end to close the loop: 9 entries give 8 stars and 8 edges, the
// last being 7_11.
const std::vector<int>& SkyGraph::HeartShape() {
    static const std::vector<int> heart{7, 8, 9, 10, 4, 3, 2, 11, 7};
    return heart;
}

// Type 0 is the open chain with 6 edges; the other two have 7, the extra one being 0_3. The clamp
// keeps the index inside the table, so -1 reads entry 0 and 5 reads entry 2.
const std::vector<int>& SkyGraph::GreatDipper(int type) {
    static const std::vector<int> dippers[3] = {{0, 1, 2, 3, 4, 5, 6}, {3, 0, 1, 2, 3, 4, 5, 6}, {3, 2, 1, 0, 3, 4, 5, 6}};
    return dippers[std::clamp(type, 0, 2)];
}

const std::vector<ENote>& SkyGraph::SongNotes() {
    static const std::vector<ENote> song{ENote::Do, ENote::Do, ENote::Sol, ENote::Sol, ENote::La, ENote::La, ENote::Sol,
                                         ENote::Fa, ENote::Fa, ENote::Mi,  ENote::Mi,  ENote::Re, ENote::Re, ENote::Do};
    return song;
}

// Growing the list leaves starCount_ and the matrix as they were, so a star past the count can be
// looked up but not linked.
void SkyGraph::RegisterStar(int index, LinkableStar* star) {
    if (index < 0) return;
    if (index >= static_cast<int>(stars_.size())) stars_.resize(static_cast<size_t>(index) + 1);
    stars_[static_cast<size_t>(index)] = star;
}

LinkableStar* SkyGraph::GetStar(int index) const {
    if (index < 0 || index >= static_cast<int>(stars_.size())) return nullptr;
    return stars_[static_cast<size_t>(index)].get();
}

bool SkyGraph::IsLinked(int a, int b) const {
    if (a < 0 || b < 0 || a >= starCount_ || b >= starCount_) return true;
    return linkedGraph_[static_cast<size_t>(a * starCount_ + b)] != 0;
}

// Both directions are written so that a lookup works whichever star was touched first: with 12
// stars, linking 2 and 5 sets entries 29 and 62.
void SkyGraph::Link(int a, int b) {
    if (a == b) return;
    // Out of the sky counts as linked (IsLinked), so such a pair never gets an entry.
    if (IsLinked(a, b) && IsLinked(b, a)) return;
    linkedGraph_[static_cast<size_t>(a * starCount_ + b)] = 1;
    linkedGraph_[static_cast<size_t>(b * starCount_ + a)] = 1;
    RedrawLines();
}

// The scan meets each linked pair twice, as (a, b) and (b, a), and also meets the older links
// again. DrawLine skips a key it already has, so a new link adds just one line at the end of the
// list.
void SkyGraph::RedrawLines() {
    for (int a = 0; a < starCount_; ++a)
        for (int b = 0; b < starCount_; ++b)
            if (linkedGraph_[static_cast<size_t>(a * starCount_ + b)]) DrawLine(a, b);
}

// Smaller index first, so (5, 2) and (2, 5) both give "2_5" and name one undirected edge.
std::string SkyGraph::GetEdgeKey(int a, int b) { return std::to_string(std::min(a, b)) + "_" + std::to_string(std::max(a, b)); }

bool SkyGraph::Has(std::string_view key) const {
    return std::any_of(linkedLines_.begin(), linkedLines_.end(), [key](const DrawnLine& l) { return l.key == key; });
}

engine::LineRenderer* SkyGraph::Line(std::string_view key) const {
    for (const DrawnLine& l : linkedLines_)
        if (l.key == key) return l.line.get();
    return nullptr;
}

engine::Vector3 SkyGraph::StarPosition(int index) const {
    if (auto* star = GetStar(index)) return star->transform().position();
    return {};
}

void SkyGraph::DrawLine(int a, int b) {
    if (a == b) return;
    std::string key = GetEdgeKey(a, b);
    if (Has(key)) return;
    // The end points are copied here, so a star that moves later does not change the recorded
    // line.
    DrawnLine drawn{key, {}, StarPosition(std::min(a, b)), StarPosition(std::max(a, b))};
    auto* root = lineRoot_.get();
    if (lineTemplate_ && root) {
        auto& go = engine::Instantiate(*lineTemplate_, root, false);
        go.transform().SetLocalPosition({0, 0, 0});
        go.SetName("starLine-" + key);
        if (auto* line = go.GetComponent<engine::LineRenderer>()) {
            line->SetPositionCount(2);
            line->SetPosition(0, drawn.from);
            line->SetPosition(1, drawn.to);
            drawn.line = line;
        }
    }
    // Recorded even when nothing was instantiated, because GetLinkCount and Has judge the figure
    // from this list.
    linkedLines_.push_back(std::move(drawn));
}

void SkyGraph::ClearLinks() {
    std::fill(linkedGraph_.begin(), linkedGraph_.end(), 0);
    // The root is emptied as a whole, not line by line from the list, so it should hold nothing
    // but these lines.
    if (auto* root = lineRoot_.get()) MorvLib::Core::Base::FluentExtension::Engine::TransformExtensions::DestroyChildren(*root);
    linkedLines_.clear();
}

// Two points per line, start then end: 3 lines give 6 points. The bubble that redraws the figure
// relies on this pairing.
std::vector<engine::Vector3> SkyGraph::GetLinkedLinePoints() const {
    std::vector<engine::Vector3> points;
    points.reserve(linkedLines_.size() * 2);
    for (const DrawnLine& l : linkedLines_) {
        points.push_back(l.from);
        points.push_back(l.to);
    }
    return points;
}

std::set<int> SkyGraph::LinkedStars() const {
    std::set<int> linked;
    for (int a = 0; a < starCount_; ++a)
        for (int b = 0; b < starCount_; ++b)
            if (linkedGraph_[static_cast<size_t>(a * starCount_ + b)]) {
                linked.insert(a);
                linked.insert(b);
            }
    return linked;
}

// Equal counts plus the presence of each required star and edge make the match exact, so one extra
// link rejects a figure. A path must not use the same edge twice: its keys are counted with
// repeats, while a line is stored once per pair.
bool SkyGraph::MatchesShape(const std::vector<int>& path, const std::set<int>& linkedStars) const {
    std::vector<std::string> keys;
    for (size_t i = 0; i + 1 < path.size(); ++i) keys.push_back(GetEdgeKey(path[i], path[i + 1]));
    const std::set<int> distinct(path.begin(), path.end());
    if (linkedStars.size() != distinct.size()) return false;
    if (GetLinkCount() != static_cast<int>(keys.size())) return false;
    for (int star : distinct)
        if (!linkedStars.count(star)) return false;
    for (const std::string& key : keys)
        if (!Has(key)) return false;
    return true;
}

// Length and order must both match. A second touch of the last star is ignored, so a doubled note
// such as Do Do needs two different stars with that note.
bool SkyGraph::IsSongPlayed() const {
    std::string song = "songNotesList: ";
    for (ENote n : SongNotes()) song += std::string(Container::EngineEnumName(n)) + " ";
    engine::Log::Info(song);
    std::string played = "_starNotesWithOrder: ";
    for (ENote n : starNotesWithOrder_) played += std::string(Container::EngineEnumName(n)) + " ";
    engine::Log::Info(played);
    return starNotesWithOrder_ == SongNotes();
}

EShape SkyGraph::DetectShape() const {
    const std::set<int> linked = LinkedStars();
    for (int type = 0; type < 3; ++type)
        if (MatchesShape(GreatDipper(type), linked)) return EShape::GreatDipper;
    if (MatchesShape(HeartShape(), linked)) return EShape::Heart;
    // Counts are enough here: with no self-links and one line per pair, 3 lines among 3 stars must
    // join all of them.
    if (linked.size() == 3 && GetLinkCount() == 3) return EShape::Triangle;
    if (IsSongPlayed()) return EShape::Song;
    if (linked.size() == 2 && GetLinkCount() == 1) return EShape::TwoPointLine;
    if (linked.size() > 19) return EShape::OverLink;
    return EShape::None;
}

// ---- LinkableStar

ENote LinkableStar::NoteFromSpriteName(std::string_view name) {
    // The length test comes first because the fifth character is read next.
    if (name.size() < 5) return ENote::Do;
    const char c = name[4];
    if (c < '1' || c > '6') return ENote::Do;
    // '4' - '1' is 3, so the cast relies on the notes being numbered from 0 in scale order.
    return static_cast<ENote>(c - '1');
}

void LinkableStar::OnInitialize() {
    // Recorded before any pulse, as the resting size that Pulse returns to.
    baseScale = transform().localScale();
    auto* renderer = gameObject().GetComponent<engine::SpriteRenderer>();
    if (renderer && renderer->sprite()) note = NoteFromSpriteName(renderer->sprite()->name);
}

void LinkableStar::Initialize(const std::shared_ptr<SkyGraph>& graph) {
    starIndex = transform().GetSiblingIndex();
    skyGraph = graph;
    if (graph) graph->RegisterStar(starIndex, this);
    gameObject().SetName("star_" + std::to_string(starIndex));
}

// Everything that can refuse the touch is tested before anything changes. After 7 then 8, going
// back to 7 does nothing and 8 stays the last star, so touching 9 next links 8_9.
void LinkableStar::InteractWith(const engine::RaycastHit2D&, Modules::InteractableSystem::Actors::InteractableActor* actor) {
    if (!actor) return;
    auto* controller = actor->GetMainController<StarGazeMainActorController>();
    if (!controller) return;
    auto graph = skyGraph.lock();
    if (!graph) return;
    const int last = controller->lastPointStar;
    // A negative value means that the stroke has no star yet: the first star links nothing but
    // still pulses and adds its note.
    if (last >= 0) {
        if (last == starIndex || graph->IsLinked(last, starIndex)) return;
        engine::Log::Info("point star: [" + gameObject().name() + "]");
        graph->Link(last, starIndex);
    }
    Pulse();
    graph->AddNote(note);
    engine::Log::Info("Play Sound: " + std::string(Container::EngineEnumName(note)));
    controller->lastPointStar = starIndex;
}

// Running tweens are killed first so that quick touches do not fight over the scale. Both targets
// come from baseScale, not the current scale, so an interrupted pulse cannot make the star grow
// for good.
void LinkableStar::Pulse() {
    tween::Kill(transform());
    tween::Scale(transform(), baseScale * 1.8f, 0.1f).SetEase(engine::Ease::OutCubic);
    tween::Scale(transform(), baseScale, 0.1f).SetDelay(0.1f).SetEase(engine::Ease::InOutCubic);
}

}  // namespace Codes::Levels::L027

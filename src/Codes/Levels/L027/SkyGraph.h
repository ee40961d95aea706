#pragma once
// The sky of L027: SkyGraph, the figure of the current stroke, and LinkableStar, a touchable star.
//
// SkyGraph (a plain object owned by the finger) keeps a star-count square matrix of links, one
// line per linked pair under the pair's edge key "{min}_{max}" (a line named "starLine-" + key,
// made from the line template under the line root, point 0 at the star with the smaller index),
// the stars by index and the notes of the stroke in touch order. Lines are kept in the order
// they were drawn, so GetLinkedLinePoints follows the drawing. A graph made without a template
// or a root still records its links and their end points (it draws nothing): the judgement of
// a figure needs no scene. IsLinked answers true for an index outside the sky, so such a pair is
// never linked.
//
// DetectShape judges the figure, the first rule that holds winning: the great dipper (the open
// chain 0-6, or the closed bowl drawn from star 3 either way round: the exact figure), the heart
// (7, 8, 9, 10, 4, 3, 2, 11, 7: the exact figure), a triangle (3 stars and 3 lines), the song
// (the stroke's 14 notes are Do Do Sol Sol La La Sol Fa Fa Mi Mi Re Re Do; it logs the song's
// notes and the stroke's first), a two-point line (2 stars, 1 line), an over-link (20 stars or
// more), else None.
//
// LinkableStar: its index is its place among its parent's children (so the star root must hold
// stars only: another child shifts the indices, which the finger reports when it collects the
// stars), its note comes from its sprite's name (a fifth character '1' to '6' is Do to La, any
// other name Do). A touch during a stroke links it to the stroke's last star; a touch of the
// last star or of one already linked to it does nothing at all; otherwise the star logs
// "point star: [name]" (when there was a last star), links, pulses (1.8 x over 0.1 s out-cubic,
// back over 0.1 s after 0.1 s in-out-cubic), adds its note, logs "Play Sound: <note>" and
// becomes the last star. It does not run the base interaction (no sound, freeze or event).
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Codes/Levels/L027/Container/StarGazeContainer.h"
#include "Codes/Modules/InteractableSystem/Interactables/InteractableItemStatic.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L027 {

class LinkableStar;

class SkyGraph {
public:
    SkyGraph(int starCount, std::shared_ptr<const engine::Prefab> lineTemplate, engine::Transform* lineRoot);

    void RegisterStar(int index, LinkableStar* star);
    LinkableStar* GetStar(int index) const;
    void Link(int a, int b);
    bool IsLinked(int a, int b) const;
    int GetLinkCount() const { return static_cast<int>(linkedLines_.size()); }
    void AddNote(Container::ENote note) { starNotesWithOrder_.push_back(note); }
    void ClearNotes() { starNotesWithOrder_.clear(); }
    void ClearLinks();
    Container::EShape DetectShape() const;
    std::vector<engine::Vector3> GetLinkedLinePoints() const;

    int StarCount() const { return starCount_; }
    const std::vector<Container::ENote>& Notes() const { return starNotesWithOrder_; }
    // The line drawn under an edge key, or null (also for a graph that draws nothing).
    engine::LineRenderer* Line(std::string_view key) const;
    static std::string GetEdgeKey(int a, int b);

    static const std::vector<int>& HeartShape();
    static const std::vector<int>& GreatDipper(int type);
    static const std::vector<Container::ENote>& SongNotes();

private:
    struct DrawnLine {
        std::string key;
        engine::Ref<engine::LineRenderer> line;
        engine::Vector3 from;
        engine::Vector3 to;
    };
    void RedrawLines();
    void DrawLine(int a, int b);
    std::set<int> LinkedStars() const;
    bool MatchesShape(const std::vector<int>& path, const std::set<int>& linkedStars) const;
    bool IsSongPlayed() const;
    engine::Vector3 StarPosition(int index) const;
    bool Has(std::string_view key) const;

    std::vector<char> linkedGraph_;
    int starCount_ = 0;
    std::vector<DrawnLine> linkedLines_;
    std::vector<engine::Ref<LinkableStar>> stars_;
    std::vector<Container::ENote> starNotesWithOrder_;
    std::shared_ptr<const engine::Prefab> lineTemplate_;
    engine::Ref<engine::Transform> lineRoot_;
};

class LinkableStar : public Modules::InteractableSystem::Interactables::InteractableItemStatic {
public:
    ENGINE_TYPE_NAME(LinkableStar)

    // The note a sprite's name gives.
    static Container::ENote NoteFromSpriteName(std::string_view name);

    void OnInitialize() override;
    // Held weakly: the graph is the finger's.
    void Initialize(const std::shared_ptr<SkyGraph>& graph);
    Container::ENote GetNote() const { return note; }
    int StarIndex() const { return starIndex; }
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;

private:
    void Pulse();

    int starIndex = -1;
    std::weak_ptr<SkyGraph> skyGraph;
    Container::ENote note = Container::ENote::Do;
    engine::Vector3 baseScale{1, 1, 1};
};

}  // namespace Codes::Levels::L027

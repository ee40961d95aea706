/*
 * Takes an advent box from closed to a toy released onto its row's holder, and answers touches on
 * toys and bells. A touch starts a chain of tweens: the box slides out, the cover shrinks while
 * the toy drops, and OnToyDropped gives the toy over to physics. What the toy is comes separately
 * by event, and OnSetBoxToy then fits its interactable, sprite and collider. Awake must find the
 * cover and toy first, since the later steps work on them. A bell picks a note the model does not
 * list yet, adds it there and plays it when touched.
 */
#include "Codes/Levels/L016/Container/Interaction/AdventInteractables.h"

#include <algorithm>
#include <string>

#include "Codes/Levels/L016/Container/ViewController/HolidayViewControllers.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L016::Container::Interaction {

using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using Modules::InteractableSystem::Actors::InteractableActor;
using Modules::InteractableSystem::Interactables::InteractableItemStatic;
namespace tween = engine::tween;

// ---- the box

ESignType AdventBoxInteractable::ParseSignType(const std::string& name) {
    // The digits are tried from 1 to 5 and may stand anywhere in the name, so "12" gives Sock
    // because 1 is tried first. A name with none of them, such as an empty one, gives Lantern.
    if (name.find('1') != std::string::npos) return ESignType::Sock;
    if (name.find('2') != std::string::npos) return ESignType::Ginger;
    if (name.find('3') != std::string::npos) return ESignType::Tree;
    if (name.find('4') != std::string::npos) return ESignType::Cane;
    if (name.find('5') != std::string::npos) return ESignType::Leaves;
    return ESignType::Lantern;
}

// Pads to two digits: 7 becomes "07" and 12 stays "12".
std::string AdventBoxInteractable::NumberText(int index) { return (index <= 9 ? "0" : "") + std::to_string(index); }

void AdventBoxInteractable::FindParts() {
    for (auto* child : transform().children()) {
        const std::string& name = child->gameObject().name();
        if (name.find("Cover") != std::string::npos) {
            cover = child;
        } else if (name.find("Toy") != std::string::npos) {
            toy = child;
            engine::Vector3 p = child->localPosition();
            p.z += 0.01f;
            child->SetLocalPosition(p);
            toyRenderer = child->gameObject().GetComponent<engine::SpriteRenderer>();
            // The toy has no picture until OnSetBoxToy chooses one.
            if (auto* r = toyRenderer.get()) r->SetSprite(nullptr);
        }
    }
    auto* c = cover.get();
    // The sign is read from the name of the cover's first child. Without a cover or a child the
    // name is empty, which gives Lantern.
    signType = ParseSignType(c && !c->children().empty() ? c->children().front()->gameObject().name() : std::string());
}

void AdventBoxInteractable::Awake() {
    // Takes the place of the shared creation step: no interact event, type Null.
    interactionType = EInteractionType::Null;
    FindParts();
    const engine::Vector3 p = transform().localPosition();
    // The box comes out diagonally, by 0.54 on each axis: one placed at (2, 3) ends at (1.46,
    // 2.46) in its parent's space.
    drawnOutPosition = {p.x - 0.54f, p.y - 0.54f};
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifySetBoxToyArgs>::Create(this, [this](Sender, const Event::NotifySetBoxToyArgs& a) { OnSetBoxToy(a); }));
}

void AdventBoxInteractable::SetIndex(int index, ViewController::AdventCalendarManager* manager) {
    boxIndex = index;
    calendarManager = manager;
    numberLabel = GetComponentInChildren<engine::WorldText>(true);
    if (auto* label = numberLabel.get()) label->SetText(NumberText(index));
}

void AdventBoxInteractable::SetToySprites(const std::vector<std::shared_ptr<engine::Sprite>>& good,
                                          const std::vector<std::shared_ptr<engine::Sprite>>& normal,
                                          const std::vector<std::shared_ptr<engine::Sprite>>& bad, std::shared_ptr<engine::Sprite> bell) {
    // Only the addresses of the three lists are kept, so the caller's vectors must outlive the box
    // and must not move. The bell sprite is shared instead.
    goodToySprites = &good;
    normalToySprites = &normal;
    badToySprites = &bad;
    bellSprite = std::move(bell);
}

void AdventBoxInteractable::SetToyRigidBody(std::shared_ptr<engine::PhysicsMaterial2D> material) {
    auto* t = toy.get();
    if (!t) return;
    auto& body = t->gameObject().AddComponent<engine::Rigidbody2D>();
    // No gravity yet, so the toy stays in its box; OnToyDropped turns gravity on.
    body.SetGravityScale(0.0f);
    body.SetSharedMaterial(std::move(material));
    // Continuous detection keeps a fast falling toy from passing through a thin collider between
    // two physics steps.
    body.SetCollisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
    toyBody = &body;
}

void AdventBoxInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    if (isDrawnOut) return;
    InteractableItemStatic::InteractWith(hit, actor);
    // Sent with true as the drawing out begins; OpenCover sends the matching false.
    SendWhileLive(Command::DrawOutAdventBoxCommand(grabPoint.get(), true));
    DrawOut();
}

void AdventBoxInteractable::DrawOut() {
    if (auto* manager = calendarManager.get()) manager->OnBoxMoveOut(boxIndex, signType);
    // The delay and the slide take 0.5 s each, so the cover opens about one second after the
    // touch.
    tween::LocalMove(transform(), {drawnOutPosition.x, drawnOutPosition.y, 0.0f}, 0.5f)
        .SetDelay(0.5f)
        .SetEase(engine::Ease::OutCubic)
        .OnStart(*this, [this] { isDrawnOut = true; })
        .OnComplete(*this, [this] { OpenCover(); });
}

void AdventBoxInteractable::OpenCover() {
    if (auto* c = cover.get()) tween::Scale(*c, engine::Vector3(0, 0, 0), 0.2f).SetEase(engine::Ease::InCubic);
    DropToy();
    SendWhileLive(Command::DrawOutAdventBoxCommand(grabPoint.get(), false));
}

void AdventBoxInteractable::DropToy() {
    auto* t = toy.get();
    if (!t) return;
    const float r = engine::Random::Range(180.0f, 270.0f);
    // The turn is added to the toy's present angle. Beyond360 is there so that 270 degrees are
    // turned in full and not shortened to 90 the other way.
    tween::LocalRotate(*t, {0, 0, r}, 1.0f, engine::RotateMode::Beyond360).SetRelative();
    // Physics takes over when this move ends; the turn lasts the same second, so both finish
    // together.
    tween::LocalMove(*t, {-1, -1, 0}, 1.0f).SetRelative().OnComplete(*this, [this] { OnToyDropped(); });
}

void AdventBoxInteractable::OnToyDropped() {
    auto* t = toy.get();
    if (!t) return;
    // Rows count from 1 and dropHolders from 0, so row 3 uses dropHolders[2]. A row out of range
    // or a missing holder stops here, and the toy gets neither gravity nor a shadow.
    const int row = coordinate.x - 1;
    auto* holder = row >= 0 && row < static_cast<int>(dropHolders.size()) ? dropHolders[static_cast<size_t>(row)].get() : nullptr;
    if (!holder) {
        D::Err(gameObject().name() + ": no holder for row " + std::to_string(coordinate.x) + "; the toy stays in its box");
        return;
    }
    // The world position is kept, so the toy does not jump when it changes parent.
    t->SetParent(holder, true);
    // Row 1 gets -1 and row 4 gets -4, so toys of higher row numbers are drawn behind those of
    // lower ones.
    if (auto* r = toyRenderer.get()) r->SetSortingOrder(-coordinate.x);
    if (auto* body = toyBody.get()) body->SetGravityScale(10.0f);
    t->gameObject().SetLayer(holder->gameObject().layer());
    SendWhileLive(Command::CreateToyShadowCommand(t));
}

void AdventBoxInteractable::OnSetBoxToy(const Event::NotifySetBoxToyArgs& args) {
    // The event is not addressed to one box; each compares the index, which SetIndex must have set
    // before.
    if (args.boxIndex != boxIndex) return;
    auto* t = toy.get();
    if (!t) return;
    auto& go = t->gameObject();
    // One interactable per toy: the answer before this one is replaced.
    if (auto* previous = go.GetComponent<ToyInteractable>()) engine::Destroy(*previous);
    // candidates points to this empty list when SetToySprites has not supplied one, so it is never
    // null below.
    static const std::vector<std::shared_ptr<engine::Sprite>> kNone;
    std::vector<std::shared_ptr<engine::Sprite>> bellOnly;
    const std::vector<std::shared_ptr<engine::Sprite>>* candidates = &kNone;
    switch (CheckedEnum(args.toyType, kToyTypeCount, "toyType")) {
        case EToyType::Good:
            candidates = goodToySprites ? goodToySprites : &kNone;
            go.AddComponent<ToyInteractable>();
            break;
        case EToyType::Normal:
            candidates = normalToySprites ? normalToySprites : &kNone;
            go.AddComponent<ToyInteractable>();
            break;
        case EToyType::Bad:
            candidates = badToySprites ? badToySprites : &kNone;
            go.AddComponent<ToyInteractable>();
            break;
        case EToyType::Bell:
            bellOnly.push_back(bellSprite);
            candidates = &bellOnly;
            go.AddComponent<BellInteractable>();
            break;
    }
    std::shared_ptr<engine::Sprite> sprite;
    // The upper end of the integer range must be excluded, since size() is no valid index: three
    // sprites allow 0, 1 and 2.
    if (!candidates->empty()) sprite = (*candidates)[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates->size())))];
    if (auto* r = toyRenderer.get()) r->SetSprite(sprite);
    // The old collider has the outline of the former sprite, so it is replaced rather than kept.
    if (auto* old = toyCollider.get()) engine::Destroy(*old);
    auto& collider = go.AddComponent<engine::PolygonCollider2D>();
    if (sprite) {
        // One path is made for each outline of the sprite's physics shape, so the toy collides
        // along its drawn form.
        collider.SetPathCount(sprite->GetPhysicsShapeCount());
        std::vector<engine::Vector2> points;
        points.reserve(64);
        for (int i = 0; i < sprite->GetPhysicsShapeCount(); ++i) {
            sprite->GetPhysicsShape(i, points);
            collider.SetPath(i, points);
        }
    } else {
        // Without a sprite there is no outline to follow, and the collider is left with no shape.
        collider.SetPathCount(0);
    }
    toyCollider = &collider;
}

// ---- toys and bells

void ToyInteractable::InteractWith(const engine::RaycastHit2D&, InteractableActor*) {
    // A second touch during the punch would otherwise start from a swollen scale. Ending the tween
    // and resetting the size first keeps quick touches from adding up.
    tween::Kill(transform());
    transform().SetLocalScale({1, 1, 1});
    tween::PunchScale(transform(), {0.2f, 0.2f, 0.2f}, 0.3f, 1, 0.1f).OnComplete(*this, [this] { ResetScale(); });
}

void ToyInteractable::ResetScale() { transform().SetLocalScale({1, 1, 1}); }

// Random draws come first, up to kMaxDraws of them. The walk through the notes in order then finds
// a free one that the draws missed: if only note 4 is free, it is returned there. When all are
// given, the last drawn note is shared.
ESolfegeType BellInteractable::PickFreeSolfege() {
    auto* model = WaitForHolidayContainer::LiveModel();
    auto given = [model](int n) {
        // Without a live model no note counts as given, so the first draw stands.
        return model && std::find(model->bellSolfeges.begin(), model->bellSolfeges.end(), static_cast<ESolfegeType>(n)) !=
                            model->bellSolfeges.end();
    };
    int n = 0;
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        n = engine::Random::Range(0, solfegeCount);
        if (!given(n)) return static_cast<ESolfegeType>(n);
    }
    for (int k = 0; k < solfegeCount; ++k)
        if (!given(k)) return static_cast<ESolfegeType>(k);
    D::Err(gameObject().name() + ": every note is given to a bell already; this bell shares " +
           EngineEnumName(static_cast<ESolfegeType>(n)));
    return static_cast<ESolfegeType>(n);
}

void BellInteractable::OnInitialize() {
    solfegeCount = kSolfegeTypeCount;
    // Needs solfegeCount from the line above as its range. It also has to run before the note is
    // added to the model's list, or the bell would find its own note taken.
    solfege = PickFreeSolfege();
    SendWhileLive(Command::AddSolfegeToListCommand(solfege));
    gameObject().SetName(std::string("Bell: ") + EngineEnumName(solfege));
    calendarManager = GetComponentInParent<ViewController::AdventCalendarManager>(true);
    bellRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
    if (auto* r = bellRenderer.get()) {
        auto* manager = calendarManager.get();
        // A bell that is not under a calendar manager stays white.
        r->SetColor(manager ? manager->GetSolfegeColor(solfege) : engine::Color::white());
    }
}

void BellInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    ToyInteractable::InteractWith(hit, actor);
    SendWhileLive(Command::PlaySolfegeCommand(solfege));
}

}  // namespace Codes::Levels::L016::Container::Interaction

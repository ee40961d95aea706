/*
 * Runs a phone app of tweened panels, an order state and a stacking game, with
 * DeliveryPanelManager at the centre. A press goes from DeliveryClickableItem to the manager,
 * directly or through DeliveryData, and the manager changes the panel or the video. In the game
 * SpawnPiece drops a piece, which reports back through StackedAPiece or GameOver, and these lead
 * to the next piece or the next game. Start must run before Initialize, ChangePanel or HidePanel,
 * since it fills the map they look in.
 */
#include "Codes/Levels/L043/Delivery/DeliveryApp.h"

#include <set>
#include <stdexcept>

#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L043::Delivery {

using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

engine::Ref<DeliveryPhonePanel> DeliveryPhonePanel::current_;
std::weak_ptr<DeliveryData> DeliveryData::instance_;

namespace {
// The panels' two looks: shown (scale 1, local y 0) and hidden (scale 0, below the screen).
void DeliveryPanelTo(engine::Transform& t, bool shown) {
    // OutBack runs a little past the target and returns, and InBack pulls back before it leaves,
    // so the two moves mirror each other.
    const engine::Ease ease = shown ? engine::Ease::OutBack : engine::Ease::InBack;
    tween::Scale(t, shown ? 1.0f : 0.0f, 0.2f).SetEase(ease).SetTarget(t);
    tween::LocalMoveY(t, shown ? 0.0f : -4.5f, 0.2f).SetEase(ease).SetTarget(t);
}
bool ValidType(EPanelType t) { return static_cast<int>(t) >= 0 && static_cast<int>(t) <= 5; }
}  // namespace

// ---- panels

void DeliveryPhonePanel::Start() { manager_ = gameObject().GetComponentInParent<DeliveryPanelManager>(); }

void DeliveryPhonePanel::ShowPanel() {
    // Done before current_ is replaced, because current_ is the only record of which panel to send
    // away.
    if (auto* current = current_.get()) current->HidePanel();
    current_ = this;
    DeliveryPanelTo(transform(), true);
}

// Leaves current_ as it is, so the next ShowPanel tweens this panel out once more.
void DeliveryPhonePanel::HidePanel() { DeliveryPanelTo(transform(), false); }

// ---- the order state

DeliveryData::DeliveryData(DeliveryPanelManager& manager) : manager_(&manager) {}

// The manager is held by a weak handle and tested, since a copy taken with Held() can keep this
// state alive after the manager has gone.
void DeliveryData::SetIsDelivering(bool value) {
    isDelivering_ = value;
    if (auto* m = manager_.get()) m->SetDelivery(value);
}

void DeliveryData::SetCallDriverCount(int value) {
    callDriverCount_ = value;
    engine::Log::Info(engine::Format("[TODO] call driver count:{0}", value));
}

void DeliveryData::NextVideo() {
    VideoIndex += 1;
    if (auto* m = manager_.get()) m->PlayVideo(VideoIndex);
}

// ---- the manager

void DeliveryPanelManager::ValidatePanels(const std::vector<EPanelType>& types, size_t videoCount) {
    // insert(...).second is false for a type already in the set, so the types 0, 1, 1 throw at the
    // third entry, before the search for missing types begins.
    std::set<EPanelType> seen;
    for (EPanelType t : types)
        if (!seen.insert(t).second) throw std::invalid_argument(engine::Format("two panels of the type {0}", static_cast<int>(t)));
    // Every type a button leads to (the Hub may stay outside the list, always on screen).
    for (int t = 0; t <= 4; ++t)
        if (!seen.count(static_cast<EPanelType>(t))) throw std::invalid_argument(engine::Format("no panel of the type {0}", t));
    if (videoCount == 0) throw std::invalid_argument("no video");
}

void DeliveryPanelManager::Start() {
    panelMap.clear();
    for (auto& ref : panels) {
        auto* panel = ref.get();
        if (!panel) continue;
        // emplace keeps the first entry and returns false for a key already there, so a second
        // panel of one type stops the start instead of being dropped silently.
        if (!panelMap.emplace(panel->panelType, panel).second)
            throw std::invalid_argument(engine::Format("two panels of the type {0}", static_cast<int>(panel->panelType)));
    }
    // Tested first because front() on an empty vector is undefined.
    if (videoAnims.empty()) throw std::out_of_range("videoAnims holds no video");
    // Matches the VideoIndex of 0 in a new DeliveryData, so the first NextVideo, which plays index
    // 1, switches this one off.
    currentVideo = videoAnims.front();
    ResetGame();
    // The app's one order state, made with its manager: the order goes out 20 s later.
    data_ = std::make_shared<DeliveryData>(*this);
    // Adopt stores only a weak pointer; data_ is what keeps the state alive.
    DeliveryData::Adopt(data_);
    RxTimerExtension::AttachRxTimer(*this, 20.0f, [this] {
        if (data_) data_->SetIsDelivering(true);
    });
}

// Gives up the manager's ownership, after which Instance() returns null unless a Held() copy is
// still in use.
void DeliveryPanelManager::OnDestroy() { data_.reset(); }

// Finds the panel for a type or throws, so callers get a reference they need not test. The
// parameter name serves only the out-of-range message.
DeliveryPhonePanel& DeliveryPanelManager::PanelOf(EPanelType type, const char* parameter) {
    if (!ValidType(type)) throw std::out_of_range(engine::Format("{0} is out of range: {1}", parameter, static_cast<int>(type)));
    auto it = panelMap.find(type);
    if (it == panelMap.end() || !it->second) throw std::out_of_range(engine::Format("no panel of the type {0}", static_cast<int>(type)));
    return *it->second;
}

void DeliveryPanelManager::Initialize() {
    for (auto& ref : panels)
        if (auto* p = ref.get()) p->HidePanel();
    auto& home = PanelOf(EPanelType::Home, "ePadPanel");
    // Replaces whatever panel current_ still pointed to, so the ShowPanel below hides Home itself
    // before bringing it in and touches no other panel.
    DeliveryPhonePanel::SetCurrent(&home);
    home.ShowPanel();
}

void DeliveryPanelManager::ChangePanel(EPanelType ePadPanel) {
    if (!ValidType(ePadPanel)) PanelOf(ePadPanel, "ePadPanel");
    if (ePadPanel == EPanelType::Calling)
        if (auto* d = DeliveryData::Instance()) d->IsCalling = true;
    PanelOf(ePadPanel, "ePadPanel").ShowPanel();
}

void DeliveryPanelManager::HidePanel(EPanelType ePanelType) {
    if (!ValidType(ePanelType)) PanelOf(ePanelType, "ePanelType");
    if (ePanelType == EPanelType::Calling)
        if (auto* d = DeliveryData::Instance()) d->IsCalling = false;
    PanelOf(ePanelType, "ePanelType").HidePanel();
}

void DeliveryPanelManager::SetDelivery(bool delivering) {
    if (auto* p = prepareFood.get()) p->gameObject().SetActive(!delivering);
    if (auto* d = deliveryFood.get()) d->gameObject().SetActive(delivering);
}

void DeliveryPanelManager::PlayVideo(int index) {
    // An index outside the list leaves the current video on: with three videos, 2 is the last
    // index that changes anything.
    if (index < 0 || index >= static_cast<int>(videoAnims.size())) return;
    engine::Log::Info(engine::Format("[TODO] - Play Video. index is {0}", index));
    // The old video goes off before the new one comes on, so asking for the index already playing
    // still leaves it on.
    if (auto* current = currentVideo.get()) current->SetActive(false);
    currentVideo = videoAnims[static_cast<size_t>(index)];
    if (auto* next = currentVideo.get()) next->SetActive(true);
}

void DeliveryPanelManager::ResetGame() {
    // Destroyed objects stay until the frame's end, so the child count and the indices hold still
    // during this loop. Everything under the container goes, including a top bun left by the last
    // loss.
    if (auto* root = rootContainer.get())
        for (int i = 0; i < root->childCount(); ++i) engine::Destroy(root->GetChild(i)->gameObject());
    pieceStack.clear();
    isGameRunning = false;
}

// ---- the burger game

void DeliveryPanelManager::StartGame() {
    // ResetGame clears isGameRunning, so the flag has to be set after it; SpawnPiece does nothing
    // while it is false.
    ResetGame();
    stackedCount = 0;
    isGameRunning = true;
    SpawnPiece();
}

void DeliveryPanelManager::SpawnPiece() {
    if (!isGameRunning) return;
    if (burgerPieces.empty()) throw std::out_of_range("Cannot select a random item from an empty list");
    auto* root = rootContainer.get();
    if (!root) return;
    const auto& pick = burgerPieces[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(burgerPieces.size())))];
    auto& copy = engine::Instantiate(*pick, root, false);
    auto p = copy.transform().localPosition();
    // Only x is random; the height is fixed and z stays as the prefab has it.
    copy.transform().SetLocalPosition({engine::Random::Range(xRange.x, xRange.y), spawnPositionLocalY, p.z});
    auto* piece = copy.GetComponent<BurgerPiece>();
    if (!piece) throw std::runtime_error(copy.name() + " has no BurgerPiece");
    piece->SetOwner(*this);
    // The newest piece is always last, which GameOver relies on to place the top bun.
    pieceStack.push_back(piece);
}

// Called by a piece when it settles. Spawning from here keeps a single moving piece in play, since
// the next one appears only after the last has frozen.
void DeliveryPanelManager::StackedAPiece() {
    stackedCount += 1;
    if (auto* text = score.get()) text->SetText(std::to_string(stackedCount));
    SpawnPiece();
}

void DeliveryPanelManager::GameOver() {
    // A lost piece reports again until it is gone at the frame's end: one game over a loss.
    if (!isGameRunning) return;
    // The top bun drops where the last piece was: read before the reset empties the stack.
    float x = 0.0f;
    if (!pieceStack.empty())
        if (auto* top = pieceStack.back().get()) x = top->transform().localPosition().x;
    // Must come before the bun is spawned: the bun is a child of the same container and would be
    // destroyed with the pieces.
    ResetGame();
    SpawnHatBurger(x);
    RxTimerExtension::AttachRxTimer(*this, 5.0f, [this] { StartGame(); });
}

// The bun gets no owner and stays off pieceStack, so it scores nothing; the ResetGame of the next
// StartGame removes it.
void DeliveryPanelManager::SpawnHatBurger(float x) {
    auto* root = rootContainer.get();
    if (!root || !hatBurger) return;
    auto& copy = engine::Instantiate(*hatBurger, root, false);
    auto p = copy.transform().localPosition();
    copy.transform().SetLocalPosition({x, spawnPositionLocalY, p.z});
    auto* body = copy.GetComponent<engine::Rigidbody2D>();
    if (!body) throw std::runtime_error(copy.name() + " has no 2D body");
    body->AddForce(gravity, engine::ForceMode2D::Force);
}

void BurgerPiece::SetOwner(DeliveryPanelManager& manager) {
    body = gameObject().GetComponent<engine::Rigidbody2D>();
    owner = &manager;
    auto* b = body.get();
    if (!b) throw std::runtime_error(gameObject().name() + " has no 2D body");
    // With the default gravity of (0.2, 1.0) this force is (-20, -100), down and a little to the
    // left.
    b->AddForce(manager.gravity * -100.0f, engine::ForceMode2D::Force);
    // isSettled starts true, which keeps FixedUpdate idle until this timer clears it. Without the
    // wait, a piece that has barely begun to fall would count as at rest and freeze in the air.
    RxTimerExtension::AttachRxTimer(*this, 1.0f, [this] { StartLandingCheck(); });
}

void BurgerPiece::Settle() {
    // Frozen before the report, because the report drops the next piece, which then lands on
    // something that cannot move.
    if (auto* b = body.get()) b->SetConstraints(engine::RigidbodyConstraints2D::FreezeAll);
    if (auto* o = owner.get()) o->StackedAPiece();
}

void BurgerPiece::FixedUpdate() {
    auto* b = body.get();
    if (!b) return;
    // A speed of 0.04 settles the piece, 0.05 does not. Setting isSettled also turns off the line
    // test below, so a piece that comes to rest never ends the game in the same step.
    if (b->velocity().magnitude() < 0.05f && !isSettled) {
        engine::Log::Info("static - freeze");
        isSettled = true;
        Settle();
    }
    auto* parent = transform().parent();
    if (parent && transform().position().y < parent->position().y && !isSettled)
        if (auto* o = owner.get()) o->GameOver();
}

// ---- the buttons

void DeliveryClickableItem::InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) {
    ClickableUIItem::InteractWith(hit, actor);
    // The flag limits the parent search to one try: a button with no panel above it does not
    // search again on later presses, and a panel assigned beforehand skips the search.
    if (!hasSearchedPanel && !attachedPanel) {
        hasSearchedPanel = true;
        attachedPanel = gameObject().GetComponentInParent<DeliveryPhonePanel>();
    }
    auto* panel = attachedPanel.get();
    if (!panel) {
        engine::Log::Error(gameObject().name() + " : the attached PadPanel is Null. Abort!");
        return;
    }
    const int index = ButtonIndex();
    switch (panel->panelType) {
        case EPanelType::Home: OnHomePanelButton(index); return;
        case EPanelType::Calling: return;
        case EPanelType::Video: OnVideoPanelButton(index); return;
        case EPanelType::Game: return;
        case EPanelType::Delivery: OnDeliveryPanelButton(index); return;
        case EPanelType::Hub: OnHubPanelButton(index); return;
    }
    // Reached only when panelType holds a number outside the enumeration, as every named type
    // returns above.
    throw std::out_of_range(engine::Format("panel type {0}", static_cast<int>(panel->panelType)));
}

namespace {
[[noreturn]] void BadButton(int buttonIndex) { throw std::out_of_range(engine::Format("buttonIndex is out of range: {0}", buttonIndex)); }
}  // namespace

void DeliveryClickableItem::OnHomePanelButton(int buttonIndex) {
    auto* m = attachedPanel ? attachedPanel->Manager() : nullptr;
    // Has to precede the table lookup below, which has entries for 0 to 2 only.
    if (buttonIndex < 0 || buttonIndex > 2) BadButton(buttonIndex);
    if (!m) return;
    // Ordered as EHomeButton numbers its buttons, so index 1 opens Game; a change to one needs the
    // same change in the other.
    static constexpr EPanelType kTo[] = {EPanelType::Delivery, EPanelType::Game, EPanelType::Video};
    m->ChangePanel(kTo[buttonIndex]);
}

void DeliveryClickableItem::OnDeliveryPanelButton(int buttonIndex) {
    if (buttonIndex != static_cast<int>(EDeliveryButton::Call)) BadButton(buttonIndex);
    auto* m = attachedPanel ? attachedPanel->Manager() : nullptr;
    if (!m) return;
    if (auto* d = DeliveryData::Instance()) d->SetCallDriverCount(d->CallDriverCount() + 1);
    m->ChangePanel(EPanelType::Calling);
    // The timer captures a weak handle instead of the raw pointer, so the callback can tell
    // whether the manager still exists.
    engine::Ref<DeliveryPanelManager> manager(m);
    RxTimerExtension::AttachRxTimer(*m, 10.0f, [manager] {
        if (auto* live = manager.get()) live->HidePanel(EPanelType::Calling);
    });
}

// Goes through the manager and not straight to the panel, because the manager's HidePanel also
// clears IsCalling.
void DeliveryClickableItem::EndCall() {
    if (auto* m = attachedPanel ? attachedPanel->Manager() : nullptr) m->HidePanel(EPanelType::Calling);
}

void DeliveryClickableItem::OnVideoPanelButton(int buttonIndex) {
    if (buttonIndex != static_cast<int>(EVideoButton::Next)) BadButton(buttonIndex);
    if (auto* d = DeliveryData::Instance()) d->NextVideo();
}

void DeliveryClickableItem::OnHubPanelButton(int buttonIndex) {
    if (buttonIndex != static_cast<int>(EHubButton::Home)) BadButton(buttonIndex);
    if (auto* m = attachedPanel ? attachedPanel->Manager() : nullptr) m->ChangePanel(EPanelType::Home);
}

// ---- the phone's content panels

void PhoneContentControl::Show(engine::Transform* panel) {
    // A content panel that is not assigned is skipped, here and in Hide.
    if (panel) DeliveryPanelTo(*panel, true);
}
void PhoneContentControl::Hide(engine::Transform* panel) {
    if (panel) DeliveryPanelTo(*panel, false);
}
void PhoneContentControl::BackToHome() {
    // All four are hidden without asking which is in, so no current panel has to be tracked; one
    // already hidden just tweens to the values it has.
    Hide(deliveryPanel.get());
    Hide(gamePanel.get());
    Hide(videoPanel.get());
    Hide(callingPanel.get());
}

}  // namespace Codes::Levels::L043::Delivery

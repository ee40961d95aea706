/*
 * Drives four parts of the lesson scene: the camera's blend time, the wall clock, the drawing area
 * and the teacher's flying words. Most of the work is reaction: Start wires up model values, flow
 * events or notifications, and the handlers then change the controller's own components or send a
 * command. The drawing area has no Start and lives on trigger callbacks, while the clock is polled
 * every frame. A missing component or model makes the step that needs it do nothing, so a
 * half-filled scene still runs.
 */
#include "Codes/Levels/L004/Container/ViewController/ClassViewControllers.h"

#include <stdexcept>
#include <string>

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Levels/L004/Gameplay/ClassGameplay.h"
#include "Codes/Modules/GameManager.h"
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L004::Container::ViewController {

using Model::EGameView;
using Model::WaitInClassModel;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::SimpleEvent;

// ---- camera blend

void CinemachineBrainController::Start() {
    // The brain must be found before the first SetBlendTime call, which silently does nothing
    // while brain_ is empty; in the other order the intro time would be lost.
    brain_ = gameObject().GetComponent<engine::CameraBrain>();
    if (auto* model = Model()) SetBlendTime(model->IntroBlendTime);
    Send<FlowMachine::SubscribeFlowEventCommand>(this);
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Events::NotifyChangeCinemachineBlendTimeArgs>::Create(this, &CinemachineBrainController::OnChangeBlendTime));
}

void CinemachineBrainController::SetBlendTime(float seconds) {
    if (auto* b = brain_.get()) b->defaultBlend().time = seconds;
}

// Overwrites the intro time with a fixed value, which holds until a blend time event replaces it.
void CinemachineBrainController::OnIntroductionExit() { SetBlendTime(2.0f); }

void CinemachineBrainController::OnChangeBlendTime(MorvLib::Module::SimpleEvent::Sender,
                                                   const Events::NotifyChangeCinemachineBlendTimeArgs& args) {
    SetBlendTime(args.duration);
}

// ---- clock

void ClockController::Start() {
    clock_ = gameObject().GetComponent<Common::MiscItem::Clock>();
    // Subscribed before Update writes the first real hour, so that change is not missed.
    currentHour_.Subscribe(*this, [this](int hour) { OnHourChanged(hour); });
    Send<FlowMachine::SubscribeFlowEventCommand>(this);
}

void ClockController::Update() {
    // Without a Clock component the hour keeps its last value, which is 0 at first, so the end is
    // not triggered from here.
    if (auto* c = clock_.get()) currentHour_.SetValue(c->CurrentTimeSpan().Hours());
}

void ClockController::OnInteractionEnter() {
    for (auto& pair : clockSpritePairs)
        if (auto* renderer = pair.spriteRenderer.get()) renderer->SetSprite(pair.sprite);
}

void ClockController::OnHourChanged(int hour) {
    // The match is exact: hour 11 or 13 returns here, and so does midnight, which is hour 0.
    if (hour != 12) return;
    auto* manager = Modules::GameManager::InstanceOrNull();
    // With no game manager the command is still sent, carrying a null flow.
    Send<Common::FrameworkContainer::TriggerStateCommand>(FlowMachine::StateMachineDefaultDefines::End,
                                                          manager ? manager->GetCurrentFlow() : nullptr);
}

// ---- drawing area

bool DrawingAreaController::IsPencilTip(engine::Collider2D& other) {
    // The hand must be in the plain Pencil state; while it pokes the eraser the state is
    // PokingEraser, and the same collider is ignored.
    auto* model = Model();
    return model && model->HandState == WaitInClassModel::EHandState::Pencil &&
           other.gameObject().GetComponent<Gameplay::PencilTipDetector>() != nullptr;
}

void DrawingAreaController::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!IsPencilTip(other)) return;
    Send<Command::EnterDrawingAreaCommand>(true);
    // The scale is set, not multiplied, so a repeated enter stays at 1.2 and the exit lands on
    // exactly 1.
    transform().SetLocalScale({1.2f, 1.2f, 1.2f});
}

void DrawingAreaController::OnTriggerExit2D(engine::Collider2D& other) {
    if (!IsPencilTip(other)) return;
    Send<Command::EnterDrawingAreaCommand>(false);
    transform().SetLocalScale({1, 1, 1});
}

// ---- scolding words

std::shared_ptr<engine::Mesh> TextCharacterMesh(engine::WorldText& text) {
    std::vector<engine::Vector3> vertices;
    std::vector<int> triangles;
    const auto& info = text.textInfo();
    for (const auto& c : info.characterInfo) {
        // Characters without a visible shape, such as spaces, add no quad.
        if (!c.isVisible) continue;
        // Index of this quad's first vertex. It comes from the vertex count and not the character
        // position, so skipped characters leave no gap.
        const int at = static_cast<int>(vertices.size());
        vertices.emplace_back(c.bottomLeft.x, c.bottomLeft.y, 0.0f);
        vertices.emplace_back(c.topLeft.x, c.topLeft.y, 0.0f);
        vertices.emplace_back(c.topRight.x, c.topRight.y, 0.0f);
        vertices.emplace_back(c.bottomRight.x, c.bottomRight.y, 0.0f);
        // Two triangles share the diagonal from bottom left to top right. For the second visible
        // character at is 4, which gives 4, 5, 6 and 6, 7, 4.
        for (int i : {0, 1, 2, 2, 3, 0}) triangles.push_back(at + i);
    }
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

void WordParticleViewController::Start() {
    // The mesh is built once from the text as it stands now; changing the text later does not
    // change the particles. Without a text the system keeps its own render settings.
    if (auto* system = wordParticles.get(); system && particleText) {
        system->renderer().renderMode = engine::ParticleSystemRenderMode::Mesh;
        system->renderer().mesh = TextCharacterMesh(*particleText);
    }
    if (auto* model = Model()) model->GameView.Subscribe(*this, [this](EGameView view) { OnGameViewChanged(view); });
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Events::NotifyTeacherScoldingArgs>::Create(this, &WordParticleViewController::OnTeacherScolding));
}

void WordParticleViewController::OnTeacherScolding(MorvLib::Module::SimpleEvent::Sender, const Events::NotifyTeacherScoldingArgs& args) {
    if (args.isScolding)
        StartScoldingWords(args.duration);
    else
        StopWords();
}

void WordParticleViewController::StartScoldingWords(float duration) {
    auto* system = wordParticles.get();
    if (!system) return;
    // Clearing first removes words left from an earlier scolding, so the new one starts empty and
    // with its own duration.
    system->Stop(false, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    system->main.duration = duration;
    system->main.startSpeed = strongSpeed;
    system->emission.rateOverTime = strongEmissionRate;
    system->Play();
}

void WordParticleViewController::StopWords() {
    // Only the emission ends here; words already in the air fly on until their lifetime is over.
    if (auto* system = wordParticles.get()) system->Stop(true, engine::ParticleSystemStopBehavior::StopEmitting);
}

void WordParticleViewController::OnGameViewChanged(EGameView view) {
    switch (view) {
        case EGameView::Top:
        case EGameView::Down: StopWords(); return;
        // Middle leaves the words alone, so a scolding that is under way is not cut short by
        // turning to this view.
        case EGameView::Middle: return;
    }
    throw std::out_of_range("gameView");
}

}  // namespace Codes::Levels::L004::Container::ViewController

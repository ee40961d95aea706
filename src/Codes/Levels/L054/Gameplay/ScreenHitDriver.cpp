#include "Codes/Levels/L054/Gameplay/ScreenHitDriver.h"

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/math/Color.h"
#include "engine/time/Time.h"

namespace Codes::Levels::L054::Gameplay {

namespace {
// A frame's times add up to a whole second a little under or over it.
constexpr float kScreenHitSlack = 1e-4f;
}  // namespace

void ScreenHitDriver::Start() { Send<FlowMachine::SubscribeFlowEventCommand>(this); }

void ScreenHitDriver::OnInteractionUpdate() { Tick(engine::Time::deltaTime()); }

void ScreenHitDriver::Tick(float deltaTime) {
    auto* screen = hitScreen.get();
    if (!screen) return;
    sinceLastHit += deltaTime;
    if (sinceLastHit + kScreenHitSlack < hitInterval) return;
    sinceLastHit -= hitInterval;
    screen->HitAtRandomPos();
    const int shown = screen->crackLineGroupControl ? screen->crackLineGroupControl->ShownLineCount() : 0;
    // (Formatted into the logger's kept text: the frame of a hit takes no memory.)
    MorvLib::Core::Logger::D::Log("L054: hit {0} of the screen, {1} crack lines show", MorvLib::Core::Logger::LogType::Information,
                                  engine::Color(0, 0, 0, 0), screen->hitCount, shown);
}

}  // namespace Codes::Levels::L054::Gameplay

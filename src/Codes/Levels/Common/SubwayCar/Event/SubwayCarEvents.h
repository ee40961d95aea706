#pragma once
// The events of the subway-car world; each is sent by its command (the command is the sender).
#include "Codes/Levels/Common/SubwayCar/Container/SubwayCarTypes.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/math/Vector2.h"

namespace Codes::Levels::Common::SubwayCar::Event {

using Container::ESubwayCarState;
using Container::EStationBroadcast;
using MorvLib::Module::SimpleEvent::SimpleEventArgs;

// A schedule item's time has come (handled by the conductor).
class NotifyScheduleSwitchArgs : public SimpleEventArgs {
public:
    NotifyScheduleSwitchArgs(int stationIndex, ESubwayCarState state) : StationIndex(stationIndex), State(state) {}
    const int StationIndex;
    const ESubwayCarState State;
};

// A station announcement (handled by the passenger strategies while subscribed).
class NotifyStationBroadcastArgs : public SimpleEventArgs {
public:
    NotifyStationBroadcastArgs(int stationIndex, EStationBroadcast broadcast)
        : StationIndex(stationIndex), Broadcast(broadcast) {}
    const int StationIndex;
    const EStationBroadcast Broadcast;
};

// All doors start to open (true) or to close (false); the navigation maps rebuild.
class NotifySubwayCarDoorChangeArgs : public SimpleEventArgs {
public:
    explicit NotifySubwayCarDoorChangeArgs(bool isOpen) : IsOpen(isOpen) {}
    const bool IsOpen;
};

// The car's driving force of one physics step.
class NotifySubwayCarAddForceArgs : public SimpleEventArgs {
public:
    NotifySubwayCarAddForceArgs(engine::Vector2 forceDirection, float force)
        : ForceDirection(forceDirection), Force(force) {}
    const engine::Vector2 ForceDirection;
    const float Force;
};

}  // namespace Codes::Levels::Common::SubwayCar::Event

/*
 * Wraps each notification in a command, so a sender needs only SendCommand and not the event
 * types. The constructor stores its arguments, and OnExecute builds the event arguments from them
 * when the command runs.
 */
#pragma once
// The commands of the subway-car world. None changes the model; each dispatches its event in
// the container it runs in, synchronously, with itself as the sender.
#include "Codes/Levels/Common/SubwayCar/Event/SubwayCarEvents.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "engine/core/Log.h"

namespace Codes::Levels::Common::SubwayCar::Command {

using Container::ESubwayCarState;
using Container::EStationBroadcast;
using MorvLib::MVCContainer::AbstractCommand;
using MorvLib::MVCContainer::ModelViewControllerExtension;

// Besides sending the event it writes a log line. A command made with (2, Stopping) leaves the
// model as it was; the change is up to whoever handles the event.
class ScheduleSwitchCommand : public AbstractCommand {
public:
    ScheduleSwitchCommand(int stationIndex, ESubwayCarState toState) : stationIndex(stationIndex), toState(toState) {}

protected:
    void OnExecute() override {
        engine::Log::Info("schedule switch");
        ModelViewControllerExtension::SendEvent(*this, this, Event::NotifyScheduleSwitchArgs(stationIndex, toState));
    }

private:
    int stationIndex;
    ESubwayCarState toState;
};

// The passengers' strategies act on the order of these: ReadyArrive, then Arrive, then Leaving.
class StationBroadcastCommand : public AbstractCommand {
public:
    StationBroadcastCommand(int stationIndex, EStationBroadcast broadcast)
        : stationIndex(stationIndex), broadcast(broadcast) {}

protected:
    void OnExecute() override {
        ModelViewControllerExtension::SendEvent(*this, this, Event::NotifyStationBroadcastArgs(stationIndex, broadcast));
    }

private:
    int stationIndex;
    EStationBroadcast broadcast;
};

// One flag covers both directions and names no door, so it applies to the car as a whole.
class SubwayCarDoorChangeCommand : public AbstractCommand {
public:
    explicit SubwayCarDoorChangeCommand(bool isOpen) : isOpen(isOpen) {}

protected:
    void OnExecute() override {
        ModelViewControllerExtension::SendEvent(*this, this, Event::NotifySubwayCarDoorChangeArgs(isOpen));
    }

private:
    bool isOpen;
};

// Direction and strength travel separately and unchanged: nothing is normalised or multiplied
// here, so the handler has to combine them.
class SubwayCarAddForceCommand : public AbstractCommand {
public:
    SubwayCarAddForceCommand(engine::Vector2 forceDirection, float force) : forceDirection(forceDirection), force(force) {}

protected:
    void OnExecute() override {
        ModelViewControllerExtension::SendEvent(*this, this, Event::NotifySubwayCarAddForceArgs(forceDirection, force));
    }

private:
    engine::Vector2 forceDirection;
    float force;
};

}  // namespace Codes::Levels::Common::SubwayCar::Command

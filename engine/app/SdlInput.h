#pragma once
// The real devices: SDL2 events turned into the input module's device events. The window hands
// every input event it takes from SDL (with pointer positions already in screen pixels, origin
// at the bottom left) to Push; the input update polls the source and queues, in order:
//   - keys (repeats dropped) on the keyboard;
//   - the mouse: moves and the left button as pointer events, the right and middle buttons;
//   - touch fingers on a touch screen added at the first touch (SDL finger ids become small
//     ids from 1);
//   - game controllers through SDL's controller database: each one plugged in (also those there
//     at start) becomes a Gamepad, and one unplugged is removed. Sticks read -1..1 with up
//     positive, triggers 0..1.
#include <cstdint>
#include <map>
#include <vector>

#include <SDL2/SDL_events.h>

#include "engine/input/InputDevice.h"
#include "engine/input/InputSystem.h"

namespace engine {

class SdlInputSource : public InputDeviceSource {
public:
    ~SdlInputSource() override;

    // `position` is the event's pointer position in screen pixels (mouse and finger events).
    void Push(const SDL_Event& event, Vector2 position = {});
    void Poll(InputSystem& system) override;

    // A controller of this SDL instance id becomes a gamepad (the controller-added path).
    void AddController(int instanceId, const std::string& name);
    void RemoveController(int instanceId);
    // The gamepad of an SDL instance id, or null.
    Gamepad* GamepadOf(int instanceId) const;

    // The key of an SDL scan code; Key::None for keys the keyboard does not have.
    static Key KeyOf(int scancode);
    // Loads extra controller mappings (SDL's "gamecontrollerdb.txt" format) when the file is
    // there; the number of mappings added, or -1 for a file that could not be read (only a
    // regular file of at most kMaxControllerMappingBytes is read; a warning names the reason).
    static constexpr std::size_t kMaxControllerMappingBytes = 16u << 20;
    static int LoadControllerMappings(const std::string& path);

private:
    struct Pending {
        SDL_Event event;
        Vector2 position;
    };
    struct Pad {
        int deviceId = 0;
        void* controller = nullptr;  // SDL_GameController* when opened here
        Vector2 left, right;
    };
    void Apply(InputSystem& system, const Pending& p);

    InputSystem* system_ = nullptr;
    std::vector<Pending> pending_;
    std::vector<std::pair<int, std::string>> toAdd_;  // names of controllers not yet added
    std::map<int, Pad> pads_;
    std::map<int64_t, int> fingers_;
    int nextFinger_ = 1;
};

}  // namespace engine

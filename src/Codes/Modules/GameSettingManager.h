#pragma once
// GameSettingManager: the game's settings, one value per kind. Init loads them from the settings
// store once and applies what the engine needs: the debug mode (the debugger added to the
// start-up object; the log stays on in every mode), the screen resolution, the full-screen mode
// ("setting_fullscreen": 1 full screen, anything else windowed) and the physics step; a later language
// value re-applies the current language (Localized::ApplyCurrentLanguage). The configuration
// screen changes settings with SetValue, which stores the value, saves it and tells the kind's
// subscribers.
//
// The full-screen value is the player's choice: a store without one reads 1 without writing it,
// and only SetValue (the settings screen) saves it. A launch that asks for a mode (`--window`,
// `--fullscreen`; SetLaunchScreenMode) plays that run in it: Init then neither applies nor saves
// the stored choice, and the run's Fullscreen value is the launch's mode, so the settings screen
// shows the mode the run is in; a choice made in it is saved and applied as always. The size
// works the same way: a launch that asks for one (`--window WxH`; SetLaunchResolution) plays that
// run at it, and Init neither reads nor writes "setting_resolution" then. A stored size below
// kMinResolutionWidth x kMinResolutionHeight, or larger than the screen's largest mode, is not
// applied (a warning says so) and the screen keeps its size.
//
// The debug mode is not a stored value: it is Simplified at every start (the hidden debug button
// bar), unless the launch asks for another mode (`--debug-mode off|full`).
//
// Values are boxed: float for Volume, SoundEffect and Physics, int for Fullscreen, a text
// "<width>x<height>" for Resolution, EDebugMode for DebugMode.
#include <any>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/core/Format.h"

namespace Codes::Modules {

class GameSettingManager {
public:
    enum class Catalog {
        Volume = 0,
        SoundEffect = 1,
        Fullscreen = 2,
        Resolution = 3,
        Language = 4,
        DebugMode = 5,
        MobileMoveMode = 6,
        Physics = 7,
    };
    enum class EDebugMode { Off = 0, Full = 1, Simplified = 2 };

    using Listener = std::function<void(const std::any&)>;

    // The largest width or height a saved resolution may ask for; larger (or non-positive) sizes
    // are treated as unparsable.
    static constexpr int kMaxResolutionSide = 16384;
    // The smallest size a stored resolution may give the screen: smaller ones leave no room for
    // the game's menus.
    static constexpr int kMinResolutionWidth = 320;
    static constexpr int kMinResolutionHeight = 240;

    // Loads and applies the settings; later calls do nothing.
    static void Init();
    // The screen mode the launch's flags asked for (1 full screen, 0 windowed; -1 none, the
    // default).
    static void SetLaunchScreenMode(int fullscreen) { launchScreenMode_ = fullscreen; }
    static int launchScreenMode() { return launchScreenMode_; }
    // The size the launch's flags asked for (`--window WxH`); 0 x 0, the default, for none.
    static void SetLaunchResolution(int width, int height) { launchResolution_ = {width, height}; }
    // Stores the value (and, for Volume, SoundEffect, Fullscreen and Resolution, writes and saves
    // it; a Fullscreen value also sets the screen mode, 1 full screen, else windowed), then calls
    // the catalog's subscribers with it. A value of the wrong type for a stored
    // catalog throws std::invalid_argument and changes nothing. A text literal counts as a string.
    static void SetValue(Catalog catalog, std::any value);
    // Adds a listener (logged); with invokeNow it is called at once when the catalog holds a value.
    static void Subscribe(Catalog catalog, Listener listener, bool invokeNow);

    // The value held for the catalog, or null.
    static const std::any* GetValue(Catalog catalog);

    // The stored values, with their defaults when missing (a missing key gets the default stored);
    // a volume outside 0..1 is clamped, stored back and warned about.
    static float GetVolume();
    static float GetSoundEffect();
    static int GetFullscreen();
    static std::string GetResolution();

    // The text under "default_resolution" when that key exists, else GetResolutionText(false).
    static std::string GetDefaultResolutionText();
    // The current (or, with useLargest, the largest supported) screen size as "<w>x<h>"; on a
    // Windows player a size far from 16:9 is fitted to 16:9 inside it.
    static std::string GetResolutionText(bool useLargest);

    // Width and height of a resolution text; (0, 0) for a text that is empty or has no "x" (the
    // latter with a warning). A text whose first two parts are not integers, or give a size
    // outside 1..kMaxResolutionSide, is logged as an error and its key "setting_resolution"
    // deleted; it also gives (0, 0). Parts after the second are ignored with a warning.
    static std::pair<int, int> ParseResolution(std::string_view text);

    // The debug mode Init applies: Simplified unless the launch asked for another one. Set it
    // before Init (the executable does so from its flags).
    static void SetLaunchDebugMode(EDebugMode mode) { launchDebugMode_ = mode; }
    static EDebugMode LaunchDebugMode() { return launchDebugMode_; }
    // The debug mode held now (Off before Init, or when none is held).
    static EDebugMode CurrentDebugMode();

    // Opens the debug tools of a mode (Full or Simplified) on the game's start object: the
    // debugger installs this when the program starts (Codes/Debugger/GameplayDebugger.cpp). A debug
    // mode set while none is installed logs a Warning once and opens nothing.
    using DebuggerOpener = void (*)(engine::GameObject& host, EDebugMode mode);
    static void SetDebuggerOpener(DebuggerOpener opener);

    // Forgets the values, the subscribers, the launch debug mode and the initialised flag (tests).
    static void ResetForTests();

private:
    static void Store(Catalog catalog, std::any value);
    static void OnDebugMode(const std::any& value);
    static void OnResolution(const std::any& value);
    static void OnFullscreen(const std::any& value);
    static void ApplyFullscreen(int value);
    static void OnPhysics(const std::any& value);

    static inline std::map<Catalog, std::any> values_;
    static inline std::map<Catalog, std::vector<Listener>> subscribers_;
    static inline bool initialized_ = false;
    static inline EDebugMode launchDebugMode_ = EDebugMode::Simplified;
    static inline DebuggerOpener debuggerOpener_ = nullptr;
    static inline bool warnedNoDebuggerOpener_ = false;
    static inline int launchScreenMode_ = -1;
    static inline std::pair<int, int> launchResolution_{0, 0};
};

ENGINE_ENUM_NAMES(GameSettingManager::Catalog, "Volume", "SoundEffect", "Fullscreen", "Resolution", "Language",
                  "DebugMode", "MobileMoveMode", "Physics")
ENGINE_ENUM_NAMES(GameSettingManager::EDebugMode, "Off", "Full", "Simplified")

}  // namespace Codes::Modules

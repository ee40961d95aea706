/*
 * Keeps the game settings as a map from catalog to std::any, with a list of listeners for each
 * catalog. Init fills the map from the stored preferences and the launch requests, then subscribes
 * the handlers that apply the values to screen, physics, debugger and language. Later changes go
 * through SetValue, which checks and stores first and then notifies. The handlers receive an
 * untyped value, so each one checks the type again and logs a mismatch instead of throwing.
 */
#include "Codes/Modules/GameSettingManager.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "Codes/GameInit.h"
#include "Codes/Modules/Localization/LocalizationService.h"
#include "Codes/Modules/GameConst.h"
#include "MorvLib/Core/Base/Utils/PlayerPrefsUtility.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/scene/Application.h"
#include "engine/scene/Screen.h"
#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"
#include "engine/time/Time.h"

namespace Codes::Modules {

using MorvLib::Core::Base::Utils::PlayerPrefsUtility;
using MorvLib::Core::Logger::D;

namespace {

const engine::Color kGrey(0.5f, 0.5f, 0.5f, 1);
const engine::Color kYellow(1, 1, 0, 1);

// An integer as the common .NET parse reads one: blanks around it, an optional sign, digits.
int ParseInteger(std::string_view part, std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
    std::string_view digits = part;
    while (!digits.empty() && blank(digits.front())) digits.remove_prefix(1);
    while (!digits.empty() && blank(digits.back())) digits.remove_suffix(1);
    // std::from_chars takes a minus sign but no plus, so a plus is removed here and remembered.
    // Otherwise "+-5" would pass as -5.
    bool plus = false;
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
        plus = true;
    }
    int value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    const std::string where = std::string(GameConst::SettingResolutionKey) + " \"" + std::string(text) + "\": \"" +
                              std::string(part) + "\"";
    if (ec == std::errc::result_out_of_range) throw std::out_of_range(where + " is too large for an integer");
    // Parsing must use up the whole text: "1080p" stops at the p and is refused, and so is an
    // empty part, as in "1920x".
    if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty() ||
        (plus && digits.front() == '-')) {
        throw std::invalid_argument(where + " is not an integer");
    }
    return value;
}

// A stored volume is a fraction from 0 to 1: anything else (a hand-edited or damaged store: -inf,
// 1e38, 100) is clamped, stored back and warned about once.
float StoredVolume(const char* key) {
    const float value = PlayerPrefsUtility::GetFloat(key, 1);
    // NaN fails both comparisons and so goes on to be replaced.
    if (value >= 0.0f && value <= 1.0f) return value;
    // Only values above 1 become 1: 100 gives 1, while -inf and NaN give 0.
    const float clamped = value > 1.0f ? 1.0f : 0.0f;
    engine::Log::Warning(std::string("GameSettingManager: the stored \"") + key + "\" of " + engine::ToText(value) +
                         " is outside 0..1; " + engine::ToText(clamped) + " is used");
    PlayerPrefsUtility::SetFloat(key, clamped);
    return clamped;
}

// Only the chosen size is removed, not the default one, and the flush follows at once. The next
// GetResolution then falls back to the default.
void DeleteStoredResolution() {
    engine::SettingsStore::Current().DeleteKey(GameConst::SettingResolutionKey);
    PlayerPrefsUtility::Flush();
}

std::string SizeText(int width, int height) { return engine::Format("({0}, {1})", width, height); }

}  // namespace

// A launch mode of -1 and a launch size of 0 by 0 mean that the launch asked for nothing. The
// debugger opener is left as it is.
void GameSettingManager::ResetForTests() {
    values_.clear();
    subscribers_.clear();
    initialized_ = false;
    launchDebugMode_ = EDebugMode::Simplified;
    launchScreenMode_ = -1;
    launchResolution_ = {0, 0};
}

// Reads as Off before Init has filled the map, and also when the held value has another type: the
// pointer form of any_cast gives null instead of throwing.
GameSettingManager::EDebugMode GameSettingManager::CurrentDebugMode() {
    const std::any* value = GetValue(Catalog::DebugMode);
    const EDebugMode* mode = value ? std::any_cast<EDebugMode>(value) : nullptr;
    return mode ? *mode : EDebugMode::Off;
}

// The pointer leads into the map. A later SetValue changes what it points to, and Init or
// ResetForTests ends its validity, so it should not be kept.
const std::any* GameSettingManager::GetValue(Catalog catalog) {
    auto it = values_.find(catalog);
    return it == values_.end() ? nullptr : &it->second;
}

float GameSettingManager::GetVolume() { return StoredVolume(GameConst::SettingVolumeKey); }
float GameSettingManager::GetSoundEffect() { return StoredVolume(GameConst::SettingSoundEffectKey); }
int GameSettingManager::GetFullscreen() {
    // Only the player's choice is ever stored: reading a store without one writes nothing.
    if (!engine::SettingsStore::Current().HasKey(GameConst::SettingFullscreenKey)) return 1;
    return PlayerPrefsUtility::GetInt(GameConst::SettingFullscreenKey, 1);
}

std::string GameSettingManager::GetResolution() {
    // The key is tested first because working out the default text queries the screen and writes
    // log lines, which a stored choice does not need.
    if (engine::SettingsStore::Current().HasKey(GameConst::SettingResolutionKey)) {
        return PlayerPrefsUtility::GetString(GameConst::SettingResolutionKey);
    }
    return PlayerPrefsUtility::GetString(GameConst::SettingResolutionKey, GetDefaultResolutionText());
}

std::string GameSettingManager::GetDefaultResolutionText() {
    if (engine::SettingsStore::Current().HasKey(GameConst::DefaultResolutionKey)) {
        return PlayerPrefsUtility::GetString(GameConst::DefaultResolutionKey);
    }
    return GetResolutionText(false);
}

// Gives the current screen size, or with useLargest the last entry of the mode list, brought to
// 16:9 on Windows when its shape is clearly different.
std::string GameSettingManager::GetResolutionText(bool useLargest) {
    int width = engine::Screen::width();
    int height = engine::Screen::height();
    if (useLargest) {
        auto list = engine::Screen::resolutions();
        if (!list.empty()) {
            width = list.back().width;
            height = list.back().height;
        }
    }
    engine::Log::Info(engine::Format("Default resolution: {0}x{1}", width, height));
    // The height test also protects the division below.
    if (engine::Application::platform() == engine::RuntimePlatform::WindowsPlayer && height > 0) {
        const float ratio = static_cast<float>(width) / static_cast<float>(height);
        // 1.7777778 is 16/9. A size of 1366x768 (1.779) is within the tolerance and stays,
        // 1920x1200 (1.6) is adjusted.
        if (std::fabs(ratio - 1.7777778f) > 0.1f) {
            // This is the height that 16:9 gives for the width. The side that is too long is
            // shortened, so the result always fits in the original size: 3440x1440 would need 1935
            // lines, so its width drops to 2560, while 1920x1200 drops to 1080 lines.
            const int height169 = static_cast<int>(width * 0.0625 * 9);
            if (height < height169) {
                width = static_cast<int>(height / 9.0f * 16) & ~1;
            } else {
                // Clearing the lowest bit makes the side even: 1400x1050 gives 787 and then 786.
                height = height169 & ~1;
            }
        }
    }
    engine::Log::Info(engine::Format("New resolution: {0}x{1}", width, height));
    return engine::Format("{0}x{1}", width, height);
}

// Returns 0 by 0 for every text that can't be used, so callers need only that one test. It does
// not throw for a malformed size.
std::pair<int, int> GameSettingManager::ParseResolution(std::string_view text) {
    if (text.empty()) return {0, 0};
    if (text.find('x') == std::string_view::npos) {
        engine::Log::Warning(std::string(GameConst::SettingResolutionKey) + " \"" + std::string(text) +
                             "\" is not a size WIDTHxHEIGHT; it is ignored");
        return {0, 0};
    }
    // The text has at least one x by now, so the split yields two parts or more and parts[1]
    // exists, though it may be empty.
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t x = text.find('x', start);
        parts.push_back(text.substr(start, x == std::string_view::npos ? std::string_view::npos : x - start));
        if (x == std::string_view::npos) break;
        start = x + 1;
    }
    // "1920x1080x60" is still read as 1920 by 1080.
    if (parts.size() > 2) {
        engine::Log::Warning(std::string(GameConst::SettingResolutionKey) + " \"" + std::string(text) +
                             "\" has more than a width and a height; the rest is ignored");
    }
    try {
        const int width = ParseInteger(parts[0], text);
        const int height = ParseInteger(parts[1], text);
        // A bad range is thrown so that it shares the handling of unreadable numbers below.
        if (width <= 0 || height <= 0 || width > kMaxResolutionSide || height > kMaxResolutionSide) {
            throw std::out_of_range(std::string(GameConst::SettingResolutionKey) + " \"" + std::string(text) +
                                    "\": a size of " + std::to_string(width) + " by " + std::to_string(height) +
                                    " is outside 1.." + std::to_string(kMaxResolutionSide));
        }
        return {width, height};
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
        // The stored key goes even if the text came from a launch request or a SetValue call,
        // because this method does not know its source.
        DeleteStoredResolution();
        return {0, 0};
    }
}

// Checks the type, writes the preference and only then updates the map. A wrong type throws before
// either is touched.
void GameSettingManager::Store(Catalog catalog, std::any value) {
    // A string literal put into std::any is held as const char*, which the std::string check below
    // would refuse. A null pointer becomes an empty string.
    if (auto* literal = std::any_cast<const char*>(&value)) value = std::string(*literal ? *literal : "");
    auto wrong = [catalog](const char* type) {
        return std::invalid_argument(std::string("GameSettingManager.SetValue: ") + engine::ToText(catalog) + " takes " + type);
    };
    switch (catalog) {
        case Catalog::Volume:
        case Catalog::SoundEffect: {
            const float* number = std::any_cast<float>(&value);
            if (!number) throw wrong("a float");
            PlayerPrefsUtility::SetFloat(catalog == Catalog::Volume ? GameConst::SettingVolumeKey
                                                                    : GameConst::SettingSoundEffectKey,
                                         *number);
            break;
        }
        case Catalog::Fullscreen: {
            const int* number = std::any_cast<int>(&value);
            if (!number) throw wrong("an int");
            PlayerPrefsUtility::SetInt(GameConst::SettingFullscreenKey, *number);
            // The choice is applied, not only recorded (also before Init has subscribed the handler).
            ApplyFullscreen(*number);
            break;
        }
        case Catalog::Resolution: {
            const std::string* text = std::any_cast<std::string>(&value);
            if (!text) throw wrong("a string");
            PlayerPrefsUtility::SetString(GameConst::SettingResolutionKey, *text);
            break;
        }
        // The remaining catalogs, such as DebugMode and Physics, are neither type-checked nor
        // written to the preferences here; they live only in the map.
        default:
            break;
    }
    values_.insert_or_assign(catalog, std::move(value));
}

void GameSettingManager::SetValue(Catalog catalog, std::any value) {
    Store(catalog, std::move(value));
    auto it = subscribers_.find(catalog);
    if (it == subscribers_.end() || it->second.empty()) return;
    // A copy, because a listener may call SetValue for the same catalog. The rest of this round
    // still gets the value it started with.
    const std::any current = values_.at(catalog);
    const std::vector<Listener> listeners = it->second;  // a listener may subscribe more
    for (const auto& listener : listeners) listener(current);
}

void GameSettingManager::Subscribe(Catalog catalog, Listener listener, bool invokeNow) {
    auto& list = subscribers_[catalog];
    list.push_back(listener);
    D::Info("GameSettingManager >> subscribe " + engine::ToText(catalog), kYellow);
    if (!invokeNow) return;
    // The call now depends on a value being present; without one the listener first runs at the
    // next SetValue. The parameter is called, not the list entry, so a listener that subscribes
    // again can't move it away.
    auto it = values_.find(catalog);
    if (it != values_.end() && it->second.has_value()) listener(it->second);
}

void GameSettingManager::SetDebuggerOpener(DebuggerOpener opener) {
    debuggerOpener_ = opener;
    // A changed opener allows the warning once more, should it be missing later.
    warnedNoDebuggerOpener_ = false;
}

void GameSettingManager::OnDebugMode(const std::any& value) {
    const EDebugMode* mode = std::any_cast<EDebugMode>(&value);
    if (!mode) {
        D::Err("SetDebugMode: The parameter must be EDebugMode.");
        return;
    }
    // Off opens nothing, and it does not close a debugger that is already open.
    if (*mode == EDebugMode::Full || *mode == EDebugMode::Simplified) {
        GameInit* init = GameInit::Held();
        // The search is only the fallback for when no instance is held.
        if (!init) init = engine::FindObjectOfType<GameInit>(true);
        if (init) {
            if (debuggerOpener_) {
                debuggerOpener_(init->gameObject(), *mode);
            } else if (!warnedNoDebuggerOpener_) {
                warnedNoDebuggerOpener_ = true;
                engine::Log::Warning("GameSettingManager: no debugger is installed; the debug tools stay closed");
            }
        }
    }
    // The game's log is on in every mode: an Off that silenced the logger would hide every error
    // line of that run too.
    D::isDebugOpen = true;
}

void GameSettingManager::OnResolution(const std::any& value) {
    const std::string* text = std::any_cast<std::string>(&value);
    if (!text) {
        D::Err("SetResolution: The parameter must be string.");
        return;
    }
    auto [width, height] = ParseResolution(*text);
    // An empty text or one already reported by ParseResolution; the screen keeps its size.
    if (width == 0 && height == 0) return;
    // One side that is too small is enough to refuse the size. It is not clamped, and the stored
    // text stays.
    if (width < kMinResolutionWidth || height < kMinResolutionHeight) {
        engine::Log::Warning(engine::Format("{0} \"{1}\" is below the smallest usable size {2}x{3}: the screen keeps {4}x{5}",
                                            GameConst::SettingResolutionKey, *text, kMinResolutionWidth,
                                            kMinResolutionHeight, engine::Screen::width(), engine::Screen::height()));
        return;
    }
    const auto modes = engine::Screen::resolutions();
    // The last mode is taken as the largest, and each side is compared by itself: with 1920x1080
    // as that mode, 1080x1920 is refused for its height. An empty list skips the check.
    if (!modes.empty() && (width > modes.back().width || height > modes.back().height)) {
        engine::Log::Warning(engine::Format("{0} \"{1}\" is larger than the screen's largest mode {2}x{3}: the screen keeps {4}x{5}",
                                            GameConst::SettingResolutionKey, *text, modes.back().width,
                                            modes.back().height, engine::Screen::width(), engine::Screen::height()));
        return;
    }
    D::Info(engine::Format("Resolution set to：{0}", SizeText(width, height)), kGrey);
    // The current full-screen state is passed on, so a change of size does not also change the
    // mode.
    engine::Screen::SetResolution(width, height, engine::Screen::fullScreen());
}

void GameSettingManager::ApplyFullscreen(int value) {
    // Only 1 means full screen; 0 and every other number mean a window.
    const bool full = value == 1;
    // The comparison avoids a second switch: on SetValue, Store applies the mode first and the
    // subscribed handler then comes here again.
    if (engine::Screen::fullScreen() != full) engine::Screen::SetFullScreen(full);
}

void GameSettingManager::OnFullscreen(const std::any& value) {
    const int* number = std::any_cast<int>(&value);
    if (!number) {
        D::Err("SetFullscreen: The parameter must be int.");
        return;
    }
    ApplyFullscreen(*number);
}

void GameSettingManager::OnPhysics(const std::any& value) {
    const float* step = std::any_cast<float>(&value);
    if (!step) {
        D::Err("SetFixedUpdate: The argument must be float.");
        return;
    }
    engine::Time::SetFixedDeltaTime(*step);
}

void GameSettingManager::Init() {
    if (initialized_) return;
    D::Info(" Game Setting Init!", kGrey);

    // The new map replaces whatever was set before Init. A volume set earlier comes back from the
    // preferences, but an earlier Physics or DebugMode value is lost.
    std::map<Catalog, std::any> values;
    values.emplace(Catalog::Volume, GetVolume());
    values.emplace(Catalog::SoundEffect, GetSoundEffect());
    // A launch that asked for a screen mode plays in it; the stored choice waits for the next run.
    // Without either the screen stays as it opened: only a choice of the player switches it.
    const bool chosen = engine::SettingsStore::Current().HasKey(GameConst::SettingFullscreenKey);
    // The launch request wins over the stored choice, and that over the present state: a launch
    // mode of 0 gives a window even if 1 is stored. The value goes straight into the map, so
    // nothing is written to the store.
    values.emplace(Catalog::Fullscreen, launchScreenMode_ >= 0 ? launchScreenMode_
                                        : chosen             ? GetFullscreen()
                                                             : (engine::Screen::fullScreen() ? 1 : 0));
    // A launch that asked for a size plays at it; the stored choice waits for the next run.
    const auto [launchWidth, launchHeight] = launchResolution_;
    // Both sides must be positive for a launch size to count; 1280 by 0 falls back to the stored
    // or default text.
    values.emplace(Catalog::Resolution, launchWidth > 0 && launchHeight > 0
                                            ? engine::Format("{0}x{1}", launchWidth, launchHeight)
                                            : GetResolution());
    // Simplified at every start, unless the launch asked for another mode.
    values.emplace(Catalog::DebugMode, launchDebugMode_);
    // 0.02 s a step, which is 50 physics steps per second of game time.
    values.emplace(Catalog::Physics, 0.02f);
    values_ = std::move(values);

    // The map must be in place before these calls, since each one applies its present value at
    // once.
    Subscribe(Catalog::DebugMode, &OnDebugMode, true);
    Subscribe(Catalog::Resolution, &OnResolution, true);
    // The saved mode is applied at start-up, after the saved size.
    Subscribe(Catalog::Fullscreen, &OnFullscreen, true);
    Subscribe(Catalog::Physics, &OnPhysics, true);
    // The map built above has no Language entry, so this handler normally first runs when a
    // language is set.
    Subscribe(Catalog::Language, [](const std::any&) { Localization::Localized::ApplyCurrentLanguage(); }, true);

    initialized_ = true;
    D::Info(" Game Setting End!", kGrey);
}

}  // namespace Codes::Modules

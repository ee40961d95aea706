#pragma once
// D: the game's one logger. Formats a message, colours it with rich-text tags and hands it to the
// engine log at the matching severity.
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/math/Color.h"
#include "engine/core/Format.h"

namespace MorvLib::Core::Logger {

enum class LogType { Information = 0, Warning = 1, Exception = 2, Error = 3 };
enum class LogColor { Default, Warning, Exception, Error, ToDo };
ENGINE_ENUM_NAMES(LogType, "Information", "Warning", "Exception", "Error")
ENGINE_ENUM_NAMES(LogColor, "Default", "Warning", "Exception", "Error", "ToDo")

namespace detail {
// The text of one argument when there is no format: null gives "", exceptions their message,
// objects with a ToString() their text form.
template <class T>
std::string Text(const T& v) {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, std::nullptr_t>) {
        return {};
    } else if constexpr (std::is_base_of_v<std::exception, U>) {
        return v.what();
    } else if constexpr (std::is_pointer_v<U> && !std::is_same_v<U, const char*> && !std::is_same_v<U, char*>) {
        return v ? Text(*v) : std::string();
    } else if constexpr (requires { v.ToString(); }) {
        return std::string(v.ToString());
    } else {
        return engine::ToText(v);
    }
}

// Arguments for a composite format: numbers, enums and text go as they are; other objects
// as their text form.
template <class T>
decltype(auto) FormatValue(const T& v) {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_arithmetic_v<U> || std::is_enum_v<U> || std::is_same_v<U, const char*> ||
                  std::is_same_v<U, char*> || std::is_convertible_v<const U&, std::string_view>) {
        return (v);
    } else {
        return Text(v);
    }
}
template <class... A>
struct SecondIsLogType : std::false_type {};
template <class A, class B, class... R>
struct SecondIsLogType<A, B, R...> : std::is_same<std::remove_cvref_t<B>, LogType> {};
}  // namespace detail

class D {
public:
    // When false, nothing is written at any level.
    static inline bool isDebugOpen = true;
    // Joins the arguments of a message that has no format string.
    static inline std::string separator = ",";

    // The message text: the format applied to the arguments, or without a format, the argument
    // texts joined with the separator.
    template <class... Args>
    static std::string Combine(std::string_view format, const Args&... args) {
        if (format.empty()) {
            std::string out;
            bool first = true;
            ((out += (first ? "" : separator), out += detail::Text(args), first = false), ...);
            return out;
        }
        return FormatWith(format, detail::FormatValue(args)...);
    }

    // The core operation.
    template <class... Args>
    static void Log(std::string_view format, LogType logType, engine::Color colour, const Args&... args) {
        if (!isDebugOpen) return;
        if (colour == engine::Color(0, 0, 0, 0)) colour = engine::Color(1, 1, 1, 1);
        switch (logType) {
            case LogType::Information:
                // One text and no format: the text itself (no combined copy of it).
                if constexpr (sizeof...(Args) == 1 && ((std::is_convertible_v<const Args&, std::string_view> &&
                                                       !std::is_pointer_v<std::remove_cvref_t<Args>>) && ...)) {
                    if (format.empty()) {
                        Info(std::string_view(args...), colour);
                        break;
                    }
                }
                if (!format.empty()) {
                    // Formatted into a kept text, so a steady frame's line allocates nothing. The
                    // argument texts are made before it is touched, and Info copies it before any
                    // sink can log again.
                    std::string& text = KeptText();
                    engine::FormatTo(text, format, detail::FormatValue(args)...);
                    Info(text, colour);
                    break;
                }
                Info(Combine(format, args...), colour);
                break;
            case LogType::Warning: engine::Log::Warning("<color=#fff52f> " + Combine(format, args...) + " </color>"); break;
            case LogType::Exception: engine::Log::Exception(Combine(format, args...)); break;
            case LogType::Error: engine::Log::Error("<color=#ff0015> " + Combine(format, args...) + " </color>"); break;
        }
    }

    // Log(args...): Write at Information.
    template <class... Args>
        requires(!detail::SecondIsLogType<Args...>::value)
    static void Log(const Args&... args) {
        Write(LogType::Information, args...);
    }

    template <class... Args>
    static void Write(LogType logType, const Args&... args) {
        Log(std::string_view(), logType, engine::Color(0, 0, 0, 0), args...);
    }

    static void Info(std::string_view message, engine::Color colour = engine::Color(1, 1, 1, 1));

    template <class... Args>
    static void Warning(const Args&... args) {
        Write(LogType::Warning, args...);
    }
    template <class... Args>
    static void Err(const Args&... args) {
        Write(LogType::Error, args...);
    }
    static void Ex(const std::exception& exception) { Write(LogType::Exception, exception); }
    template <class... Args>
    static void ToDo(const Args&... args) {
        Info(Combine(std::string_view(), args...), engine::Color(0, 1, 1, 1));
    }

private:
    // The text an Information line with a format is written into, its room kept (one a thread).
    static std::string& KeptText();

    template <class... Args>
    static std::string FormatWith(std::string_view format, const Args&... args) {
        return engine::Format(format, args...);
    }
};

}  // namespace MorvLib::Core::Logger

// The System tab's values: this machine's operating system, memory, processor, graphics device and host.
#include "Codes/Debugger/GameplayDebugger.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <sstream>
#include <thread>

#include "Codes/Debugger/GameplayDebuggerInternal.h"
#include "engine/platform/FileRead.h"
#include "engine/render/RenderDevice.h"

namespace Codes::Debugger {

// ---- what the System tab shows: this machine's honest values ----

namespace {

std::string OsText() {
    utsname u{};
    if (uname(&u) != 0) return "unknown";
    return std::string(u.sysname) + " " + u.release;
}

std::string MemoryMbText() {
    long pages = sysconf(_SC_PHYS_PAGES), size = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || size <= 0) return "0MB";
    return std::to_string(static_cast<long long>(pages) * size / (1024 * 1024)) + "MB";
}

// The game's resident memory (its pages in RAM), from /proc/self/statm; -1 when unreadable.
long long ResidentMb() {
    std::string text, why;
    if (!engine::FileRead::Whole("/proc/self/statm", 4096, text, why)) return -1;
    std::istringstream in(text);
    long long total = 0, resident = 0;
    if (!(in >> total >> resident)) return -1;
    const long page = sysconf(_SC_PAGE_SIZE);
    return page > 0 ? resident * page / (1024 * 1024) : -1;
}

}  // namespace

std::string ResidentMbText() {
    const long long mb = ResidentMb();
    return mb < 0 ? std::string("unknown") : std::to_string(mb) + "MB";
}

namespace {

std::string CpuText() {
    std::string text, why;
    if (!engine::FileRead::Whole("/proc/cpuinfo", 4u << 20, text, why)) return "unknown";
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("model name", 0) == 0) {
            auto colon = line.find(':');
            if (colon != std::string::npos) return line.substr(line.find_first_not_of(' ', colon + 1));
        }
    }
    return "unknown";
}

std::string HostText() {
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0) return "unknown";
    return name;
}

}  // namespace

// The System tab's labels. The graphics device is what SDL tells: its video driver and the
// renderer drawing the game (software when there is no window); SDL tells no graphics memory,
// device or vendor ids, which show as 0 and none. No device identifier is shown.
std::vector<std::string> SystemInfoLines() {
    const unsigned cores = std::thread::hardware_concurrency();
    const auto& device = engine::RenderDevice::Get();
    return {"操作系统：" + OsText(),
            "系统内存：" + MemoryMbText(),
            "处理器：" + CpuText(),
            "处理器数量：" + std::to_string(cores),
            "显卡：SDL video driver " + engine::RenderDevice::videoDriverName(),
            "显卡类型：SDL renderer " + device.backendName() + (device.accelerated() ? " (accelerated)" : ""),
            "显存：0MB",
            "显卡标识：0",
            "显卡供应商：none",
            "显卡供应商标识码：0",
            "设备模式：PC",
            "设备名称：" + HostText(),
            "设备类型：Desktop"};
}

}  // namespace Codes::Debugger

#pragma once
// An X server of its own for a test that opens a window (/usr/bin/Xvfb on a free display).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace testing_support {

// An X server of its own on a free display, stopped with the test.
class Xvfb {
public:
    ~Xvfb() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }

    // The display name (":N"), or empty with `why` set.
    std::string Start(std::string& why) {
        const char* binary = "/usr/bin/Xvfb";
        if (!std::filesystem::exists(binary)) {
            why = "Xvfb is not installed (scripts/install-deps installs it)";
            return {};
        }
        int fds[2];
        if (pipe(fds) != 0) {
            why = "no pipe for Xvfb";
            return {};
        }
        std::string fd = std::to_string(fds[1]);
        pid_ = fork();
        if (pid_ == 0) {
            // The server goes with the test process, even when that one dies, and keeps away
            // from the test's output.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            int devnull = open("/dev/null", O_RDWR);
            if (devnull >= 0) {
                dup2(devnull, STDIN_FILENO);
                dup2(devnull, STDOUT_FILENO);
                dup2(devnull, STDERR_FILENO);
            }
            close(fds[0]);
            // No reset when the last client leaves: a window reopened on the server while it
            // resets could not connect.
            execl(binary, "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp",
                  "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        if (pid_ < 0) {
            why = "Xvfb could not be started";
            pid_ = 0;
            close(fds[0]);
            close(fds[1]);
            return {};
        }
        close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c;
        while (poll(&p, 1, 15000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) why = "Xvfb started but named no display";
        return number.empty() ? std::string() : ":" + number;
    }

    // Whether the server still runs (and why not, when it has ended).
    std::string State() const {
        if (pid_ <= 0) return "not started";
        int status = 0;
        const pid_t r = waitpid(pid_, &status, WNOHANG);
        if (r == 0) return "running";
        if (r < 0) return "unknown";
        return WIFSIGNALED(status) ? "killed by signal " + std::to_string(WTERMSIG(status))
                                   : "ended with status " + std::to_string(WEXITSTATUS(status));
    }

private:
    pid_t pid_ = 0;
};

}  // namespace testing_support

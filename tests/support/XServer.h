#pragma once
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace pipette::test {

// A virtual X server (Xvfb, 600 x 900) of a test's own, for runs of the game in a window. Xvfb
// picks a free display and names it once it takes clients, so nothing waits on a guess and two
// tests side by side never share one. Stopped when the object goes.
class XServer {
public:
    XServer() {
        int fds[2];
        if (pipe(fds) != 0) return;
        m_pid = fork();
        if (m_pid == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "600x900x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // Xvfb writes "<number>\n" when ready; an Xvfb that failed closes the pipe unwritten.
        std::string number;
        char c = 0;
        while (m_pid > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (!number.empty()) m_display = ":" + number;
    }
    ~XServer() {
        if (m_pid <= 0) return;
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    bool started() const { return !m_display.empty(); }
    const std::string& display() const { return m_display; } // ":N"

private:
    pid_t m_pid = -1;
    std::string m_display;
};

} // namespace pipette::test

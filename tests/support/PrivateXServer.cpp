#include "tests/support/PrivateXServer.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kelpa_test {

namespace {

void StopChild(pid_t& pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    int nStatus = 0;
    while (waitpid(pid, &nStatus, 0) < 0 && errno == EINTR) { }
    pid = -1;
}

// The child's standard output and error go nowhere.
void Silence()
{
    const int nNull = open("/dev/null", O_WRONLY);
    dup2(nNull, STDOUT_FILENO);
    dup2(nNull, STDERR_FILENO);
}

}  // namespace

std::string PrivateXServer::Start(std::string& strWhy)
{
    int fds[2];
    if (pipe(fds) != 0) {
        strWhy = "no pipe for Xvfb's display number";
        return {};
    }
    m_pid = fork();
    if (m_pid < 0) {
        strWhy = "cannot fork";
        close(fds[0]);
        close(fds[1]);
        return {};
    }
    if (m_pid == 0) {
        // Xvfb writes the display number it took to the pipe.
        close(fds[0]);
        Silence();
        const std::string strFd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", strFd.c_str(), "-screen", "0",
            "800x600x24", "-nolisten", "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string strNumber;
    char buffer[16];
    pollfd pfd = {fds[0], POLLIN, 0};
    // Start-up takes well under a second; half a minute means it hangs.
    while (poll(&pfd, 1, 30000) > 0) {
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        strNumber.append(buffer, static_cast<std::size_t>(n));
        if (strNumber.find('\n') != std::string::npos)
            break;
    }
    close(fds[0]);
    const std::size_t nEnd = strNumber.find('\n');
    if (nEnd == std::string::npos || nEnd == 0) {
        strWhy = "Xvfb did not start (is it installed?)";
        Stop();
        return {};
    }
    // Appended rather than ":" + ..., which GCC 12 in a Release build takes
    // for an overlapping copy (-Wrestrict).
    std::string strDisplay(1, ':');
    strDisplay.append(strNumber, 0, nEnd);
    return strDisplay;
}

void PrivateXServer::Stop()
{
    StopChild(m_pid);
}

bool PrivateWindowManager::Start(const std::string& strDisplay,
    const std::string& strFolder, std::string& strWhy)
{
    const std::string strConfig = strFolder + "/twmrc";
    {
        std::ofstream config(strConfig);
        // The bare server has only its built-in "fixed" font.
        config << "RandomPlacement\nNoGrabServer\n"
               << "TitleFont \"fixed\"\nResizeFont \"fixed\"\n"
               << "MenuFont \"fixed\"\nIconFont \"fixed\"\n"
               << "IconManagerFont \"fixed\"\n";
        if (!config) {
            strWhy = "cannot write " + strConfig;
            return false;
        }
    }
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        strWhy = "no pipe to see twm start";
        return false;
    }
    m_pid = fork();
    if (m_pid < 0) {
        strWhy = "cannot fork";
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (m_pid == 0) {
        close(fds[0]);
        Silence();
        setenv("DISPLAY", strDisplay.c_str(), 1);
        setenv("LC_ALL", "C", 1);
        execlp(
            "twm", "twm", "-f", strConfig.c_str(), static_cast<char*>(nullptr));
        // The pipe tells the parent that twm is not there to run.
        const char cFailed = 1;
        (void)!write(fds[1], &cFailed, 1);
        _exit(127);
    }
    close(fds[1]);
    char cFailed = 0;
    const bool bFailed = read(fds[0], &cFailed, 1) == 1;
    close(fds[0]);
    if (bFailed) {
        strWhy = "twm is not installed (apt-get install twm)";
        StopChild(m_pid);
        return false;
    }
    return true;
}

void PrivateWindowManager::Stop()
{
    StopChild(m_pid);
}

}  // namespace kelpa_test

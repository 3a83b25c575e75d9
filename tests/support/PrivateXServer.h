// An X server of a test's own, and a window manager on it: a private Xvfb
// on the first display number that is free (-displayfd), and twm, whose
// keyboard focus follows the mouse. Each says why where it cannot start,
// so that a test can skip with a message.
#ifndef KELPA_TESTS_SUPPORT_PRIVATEXSERVER_H
#define KELPA_TESTS_SUPPORT_PRIVATEXSERVER_H

#include <string>
#include <sys/types.h>

namespace kelpa_test {

class PrivateXServer {
public:
    PrivateXServer() = default;
    ~PrivateXServer() { Stop(); }
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    // The display name (":N"), or empty with the reason in strWhy.
    std::string Start(std::string& strWhy);
    void Stop();

private:
    pid_t m_pid = -1;
};

// twm on a display, with a configuration of its own in strFolder: windows
// placed without asking, fonts the bare server has. Its focus follows the
// mouse, as twm's does unless told otherwise.
class PrivateWindowManager {
public:
    PrivateWindowManager() = default;
    ~PrivateWindowManager() { Stop(); }
    PrivateWindowManager(const PrivateWindowManager&) = delete;
    PrivateWindowManager& operator=(const PrivateWindowManager&) = delete;

    // False with the reason in strWhy.
    bool Start(const std::string& strDisplay, const std::string& strFolder,
        std::string& strWhy);
    void Stop();

private:
    pid_t m_pid = -1;
};

}  // namespace kelpa_test

#endif

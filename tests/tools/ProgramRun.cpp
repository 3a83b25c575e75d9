#include "tests/tools/ProgramRun.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

std::vector<std::string> EnvironmentWith(const std::vector<std::string>& more)
{
    auto nameOf = [](const std::string& strEntry) {
        return strEntry.substr(0, strEntry.find('=') + 1);
    };
    std::vector<std::string> environment;
    for (char** p = environ; *p != nullptr; ++p) {
        const std::string strEntry = *p;
        bool bReplaced = false;
        for (const std::string& strMore : more)
            bReplaced = bReplaced || nameOf(strMore) == nameOf(strEntry);
        if (!bReplaced)
            environment.push_back(strEntry);
    }
    environment.insert(environment.end(), more.begin(), more.end());
    return environment;
}

ProgramResult RunProgram(const char* pszProgram,
    const std::vector<std::string>& arguments,
    const std::vector<std::string>* pEnvironment)
{
    std::vector<std::string> strings = {pszProgram};
    strings.insert(strings.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& str : strings)
        argv.push_back(str.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment;
    std::vector<char*> envp;
    if (pEnvironment != nullptr) {
        environment = *pEnvironment;
        for (std::string& str : environment)
            envp.push_back(str.data());
        envp.push_back(nullptr);
    }

    ProgramResult result{-1, {}, {}};
    int outPipe[2];
    int errPipe[2];
    if (pipe2(outPipe, O_CLOEXEC) != 0) {
        ADD_FAILURE() << std::strerror(errno);
        return result;
    }
    if (pipe2(errPipe, O_CLOEXEC) != 0) {
        ADD_FAILURE() << std::strerror(errno);
        close(outPipe[0]);
        close(outPipe[1]);
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
    pid_t pid = 0;
    const int nSpawned = posix_spawnp(&pid, pszProgram, &actions, nullptr,
        argv.data(), pEnvironment != nullptr ? envp.data() : environ);
    posix_spawn_file_actions_destroy(&actions);
    close(outPipe[1]);
    close(errPipe[1]);

    // Both pipes at once, so that a full one never stalls the program.
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    QByteArray* sinks[2] = {&result.out, &result.err};
    int nOpen = nSpawned == 0 ? 2 : 0;
    while (nOpen > 0) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;
            char buffer[4096];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, n);
            } else if (n == 0 || errno != EINTR) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --nOpen;
            }
        }
    }
    for (const pollfd& fd : fds) {
        if (fd.fd >= 0)
            close(fd.fd);
    }
    if (nSpawned != 0) {
        ADD_FAILURE() << "cannot run " << pszProgram << ": "
                      << std::strerror(nSpawned);
        return result;
    }
    int nStatus = 0;
    while (waitpid(pid, &nStatus, 0) < 0 && errno == EINTR) { }
    result.nExitCode = WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
    return result;
}

ProgramResult ExportBytes(const std::vector<std::string>& arguments,
    const std::vector<std::string>* pEnvironment)
{
    return RunProgram(KELPA_EXPORT_PATH, arguments, pEnvironment);
}

ProgramResult Export(const QStringList& arguments)
{
    std::vector<std::string> bytes;
    for (const QString& argument : arguments)
        bytes.push_back(argument.toStdString());
    return ExportBytes(bytes);
}

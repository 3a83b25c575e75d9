// The program on an X server of a test's own, used as a person uses it
// there: a private Xvfb (PrivateXServer.h), twm on it where the test asks,
// the program started as it starts without arguments, and a connection of
// the test's own that plays the user's keyboard and mouse through XTest.
// Xlib stays in the source, so that its macros (None, Bool, True, ...)
// reach no test through this header.
#ifndef KELPA_TESTS_SUPPORT_PROGRAMONXSERVER_H
#define KELPA_TESTS_SUPPORT_PROGRAMONXSERVER_H

#include <QApplication>
#include <QPoint>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "tests/support/PrivateXServer.h"

struct _XDisplay;

namespace kelpa_test {

// The test's own connection to the server. Keys are X key symbols
// (XK_Escape); 0 stands for no modifier.
class XTestUser {
public:
    explicit XTestUser(const std::string& strDisplay);
    ~XTestUser();
    XTestUser(const XTestUser&) = delete;
    XTestUser& operator=(const XTestUser&) = delete;

    // Whether the server answered and takes XTest input.
    bool CanFakeInput() const;

    // Presses and releases the key, with the modifier held if one is given.
    void Type(unsigned long nKey, unsigned long nModifier = 0);
    void MovePointer(int x, int y);

    // Keys go to this window, as when the user has clicked into it.
    void Focus(unsigned long nWindow);
    unsigned long FocusedWindow() const;

    // Where a window's (x, y) is on the screen, as the server has it.
    QPoint OnScreen(unsigned long nWindow, int x, int y) const;
    // Whether a window manager has taken the window into a frame of its own.
    bool IsFramed(unsigned long nWindow) const;

    // The connection itself, for what a test asks the server directly.
    _XDisplay* Display() const { return m_pDisplay; }

private:
    void Key(unsigned long nKey, bool bDown);

    _XDisplay* m_pDisplay;
};

// The program started on a private X server in SetUp, with twm where the
// fixture asks for it, and ended in TearDown; its profile goes to a folder
// of the test's own. Where the server, XTest or twm cannot run, SetUp skips
// the test with the reason.
class ProgramOnXServer : public ::testing::Test {
protected:
    enum class Manager { Nothing, FocusFollowsMouse };

    explicit ProgramOnXServer(Manager manager = Manager::Nothing);

    void SetUp() override;
    void TearDown() override;

    // Null only while SetUp has not made it.
    XTestUser* User() const { return m_pUser.get(); }
    // The main frame's widget, shown on the server.
    QWidget* Frame() const { return m_pFrame; }

private:
    const Manager m_manager;
    PrivateXServer m_server;
    PrivateWindowManager m_windowManager;
    std::unique_ptr<XTestUser> m_pUser;
    QTemporaryDir m_folder;
    std::unique_ptr<QApplication> m_pQtApp;
    QWidget* m_pFrame = nullptr;
};

}  // namespace kelpa_test

#endif

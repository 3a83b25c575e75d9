// afx::OffscreenGui: the GUI layer for a program that draws but shows no
// window (fonts, images, PDF documents), without a display.
//
// The platform is the off-screen one whatever the environment asks for, so
// that neither a display nor a session's own platform is needed. Qt's own
// warnings and notes on the way (a missing runtime folder, say) are not the
// user's business and are dropped; its other critical and fatal messages
// still reach standard error. A user with neither HOME nor XDG_CACHE_HOME
// gets a private folder for fontconfig's cache and Qt's runtime files
// while the session lasts, so that neither speaks nor leaves anything
// behind.
#ifndef KELPA_FRAMEWORK_APP_OFFSCREENGUI_H
#define KELPA_FRAMEWORK_APP_OFFSCREENGUI_H

#include <memory>

namespace afx {

class OffscreenGui {
public:
    // One at a time, and never beside a running program's application.
    explicit OffscreenGui(const char* pszProgramName);
    ~OffscreenGui();
    OffscreenGui(const OffscreenGui&) = delete;
    OffscreenGui& operator=(const OffscreenGui&) = delete;

    // Whether a process may end without destroying the session and leave
    // nothing behind: not while it holds the private folder of a user
    // without a home, which only its end removes.
    bool LeavesNothingBehind() const;

private:
    struct Session;
    std::unique_ptr<Session> m_pSession;
};

}  // namespace afx

#endif

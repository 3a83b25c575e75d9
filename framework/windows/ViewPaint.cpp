#include <QCoreApplication>
#include <QTimer>
#include <cstdlib>

#include "framework/windows/Window_p.h"

namespace afx {

// benchmarks/startup.sh measures the time to the first picture this way.
void ViewPainted()
{
    static bool bDone = false;
    if (bDone)
        return;
    bDone = true;
    const QByteArray value = qgetenv("KELPA_EXIT_AFTER_FIRST_PAINT");
    if (value.isEmpty() || value == "0")
        return;
    // Queued, so that the window system receives the picture first; no
    // teardown is timed.
    QTimer::singleShot(
        0, QCoreApplication::instance(), [] { std::_Exit(EXIT_SUCCESS); });
}

}  // namespace afx

/* How long a program's first menu, or the dialog of that menu's first item,
 * takes to appear: from the key press that asks for it (sent through the
 * XTEST extension, as a keyboard would send it) to the first picture of
 * the new window's whole picture on the X server: the last change to its
 * pixels, read back from the server, before they stay the same for 100 ms.
 * The program must be the only one with a window on the display; the
 * rounds begin once its window shows a picture. Prints one time in
 * milliseconds per round.
 *
 *     cc -O2 -o ui_latency ui_latency.c -lX11 -lXtst
 *     ui_latency menu|dialog ROUNDS [SETUP_TAPS]
 *
 * menu: Alt+I opens the menu, Escape closes it. dialog: Alt+I opens the
 * menu, then T (the time is from T) opens the dialog, Escape cancels it.
 * SETUP_TAPS, when given, is typed into that dialog once and confirmed
 * before the rounds, as a person sets the tap count.
 *
 * step: the tap count stepped from the keyboard. Before the rounds the
 * graph's context menu keeps eight curves (the tap count stepped down by
 * Down between them) and opens the four further views; each round presses
 * Down or Up, in turn, and times it to the last drawing anywhere on the
 * screen before the screen stays unchanged for 100 ms, as the DAMAGE
 * extension reports the server's drawing: the whole new frame, main
 * window and views alike.
 *
 *     cc -O2 -o ui_latency ui_latency.c -lX11 -lXtst -lXdamage
 */
#define _POSIX_C_SOURCE 200809L
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/select.h>
#include <time.h>

enum { kMaxWindows = 256 };

static Display* g_display;
static Window g_main;  /* the program's main window */

/* Windows come and go between a query and the next request about them. */
static int IgnoreError(Display* display, XErrorEvent* error)
{
    (void)display;
    (void)error;
    return 0;
}

static double Now(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static void Pause(long microseconds)
{
    struct timespec t = {microseconds / 1000000, (microseconds % 1000000) * 1000};
    nanosleep(&t, NULL);
}

/* The viewable children of the root window, the top-level windows. */
static int Viewable(Window* windows)
{
    Window root, parent, *children = NULL;
    unsigned int count = 0;
    int found = 0;
    if (!XQueryTree(g_display, DefaultRootWindow(g_display), &root, &parent,
            &children, &count))
        return 0;
    for (unsigned int i = 0; i < count && found < kMaxWindows; i++) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(g_display, children[i], &attributes)
            && attributes.map_state == IsViewable)
            windows[found++] = children[i];
    }
    XFree(children);
    return found;
}

static int Contains(const Window* windows, int count, Window w)
{
    for (int i = 0; i < count; i++) {
        if (windows[i] == w)
            return 1;
    }
    return 0;
}

/* A window that is viewable now and was not in before[]; 0 when none. */
static Window NewWindow(const Window* before, int nBefore)
{
    Window now[kMaxWindows];
    const int nNow = Viewable(now);
    for (int i = 0; i < nNow; i++) {
        if (!Contains(before, nBefore, now[i]))
            return now[i];
    }
    return 0;
}

/* A checksum of the window's pixels, and whether anything but a plain
 * background is on it yet. */
static int Picture(Window w, unsigned long long* pSum)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(g_display, w, &attributes)
        || attributes.map_state != IsViewable || attributes.width < 2
        || attributes.height < 2)
        return 0;
    XImage* image = XGetImage(g_display, w, 0, 0, (unsigned)attributes.width,
        (unsigned)attributes.height, AllPlanes, ZPixmap);
    if (image == NULL)
        return 0;
    const unsigned long first = XGetPixel(image, 0, 0);
    unsigned long long sum = 1469598103934665603ull;
    int painted = 0;
    for (int y = 0; y < attributes.height; y++) {
        for (int x = 0; x < attributes.width; x++) {
            const unsigned long pixel = XGetPixel(image, x, y);
            painted |= pixel != first;
            sum = (sum ^ pixel) * 1099511628211ull;
        }
    }
    XDestroyImage(image);
    *pSum = sum;
    return painted;
}

static int IsPainted(Window w)
{
    unsigned long long sum;
    return Picture(w, &sum);
}

static void KeyWith(KeySym symbol, KeySym modifier)
{
    const KeyCode held = modifier ? XKeysymToKeycode(g_display, modifier) : 0;
    const KeyCode code = XKeysymToKeycode(g_display, symbol);
    if (held)
        XTestFakeKeyEvent(g_display, held, True, CurrentTime);
    XTestFakeKeyEvent(g_display, code, True, CurrentTime);
    XTestFakeKeyEvent(g_display, code, False, CurrentTime);
    if (held)
        XTestFakeKeyEvent(g_display, held, False, CurrentTime);
    XFlush(g_display);
}

static void Key(KeySym symbol, int withAlt)
{
    KeyWith(symbol, withAlt ? XK_Alt_L : 0);
}

/* Waits for a window that was not among before[] to show its whole
 * picture: the time from start of the last change to its pixels before
 * they stayed the same for kSettled ms, or a negative value. */
static const double kSettled = 100.0;

static double WaitForPicture(
    const Window* before, int nBefore, double start, Window* pNew)
{
    Window w = 0;
    double changed = -1.0;
    unsigned long long last = 0;
    while (Now() - start < 5000.0) {
        if (w == 0)
            w = NewWindow(before, nBefore);
        unsigned long long sum = 0;
        if (w != 0 && Picture(w, &sum)) {
            const double now = Now();
            if (changed < 0 || sum != last) {
                changed = now - start;
                last = sum;
            } else if (now - start - changed >= kSettled) {
                *pNew = w;
                return changed;
            }
        }
        Pause(200);
    }
    return -1.0;
}

static int WaitUntilGone(Window w)
{
    const double start = Now();
    while (Now() - start < 5000.0) {
        XWindowAttributes attributes;
        XSync(g_display, False);
        if (!XGetWindowAttributes(g_display, w, &attributes)
            || attributes.map_state != IsViewable)
            return 1;
        Pause(500);
    }
    return 0;
}

/* With no window manager on the display, nothing gives the focus back to
 * the main window once a dialog has gone; the probe does, as one would. */
static void Focus(Window w)
{
    XSetInputFocus(g_display, w, RevertToParent, CurrentTime);
    XSync(g_display, False);
}

/* A click of the first button at a fraction of the window's size; Qt
 * activates a window that is clicked, where the focus alone would not make
 * it take keys without a window manager. */
static void Click(Window w, double fx, double fy, int times)
{
    XWindowAttributes attributes;
    Window child;
    int x = 0, y = 0;
    if (!XGetWindowAttributes(g_display, w, &attributes))
        return;
    XTranslateCoordinates(g_display, w, DefaultRootWindow(g_display),
        (int)(fx * attributes.width), (int)(fy * attributes.height), &x, &y,
        &child);
    XTestFakeMotionEvent(g_display, -1, x, y, CurrentTime);
    for (int i = 0; i < times; i++) {
        XTestFakeButtonEvent(g_display, 1, True, CurrentTime);
        XTestFakeButtonEvent(g_display, 1, False, CurrentTime);
    }
    XSync(g_display, False);
}

/* Opens the menu, or the menu and then its first item's dialog; the time
 * of the last step, or a negative value. */
static double Open(int dialog, Window* pMenu, Window* pDialog)
{
    Window before[kMaxWindows];
    Focus(g_main);
    int nBefore = Viewable(before);
    double start = Now();
    Key(XK_i, 1);
    const double menu = WaitForPicture(before, nBefore, start, pMenu);
    if (!dialog || menu < 0)
        return menu;
    Pause(20000);
    nBefore = Viewable(before);
    start = Now();
    Key(XK_t, 0);
    return WaitForPicture(before, nBefore, start, pDialog);
}

static int SetTaps(const char* taps)
{
    Window menu = 0, dialog = 0;
    if (Open(1, &menu, &dialog) < 0)
        return 0;
    Pause(100000);
    /* Three clicks on the edit, where the dialog's layout puts it, select
     * its text. */
    Click(dialog, 130.0 / 187.0, 26.0 / 84.0, 3);
    Pause(50000);
    for (const char* p = taps; *p != '\0'; p++)
        Key(XK_0 + (*p - '0'), 0);
    Key(XK_Return, 0);
    return WaitUntilGone(dialog);
}

/* The graph's context menu (Shift+F10), then the item of mnemonic; 0 when
 * the menu did not open and close again. */
static int ContextCommand(KeySym mnemonic)
{
    Window before[kMaxWindows], menu = 0;
    Focus(g_main);
    const int nBefore = Viewable(before);
    KeyWith(XK_F10, XK_Shift_L);
    if (WaitForPicture(before, nBefore, Now(), &menu) < 0)
        return 0;
    Key(mnemonic, 0);
    return WaitUntilGone(menu);
}

/* A window that the last command opened, once it shows its picture; it
 * goes to the screen's far side so that the main window stays in view. */
static int AwaitView(const Window* before, int nBefore, int index)
{
    Window view = 0;
    if (WaitForPicture(before, nBefore, Now(), &view) < 0)
        return 0;
    XMoveWindow(g_display, view, 820 + (index % 2) * 40, 40 + index * 220);
    XSync(g_display, False);
    return 1;
}

/* Eight kept curves and the four views, as a student compares them. */
static int PrepareStep(void)
{
    for (int i = 0; i < 8; i++) {
        if (!ContextCommand(XK_k))
            return 0;
        Focus(g_main);
        Key(XK_Down, 0);
        Pause(200000);
    }
    const KeySym views[] = {XK_i, XK_u, XK_z, XK_g};
    for (int i = 0; i < 4; i++) {
        Window before[kMaxWindows];
        const int nBefore = Viewable(before);
        if (!ContextCommand(views[i]) || !AwaitView(before, nBefore, i))
            return 0;
    }
    Focus(g_main);
    return 1;
}

/* The time from pressing key to the last drawing on the screen before it
 * stays still for kSettled ms, or a negative value. */
static double TimeStep(Damage damage, int eventBase, KeySym key)
{
    XEvent event;
    XSync(g_display, False);
    while (XPending(g_display))
        XNextEvent(g_display, &event);
    XDamageSubtract(g_display, damage, None, None);
    const double start = Now();
    Key(key, 0);
    double last = -1.0;
    while (Now() - start < 5000.0) {
        while (XPending(g_display)) {
            XNextEvent(g_display, &event);
            if (event.type == eventBase + XDamageNotify) {
                last = Now() - start;
                XDamageSubtract(g_display, damage, None, None);
            }
        }
        if (last >= 0 && Now() - start - last >= kSettled)
            return last;
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(ConnectionNumber(g_display), &fds);
        struct timeval wait = {0, 1000};
        select(ConnectionNumber(g_display) + 1, &fds, NULL, NULL, &wait);
    }
    return -1.0;
}

static int RunSteps(int rounds)
{
    int eventBase = 0, errorBase = 0;
    if (!XDamageQueryExtension(g_display, &eventBase, &errorBase)) {
        fprintf(stderr, "ui_latency: the X server has no DAMAGE extension\n");
        return 1;
    }
    if (!PrepareStep()) {
        fprintf(stderr, "ui_latency: the curves or the views did not open\n");
        return 1;
    }
    Pause(300000);
    const Damage damage = XDamageCreate(
        g_display, DefaultRootWindow(g_display), XDamageReportNonEmpty);
    for (int round = 0; round < rounds; round++) {
        Focus(g_main);
        Pause(50000);
        const double ms = TimeStep(damage, eventBase, round % 2 ? XK_Up : XK_Down);
        if (ms < 0) {
            fprintf(stderr, "ui_latency: the step drew nothing\n");
            return 1;
        }
        printf("%.3f\n", ms);
        fflush(stdout);
    }
    XDamageDestroy(g_display, damage);
    XCloseDisplay(g_display);
    return 0;
}

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4
        || (strcmp(argv[1], "menu") != 0 && strcmp(argv[1], "dialog") != 0
            && strcmp(argv[1], "step") != 0)) {
        fprintf(stderr, "usage: %s menu|dialog|step ROUNDS [SETUP_TAPS]\n",
            argv[0]);
        return 2;
    }
    const int dialog = strcmp(argv[1], "dialog") == 0;
    const int rounds = atoi(argv[2]);
    g_display = XOpenDisplay(NULL);
    XSetErrorHandler(IgnoreError);
    int event, error, major, minor;
    if (g_display == NULL
        || !XTestQueryExtension(g_display, &event, &error, &major, &minor)) {
        fprintf(stderr, "%s: no X display with the XTEST extension\n", argv[0]);
        return 1;
    }
    /* The program's window, once it shows its first picture. */
    Window windows[kMaxWindows];
    const double start = Now();
    int count = 0;
    while ((count = Viewable(windows)) != 1 || !IsPainted(windows[0])) {
        if (count > 1 || Now() - start > 10000.0) {
            fprintf(stderr, "%s: no window, or more than one\n", argv[0]);
            return 1;
        }
        Pause(10000);
    }
    g_main = windows[0];
    Pause(100000);
    if (argc == 4 && !SetTaps(argv[3])) {
        fprintf(stderr, "%s: the tap count could not be set\n", argv[0]);
        return 1;
    }
    if (strcmp(argv[1], "step") == 0)
        return RunSteps(rounds);
    for (int round = 0; round < rounds; round++) {
        Pause(100000);
        Window menu = 0, shown = 0;
        const double ms = Open(dialog, &menu, &shown);
        if (ms < 0) {
            fprintf(stderr, "%s: nothing appeared\n", argv[0]);
            return 1;
        }
        printf("%.3f\n", ms);
        fflush(stdout);
        if (dialog) {
            Click(shown, 0.02, 0.05, 1);
            Pause(20000);
        }
        Key(XK_Escape, 0);
        if (dialog && !WaitUntilGone(shown)) {
            fprintf(stderr, "%s: the dialog stayed open\n", argv[0]);
            return 1;
        }
        if (!dialog && !WaitUntilGone(menu)) {
            fprintf(stderr, "%s: the menu stayed open\n", argv[0]);
            return 1;
        }
    }
    XCloseDisplay(g_display);
    return 0;
}

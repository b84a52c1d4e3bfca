// The sign-in window on a real X display whose work area leaves out a panel
// along the top of the screen: the window is centred on the whole screen.

#include "forms/login/login_form.h"
#include "tests/gui/gui_wait.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

// Sets the root window's _NET_WORKAREA, as a desktop's panel would, and waits
// until the screen reports it as its available area.
bool setWorkArea(QScreen *screen, const QRect &area)
{
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return false;
    xcb_connection_t *c = x11->connection();
    const char name[] = "_NET_WORKAREA";
    xcb_intern_atom_reply_t *atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
    if (!atom)
        return false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const uint32_t value[4] = {uint32_t(area.x()), uint32_t(area.y()), uint32_t(area.width()),
                               uint32_t(area.height())};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, root, atom->atom, XCB_ATOM_CARDINAL, 32, 4, value);
    std::free(atom);
    xcb_flush(c);
    return waitUntil([&] { return screen->availableGeometry() == area; });
}

TEST(LoginFormOnScreen, CentredOnTheWholeScreenNotItsWorkArea)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QScreen *screen = QGuiApplication::primaryScreen();
    const QRect whole = screen->geometry();
    const QRect workArea = whole.adjusted(0, 160, 0, 0);
    ASSERT_TRUE(setWorkArea(screen, workArea));

    TLoginForm form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QPoint centre = form.frameGeometry().center();
    EXPECT_LE((centre - whole.center()).manhattanLength(), 1)
        << centre.x() << "," << centre.y() << " on a screen of " << whole.width() << "x" << whole.height();
}

} // namespace

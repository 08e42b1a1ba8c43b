#include "platform/qt/desktop_grab.h"

#include "platform/qt/native_window.h"
#include "platform/x11/pixel_layout.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace ss {

namespace {

// The server leaves the fourth byte undefined: the rows arrive opaque in the canvas.
void CopyRows(const uint8_t* rows, int w, int h, Bitmap32& canvas)
{
    for (int y = 0; y < h; ++y)
        CopyPixelsOpaque(canvas.ScanLine(y), reinterpret_cast<const Color32*>(rows) + size_t(y) * size_t(w), size_t(w));
}

// Through shared memory the server writes the pixels once and nothing crosses the socket.
// False where the server cannot share memory with us (a display on another machine).
bool GrabShared(xcb_connection_t* connection, xcb_window_t root, const QRect& area, int w, int h, Bitmap32& canvas)
{
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_shm_id);
    if (!extension || !extension->present)
        return false;
    const int id = shmget(IPC_PRIVATE, size_t(w) * size_t(h) * 4, IPC_CREAT | 0600);
    if (id < 0)
        return false;
    void* memory = shmat(id, nullptr, SHM_RDONLY);
    bool done = false;
    if (memory != reinterpret_cast<void*>(-1)) {
        const xcb_shm_seg_t segment = xcb_generate_id(connection);
        const std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> refused(
            xcb_request_check(connection, xcb_shm_attach_checked(connection, segment, uint32_t(id), 0)), &std::free);
        if (!refused) {
            const xcb_shm_get_image_cookie_t cookie =
                xcb_shm_get_image(connection, root, int16_t(area.left()), int16_t(area.top()), uint16_t(w), uint16_t(h),
                                  ~0u, XCB_IMAGE_FORMAT_Z_PIXMAP, segment, 0);
            const std::unique_ptr<xcb_shm_get_image_reply_t, decltype(&std::free)> reply(
                xcb_shm_get_image_reply(connection, cookie, nullptr), &std::free);
            if (reply) {
                CopyRows(static_cast<const uint8_t*>(memory), w, h, canvas);
                done = true;
            }
            xcb_shm_detach(connection, segment);
            xcb_flush(connection);
        }
        shmdt(memory);
    }
    shmctl(id, IPC_RMID, nullptr);
    return done;
}

// The area of the default root window read straight into the canvas: one copy, where Qt's
// screen grab goes through a pixmap and several conversions. False when the server's pixels
// or screens are laid out otherwise.
bool GrabRootArea(const QRect& area, Bitmap32& canvas, QSize& grabbed)
{
    xcb_connection_t* connection = X11Connection();
    if (!connection)
        return false;
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(setup).data;
    if (!screen || !SpeaksOurPixels(setup, screen->root_depth, screen->root_visual))
        return false;
    if (area.left() < 0 || area.top() < 0 || area.right() >= screen->width_in_pixels ||
        area.bottom() >= screen->height_in_pixels)
        return false;
    const int w = std::min(area.width(), canvas.Width());
    const int h = std::min(area.height(), canvas.Height());
    if (w <= 0 || h <= 0)
        return true;
    if (!GrabShared(connection, screen->root, area, w, h, canvas)) {
        const xcb_get_image_cookie_t cookie =
            xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, int16_t(area.left()),
                          int16_t(area.top()), uint16_t(w), uint16_t(h), ~0u);
        const std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> reply(
            xcb_get_image_reply(connection, cookie, nullptr), &std::free);
        if (!reply || xcb_get_image_data_length(reply.get()) < w * h * 4)
            return false;
        CopyRows(xcb_get_image_data(reply.get()), w, h, canvas);
    }
    grabbed = QSize(w, h);
    return true;
}

QSize GrabThroughQt(QScreen* screen, Bitmap32& canvas)
{
    const QImage shot = screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    const int w = std::min(shot.width(), canvas.Width());
    const int h = std::min(shot.height(), canvas.Height());
    for (int y = 0; y < h; ++y)
        CopyPixelsOpaque(canvas.ScanLine(y), reinterpret_cast<const Color32*>(shot.constScanLine(y)), size_t(w));
    return QSize(std::max(w, 0), std::max(h, 0));
}

}  // namespace

void GrabScreen(QScreen* screen, Bitmap32& canvas)
{
    QSize grabbed;
    if (screen && QGuiApplication::platformName() == QLatin1String("xcb")) {
        // Further X screens of a multi-screen display have roots of their own: Qt finds them.
        if (screen != QGuiApplication::primaryScreen() || !GrabRootArea(screen->geometry(), canvas, grabbed))
            grabbed = GrabThroughQt(screen, canvas);
    }
    // What the screen could not give is black.
    canvas.FillRect({grabbed.width(), 0, canvas.Width(), grabbed.height()}, 0xFF000000);
    canvas.FillRect({0, grabbed.height(), canvas.Width(), canvas.Height()}, 0xFF000000);
}

}  // namespace ss

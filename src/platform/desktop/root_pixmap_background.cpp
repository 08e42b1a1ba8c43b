/*
 * Sets a bare X session's background. It decodes the picture, composes it on a black frame of the
 * root window's size, uploads that into a new pixmap, and makes the pixmap the root window's
 * background and the value of two root properties. The connection keeps its resources after
 * closing, so the pixmap outlives the call. A pixmap an earlier setter left in both properties is
 * freed first by killing its client.
 */
#include "platform/desktop/root_pixmap_background.h"

#include "package/file_io.h"
#include "render/decode/picture_decoder.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

namespace ss {

namespace {

struct Disconnect {
    void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
};
using Connection = std::unique_ptr<xcb_connection_t, Disconnect>;

template <typename Reply>
std::unique_ptr<Reply, decltype(&std::free)> Owned(Reply* reply)
{
    return {reply, &std::free};
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name)
{
    // A failed request gives a null reply and so XCB_ATOM_NONE; xcb allocates replies with malloc,
    // hence free.
    auto reply = Owned(xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

std::optional<xcb_pixmap_t> PixmapProperty(xcb_connection_t* c, xcb_window_t root, xcb_atom_t atom)
{
    auto reply = Owned(xcb_get_property_reply(c, xcb_get_property(c, 0, root, atom, XCB_ATOM_PIXMAP, 0, 1), nullptr));
    // Only one 32-bit value counts: a missing property, another type or a different length gives
    // none.
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 4)
        return std::nullopt;
    return *static_cast<const xcb_pixmap_t*>(xcb_get_property_value(reply.get()));
}

// Bits per pixel of the server's pixmaps of this depth.
int BitsPerPixel(xcb_connection_t* c, uint8_t depth)
{
    const xcb_setup_t* setup = xcb_get_setup(c);
    for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it))
        if (it.data->depth == depth)
            return it.data->bits_per_pixel;
    // Returns 0 when no format has this depth, which Set refuses like any size but 32.
    return 0;
}

// The picture on black at the root window's size, as the desktop lays it out.
Bitmap32 Compose(const Bitmap32& picture, int width, int height, WallpaperPlacement placement)
{
    Bitmap32 root(width, height);
    root.Clear(0xFF000000);
    Bitmap32 source;
    source.Assign(picture);
    source.Mode = DrawMode::Blend;
    if (placement == WallpaperPlacement::Stretched) {
        source.Filter = StretchFilter::Linear;
        source.DrawTo(root, root.BoundsRect());
    } else {
        // A wider picture gets a negative offset: 2000 pixels on a 1920-wide root start at x =
        // -40, which centres it.
        source.DrawTo(root, (width - picture.Width()) / 2, (height - picture.Height()) / 2);
    }
    root.ForceAlpha(255);
    return root;
}

std::string ReadFile(const std::filesystem::path& file)
{
    InputFile in(file.string());
    std::string bytes(size_t(in.Size()), '\0');
    in.Read(bytes.data(), bytes.size());
    return bytes;
}

}  // namespace

std::string RootPixmapBackground::Set(const std::filesystem::path& file, WallpaperPlacement placement)
{
    std::string bytes;
    try {
        bytes = ReadFile(file);
    } catch (const std::exception& e) {
        return e.what();
    }
    DecodeResult picture =
        DecodePicture({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, file.extension().string());
    if (!picture)
        return "the wallpaper file cannot be read: " + picture.Error();

    Connection connection(xcb_connect(display_.c_str(), nullptr));
    xcb_connection_t* c = connection.get();
    if (xcb_connection_has_error(c))
        return "no X server at " + display_;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t root = screen->root;
    // Only 32-bit pixels of depth 24 or more match the 0xAARRGGBB words of Bitmap32 sent below; a
    // 16-bit root is refused.
    if (BitsPerPixel(c, screen->root_depth) != 32 || screen->root_depth < 24)
        return "a root window of depth " + std::to_string(screen->root_depth) + " is not supported";
    const int width = screen->width_in_pixels, height = screen->height_in_pixels;
    Bitmap32 frame;
    try {
        frame = Compose(picture->Picture, width, height, placement);
    } catch (const std::exception& e) {
        return e.what();
    }

    // The pixmap an earlier setter left behind is freed with the connection that kept it.
    const xcb_atom_t rootPmap = Atom(c, "_XROOTPMAP_ID"), esetroot = Atom(c, "ESETROOT_PMAP_ID");
    const std::optional<xcb_pixmap_t> old = PixmapProperty(c, root, rootPmap);
    // Killing only when both properties name the same pixmap, as this code leaves them, frees one
    // retained by an earlier run instead of keeping one per call.
    if (old && old == PixmapProperty(c, root, esetroot))
        xcb_kill_client(c, *old);

    const xcb_pixmap_t pixmap = xcb_generate_id(c);
    xcb_create_pixmap(c, screen->root_depth, pixmap, root, uint16_t(width), uint16_t(height));
    const xcb_gcontext_t gc = xcb_generate_id(c);
    xcb_create_gc(c, gc, pixmap, 0, nullptr);
    // 0xAARRGGBB words are the server's 32-bit pixels on a little-endian machine; rows go in
    // pieces that fit one request.
    const size_t maxBytes = size_t(xcb_get_maximum_request_length(c)) * 4 - 64;
    // At least one row even if a single row exceeds the limit.
    const int rowsPerRequest = std::max(1, int(maxBytes / (size_t(width) * 4)));
    for (int y = 0; y < height; y += rowsPerRequest) {
        const int rows = std::min(rowsPerRequest, height - y);
        xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc, uint16_t(width), uint16_t(rows), 0, int16_t(y), 0,
                      screen->root_depth, uint32_t(size_t(width) * 4 * size_t(rows)),
                      reinterpret_cast<const uint8_t*>(frame.ScanLine(y)));
    }
    xcb_free_gc(c, gc);
    xcb_change_window_attributes(c, root, XCB_CW_BACK_PIXMAP, &pixmap);
    // Zero width and height clear the whole window, so it repaints with the new background now.
    xcb_clear_area(c, 0, root, 0, 0, 0, 0);
    for (const xcb_atom_t atom : {rootPmap, esetroot})
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, root, atom, XCB_ATOM_PIXMAP, 32, 1, &pixmap);
    // Without this the server would free the pixmap when the connection closes at return, and the
    // background would go with it.
    xcb_set_close_down_mode(c, XCB_CLOSE_DOWN_RETAIN_PERMANENT);
    // A round trip: every request above has been carried out once the server answers.
    const std::optional<xcb_pixmap_t> shown = PixmapProperty(c, root, rootPmap);
    if (xcb_connection_has_error(c) || shown != pixmap)
        return "the X server did not take the root window's picture";
    return {};
}

}  // namespace ss

#include "platform/qt/SharedScreen.h"

#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <QGuiApplication>
#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {
constexpr uint8_t Depth = 24;  // the only screen depth whose pixels are RGB32 as they lie

// The screen's own connection to the application's X server. The screen's questions are
// answered on it, where only the main thread reads: on the toolkit's connection each answer
// woke the toolkit's reader thread once a frame. It closes with the screen and the last picture.
struct TLink {
  xcb_connection_t* C = xcb_connect(nullptr, nullptr);
  TLink() = default;
  TLink(const TLink&) = delete;
  TLink& operator=(const TLink&) = delete;
  ~TLink() { xcb_disconnect(C); }
};

// One shared segment under a picture; lives until the picture's last copy goes.
struct TSegment {
  std::shared_ptr<TLink> Link;
  xcb_shm_seg_t Id;
  uchar* Pixels;
};
std::vector<TSegment*> Segments;  // every segment a picture lies in now

// The application's X connection; null where it runs on another platform.
xcb_connection_t* ApplicationConnection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

// Frees a segment when its picture goes, and the server's hold on it (which also goes with
// the connection).
void ReleaseSegment(void* info) {
  auto* segment = static_cast<TSegment*>(info);
  Segments.erase(std::find(Segments.begin(), Segments.end(), segment));
  xcb_shm_detach(segment->Link->C, segment->Id);
  xcb_flush(segment->Link->C);
  shmdt(segment->Pixels);
  delete segment;
}

// Whether a pixmap made on `ours` is one that `toolkit` sees too: then both are connected to
// one server (DISPLAY may name another than the toolkit's -display).
bool SameServer(xcb_connection_t* ours, xcb_connection_t* toolkit) {
  constexpr uint16_t MarkWidth = 23, MarkHeight = 7;  // a size no other pixmap is likely to have
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(ours)).data;
  if (!screen) return false;
  const xcb_pixmap_t mark = xcb_generate_id(ours);
  xcb_generic_error_t* error = xcb_request_check(
      ours, xcb_create_pixmap_checked(ours, 1, mark, screen->root, MarkWidth, MarkHeight));
  if (error) {
    std::free(error);
    return false;
  }
  xcb_get_geometry_reply_t* seen =
      xcb_get_geometry_reply(toolkit, xcb_get_geometry(toolkit, mark), nullptr);
  const bool same = seen && seen->width == MarkWidth && seen->height == MarkHeight;
  std::free(seen);
  xcb_free_pixmap(ours, mark);
  return same;
}

// A connection of our own to the server the toolkit shows on; null when none opens.
std::shared_ptr<TLink> OpenBeside(xcb_connection_t* toolkit) {
  auto link = std::make_shared<TLink>();
  if (xcb_connection_has_error(link->C) || !SameServer(link->C, toolkit)) return nullptr;
  return link;
}

// Whether the screen keeps a pixel as four bytes B, G, R, unused: an RGB32 pixel in memory.
bool PixelsAreRgb32(const xcb_setup_t* setup, const xcb_screen_t* screen) {
  if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST || screen->root_depth != Depth)
    return false;
  bool format = false;
  for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
    if (f.data->depth == Depth) format = f.data->bits_per_pixel == 32 && f.data->scanline_pad == 32;
  bool visual = false;
  for (auto d = xcb_screen_allowed_depths_iterator(screen); d.rem; xcb_depth_next(&d))
    for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
      if (v.data->visual_id == screen->root_visual)
        visual = v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR && v.data->red_mask == 0xFF0000 &&
                 v.data->green_mask == 0xFF00 && v.data->blue_mask == 0xFF;
  return format && visual;
}
}  // namespace

QImage BlackImage(const QSize& size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::black);
  return image;
}

struct TSharedScreen::TConnection {
  std::shared_ptr<TLink> Link;
  xcb_connection_t* C;        // the link's
  xcb_connection_t* Toolkit;  // the application's
  xcb_window_t Root;
  xcb_gcontext_t Gc = 0;    // no exposure events
  xcb_window_t Window = 0;  // the window last checked for depth
  bool WindowFits = false;
  xcb_get_input_focus_cookie_t Read{};  // a question asked after the last puts
  bool Reading = false;                 // its answer has not been taken yet
};

std::unique_ptr<TSharedScreen> TSharedScreen::Open() {
  if (const char* shm = std::getenv("ORBAFULM_SHM"); shm && std::string_view(shm) == "0")
    return nullptr;  // the toolkit's path alone, to compare with
  xcb_connection_t* toolkit = ApplicationConnection();
  if (!toolkit) return nullptr;
  std::shared_ptr<TLink> link = OpenBeside(toolkit);
  if (!link) return nullptr;
  xcb_connection_t* c = link->C;
  const xcb_query_extension_reply_t* shm = xcb_get_extension_data(c, &xcb_shm_id);
  if (!shm || !shm->present) return nullptr;
  const xcb_setup_t* setup = xcb_get_setup(c);
  const xcb_screen_t* screen = xcb_setup_roots_iterator(setup).data;  // Qt's one X screen
  if (!screen || !PixelsAreRgb32(setup, screen)) return nullptr;
  auto x = std::make_unique<TConnection>(TConnection{link, c, toolkit, screen->root});
  x->Gc = xcb_generate_id(c);
  const uint32_t noExposures = 0;
  xcb_create_gc(c, x->Gc, screen->root, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
  return std::unique_ptr<TSharedScreen>(new TSharedScreen(std::move(x)));
}

TSharedScreen::TSharedScreen(std::unique_ptr<TConnection> connection) : x_(std::move(connection)) {}

TSharedScreen::~TSharedScreen() {
  if (x_->Reading) xcb_discard_reply(x_->C, x_->Read.sequence);
  xcb_free_gc(x_->C, x_->Gc);
  xcb_flush(x_->C);
}

// The segment is marked for removal as soon as the server holds it, so that it goes with the
// process whatever happens; the one round trip is the server's answer to the attach.
QImage TSharedScreen::NewImage(const QSize& size) {
  QImage plain = BlackImage(size);
  const qsizetype stride = qsizetype{size.width()} * 4;
  if (size.isEmpty()) return plain;
  const int id = shmget(IPC_PRIVATE, static_cast<size_t>(stride) * size.height(), IPC_CREAT | 0600);
  if (id < 0) return plain;
  void* pixels = shmat(id, nullptr, 0);
  if (pixels == reinterpret_cast<void*>(-1)) {
    shmctl(id, IPC_RMID, nullptr);
    return plain;
  }
  auto* segment = new TSegment{x_->Link, xcb_generate_id(x_->C), static_cast<uchar*>(pixels)};
  xcb_generic_error_t* error =
      xcb_request_check(x_->C, xcb_shm_attach_checked(x_->C, segment->Id, id, 1));
  shmctl(id, IPC_RMID, nullptr);
  if (error) {
    std::free(error);
    shmdt(pixels);
    delete segment;
    return plain;
  }
  Segments.push_back(segment);
  QImage image(segment->Pixels, size.width(), size.height(), stride, QImage::Format_RGB32,
               ReleaseSegment, segment);
  image.fill(Qt::black);
  return image;
}

// A window is checked once for the screen's depth (a round trip), when it first comes.
bool TSharedScreen::Bind(uintptr_t window) {
  if (window == x_->Window) return x_->WindowFits;
  x_->Window = static_cast<xcb_window_t>(window);
  xcb_get_geometry_reply_t* geometry =
      xcb_get_geometry_reply(x_->C, xcb_get_geometry(x_->C, x_->Window), nullptr);
  x_->WindowFits = geometry && geometry->depth == Depth;
  std::free(geometry);
  return x_->WindowFits;
}

bool TSharedScreen::Put(const QImage& image, const QRect& from, uintptr_t window,
                        const QPoint& to) {
  const auto segment = std::find_if(Segments.begin(), Segments.end(), [&](const TSegment* s) {
    return s->Pixels == image.constBits();
  });
  if (segment == Segments.end() || image.bytesPerLine() != qsizetype{image.width()} * 4 ||
      !Bind(window))
    return false;
  const QRect r = from & image.rect();
  if (r.isEmpty()) return true;
  xcb_shm_put_image(x_->C, x_->Window, x_->Gc, static_cast<uint16_t>(image.width()),
                    static_cast<uint16_t>(image.height()), static_cast<uint16_t>(r.x()),
                    static_cast<uint16_t>(r.y()), static_cast<uint16_t>(r.width()),
                    static_cast<uint16_t>(r.height()),
                    static_cast<int16_t>(to.x() + r.x() - from.x()),
                    static_cast<int16_t>(to.y() + r.y() - from.y()), Depth,
                    XCB_IMAGE_FORMAT_Z_PIXMAP, 0, (*segment)->Id, 0);
  return true;
}

// The server carries out one connection's requests in order and takes a put's pixels as it
// carries it out: once it answers a question asked after the puts, it has read them all.
void TSharedScreen::Flush() {
  if (x_->Reading) xcb_discard_reply(x_->C, x_->Read.sequence);
  x_->Read = xcb_get_input_focus(x_->C);
  x_->Reading = true;
  xcb_flush(x_->C);
}

// The answer has mostly come by the next frame: one read takes it, with the errors of puts to a
// window that went meanwhile, which need no answer.
void TSharedScreen::WaitUntilRead() {
  if (!x_->Reading) return;
  x_->Reading = false;
  std::free(xcb_poll_for_event(x_->C));
  while (xcb_generic_event_t* e = xcb_poll_for_queued_event(x_->C)) std::free(e);
  void* answer = nullptr;
  if (!xcb_poll_for_reply(x_->C, x_->Read.sequence, &answer, nullptr))
    answer = xcb_get_input_focus_reply(x_->C, x_->Read, nullptr);
  std::free(answer);
}

void TSharedScreen::AfterToolkit() {
  std::free(xcb_get_input_focus_reply(x_->Toolkit, xcb_get_input_focus(x_->Toolkit), nullptr));
}

// orvik-icon: renders the application icon's SVG to a square PNG of the given size, for the
// icon theme's fixed-size folders.
//
//     orvik-icon ICON.svg SIZE OUT.png
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// Checks the arguments, loads the SVG, draws it scaled into a square ARGB surface and writes that
// as a PNG. Wrong usage returns 2, and a failure to load, draw or write returns 1.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: orvik-icon ICON.svg SIZE OUT.png\n");
    return 2;
  }
  const int size = std::atoi(argv[2]);
  // atoi gives 0 for text that is no number, so the lower bound turns that away too.
  if (size < 16 || size > 1024) {
    std::fprintf(stderr, "orvik-icon: size %s is not between 16 and 1024\n", argv[2]);
    return 2;
  }
  GError* err = nullptr;
  RsvgHandle* svg = rsvg_handle_new_from_file(argv[1], &err);
  if (!svg) {
    std::fprintf(stderr, "orvik-icon: %s: %s\n", argv[1], err ? err->message : "cannot be read");
    if (err) g_error_free(err);
    return 1;
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(surface);
  // The viewport covers the whole surface, so the drawing is fitted to the size asked for,
  // whatever the SVG's own size.
  const RsvgRectangle viewport{0, 0, static_cast<double>(size), static_cast<double>(size)};
  const bool drawn = rsvg_handle_render_document(svg, cr, &viewport, &err);
  cairo_destroy(cr);
  int status = 0;
  if (!drawn) {
    std::fprintf(stderr, "orvik-icon: %s: %s\n", argv[1], err ? err->message : "cannot be drawn");
    status = 1;
  } else if (cairo_surface_write_to_png(surface, argv[3]) != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "orvik-icon: %s cannot be written\n", argv[3]);
    status = 1;
  }
  // Reached on success and failure alike, so the error, surface and handle are released on each
  // path from here.
  if (err) g_error_free(err);
  cairo_surface_destroy(surface);
  g_object_unref(svg);
  return status;
}

// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

// Prints what the screen shows over an X window: its pixels counted as light (background), ink
// (text and lines) and pure black. They are read from the root window with one plain GetImage,
// as the screen shows them; `xwd -root` would show a dialog over its parent black
// (docs/testing.md).
//   screen_pixels WINDOW_ID

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

struct Counts {
    long pixels = 0;
    long light = 0;
    long ink = 0;
    long black = 0;
};

int channel(unsigned long pixel, unsigned long mask) {
    const auto value = (pixel & mask) >> std::countr_zero(mask);
    const auto top = mask >> std::countr_zero(mask);
    return static_cast<int>(value * 255 / top);
}

Counts count(XImage& image, const Visual& visual) {
    Counts counts;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const unsigned long pixel = XGetPixel(&image, x, y);
            const int r = channel(pixel, visual.red_mask);
            const int g = channel(pixel, visual.green_mask);
            const int b = channel(pixel, visual.blue_mask);
            ++counts.pixels;
            counts.light += std::min({r, g, b}) >= 200;
            counts.ink += std::max({r, g, b}) < 128;
            counts.black += r == 0 && g == 0 && b == 0;
        }
    }
    return counts;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s WINDOW_ID\n", argv[0]);
        return 2;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    const std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
    if (!display) {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display.get(), window, &attributes)) {
        return 1;
    }
    const Window root = attributes.root;
    int x = 0;
    int y = 0;
    Window child = 0;
    XTranslateCoordinates(display.get(), window, root, 0, 0, &x, &y, &child);
    const int screenWidth = WidthOfScreen(attributes.screen);
    const int screenHeight = HeightOfScreen(attributes.screen);
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    const int width = std::min(x + attributes.width, screenWidth) - left;
    const int height = std::min(y + attributes.height, screenHeight) - top;
    if (width <= 0 || height <= 0) {
        std::fprintf(stderr, "the window is off the screen\n");
        return 1;
    }
    // XDestroyImage is a macro.
    const auto destroy = [](XImage* i) {
        XDestroyImage(i);
    };
    const std::unique_ptr<XImage, decltype(destroy)> image(
        XGetImage(display.get(), root, left, top, static_cast<unsigned>(width),
                  static_cast<unsigned>(height), AllPlanes, ZPixmap),
        destroy);
    if (!image) {
        return 1;
    }
    const Counts c = count(*image, *DefaultVisualOfScreen(attributes.screen));
    std::printf("pixels %ld light %ld ink %ld black %ld\n", c.pixels, c.light, c.ink, c.black);
    return 0;
}

# SPDX-FileCopyrightText: 2026 The Zorvat developers
# SPDX-License-Identifier: MIT
"""The miss message as KWin shows it, natively on Wayland or through Xwayland.

Starts the program, presses Start through AT-SPI and leaves the paddle still, so that the ball is
missed. While the message is open, KWin must know it as the game window's dialog (its transient
parent, which a Wayland client gives with xdg_toplevel.set_parent), show it over the game window
(the whole message inside the game window's frame, and stacked above it), and offer no maximise
on the fixed-size game window (KWin decides that from the window's size: its maximizable).
Runs inside at_spi_session.sh kwin.
    kwin_miss_message.py wayland|xcb PROGRAM [SCREENSHOT]

Window positions are KWin's own: no Wayland client may learn where its windows are, and AT-SPI
puts every window at (0, 0) there. A KWin script, loaded through KWin's D-Bus scripting interface
(org.kde.kwin.Scripting), prints each window's caption, process, frame geometry, transient
parent, stacking and maximizable as one line of JSON, which KWin writes to its log. The
screenshot, where asked for, is KWin's picture of the workspace (org.kde.KWin.ScreenShot2).
"""

import json
import os
import subprocess
import sys
import threading
import time
import uuid

from screen_reader import WINDOW_CAPTION, Failure, application_of, checked, find, press, wait_until

import pyatspi
from gi.repository import Gio, GLib

MESSAGE_CAPTION = "Zorvat"
KWIN = "org.kde.KWin"

# Printed as one line that starts with a mark of its own run; KWin prefixes it with "js: ".
# KWin 6 names the list of the windows it manages windowList; KWin 5 named it clientList.
WINDOWS_SCRIPT = """
const box = r => [r.x, r.y, r.width, r.height];
const windows = typeof workspace.windowList === "function" ? workspace.windowList()
                                                           : workspace.clientList();
print("%(mark)s " + JSON.stringify(windows.map(w => ({
    caption: w.caption, pid: w.pid, frame: box(w.frameGeometry),
    transientFor: w.transientFor ? w.transientFor.internalId.toString() : null,
    id: w.internalId.toString(), stacking: w.stackingOrder, maximizable: w.maximizable,
}))));
"""


def session_bus():
    return Gio.bus_get_sync(Gio.BusType.SESSION, None)


def kwin_windows(bus, scratch):
    """Every window KWin manages, as its script reports them."""
    mark = f"zorvat-windows-{uuid.uuid4().hex}"
    path = os.path.join(scratch, f"{mark}.js")
    with open(path, "w", encoding="utf-8") as script:
        script.write(WINDOWS_SCRIPT % {"mark": mark})
    scripting = ("/Scripting", "org.kde.kwin.Scripting")
    call = lambda method, args, reply=None: bus.call_sync(
        KWIN, *scripting, method, args, reply, Gio.DBusCallFlags.NONE, 5000, None)
    call("loadScript", GLib.Variant("(ss)", (path, mark)), GLib.VariantType("(i)"))
    try:
        call("start", None)
        line = wait_until("KWin's script to report the windows",
                          lambda: logged_line(mark), 5)
    finally:
        call("unloadScript", GLib.Variant("(s)", (mark,)), GLib.VariantType("(b)"))
        os.remove(path)
    return json.loads(line)


def logged_line(mark):
    with open(os.environ["ZORVAT_KWIN_LOG"], encoding="utf-8", errors="replace") as log:
        for line in log:
            _, found, rest = line.partition(f"{mark} ")
            if found:
                return rest
    return None


def window(windows, pid, caption):
    return next((w for w in windows if w["pid"] == pid and w["caption"] == caption), None)


def contains(outer, inner):
    ox, oy, ow, oh = outer
    ix, iy, iw, ih = inner
    return ox <= ix and oy <= iy and ix + iw <= ox + ow and iy + ih <= oy + oh


def check_placement(game, box):
    print(f"game window: frame {game['frame']}, maximizable {game['maximizable']}")
    print(f"message: frame {box['frame']}, transient for {box['transientFor']}, "
          f"stacked {box['stacking']} over the game's {game['stacking']}")
    faults = []
    if box["transientFor"] != game["id"]:
        faults.append("KWin does not know the message as the game window's dialog")
    if not contains(game["frame"], box["frame"]):
        faults.append("the message does not lie over the game window")
    if box["stacking"] <= game["stacking"]:
        faults.append("the message is stacked below the game window")
    if game["maximizable"]:
        faults.append("KWin offers to maximise the fixed-size game window")
    if faults:
        raise Failure("; ".join(faults))


def save_screenshot(bus, path):
    """The workspace as KWin shows it, as PNG (ImageMagick converts KWin's raw pixels)."""
    read_end, write_end = os.pipe()
    pixels = bytearray()
    reader = threading.Thread(target=lambda: pixels.extend(read_all(read_end)))
    reader.start()
    fds = Gio.UnixFDList.new()
    handle = fds.append(write_end)
    os.close(write_end)
    try:
        reply, _ = bus.call_with_unix_fd_list_sync(
            KWIN, "/org/kde/KWin/ScreenShot2", "org.kde.KWin.ScreenShot2", "CaptureWorkspace",
            GLib.Variant("(a{sv}h)", ({}, handle)), GLib.VariantType("(a{sv})"),
            Gio.DBusCallFlags.NONE, 10000, fds, None)
    finally:
        del fds  # our copy of the write end: the picture ends where KWin closes its own
        reader.join(10)
    meta = reply.unpack()[0]
    width, height, stride = meta["width"], meta["height"], meta["stride"]
    rows = b"".join(pixels[y * stride:y * stride + 4 * width] for y in range(height))
    # QImage's 32-bit formats, in memory on a little-endian machine: blue, green, red, alpha.
    subprocess.run(["convert", "-size", f"{width}x{height}", "-depth", "8", "bgra:-", path],
                   input=rows, check=True)
    print(f"the screen as KWin shows it: {path}")


def read_all(fd):
    with os.fdopen(fd, "rb") as pipe:
        return pipe.read()


def main():
    platform, program = sys.argv[1], sys.argv[2]
    screenshot = sys.argv[3] if len(sys.argv) > 3 else None
    scratch = os.path.dirname(os.environ["ZORVAT_KWIN_LOG"])
    bus = session_bus()
    env = dict(os.environ, QT_QPA_PLATFORM=platform)
    process = subprocess.Popen([program], env=env)

    def check():
        app = wait_until("the program on the accessibility bus",
                         lambda: application_of(process.pid))
        frame = wait_until("the game window", lambda: find(app, pyatspi.ROLE_FRAME, WINDOW_CAPTION))
        start = wait_until("the Start button", lambda: find(frame, pyatspi.ROLE_PUSH_BUTTON, "Start"))
        press(start)
        print("Start pressed; the paddle stays where it is")

        def both_shown():
            windows = kwin_windows(bus, scratch)
            game = window(windows, process.pid, WINDOW_CAPTION)
            box = window(windows, process.pid, MESSAGE_CAPTION)
            return (game, box) if game and box else None

        game, box = wait_until("the miss message on KWin", both_shown, 30)
        # KWin places a window as it maps it; give the place a moment to stand.
        time.sleep(0.5)
        game, box = both_shown() or (game, box)
        if screenshot:
            try:
                save_screenshot(bus, screenshot)
            except (GLib.Error, OSError, subprocess.CalledProcessError) as error:
                print(f"no screenshot: {error}")
        check_placement(game, box)
        print("KWin shows the message as the game window's dialog, over it, and offers no maximise")

    return checked(process, check)


if __name__ == "__main__":
    sys.exit(main())

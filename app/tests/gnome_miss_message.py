#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Zorvat developers
# SPDX-License-Identifier: MIT
"""The game natively on GNOME's compositor (run by gnome_session.sh): the miss message shows over
the game window with its title whole, and the fixed-size window's maximise does nothing.

Wayland gives a client no window positions, and AT-SPI reports every window at (0,0) there, so
the positions are read from what the compositor shows. The shell's screenshot interface takes a
picture of the whole screen and one of the focused window; each window's picture is found,
pixel for pixel, in the screen's picture. The interface answers only a few bus names, among
them GNOME's screenshot tool's, which this test owns on its private session bus. Keys and
pointer come from mutter's remote desktop interface. Qt 6.8's title bar on GNOME reads its
buttons and title font from the desktop portal, which the test stands in for on that bus.

  gnome_miss_message.py PROGRAM [SHOTS_DIR]
"""

import collections
import os
import re
import subprocess
import sys
import tempfile
import threading
import time

from gi.repository import Gio, GLib

try:
    from PIL import Image
except ImportError:
    print("python3-pil is not installed")
    sys.exit(77)

# Qt's own title bars, in pixels of a window's picture, which is the window's whole surface:
#   court: where the window's client area starts, inside the frame;
#   bar: the rows of the bar; side: the frame's width at the sides and the bottom;
#   maximise: the maximise button's middle, from the picture's right end and its top;
#   title_clip: where the title is clipped, from the picture's left and right ends;
#   title_centre: the title's middle, right of the picture's.
TitleBar = collections.namedtuple(
    "TitleBar", "name court bar side maximise title_clip title_centre")

# The desktop's title bar settings, as GNOME's portal gives them to Qt 6.8's adwaita title bar.
# All three buttons on the right, a layout GNOME's settings offer: maximise has a button, and the
# title the least room. The title font is GNOME's own, which is bold.
BUTTON_LAYOUT = "appmenu:minimize,maximize,close"
TITLEBAR_FONT = "Cantarell Bold 11"

# window/title_bar_fit.h names the same sizes.
TITLE_BARS = [
    # bradient, Qt's own bar in Qt 6.4, and in Qt 6.8 outside GNOME: 30 pixels high and 3 at
    # each side. Its close, maximise and minimise buttons are 18 pixels wide, 5 apart and 8 from
    # the right end. The title is clipped 5 pixels before the minimise button and after the
    # window icon (22 pixels, 8 from the left).
    TitleBar("bradient", court=(3, 30), bar=(0, 30), side=3, maximise=(8 + 18 + 5 + 18 // 2, 15),
             title_clip=(3 + 5 + 22 + 5, 8 + 3 * 18 + 2 * 5 + 5), title_centre=0),
    # adwaita, Qt 6.8's bar on GNOME: 10 pixels of room for a shadow round a 1-pixel border and
    # a 38-pixel bar. Its buttons, 24 pixels wide, lie each 12 pixels further in from the
    # shadow's room, in BUTTON_LAYOUT's order. The title is clipped at the border and 8 pixels
    # before the minimise button. It is centred in a box as wide as the picture that starts at
    # the border's inside.
    TitleBar("adwaita", court=(11, 49), bar=(11, 49), side=11,
             maximise=(10 + 2 * (24 + 12) - 24 // 2, (49 + 11) // 2),
             title_clip=(11, 10 + 3 * (24 + 12) + 8), title_centre=11),
]

# A modal marking as libwayland's debug log shows the program's requests: GNOME's own, which the
# program sends, and the standard one, which Qt 6.8 sends itself.
# libwayland 1.21 names an object interface@id, 1.23 interface#id.
MODAL_MARKING = re.compile(r" -> (gtk_surface1|xdg_dialog_v1)[@#]\d+\.set_modal\(\)")
MODAL_PROTOCOLS = re.compile(r"gtk_shell1|gtk_surface1|xdg_wm_dialog_v1|xdg_dialog_v1")
# The program's maximise requests, and the compositor's configure that answers them.
MAXIMISE = re.compile(r" -> xdg_toplevel[@#]\d+\.(set|unset)_maximized\(\)")
CONFIGURE = re.compile(r"\] (\{[^}]*\} )?xdg_toplevel[@#]\d+\.configure\(")
# A surface's frame callbacks, asked for with each commit, and the compositor's answers.
FRAME_OR_DESTROY = re.compile(
    r" -> wl_surface[@#](\d+)\.(?:frame\(new id wl_callback[@#](\d+)\)|(destroy)\(\))")
FRAME_DONE = re.compile(r"\] (\{[^}]*\} )?wl_callback[@#](\d+)\.done\(")

KEY_SHIFT, KEY_ESCAPE, KEY_SPACE, KEY_RETURN = 0xFFE1, 0xFF1B, 0x20, 0xFF0D
KEY_CONTROL, KEY_Q = 0xFFE3, 0x71
BUTTON_LEFT = 0x110


def fail(message):
    print(message)
    sys.exit(1)


class Shell:
    """The shell's screenshots, asked for under the screenshot tool's bus name."""

    def __init__(self, bus, folder):
        self.bus = bus
        self.folder = folder
        self.count = 0
        reply = bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus",
                              "org.freedesktop.DBus", "RequestName",
                              GLib.Variant("(su)", ("org.gnome.Screenshot", 4)), None, 0, -1, None)
        if reply.unpack()[0] != 1:
            fail("could not own org.gnome.Screenshot on the private bus")

    def _take(self, method, args):
        self.count += 1
        path = os.path.join(self.folder, "%02d-%s.png" % (self.count, method))
        reply = self.bus.call_sync("org.gnome.Shell.Screenshot", "/org/gnome/Shell/Screenshot",
                                   "org.gnome.Shell.Screenshot", method,
                                   GLib.Variant(args[0], args[1] + (path,)), None, 0, -1, None)
        ok, written = reply.unpack()
        return Image.open(written).convert("RGB") if ok else None

    def screen(self):
        # No cursor: it would cover what is looked for.
        return self._take("Screenshot", ("(bbs)", (False, False)))

    def focused_window(self):
        return self._take("ScreenshotWindow", ("(bbbs)", (True, False, False)))


class SettingsPortal:
    """The desktop portal's settings, as far as Qt's title bars read them: the title bar's
    buttons and font. Served on a thread of its own, since the test's other calls block."""

    NAME = "org.freedesktop.portal.Desktop"
    XML = """<node><interface name="org.freedesktop.portal.Settings">
      <method name="ReadAll"><arg type="as" direction="in"/>
        <arg type="a{sa{sv}}" direction="out"/></method>
      <signal name="SettingChanged"><arg type="s"/><arg type="s"/><arg type="v"/></signal>
      <property name="version" type="u" access="read"/>
    </interface></node>"""
    SETTINGS = {"org.gnome.desktop.wm.preferences": {
        "button-layout": GLib.Variant("s", BUTTON_LAYOUT),
        "titlebar-font": GLib.Variant("s", TITLEBAR_FONT)}}

    def __init__(self, bus):
        self.bus = bus
        served = threading.Event()
        threading.Thread(target=self._serve, args=(served,), daemon=True).start()
        served.wait()
        reply = bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus",
                              "org.freedesktop.DBus", "RequestName",
                              GLib.Variant("(su)", (self.NAME, 4)), None, 0, -1, None)
        if reply.unpack()[0] != 1:
            fail("could not own %s on the private bus" % self.NAME)

    def _serve(self, served):
        # Calls are answered in the main context that was the thread's own when registered.
        context = GLib.MainContext()
        context.push_thread_default()
        node = Gio.DBusNodeInfo.new_for_xml(self.XML)
        self.bus.register_object("/org/freedesktop/portal/desktop", node.interfaces[0],
                                 self._call, self._property, None)
        served.set()
        GLib.MainLoop(context).run()

    def _call(self, bus, sender, path, iface, method, args, invocation):
        # ReadAll, the one method: the settings of the namespaces asked for, or all of them.
        asked = args.unpack()[0]
        found = {n: v for n, v in self.SETTINGS.items() if not asked or n in asked}
        invocation.return_value(GLib.Variant("(a{sa{sv}})", (found,)))

    def _property(self, bus, sender, path, iface, name):
        return GLib.Variant("u", 2)


class Input:
    """A remote desktop session's keyboard and pointer. Its keyboard exists only after its first
    key, which reaches no window; so the session starts with a Shift."""

    IFACE = "org.gnome.Mutter.RemoteDesktop.Session"

    def __init__(self, bus):
        self.bus = bus
        self.session = self._call("/org/gnome/Mutter/RemoteDesktop",
                                  "org.gnome.Mutter.RemoteDesktop", "CreateSession").unpack()[0]
        self._call(self.session, self.IFACE, "Start")
        self.key(KEY_SHIFT)
        time.sleep(1)

    def _call(self, path, iface, method, signature=None, args=None):
        return self.bus.call_sync("org.gnome.Mutter.RemoteDesktop", path, iface, method,
                                  GLib.Variant(signature, args) if signature else None, None, 0,
                                  -1, None)

    def hold(self, keysym, down):
        self._call(self.session, self.IFACE, "NotifyKeyboardKeysym", "(ub)", (keysym, down))

    def key(self, keysym):
        self.hold(keysym, True)
        self.hold(keysym, False)

    def move_by(self, dx, dy, steps=1):
        for _ in range(steps):
            self._call(self.session, self.IFACE, "NotifyPointerMotionRelative", "(dd)",
                       (dx / steps, dy / steps))
            time.sleep(0.02)

    def move_to(self, x, y):
        # Only relative motion works without a screen cast: from the screen's top-left corner.
        self.move_by(-100000, -100000)
        self.move_by(x, y)
        time.sleep(0.2)

    def button(self, down):
        self._call(self.session, self.IFACE, "NotifyPointerButton", "(ib)", (BUTTON_LEFT, down))
        time.sleep(0.05)

    def click(self):
        self.button(True)
        self.button(False)


def find(picture, screen, bar):
    """Where `picture`, framed by `bar`, is in `screen`, matched exactly along three of its rows
    within its rounded corners and clear of any room for shadows; None when it is not there."""
    width, height = picture.size
    side = bar.side
    rows = [sum(bar.bar) // 2, height // 2, height - side - 2]
    inner = slice(3 * side * 2, 3 * (width - side * 2))
    picture_rows = [picture.crop((0, r, width, r + 1)).tobytes()[inner] for r in rows]
    screen_bytes = screen.tobytes()
    stride = 3 * screen.size[0]
    for y in range(screen.size[1] - height + 1):
        line = screen_bytes[(y + rows[0]) * stride:(y + rows[0] + 1) * stride]
        start = line.find(picture_rows[0])
        while start >= 0:
            if start % 3 == 0:
                x = start // 3 - side * 2
                bases = [(y + r) * stride + 3 * x for r in rows]
                if all(screen_bytes[base + inner.start:base + inner.stop] == picture_rows[i]
                       for i, base in enumerate(bases)):
                    return x, y
            start = line.find(picture_rows[0], start + 1)
    return None


def court_corner(screen):
    """The top-left pixel of the court's blue walls, where the game window's client area starts."""
    data = screen.tobytes()
    start = data.find(bytes((0, 0, 255)))
    while start >= 0 and start % 3:
        start = data.find(bytes((0, 0, 255)), start + 1)
    return None if start < 0 else ((start // 3) % screen.size[0], (start // 3) // screen.size[0])


def title_ink(window, bar):
    """The columns of the title's ink on Qt's title bar `bar` of `window`'s picture."""
    width = window.size[0]
    columns = []
    for x in range(bar.title_clip[0], width - bar.title_clip[1]):
        for y in range(bar.bar[0] + 6, bar.bar[1] - 4):
            red, green, blue = window.getpixel((x, y))
            if red + green + blue < 3 * 150:
                columns.append(x)
                break
    return columns


def check_title_bar(game):
    """Which of Qt's own title bars frames the game window, as the miss message is sized for
    them: its court starts inside that bar's frame."""
    corner = court_corner(game)
    for bar in TITLE_BARS:
        if corner == bar.court:
            return bar
    fail("Qt draws the game window's title bar otherwise than the miss message's width is sized"
         " for: the court starts at %s of the window, not at %s" % (corner, " or ".join(
             "(%d,%d) as in Qt's %s bar" % (bar.court + (bar.name,)) for bar in TITLE_BARS)))


def wait_until(what, seconds, step=0.3):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = what()
        if found:
            return found
        time.sleep(step)
    return None


def main():
    program = sys.argv[1]
    shots = sys.argv[2] if len(sys.argv) > 2 else None
    folder = tempfile.mkdtemp()
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    shell = Shell(bus, folder)
    SettingsPortal(bus)
    keys = Input(bus)
    # The pointer far from where the window may go: over the court it would move the paddle.
    keys.move_to(1250, 780)

    # The program's requests, logged by libwayland to its standard error.
    log_path = os.path.join(folder, "program.log")
    with open(log_path, "w") as log:
        app = subprocess.Popen([program], stdout=log, stderr=subprocess.STDOUT,
                               env=dict(os.environ, WAYLAND_DEBUG="client"))
    try:
        check(shell, keys, app, shots)
    finally:
        if app.poll() is None:
            app.kill()
        app.wait()
    with open(log_path, errors="replace") as log:
        lines = log.read().splitlines()
    # libwayland's lines start with their time in brackets.
    written = [line for line in lines if not line.startswith("[")]
    if written:
        print("the program wrote:\n" + "\n".join(written))
    check_marked_once(lines)
    check_maximise_taken_back(lines)
    check_frames_answered_before_surfaces_go(lines)


def check_maximise_taken_back(lines):
    """The title bar's maximise request taken back before the compositor answered it."""
    asked = None
    maximises = 0
    for line in lines:
        request = MAXIMISE.search(line)
        if request:
            print("    " + line)
            maximises += request.group(1) == "set"
            asked = line if request.group(1) == "set" else None
        elif asked and CONFIGURE.search(line):
            fail("the compositor answered a maximise that was not taken back: " + asked)
    if not maximises:
        fail("the click on maximise asked the compositor for nothing")
    print("each of %d maximise requests was taken back at once" % maximises)


def check_frames_answered_before_surfaces_go(lines):
    """No surface goes while the compositor may be answering its last frame. Qt 6.4 destroys
    the pending frame callback then on two threads at once, and libwayland aborts the program."""
    awaited = {}  # surface -> its frame callback not answered yet
    surfaces = 0
    for line in lines:
        request = FRAME_OR_DESTROY.search(line)
        answer = FRAME_DONE.search(line)
        if request and request.group(3):
            surfaces += 1
            if awaited.pop(request.group(1), None):
                fail("a surface went before the compositor answered its last frame: " + line)
        elif request:
            awaited[request.group(1)] = request.group(2)
        elif answer:
            awaited = {s: c for s, c in awaited.items() if c != answer.group(2)}
    if not surfaces:
        fail("the program's log shows no surface going")
    print("each of %d surfaces went with its last frame answered" % surfaces)


def check_marked_once(lines):
    """The miss message marked modal once: by the program or by Qt, never by both."""
    for line in lines:
        if MODAL_PROTOCOLS.search(line):
            print("    " + line)
    markings = [m.group(1) for m in map(MODAL_MARKING.search, lines) if m]
    if not markings:
        fail("the miss message was not marked modal: GNOME's compositor places it anywhere")
    if len(markings) > 1:
        fail("the miss message was marked modal %d times (%s): Qt marks it itself where it"
             " speaks xdg_dialog_v1" % (len(markings), ", ".join(markings)))
    print("the miss message was marked modal once, through %s" % markings[0])


def drag_target(screen_size, window_size, where):
    """Where to drag the window to: wholly on the screen, clear of the work area's top-left
    corner, and far from where the compositor first put it (mutter 43 puts it at that corner,
    mutter 48 in the middle of the screen)."""
    (sw, sh), (w, h), (x, y) = screen_size, window_size, where
    margin = 20
    spots = [(sw - w - margin, sh - h - margin), ((sw - w) // 2, (sh - h) // 2)]
    return max(spots, key=lambda spot: abs(spot[0] - x) + abs(spot[1] - y))


def save(shots, name, picture):
    if shots:
        picture.save(os.path.join(shots, name))


def check(shell, keys, app, shots):
    # The shell starts in its overview, where the window is shown smaller and has no focus:
    # Escape leaves it (and does nothing in the game).
    def game_on_screen():
        game = shell.focused_window()
        bar = check_title_bar(game) if game and game.size[0] > 400 else None
        where = find(game, shell.screen(), bar) if bar else None
        if where is None:
            keys.key(KEY_ESCAPE)
        return (game, bar, where) if where else None

    found = wait_until(game_on_screen, 30, step=0.5)
    if not found:
        fail("the game window did not come on the screen at its size")
    game, bar, (gx, gy) = found
    gw, gh = game.size
    print("the game window: %dx%d at (%d,%d), framed by Qt's %s title bar"
          % (gw, gh, gx, gy, bar.name))

    # Moved away from the work area's corner, where a maximised fixed-size window would go.
    tx, ty = drag_target(shell.screen().size, game.size, (gx, gy))
    keys.move_to(gx + 100, gy + sum(bar.bar) // 2)
    keys.button(True)
    keys.move_by(tx - gx, ty - gy, steps=10)
    keys.button(False)
    moved = wait_until(lambda: find(game, shell.screen(), bar), 5)
    if not moved or moved == (gx, gy):
        fail("the game window could not be moved by its title bar")
    gx, gy = moved
    print("moved by its title bar to (%d,%d)" % (gx, gy))

    # Maximise on Qt's own title bar: the window stays where it is, the button as it was.
    keys.move_to(gx + gw - bar.maximise[0], gy + bar.maximise[1])
    keys.click()
    keys.move_to(1250, 780)
    time.sleep(1)
    screen = shell.screen()
    save(shots, "h3-gnome-after-maximise.png", screen)
    after = find(game, screen, bar)
    if after != (gx, gy):
        court = court_corner(screen)
        fail("a click on maximise moved or changed the window: its court's corner is now at %s,"
             " was at (%d,%d)" % (court, gx + bar.court[0], gy + bar.court[1]))
    print("a click on maximise left the window at (%d,%d), its title bar unchanged" % (gx, gy))

    # Play: the still paddle misses the serve within a few seconds.
    keys.key(KEY_SPACE)

    def message():
        window = shell.focused_window()
        return window if window is not None and window.size != game.size else None

    box = wait_until(message, 20)
    if box is None:
        fail("no miss message came")
    time.sleep(0.5)
    box = shell.focused_window()
    screen = shell.screen()
    save(shots, "h3-gnome-miss-message.png", screen)
    save(shots, "h3-gnome-miss-message-box.png", box)
    where = find(box, screen, bar)
    if where is None:
        fail("the miss message's picture is not on the screen")
    bx, by = where
    bw, bh = box.size
    print("the miss message: %dx%d at (%d,%d)" % (bw, bh, bx, by))
    if not (gx <= bx and bx + bw <= gx + gw and gy <= by and by + bh <= gy + gh):
        fail("the miss message is not over the game window (%d,%d %dx%d)" % (gx, gy, gw, gh))

    # A title cut by the clip ends at it; a whole one is centred on the bar, clear of the clip.
    ink = title_ink(box, bar)
    if not ink:
        fail("the miss message's title bar shows no title")
    left, right = bar.title_clip[0], bw - bar.title_clip[1]
    centre = (ink[0] + ink[-1] + 1) / 2
    print("its title's ink: columns %d to %d of %d, clipped at %d and %d"
          % (ink[0], ink[-1], bw, left, right))
    if ink[-1] >= right - 1 or ink[0] <= left or abs(centre - bar.title_centre - bw / 2) > 3:
        fail("the miss message's title is cut: its ink is not centred clear of the clip")

    keys.key(KEY_RETURN)
    if wait_until(lambda: (shell.focused_window() or box).size == game.size, 10) is None:
        fail("Return did not answer the miss message")
    keys.hold(KEY_CONTROL, True)
    keys.key(KEY_Q)
    keys.hold(KEY_CONTROL, False)
    try:
        status = app.wait(10)
    except subprocess.TimeoutExpired:
        fail("Ctrl+Q did not end the program")
    if status != 0:
        fail("the program ended with status %d" % status)
    print("the message lay over the game with its title whole; maximise did nothing")


if __name__ == "__main__":
    main()

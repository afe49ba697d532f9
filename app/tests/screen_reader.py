# SPDX-FileCopyrightText: 2026 The Zorvat developers
# SPDX-License-Identifier: MIT
"""Plays the game as a screen reader user does, through AT-SPI alone.

Starts the program, finds "Start" and "Finish" by role and name, presses Start, hears the
command's new name and watches the seconds go up, presses Finish and expects exit status 0.
Runs inside at_spi_session.sh, which provides the display and the buses.
    screen_reader.py PROGRAM
"""

import subprocess
import sys
import time

try:
    import pyatspi
    from gi.repository import GLib
except (ImportError, ValueError) as missing:
    print(f"the AT-SPI Python bindings are not installed: {missing}")
    sys.exit(77)

WINDOW_CAPTION = "Zorvat - By: Marrowick"
WAIT = 20.0  # seconds; every wait below is bounded by it


class Failure(Exception):
    pass


def wait_until(what, probe, timeout=WAIT):
    """Returns probe()'s first true value, serving AT-SPI's events meanwhile."""
    deadline = time.monotonic() + timeout
    context = GLib.MainContext.default()
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"gave up after {timeout:.0f} s waiting for {what}")
        while context.pending():
            context.iteration(False)
        time.sleep(0.05)


def children(node):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield child


def descendants(node):
    for child in children(node):
        yield child
        yield from descendants(child)


def fresh(node):
    # The library may answer from its cache; a screen reader asks the program.
    node.clearCache()
    return node


def action_names(node):
    try:
        action = node.queryAction()
    except NotImplementedError:
        return None
    return [action.getName(i) for i in range(action.nActions)]


def describe(node, depth=0):
    fresh(node)
    names = action_names(node)
    actions = "" if names is None else f" actions={names}"
    lines = [f"{'  ' * depth}[{node.getRoleName()}] {node.name!r}{actions}"]
    for child in children(node):
        lines.extend(describe(child, depth + 1))
    return lines


def application_of(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in children(desktop):
        try:
            if app.get_process_id() == pid:
                return app
        except GLib.Error:
            continue  # an application that went away while being listed
    return None


def find(app, role, name):
    for node in descendants(app):
        if node.getRole() == role and fresh(node).name == name:
            return node
    return None


def press(node):
    names = action_names(node) or []
    if "Press" not in names:
        raise Failure(f"{node.name!r} offers no press action, only {names}")
    return node.queryAction().doAction(names.index("Press"))


class NameChanges:
    """Records the accessible names the program announces."""

    EVENT = "object:property-change:accessible-name"

    def __init__(self):
        self.names = []
        pyatspi.Registry.registerEventListener(self._heard, self.EVENT)

    def _heard(self, event):
        self.names.append(event.source.name)

    def close(self):
        pyatspi.Registry.deregisterEventListener(self._heard, self.EVENT)


def seconds_shown(label):
    text = fresh(label).name
    return int(text) if text.isdigit() else None


def play(program, process):
    app = wait_until("the program on the accessibility bus", lambda: application_of(process.pid))
    wait_until("the game window", lambda: any(
        fresh(n).name == WINDOW_CAPTION for n in descendants(app)))
    print("\n".join(["The tree a screen reader sees:"] + describe(app)))
    frame = find(app, pyatspi.ROLE_FRAME, WINDOW_CAPTION)
    if frame is None:
        raise Failure(f"no frame named {WINDOW_CAPTION!r}")
    start = wait_until("the Start button", lambda: find(frame, pyatspi.ROLE_PUSH_BUTTON, "Start"))
    finish = wait_until(
        "the Finish button", lambda: find(frame, pyatspi.ROLE_PUSH_BUTTON, "Finish")
    )
    seconds = wait_until("the seconds label", lambda: find(frame, pyatspi.ROLE_LABEL, "00"))

    heard = NameChanges()
    try:
        press(start)
        wait_until('"Stop" announced', lambda: "Stop" in heard.names)
    finally:
        heard.close()
    if fresh(start).name != "Stop":
        raise Failure(f"the command is named {start.name!r} after Start was pressed")
    print('Start pressed: the command announced and reads "Stop"')

    wait_until("the seconds to count to 02", lambda: (seconds_shown(seconds) or 0) >= 2, 10)
    print(f"the seconds label went up from '00' to {seconds.name!r}")

    try:
        press(finish)
    except GLib.Error as gone:
        # The program may end before its answer to the press reaches us.
        print(f"Finish pressed; the program ended before answering: {gone.message}")
    try:
        status = process.wait(timeout=WAIT)
    except subprocess.TimeoutExpired:
        raise Failure("the program is still running after Finish was pressed") from None
    print(f"Finish pressed: exit status {status}")
    if status != 0:
        raise Failure(f"the program ended with status {status}")


def checked(process, check):
    """Runs check(), and returns the test's status: 1, with the failure printed, when it fails.
    The program in process is ended if it still runs."""
    try:
        check()
    except Failure as failure:
        print(f"FAILED: {failure}")
        return 1
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
    return 0


def main():
    program = sys.argv[1]
    log = open("/dev/stderr", "w", encoding="utf-8")
    process = subprocess.Popen([program], stderr=log)
    return checked(process, lambda: play(program, process))


if __name__ == "__main__":
    sys.exit(main())

# SPDX-FileCopyrightText: 2026 The Zorvat developers
# SPDX-License-Identifier: MIT
"""Runs KWin with an X display set up for its Xwayland that takes nothing from another X server.

Left to itself, KWin takes the first display number whose lock file (/tmp/.X<n>-lock) it can
create, and removes that display's socket file before it binds its own. An Xvfb started with
-displayfd, as the other tests start theirs, writes no lock file: KWin removes its socket, and
that server's clients can no longer connect once it resets. So this script claims a display
that has neither a lock file, nor a socket file, nor an abstract socket, listens on it and hands
the sockets to KWin (--xwayland-display, --xwayland-fd). It ends with KWin's status, and removes
the lock file and the socket file it made.
    kwin_x_display.py KWIN [ARG...]
"""

import os
import signal
import socket
import subprocess
import sys

SOCKETS = "/tmp/.X11-unix"


def claim_display():
    """The display's number, its lock and socket file names and its two listening sockets."""
    # Made as an X server makes it, where no X server has run yet.
    try:
        os.mkdir(SOCKETS)
        os.chmod(SOCKETS, 0o1777)
    except FileExistsError:
        pass
    for display in range(100):
        lock = f"/tmp/.X{display}-lock"
        path = f"{SOCKETS}/X{display}"
        try:
            fd = os.open(lock, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o444)
        except FileExistsError:
            continue
        os.write(fd, f"{os.getpid():10d}\n".encode())
        os.close(fd)
        listeners = []
        bound_file = False
        try:
            if os.path.lexists(path):
                raise OSError(f"{path} is in use")
            for address in ("\0" + path, path):
                listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
                listeners.append(listener)
                listener.bind(address)
                bound_file = address == path
                listener.listen(1)
                listener.set_inheritable(True)
        except OSError:
            for listener in listeners:
                listener.close()
            if bound_file:
                os.remove(path)
            os.remove(lock)
            continue
        return display, lock, path, listeners
    sys.exit("no free X display")


def main():
    display, lock, path, listeners = claim_display()
    try:
        command = sys.argv[1:] + [f"--xwayland-display=:{display}"]
        command += [f"--xwayland-fd={listener.fileno()}" for listener in listeners]
        kwin = subprocess.Popen(command, pass_fds=[listener.fileno() for listener in listeners])
        signal.signal(signal.SIGTERM, lambda *_: kwin.terminate())
        return kwin.wait()
    finally:
        os.remove(path)
        os.remove(lock)


if __name__ == "__main__":
    sys.exit(main())

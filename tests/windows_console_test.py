#!/usr/bin/env python3
"""The Windows programs on a console, as a user at a terminal meets them: each run by wine on
a new pseudo-terminal, where wine gives it a real Windows console. Every statement is on the
screen before the closing wait, Enter ends it, and mantika's UTF-8 text (Cyrillic, the
ellipsis) is shown as the characters it stands for, whatever the console's code page, and
what a user types reaches it as UTF-8.

usage: windows_console_test.py CONSOLE_DIR MACHGAP MANTIKA  (the .exe files of the build)
"""
import fcntl
import os
import pty
import re
import select
import struct
import subprocess
import sys
import termios
import time

failures = []


def shown(data):
    """What a terminal shows of the bytes: control sequences and carriage returns left out."""
    text = re.sub(rb"\x1b\[[0-9;?]*[@-~]|\x1b\][^\x07]*\x07", b"", data).replace(b"\r", b"")
    return text.decode("utf-8", errors="replace")


class OnConsole:
    """A program started by wine on a pseudo-terminal of 200 columns."""

    def __init__(self, program, *args):
        env = dict(os.environ, LC_ALL="C.UTF-8", WINEDEBUG="-all")
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.execvpe("wine", ["wine", program, *args], env)
        fcntl.ioctl(self.fd, termios.TIOCSWINSZ, struct.pack("HHHH", 50, 200, 0, 0))
        self.data = b""
        self.status = None

    def read(self, seconds):
        end = time.time() + seconds
        while time.time() < end:
            if select.select([self.fd], [], [], 0.05)[0]:
                try:
                    chunk = os.read(self.fd, 65536)
                except OSError:
                    return
                if not chunk:
                    return
                self.data += chunk

    def read_until(self, wanted, seconds=20):
        end = time.time() + seconds
        while wanted not in shown(self.data) and time.time() < end:
            self.read(0.1)
        return wanted in shown(self.data)

    def ended(self):
        if self.status is None:
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid:
                self.status = os.waitstatus_to_exitcode(status)
        return self.status is not None

    def press_enter_until_ended(self, seconds=10):
        """Enter, again every half second until the program has ended: wine's console takes
        keys only once the program reads, and a key pressed before is lost."""
        end = time.time() + seconds
        while not self.ended() and time.time() < end:
            os.write(self.fd, b"\r")
            self.read(0.5)
        if not self.ended():
            os.kill(self.pid, 9)
            os.waitpid(self.pid, 0)
            return None
        return self.status


def check(what, condition, detail=""):
    if not condition:
        failures.append(f"{what}: {detail}")


def waits_for_enter(program, last):
    run = OnConsole(program)
    check(f"{program} shows its last statement before the wait", run.read_until(last),
          repr(shown(run.data)[-200:]))
    time.sleep(0.5)
    check(f"{program} waits for Enter", not run.ended())
    check(f"{program} ends with 0 on Enter", run.press_enter_until_ended() == 0, run.status)


def main():
    console_dir, machgap, mantika = sys.argv[1:4]
    waits_for_enter(os.path.join(console_dir, "intbytes.exe"), "2147483647\n 255 255 255 127")
    waits_for_enter(os.path.join(console_dir, "truthval.exe"), "longbool TRUE ==> -1")
    waits_for_enter(machgap, "n=16\nSINGLE\n 5.9604644775390625E-0008\nDOUBLE\n"
                    " 1.1102230246251565E-0016\nEXTENDED\n 5.4210108624275222E-0020\n")

    # mantika's Russian steps and its ellipsis, on the console and through a pipe.
    args = ["explain", "--type", "single", "--lang", "ru", "--mark", ",", "0,1"]
    piped = subprocess.run(["wine", mantika, *args], capture_output=True,
                           env=dict(os.environ, WINEDEBUG="-all"), check=False)
    lines = [line for line in piped.stdout.decode("utf-8").split("\n") if line.strip()]
    check("mantika explains in Russian through a pipe", piped.returncode == 0 and
          any("…" in line for line in lines) and any("округл" in line for line in lines),
          piped.stdout[:300])
    run = OnConsole(mantika, *args)
    run.read_until(lines[-1] if lines else "\0")
    check("mantika ends on the console", run.press_enter_until_ended() == 0, run.status)
    screen = shown(run.data)
    for line in lines:
        check("mantika's line on the console", line.rstrip() in screen,
              f"{line!r} not in {screen[-400:]!r}")

    # Its messages on standard error too, an argument of any characters among them.
    run = OnConsole(mantika, "жук")
    check("a message with the argument's characters",
          run.read_until("unknown command 'жук'"), repr(shown(run.data)))
    check("mantika ends with 2", run.press_enter_until_ended() == 2, run.status)

    # Typed lines reach mantika as UTF-8 (the mark é). (Ctrl+Z, which ends the input on a
    # Windows console, cannot be typed here: wine's console on a terminal drops it.)
    run = OnConsole(mantika, "to-hex", "--type", "single", "--mark", "é")
    check("a command waiting on the console says so, with Windows' keys",
          run.read_until("Ctrl+Z at the start of a line"), repr(shown(run.data)))
    time.sleep(1)  # wine's console takes keys once the program reads
    os.write(run.fd, "1é5\r".encode())
    check("a typed line is converted", run.read_until("3F C0 00 00"), repr(shown(run.data)))
    os.kill(run.pid, 9)
    os.waitpid(run.pid, 0)

    for failure in failures:
        print("FAILED", failure)
    print(f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

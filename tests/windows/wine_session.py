#!/usr/bin/env python3
"""wine_session.py start ID PROGRAMS | stop ID: the Wine session that the
Windows tests share, in the folder herc-wine-ID under TMPDIR (/tmp where it is
unset), where the tests find it by WINE_SESSION_ID.

start makes a Wine prefix of the tests' own there (as nobody when run as root,
so that file permissions bind under Wine as they do for an ordinary user),
starts a persistent wineserver, warms it up with one run whose standard
streams are all /dev/null (else Wine's helper processes keep a test's pipes
open for seconds), and starts a program that stays for the length of the suite
to hold Wine's hidden desktop open: a restarted desktop can take over the
terminal and swallow a run's keystrokes. Then it checks that a key typed on a
pseudo-terminal reaches dispset.exe. stop ends it all and removes the folder
(about 700 MB), so that nothing of the session stays behind.

The session ends with the run that started it, too: start leaves a watcher,
in a session of its own, that stops the Wine session once start's parent (the
ctest run) has gone, however that run ended (Ctrl-C, a timeout's SIGKILL).
"""

import ctypes
import os
import pty
import select
import shutil
import signal
import subprocess
import sys
import termios
import time

NOBODY = 65534


def no_randomised_layout():
    """Every process started from here on lays out its address space without
    randomisation. With it, about one Wine start in 3,000 fails before the
    program runs: the randomised layout has taken the fixed address of
    Windows' shared user data ("failed to map the shared user data")."""
    libc = ctypes.CDLL(None, use_errno=True)
    addr_no_randomize = 0x0040000
    libc.personality(libc.personality(0xffffffff) | addr_no_randomize)


def environment(prefix):
    """Wine's environment; its temporary files, the wineserver's socket
    folder among them, in the prefix too."""
    env = dict(os.environ, WINEPREFIX=os.path.join(prefix, "wine"),
               HOME=os.path.join(prefix, "home"), TMPDIR=os.path.join(prefix, "tmp"),
               WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")
    env.pop("DISPLAY", None)
    return env


def as_test_user(command):
    if os.geteuid() == 0:
        return ["setpriv", "--reuid=%d" % NOBODY, "--regid=%d" % NOBODY,
                "--clear-groups"] + command
    return command


def quiet(command, prefix, **options):
    return subprocess.Popen(as_test_user(command), env=environment(prefix),
                            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL, **options)


def key_mode(terminal):
    """Whether the terminal takes keys one at a time, unechoed."""
    lflag = termios.tcgetattr(terminal)[3]
    return lflag & (termios.ICANON | termios.ECHO) == 0


def key_gets_through(prefix, programs):
    """dispset.exe on a pseudo-terminal takes the key 1 and records it."""
    folder = os.path.join(prefix, "key-check")
    os.makedirs(folder, exist_ok=True)
    os.chmod(folder, 0o777)
    herc = os.path.join(folder, "herc.dat")
    with open(herc, "wb") as f:
        f.write(b"\x03")
    os.chmod(herc, 0o666)
    shutil.copy(os.path.join(programs, "dispset.exe"), folder)
    pid, master = pty.fork()
    if pid == 0:
        os.chdir(folder)
        command = as_test_user(["wine", "dispset.exe"])
        os.execvpe(command[0], command, environment(prefix))
    seen = b""
    deadline = time.time() + 20
    sent = False
    status = None
    while time.time() < deadline:
        ready, _, _ = select.select([master], [], [], 0.1)
        if ready:
            try:
                seen += os.read(master, 4096)
            except OSError:
                break
        # Wine's console takes the terminal into key mode only once the
        # program first asks for a key, a moment after the prompt shows (longer
        # on a busy machine); a key sent before is echoed and kept for a line.
        if not sent and b"selection" in seen and key_mode(master):
            os.write(master, b"1")
            sent = True
        done, status = os.waitpid(pid, os.WNOHANG)
        if done:
            break
    else:
        os.kill(pid, signal.SIGKILL)
        os.waitpid(pid, 0)
    os.close(master)
    with open(herc, "rb") as f:
        return f.read() == b"\x01"


def session_folder(session_id):
    return os.path.join(os.environ.get("TMPDIR") or "/tmp", "herc-wine-" + session_id)


def start(prefix, programs):
    stop(prefix)
    shutil.rmtree(prefix, ignore_errors=True)
    for folder in (prefix, os.path.join(prefix, "home"), os.path.join(prefix, "tmp"),
                   os.path.join(prefix, "keeper")):
        os.makedirs(folder, exist_ok=True)
        os.chmod(folder, 0o777)
        if os.geteuid() == 0:
            os.chown(folder, NOBODY, NOBODY)  # Wine wants its folders to be the user's
    watcher = subprocess.Popen([sys.executable, os.path.abspath(__file__), "watch", prefix,
                                str(os.getppid())], stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               start_new_session=True)
    with open(os.path.join(prefix, "watcher.pid"), "w") as f:
        f.write("%d\n" % watcher.pid)
    if subprocess.run(as_test_user(["wineboot", "-i"]), env=environment(prefix),
                      stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                      stderr=subprocess.DEVNULL, timeout=180).returncode != 0:
        sys.exit("wineboot failed")
    quiet(["wineserver", "-p"], prefix, start_new_session=True).wait()
    quiet(["wine", os.path.join(programs, "dispchk.exe")], prefix).wait(timeout=120)
    # The keeper waits for a key on a pipe that stays open until stop.
    keeper_dir = os.path.join(prefix, "keeper")
    shutil.copy(os.path.join(programs, "dispset.exe"), keeper_dir)
    read_end, write_end = os.pipe()
    shown = os.path.join(keeper_dir, "shown")
    with open(shown, "wb") as out:
        keeper = subprocess.Popen(as_test_user(["wine", "dispset.exe"]), env=environment(prefix),
                                  cwd=keeper_dir, stdin=read_end, stdout=out,
                                  stderr=subprocess.DEVNULL, start_new_session=True)
    os.close(read_end)
    holder = subprocess.Popen(["sleep", "infinity"], stdout=write_end,
                              stdin=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                              start_new_session=True)
    os.close(write_end)
    with open(os.path.join(prefix, "session.pids"), "w") as f:
        f.write("%d %d\n" % (holder.pid, keeper.pid))
    # The desktop is held once the keeper waits for its key: until then a
    # desktop that starts for it could still take over the key check's terminal.
    deadline = time.time() + 120
    while b"selection" not in open(shown, "rb").read():
        if time.time() > deadline or keeper.poll() is not None:
            sys.exit("the program that holds Wine's desktop never started")
        time.sleep(0.05)
    if not key_gets_through(prefix, programs):
        sys.exit("no key typed on a terminal reaches a program under Wine")
    print("Wine is ready; a key typed on a terminal gets through")


def watch(prefix, run):
    """Stops the session once the process run has gone, unless the session
    has gone first."""
    while os.path.isdir(prefix):
        try:
            os.kill(run, 0)
        except ProcessLookupError:
            stop(prefix)
            return
        except PermissionError:
            pass
        time.sleep(1)


def stop(prefix):
    watcher = os.path.join(prefix, "watcher.pid")
    if os.path.exists(watcher):
        with open(watcher) as f:
            pid = int(f.read().split()[0])
        if pid != os.getpid():
            try:
                os.kill(pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        os.remove(watcher)
    pids = os.path.join(prefix, "session.pids")
    if os.path.exists(pids):
        with open(pids) as f:
            for pid in f.read().split():
                try:
                    os.kill(int(pid), signal.SIGTERM)
                except (ProcessLookupError, ValueError):
                    pass
        os.remove(pids)
    if os.path.isdir(os.path.join(prefix, "wine")):
        for how in ("-k", "-w"):  # end the wineserver, and wait until it has gone
            subprocess.run(as_test_user(["wineserver", how]), env=environment(prefix),
                           stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, timeout=60)
    shutil.rmtree(prefix, ignore_errors=True)


if __name__ == "__main__":
    arguments = sys.argv[1:]
    if arguments[:1] == ["watch"] and len(arguments) == 3:
        watch(arguments[1], int(arguments[2]))
        sys.exit(0)
    if not (arguments[:1] == ["start"] and len(arguments) == 3 or
            arguments[:1] == ["stop"] and len(arguments) == 2):
        sys.exit(__doc__)
    no_randomised_layout()
    if arguments[0] == "start":
        start(session_folder(arguments[1]), arguments[2])
    else:
        stop(session_folder(arguments[1]))

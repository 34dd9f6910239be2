#!/usr/bin/env python3
"""The .COM programs under real DOS in DOSBox, seen as a batch file and a
person see them: ERRORLEVEL, herc.dat, and the text screen with its cursor.

All cases of a suite run in one DOSBox session. Each case has a directory of
its own holding its herc.dat; the batch file runs the program there, records
the ERRORLEVEL into a file and copies the screen to a file with SCREEN.COM.
When the suite runs as root, DOSBox runs as nobody so that a read-only
herc.dat is refused as it is for an ordinary user.

The whole suite runs on DOSBox's default machine as it reports itself, and
again reporting DOS 2.00; dispset's cases run again on each display adapter
that the menu offers. The start-up's CPU check is read back from the .COM
files as 8086 code, and its refusal is run from a test build that always
refuses.

DOS_PROGRAMS names the build directory of the DOS programs, with DISPSET.COM,
DISPCHK.COM, UNINSTAL.COM and the test tools of NEEDED, and their ELF
files below it (build/host/dos); without it, or where that folder lacks them,
the run fails at once, saying so. --list names every test; a class or a test
(DosPrograms, ExampleBatchFiles.test_each_takes_its_branch) or -k PATTERN
chooses them as unittest does, and a choice that matches none fails, listing
them. A table's rows are subtests of one test, reported by their names.
Failures say what came and what was expected first (exit 6, expected exit 7;
herc.dat holds 03, expected ff), then DOSBox's log, as far as it concerns the
case. A program that waits for a key that no case gave is ended by WAITEND
and named with its screen ("DISPSET waits at its menu"), and the cases after
it run; a case that does not end within CASE_LIMIT seconds stops DOSBox, is
named, and the cases after it say that they were not run.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

PROGRAMS = os.environ.get("DOS_PROGRAMS", "")
NEEDED = ["DISPSET.COM", "DISPCHK.COM", "UNINSTAL.COM", "KEYS.COM", "SCREEN.COM", "OLDCPU.COM",
          "CTRLBRK.COM", "FULLDISK.COM", "FILLMEM.COM", "WRITEBRK.COM", "READFAIL.COM", "ESPHIGH.COM",
          "WAITEND.COM"]
EXAMPLES = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(
    __file__)))), "examples")
NOBODY = 65534
# WAITEND ends a program that waits for a key when none of KEYS's keystrokes
# is left with this return code, its screen kept in WAITED.SCR.
WAITED = 254
# How long DOSBox may take to start, and each case to run.
START_LIMIT = 60
CASE_LIMIT = 30

CONFIG = """\
[sdl]
output=surface
[dosbox]
machine=%s
[cpu]
core=auto
cycles=max
[mixer]
nosound=true
[speaker]
pcspeaker=false
tandy=off
disney=false
[sblaster]
sbtype=none
[gus]
gus=false
[midi]
mpu401=none
mididevice=none
[dos]
keyboardlayout=none
"""

# Keystrokes as the BIOS reports them: scan code, then ASCII code.
KEY = {
    "0": "0B30", "1": "0231", "2": "0332", "3": "0433", "4": "0534",
    "Enter": "1C0D", "a": "1E61", "Z": "2C5A", "Esc": "011B", "Space": "3920",
    "F1": "3B00", "F10": "4400", "Up": "4800", "Left": "4B00", "Delete": "5300",
    "Insert": "5200", "Ctrl-Enter": "1C0A", "Keypad 2": "5032",
    "Alt-Keypad 5 0": "0032",  # the BIOS composes Alt with keypad digits into one keystroke
    "Ctrl-Break": "0000",  # KEYS raises INT 1Bh for it, as the keyboard's interrupt does
}

EXIT_LEVELS = [255, WAITED, 8, 7, 6, 5, 4, 3, 2, 1, 0]


class Case:
    """One program run in its own directory."""

    def __init__(self, session, number, command, herc, read_only, files=None):
        self.name = "K%03d" % number
        self.command = command.replace("\r\n", ", ")
        self.dir = os.path.join(session.root, self.name)
        os.mkdir(self.dir)
        os.chmod(self.dir, 0o777)
        for name, data in (files or {}).items():
            os.makedirs(os.path.dirname(os.path.join(self.dir, name)), exist_ok=True)
            with open(os.path.join(self.dir, name), "wb") as f:
                f.write(data)
        if herc is not None:
            path = os.path.join(self.dir, "herc.dat")
            with open(path, "wb") as f:
                f.write(herc)
            os.chmod(path, 0o444 if read_only else 0o666)

    def _file(self, name):
        for entry in os.listdir(self.dir):
            if entry.lower() == name.lower():
                with open(os.path.join(self.dir, entry), "rb") as f:
                    return f.read()
        return None

    def ended(self):
        """Whether the case has run to its end, its screen recorded."""
        return self._file("scr.bin") is not None

    def exit_code(self):
        recorded = self._file("el.txt")
        return None if recorded is None else int(recorded.split()[0])

    def herc(self):
        return self._file("herc.dat")

    def screen(self):
        """The 25 rows without trailing blanks, and the cursor as (row, column)."""
        picture = self._file("scr.bin")
        if picture is None:
            return None, None
        chars = picture[3::2].decode("cp437")
        rows = [chars[r * 80:(r + 1) * 80].rstrip(" ") for r in range(25)]
        return rows, (picture[1], picture[2])

    def waited_screen(self):
        """Where WAITEND ended a program that waited for a key, its 25 rows
        as it showed them, without trailing blanks; else None."""
        picture = self._file("waited.scr")
        if picture is None:
            return None
        chars = picture[0::2].decode("cp437")
        return [chars[r * 80:(r + 1) * 80].rstrip(" ") for r in range(25)]

    def video_mode(self):
        picture = self._file("scr.bin")
        return None if picture is None else picture[0]

    def cell(self, row, column):
        """The character byte at a place on the screen."""
        return self._file("scr.bin")[3 + (row * 80 + column) * 2]


class Session:
    """A batch file of cases, run once in DOSBox on one machine, reporting
    one DOS version (DOSBox's own when None)."""

    def __init__(self, machine="svga_s3", dos_version=None):
        self.machine = machine
        self.root = tempfile.mkdtemp(prefix="herc-dos-")
        os.chmod(self.root, 0o777)
        for program in NEEDED:
            shutil.copy(os.path.join(PROGRAMS, program), self.root)
        for example in ("INSTALL.BAT", "REMOVE.BAT"):
            shutil.copy(os.path.join(EXAMPLES, example), self.root)
        self.lines = ["@echo off", "PATH Z:\\;C:\\"]
        if dos_version:
            self.lines.append("ver set %d %d" % dos_version)
        self.lines.append("ver >VER.TXT")
        self.lines.append("\\WAITEND")
        self.cases = []
        self.log = ""
        self.stopped_at = None

    def reported_version(self):
        with open(os.path.join(self.root, "VER.TXT"), "rb") as f:
            found = re.search(rb"DOS version (\d+)\.(\d+)", f.read())
        return None if found is None else (int(found.group(1)), int(found.group(2)))

    def add(self, command, herc=None, keys=(), read_only=False, clear=False, files=None,
            cwd=None):
        """A case, run in its own folder, or with cwd from that folder of C:
        ("" for the root)."""
        case = Case(self, len(self.cases) + 1, command, herc, read_only, files)
        self.cases.append(case)
        label = case.name
        self.lines.append("cd \\" + (label if cwd is None else cwd))
        # Earlier output that no screen of a program that ran can hold: the
        # screen read after the run is never one that an earlier case left.
        self.lines.append("CLS" if clear else "ECHO earlier output of %s" % label)
        if keys:
            self.lines.append("\\KEYS " + " ".join(KEY[k] for k in keys))
        self.lines.append(command)
        if cwd is not None:
            self.lines.append("cd \\" + label)
        for level in EXIT_LEVELS:
            self.lines.append("IF ERRORLEVEL %d GOTO %s_%d" % (level, label, level))
        for level in EXIT_LEVELS:
            self.lines.append(":%s_%d" % (label, level))
            self.lines.append("ECHO %d >EL.TXT" % level)
            self.lines.append("GOTO %s_E" % label)
        self.lines.append(":%s_E" % label)
        self.lines.append("\\SCREEN SCR.BIN")
        self.lines.append("cd \\")
        return case

    def run(self):
        """Runs the cases in DOSBox. A case that has not ended CASE_LIMIT
        seconds after the one before it (or after DOSBox started) stops the
        run: it is named, and the cases after it are not run."""
        with open(os.path.join(self.root, "CASES.BAT"), "wb") as f:
            f.write(("\r\n".join(self.lines) + "\r\n").encode("ascii"))
        home = os.path.join(self.root, "home")
        os.mkdir(home)
        os.chmod(home, 0o777)
        config = os.path.join(self.root, "dosbox.conf")
        with open(config, "w") as f:
            f.write(CONFIG % self.machine)
        command = ["dosbox", "-conf", config, "-c", "mount c " + self.root, "-c", "c:",
                   "-c", "call CASES.BAT", "-c", "exit"]
        if os.geteuid() == 0:
            command = ["setpriv", "--reuid=%d" % NOBODY, "--regid=%d" % NOBODY,
                       "--clear-groups"] + command
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy", HOME=home)
        with tempfile.TemporaryFile() as log:
            dosbox = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL, stdout=log,
                                      stderr=subprocess.STDOUT)
            ended, deadline = 0, time.monotonic() + START_LIMIT + CASE_LIMIT
            while dosbox.poll() is None:
                while ended < len(self.cases) and self.cases[ended].ended():
                    ended, deadline = ended + 1, time.monotonic() + CASE_LIMIT
                if time.monotonic() > deadline:
                    dosbox.kill()
                    dosbox.wait()
                    self.stopped_at = self.cases[ended] if ended < len(self.cases) else "exit"
                    break
                time.sleep(0.1)
            log.seek(0)
            self.log = "".join(line for line in log.read().decode("latin-1").splitlines(True)
                               if not line.startswith("SHELL:Redirect"))

    def not_run(self, case):
        """Why a case has no outcome, where DOSBox was stopped: None if it ran."""
        if self.stopped_at is None or case.ended():
            return None
        if self.stopped_at == "exit":
            return "DOSBox did not exit within %d s of the last case" % CASE_LIMIT
        if case is self.stopped_at:
            return "%s (%s) did not end within %d s; DOSBox was stopped there" % (
                case.name, case.command, CASE_LIMIT)
        return "not run: DOSBox was stopped at %s (%s), which did not end within %d s" % (
            self.stopped_at.name, self.stopped_at.command, CASE_LIMIT)

    def log_for(self, case):
        """The log without what DOSBox said of other cases' folders (a
        read-only herc.dat's warning, which names the file, and the line
        after it)."""
        kept, dropped = [], False
        for line in self.log.splitlines(True):
            other = re.search(r"/K\d{3}/", line) and "/%s/" % case.name not in line
            if other or dropped and line.startswith("Please Remove write-protection"):
                dropped = bool(other)
                continue
            dropped = False
            kept.append(line)
        return "".join(kept)

    def close(self):
        shutil.rmtree(self.root, ignore_errors=True)


def bytes_named(data):
    """herc.dat's bytes as a user would read them: 03 30 31, empty, missing."""
    if data is None:
        return "missing"
    if not data:
        return "empty"
    shown = " ".join("%02x" % b for b in data[:8])
    return shown + (" ... (%d bytes)" % len(data) if len(data) > 8 else "")


def assert_ran(test, case, session):
    """A case that did not run to its end fails, saying why: where its
    program waits for a key, what its screen shows."""
    why = session.not_run(case)
    rows = case.waited_screen()
    if why is None and rows is not None:
        shown = [row[2:] if row.startswith("33") else row for row in rows[:len(MENU)]]
        why = ("DISPSET waits at its menu" if shown == MENU else
               "a program waits for a key, its screen showing:\n" +
               "\n".join(rows).rstrip("\n"))
    if why is not None and case is session.stopped_at:
        why += "\n\nDOSBox's log:\n" + session.log_for(case)
    if why is not None:
        raise test.failureException(why)


def assert_exit(test, case, code, session):
    """The ERRORLEVEL that the case's program left, as a user reads it, and
    only then DOSBox's log, as far as it concerns this case."""
    assert_ran(test, case, session)
    came = case.exit_code()
    if came != code:
        raise test.failureException("%s, expected exit %d\n\nDOSBox's log:\n%s" % (
            "no ERRORLEVEL recorded" if came is None else "exit %d" % came, code,
            session.log_for(case)))


def assert_herc(test, case, expected):
    came = case.herc()
    if came != expected:
        raise test.failureException("herc.dat holds %s, expected %s" % (
            bytes_named(came), bytes_named(expected)))


TESTS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def table_lines(path):
    """The case lines of one of the tables of tests/, comments left out."""
    with open(path) as f:
        return [line.rstrip("\n") for line in f if line.strip() and not line.startswith("#")]


def text_written(name):
    """A text of tests/texts.txt, each line as written there: trailing blanks
    kept, without the | or $ that ends it."""
    lines, inside = [], False
    for line in table_lines(os.path.join(TESTS, "texts.txt")):
        if line.startswith("["):
            if inside:
                break
            inside = line == "[%s]" % name
        elif inside:
            assert line[-1] in "|$", "a line of a text ends with | or $: " + line
            lines.append(line[:-1])
    assert lines, "no text " + name
    return lines


def text_lines(name):
    """The same as a screen shows it: its rows without trailing blanks."""
    return [line.rstrip(" ") for line in text_written(name)]


MENU = text_lines("dispset menu")[:-1]
PROMPT = text_written("dispset menu")[-1]
USAGE = text_lines("uninstal usage")
BOX = text_lines("uninstal box")
REFUSED = text_lines("remover refused")[0]


def decode_bytes(text):
    """What is typed, with <xHH> for the byte HH and <N*xHH> for N of them."""
    return re.sub(r"<(?:(\d+)\*)?x([0-9A-Fa-f]{2})>",
                  lambda m: chr(int(m.group(2), 16)) * int(m.group(1) or 1), text)


HUNDRED = bytes([0x03]) + bytes((i * 5 + 2) % 256 for i in range(1, 100))

def dispchk_runs():
    """The DOS cases of dispchk_cases.txt: the row, herc.dat (None: missing,
    "dir": a directory), read only, exit code."""
    runs = []
    for line in table_lines(os.path.join(TESTS, "dispchk_cases.txt")):
        _, dos, _, *herc = line.split()
        if dos == "-":
            continue
        read_only = herc[0] == "read-only"
        herc = herc[1:] if read_only else herc
        data = {"missing": None, "directory": "dir", "empty": b""}.get(herc[0])
        if data is None and herc[0] != "missing":
            data = bytes.fromhex("".join(herc))
        runs.append((" ".join(line.split()), data, read_only, int(dos)))
    return runs


DISPCHK = dispchk_runs()

# dispset: herc.dat, read only, keys, exit code, herc.dat after, prompt row after, cursor column.
DISPSET = [
    ("key 0", HUNDRED, False, ["0"], 0, b"\x02" + HUNDRED[1:], PROMPT + "0", 26),
    ("key 1", HUNDRED, False, ["1"], 0, b"\x01" + HUNDRED[1:], PROMPT + "1", 26),
    ("key 2", HUNDRED, False, ["2"], 1, b"\x03" + HUNDRED[1:], PROMPT + "2", 26),
    ("key 3", HUNDRED, False, ["3"], 1, b"\x04" + HUNDRED[1:], PROMPT + "3", 26),
    ("Enter on 0x01", b"\x01", False, ["Enter"], 0, b"\x01", PROMPT + "1", 25),
    ("Enter on 0x02", b"\x02", False, ["Enter"], 0, b"\x02", PROMPT + "0", 25),
    ("Enter on 0x03", b"\x03", False, ["Enter"], 1, b"\x03", PROMPT + "2", 25),
    ("Enter on 0x04", b"\x04", False, ["Enter"], 1, b"\x04", PROMPT + "3", 25),
    ("Enter on 0xFF", b"\xff\x10", False, ["Enter"], 1, b"\xff\x10", PROMPT + ".", 25),
    ("Enter on 0x00", b"\x00", False, ["Enter"], 0, b"\x00", PROMPT + "/", 25),
    ("Enter on an empty file", b"", False, ["Enter"], 0, b"\x00", PROMPT + "/", 25),
    ("ignored keys, then 0", b"\x04", False,
     ["a", "Z", "4", "Esc", "Space", "Ctrl-Enter", "F1", "F10", "Up", "Left", "Insert",
      "Delete", "0"], 0, b"\x02", PROMPT + "0", 26),
    ("keypad digit", b"\x01", False, ["Keypad 2"], 1, b"\x03", PROMPT + "2", 26),
    ("Alt with keypad 5 0", b"\x01", False, ["Alt-Keypad 5 0"], 1, b"\x03", PROMPT + "2", 26),
    ("read only, key 3", b"\x02\x09", True, ["3"], 1, b"\x02\x09", PROMPT + "333", 28),
    ("missing, key 1", None, False, ["1"], 0, None, PROMPT + "133", 28),
    # 0xD0 + 2Fh is FFh, which goes out through function 02h like any other character
    ("Enter on 0xD0", b"\xd0", False, ["Enter"], 1, b"\xd0", PROMPT + "\u00a0", 25),
]

def uninstal_runs():
    """The DOS cases of uninstal_cases.txt: the row, the command tail as
    typed, the text shown, exit code."""
    runs = []
    texts = {"usage": USAGE, "box": BOX, "silent": []}
    for line in table_lines(os.path.join(TESTS, "uninstal_cases.txt")):
        _, dos, _, typed = line.split(None, 3)
        if dos == "-":
            continue
        tail = "" if typed == "none" else " " + decode_bytes(typed)
        runs.append((" ".join(line.split()), tail, texts[dos], 7 if texts[dos] else 6))
    return runs


UNINSTAL = uninstal_runs()


def add_dispset_cases(session):
    return [session.add("\\DISPSET", herc, keys, read_only)
            for _, herc, read_only, keys, *_ in DISPSET]


def check_dispset(test, session, cases, video_mode):
    for (name, _, _, _, code, after, prompt, column), case in zip(DISPSET, cases):
        with test.subTest(name):
            assert_exit(test, case, code, session)
            assert_herc(test, case, after)
            rows, cursor = case.screen()
            first = "33" + MENU[0] if after is None else MENU[0]
            test.assertEqual(rows[:6], [first] + MENU[1:] + [prompt])
            test.assertEqual(rows[6:], [""] * 19)
            test.assertEqual(cursor, (5, column))
            test.assertEqual(case.cell(5, 25), prompt[25].encode("cp437")[0])
            test.assertEqual(case.video_mode(), video_mode)


class DosPrograms(unittest.TestCase):
    DOS_VERSION = None  # DOSBox's own

    @classmethod
    def setUpClass(cls):
        cls.session = Session(dos_version=cls.DOS_VERSION)
        cls.dispchk = []
        for name, herc, read_only, _ in DISPCHK:
            case = cls.session.add("\\DISPCHK", None if herc == "dir" else herc,
                                   read_only=read_only)
            if herc == "dir":
                os.mkdir(os.path.join(case.dir, "herc.dat"))
            cls.dispchk.append(case)
        cls.dispset = add_dispset_cases(cls.session)
        cls.uninstal = [cls.session.add("\\UNINSTAL" + tail + " >NUL", clear=True)
                        for _, tail, *_ in UNINSTAL]
        cls.old_cpu = cls.session.add("\\OLDCPU", b"\x01", clear=True)
        cls.after_pattern = [cls.session.add("\\FILLMEM\r\n\\DISPSET", herc, keys)
                             for herc, keys in ((b"", ["Enter"]), (None, ["Enter"]),
                                                (b"", ["a", "3"]))]
        cls.session.run()

    @classmethod
    def tearDownClass(cls):
        cls.session.close()

    def test_dos_reports_the_version_asked_for(self):
        version = self.session.reported_version()
        self.assertIsNotNone(version, self.session.log)
        if self.DOS_VERSION:
            self.assertEqual(version, self.DOS_VERSION)

    def test_dispchk_answers_by_exit_code_alone(self):
        for (name, herc, _, code), case in zip(DISPCHK, self.dispchk):
            with self.subTest(name):
                assert_exit(self, case, code, self.session)
                if herc != "dir":
                    assert_herc(self, case, herc)

    def test_dispset_shows_records_and_exits(self):
        check_dispset(self, self.session, self.dispset, 0x03)

    def test_uninstal_vets_its_first_argument(self):
        for (name, _, text, code), case in zip(UNINSTAL, self.uninstal):
            with self.subTest(name):
                assert_exit(self, case, code, self.session)
                rows, cursor = case.screen()
                self.assertEqual(rows[:len(text)], text)
                self.assertEqual(rows[len(text):], [""] * (25 - len(text)))
                self.assertEqual(cursor, (len(text), 0))

    def test_a_cpu_before_the_386_is_refused(self):
        assert_exit(self, self.old_cpu, 255, self.session)
        rows, cursor = self.old_cpu.screen()
        self.assertEqual(rows, ["This program needs an 80386 or later."] + [""] * 24)
        self.assertEqual(cursor, (1, 0))
        assert_herc(self, self.old_cpu, b"\x01")


    def test_memory_left_by_an_earlier_program_is_not_taken_for_zero(self):
        """FILLMEM leaves A5h in the memory where DOS loads dispset next. An
        empty herc.dat reads no byte, so the code shown and written back by
        Enter is the 00h that the start-up put in the uninitialised data, as
        is the code of a missing herc.dat; a key chooses as usual."""
        for (name, code, after, prompt), case in zip(
                (("empty, Enter", 0, b"\x00", PROMPT + "/"),
                 ("missing, Enter", 0, None, PROMPT + "33"),
                 ("empty, a then 3", 1, b"\x04", PROMPT + "3")), self.after_pattern):
            with self.subTest(name):
                assert_exit(self, case, code, self.session)
                assert_herc(self, case, after)
                rows, cursor = case.screen()
                first = "33" + MENU[0] if after is None else MENU[0]
                self.assertEqual(rows[:6], [first] + MENU[1:] + [prompt])

    def test_ctrl_break_ends_nothing(self):
        """DOS calls INT 23h at the next call that checks for a break after
        Ctrl-Break. CTRLBRK does it at the next wait for a key (the menu), or
        with V at the next setting of the video mode (dispset's first call, so
        before the menu shows). dispset carries on either way, and the key after
        the break chooses. Without a handler of its own, DOS would end it there
        and ask whether to end the batch file."""
        for when in ("at the menu", "before the menu"):
            with self.subTest(when):
                session = Session(dos_version=self.DOS_VERSION)
                try:
                    tool = "\\CTRLBRK" + (" V" if when == "before the menu" else "")
                    case = session.add(tool + "\r\n\\DISPSET", b"\x01", ["Ctrl-Break", "2"])
                    session.run()
                    assert_exit(self, case, 1, session)
                    assert_herc(self, case, b"\x03")
                    rows, cursor = case.screen()
                    self.assertEqual(rows[:6], MENU + [PROMPT + "2"])
                    self.assertEqual(rows[6:], [""] * 19)
                    self.assertEqual(cursor, (5, 26))
                finally:
                    session.close()

    def test_a_break_during_the_write_is_taken_before_the_end(self):
        """Ctrl-Break pressed while herc.dat is written is noted by DOS and
        taken at the next call that checks for one (WRITEBRK stands in for a
        DOS kernel): dispset takes it before it ends, so that none is left for
        the batch file's next line, and two keys typed ahead still make two
        runs' choices."""
        session = Session(dos_version=self.DOS_VERSION)
        try:
            once = session.add("\\WRITEBRK\r\n\\DISPSET", b"\x01", ["2"])
            twice = session.add("\\DISPSET\r\n\\DISPSET", b"\x01", ["2", "3"])
            session.run()
            assert_exit(self, once, 1, session)
            assert_herc(self, once, b"\x03")
            rows, cursor = once.screen()
            self.assertEqual(rows[:6], MENU + [PROMPT + "2"])
            self.assertEqual(rows[6:], [""] * 19)
            assert_exit(self, twice, 1, session)
            assert_herc(self, twice, b"\x04")
            rows, cursor = twice.screen()
            self.assertEqual(rows[:6], MENU + [PROMPT + "3"])
        finally:
            session.close()

    def test_a_read_that_fails_records_no_choice(self):
        """A read of herc.dat that DOS reports as failed (READFAIL stands in
        for a sector that cannot be read, answered Fail): dispchk gives 0,
        whatever the file holds, and dispset shows the code 00h as a slash,
        unreported, which Enter writes back; the controls without the fault
        are in DISPCHK."""
        session = Session(dos_version=self.DOS_VERSION)
        try:
            first = session.add("\\READFAIL\r\n\\DISPCHK", b"\x03")
            cases = [(first, 0), (session.add("\\DISPCHK", b"\xff"), 0),
                     (session.add("\\DISPCHK", b""), 0)]
            shown = session.add("\\DISPSET", b"\x03\x07", ["Enter"])
            session.run()
            for case, level in cases:
                assert_exit(self, case, level, session)
            assert_exit(self, shown, 0, session)
            assert_herc(self, shown, b"\x00\x07")
            rows, cursor = shown.screen()
            self.assertEqual(rows[:6], MENU + [PROMPT + "/"])
            self.assertEqual(cursor, (5, 25))
        finally:
            session.close()

    def test_a_full_disk_is_a_failed_write(self):
        """On a disk with no room left DOS answers the write of byte 0 of an
        empty herc.dat with no error and no byte written (FULLDISK stands in
        for it): dispset shows 33 after the key, as for any failed write, and
        herc.dat stays empty; the exit code follows the key."""
        session = Session(dos_version=self.DOS_VERSION)
        try:
            case = session.add("\\FULLDISK\r\n\\DISPSET", b"", ["2"])
            session.run()
            assert_exit(self, case, 1, session)
            assert_herc(self, case, b"")
            rows, cursor = case.screen()
            self.assertEqual(rows[:6], MENU + [PROMPT + "233"])
            self.assertEqual(cursor, (5, 28))
        finally:
            session.close()

    def test_services_that_spoil_the_upper_half_of_esp(self):
        """DOS calls and BIOS key reads that return with garbage in the upper
        half of ESP (ESPHIGH stands in for such a BIOS or resident program):
        dispset still shows its menu, takes the key and records its code, and
        dispchk and uninstal still answer."""
        session = Session(dos_version=self.DOS_VERSION)
        try:
            chosen = session.add("\\ESPHIGH\r\n\\DISPSET", b"\x01", ["2"])
            checked = session.add("\\DISPCHK", b"\x03")
            bare = session.add("\\UNINSTAL C:")
            session.run()
            assert_exit(self, chosen, 1, session)
            assert_herc(self, chosen, b"\x03")
            rows, cursor = chosen.screen()
            self.assertEqual(rows[:6], MENU + [PROMPT + "2"])
            assert_exit(self, checked, 1, session)
            assert_exit(self, bare, 7, session)
        finally:
            session.close()


class DosProgramsOnDos2(DosPrograms):
    DOS_VERSION = (2, 0)


INSTALL_CASES = os.path.join(TESTS, "install_cases.txt")
INSTALL_SAYS = {says: text_lines(name)[0] for says, name in (
    ("recorded", "INSTALL.BAT recorded"), ("cga", "installer cga"),
    ("egavga", "installer egavga"), ("none", "INSTALL.BAT none"))}
NOFILE = text_lines("INSTALL.BAT without NOCHOICE.DAT")


def install_runs():
    """INSTALL.BAT on the cases that install.sh runs on too, in the
    application's directory, which holds the NOCHOICE.DAT it ships: the
    name, herc.dat, read only, keys, herc.dat after, the screen's first rows."""
    runs = []
    for line in table_lines(INSTALL_CASES):
        before, writable, key, after, says = line.split()
        herc = None if before == "missing" else bytes.fromhex(before.replace("empty", ""))
        keys = [] if key == "none" else [key]
        if keys:
            shown = PROMPT + ("." if key == "Enter" else key)
            if writable == "no":
                shown += "33"
            rows = MENU + [shown, INSTALL_SAYS[says]]
        else:
            rows = [INSTALL_SAYS[says], ""]
        runs.append(("INSTALL: " + " ".join(line.split()), "CALL \\INSTALL", herc,
                     writable == "no", keys, bytes.fromhex(after.replace("empty", "")), rows,
                     "application", None))
    return runs


REMOVE_CASES = os.path.join(TESTS, "remove_cases.txt")


def remove_runs():
    """REMOVE.BAT on the cases of remove_cases.txt that DOS runs, from the
    root of C:, which holds ZEMB (HERC.DAT, SUB) and OTHER: uninstal's text
    where it refuses, then which way the batch file went."""
    runs = []
    for line in table_lines(REMOVE_CASES):
        _, outcome, _, start, typed = line.split(None, 4)
        if outcome == "-":
            continue
        command = "CALL \\REMOVE" + ("" if typed == "none" else " " + typed)
        # %1 as DOSBox hands it on: the first word, without quotation marks.
        first = re.match(r'(?:"[^"]*"?|[^" ]+)+', typed)
        removes = text_lines("remover removes")[0].replace(
            "NAME", first.group(0).replace('"', "") if first else "")
        rows = {"usage": USAGE + [REFUSED, ""],
                "box": BOX + [REFUSED, ""],
                "refused": [REFUSED, ""],
                "removes": [removes, ""]}
        cwd = {"top": "", "app": "ZEMB", "sub": "ZEMB\\SUB"}[start]
        runs.append(("REMOVE: " + " ".join(line.split()), command, None, False, [], None,
                     rows[outcome], "application", cwd))
    return runs


def herc_dat_example():
    """The DOS example of herc.dat(5), as its EXAMPLES section shows it."""
    with open(os.path.join(os.path.dirname(TESTS), "man", "herc.dat.5.in")) as f:
        page = f.read().split("\n")
    start = page.index(".Bd -literal -offset indent", page.index(".Sh EXAMPLES")) + 1
    return "\r\n".join(line.replace("\\e", "\\") for line in page[start:page.index(".Ed", start)])


# The example batch files as an application would call them: the batch file's
# command, herc.dat, read only, keys, herc.dat after, the screen's first rows,
# what the case's folder holds besides (the folders of ExampleBatchFiles), and
# the folder of C: that it runs from, where not its own ("" for the root).
EXAMPLE_RUNS = install_runs() + remove_runs() + [
    # DOS looks in the current directory first: there DISPCHK is OLDCPU.
    ("INSTALL on a PC older than the 386", "CALL \\INSTALL", b"\xff", False, [], b"\xff",
     ["This program needs an 80386 or later.", "This computer needs an 80386 or later.", ""],
     "an old CPU's DISPCHK", None),
    # REMOVE.BAT guards what it promises itself: behind an UNINSTAL that lets
    # everything pass (exit 0), found first in the current directory.
    ("REMOVE with no directory, past an UNINSTAL that passes all", "CALL \\REMOVE", None,
     False, [], None, [REFUSED, ""], "an UNINSTAL that passes all", None),
    ("REMOVE c:, past an UNINSTAL that passes all", "CALL \\REMOVE c:", None, False, [], None,
     [REFUSED, ""], "an UNINSTAL that passes all", None),
    # herc.dat(5)'s example, with the key 2: the line that DISPSET leaves is
    # ended before the next ECHO.
    ("herc.dat(5)'s example", herc_dat_example(), None, False, ["2"], b"\x03",
     MENU + [PROMPT + "2", "A display is recorded.", ""], "application", None),
    # As the zip unpacks it, INSTALL.BAT and NOCHOICE.DAT in HERC\EXAMPLES: it
    # says what to copy where, and asks nothing.
    ("INSTALL from the zip's folder", "CALL HERC\\EXAMPLES\\INSTALL", None, False, [], None,
     NOFILE + [""], "the zip's folder", None),
]


class ExampleBatchFiles(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.session = Session()
        with open(os.path.join(EXAMPLES, "NOCHOICE.DAT"), "rb") as f:
            no_choice = f.read()
        with open(os.path.join(EXAMPLES, "INSTALL.BAT"), "rb") as f:
            install = f.read()
        with open(os.path.join(PROGRAMS, "OLDCPU.COM"), "rb") as f:
            old_cpu = f.read()
        # The application's directory holds the NOCHOICE.DAT it ships. DOS
        # looks in the current directory first: there DISPCHK may be OLDCPU,
        # and UNINSTAL a program that exits 0 (mov ax, 4C00h; int 21h).
        folders = {
            "application": {"NOCHOICE.DAT": no_choice},
            "an old CPU's DISPCHK": {"NOCHOICE.DAT": no_choice, "DISPCHK.COM": old_cpu},
            "an UNINSTAL that passes all": {"UNINSTAL.COM": b"\xb8\x00\x4c\xcd\x21"},
            "the zip's folder": {"HERC/EXAMPLES/INSTALL.BAT": install,
                                 "HERC/EXAMPLES/NOCHOICE.DAT": no_choice},
        }
        # The root of C: holds an application's folder, ZEMB, with its HERC.DAT
        # and a subfolder, and OTHER, which holds none.
        for folder in ("ZEMB/SUB", "OTHER"):
            os.makedirs(os.path.join(cls.session.root, folder))
        with open(os.path.join(cls.session.root, "ZEMB", "herc.dat"), "wb") as f:
            f.write(b"\x01")
        cls.cases = [cls.session.add(command, herc, keys, read_only, clear=True,
                                     files=folders[folder], cwd=cwd)
                     for _, command, herc, read_only, keys, _, _, folder, cwd in EXAMPLE_RUNS]
        cls.session.run()

    @classmethod
    def tearDownClass(cls):
        cls.session.close()

    def test_each_takes_its_branch(self):
        for (name, _, _, _, _, after, rows, _, _), case in zip(EXAMPLE_RUNS, self.cases):
            with self.subTest(name):
                assert_ran(self, case, self.session)
                shown, _ = case.screen()
                self.assertEqual(shown[:len(rows)], rows)
                assert_herc(self, case, after)


class DispsetOnEachAdapter(unittest.TestCase):
    """The menu on each adapter it offers, as the BIOS sets text mode there: a
    monochrome adapter's BIOS gives its own text mode, 07h, for 03h."""

    ADAPTERS = [("hercules", 0x07), ("cga", 0x03), ("ega", 0x03), ("vgaonly", 0x03)]

    @classmethod
    def setUpClass(cls):
        cls.runs = []
        for machine, mode in cls.ADAPTERS:
            session = Session(machine)
            cases = add_dispset_cases(session)
            session.run()
            cls.runs.append((machine, mode, session, cases))

    @classmethod
    def tearDownClass(cls):
        for _, _, session, _ in cls.runs:
            session.close()

    def test_dispset_shows_records_and_exits(self):
        for machine, mode, session, cases in self.runs:
            with self.subTest(machine):
                check_dispset(self, session, cases, mode)


def elf_file(name):
    for folder, _, files in os.walk(PROGRAMS):
        if name in files:
            return os.path.join(folder, name)
    raise FileNotFoundError(name + " below " + PROGRAMS)


class StartUp(unittest.TestCase):
    """Every byte from the start of a .COM file to the end of its CPU check is
    8086 code: no operand-size or address-size prefix and no 0Fh opcode."""

    PREFIXES = {0x26, 0x2E, 0x36, 0x3E, 0xF0, 0xF2, 0xF3, 0x64, 0x65, 0x66, 0x67}

    def test_cpu_check_is_8086_code(self):
        for name in ("DISPSET", "DISPCHK", "UNINSTAL", "OLDCPU"):
            with self.subTest(name):
                symbols = subprocess.run(["nm", elf_file(name)], capture_output=True,
                                         text=True, check=True).stdout
                address = {line.split()[2]: int(line.split()[0], 16)
                           for line in symbols.splitlines() if len(line.split()) == 3}
                self.assertEqual(address["_start"], 0x100)
                end = address["cpu_checked"] - 0x100
                listing = subprocess.run(
                    ["objdump", "-D", "-b", "binary", "-m", "i8086",
                     "--stop-address=%d" % end, os.path.join(PROGRAMS, name + ".COM")],
                    capture_output=True, text=True, check=True).stdout
                covered = 0
                for line in listing.splitlines():
                    found = re.match(r"\s*([0-9a-f]+):\t([0-9a-f ]+)\t", line)
                    if not found:
                        continue
                    self.assertEqual(int(found.group(1), 16), covered, line)
                    code = [int(b, 16) for b in found.group(2).split()]
                    covered += len(code)
                    prefixes = 0
                    while code[prefixes] in self.PREFIXES:
                        prefixes += 1
                    self.assertNotIn(0x66, code[:prefixes], line)
                    self.assertNotIn(0x67, code[:prefixes], line)
                    self.assertNotIn(0x64, code[:prefixes], line)
                    self.assertNotIn(0x65, code[:prefixes], line)
                    self.assertNotEqual(code[prefixes], 0x0F, line)
                self.assertEqual(covered, end)
                self.assertGreater(end, 20)


def programs_missing():
    """What is missing of the programs that DOS_PROGRAMS names, or None."""
    where = "the .COM files that cmake --build --preset host puts in build/host/dos"
    if not PROGRAMS:
        return "DOS_PROGRAMS is not set: set it to the folder of %s" % where
    missing = [name for name in NEEDED if not os.path.exists(os.path.join(PROGRAMS, name))]
    if missing:
        return "DOS_PROGRAMS=%s lacks %s: set it to the folder of %s" % (
            PROGRAMS, " ".join(missing), where)
    return None


def every_test(suite):
    for test in suite:
        if isinstance(test, unittest.TestSuite):
            yield from every_test(test)
        else:
            yield test


def main(arguments):
    """As unittest's own main, with --list, which names every test, and with
    a selection that matches no test a failure that lists them."""
    names = [test.id().split(".", 1)[1] for test in
             every_test(unittest.defaultTestLoader.loadTestsFromModule(sys.modules[__name__]))]
    if arguments == ["--list"]:
        print("\n".join(names))
        return 0
    missing = programs_missing()
    if missing:
        print("dos_test.py: " + missing, file=sys.stderr)
        return 2
    program = unittest.main(argv=[sys.argv[0]] + arguments, verbosity=2, exit=False)
    if program.result.testsRun == 0:
        print("dos_test.py: no test matches %s; the tests are:\n  %s" % (
            " ".join(arguments), "\n  ".join(names)), file=sys.stderr)
        return 1
    return 0 if program.result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

#!/usr/bin/env python3
"""package_test.py FOLDER: the packages that tools/package made, checked as a
user and the package tools meet them: lintian on the .deb, the same tree in the
tarball, the FreeDOS layout of the DOS zip with 8.3 upper-case names and text
files that DOS's TYPE and EDIT show (plain ASCII, CR LF, at most 80 columns),
the Windows zip, and one version and the licence in all of them."""

import gzip
import io
import os
import re
import subprocess
import sys
import tarfile
import unittest
import zipfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FOLDER = ""


def project_version():
    with open(os.path.join(ROOT, "CMakeLists.txt")) as f:
        return re.search(r"project\(herc VERSION ([0-9.]+)", f.read()).group(1)


VERSION = project_version()


def package(pattern):
    found = [name for name in os.listdir(FOLDER) if re.fullmatch(pattern, name)]
    if len(found) != 1:
        raise AssertionError("want one %s in %s, found %s" % (pattern, FOLDER, found))
    return os.path.join(FOLDER, found[0])


def deb_tree(deb):
    tar = subprocess.run(["dpkg-deb", "--fsys-tarfile", deb], check=True,
                         capture_output=True).stdout
    return tarfile.open(fileobj=io.BytesIO(tar))


# A DOS file name: up to eight characters, a dot and up to three, upper case.
DOS_NAME = re.compile(r"[A-Z0-9_-]{1,8}(\.[A-Z0-9_-]{1,3})?")


def check_dos_text(test, name, data):
    """Plain 7-bit ASCII, every line ended by CR LF, at most 80 columns."""
    test.assertTrue(data.endswith(b"\r\n"), name)
    lines = data.split(b"\r\n")[:-1]
    for number, line in enumerate(lines, 1):
        where = "%s line %d" % (name, number)
        test.assertNotIn(b"\r", line, where)
        test.assertNotIn(b"\n", line, where)
        test.assertLessEqual(len(line), 80, where)
        test.assertTrue(all(0x20 <= byte <= 0x7E for byte in line), where)


class DebianPackage(unittest.TestCase):
    def setUp(self):
        self.deb = package(r"herc_%s_amd64\.deb" % re.escape(VERSION))

    def test_lintian_finds_no_error_or_warning(self):
        done = subprocess.run(["lintian", "--fail-on", "error,warning", self.deb],
                              capture_output=True, text=True)
        tags = [line for line in done.stdout.splitlines() if re.match(r"[EW]: ", line)]
        self.assertEqual(tags, [])
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)

    def test_installs_programs_manual_pages_and_documents(self):
        names = {member.name for member in deb_tree(self.deb).getmembers()}
        for path in ("usr/bin/dispset", "usr/bin/dispchk", "usr/bin/uninstal",
                     "usr/share/man/man1/dispset.1.gz", "usr/share/man/man1/dispchk.1.gz",
                     "usr/share/man/man1/uninstal.1.gz", "usr/share/man/man5/herc.dat.5.gz",
                     "usr/share/doc/herc/copyright", "usr/share/doc/herc/changelog.gz"):
            self.assertIn("./" + path, names)

    def test_version_and_licence(self):
        control = subprocess.run(["dpkg-deb", "-f", self.deb, "Version", "Package"],
                                 check=True, capture_output=True, text=True).stdout
        self.assertIn("Version: %s\n" % VERSION, control)
        tree = deb_tree(self.deb)
        copyright_text = tree.extractfile("./usr/share/doc/herc/copyright").read().decode()
        self.assertIn("License: Expat", copyright_text)
        self.assertIn("Permission is hereby granted", copyright_text)
        page = gzip.decompress(tree.extractfile("./usr/share/man/man1/dispset.1.gz").read())
        self.assertIn(b".Os herc " + VERSION.encode(), page)
        changelog = gzip.decompress(tree.extractfile("./usr/share/doc/herc/changelog.gz").read())
        self.assertTrue(changelog.startswith(b"herc (%s) " % VERSION.encode()), changelog)

    def test_the_programs_run(self):
        tree = deb_tree(self.deb)
        program = tree.extractfile("./usr/bin/uninstal").read()
        path = os.path.join(FOLDER, "uninstal-from-deb")
        with open(path, "wb") as f:
            f.write(program)
        os.chmod(path, 0o755)
        try:
            self.assertEqual(subprocess.run([path, "C:\\ZEMB"]).returncode, 6)
        finally:
            os.remove(path)


class Tarball(unittest.TestCase):
    def test_holds_the_tree_of_the_deb(self):
        deb = package(r"herc_%s_amd64\.deb" % re.escape(VERSION))
        tarball = package(r"herc-%s-linux-amd64\.tar\.gz" % re.escape(VERSION))
        top = "herc-%s/" % VERSION
        in_deb = {m.name[2:]: m for m in deb_tree(deb).getmembers() if m.isfile()}
        with tarfile.open(tarball) as tar:
            in_tar = {m.name[len(top):]: m for m in tar.getmembers()
                      if m.isfile() and m.name.startswith(top)}
            self.assertEqual(sorted(in_tar), sorted(in_deb))
            for name, member in in_tar.items():
                self.assertEqual(tar.extractfile(member).read(),
                                 deb_tree(deb).extractfile("./" + name).read(), name)


class DosZip(unittest.TestCase):
    def setUp(self):
        self.path = package(r"HERC[0-9]+\.ZIP")
        self.zip = zipfile.ZipFile(self.path)

    def test_freedos_layout_with_8_3_upper_case_names(self):
        names = self.zip.namelist()
        for name in names:
            for part in name.rstrip("/").split("/"):
                self.assertTrue(DOS_NAME.fullmatch(part), name)
        for wanted in ("APPINFO/HERC.LSM", "BIN/DISPSET.COM", "BIN/DISPCHK.COM",
                       "BIN/UNINSTAL.COM", "DOC/HERC/DISPSET.TXT", "DOC/HERC/DISPCHK.TXT",
                       "DOC/HERC/UNINSTAL.TXT", "DOC/HERC/HERCDAT.TXT", "DOC/HERC/LICENSE.TXT"):
            self.assertIn(wanted, names)
        for name in names:
            self.assertTrue(name.split("/")[0] in ("APPINFO", "BIN", "DOC"), name)

    def test_text_files_show_on_dos(self):
        for name in self.zip.namelist():
            if name.endswith((".TXT", ".LSM")):
                with self.subTest(name):
                    check_dos_text(self, name, self.zip.read(name))

    def test_lsm_entry(self):
        lsm = self.zip.read("APPINFO/HERC.LSM").decode("ascii").split("\r\n")
        self.assertEqual(lsm[0], "Begin3")
        self.assertEqual(lsm[-2], "End")
        fields = dict(re.match(r"([A-Za-z-]+):\s+(.*)", line).groups()
                      for line in lsm if re.match(r"[A-Za-z-]+:", line))
        for field in ("Title", "Version", "Entered-date", "Description", "Keywords", "Author",
                      "Maintained-by", "Platforms", "Copying-policy"):
            self.assertIn(field, fields)
        self.assertEqual(fields["Title"], "herc")
        self.assertEqual(fields["Version"], VERSION)
        self.assertRegex(fields["Entered-date"], r"^\d{4}-\d{2}-\d{2}$")
        self.assertIn("MIT", fields["Copying-policy"])

    def test_programs_are_the_dos_programs(self):
        for program in ("DISPSET", "DISPCHK", "UNINSTAL"):
            data = self.zip.read("BIN/%s.COM" % program)
            self.assertEqual(data[:1], b"\x9c", program)  # the start-up's first pushf
            self.assertLess(len(data), 2048, program)
        manual = self.zip.read("DOC/HERC/DISPSET.TXT").decode("ascii")
        self.assertIn("DISPSET(1)", manual)
        self.assertIn("herc %s" % VERSION, manual)
        self.assertIn("Permission is hereby granted",
                      self.zip.read("DOC/HERC/LICENSE.TXT").decode("ascii"))


class WindowsZip(unittest.TestCase):
    def test_programs_manuals_and_licence(self):
        path = package(r"herc-%s-windows-x86_64\.zip" % re.escape(VERSION))
        archive = zipfile.ZipFile(path)
        top = "herc-%s/" % VERSION
        names = archive.namelist()
        for program in ("dispset.exe", "dispchk.exe", "uninstal.exe"):
            self.assertEqual(archive.read(top + program)[:2], b"MZ", program)
        for text in ("DISPSET.TXT", "DISPCHK.TXT", "UNINSTAL.TXT", "HERCDAT.TXT", "LICENSE.TXT"):
            self.assertIn(top + text, names)
            check_dos_text(self, text, archive.read(top + text))


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    FOLDER = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)

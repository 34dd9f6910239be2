#!/usr/bin/env python3
"""package_test.py FOLDER: the packages that tools/package made, checked as a
user and the package tools meet them: lintian on the .deb and the source
package, the autopkgtest of debian/tests run on this machine and the package
removed again, the .deb rebuilt from the .dsc in an empty folder outside git
to the bytes that SHA256SUMS lists, the tarball's tree with static programs
and README's command that installs it, the FreeDOS layout of
the DOS zip with 8.3 upper-case names and text files that DOS's TYPE and EDIT
show (plain ASCII, CR LF, at most 80 columns) holding the example callers
whole, the Windows zip unpacked into an application's directory and run from
there under Wine, and one version and the licence in all of them."""

import fcntl
import gzip
import hashlib
import io
import os
import re
import shutil
import subprocess
import sys
import tarfile
import tempfile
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


def lintian(*args):
    """lintian, with its temporary files in a folder that goes afterwards:
    it leaves some behind in TMPDIR."""
    scratch = tempfile.mkdtemp(prefix="herc-lintian-")
    try:
        return subprocess.run(["lintian", "--fail-on", "error,warning", *args],
                              capture_output=True, text=True,
                              env=dict(os.environ, TMPDIR=scratch))
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


class DebianPackage(unittest.TestCase):
    def setUp(self):
        self.deb = package(r"herc_%s_amd64\.deb" % re.escape(VERSION))

    def test_lintian_finds_no_error_or_warning(self):
        source = package(r"herc_%s\.dsc" % re.escape(VERSION))
        done = lintian(self.deb, source)
        tags = [line for line in done.stdout.splitlines() if re.match(r"[EW]: ", line)]
        self.assertEqual(tags, [])
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)

    def test_installs_programs_manual_pages_and_documents(self):
        names = {member.name for member in deb_tree(self.deb).getmembers()}
        for path in ("usr/bin/dispset", "usr/bin/dispchk", "usr/bin/uninstal",
                     "usr/share/man/man1/dispset.1.gz", "usr/share/man/man1/dispchk.1.gz",
                     "usr/share/man/man1/uninstal.1.gz", "usr/share/man/man5/herc.dat.5.gz",
                     "usr/share/doc/herc/copyright", "usr/share/doc/herc/changelog.gz",
                     "usr/share/doc/herc/examples/install.sh",
                     "usr/share/doc/herc/examples/REMOVE.BAT"):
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
        self.assertIn(b"This manual is of herc " + VERSION.encode() + b",", page)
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


    def test_autopkgtest_passes_and_the_package_goes_again(self):
        # The machine's package database is shared by every copy of the suite
        # that runs here at once: one autopkgtest at a time, each holding a
        # lock on the database's folder (dpkg and apt lock files in it, never
        # the folder itself), so that no lock file of ours is left behind.
        lock = os.open("/var/lib/dpkg", os.O_RDONLY | os.O_DIRECTORY)
        try:
            fcntl.flock(lock, fcntl.LOCK_EX)
            self.autopkgtest_passes_and_the_package_goes_again()
        finally:
            os.close(lock)

    def autopkgtest_passes_and_the_package_goes_again(self):
        installed = subprocess.run(["dpkg-query", "-W", "-f=${Status}", "herc"],
                                   capture_output=True, text=True).stdout
        if "installed" in installed.split():
            self.skipTest("herc is installed here already; its autopkgtest would replace it")
        sudo = [] if os.geteuid() == 0 else ["sudo"]
        source = tempfile.mkdtemp(prefix="herc-autopkgtest-")
        try:
            subprocess.run(["dpkg-source", "-x", package(r"herc_%s\.dsc" % re.escape(VERSION)),
                            os.path.join(source, "herc")], check=True, capture_output=True)
            done = subprocess.run(sudo + ["autopkgtest", self.deb, os.path.join(source, "herc"),
                                          "--", "null"],
                                  capture_output=True, text=True, stdin=subprocess.DEVNULL)
        finally:
            subprocess.run(sudo + ["dpkg", "--purge", "herc"], capture_output=True)
            shutil.rmtree(source, ignore_errors=True)
        self.assertEqual(done.returncode, 0, done.stdout[-4000:] + done.stderr[-4000:])
        self.assertIn("installed-programs   PASS", done.stdout)
        after = subprocess.run(["dpkg-query", "-W", "-f=${Status}", "herc"],
                               capture_output=True, text=True).stdout
        self.assertNotIn("installed", after.split(), "the package stayed installed")


def shipped_sums():
    """SHA256SUMS beside the packages, as a dict of name to sum."""
    with open(os.path.join(FOLDER, "SHA256SUMS")) as f:
        return {name: digest for digest, name in
                (line.split("  ", 1) for line in f.read().splitlines())}


def sha256(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


class Sums(unittest.TestCase):
    def test_each_buildinfo_records_the_shipped_packages(self):
        """The .buildinfo of each build names the sums of the packages shipped."""
        listed = shipped_sums()
        buildinfos = [name for name in listed if name.endswith(".buildinfo")]
        self.assertIn("herc_%s_amd64.buildinfo" % VERSION, buildinfos)
        for buildinfo in buildinfos:
            with open(os.path.join(FOLDER, buildinfo)) as f:
                text = f.read()
            block = text.split("Checksums-Sha256:\n", 1)[1].split("\nBuild-", 1)[0]
            recorded = {line.split()[2]: line.split()[0] for line in block.splitlines()}
            arch = buildinfo.rsplit("_", 1)[1][:-len(".buildinfo")]
            deb = "herc_%s_%s.deb" % (VERSION, arch)
            self.assertEqual(recorded.get(deb), listed[deb], buildinfo)
            if arch == "amd64":
                dsc = "herc_%s.dsc" % VERSION
                self.assertEqual(recorded.get(dsc), listed[dsc], buildinfo)

    def test_sha256sums_lists_every_package_with_its_sum(self):
        listed = shipped_sums()
        self.assertEqual(sorted(listed), sorted(set(os.listdir(FOLDER)) - {"SHA256SUMS"}))
        done = subprocess.run(["sha256sum", "--check", "--strict", "SHA256SUMS"], cwd=FOLDER,
                              capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)


class SourcePackage(unittest.TestCase):
    """The source package as a user rebuilds it: unpacked into an empty folder
    outside any git repository, and built by dpkg-buildpackage with nothing
    set in the environment; the .deb is the shipped one, byte for byte."""

    def rebuilt(self, *options):
        work = tempfile.mkdtemp(prefix="herc-rebuild-")
        try:
            tree = os.path.join(work, "herc-%s" % VERSION)
            subprocess.run(["dpkg-source", "-x", package(r"herc_%s\.dsc" % re.escape(VERSION)),
                            tree], check=True, capture_output=True)
            env = {name: value for name, value in os.environ.items()
                   if name != "SOURCE_DATE_EPOCH" and not name.startswith(("GIT_", "DEB_"))}
            done = subprocess.run(["dpkg-buildpackage", "-us", "-uc", "-b"] + list(options),
                                  cwd=tree, env=env, capture_output=True, text=True)
            self.assertEqual(done.returncode, 0, done.stdout[-4000:] + done.stderr[-4000:])
            self.assertNotEqual(subprocess.run(["git", "rev-parse"], cwd=tree,
                                               capture_output=True).returncode, 0,
                                "the rebuild ran inside a git repository")
            return {name: sha256(os.path.join(work, name))
                    for name in os.listdir(work) if name.endswith(".deb")}
        finally:
            shutil.rmtree(work, ignore_errors=True)

    def test_rebuilds_the_shipped_deb(self):
        name = "herc_%s_amd64.deb" % VERSION
        self.assertEqual(self.rebuilt().get(name), shipped_sums()[name])

    def test_rebuilds_the_shipped_arm64_deb(self):
        why_not = tools_package().why_no_arm64()
        if why_not:
            self.skipTest("no arm64 packages here: " + why_not)
        name = "herc_%s_arm64.deb" % VERSION
        self.assertEqual(self.rebuilt("-aarm64").get(name), shipped_sums()[name])


class FromTheCheckout(unittest.TestCase):
    def test_readmes_dpkg_buildpackage_in_a_clone_leaves_it_clean(self):
        """README's dpkg-buildpackage -us -uc -b in a clean clone: it makes
        the .deb beside the clone, and git status then lists nothing."""
        if subprocess.run(["git", "-C", ROOT, "rev-parse"], capture_output=True).returncode:
            self.skipTest("not a git checkout")
        work = tempfile.mkdtemp(prefix="herc-clone-")
        try:
            clone = os.path.join(work, "herc")
            subprocess.run(["git", "clone", "-q", ROOT, clone], check=True)
            done = subprocess.run(["dpkg-buildpackage", "-us", "-uc", "-b"], cwd=clone,
                                  capture_output=True, text=True)
            self.assertEqual(done.returncode, 0, done.stdout[-4000:] + done.stderr[-4000:])
            self.assertIn("herc_%s_amd64.deb" % VERSION, os.listdir(work))
            status = subprocess.run(["git", "status", "--porcelain"], cwd=clone, check=True,
                                    capture_output=True, text=True).stdout
            self.assertEqual(status, "")
        finally:
            shutil.rmtree(work, ignore_errors=True)


class Tarball(unittest.TestCase):
    def setUp(self):
        self.deb = package(r"herc_%s_amd64\.deb" % re.escape(VERSION))
        self.path = package(r"herc-%s-linux-amd64\.tar\.gz" % re.escape(VERSION))
        self.top = "herc-%s/usr/" % VERSION

    def test_holds_the_tree_of_the_deb_with_the_licence(self):
        in_deb = {m.name[len("./usr/"):]: m for m in deb_tree(self.deb).getmembers()
                  if m.isfile()}
        with tarfile.open(self.path) as tar:
            members = tar.getmembers()
            in_tar = {m.name[len(self.top):]: m for m in members if m.isfile()}
            self.assertTrue(all(m.name.startswith(self.top) or self.top.startswith(m.name + "/")
                                for m in members))
            debian_only = {"share/doc/herc/copyright", "share/doc/herc/changelog.gz"}
            self.assertEqual(sorted(in_tar), sorted((set(in_deb) - debian_only) |
                                                    {"share/doc/herc/LICENSE"}))
            for name in in_tar:
                if name.startswith(("share/man/", "share/doc/herc/examples/")):
                    self.assertEqual(tar.extractfile(in_tar[name]).read(),
                                     deb_tree(self.deb).extractfile("./usr/" + name).read(), name)
            for member in members:
                self.assertEqual((member.uid, member.gid), (0, 0), member.name)

    def test_readmes_install_command_leaves_existing_folders_alone(self):
        with open(os.path.join(ROOT, "README.md")) as f:
            command = re.search(r"`(?:sudo )?(tar -xzf %s [^`]*)`" %
                                re.escape(os.path.basename(self.path)), f.read()).group(1)
        prefix = tempfile.mkdtemp(prefix="herc-prefix-")
        try:
            modes = {"bin": 0o775, "share": 0o2750, "share/man": 0o700}
            for folder, mode in modes.items():
                os.mkdir(os.path.join(prefix, folder))
                os.chmod(os.path.join(prefix, folder), mode)
            with open(os.path.join(prefix, "bin", "other"), "w") as f:
                f.write("another program's\n")
            subprocess.run(command.replace("/usr/local", prefix), shell=True, check=True,
                           cwd=FOLDER)
            for folder, mode in modes.items():
                self.assertEqual(os.stat(os.path.join(prefix, folder)).st_mode & 0o7777, mode,
                                 folder)
            self.assertTrue(os.path.exists(os.path.join(prefix, "bin", "other")))
            self.assertEqual(sorted(os.listdir(prefix)), ["bin", "share"])
            self.assertTrue(os.path.exists(os.path.join(prefix, "share/man/man1/dispset.1.gz")))
            self.assertTrue(os.path.exists(os.path.join(prefix, "share/doc/herc/LICENSE")))
            done = subprocess.run([os.path.join(prefix, "bin", "uninstal"), "C:\\ZEMB"],
                                  stdin=subprocess.DEVNULL)
            self.assertEqual(done.returncode, 6)
        finally:
            shutil.rmtree(prefix, ignore_errors=True)

    def test_readmes_install_command_keeps_a_linked_folder_a_link(self):
        """A prefix whose share/man is a symbolic link to a folder elsewhere:
        the pages go into that folder, and the link stays."""
        with open(os.path.join(ROOT, "README.md")) as f:
            command = re.search(r"`(?:sudo )?(tar -xzf %s [^`]*)`" %
                                re.escape(os.path.basename(self.path)), f.read()).group(1)
        work = tempfile.mkdtemp(prefix="herc-prefix-")
        try:
            prefix = os.path.join(work, "prefix")
            os.makedirs(os.path.join(prefix, "share"))
            os.mkdir(os.path.join(work, "manuals"))
            os.symlink("../../manuals", os.path.join(prefix, "share", "man"))
            subprocess.run(command.replace("/usr/local", prefix), shell=True, check=True,
                           cwd=FOLDER)
            self.assertTrue(os.path.islink(os.path.join(prefix, "share", "man")),
                            "share/man is no longer a link")
            self.assertTrue(os.path.exists(os.path.join(work, "manuals", "man1", "dispset.1.gz")))
        finally:
            shutil.rmtree(work, ignore_errors=True)

    def test_readmes_removal_of_a_cmake_install_at_a_path_with_blanks(self):
        """README's removal of what cmake --install put into a prefix whose
        path holds blanks: every file goes, and the folders that README says
        stay are all that is left."""
        with open(os.path.join(ROOT, "README.md")) as f:
            row = re.search(r"\| `cmake --install` into PREFIX \| `([^`]*)`(.*)\|", f.read())
        command, stays = row.group(1), re.findall(r"`([a-z0-9/]+)`", row.group(2))
        work = tempfile.mkdtemp(prefix="herc-cmake-install-")
        try:
            prefix = os.path.join(work, "cm prefix")
            subprocess.run(["cmake", "--install", "build/package", "--prefix", prefix],
                           check=True, stdout=subprocess.DEVNULL, cwd=ROOT)
            os.makedirs(os.path.join(work, "cm"))  # what a split at the blank would name
            # From the checkout, as README has it, with the package build's manifest.
            subprocess.run(command.replace("build/programs", "build/package")
                           .replace("PREFIX", prefix), shell=True, check=True, cwd=ROOT)
            left = [os.path.relpath(os.path.join(folder, name), prefix)
                    for folder, dirs, files in os.walk(prefix) for name in dirs + files]
            self.assertEqual(sorted(left), sorted(set(stays) | {"share", "share/man"}))
            self.assertTrue(os.path.isdir(os.path.join(work, "cm")))
        finally:
            shutil.rmtree(work, ignore_errors=True)

    def test_programs_are_static_and_run(self):
        work = tempfile.mkdtemp(prefix="herc-tarball-")
        try:
            with tarfile.open(self.path) as tar:
                tar.extractall(work)
            bin_dir = os.path.join(work, self.top, "bin")
            for program in ("dispset", "dispchk", "uninstal"):
                path = os.path.join(bin_dir, program)
                headers = subprocess.run(["readelf", "-lW", path], check=True,
                                         capture_output=True, text=True).stdout
                self.assertNotIn("INTERP", headers, program)
                dynamic = subprocess.run(["readelf", "-d", path], check=True,
                                         capture_output=True, text=True).stdout
                self.assertNotIn("NEEDED", dynamic, program)
            with open(os.path.join(work, "herc.dat"), "wb") as f:
                f.write(b"\x01")
            done = subprocess.run([os.path.join(bin_dir, "dispset")], input=b"2", cwd=work,
                                  capture_output=True)
            self.assertEqual(done.returncode, 1)
            self.assertTrue(done.stdout.endswith(b"1\b2"), done.stdout)
            with open(os.path.join(work, "herc.dat"), "rb") as f:
                self.assertEqual(f.read(), b"\x03")
            self.assertEqual(subprocess.run([os.path.join(bin_dir, "uninstal"), "c:"],
                                            stdin=subprocess.DEVNULL).returncode, 7)
        finally:
            shutil.rmtree(work, ignore_errors=True)


def tools_package():
    """tools/package as a module, for what it knows of the machine."""
    import importlib.machinery
    import importlib.util
    loader = importlib.machinery.SourceFileLoader("tools_package",
                                                  os.path.join(ROOT, "tools", "package"))
    module = importlib.util.module_from_spec(importlib.util.spec_from_loader(loader.name, loader))
    loader.exec_module(module)
    return module


class Arm64Packages(unittest.TestCase):
    """The .deb cross-built for arm64 and the arm64 tarball, where the machine
    can make them (as tools/install-test-deps leaves it)."""

    def setUp(self):
        why_not = tools_package().why_no_arm64()
        if why_not:
            self.skipTest("no arm64 packages here: " + why_not)
        self.deb = package(r"herc_%s_arm64\.deb" % re.escape(VERSION))
        self.tarball = package(r"herc-%s-linux-arm64\.tar\.gz" % re.escape(VERSION))

    def test_deb_is_for_arm64_and_lintian_clean(self):
        fields = subprocess.run(["dpkg-deb", "-f", self.deb, "Architecture", "Depends"],
                                check=True, capture_output=True, text=True).stdout
        self.assertIn("Architecture: arm64\n", fields)
        self.assertRegex(fields, r"Depends: libc6 \(>= [0-9.]+\)\n")
        done = lintian(self.deb)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        amd64 = package(r"herc_%s_amd64\.deb" % re.escape(VERSION))
        self.assertEqual(sorted(m.name for m in deb_tree(self.deb).getmembers()),
                         sorted(m.name for m in deb_tree(amd64).getmembers()))
        program = deb_tree(self.deb).extractfile("./usr/bin/dispset").read()
        self.assertEqual(program[18:20], b"\xb7\x00")  # e_machine: AArch64

    def test_tarball_holds_static_arm64_programs_that_run(self):
        amd64 = package(r"herc-%s-linux-amd64\.tar\.gz" % re.escape(VERSION))
        with tarfile.open(self.tarball) as tar, tarfile.open(amd64) as other:
            self.assertEqual(tar.getnames(), other.getnames())
        work = tempfile.mkdtemp(prefix="herc-tarball-arm64-")
        try:
            with tarfile.open(self.tarball) as tar:
                tar.extractall(work)
            bin_dir = os.path.join(work, "herc-%s" % VERSION, "usr", "bin")
            for program in ("dispset", "dispchk", "uninstal"):
                path = os.path.join(bin_dir, program)
                headers = subprocess.run(["readelf", "-hlW", path], check=True,
                                         capture_output=True, text=True).stdout
                self.assertIn("AArch64", headers, program)
                self.assertNotIn("INTERP", headers, program)
            if shutil.which("qemu-aarch64") is None:
                self.skipTest("no qemu-aarch64 to run them")
            with open(os.path.join(work, "herc.dat"), "wb") as f:
                f.write(b"\x01")
            done = subprocess.run(["qemu-aarch64", os.path.join(bin_dir, "dispset")], input=b"3",
                                  cwd=work, capture_output=True)
            self.assertEqual(done.returncode, 1)
            with open(os.path.join(work, "herc.dat"), "rb") as f:
                self.assertEqual(f.read(), b"\x04")
        finally:
            shutil.rmtree(work, ignore_errors=True)


class DosZip(unittest.TestCase):
    def setUp(self):
        self.path = package(r"[A-Z0-9_]+\.ZIP")
        self.zip = zipfile.ZipFile(self.path)

    def test_freedos_layout_with_8_3_upper_case_names(self):
        """As FreeDOS's package tools take it: the package's name is the zip's,
        of at most eight letters, digits and underscores, and its LSM entry is
        APPINFO\\NAME.LSM."""
        name = os.path.basename(self.path)[:-len(".ZIP")]
        self.assertRegex(name, r"^[A-Z0-9_]{2,8}$")
        self.assertIn("APPINFO/%s.LSM" % name, self.zip.namelist())
        names = self.zip.namelist()
        for name in names:
            for part in name.rstrip("/").split("/"):
                self.assertTrue(DOS_NAME.fullmatch(part), name)
        for wanted in ("APPINFO/HERC.LSM", "BIN/DISPSET.COM", "BIN/DISPCHK.COM",
                       "BIN/UNINSTAL.COM", "DOC/HERC/DISPSET.TXT", "DOC/HERC/DISPCHK.TXT",
                       "DOC/HERC/UNINSTAL.TXT", "DOC/HERC/HERCDAT.TXT", "DOC/HERC/LICENSE.TXT",
                       "DOC/HERC/EXAMPLES/INSTALL.BAT", "DOC/HERC/EXAMPLES/REMOVE.BAT",
                       "DOC/HERC/EXAMPLES/NOCHOICE.DAT"):
            self.assertIn(wanted, names)
        for name in names:
            self.assertTrue(name.split("/")[0] in ("APPINFO", "BIN", "DOC"), name)

    def test_text_manuals_refer_to_what_their_reader_has(self):
        """A DOS or Windows reader has HERCDAT.TXT, not herc.dat(5)."""
        for name in self.zip.namelist():
            if name.startswith("DOC/HERC/") and name.endswith(".TXT") and "LICENSE" not in name:
                with self.subTest(name):
                    body = self.zip.read(name).decode("ascii").split("\r\n", 1)[1]
                    self.assertIsNone(re.search(r"(dispset|dispchk|uninstal|herc\.dat)\(\d\)",
                                                body, re.I))
                    self.assertIn(".TXT)", body)

    def test_text_files_show_on_dos(self):
        for name in self.zip.namelist():
            if name.endswith((".TXT", ".LSM", ".BAT")):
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
            # The start-up's first instruction: dispset's sets its INT 23h
            # vector (xor ax, ax), the others' CPU check begins with pushf.
            self.assertEqual(data[:1], b"\x31" if program == "DISPSET" else b"\x9c", program)
            self.assertLess(len(data), 2048, program)
        manual = self.zip.read("DOC/HERC/DISPSET.TXT").decode("ascii")
        self.assertIn("DISPSET(1)", manual)
        self.assertIn("herc %s" % VERSION, manual)
        self.assertIn("Permission is hereby granted",
                      self.zip.read("DOC/HERC/LICENSE.TXT").decode("ascii"))


    def test_manuals_show_the_batch_examples_whole_and_no_shell_script(self):
        """DISPSET.TXT shows INSTALL.BAT and UNINSTAL.TXT REMOVE.BAT (its lines
        of the letters B to Y cut to "..."); no text manual shows what only a
        POSIX system's reader can follow."""
        for manual, example in (("DISPSET.TXT", "INSTALL.BAT"), ("UNINSTAL.TXT", "REMOVE.BAT")):
            text = self.zip.read("DOC/HERC/" + manual).decode("ascii").split("\r\n")
            shown = [line.strip() for line in text]
            with open(os.path.join(ROOT, "examples", example), newline="") as f:
                lines = [line.strip() for line in f.read().replace("\r\n", "\n").split("\n")
                         if line.strip() and not re.match(r'IF "%1"=="[B-Yb-y]:', line)]
            if example == "REMOVE.BAT":
                at = lines.index('IF "%1"=="Z:" GOTO STOP')
                lines[at:at] = ["..."]
            with self.subTest(manual=manual, example=example):
                start = shown.index(lines[0])
                self.assertEqual([line for line in shown[start:] if line][:len(lines)], lines)
        for manual in ("DISPSET.TXT", "DISPCHK.TXT", "UNINSTAL.TXT", "HERCDAT.TXT"):
            text = self.zip.read("DOC/HERC/" + manual).decode("ascii")
            for posix in ("install.sh", "remove.sh", "#!/bin/sh", "printf '", "od -An",
                          "/usr/share", "Linux"):
                with self.subTest(manual=manual, shows=posix):
                    self.assertNotIn(posix, text)


class WindowsZip(unittest.TestCase):
    def setUp(self):
        self.path = package(r"herc-%s-windows-x86_64\.zip" % re.escape(VERSION))
        self.zip = zipfile.ZipFile(self.path)

    def test_programs_at_the_top_and_all_else_in_a_folder_of_its_own(self):
        names = self.zip.namelist()
        for program in ("dispset.exe", "dispchk.exe", "uninstal.exe"):
            self.assertEqual(self.zip.read(program)[:2], b"MZ", program)
        for text in ("DISPSET.TXT", "DISPCHK.TXT", "UNINSTAL.TXT", "HERCDAT.TXT", "LICENSE.TXT"):
            self.assertIn("HERC/" + text, names)
            check_dos_text(self, text, self.zip.read("HERC/" + text))
        for example in ("INSTALL.BAT", "REMOVE.BAT", "NOCHOICE.DAT"):
            with open(os.path.join(ROOT, "examples", example), "rb") as f:
                self.assertEqual(self.zip.read("HERC/EXAMPLES/" + example), f.read())
        top = sorted(name for name in names if "/" not in name)
        self.assertEqual(top, ["dispchk.exe", "dispset.exe", "uninstal.exe"])
        self.assertTrue(all("/" not in name or name.startswith("HERC/") for name in names), names)

    def test_unpacking_replaces_no_file_of_the_application(self):
        """unzip into a directory that holds an application's own LICENSE.TXT,
        README.TXT and INSTALL.BAT asks nothing and leaves them as they were."""
        work = tempfile.mkdtemp(prefix="herc-windows-zip-")
        try:
            own = {"LICENSE.TXT": b"the application's licence\r\n",
                   "README.TXT": b"the application's readme\r\n",
                   "INSTALL.BAT": b"@ECHO the application's installer\r\n"}
            for name, data in own.items():
                with open(os.path.join(work, name), "wb") as f:
                    f.write(data)
            done = subprocess.run(["unzip", self.path, "-d", work], stdin=subprocess.DEVNULL,
                                  capture_output=True, text=True)
            self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
            for name, data in own.items():
                with open(os.path.join(work, name), "rb") as f:
                    self.assertEqual(f.read(), data, name)
            self.assertTrue(os.path.isfile(os.path.join(work, "dispset.exe")))
        finally:
            shutil.rmtree(work, ignore_errors=True)

    def test_unpacked_into_the_applications_directory_its_batch_file_runs(self):
        """As README says: unpack the zip into the application's directory, whose
        installer (here the zip's own example INSTALL.BAT, copied up from
        EXAMPLES) then finds the programs beside it."""
        if shutil.which("wine") is None:
            self.skipTest("no Wine")
        work = tempfile.mkdtemp(prefix="herc-windows-zip-")
        app = os.path.join(work, "app")
        os.mkdir(app)
        # Wine's temporary files, its wineserver's socket folder among them, in work too.
        env = dict(os.environ, WINEPREFIX=os.path.join(work, "wine"), WINEDEBUG="-all",
                   WINEDLLOVERRIDES="mscoree,mshtml=", HOME=work, TMPDIR=work)
        env.pop("DISPLAY", None)
        try:
            self.zip.extractall(app)
            shutil.copy(os.path.join(app, "HERC", "EXAMPLES", "INSTALL.BAT"), app)
            with open(os.path.join(app, "herc.dat"), "wb") as f:
                f.write(b"\xff")
            quiet = dict(stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL, env=env)
            subprocess.run(["wineboot", "-i"], timeout=120, **quiet)
            subprocess.run(["wineserver", "-p"], **quiet)
            # With no randomised address space layout, in which one Wine start in
            # some thousands fails to map Windows' shared user data.
            done = subprocess.run(["setarch", os.uname().machine, "-R", "wine", "cmd", "/c",
                                   "INSTALL.BAT"], input=b"3", cwd=app,
                                  capture_output=True, env=env, timeout=120)
            with open(os.path.join(app, "herc.dat"), "rb") as f:
                self.assertEqual(f.read(), b"\x04")
            self.assertTrue(done.stdout.endswith(b"Copying the EGA and VGA display drivers\r\n"),
                            done.stdout)
        finally:
            for how in ("-k", "-w"):  # end the wineserver, and wait until it has gone
                subprocess.run(["wineserver", how], env=env, capture_output=True, timeout=60)
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    FOLDER = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)

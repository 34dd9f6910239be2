#!/usr/bin/env python3
"""tools_test.py: the tools of tools/ as a user meets them, each on what it
does not take: tools/package refuses a folder whose files it did not make,
the checkout and the folders above it, and options; tools/run names other
than the three programs; tools/test any argument but --werror, and job
counts that are none;
tools/apt-install options; tools/install-test-deps any argument. Each
refusal happens before anything is built, installed or removed. The tools run from a copy in a checkout of their own,
so that a tool that refused nothing would build, install or remove nothing
of the real one."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

TOOLS = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tools")


class Checkout:
    """A checkout holding copies of the tools, a user's file and a .git."""

    def __init__(self):
        self.root = tempfile.mkdtemp(prefix="herc-tools-")
        shutil.copytree(TOOLS, os.path.join(self.root, "tools"))
        os.mkdir(os.path.join(self.root, ".git"))
        self.put("README.md", "the user's checkout\n")

    def put(self, name, text):
        path = os.path.join(self.root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)
        return path

    def run(self, tool, *args, cwd=None, env=None, before=()):
        return subprocess.run([*before, os.path.join(self.root, "tools", tool), *args],
                              cwd=cwd or self.root, stdin=subprocess.DEVNULL, env=env,
                              capture_output=True, text=True, timeout=60)

    def untouched(self, test):
        test.assertEqual(sorted(os.listdir(self.root)), [".git", "README.md", "tools"])
        with open(os.path.join(self.root, "README.md")) as f:
            test.assertEqual(f.read(), "the user's checkout\n")

    def close(self):
        shutil.rmtree(self.root, ignore_errors=True)


class Tools(unittest.TestCase):
    def setUp(self):
        self.checkout = Checkout()
        self.addCleanup(self.checkout.close)

    def refused(self, done, code, says):
        self.assertEqual(done.returncode, code, done.stdout + done.stderr)
        self.assertEqual(done.stdout, "")
        self.assertIn(says, done.stderr)
        self.assertEqual(done.stderr.count("\n"), 1, done.stderr)

    def test_options_get_the_usage_line(self):
        for tool, args, usage in (
                ("package", ["--help"], "usage: tools/package [FOLDER]"),
                ("package", ["-h"], "usage: tools/package [FOLDER]"),
                ("package", ["build/a", "build/b"], "usage: tools/package [FOLDER]"),
                ("run", [], "usage: tools/run dispset|dispchk|uninstal [ARG...]"),
                ("run", ["bogus"], "usage: tools/run"),
                ("run", ["install"], "usage: tools/run"),
                ("run", ["all"], "usage: tools/run"),
                ("run", ["--help"], "usage: tools/run"),
                ("test", ["--help"], "usage: tools/test [--werror]"),
                ("test", ["-h"], "usage: tools/test [--werror]"),
                ("test", ["--Werror"], "usage: tools/test [--werror]"),
                ("test", ["--werror", "again"], "usage: tools/test [--werror]"),
                ("apt-install", [], "usage: tools/apt-install PACKAGE..."),
                ("apt-install", ["-y", "zip"], "usage: tools/apt-install PACKAGE..."),
                ("install-test-deps", ["--help"], "usage: tools/install-test-deps"),
                ("install-test-deps", ["zip"], "usage: tools/install-test-deps"),
        ):
            with self.subTest(tool=tool, args=args):
                done = self.checkout.run(tool, *args)
                self.refused(done, 2, usage)
                self.assertTrue(done.stderr.startswith("usage: "), done.stderr)
                self.checkout.untouched(self)

    def test_a_failing_suite_names_the_step_that_failed(self):
        # Nothing to install here; the build then fails, as the copy has no sources.
        self.checkout.put("tools/install-test-deps", "#!/bin/sh\necho nothing to install\n")
        os.chmod(os.path.join(self.checkout.root, "tools", "install-test-deps"), 0o755)
        done = self.checkout.run("test")
        self.assertNotEqual(done.returncode, 0)
        self.assertEqual(done.stderr.splitlines()[-1],
                         "tools/test: failed (exit 1) while building and testing the host, "
                         "DOS and Windows programs (build/host)")
        self.assertNotIn("passed", done.stdout + done.stderr)

    def test_jobs_at_once_as_asked_within_the_cpu_set(self):
        """tools/test takes CMAKE_BUILD_PARALLEL_LEVEL and CTEST_PARALLEL_LEVEL
        as cmake and ctest would, at most the CPUs that taskset leaves it; a
        value that is no number of jobs is refused before anything runs."""
        self.checkout.put("tools/install-test-deps", "#!/bin/sh\necho nothing to install\n")
        os.chmod(os.path.join(self.checkout.root, "tools", "install-test-deps"), 0o755)
        seen = os.path.join(self.checkout.root, "seen")
        # A cmake that notes the counts it is given, then fails the build.
        cmake = self.checkout.put(
            "bin/cmake", '#!/bin/sh\necho "$CMAKE_BUILD_PARALLEL_LEVEL $CTEST_PARALLEL_LEVEL"'
            ' >"%s"\nexit 1\n' % seen)
        os.chmod(cmake, 0o755)
        path = os.path.dirname(cmake) + os.pathsep + os.environ["PATH"]
        cpus = sorted(os.sched_getaffinity(0))[:2]
        n = len(cpus)
        for build, tests, expected in (("64", "64", "%d %d" % (n, n)), ("", "", "%d %d" % (n, n)),
                                       ("1", None, "1 %d" % n)):
            with self.subTest(build=build, tests=tests):
                env = dict(os.environ, PATH=path, CMAKE_BUILD_PARALLEL_LEVEL=build)
                env.pop("CTEST_PARALLEL_LEVEL", None)
                if tests is not None:
                    env["CTEST_PARALLEL_LEVEL"] = tests
                done = self.checkout.run("test", env=env, before=["taskset", "-c", ",".join(map(str, cpus))])
                self.assertNotEqual(done.returncode, 0)
                with open(seen) as f:
                    self.assertEqual(f.read().strip(), expected, "the build's and ctest's jobs")
                os.remove(seen)
        for variable, value in (("CMAKE_BUILD_PARALLEL_LEVEL", "many"),
                                ("CTEST_PARALLEL_LEVEL", "0"), ("CTEST_PARALLEL_LEVEL", "-2")):
            with self.subTest(variable=variable, value=value):
                done = self.checkout.run("test", env=dict(os.environ, PATH=path,
                                                          **{variable: value}))
                self.refused(done, 2, "tools/test: %s is '%s'" % (variable, value))
                self.assertFalse(os.path.exists(seen), "cmake ran")
        with self.subTest(tool="package"):
            done = self.checkout.run("package", env=dict(os.environ, PATH=path,
                                                         CMAKE_BUILD_PARALLEL_LEVEL="many"))
            self.refused(done, 2, "tools/package: CMAKE_BUILD_PARALLEL_LEVEL is 'many'")
            self.assertFalse(os.path.exists(seen), "cmake ran")

    def test_package_names_what_is_missing_before_it_builds(self):
        # A machine with Python and nothing else that tools/package runs.
        bin_folder = os.path.join(self.checkout.root, "bin")
        os.mkdir(bin_folder)
        os.symlink(sys.executable, os.path.join(bin_folder, "python3"))
        done = subprocess.run([os.path.join(self.checkout.root, "tools", "package")],
                              cwd=self.checkout.root, stdin=subprocess.DEVNULL,
                              capture_output=True, text=True, timeout=60,
                              env=dict(os.environ, PATH=bin_folder))
        self.assertEqual(done.returncode, 1, done.stdout + done.stderr)
        machine = os.uname().machine
        if machine == "x86_64":
            self.assertEqual(done.stderr,
                             "tools/package needs Debian's cmake, g++, dpkg-dev, debhelper, "
                             "musl-tools, g++-mingw-w64-x86-64, mandoc, zip, binutils, which "
                             "this machine lacks (tools/install-test-deps installs them all)\n")
        else:
            self.assertIn("on an x86-64 Debian or Ubuntu host; this machine is " + machine,
                          done.stderr)
        self.assertEqual(sorted(os.listdir(self.checkout.root)),
                         [".git", "README.md", "bin", "tools"])

    def test_package_never_replaces_what_it_did_not_make(self):
        downloads = tempfile.mkdtemp(prefix="herc-downloads-")
        self.addCleanup(shutil.rmtree, downloads, True)
        with open(os.path.join(downloads, "notes.txt"), "w") as f:
            f.write("kept\n")
        with open(os.path.join(downloads, "SHA256SUMS"), "w") as f:
            f.write("an earlier run's\n")
        os.mkdir(os.path.join(self.checkout.root, "sub"))
        for folder, cwd, says in (
                (downloads, None, "holds what tools/package did not make (notes.txt)"),
                (".", None, "is the checkout or a folder above it"),
                ("..", os.path.join(self.checkout.root, "sub"),
                 "is the checkout or a folder above it"),
                (os.path.dirname(self.checkout.root), None, "is the checkout or a folder above"),
                ("/", None, "is the checkout or a folder above it"),
                ("README.md", None, "is no folder"),
        ):
            with self.subTest(folder=folder):
                done = self.checkout.run("package", folder, cwd=cwd)
                self.refused(done, 1, "tools/package: %s %s" % (folder, says))
                self.assertEqual(sorted(os.listdir(self.checkout.root)),
                                 [".git", "README.md", "sub", "tools"])
                self.assertEqual(sorted(os.listdir(downloads)), ["SHA256SUMS", "notes.txt"])


if __name__ == "__main__":
    unittest.main()

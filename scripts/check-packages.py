"""Checks that what the build reads and the scripts start comes from the packages of scripts/setup.sh.

The headers: every translation unit of the configured build trees' compile databases is run through
the compiler's dependency output (-M -MG, no compiling); the units of one target share their flags
and are scanned as one, so a header is read once per target. Each header outside the source and
build trees must belong to a Debian package that the set-up list installs, itself or through the
dependencies of what it lists (Depends and Pre-Depends, recursively), or to an essential package.
The same holds for each program the scripts and tests start. Run by scripts/check-packages.sh.
"""

import argparse
import collections
import glob
import json
import os
import shlex
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor


def compile_groups(database):
    """The compile commands of a database, their files grouped by directory and flags."""
    with open(database, encoding="utf-8") as stream:
        entries = json.load(stream)
    groups = collections.defaultdict(list)
    for entry in entries:
        directory = entry["directory"]
        source = entry["file"]
        args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
        flags = []
        skip = False
        for arg in args:
            if skip:
                skip = False
            elif arg == "-o":
                skip = True
            elif arg == "-c" or os.path.normpath(os.path.join(directory, arg)) == os.path.normpath(source):
                pass
            else:
                flags.append(arg)
        groups[(directory, tuple(flags))].append(source)
    return groups


def headers_read(databases, jobs):
    """The absolute paths of the headers that the compile commands read."""
    groups = {}
    for database in databases:
        groups.update(compile_groups(database))
    sources = {os.path.normpath(source) for files in groups.values() for source in files}
    scratch = tempfile.mkdtemp(prefix="drevan-packages.")
    failures = []

    def scan(numbered):
        number, ((directory, flags), sources) = numbered
        unit = os.path.join(scratch, "unit%d.cpp" % number)
        with open(unit, "w", encoding="utf-8") as stream:
            stream.writelines('#include "%s"\n' % source for source in sources)
        result = subprocess.run(list(flags) + ["-M", "-MG", unit], cwd=directory, capture_output=True,
                                text=True, check=False)
        if result.returncode != 0:
            failures.append("%s: %s" % (flags[0], result.stderr.strip()[:2000]))
            return []
        return result.stdout.replace("\\\n", " ").split()[1:]

    paths = set()
    try:
        with ThreadPoolExecutor(max(1, jobs)) as pool:
            for words in pool.map(scan, enumerate(groups.items())):
                paths.update(os.path.normpath(word) for word in words if word.startswith("/"))
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    if failures:
        sys.exit("packages: the dependency scan failed:\n" + "\n".join(failures))
    return {path for path in paths if not path.startswith(scratch) and path not in sources}


def file_owners():
    """Every file that an installed package lists, with its package."""
    owners = {}
    for listing in glob.glob("/var/lib/dpkg/info/*.list"):
        package = os.path.basename(listing)[: -len(".list")].split(":")[0]
        with open(listing, encoding="utf-8", errors="replace") as stream:
            for line in stream:
                owners.setdefault(line.rstrip("\n"), package)
    return owners


def owner_of(path, owners):
    """The package of a path, also when it is reached through a link or the merged /usr."""
    candidates = [path, os.path.realpath(path)]
    for candidate in list(candidates):
        for prefix in ("/bin/", "/sbin/", "/lib/", "/lib32/", "/lib64/", "/libx32/"):
            if candidate.startswith(prefix):
                candidates.append("/usr" + candidate)
            elif candidate.startswith("/usr" + prefix):
                candidates.append(candidate[len("/usr"):])
    for candidate in candidates:
        if candidate in owners:
            return owners[candidate]
    return None


def installed_closure(packages):
    """The listed packages and what they depend on, recursively, plus the essential packages."""
    result = subprocess.run(["apt-cache", "depends", "--recurse", "--no-recommends", "--no-suggests",
                             "--no-conflicts", "--no-breaks", "--no-replaces", "--no-enhances"] + packages,
                            capture_output=True, text=True, check=False)
    if result.returncode != 0:
        sys.exit("packages: apt-cache depends failed: " + result.stderr.strip())
    closure = set()
    for line in result.stdout.splitlines():
        if line and not line.startswith(" ") and not line.startswith("<"):
            closure.add(line.split(":")[0])
    essential = subprocess.run(["dpkg-query", "-W", "-f", "${Package} ${Essential}\\n"], capture_output=True,
                               text=True, check=True)
    for line in essential.stdout.splitlines():
        name, _, flag = line.partition(" ")
        if flag == "yes":
            closure.add(name)
    return closure


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--setup", required=True, help="the set-up script whose list is checked")
    parser.add_argument("--source", required=True, help="the source tree, whose own files are skipped")
    parser.add_argument("--programs", default="", help="the programs the scripts and tests start")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    parser.add_argument("builds", nargs="+", help="configured build trees")
    options = parser.parse_args()

    listed = subprocess.run(["bash", options.setup, "--list"], capture_output=True, text=True, check=True)
    packages = listed.stdout.split()
    closure = installed_closure(packages)
    owners = file_owners()

    trees = [os.path.realpath(options.source)] + [os.path.realpath(build) for build in options.builds]
    databases = [os.path.join(build, "compile_commands.json") for build in options.builds]
    headers = sorted(path for path in headers_read(databases, options.jobs)
                     if not any(path == tree or path.startswith(tree + "/") for tree in trees))

    problems = []
    unowned = [path for path in headers if owner_of(path, owners) is None]
    for path in unowned:
        problems.append("the build reads %s, which no Debian package holds" % path)
    missing = collections.defaultdict(list)
    used = set()
    for path in headers:
        package = owner_of(path, owners)
        if package:
            used.add(package)
            if package not in closure:
                missing[package].append(path)
    for package, paths in sorted(missing.items()):
        more = " (and %d more headers)" % (len(paths) - 1) if len(paths) > 1 else ""
        problems.append("the build reads %s%s from the package %s, which %s does not install"
                        % (paths[0], more, package, options.setup))

    programs = options.programs.split()
    for program in programs:
        path = shutil.which(program, path="/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin")
        if path is None:
            problems.append("the scripts start %s, which is not installed" % program)
            continue
        package = owner_of(path, owners)
        if package is None:
            problems.append("the scripts start %s (%s), which no Debian package holds" % (program, path))
        elif package not in closure:
            problems.append("the scripts start %s (%s) from the package %s, which %s does not install"
                            % (program, path, package, options.setup))

    if problems:
        for problem in problems:
            print("packages: " + problem, file=sys.stderr)
        sys.exit(1)
    print("packages: %d headers from %d packages and %d programs, all installed through %s"
          % (len(headers), len(used), len(programs), options.setup))


if __name__ == "__main__":
    main()

"""Installs the game into a prefix under the build tree and checks what a desktop expects there.

    python3 check_install.py --build BUILD_DIR --source SOURCE_DIR

Checks: every file in its standard place; the icons are PNGs of the size their folder names; the
launcher entry and the AppStream file name the installed binary, icon and each other; the man page
lists every flag of the usage text; `lanerush --version`; and the installed game's headless demo
runs from the prefix alone. Where mount namespaces are available the source and build trees are
hidden from the game while it runs, so a stray path into them would fail the run. The prefix is
removed when every check passed (it is left for a look when one failed).
"""
import argparse
import configparser
import json
import os
import shutil
import struct
import subprocess
import sys
import xml.etree.ElementTree as ET

APP_ID = "org.lanerush.LaneRush"
ICON_SIZES = [16, 24, 32, 48, 64, 128, 256, 512]
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what)
    return ok


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def check_files(prefix):
    expected = [
        "bin/lanerush",
        "share/lanerush/demo-input.txt",
        "share/lanerush/media/SplashVideo.mp4",
        f"share/applications/{APP_ID}.desktop",
        f"share/metainfo/{APP_ID}.metainfo.xml",
        "share/man/man6/lanerush.6",
        "share/doc/lanerush/README.md",
    ] + [f"share/icons/hicolor/{n}x{n}/apps/{APP_ID}.png" for n in ICON_SIZES]
    for rel in expected:
        check(os.path.isfile(os.path.join(prefix, rel)), f"{rel} is installed")
    check(os.access(os.path.join(prefix, "bin/lanerush"), os.X_OK), "bin/lanerush is executable")
    for n in ICON_SIZES:
        path = os.path.join(prefix, f"share/icons/hicolor/{n}x{n}/apps/{APP_ID}.png")
        if os.path.isfile(path):
            check(png_size(path) == (n, n), f"the {n}x{n} icon is a {n}x{n} PNG")


def check_desktop_entry(prefix):
    path = os.path.join(prefix, f"share/applications/{APP_ID}.desktop")
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(path)
    if not check(entry.has_section("Desktop Entry"), "the launcher has a [Desktop Entry]"):
        return
    e = entry["Desktop Entry"]
    check(e.get("Type") == "Application", "the launcher is an application")
    check(e.get("Name") == "Lane Rush", "the launcher is named Lane Rush")
    check(e.get("Exec", "").split()[0] == "lanerush", "the launcher starts lanerush")
    check(e.get("Icon") == APP_ID, "the launcher's icon is the installed icon's name")
    check("Game" in e.get("Categories", "").split(";"), "the launcher is in the Game category")
    meta = ET.parse(os.path.join(prefix, f"share/metainfo/{APP_ID}.metainfo.xml")).getroot()
    check(meta.findtext("id") == APP_ID, "the metainfo id is the app id")
    check(meta.findtext("launchable") == f"{APP_ID}.desktop", "the metainfo names the launcher")
    check(meta.findtext("provides/binary") == "lanerush", "the metainfo provides the binary")
    if shutil.which("appstreamcli"):
        r = subprocess.run(["appstreamcli", "validate", "--no-net", "--strict",
                            os.path.join(prefix, f"share/metainfo/{APP_ID}.metainfo.xml")],
                           capture_output=True, text=True)
        check(r.returncode == 0, "appstreamcli validates the metainfo:\n" + r.stdout + r.stderr)


def check_man_page_and_version(prefix):
    exe = os.path.join(prefix, "bin/lanerush")
    usage = subprocess.run([exe, "--help"], capture_output=True, text=True).stdout
    flags = [line.split()[0] for line in usage.splitlines() if line.startswith("  --")]
    check(len(flags) > 10, "the usage text lists the flags")
    with open(os.path.join(prefix, "share/man/man6/lanerush.6")) as f:
        page = f.read()
    check(page.startswith(".TH LANERUSH 6"), "the man page has its title line")
    for flag in flags:
        check(flag.replace("-", "\\-") in page, f"the man page lists {flag}")
    version = subprocess.run([exe, "--version"], capture_output=True, text=True)
    check(version.returncode == 0 and version.stdout.startswith("lanerush ")
          and version.stdout.split()[1][0].isdigit(), "lanerush --version prints the version")
    check(version.stdout.split()[1] in page, "the man page carries the same version")


def can_hide_trees():
    if not shutil.which("unshare"):
        return False
    r = subprocess.run(["unshare", "-rm", "true"], capture_output=True)
    return r.returncode == 0


# Runs inside a private mount namespace: tmpfs over each hidden tree, then the prefix (held open
# by a descriptor from before) bound back at its own path, so only the prefix is visible there.
HIDE_AND_RUN = r"""
import os, subprocess, sys
prefix, hidden, argv = sys.argv[1], sys.argv[2].split(":"), sys.argv[3:]
fd = os.open(prefix, os.O_RDONLY | os.O_DIRECTORY)
for tree in hidden:
    subprocess.run(["mount", "-t", "tmpfs", "none", tree], check=True)
os.makedirs(prefix, exist_ok=True)
subprocess.run(["mount", "--no-canonicalize", "--bind", f"/proc/self/fd/{fd}", prefix], check=True, pass_fds=(fd,))
os.chdir(prefix)
visible = [t for t in hidden if os.listdir(t) != [prefix.removeprefix(t).split("/")[1]]]
if visible:
    print("still visible:", visible); sys.exit(90)
env = {k: v for k, v in os.environ.items() if k in ("PATH", "HOME", "XDG_DATA_HOME",
       "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "LANG")}
sys.exit(subprocess.run(argv, env=env).returncode)
"""


def check_installed_demo(prefix, hidden):
    home = os.path.join(prefix, "home")
    os.makedirs(home, exist_ok=True)
    report = os.path.join(home, "report.json")
    game = [os.path.join(prefix, "bin/lanerush"), "--headless", "--scene", "Game_Single_New",
            "--seed", "1", "--frames", "900", "--input-script",
            os.path.join(prefix, "share/lanerush/demo-input.txt"), "--report", report]
    env = dict(os.environ, HOME=home, XDG_DATA_HOME=os.path.join(home, "data"),
               XDG_CONFIG_HOME=os.path.join(home, "config"),
               XDG_CACHE_HOME=os.path.join(home, "cache"))
    env.pop("DISPLAY", None)
    env.pop("WAYLAND_DISPLAY", None)
    if can_hide_trees():
        cmd = ["unshare", "-rm", sys.executable, "-c", HIDE_AND_RUN, prefix, ":".join(hidden)] + game
    else:
        print("note: no mount namespaces here; the demo runs with the trees in view")
        cmd = game
    r = subprocess.run(cmd, env=env, cwd=prefix, capture_output=True, text=True, timeout=240)
    if not check(r.returncode == 0, f"the installed demo exits with 0 ({r.returncode}):\n"
                 + r.stdout + r.stderr):
        return
    with open(report) as f:
        j = json.load(f)
    check(j.get("frames") == 900 and j.get("exitCause") == "frame limit",
          "the installed demo ran its 900 frames")
    check(j.get("scene") == "Game_Single_New", "the installed demo ran the run scene")
    check(j.get("run", {}).get("distance", 0) > 10, "the runner covered ground in the demo")
    check(os.path.isdir(os.path.join(home, "data/lanerush")),
          "the game made its data folder in the XDG data folder")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", required=True)
    ap.add_argument("--source", required=True)
    args = ap.parse_args()
    build, source = os.path.realpath(args.build), os.path.realpath(args.source)
    prefix = os.path.join(build, "test-output", "install-prefix")
    shutil.rmtree(prefix, ignore_errors=True)
    r = subprocess.run(["cmake", "--install", build, "--prefix", prefix],
                       capture_output=True, text=True)
    if r.returncode != 0:
        print(r.stdout + r.stderr)
        return 1
    hidden = [source] + ([build] if not build.startswith(source + os.sep) else [])
    check_files(prefix)
    check_desktop_entry(prefix)
    check_man_page_and_version(prefix)
    check_installed_demo(prefix, hidden)
    if failures:
        print(f"{len(failures)} install check(s) failed; the prefix is kept in {prefix}")
        return 1
    shutil.rmtree(prefix, ignore_errors=True)
    print("install checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())

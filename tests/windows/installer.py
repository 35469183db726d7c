#!/usr/bin/env python3
"""The Windows installer under Wine: a silent installation (/S) puts the
program into Program Files with its Start-menu entry and registers the view
files; opening a view as a double click does (through the association)
starts the installed program on it; a silent uninstallation leaves no file
and no key behind.

Usage: installer.py SETUP.EXE DEMOGEN.EXE   (WINEPREFIX: a prepared prefix)
"""
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "window"))
import smoke  # noqa: E402
from winecheck import WINE, check, failures  # noqa: E402


def wine(args, env, **kw):
    return subprocess.run([WINE] + args, env=env, capture_output=True, text=True, errors="replace",
                          **kw)


def reg_value(env, key, value=None):
    """A registry value's data, or None when the key or value is not there."""
    r = wine(["reg", "query", key] + (["/v", value] if value else ["/ve"]), env)
    if r.returncode != 0:
        return None
    for line in r.stdout.splitlines():
        parts = line.strip().split(None, 2)
        if len(parts) == 3 and parts[1].startswith("REG_"):
            return parts[2]
    return None


def key_exists(env, key):
    return wine(["reg", "query", key], env).returncode == 0


def main():
    setup, demogen = os.path.abspath(sys.argv[1]), sys.argv[2]
    prefix = os.environ["WINEPREFIX"]
    drive = os.path.join(prefix, "drive_c")
    instdir = os.path.join(drive, "Program Files", "Dudaziz AR")
    link = os.path.join(drive, "ProgramData", "Microsoft", "Windows", "Start Menu", "Programs",
                        "Dudaziz AR.lnk")
    keys = ["HKLM\\Software\\Classes\\.HSV", "HKLM\\Software\\Classes\\Chartlog.View",
            "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Chartlog"]
    env = dict(os.environ)
    env.pop("QT_QPA_PLATFORM", None)
    env.pop("WAYLAND_DISPLAY", None)
    env.pop("DISPLAY", None)

    wine(["reg", "delete", "HKCU\\Software\\merovantix", "/f"], env)
    r = wine([setup, "/S"], env, timeout=300)
    check(r.returncode == 0, "the silent installation ended well (%d)" % r.returncode)
    check(os.path.isfile(os.path.join(instdir, "chartlog.exe"))
          and os.path.isfile(os.path.join(instdir, "uninstall.exe")),
          "chartlog.exe and the uninstaller are in C:\\Program Files\\Dudaziz AR")
    check(os.path.isfile(os.path.join(instdir, "help", "hilfe.html")),
          "the program's help is in C:\\Program Files\\Dudaziz AR\\help")
    check(os.path.isfile(link), "the Start-menu entry \"Dudaziz AR\" is there")
    check(reg_value(env, keys[0]) == "Chartlog.View", ".HSV is registered as Chartlog.View")
    command = reg_value(env, keys[1] + "\\shell\\open\\command")
    print("open command: %s" % command)
    check(command == '"C:\\Program Files\\Dudaziz AR\\chartlog.exe" "%1"',
          "a view opens with chartlog.exe \"%1\"")
    check(reg_value(env, keys[1] + "\\DefaultIcon") == "C:\\Program Files\\Dudaziz AR\\chartlog.exe,0",
          "view files show the program's icon")
    check(reg_value(env, keys[2], "DisplayName") == "Dudaziz AR", "the entry under Apps is there")
    r = wine(["C:\\Program Files\\Dudaziz AR\\chartlog.exe", "--version"], env)
    check(r.stdout.strip().endswith(tuple("0123456789")),
          "the installed program starts (--version: %s)" % r.stdout.strip())

    # A view with an umlaut in its folder's name, opened as Explorer opens
    # it on a double click (ShellExecute through the association).
    shutil.rmtree(os.path.join(drive, "Ansichten Küche"), ignore_errors=True)
    wine([demogen, "--demo", "C:\\Ansichten Küche"], env, check=True)
    # Wine's session (its desktop process) keeps the display it started
    # with: a new one for the display.
    subprocess.run(["/usr/lib/wine/wineserver", "-k"], env=env)
    subprocess.run(["/usr/lib/wine/wineserver", "-w"], env=env)
    xvfb, display = smoke.start_xvfb()
    env_x = dict(env, DISPLAY=display)
    try:
        subprocess.Popen([WINE, "start", "C:\\Ansichten Küche\\Demo.HSV"], env=env_x,
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        opened = False
        deadline = time.time() + 120
        while time.time() < deadline and not opened:
            # The title names the open view in front of the program's name.
            wid = smoke.window_id(env_x)
            shot = subprocess.run(["xwd", "-id", wid, "-silent"], env=env_x,
                                  capture_output=True) if wid else None
            if shot and shot.returncode == 0 and shot.stdout:
                w, h, pixel = smoke.read_xwd(shot.stdout)
                opened = smoke.count(pixel, 180, 110, min(w, 780), min(h, 360),
                                     smoke.coloured) > 500
            time.sleep(0.5)
        check(opened, "a double click on the view opened the installed program on its chart")
        wine(["taskkill", "/im", "chartlog.exe"], env_x)
        time.sleep(3)
        wine(["taskkill", "/f", "/im", "chartlog.exe"], env_x)
    finally:
        xvfb.terminate()
        xvfb.wait(10)
    last = reg_value(env, "HKCU\\Software\\merovantix\\Chartlog", "LASTFILE") or ""
    check(last.startswith("C:\\Ansichten K") and last.endswith("che\\Demo.HSV"),
          "the program showed that view and kept it in its settings (%s)" % last)

    # The uninstaller copies itself away and runs from there: wait for it.
    r = wine(["C:\\Program Files\\Dudaziz AR\\uninstall.exe", "/S"], env, timeout=300)
    deadline = time.time() + 60
    while time.time() < deadline and (os.path.exists(instdir) or key_exists(env, keys[1])):
        time.sleep(1)
    check(not os.path.exists(instdir), "the uninstallation removed the program's folder")
    check(not os.path.exists(link), "the uninstallation removed the Start-menu entry")
    left = [k for k in keys + ["HKCU\\Software\\merovantix"] if key_exists(env, k)]
    check(not left, "the uninstallation removed every key (left: %s)" % left)


if __name__ == "__main__":
    main()
    if failures:
        print("installer: %d failed" % len(failures))
        sys.exit(1)
    print("installer: all passed")

#!/usr/bin/env python3
"""The real program in a real X server: starts Xvfb, runs chartlog on the
demo installation, grabs the window and checks that the chart's header, the
row labels and drawn values are on the screen.

Usage: smoke.py CHARTLOG DEMOGEN
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time


def fail(msg):
    print("smoke: " + msg, file=sys.stderr)
    sys.exit(1)


def start_xvfb():
    """An Xvfb on a display number it picks itself (so that runs side by side
    never meet on one), and that number once it accepts clients."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24",
                             "-nolisten", "tcp"], pass_fds=(write_end,),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_end, 16)
        if not chunk:
            break
        number += chunk
    os.close(read_end)
    if not number.strip():
        xvfb.kill()
        fail("Xvfb did not start")
    return xvfb, ":" + number.decode().strip()


def read_xwd(data):
    """Pixels of a 24/32-bit ZPixmap XWD image as a function (x, y) -> (r, g, b)."""
    (header_size, _version, _format, _depth, width, height, _xoff, byte_order, _unit,
     _bit_order, _pad, bpp, bytes_per_line, _vclass, red_mask, green_mask, blue_mask,
     _bits_per_rgb, _cmap_entries, ncolors, _ww, _wh, _wx, _wy, _bw) = struct.unpack(
         ">25I", data[:100])
    if bpp != 32:
        fail("unexpected XWD depth %d" % bpp)
    offset = header_size + 12 * ncolors
    fmt = "<I" if byte_order == 0 else ">I"

    def shift(mask):
        s = 0
        while mask and not mask & 1:
            mask >>= 1
            s += 1
        return s

    rs, gs, bs = shift(red_mask), shift(green_mask), shift(blue_mask)

    def pixel(x, y):
        (v,) = struct.unpack_from(fmt, data, offset + y * bytes_per_line + 4 * x)
        return ((v & red_mask) >> rs, (v & green_mask) >> gs, (v & blue_mask) >> bs)

    return width, height, pixel


def window_id(env):
    """The id of the top-level window whose title ends in "Dudaziz AR" (the
    title names the open view in front), or None."""
    tree = subprocess.run(["xwininfo", "-root", "-tree"], env=env, capture_output=True, text=True)
    for line in tree.stdout.splitlines():
        parts = line.strip().split(" ", 1)
        if len(parts) == 2 and parts[0].startswith("0x") and parts[1].startswith('"'):
            title = parts[1][1:parts[1].find('"', 1)]
            if title.endswith("Dudaziz AR"):
                return parts[0]
    return None


def count(pixel, x0, y0, x1, y1, test):
    return sum(1 for y in range(y0, y1) for x in range(x0, x1) if test(pixel(x, y)))


def dark(p):
    return max(p) < 90


def coloured(p):
    return max(p) - min(p) > 120


def main():
    chartlog, demogen = sys.argv[1], sys.argv[2]
    work = tempfile.mkdtemp(prefix="chartlog-smoke-")
    try:
        demo = os.path.join(work, "demo")
        subprocess.run([demogen, "--demo", demo], check=True, stdout=subprocess.DEVNULL)
        env = dict(os.environ)
        xvfb, display = start_xvfb()
        env.update(DISPLAY=display, XDG_CONFIG_HOME=os.path.join(work, "config"),
                   HOME=work, QT_QPA_PLATFORM="xcb", ASAN_OPTIONS="detect_leaks=0")
        env.pop("WAYLAND_DISPLAY", None)
        app = None
        try:
            app = subprocess.Popen([chartlog, "--view", os.path.join(demo, "Demo.HSV")], env=env,
                                   stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
            # Wait for the window, then for the chart to be painted with its
            # values (the history is read after the window first shows).
            deadline = time.time() + 60
            last = None
            while time.time() < deadline:
                if app.poll() is not None:
                    fail("the program ended: " + app.stdout.read().decode(errors="replace"))
                wid = window_id(env)
                grab = subprocess.run(["xwd", "-id", wid, "-silent"], env=env,
                                      capture_output=True) if wid else None
                if grab and grab.returncode == 0 and grab.stdout:
                    width, height, pixel = read_xwd(grab.stdout)
                    values = count(pixel, 180, 110, min(width, 780), min(height, 360), coloured)
                    if values > 500:
                        last = (width, height, pixel, values)
                        break
                time.sleep(0.5)
            if not last:
                fail("no window titled '... Dudaziz AR' with a painted chart appeared")
            width, height, pixel, values = last
            shot = os.environ.get("CHARTLOG_SMOKE_SHOT")
            if shot:
                with open(shot, "wb") as f:
                    f.write(grab.stdout)
            header = count(pixel, 0, 40, 120, 100, dark)
            labels = count(pixel, 0, 110, 170, min(height, 360), dark)
            print("window %dx%d: header %d, labels %d, value pixels %d"
                  % (width, height, header, labels, values))
            if width < 799 or height < 402:
                fail("window smaller than designed")
            if header < 40:
                fail("no period dates in the header")
            if labels < 100:
                fail("no row labels")
        finally:
            if app and app.poll() is None:
                app.terminate()
                try:
                    app.wait(10)
                except subprocess.TimeoutExpired:
                    app.kill()
            xvfb.terminate()
            xvfb.wait(10)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main()

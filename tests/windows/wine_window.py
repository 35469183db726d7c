#!/usr/bin/env python3
"""The Windows program's window under Wine, with Qt's real "windows"
platform, in an Xvfb: the demo view opens as a double click passes it, the
chart is drawn with the layout of the Windows and the Linux program's
--render of the same view (rows of the same heights, the same time grid
from the time axis on; where the header ends and the time axis begins
depends on how the fonts measure text, and is printed: the Linux render is
made as much narrower as its label column is, so its time area is the
window's), a zoom button works, "Drucken..." without a printer saves the
pages as a PDF, a click into a row works, closing the window writes the
settings to HKEY_CURRENT_USER\\Software\\merovantix\\Chartlog, and a label
too long for its column ends before the time axis.

Usage: wine_window.py CHARTLOG.EXE DEMOGEN.EXE [LINUX_CHARTLOG LINUX_DEMOGEN]
WINEPREFIX must name a prepared Wine prefix; CHARTLOG_WINE_SHOTS, when set,
is a folder for the screenshots and renders.
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "window"))
import smoke  # noqa: E402  (Xvfb and the XWD reader)
from winecheck import WINE, check, failures  # noqa: E402


def read_png(path):
    """Width, height and a pixel function (x, y) -> (r, g, b) of an 8-bit RGB
    or RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, ctype = struct.unpack(">IIBB", body[:10])
            if depth != 8 or ctype not in (2, 6):
                raise ValueError("unexpected PNG %d/%d" % (depth, ctype))
            bpp = 3 if ctype == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line

    def pixel(x, y):
        r = rows[y]
        return (r[x * bpp], r[x * bpp + 1], r[x * bpp + 2])

    return width, height, pixel


def write_png(path, width, height, pixel):
    raw = b"".join(b"\0" + bytes(c for x in range(width) for c in pixel(x, y))
                   for y in range(height))

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body
                + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n"
                + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


ROW_LINE = (192, 192, 192)


def chart_box(width, height, pixel):
    """The paint box in a screenshot of the window: the first row line runs
    over its whole width; it reaches up to the window's frame and down to
    the scroll bar below it. (x0, y0, x1, y1), x1 and y1 exclusive."""
    for y in range(height):
        run = 0
        for x in range(width + 1):
            if x < width and pixel(x, y) == ROW_LINE:
                run += 1
                continue
            if run > width * 0.8:
                x0, x1 = x - run, x
                y0 = y
                while y0 > 0 and pixel(x1 - 2, y0 - 1) == (255, 255, 255):
                    y0 -= 1
                y1 = y + 1
                while y1 < height and pixel(x0 + 1, y1) in ((255, 255, 255), ROW_LINE):
                    y1 += 1
                return x0, y0, x1, y1
            run = 0
    return None


def geometry(pixel, x0, y0, x1, y1):
    """Row lines (rows of the box that are ROW_LINE over 80 % of its width)
    and solid vertical lines (columns of one dark grey over 60 % of its
    height), relative to the box's top-left corner."""
    w, h = x1 - x0, y1 - y0
    rows = [y - y0 for y in range(y0, y1)
            if sum(1 for x in range(x0, x1) if pixel(x, y) == ROW_LINE) > 0.8 * w]
    cols = []
    for x in range(x0, x1):
        colours = {}
        for y in range(y0, y1):
            p = pixel(x, y)
            if max(p) < 200 and max(p) - min(p) < 16:
                colours[p] = colours.get(p, 0) + 1
        if colours and max(colours.values()) > 0.6 * h:
            cols.append(x - x0)
    return rows, cols


def same_layout(name, rows, cols, wrows, wcols):
    """The rows' heights and the time grid must be the window's. Where the
    header ends and the time axis begins follows from how high and wide the
    fonts measure text, which is said, not checked; the time grid is
    compared from the time axis on, in a picture whose time area is as wide
    as the window's."""
    def steps(v):
        return [b - a for a, b in zip(v, v[1:])]
    n = min(len(rows), len(wrows))
    print("%s: header %+d px against the window, time axis %+d px" % (
        name, (rows[0] - wrows[0]) if rows and wrows else 0,
        (cols[0] - wcols[0]) if cols and wcols else 0))
    check(n >= 3 and steps(rows[:n]) == steps(wrows[:n]),
          "%s: the rows have the window's heights" % name)
    # Every line of the time grid at the window's distance from the time
    # axis.
    same = bool(cols) and len(cols) == len(wcols) and all(
        c - cols[0] == w - wcols[0] for c, w in zip(cols, wcols))
    check(same, "%s: the time grid is the window's" % name)


def grab(env):
    wid = smoke.window_id(env)
    if wid is None:
        return None
    shot = subprocess.run(["xwd", "-id", wid, "-silent"], env=env, capture_output=True)
    if shot.returncode != 0 or not shot.stdout:
        return None
    return smoke.read_xwd(shot.stdout)


def wine(args, env, **kw):
    return subprocess.run([WINE] + args, env=env, **kw)


def window_ids(env, name):
    r = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", name], env=env,
                       capture_output=True, text=True)
    return [w for w in r.stdout.split() if w]


def origin(env):
    """Where the window that xwd grabs by its title lies on the screen."""
    wid = smoke.window_id(env)
    if wid is None:
        return 0, 0
    info = subprocess.run(["xwininfo", "-id", wid], env=env, capture_output=True, text=True)
    x = y = 0
    for line in info.stdout.splitlines():
        line = line.strip()
        if line.startswith("Absolute upper-left X:"):
            x = int(line.split(":")[1])
        elif line.startswith("Absolute upper-left Y:"):
            y = int(line.split(":")[1])
    return x, y


def origin_plus(env, x, y):
    """(x, y) of the screenshot's window on the screen."""
    ox, oy = origin(env)
    return ox + x, oy + y


def click(env, x, y):
    """A click at (x, y) of the screenshot's window."""
    ox, oy = origin(env)
    subprocess.run(["xdotool", "mousemove", str(ox + x), str(oy + y), "click", "1"], env=env,
                   check=True)


def wait_for(what, seconds=20):
    """Polls `what` until it gives something true, or None after `seconds`."""
    deadline = time.time() + seconds
    while time.time() < deadline:
        found = what()
        if found:
            return found
        time.sleep(0.5)
    return None


def window_at(env, wid):
    """A window's place on the screen, by its id."""
    out = subprocess.run(["xdotool", "getwindowgeometry", wid], env=env, capture_output=True,
                         text=True).stdout
    x, y = out.split("Position:")[1].split()[0].split(",")
    return int(x), int(y)


def key(env, *keys):
    for k in keys:
        subprocess.run(["xdotool", "key", k], env=env, check=True)
        time.sleep(0.3)


def grab_id(env, wid):
    shot = subprocess.run(["xwd", "-id", wid, "-silent"], env=env, capture_output=True)
    return smoke.read_xwd(shot.stdout) if shot.returncode == 0 and shot.stdout else None


def pdf_pages(data):
    """The page sizes (width, height in points) of a PDF Qt wrote."""
    pages = []
    for part in data.split(b"/Type /Page")[1:]:
        if part[:1] == b"s":
            continue
        box = part.split(b"/MediaBox [", 1)[1].split(b"]", 1)[0].split()
        pages.append((float(box[2]) - float(box[0]), float(box[3]) - float(box[1])))
    return pages


def print_without_printer(env, demo_unix, shots, pointer):
    """"Drucken..." where Windows has no printer (Wine without CUPS): the
    preview shows the pages, and its print button offers to save them as a
    PDF, which is written. The menu is worked from the keyboard, as Windows
    gives the keys to the window under the mouse here."""
    subprocess.run(["xdotool", "mousemove", str(pointer[0]), str(pointer[1])], env=env,
                   check=True)
    key(env, "alt+x", "Down", "Down", "Down", "Return")
    preview = wait_for(lambda: window_ids(env, "Druckvorschau"))
    if not check(bool(preview), '"Drucken..." opened the print preview'):
        return
    time.sleep(1)  # the pages
    s = grab_id(env, preview[0])
    if not check(s is not None, "the print preview grabbed"):
        return
    width, height, pixel = s
    write_png(os.path.join(shots, "wine-print-preview.png"), width, height, pixel)
    # Its print button is the last one of the tool bar at the top.
    right = max((x for x in range(width) for y in range(3, 30) if max(pixel(x, y)) < 150),
                default=None)
    if not check(right is not None, "the print preview has its tool bar"):
        return
    px, py = window_at(env, preview[0])
    subprocess.run(["xdotool", "mousemove", str(px + right - 10), str(py + 15), "click", "1"],
                   env=env, check=True)
    save = wait_for(lambda: window_ids(env, "PDF exportieren")
                    or window_ids(env, "Export to PDF"))
    if not check(bool(save), "without a printer, printing offers to save a PDF"):
        return
    time.sleep(1)
    sx, sy = window_at(env, save[0])
    subprocess.run(["xdotool", "mousemove", str(sx + 100), str(sy + 100)], env=env, check=True)
    key(env, "End", "shift+Home")
    subprocess.run(["xdotool", "type", "--delay", "30", "C:\\demo\\Druck.pdf"], env=env,
                   check=True)
    key(env, "Return")
    path = os.path.join(demo_unix, "Druck.pdf")
    closed = wait_for(lambda: not window_ids(env, "Druckvorschau") and os.path.exists(path))
    data = open(path, "rb").read() if os.path.exists(path) else b""
    pages = pdf_pages(data) if data.startswith(b"%PDF") and b"%%EOF" in data[-8:] else []
    print("printed: %d bytes, pages %s" % (len(data), pages))
    check(bool(closed) and len(pages) >= 2 and all(w > h for w, h in pages),
          "the chart saved as a PDF of landscape pages, the preview closed")


LONG_LABEL = ("Fenster Wohnzimmer links neben der Terrassentür, Kontakt oben am Flügel,"
              " seit dem Umbau an der neuen Zentrale")


def long_label_view(demo_unix):
    """C:\\demo\\Lang.HSV: the demo's window contact alone, with a description
    far wider than the label column may grow (a third of the chart)."""
    with open(os.path.join(demo_unix, "Demo.HSV"), "rb") as f:
        data = f.read()
    start = data.index(b"@OBJ=FENSTER WOHNZIMMER\r\n")
    block = data[start:data.index(b"\r\n@", start) + 2]
    des = block.index(b"\r\nDES=") + 2
    block = block[:des] + b"DES=" + LONG_LABEL.encode("cp1252") + block[block.index(b"\r\n", des):]
    with open(os.path.join(demo_unix, "Lang.HSV"), "wb") as f:
        f.write(data[:data.index(b"@OBJ=")] + block + data[data.index(b"@E\r\n"):])


def long_label_ends_before_the_axis(env, exe, demo_unix, shots):
    """A row label too long for the label column, on the windows platform
    (GDI measures and draws it): drawn shortened, it ends before the time
    axis as every label does, with nothing of it in the 4 pixels left of
    the axis line."""
    long_label_view(demo_unix)
    app = subprocess.Popen([WINE, exe, "C:\\demo\\Lang.HSV"], env=env,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        def drawn():
            s = grab(env)
            if not s or not chart_box(*s):
                return None
            rows, cols = geometry(s[2], *chart_box(*s))
            return s if len(rows) >= 2 and cols else None
        shot = wait_for(drawn, 120)
        if not check(shot is not None, "the window opened on a view with a long label"):
            return
        time.sleep(1)
        shot = grab(env) or shot
        width, height, pixel = shot
        write_png(os.path.join(shots, "wine-long-label.png"), width, height, pixel)
        x0, y0, x1, y1 = chart_box(width, height, pixel)
        rows, cols = geometry(pixel, x0, y0, x1, y1)
        axis = x0 + cols[0]  # the axis line's left pixel
        top, bottom = y0 + rows[0] + 1, y0 + rows[1]
        ink = [x for x in range(x0, axis) for y in range(top, bottom) if min(pixel(x, y)) < 160]
        last = max(ink, default=-1)
        print("long label: drawn from x %d to %d, the axis line at %d (chart %d px wide)"
              % (min(ink, default=-1) - x0, last - x0, axis - x0, x1 - x0))
        check(bool(ink) and last < axis - 4 and last >= axis - 40,
              "a label too long for its column is shortened and ends before the time axis")
    finally:
        for _ in range(3):
            wine(["taskkill", "/im", "chartlog.exe"], env, capture_output=True)
            try:
                app.wait(10)
                break
            except subprocess.TimeoutExpired:
                pass
        if app.poll() is None:
            app.kill()


def main():
    exe, demogen = sys.argv[1], sys.argv[2]
    linux = sys.argv[3:5] if len(sys.argv) >= 5 else None
    shots = os.environ.get("CHARTLOG_WINE_SHOTS") or tempfile.mkdtemp(prefix="chartlog-wine-")
    os.makedirs(shots, exist_ok=True)
    prefix = os.environ["WINEPREFIX"]
    demo_unix = os.path.join(prefix, "drive_c", "demo")
    shutil.rmtree(demo_unix, ignore_errors=True)
    env = dict(os.environ)
    env.pop("QT_QPA_PLATFORM", None)
    env.pop("WAYLAND_DISPLAY", None)
    wine([demogen, "--demo", "C:\\demo"], env, check=True, stdout=subprocess.DEVNULL)
    wine(["reg", "delete", "HKCU\\Software\\merovantix", "/f"], env, capture_output=True)

    # Wine's session (its desktop process) keeps the display it started
    # with: a new one for the display.
    subprocess.run(["/usr/lib/wine/wineserver", "-k"], env=env)
    subprocess.run(["/usr/lib/wine/wineserver", "-w"], env=env)
    xvfb, display = smoke.start_xvfb()
    env["DISPLAY"] = display
    app = None
    try:
        # As a double click on the view passes it.
        app = subprocess.Popen([WINE, exe, "C:\\demo\\Demo.HSV"], env=env,
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        deadline, shot, values = time.time() + 120, None, None
        while time.time() < deadline and app.poll() is None:
            s = grab(env)
            if s:
                width, height, pixel = s
                values = smoke.count(pixel, 180, 110, min(width, 780), min(height, 360),
                                     smoke.coloured)
                if values > 500:
                    time.sleep(1)  # the last rows of the history
                    shot = grab(env)
                    break
            time.sleep(0.5)
        if not check(shot is not None, "the window opened on the demo view and drew the chart"
                     " (%s)" % ("no window" if values is None else "%d value pixels" % values)):
            out = app.stdout.read().decode(errors="replace") if app.poll() is not None else ""
            print(out)
            return
        width, height, pixel = shot
        write_png(os.path.join(shots, "wine-window.png"), width, height, pixel)
        print("window %dx%d" % (width, height))
        box = chart_box(width, height, pixel)
        if not check(box is not None, "the chart's paint box found in the screenshot"):
            return
        x0, y0, x1, y1 = box
        print("paint box at %d,%d, %dx%d" % (x0, y0, x1 - x0, y1 - y0))
        rows, cols = geometry(pixel, x0, y0, x1, y1)
        print("window: row lines at %s, day lines at %s" % (rows, cols))
        size = "%dx%d" % (x1 - x0, y1 - y0)

        # The same view at the same size by the Windows program's --render
        # (offscreen platform) and, when given, the Linux program's.
        r = wine([exe, "--render", "C:\\demo\\render.png", "--view", "C:\\demo\\Demo.HSV",
                  "--size", size], env, capture_output=True, text=True, timeout=120)
        if check(r.returncode == 0, "chartlog.exe --render wrote a PNG (%s)" % r.stderr.strip()):
            shutil.copy(os.path.join(demo_unix, "render.png"), os.path.join(shots, "wine-render.png"))
            w, h, p = read_png(os.path.join(demo_unix, "render.png"))
            rrows, rcols = geometry(p, 0, 0, w, h)
            print("Windows --render: row lines at %s, day lines at %s" % (rrows, rcols))
            same_layout("Windows --render", rrows, rcols, rows, cols)
        if linux:
            work = tempfile.mkdtemp(prefix="chartlog-linux-")
            try:
                lenv = dict(os.environ, LC_ALL="C.UTF-8", QT_QPA_PLATFORM="offscreen",
                            ASAN_OPTIONS="detect_leaks=0")
                subprocess.run([linux[1], "--demo", work], check=True, env=lenv,
                               stdout=subprocess.DEVNULL)

                def render(width):
                    out = os.path.join(shots, "linux-render-%d.png" % width)
                    subprocess.run([linux[0], "--render", out, "--view",
                                    os.path.join(work, "Demo.HSV"), "--size",
                                    "%dx%d" % (width, y1 - y0)], check=True, env=lenv)
                    w, h, p = read_png(out)
                    return geometry(p, 0, 0, w, h)

                # The row labels measure narrower with fontconfig's hinting
                # than with the Windows program's fonts, so its time axis
                # begins further left and the time area is wider at the
                # window's size; the days are spread over that width. A
                # render as much narrower has the window's time area.
                lrows, lcols = render(x1 - x0)
                print("Linux --render: row lines at %s, day lines at %s" % (lrows, lcols))
                shift = cols[0] - lcols[0] if cols and lcols else 0
                if shift:
                    lrows, lcols = render(x1 - x0 - shift)
                    print("Linux --render %d px narrower: day lines at %s" % (shift, lcols))
                same_layout("Linux --render", lrows, lcols, rows, cols)
            finally:
                shutil.rmtree(work, ignore_errors=True)
        else:
            print("skipped: no Linux program given, no comparison with the Linux --render")

        # A zoom button: "< >" shows a longer period, so more day lines.
        # The buttons sit under the chart, from the left: "<< >>", "< >".
        buttons_y = y1 + 26
        click(env, 90, buttons_y)
        time.sleep(2)
        s = grab(env)
        zrows, zcols = geometry(s[2], x0, y0, x1, y1) if s else ([], [])
        print("after the zoom button: day lines at %s" % zcols)
        check(s is not None and zcols != cols, "the zoom button changed the period shown")
        if s:
            write_png(os.path.join(shots, "wine-zoomed.png"), s[0], s[1], s[2])

        print_without_printer(env, demo_unix, shots,
                              origin_plus(env, (x0 + x1) // 2, (y0 + y1) // 2))

        # A click into the first row lists its entries in a window of their own.
        before = set(window_ids(env, "."))
        click(env, x0 + 60, y0 + (rows[0] + rows[1]) // 2 if len(rows) > 1 else y0 + 80)
        listing = []
        for _ in range(20):
            time.sleep(0.5)
            listing = [w for w in window_ids(env, ".") if w not in before]
            if listing:
                break
        names = [subprocess.run(["xdotool", "getwindowname", w], env=env, capture_output=True,
                                text=True).stdout.strip() for w in listing]
        check(bool(listing), "a click into a row opened the list of its entries (%s)" % names)

        # Closing as Windows closes a window (WM_CLOSE to each of the
        # program's windows: the list first, while it is open the main
        # window does not close): the settings are written.
        for _ in range(4):
            wine(["taskkill", "/im", "chartlog.exe"], env, capture_output=True)
            try:
                app.wait(10)
                break
            except subprocess.TimeoutExpired:
                pass
        check(app.poll() is not None, "the program ended when its window was closed")
        q = wine(["reg", "query", "HKCU\\Software\\merovantix\\Chartlog", "/s"], env,
                 capture_output=True, text=True)
        print(q.stdout.strip())
        check(q.returncode == 0 and "REG_" in q.stdout,
              "the settings are in HKEY_CURRENT_USER\\Software\\merovantix\\Chartlog")

        long_label_ends_before_the_axis(env, exe, demo_unix, shots)
    finally:
        if app and app.poll() is None:
            app.kill()
        xvfb.terminate()
        xvfb.wait(10)
        print("screenshots and renders in " + shots)


if __name__ == "__main__":
    main()
    if failures:
        print("wine_window: %d failed" % len(failures))
        sys.exit(1)
    print("wine_window: all passed")

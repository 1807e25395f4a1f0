#!/usr/bin/env python3
"""Time from the program's start to the loading screen's first frame, on an X server.

Starts Xvfb on the display given (unless one already answers there), starts the game in the
build's game folder, and reads the whole X screen every few milliseconds until the loading screen
shows: the game screen's picture is compared with the loading picture (BMP/MENI/SSintro.JPG),
so a black window or another screen (the main menu) does not count. Then the game is ended and
the next run begins. Prints each run and the median; exits 1 when a run never shows the loading
screen. Needs ImageMagick's `convert` (to read the JPEG) and the X client library.

    benchmarks/startup_time.py --display :35 --runs 5 [--build build/release] [--scale 2]
        [--keep-frames DIR]
"""
import argparse
import ctypes
import ctypes.util
import os
import signal
import statistics
import subprocess
import sys
import time

GAME_W, GAME_H = 800, 600


class XImage(ctypes.Structure):
    _fields_ = [
        ("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
        ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)),
        ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
        ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
        ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
        ("bits_per_pixel", ctypes.c_int),
    ]


class Screen:
    """The root window of an X display, read whole at every call of grab()."""

    def __init__(self, display):
        self.x = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x.XGetImage.restype = ctypes.POINTER(XImage)
        self.x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                     ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x.XFree.argtypes = [ctypes.c_void_p]
        self.x.XDisplayWidth.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.x.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.dpy = self.x.XOpenDisplay(display.encode())
        if not self.dpy:
            raise OSError("cannot open display " + display)
        self.root = self.x.XDefaultRootWindow(self.dpy)
        self.width = self.x.XDisplayWidth(self.dpy, 0)
        self.height = self.x.XDisplayHeight(self.dpy, 0)

    def grab(self):
        """The screen as bytes, 4 a pixel (B, G, R, pad), and the bytes of a row."""
        img = self.x.XGetImage(self.dpy, self.root, 0, 0, self.width, self.height,
                               0xFFFFFFFF, 2)  # AllPlanes, ZPixmap
        if not img:
            return None, 0
        im = img.contents
        size = im.bytes_per_line * im.height
        data = ctypes.string_at(im.data, size)
        stride = im.bytes_per_line
        libc = ctypes.CDLL(None)
        libc.free.argtypes = [ctypes.c_void_p]
        libc.free(ctypes.cast(im.data, ctypes.c_void_p))
        self.x.XFree(ctypes.cast(img, ctypes.c_void_p))
        return data, stride


def read_ppm(path):
    """An 8-bit binary PPM as (width, height, bytes)."""
    with open(path, "rb") as f:
        raw = f.read()
    parts = []
    i = 0
    while len(parts) < 4:
        while raw[i:i + 1].isspace():
            i += 1
        if raw[i:i + 1] == b"#":
            while raw[i:i + 1] != b"\n":
                i += 1
            continue
        j = i
        while not raw[j:j + 1].isspace():
            j += 1
        parts.append(raw[i:j])
        i = j
    assert parts[0] == b"P6" and parts[3] == b"255", "not an 8-bit PPM"
    return int(parts[1]), int(parts[2]), raw[i + 1:]


def sample_points(width, height):
    """A grid of places on the loading picture, away from its title, label and progress bar."""
    points = []
    for y in range(40, min(height, 500), 23):
        for x in range(30, min(width, GAME_W) - 10, 29):
            points.append((x, y))
    return points


class LoadingPicture:
    def __init__(self, game_dir):
        path = os.path.join(game_dir, "BMP", "MENI", "SSintro.JPG")
        ppm = "/tmp/calderyn-startup-%d.ppm" % os.getpid()
        subprocess.run(["convert", path, ppm], check=True)
        self.w, self.h, self.rgb = read_ppm(ppm)
        os.remove(ppm)
        self.points = sample_points(self.w, self.h)

    def pixel(self, x, y):
        i = 3 * (y * self.w + x)
        return self.rgb[i], self.rgb[i + 1], self.rgb[i + 2]


def classify(frame, stride, screen, picture):
    """'black', 'loading' or 'other' for the game screen centred on the X screen."""
    # The game takes the largest whole-number scale that fits the screen.
    scale = max(1, min(screen.width // GAME_W, screen.height // GAME_H))
    ox = (screen.width - GAME_W * scale) // 2
    oy = (screen.height - GAME_H * scale) // 2
    lit = 0
    match = 0
    for (x, y) in picture.points:
        i = (oy + y * scale) * stride + 4 * (ox + x * scale)
        b, g, r = frame[i], frame[i + 1], frame[i + 2]
        if r > 8 or g > 8 or b > 8:
            lit += 1
        pr, pg, pb = picture.pixel(x, y)
        if abs(r - pr) <= 12 and abs(g - pg) <= 12 and abs(b - pb) <= 12:
            match += 1
    n = len(picture.points)
    if lit < n // 50:
        return "black"
    return "loading" if match >= n * 9 // 10 else "other"


def save_frame(path, frame, stride, screen):
    """The screen as a binary PPM, to look at."""
    rows = []
    for y in range(screen.height):
        row = frame[y * stride:y * stride + 4 * screen.width]
        rgb = bytearray(3 * screen.width)
        rgb[0::3] = row[2::4]
        rgb[1::3] = row[1::4]
        rgb[2::3] = row[0::4]
        rows.append(bytes(rgb))
    with open(path, "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % (screen.width, screen.height))
        f.write(b"".join(rows))


def one_run(args, screen, picture, game_dir, run):
    env = dict(os.environ, DISPLAY=args.display)
    start = time.monotonic()
    game = subprocess.Popen([os.path.join(args.build, "calderyn")], cwd=game_dir, env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    first_lit = None
    first_other = None
    found = None
    try:
        while time.monotonic() - start < args.timeout:
            frame, stride = screen.grab()
            now = time.monotonic() - start
            if frame is None:
                continue
            kind = classify(frame, stride, screen, picture)
            if kind != "black" and first_lit is None:
                first_lit = now
                if args.keep_frames:
                    save_frame(os.path.join(args.keep_frames, "run%d-first-lit.ppm" % run), frame,
                               stride, screen)
            if kind == "other" and first_other is None:
                first_other = now
            if kind == "loading":
                found = now
                break
            if game.poll() is not None:
                break
    finally:
        if game.poll() is None:
            game.send_signal(signal.SIGTERM)
            try:
                game.wait(timeout=5)
            except subprocess.TimeoutExpired:
                game.kill()
                game.wait()
    return found, first_lit, first_other


def ms(t):
    return "-" if t is None else "%.0f ms" % (1000 * t)


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--display", default=":35")
    p.add_argument("--runs", type=int, default=5)
    p.add_argument("--build", default=os.path.join(os.path.dirname(__file__), "..", "build",
                                                   "release"))
    p.add_argument("--scale", type=int, default=1,
                   help="the X server started when none answers: 1 at 1024 x 768, 2 at 1700 x 1300")
    p.add_argument("--timeout", type=float, default=15.0)
    p.add_argument("--budget-ms", type=float, default=400.0)
    p.add_argument("--keep-frames", metavar="DIR", help="write each run's first lit frame here")
    args = p.parse_args()
    args.build = os.path.abspath(args.build)
    game_dir = os.path.join(args.build, "game")

    xvfb = None
    try:
        screen = Screen(args.display)
    except OSError:
        size = "1024x768x24" if args.scale == 1 else "1700x1300x24"
        xvfb = subprocess.Popen(["Xvfb", args.display, "-screen", "0", size, "-nolisten", "tcp"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            time.sleep(0.05)
            try:
                screen = Screen(args.display)
                break
            except OSError:
                pass
        else:
            print("Xvfb did not start on " + args.display, file=sys.stderr)
            return 1
    try:
        picture = LoadingPicture(game_dir)
        results = []
        for run in range(1, args.runs + 1):
            found, first_lit, first_other = one_run(args, screen, picture, game_dir, run)
            print("run %d: loading screen %s (first lit frame %s, another screen first %s)"
                  % (run, ms(found), ms(first_lit), ms(first_other)))
            if found is not None:
                results.append(found)
            time.sleep(0.2)
        missed = args.runs - len(results)
        if results:
            median = statistics.median(results)
            print("median %s over %d runs, budget %.0f ms: %s"
                  % (ms(median), len(results), args.budget_ms,
                     "holds" if 1000 * median < args.budget_ms else "exceeded"))
        if missed:
            print("%d of %d runs never showed the loading screen" % (missed, args.runs))
            return 1
        return 0
    finally:
        if xvfb is not None:
            xvfb.terminate()
            xvfb.wait()


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""How far a movie's sound trails its pictures in the real program.

Plays a movie (green, then red from 4 s with a tone from 4 s) as the intro of
a lesson tree of its own, on the display in $DISPLAY, into a private sound
server. The screen's pixel in the movie area is read every few milliseconds
and the server's output is recorded in 5 ms blocks, both on one clock; the lag
is the moment the tone is first heard less the moment the red is first seen.

    bench/movie/sound_lag.py PROGRAM_FOLDER [runs (default 5)]

Run it under Xvfb (xvfb-run -a -s "-screen 0 1024x768x24") on a quiet machine.
"""
import array
import ctypes
import math
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

RATE = 44100
BLOCK = RATE // 200  # 5 ms of mono samples
SWITCH = 4  # seconds into the movie: red and the tone begin


def make_movie(path):
    subprocess.run(
        ["ffmpeg", "-loglevel", "error", "-y",
         "-f", "lavfi", "-i", f"color=c=green:s=320x240:d={SWITCH}:r=12",
         "-f", "lavfi", "-i", f"color=c=red:s=320x240:d={SWITCH}:r=12",
         "-f", "lavfi", "-i",
         f"aevalsrc=exprs='if(between(t,{SWITCH},{SWITCH + 1}),0.5*sin(2*PI*440*t),0)':d={2 * SWITCH}:s={RATE}",
         "-filter_complex", "[0:v][1:v]concat=n=2:v=1:a=0[v]", "-map", "[v]", "-map", "2:a",
         "-c:v", "flv", "-c:a", "libmp3lame", "-ar", str(RATE), "-f", "swf", path],
        check=True)


class Screen:
    """One pixel of the X screen, read through Xlib."""

    def __init__(self):
        self.x = ctypes.cdll.LoadLibrary("libX11.so.6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x.XGetImage.restype = ctypes.c_void_p
        self.x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                     ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x.XGetPixel.restype = ctypes.c_ulong
        self.x.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
        self.display = self.x.XOpenDisplay(None)
        self.root = self.x.XDefaultRootWindow(self.display)

    def pixel(self, px, py):
        image = self.x.XGetImage(self.display, self.root, px, py, 1, 1, 0xFFFFFFFF, 2)
        value = self.x.XGetPixel(image, 0, 0)  # the 1-pixel image is left to the end of the run
        return (value >> 16) & 255, (value >> 8) & 255, value & 255


def first_loud(parec, heard):
    """Sets heard[0] to the clock when a 5 ms block first holds the tone."""
    while True:
        data = parec.stdout.read(BLOCK * 2)
        if len(data) < BLOCK * 2:
            return
        now = time.monotonic()
        samples = array.array("h", data)
        if math.sqrt(sum(s * s for s in samples) / len(samples)) > 3000 and heard[0] is None:
            heard[0] = now


def run_once(program, tree, screen, server):
    env = dict(os.environ, PULSE_SERVER=server)
    # As the other benchmarks start the web engine: no GPU here, and as root
    # it refuses its sandbox.
    env.setdefault("QTWEBENGINE_DISABLE_SANDBOX", "1" if os.getuid() == 0 else "0")
    env.setdefault("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu")
    env.setdefault("QT_QUICK_BACKEND", "software")
    parec = subprocess.Popen(["parec", "--raw", "--format=s16le", f"--rate={RATE}", "--channels=1",
                              "--latency-msec=5", "-d", "ear.monitor"], stdout=subprocess.PIPE, env=env)
    heard = [None]
    listener = threading.Thread(target=first_loud, args=(parec, heard), daemon=True)
    listener.start()
    player = subprocess.Popen([os.path.join(program, "orvanta"), "--content", tree], env=env,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    seen = None
    deadline = time.monotonic() + 60
    try:
        while time.monotonic() < deadline and (seen is None or heard[0] is None):
            r, g, b = screen.pixel(512, 384)
            if seen is None and r > 150 and g < 80:
                seen = time.monotonic()
            time.sleep(0.002)
    finally:
        player.terminate()
        player.wait()
        parec.terminate()
        parec.wait()
    if seen is None or heard[0] is None:
        return None
    return heard[0] - seen


def main():
    program = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    work = tempfile.mkdtemp()
    try:
        tree = os.path.join(work, "tree")
        for sub in ("movie", "setting", "music", "data"):
            os.makedirs(os.path.join(tree, sub))
        make_movie(os.path.join(tree, "movie", "head.swf"))
        with open(os.path.join(tree, "setting", "system.ini"), "wb") as f:
            f.write(b"[setup]\r\nanzhuang=shi\r\n")
        socket = os.path.join(work, "pulse.sock")
        server = subprocess.Popen(
            ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
             "-L", f"module-null-sink sink_name=ear rate={RATE} channels=1 format=s16le norewinds=1",
             "-L", f"module-native-protocol-unix socket={socket} auth-anonymous=1"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            env=dict(os.environ, HOME=work, XDG_RUNTIME_DIR=work))
        while subprocess.run(["pactl", f"--server=unix:{socket}", "info"], capture_output=True).returncode:
            time.sleep(0.1)
        screen = Screen()
        lags = []
        for i in range(runs):
            lag = run_once(program, tree, screen, f"unix:{socket}")
            print(f"run {i + 1}: " + ("no red or no tone" if lag is None else f"{lag * 1000:.0f} ms"), flush=True)
            if lag is not None:
                lags.append(lag)
        if lags:
            print(f"median lag of the sound behind the pictures: {statistics.median(lags) * 1000:.0f} ms")
        server.terminate()
        server.wait()
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()

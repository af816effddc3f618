#!/usr/bin/env python3
"""How far a movie's sound trails its pictures, in the real program and in the
bare reference player (bench/reference), measured in the same run.

Two movies play as the intro of a lesson tree of their own, each start of the
program followed by one of the reference, quiet and then with a busy loop on
every core:
- drawn: shapes with a stream sound, as lessons are: dark blue, yellow from
  the frame where a 1.2 s tone starts (4 s in), dark blue again at 8 s, and
  yellow with a second tone at 16 s. Under load, the loops end once the first
  tone has been heard, so the second tells whether the lag is back to its
  quiet figure 10 s after the load.
- video: ffmpeg's FLV video and MP3 sound, green then red with a 1.2 s tone
  from 4 s.
The screen's pixel in the movie area is read every few milliseconds and the
private sound server's output is recorded in 5 ms blocks, timed by the
samples recorded; the lag is the moment a tone is first heard less the
moment its colour is first seen. A tone is whole when it is heard as one
stretch of its own length (within 20 ms).

Last, the CPU that a still page costs: a movie of one frame without sound,
its process tree over 10 s from 20 s after the start, 3 starts of each.

    bench/movie/sound_lag.py BUILD_FOLDER [starts (default 4)]

BUILD_FOLDER is a Release build (its program/ folder); the reference is
built into BUILD_FOLDER/reference. Runs on a virtual display of its own.
"""
import array
import ctypes
import math
import os
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import threading
import time

RATE = 44100
BLOCK = RATE // 200  # 5 ms of mono samples
TONE = 1.2  # seconds
TONES = {"drawn": [4, 16], "video": [4]}  # seconds into the movie
LOUD = 3000  # RMS of a block that holds the tone (half the full scale: about 11,600)
HERE = os.path.dirname(os.path.abspath(__file__))


def tone_sound(starts, seconds):
    loud = "+".join(f"between(t,{s},{s + TONE})" for s in starts)
    return f"aevalsrc=exprs='if({loud},0.5*sin(2*PI*440*t),0)':d={seconds}:s={RATE}"


# --- A movie of drawn shapes with ffmpeg's stream sound (as tests/support/swf_writer does).

def tag(code, body=b""):
    return struct.pack("<HI", code << 6 | 0x3F, len(body)) + body


class Bits:
    def __init__(self):
        self.value, self.count = 0, 0

    def put(self, value, bits):
        self.value = self.value << bits | (value & ((1 << bits) - 1))
        self.count += bits
        return self

    def bytes(self):
        pad = -self.count % 8
        return (self.value << pad).to_bytes((self.count + pad) // 8, "big")


WIDTH, HEIGHT, RECT_BITS = 320 * 20, 240 * 20, 15  # twips


def stage_rect():
    bits = Bits().put(RECT_BITS, 5)
    for value in (0, WIDTH, 0, HEIGHT):
        bits.put(value, RECT_BITS)
    return bits.bytes()


def shape(shape_id, rgb):
    """DefineShape: the whole stage in one colour."""
    edges = Bits().put(0b000101, 6).put(1, 5).put(0, 1).put(0, 1).put(1, 1)  # move to 0,0; fill 1
    for vertical, delta in ((0, WIDTH), (1, HEIGHT), (0, -WIDTH), (1, -HEIGHT)):
        edges.put(0b11, 2).put(RECT_BITS - 2, 4).put(0, 1).put(vertical, 1).put(delta, RECT_BITS)
    edges.put(0, 6)
    body = (struct.pack("<H", shape_id) + stage_rect() + bytes([1, 0, *rgb, 0, 0x10]) + edges.bytes())
    return tag(2, body)


def place(shape_id, replace):
    """PlaceObject2 at depth 1: the shape, in place of the one there."""
    return tag(26, bytes([0x03 if replace else 0x02]) + struct.pack("<HH", 1, shape_id))


VIDEO_TAGS = {5, 9, 26, 28, 60, 61}  # its background, placing and removing, the video stream and frames


def stream_frames(swf):
    """The frame rate and the tags of each frame of an SWF file's body, but
    for its video."""
    at = 8 + (5 + 4 * (swf[8] >> 3) + 7) // 8
    rate = struct.unpack_from("<H", swf, at)[0]
    at += 4
    frames, current = [], b""
    while at + 2 <= len(swf):
        head = struct.unpack_from("<H", swf, at)[0]
        length, body = head & 0x3F, at + 2
        if length == 0x3F:
            length = struct.unpack_from("<I", swf, body)[0]
            body += 4
        code = head >> 6
        if code == 0:
            break
        if code == 1:
            frames.append(current)
            current = b""
        elif code not in VIDEO_TAGS:
            current += swf[at:body + length]
        at = body + length
    return rate, frames


def make_drawn_movie(path):
    # ffmpeg writes the sound in blocks of one frame each when the movie has
    # video; the video's tags are left out.
    made = subprocess.run(["ffmpeg", "-loglevel", "error", "-f", "lavfi", "-i", "color=c=black:s=32x24:d=20:r=12",
                           "-f", "lavfi", "-i", tone_sound(TONES["drawn"], 20), "-c:v", "flv",
                           "-c:a", "libmp3lame", "-ar", str(RATE), "-f", "swf", "-"],
                          check=True, capture_output=True).stdout
    rate, frames = stream_frames(made)
    dark, yellow = 1, 2
    changes = {round(TONES["drawn"][0] * rate / 256): yellow, round(8 * rate / 256): dark,
               round(TONES["drawn"][1] * rate / 256): yellow}
    tags = shape(dark, (20, 30, 110)) + shape(yellow, (250, 220, 0)) + place(dark, False)
    for index, frame in enumerate(frames):
        if index in changes:
            tags += place(changes[index], True)
        tags += frame + tag(1)
    body = stage_rect() + struct.pack("<HH", rate, len(frames)) + tag(9, bytes([255, 255, 255])) + tags + tag(0)
    with open(path, "wb") as f:
        f.write(b"FWS\x08" + struct.pack("<I", 8 + len(body)) + body)


def make_video_movie(path):
    subprocess.run(
        ["ffmpeg", "-loglevel", "error", "-y",
         "-f", "lavfi", "-i", "color=c=green:s=320x240:d=4:r=12",
         "-f", "lavfi", "-i", "color=c=red:s=320x240:d=4:r=12",
         "-f", "lavfi", "-i", tone_sound(TONES["video"], 8),
         "-filter_complex", "[0:v][1:v]concat=n=2:v=1:a=0[v]", "-map", "[v]", "-map", "2:a",
         "-c:v", "flv", "-c:a", "libmp3lame", "-ar", str(RATE), "-f", "swf", path],
        check=True)


def make_still_movie(path):
    body = stage_rect() + struct.pack("<HH", 12 * 256, 1) + tag(9, bytes([255, 255, 255])) + shape(1, (20, 30, 110)) \
        + place(1, False) + tag(1) + tag(0)
    with open(path, "wb") as f:
        f.write(b"FWS\x08" + struct.pack("<I", 8 + len(body)) + body)


# --- The screen and the sound server.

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
        value = self.x.XGetPixel(image, 0, 0)
        return (value >> 16) & 255, (value >> 8) & 255, value & 255


def signal_colour(rgb):
    """Whether the pixel shows the colour that comes with a tone (yellow or red)."""
    r, g, b = rgb
    return r > 150 and b < 80


class Recording:
    """The sound server's output, as the loudness of 5 ms blocks, timed by
    the samples read: the block n starts at start + n * 5 ms, `start` being
    the earliest that the reads allow (a read can only come late)."""

    def __init__(self, server):
        self.parec = subprocess.Popen(["parec", "--raw", "--format=s16le", f"--rate={RATE}", "--channels=1",
                                       "--latency-msec=5", "-d", "ear.monitor"], stdout=subprocess.PIPE,
                                      env=dict(os.environ, PULSE_SERVER=server))
        self.loud = []
        self.start = math.inf
        self.thread = threading.Thread(target=self.read, daemon=True)
        self.thread.start()

    def read(self):
        while True:
            data = self.parec.stdout.read(BLOCK * 2)
            if len(data) < BLOCK * 2:
                return
            self.start = min(self.start, time.monotonic() - (len(self.loud) + 1) * BLOCK / RATE)
            samples = array.array("h", data)
            self.loud.append(math.sqrt(sum(s * s for s in samples) / len(samples)) > LOUD)

    def stop(self):
        self.parec.terminate()
        self.parec.wait()
        self.thread.join()

    def stretches(self):
        """[start, end] of every loud stretch, on the clock."""
        found, begun = [], None
        for n, loud in enumerate(self.loud + [False]):
            if loud and begun is None:
                begun = n
            elif not loud and begun is not None:
                found.append([self.start + begun * BLOCK / RATE, self.start + n * BLOCK / RATE])
                begun = None
        return found


class BusyLoops:
    def __init__(self):
        self.loops = [subprocess.Popen(["sh", "-c", "while :; do :; done"]) for _ in range(os.cpu_count())]

    def stop(self):
        for loop in self.loops:
            loop.kill()
            loop.wait()
        self.loops = []


def environment(server):
    env = dict(os.environ, PULSE_SERVER=server)
    # As the other benchmarks start the web engine: no GPU here, and as root
    # it refuses its sandbox.
    env.setdefault("QTWEBENGINE_DISABLE_SANDBOX", "1" if os.getuid() == 0 else "0")
    env.setdefault("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu")
    env.setdefault("QT_QUICK_BACKEND", "software")
    return env


def run_once(command, tones, screen, server, loaded):
    """One start: for each tone, [lag, heard length, stretches heard] or None."""
    loops = BusyLoops() if loaded else None
    recording = Recording(server)
    player = subprocess.Popen(command, env=environment(server), stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL, start_new_session=True)
    seen, shown = [], False
    deadline = time.monotonic() + 90
    try:
        while time.monotonic() < deadline and len(seen) < len(tones):
            now = time.monotonic()
            showing = signal_colour(screen.pixel(512, 384))
            if showing and not shown:
                seen.append(now)
            shown = showing
            if loops and seen and now > seen[0] + TONE + 1:
                loops.stop()  # the load ends once the first tone is through
            time.sleep(0.002)
        time.sleep(TONE + 1)
    finally:
        if loops:
            loops.stop()
        os.killpg(player.pid, 15)
        player.wait()
        recording.stop()
    heard = recording.stretches()
    results = []
    for at in seen:
        near = [s for s in heard if at - 0.5 < s[0] < at + 1.5]
        if not near:
            results.append(None)
            continue
        # The stretches of the tone: from the first to the end of the tone's time.
        pieces = [s for s in near if s[0] < near[0][0] + TONE + 0.3]
        results.append([near[0][0] - at, pieces[-1][1] - pieces[0][0], len(pieces)])
    return results + [None] * (len(tones) - len(results))


# --- CPU of a still page.

def tree_ticks(root):
    children = {}
    for pid in os.listdir("/proc"):
        if pid.isdigit():
            try:
                with open(f"/proc/{pid}/stat") as f:
                    fields = f.read().rsplit(")", 1)[1].split()
                children.setdefault(int(fields[1]), []).append((int(pid), int(fields[11]) + int(fields[12])))
            except (OSError, IndexError):
                pass
    total, todo = 0, [root]
    with open(f"/proc/{root}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
        total += int(fields[11]) + int(fields[12])
    while todo:
        for pid, ticks in children.get(todo.pop(), []):
            total += ticks
            todo.append(pid)
    return total


def idle_cpu(command, server):
    player = subprocess.Popen(command, env=environment(server), stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL, start_new_session=True)
    try:
        time.sleep(20)  # the web engine compiles the player's code meanwhile
        before = tree_ticks(player.pid)
        time.sleep(10)
        after = tree_ticks(player.pid)
    finally:
        os.killpg(player.pid, 15)
        player.wait()
    return 100 * (after - before) / os.sysconf("SC_CLK_TCK") / 10


def tree_with_intro(work, name, maker):
    tree = os.path.join(work, name)
    for sub in ("movie", "setting", "music", "data"):
        os.makedirs(os.path.join(tree, sub))
    intro = os.path.join(tree, "movie", "head.swf")
    maker(intro)
    with open(os.path.join(tree, "setting", "system.ini"), "wb") as f:
        f.write(b"[setup]\r\nanzhuang=shi\r\n")
    return tree, intro


def ms(value):
    return "-" if value is None else f"{value * 1000:.0f}"


def main():
    build = os.path.abspath(sys.argv[1])
    starts = int(sys.argv[2]) if len(sys.argv) > 2 else 4
    if not os.environ.get("ORVANTA_BENCH_OWN_DISPLAY"):
        os.environ["ORVANTA_BENCH_OWN_DISPLAY"] = "1"
        os.execvp("xvfb-run", ["xvfb-run", "-a", "-s", "-screen 0 1024x768x24", sys.executable,
                               os.path.abspath(__file__)] + sys.argv[1:])
    program = os.path.join(build, "program", "orvanta")
    reference = os.path.join(build, "reference")
    subprocess.run([os.path.join(HERE, "..", "reference", "build.sh"), reference], check=True)
    work = tempfile.mkdtemp()
    try:
        movies = {}
        for name, maker in (("drawn", make_drawn_movie), ("video", make_video_movie), ("still", make_still_movie)):
            movies[name] = tree_with_intro(work, name, maker)

        def commands(name):
            tree, intro = movies[name]
            return {"Orvanta": [program, "--content", tree],
                    "reference": [os.path.join(reference, "swfspike"), "--mode", "file", "--web",
                                  os.path.join(reference, "web"), "--at", f"0:movie:{intro}"]}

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
        print(f"load before: {os.getloadavg()[0]:.2f}", flush=True)
        results = {}  # (movie, load, player) -> list of per-start results
        for movie in ("drawn", "video"):
            for loaded in (False, True):
                for i in range(starts):
                    for player, command in commands(movie).items():
                        one = run_once(command, TONES[movie], screen, f"unix:{socket}", loaded)
                        results.setdefault((movie, loaded, player), []).append(one)
                        print(f"{movie} {'loaded' if loaded else 'quiet'} {player} start {i + 1}: " +
                              "; ".join("no tone" if r is None else
                                        f"lag {ms(r[0])} ms, tone {ms(r[1])} ms in {r[2]}" for r in one), flush=True)
        idle = {}
        for _ in range(3):
            for player, command in commands("still").items():
                idle.setdefault(player, []).append(idle_cpu(command, f"unix:{socket}"))
        server.terminate()
        server.wait()

        def median(values):
            values = [v for v in values if v is not None]
            return statistics.median(values) if values else None

        print(f"\nload after: {os.getloadavg()[0]:.2f}; medians of {starts} starts, lag in ms")
        print("| movie | load | tone | Orvanta | reference |")
        print("|---|---|---|---|---|")
        for movie in ("drawn", "video"):
            for loaded in (False, True):
                for t in range(len(TONES[movie])):
                    cells = []
                    for player in ("Orvanta", "reference"):
                        got = [r[t] for r in results[(movie, loaded, player)]]
                        whole = sum(1 for r in got if r and r[2] == 1 and abs(r[1] - TONE) <= 0.02)
                        lengths = [r[1] for r in got if r]
                        cells.append(f"lag {ms(median([r[0] for r in got if r]))}, whole {whole}/{len(got)}"
                                     + (f" ({min(lengths):.2f}-{max(lengths):.2f} s)" if lengths else ""))
                    label = "quiet" if not loaded else ("loaded" if t == 0 else "10 s after the load")
                    print(f"| {movie} | {label} | {TONES[movie][t]} s | {cells[0]} | {cells[1]} |")
        print(f"\nCPU of a still page, % of a core (medians of 3): Orvanta {median(idle['Orvanta']):.1f}, "
              f"reference {median(idle['reference']):.1f}")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()

"""What the tests that run real windows share: an X server of their own, the checks they print,
and the processes they leave below them."""
import os
import re
import subprocess
import time

failures = []
passes = 0


def check(ok, what):
    global passes
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    if ok:
        passes += 1
    else:
        failures.append(what)
    return ok


def summary():
    """The last line, and the exit status: 1 when any check failed."""
    print(f"{passes} passed, {len(failures)} failed")
    return 1 if failures else 0


def wait_for(cond, seconds, step=0.1):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        v = cond()
        if v:
            return v
        time.sleep(step)
    return cond()


def start_xvfb(size, salt):
    """An Xvfb of the given WxHxD size on a display of its own: (process, ":N")."""
    for attempt in range(20):
        # Far from 0 and from the other tests' displays, which start side by side.
        number = 100 + (os.getpid() * salt + attempt * 17) % 800
        r, w = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", f":{number}", "-displayfd", str(w), "-screen", "0", size, "-nolisten", "tcp"],
                                pass_fds=(w,), stderr=subprocess.DEVNULL)
        os.close(w)
        ready = os.read(r, 64).decode().strip()  # written once it takes connections; "" if it gave up
        os.close(r)
        # A server going down on the same number can take the new one's socket with it.
        if ready and subprocess.run(["xdotool", "getdisplaygeometry"], env=dict(os.environ, DISPLAY=":" + ready),
                                    capture_output=True).returncode == 0:
            return xvfb, ":" + ready
        xvfb.terminate()
        xvfb.wait()
    raise RuntimeError("no X server would start")


def stop_all(procs):
    for p in procs:
        if p.poll() is None:
            p.terminate()
            p.wait(10)


def screen_shot(display):
    """The whole screen: (width, height, RGB bytes row by row)."""
    for _ in range(5):
        run = subprocess.run(["import", "-display", display, "-window", "root", "-depth", "8", "ppm:-"],
                             capture_output=True)
        if run.returncode == 0:
            break
        print("note: import: " + run.stderr.decode(errors="replace").strip(), flush=True)
        time.sleep(0.2)
    out = run.stdout
    head = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", out)  # then 3 bytes a pixel
    return int(head.group(1)), int(head.group(2)), out[head.end():]


def children_named(prefix):
    """Our descendants (and orphans, when we are their subreaper) whose name starts so."""
    me, found = os.getpid(), []
    parents = {}
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            with open(f"/proc/{pid}/stat") as f:
                text = f.read()
        except OSError:
            continue
        name = text[text.index("(") + 1:text.rindex(")")]
        state, ppid = text[text.rindex(")") + 2:].split()[:2]
        if state != "Z":
            parents[int(pid)] = (int(ppid), name)
    for pid, (ppid, name) in parents.items():
        if not name.startswith(prefix):
            continue
        up, hops = ppid, 0
        while up > 1 and hops < 64:
            if up == me:
                found.append(pid)
                break
            up, hops = parents.get(up, (0, ""))[0], hops + 1
    return found


def pss_mb(pids):
    total = 0
    for pid in pids:
        try:
            with open(f"/proc/{pid}/smaps_rollup") as f:
                for line in f:
                    if line.startswith("Pss:"):
                        total += int(line.split()[1])
        except OSError:
            pass
    return total / 1024

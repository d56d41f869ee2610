#!/usr/bin/env python3
"""Client benchmark, offscreen, against a local dev server.

Interleaves, round after round: the floor (an empty Qt Quick Controls window),
the client with a restored customer session drawing a list of 20 tickets, and
the client opening a ticket with 50 comments once that list is drawn. Reports,
as ratios to the floor measured in the same round (min / median / max):
  - the splash's first frame        against the floor's first frame
  - the restored session's list     against the floor's first frame
  - private memory, list shown      against the floor's private memory
  - private memory, 50 comments     against the floor's private memory
Private memory is Private_Clean + Private_Dirty of /proc/PID/smaps_rollup.

Usage: client_bench.py SERVER CLIENT FLOOR [ROUNDS]
"""
import json
import os
import re
import select
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
import urllib.request

LIST_ROWS = 20
COMMENTS = 50
SETTLE_S = 0.5  # after the awaited frame, before memory is read
TIMEOUT_S = 60
CUSTOMER = "anna.conti@acme.example"


def call(base, path, body=None, token=None, method=None):
    headers = {"Content-Type": "application/json"}
    if token:
        headers["Authorization"] = "Bearer " + token
    data = json.dumps(body).encode() if body is not None else None
    req = urllib.request.Request(base + path, data=data, headers=headers, method=method)
    with urllib.request.urlopen(req, timeout=10) as reply:
        return json.load(reply)


def start_server(server, data):
    log = open(os.path.join(data, "server.log"), "w")
    proc = subprocess.Popen([server, "--data", data, "--port", "0", "--seed", "demo"],
                            stdout=subprocess.PIPE, stderr=log, text=True)
    for line in proc.stdout:
        found = re.search(r"listening on (http://[0-9.]+:[0-9]+)", line)
        if found:
            return proc, found.group(1)
    sys.exit("server did not start; see " + log.name)


def sign_in(base, data, email):
    call(base, "/api/login", {"email": email})
    outbox = os.path.join(data, "outbox.jsonl")
    for _ in range(200):  # the server mails off the request path
        if os.path.exists(outbox):
            codes = [m["code"] for m in map(json.loads, open(outbox)) if m["to"] == email and "code" in m]
            if codes:
                return call(base, "/api/login", {"email": email, "code": codes[-1]})
        time.sleep(0.05)
    sys.exit("no sign-in code for " + email)


def prepare(base, token):
    """At least LIST_ROWS tickets in the customer's list, and one with COMMENTS comments."""
    shown = call(base, f"/api/tickets?scope=mine&status=open&page=1&limit={LIST_ROWS}", token=token)
    for i in range(max(0, LIST_ROWS - len(shown["tickets"]))):
        call(base, "/api/tickets", {"title": f"Benchmark ticket {i + 1}"}, token)
    busy = call(base, "/api/tickets", {"title": "Benchmark: a long thread"}, token)["id"]
    for i in range(COMMENTS):
        call(base, f"/api/tickets/{busy}/comments",
             {"body": f"Comment {i + 1} of a long thread, with a few words in it."}, token)
    return busy


def ini_quoted(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def config_dir(root, token, user):
    """A configuration folder as the client leaves it after signing in (token file, no keyring)."""
    path = tempfile.mkdtemp(prefix="config-", dir=root)
    fd = os.open(os.path.join(path, "token"), os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o600)
    os.write(fd, token.encode())
    os.close(fd)
    with open(os.path.join(path, "settings.ini"), "w") as f:
        f.write("[General]\ncurrent_user=" + ini_quoted(json.dumps(user, separators=(",", ":"))) + "\n")
    return path


def private_kb(pid):
    total = 0
    with open(f"/proc/{pid}/smaps_rollup") as f:
        for line in f:
            if line.startswith(("Private_Clean:", "Private_Dirty:")):
                total += int(line.split()[1])
    return total


def run(cmd, env, wanted):
    """Starts CMD, waits for the WANTED marks; returns {mark: ms after start} and private kB."""
    started = time.monotonic_ns()
    proc = subprocess.Popen(cmd, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE)
    marks, buffered, other = {}, b"", []
    deadline = time.monotonic() + TIMEOUT_S
    try:
        while not set(wanted) <= marks.keys():
            left = deadline - time.monotonic()
            if left <= 0 or proc.poll() is not None:
                raise RuntimeError(f"{cmd[0]}: marks {sorted(set(wanted) - marks.keys())} never came\n"
                                   + "".join(other[-30:]))
            ready, _, _ = select.select([proc.stderr], [], [], left)
            if not ready:
                continue
            chunk = os.read(proc.stderr.fileno(), 65536)
            if not chunk:
                continue
            buffered += chunk
            *lines, buffered = buffered.split(b"\n")
            for line in lines:
                parts = line.decode(errors="replace").split()
                if len(parts) == 3 and parts[0] == "corvane-bench":
                    marks[parts[1]] = (int(parts[2]) - started) / 1e6
                else:
                    other.append(line.decode(errors="replace") + "\n")
        time.sleep(SETTLE_S)
        memory = private_kb(proc.pid)
    finally:
        proc.kill()
        proc.wait()
    return marks, memory


def spread(values):
    return min(values), statistics.median(values), max(values)


def main():
    server, client, floor = sys.argv[1:4]
    rounds = int(sys.argv[4]) if len(sys.argv) > 4 else 5
    root = tempfile.mkdtemp(prefix="corvane-client-bench-")
    data = os.path.join(root, "data")
    os.mkdir(data)
    server_proc, base = start_server(server, data)
    try:
        signed_in = sign_in(base, data, CUSTOMER)
        busy = prepare(base, signed_in["token"])
        runtime = os.path.join(root, "runtime")
        os.mkdir(runtime, 0o700)
        env = {k: v for k, v in os.environ.items() if not k.startswith(("QT_", "DBUS_", "CORVANE_"))}
        env.update(QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=runtime, CORVANE_BENCH_MARKS="1",
                   CORVANE_BENCH_LIST_ROWS=str(LIST_ROWS), CORVANE_BENCH_COMMENTS=str(COMMENTS),
                   CORVANE_API_BASE_URL=base,
                   # Nothing answers there: no update check or activity sync in the figures.
                   CORVANE_UPDATE_MANIFEST_URL="http://127.0.0.1:9/latest.json",
                   CORVANE_ACTIVITYWATCH_URL="http://127.0.0.1:9")
        figures = {k: [] for k in ("splash", "list", "mem_list", "mem_detail")}
        absolute = {k: [] for k in ("floor_frame", "floor_kb", "splash", "list", "list_kb", "detail", "detail_kb")}
        for r in range(rounds):
            floor_marks, floor_kb = run([floor], env, ["first-frame"])
            list_env = dict(env, CORVANE_CONFIG_DIR=config_dir(root, signed_in["token"], signed_in["user"]))
            list_marks, list_kb = run([client], list_env, ["first-frame", "list-drawn"])
            detail_env = dict(env, CORVANE_CONFIG_DIR=config_dir(root, signed_in["token"], signed_in["user"]),
                              CORVANE_BENCH_OPEN_TICKET=str(busy))
            detail_marks, detail_kb = run([client], detail_env, ["list-drawn", "detail-drawn"])
            frame = floor_marks["first-frame"]
            figures["splash"].append(list_marks["first-frame"] / frame)
            figures["list"].append(list_marks["list-drawn"] / frame)
            figures["mem_list"].append(list_kb / floor_kb)
            figures["mem_detail"].append(detail_kb / floor_kb)
            for key, value in (("floor_frame", frame), ("floor_kb", floor_kb), ("splash", list_marks["first-frame"]),
                               ("list", list_marks["list-drawn"]), ("list_kb", list_kb),
                               ("detail", detail_marks["detail-drawn"]), ("detail_kb", detail_kb)):
                absolute[key].append(value)
            print(f"round {r + 1}  floor {frame:6.1f} ms {floor_kb / 1024:5.1f} MB   "
                  f"splash {list_marks['first-frame']:6.1f} ms   list {list_marks['list-drawn']:6.1f} ms "
                  f"{list_kb / 1024:5.1f} MB   50 comments {detail_marks['detail-drawn']:6.1f} ms "
                  f"{detail_kb / 1024:5.1f} MB", flush=True)
    finally:
        server_proc.kill()
        server_proc.wait()
        shutil.rmtree(root, ignore_errors=True)

    med = {k: statistics.median(v) for k, v in absolute.items()}
    print(f"\nratios to the floor over {rounds} interleaved rounds (offscreen); floor medians: first frame "
          f"{med['floor_frame']:.1f} ms, private memory {med['floor_kb'] / 1024:.1f} MB")
    print(f"{'figure':44} {'min':>6} {'median':>7} {'max':>6}  {'client median':>14}  goal")
    rows = (("splash first frame / floor first frame", "splash", 1.5, f"{med['splash']:.1f} ms"),
            ("20-ticket list drawn / floor first frame", "list", 3.0, f"{med['list']:.1f} ms"),
            ("private memory, list shown / floor", "mem_list", 1.5, f"{med['list_kb'] / 1024:.1f} MB"),
            ("private memory, 50-comment ticket / floor", "mem_detail", None, f"{med['detail_kb'] / 1024:.1f} MB"))
    for label, key, goal, client_median in rows:
        lo, mid, hi = spread(figures[key])
        verdict = "-" if goal is None else (f"<= {goal}: " + ("met" if mid <= goal else "NOT met"))
        print(f"{label:44} {lo:6.2f} {mid:7.2f} {hi:6.2f}  {client_median:>14}  {verdict}")


if __name__ == "__main__":
    main()

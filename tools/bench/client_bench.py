#!/usr/bin/env python3
"""Client benchmark, offscreen, against a local dev server.

Interleaves, round after round: the floor (an empty Qt Quick Controls window),
the client with a restored customer session drawing a list of 20 tickets, the
client opening a ticket with 50 comments once that list is drawn, the same with
a ticket of 2,000 comments (100-600 characters, 32 with an image), the client
opening 200 tickets one after the other, and the client opening a short ticket,
the long one, and the short one again. Reports (min / median / max):
  - the splash's first frame        against the floor's first frame
  - the restored session's list     against the floor's first frame
  - private memory, list shown      against the floor's private memory
  - private memory, 50 comments     against the floor's private memory
  - the 2,000-comment page drawn    against the 50-comment page (from the open)
  - private memory, 2,000 comments  above the 50-comment ticket
  - 200 tickets opened              memory after the 200th above after the 10th
  - a long ticket left              memory after it above before it was opened
  - the list on a large desk        against the list on the demo desk (100,000 more
                                    tickets and 1,000,000 comments: large_desk.sql)
  - the customers page, large desk  against the same page on the demo desk (5,000 more
                                    customers), an administrator's, from its open
Then once: the client hidden (as in the tray) while staff comment on the customer's
ticket once a second for CORVANE_BENCH_FEED_SECONDS (120; 3600 for the hour): CPU
time as a share of one core, and private memory at the end above the start.
Private memory is Private_Clean + Private_Dirty of /proc/PID/smaps_rollup.

Usage: client_bench.py SERVER CLIENT FLOOR [ROUNDS]
"""
import json
import os
import re
import select
import shutil
import sqlite3
import statistics
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

LIST_ROWS = 20
COMMENTS = 50
LONG_COMMENTS = 2000
LONG_IMAGES = 32
CYCLE = 200
FEED_SECONDS = int(os.environ.get("CORVANE_BENCH_FEED_SECONDS", "120"))
SETTLE_S = 0.5  # after the awaited frame, before memory is read
TIMEOUT_S = 60
CUSTOMER = "anna.conti@acme.example"
ADMIN = "admin@corvane.it"
RECORD_ROWS = 8  # the demo desk's customers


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


def prepare_long(base, token, data):
    """A ticket with LONG_COMMENTS comments of 100-600 characters, LONG_IMAGES of them with an
    image (a picture the demo desk already holds, attached as the server stores attachments)."""
    long_id = call(base, "/api/tickets", {"title": "Benchmark: a very long thread"}, token)["id"]
    words = ("the printer on the second floor drops the connection again after the update, "
             "we tried the usual steps and the log says nothing useful ")
    ids = []
    for i in range(LONG_COMMENTS):
        size = 100 + (i * 37) % 501
        body = (f"Comment {i + 1}: " + words * 8)[:size]
        ids.append(call(base, f"/api/tickets/{long_id}/comments", {"body": body}, token)["id"])
    db = sqlite3.connect(os.path.join(data, "corvane.db"), timeout=10)
    picture = db.execute("SELECT name, url, type FROM media WHERE type LIKE 'image/%' LIMIT 1").fetchone()
    if picture is None:
        sys.exit("the demo desk holds no picture to attach")
    step = LONG_COMMENTS // LONG_IMAGES
    with db:
        db.executemany("INSERT INTO media (ticket_id, comment_id, name, url, type) VALUES (?, ?, ?, ?, ?)",
                       [(long_id, ids[i * step], *picture) for i in range(LONG_IMAGES)])
    db.close()
    return long_id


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


def run(cmd, env, wanted, timeout=TIMEOUT_S):
    """Starts CMD, waits for the WANTED marks; returns {mark: ms after start} and private kB.
    A "kb-N" mark carries the kilobytes the client read of itself, not a time."""
    started = time.monotonic_ns()
    proc = subprocess.Popen(cmd, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE)
    marks, buffered, other = {}, b"", []
    deadline = time.monotonic() + timeout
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
                if len(parts) == 3 and parts[0] == "corvane-bench" and parts[1].startswith("kb-"):
                    marks[parts[1]] = int(parts[2])
                elif len(parts) == 3 and parts[0] == "corvane-bench":
                    marks[parts[1]] = (int(parts[2]) - started) / 1e6
                else:
                    other.append(line.decode(errors="replace") + "\n")
        time.sleep(SETTLE_S)
        memory = private_kb(proc.pid)
    finally:
        proc.kill()
        proc.wait()
    return marks, memory


def cpu_seconds(pid):
    """User and system time of PID so far."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def feed_run(client, env, base, admin_token, ticket):
    """The client hidden while a comment arrives every second: (CPU share of one core in %,
    private MB at the end above the start)."""
    proc = subprocess.Popen([client], env=dict(env, CORVANE_BENCH_HIDE="1"), stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    hidden = threading.Event()

    def drain():  # a full pipe would stall the client
        for line in proc.stderr:
            if line.startswith(b"corvane-bench hidden "):
                hidden.set()

    threading.Thread(target=drain, daemon=True).start()
    try:
        if not hidden.wait(TIMEOUT_S):
            raise RuntimeError("the client never hid its window")
        time.sleep(5)  # the list's last loads and the feed's connection
        kb, cpu = private_kb(proc.pid), cpu_seconds(proc.pid)
        start = time.monotonic()
        for i in range(FEED_SECONDS):
            call(base, f"/api/tickets/{ticket}/comments", {"body": f"Update {i + 1} from the desk"}, admin_token)
            time.sleep(max(0.0, start + i + 1 - time.monotonic()))
        elapsed = time.monotonic() - start
        used = cpu_seconds(proc.pid) - cpu
        return 100 * used / elapsed, (private_kb(proc.pid) - kb) / 1024
    finally:
        proc.kill()
        proc.wait()


def spread(values):
    return min(values), statistics.median(values), max(values)


def verdict(value, goal, unit=""):
    return f"<= {goal}{unit}: " + ("met" if value <= goal else "NOT met")


def main():
    server, client, floor = sys.argv[1:4]
    rounds = int(sys.argv[4]) if len(sys.argv) > 4 else 5
    root = tempfile.mkdtemp(prefix="corvane-client-bench-")
    data = os.path.join(root, "data")
    os.mkdir(data)
    server_proc, base = start_server(server, data)
    large_data = os.path.join(root, "large")
    os.mkdir(large_data)
    large_proc, large_base = start_server(server, large_data)
    try:
        db = sqlite3.connect(os.path.join(large_data, "corvane.db"), timeout=30)
        db.executescript(open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "large_desk.sql")).read())
        db.close()
        large_signed_in = sign_in(large_base, large_data, CUSTOMER)
        prepare(large_base, large_signed_in["token"])
        large_admin = sign_in(large_base, large_data, ADMIN)
        signed_in = sign_in(base, data, CUSTOMER)
        token = signed_in["token"]
        admin = sign_in(base, data, ADMIN)
        busy = prepare(base, token)
        long_id = prepare_long(base, token, data)
        short = [t["id"] for t in call(base, "/api/tickets?scope=mine&page=1&limit=100", token=token)["tickets"]
                 if t["id"] != long_id]
        cycle = [short[i % len(short)] for i in range(CYCLE)]
        runtime = os.path.join(root, "runtime")
        os.mkdir(runtime, 0o700)
        env = {k: v for k, v in os.environ.items() if not k.startswith(("QT_", "DBUS_", "CORVANE_"))}
        env.update(QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=runtime, CORVANE_BENCH_MARKS="1",
                   CORVANE_BENCH_LIST_ROWS=str(LIST_ROWS), CORVANE_BENCH_COMMENTS=str(COMMENTS),
                   CORVANE_API_BASE_URL=base,
                   # Nothing answers there: no update check or activity sync in the figures.
                   CORVANE_UPDATE_MANIFEST_URL="http://127.0.0.1:9/latest.json",
                   CORVANE_ACTIVITYWATCH_URL="http://127.0.0.1:9")

        def client_env(**extra):
            return dict(env, CORVANE_CONFIG_DIR=config_dir(root, token, signed_in["user"]), **extra)

        large_env = dict(env, CORVANE_API_BASE_URL=large_base,
                         CORVANE_CONFIG_DIR=config_dir(root, large_signed_in["token"], large_signed_in["user"]))
        # An administrator's customers page, opened once the dashboard is drawn.
        records = dict(CORVANE_BENCH_OPEN_PATH="/customers", CORVANE_BENCH_RECORD_ROWS=str(RECORD_ROWS))
        records_env = dict(env, CORVANE_CONFIG_DIR=config_dir(root, admin["token"], admin["user"]), **records)
        large_records_env = dict(env, CORVANE_API_BASE_URL=large_base, **records,
                                 CORVANE_CONFIG_DIR=config_dir(root, large_admin["token"], large_admin["user"]))

        figures = {k: [] for k in ("splash", "list", "mem_list", "mem_detail", "long_time", "long_kb",
                                   "cycle_kb", "leave_kb", "large_list", "large_records")}
        absolute = {k: [] for k in ("floor_frame", "floor_kb", "splash", "list", "list_kb", "detail", "detail_kb",
                                    "long", "long_kb", "large_list", "records", "large_records")}
        for r in range(rounds):
            floor_marks, floor_kb = run([floor], env, ["first-frame"])
            list_marks, list_kb = run([client], client_env(), ["first-frame", "list-drawn"])
            detail_marks, detail_kb = run([client], client_env(CORVANE_BENCH_OPEN_TICKET=str(busy)),
                                          ["list-drawn", "detail-drawn"])
            long_marks, long_kb = run([client], client_env(CORVANE_BENCH_OPEN_TICKET=str(long_id),
                                                           CORVANE_BENCH_COMMENTS=str(LONG_COMMENTS)),
                                      ["list-drawn", "detail-drawn"])
            cycle_marks, _ = run([client], client_env(CORVANE_BENCH_CYCLE=",".join(map(str, cycle)),
                                                      CORVANE_BENCH_CYCLE_MARKS=f"10,{CYCLE}"),
                                 ["kb-10", f"kb-{CYCLE}"], timeout=600)
            leave_marks, _ = run([client], client_env(CORVANE_BENCH_CYCLE=f"{short[0]},{long_id},{short[0]}",
                                                      CORVANE_BENCH_CYCLE_MARKS="1,3"),
                                 ["kb-1", "kb-3"], timeout=120)
            large_marks, _ = run([client], large_env, ["first-frame", "list-drawn"])
            records_marks, _ = run([client], records_env, ["home-drawn", "records-drawn"])
            large_records_marks, _ = run([client], large_records_env, ["home-drawn", "records-drawn"])
            records_opened = records_marks["records-drawn"] - records_marks["home-drawn"]
            large_records_opened = large_records_marks["records-drawn"] - large_records_marks["home-drawn"]
            frame = floor_marks["first-frame"]
            opened = detail_marks["detail-drawn"] - detail_marks["list-drawn"]
            long_opened = long_marks["detail-drawn"] - long_marks["list-drawn"]
            figures["splash"].append(list_marks["first-frame"] / frame)
            figures["list"].append(list_marks["list-drawn"] / frame)
            figures["mem_list"].append(list_kb / floor_kb)
            figures["mem_detail"].append(detail_kb / floor_kb)
            figures["long_time"].append(long_opened / opened)
            figures["long_kb"].append((long_kb - detail_kb) / 1024)
            figures["cycle_kb"].append((cycle_marks[f"kb-{CYCLE}"] - cycle_marks["kb-10"]) / 1024)
            figures["large_list"].append(large_marks["list-drawn"] / list_marks["list-drawn"])
            figures["leave_kb"].append((leave_marks["kb-3"] - leave_marks["kb-1"]) / 1024)
            figures["large_records"].append(large_records_opened / records_opened)
            for key, value in (("floor_frame", frame), ("floor_kb", floor_kb), ("splash", list_marks["first-frame"]),
                               ("list", list_marks["list-drawn"]), ("list_kb", list_kb),
                               ("detail", opened), ("detail_kb", detail_kb),
                               ("long", long_opened), ("long_kb", long_kb),
                               ("large_list", large_marks["list-drawn"]), ("records", records_opened),
                               ("large_records", large_records_opened)):
                absolute[key].append(value)
            print(f"round {r + 1}  floor {frame:6.1f} ms {floor_kb / 1024:5.1f} MB   "
                  f"splash {list_marks['first-frame']:6.1f} ms   list {list_marks['list-drawn']:6.1f} ms "
                  f"{list_kb / 1024:5.1f} MB   50 comments {opened:6.1f} ms {detail_kb / 1024:5.1f} MB   "
                  f"{LONG_COMMENTS} comments {long_opened:6.1f} ms {long_kb / 1024:5.1f} MB   "
                  f"{CYCLE} tickets {figures['cycle_kb'][-1]:+5.1f} MB   long left {figures['leave_kb'][-1]:+5.1f} MB   "
                  f"large desk list {large_marks['list-drawn']:6.1f} ms   "
                  f"customers {records_opened:6.1f} ms, large desk {large_records_opened:6.1f} ms",
                  flush=True)
        print(f"live feed: {FEED_SECONDS} comments, one a second, to the hidden client ...", flush=True)
        feed_cpu, feed_mb = feed_run(client, client_env(), base, admin["token"], busy)
    finally:
        for proc in (server_proc, large_proc):
            proc.kill()
            proc.wait()
        shutil.rmtree(root, ignore_errors=True)

    med = {k: statistics.median(v) for k, v in absolute.items()}
    print(f"\nover {rounds} interleaved rounds (offscreen); floor medians: first frame "
          f"{med['floor_frame']:.1f} ms, private memory {med['floor_kb'] / 1024:.1f} MB")
    print(f"{'figure':52} {'min':>6} {'median':>7} {'max':>6}  {'client median':>14}  goal")
    rows = (("splash first frame / floor first frame", "splash", 1.5, "", f"{med['splash']:.1f} ms"),
            ("20-ticket list drawn / floor first frame", "list", 3.0, "", f"{med['list']:.1f} ms"),
            ("private memory, list shown / floor", "mem_list", 1.5, "", f"{med['list_kb'] / 1024:.1f} MB"),
            ("private memory, 50-comment ticket / floor", "mem_detail", None, "", f"{med['detail_kb'] / 1024:.1f} MB"),
            (f"{LONG_COMMENTS}-comment page drawn / 50-comment page", "long_time", 2.0, "", f"{med['long']:.1f} ms"),
            (f"private MB, {LONG_COMMENTS} comments - 50 comments", "long_kb", 15, " MB",
             f"{med['long_kb'] / 1024:.1f} MB"),
            (f"private MB after {CYCLE} tickets - after 10", "cycle_kb", 5, " MB", ""),
            ("private MB, long ticket left - before it", "leave_kb", 10, " MB", ""),
            ("20-ticket list drawn, large desk / demo desk", "large_list", 1.2, "",
             f"{med['large_list']:.1f} ms"),
            ("customers page drawn, large desk / demo desk", "large_records", 1.2, "",
             f"{med['large_records']:.1f} ms"))
    for label, key, goal, unit, client_median in rows:
        lo, mid, hi = spread(figures[key])
        judged = "-" if goal is None else verdict(mid, goal, unit)
        print(f"{label:52} {lo:6.2f} {mid:7.2f} {hi:6.2f}  {client_median:>14}  {judged}")
    print(f"{f'hidden, {FEED_SECONDS} s of feed: CPU % of one core':52} {feed_cpu:6.2f} {feed_cpu:7.2f} {feed_cpu:6.2f}"
          f"  {'':>14}  {verdict(feed_cpu, 1, ' %')}")
    print(f"{f'hidden, {FEED_SECONDS} s of feed: private MB, end - start':52} {feed_mb:6.2f} {feed_mb:7.2f} {feed_mb:6.2f}"
          f"  {'':>14}  {verdict(feed_mb, 2, ' MB')}")


if __name__ == "__main__":
    main()

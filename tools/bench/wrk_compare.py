#!/usr/bin/env python3
"""Runs wrk against corvane-server and the bare cpp-httplib floor, interleaved.

  wrk_compare.py SECONDS ROUNDS FLOOR_BASE SCRIPT_DIR TARGET...

TARGET is "build|desk|base|token|busy|target": a running server of one build
(this, baseline) on one desk (demo, large), with the ids of its ticket with
50 comments and of the ticket that takes the posted comments. Each round
measures, for every endpoint in turn, the floor and then every server that
serves the endpoint with `wrk -t2 -c20`, so that all see the same load from
whatever else runs on the machine.

Printed, as min / median / max over the rounds:
  - each server's requests/s as a share of the floor's in the same round, and
    its p99. Goal: at least 25 % of the floor with p99 at most 10 ms.
  - on the large desk, the time a request takes against the demo desk of the
    same build in the same round (demo requests/s / large requests/s).
    Goal: at most 2x.
Goals are judged on the medians.
"""
import re
import statistics
import subprocess
import sys

GOAL_SHARE = 0.25
GOAL_P99_MS = 10.0
GOAL_LARGE_FACTOR = 2.0

# label, path (with {busy} and {target}), wrk script, desks it runs on
ENDPOINTS = [
    ("GET /api/tickets page 1 (20)", "/api/tickets?scope=all&page=1&limit=20", None, ("demo", "large")),
    ("GET /api/tickets/:id (50 comments)", "/api/tickets/{busy}", None, ("demo", "large")),
    ("POST /api/tickets/:id/comments", "/api/tickets/{target}/comments", "post_comment.lua", ("demo",)),
    ("GET /api/dashboard", "/api/dashboard", None, ("demo", "large")),
    ("GET /api/customers (8 of 8)", "/api/customers?page=1&limit=30", None, ("demo",)),
]


def to_ms(text):
    m = re.fullmatch(r"([\d.]+)(us|ms|s|m)", text)
    if not m:
        raise ValueError(f"unreadable latency {text!r}")
    value, unit = float(m.group(1)), m.group(2)
    return value * {"us": 0.001, "ms": 1.0, "s": 1000.0, "m": 60000.0}[unit]


def run_wrk(url, token, seconds, script):
    cmd = ["wrk", "-t2", "-c20", f"-d{seconds}s", "--latency", "-H", f"Authorization: Bearer {token}"]
    if script:
        cmd += ["-s", script]
    out = subprocess.run(cmd + [url], capture_output=True, text=True, check=True).stdout
    rps = float(re.search(r"Requests/sec:\s+([\d.]+)", out).group(1))
    p99 = to_ms(re.search(r"^\s+99%\s+(\S+)", out, re.M).group(1))
    bad = re.search(r"Non-2xx or 3xx responses: (\d+)", out)
    sock = re.search(r"Socket errors: (.*)", out)
    errors = (int(bad.group(1)) if bad else 0)
    return {"rps": rps, "p99": p99, "errors": errors, "socket": sock.group(1) if sock else ""}


def spread(values, fmt):
    values = list(values)
    return " ".join(fmt.format(v) for v in (min(values), statistics.median(values), max(values)))


def main():
    seconds, rounds, floor, script_dir = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
    targets = []
    for scenario in sys.argv[5:]:
        build, desk, base, token, busy, target = scenario.split("|")
        targets.append({"build": build, "desk": desk, "base": base, "token": token, "busy": busy, "target": target})
    runs = {}  # (label, build, desk) -> [{"server": ..., "floor": ...}] per round
    for r in range(1, rounds + 1):
        for label, path, script, desks in ENDPOINTS:
            script = f"{script_dir}/{script}" if script else None
            f = run_wrk(floor + path.format(busy=1, target=1), targets[0]["token"], seconds, script)
            print(f"round {r}  {label:36s} floor             {f['rps']:9.0f}/s p99 {f['p99']:7.2f} ms", flush=True)
            for t in targets:
                if t["desk"] not in desks:
                    continue
                s = run_wrk(t["base"] + path.format(busy=t["busy"], target=t["target"]), t["token"], seconds, script)
                runs.setdefault((label, t["build"], t["desk"]), []).append({"server": s, "floor": f})
                note = f"  {s['errors']} non-2xx" if s["errors"] else ""
                note += f"  socket errors: {s['socket']}" if s["socket"] else ""
                print(f"round {r}  {label:36s} {t['build']:8s} {t['desk']:5s}   {s['rps']:9.0f}/s p99 {s['p99']:7.2f} ms "
                      f"share {s['rps'] / f['rps']:6.1%}{note}", flush=True)

    builds = list(dict.fromkeys(t["build"] for t in targets))
    print()
    print(f"{rounds} interleaved rounds, wrk -t2 -c20, {seconds}s each; min / median / max over the rounds")
    print(f"goal: at least {GOAL_SHARE:.0%} of the floor's requests/s with p99 at most {GOAL_P99_MS:g} ms (medians)")
    print(f"{'endpoint':36s} {'desk':5s} {'build':8s} {'server/s':>8s} {'floor/s':>8s} "
          f"{'share % (min med max)':>22s} {'p99 ms (min med max)':>22s} {'floor p99':>9s}  goal")
    for label, _, _, desks in ENDPOINTS:
        for desk in desks:
            for build in builds:
                rs = runs.get((label, build, desk))
                if not rs:
                    continue
                shares = [100 * x["server"]["rps"] / x["floor"]["rps"] for x in rs]
                p99s = [x["server"]["p99"] for x in rs]
                errors = sum(x["server"]["errors"] for x in rs)
                met = (statistics.median(shares) >= 100 * GOAL_SHARE and statistics.median(p99s) <= GOAL_P99_MS
                       and not errors)
                verdict = "met" if met else "NOT met" + (f" ({errors} non-2xx)" if errors else "")
                print(f"{label:36s} {desk:5s} {build:8s} {statistics.median(x['server']['rps'] for x in rs):8.0f} "
                      f"{statistics.median(x['floor']['rps'] for x in rs):8.0f} {spread(shares, '{:6.1f}'):>22s} "
                      f"{spread(p99s, '{:6.2f}'):>22s} {statistics.median(x['floor']['p99'] for x in rs):9.2f}  "
                      f"{verdict}")

    print()
    print(f"the large desk against the demo desk: time per request, demo requests/s / large requests/s "
          f"of the same build in the same round")
    print(f"goal: at most {GOAL_LARGE_FACTOR:g}x (median)")
    print(f"{'endpoint':36s} {'build':8s} {'large/s':>8s} {'demo/s':>8s} {'factor (min med max)':>22s}  goal")
    for label, _, _, desks in ENDPOINTS:
        if "large" not in desks:
            continue
        for build in builds:
            large, demo = runs.get((label, build, "large")), runs.get((label, build, "demo"))
            if not large or not demo:
                continue
            factors = [d["server"]["rps"] / g["server"]["rps"] for d, g in zip(demo, large)]
            met = statistics.median(factors) <= GOAL_LARGE_FACTOR and not any(g["server"]["errors"] for g in large)
            print(f"{label:36s} {build:8s} {statistics.median(g['server']['rps'] for g in large):8.0f} "
                  f"{statistics.median(d['server']['rps'] for d in demo):8.0f} {spread(factors, '{:6.2f}'):>22s}  "
                  f"{'met' if met else 'NOT met'}")


if __name__ == "__main__":
    main()

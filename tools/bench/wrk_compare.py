#!/usr/bin/env python3
"""Runs wrk against corvane-server and the bare cpp-httplib floor, interleaved.

  wrk_compare.py SERVER_BASE FLOOR_BASE TOKEN SECONDS ROUNDS ENDPOINT...

ENDPOINT is "label|path" or "label|path|wrk-script.lua". Each round measures,
for every endpoint in turn, the floor and then the server with `wrk -t2 -c20`,
so that both see the same load from whatever else runs on the machine. The
summary gives medians over the rounds: requests/s and p99 of both, and the
server's requests/s as a share of the floor's (the median of the rounds'
ratios). Goal: at least 25 % of the floor with p99 at most 10 ms.
"""
import re
import statistics
import subprocess
import sys

GOAL_SHARE = 0.25
GOAL_P99_MS = 10.0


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


def main():
    server, floor, token, seconds, rounds = sys.argv[1:6]
    endpoints = [e.split("|") for e in sys.argv[6:]]
    rounds = int(rounds)
    results = {e[0]: {"server": [], "floor": []} for e in endpoints}
    for r in range(1, rounds + 1):
        for label, path, *script in endpoints:
            script = script[0] if script else None
            f = run_wrk(floor + path, token, seconds, script)
            s = run_wrk(server + path, token, seconds, script)
            results[label]["floor"].append(f)
            results[label]["server"].append(s)
            note = f"  {s['errors']} non-2xx" if s["errors"] else ""
            note += f"  socket errors: {s['socket']}" if s["socket"] else ""
            print(f"round {r}  {label:34s} server {s['rps']:9.0f}/s p99 {s['p99']:7.2f} ms   "
                  f"floor {f['rps']:9.0f}/s p99 {f['p99']:6.2f} ms{note}", flush=True)

    print()
    print(f"medians of {rounds} interleaved rounds, wrk -t2 -c20, {seconds}s each")
    print(f"{'endpoint':34s} {'server/s':>9s} {'floor/s':>9s} {'share':>7s} {'p99 ms':>8s} {'floor p99':>9s}  goal")
    for label, *_ in endpoints:
        s, f = results[label]["server"], results[label]["floor"]
        share = statistics.median(a["rps"] / b["rps"] for a, b in zip(s, f))
        p99 = statistics.median(a["p99"] for a in s)
        met = share >= GOAL_SHARE and p99 <= GOAL_P99_MS and not any(a["errors"] for a in s)
        print(f"{label:34s} {statistics.median(a['rps'] for a in s):9.0f} "
              f"{statistics.median(b['rps'] for b in f):9.0f} {share:6.1%} {p99:8.2f} "
              f"{statistics.median(b['p99'] for b in f):9.2f}  {'met' if met else 'NOT met'}")


if __name__ == "__main__":
    main()

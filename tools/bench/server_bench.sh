#!/usr/bin/env bash
# Server benchmark, loopback only and bounded in time (about a minute):
#   - GET /api/tickets with 20 concurrent connections (wrk): requests/s and p99 latency
#   - comment-feed delivery time and how many open streams one server holds
# Usage: tools/bench/server_bench.sh SERVER_BINARY [SECONDS]
set -euo pipefail
server=$1
duration=${2:-10}
here=$(cd "$(dirname "$0")" && pwd)
data=$(mktemp -d /tmp/corvane-bench-XXXXXX)
ulimit -n 4096 2>/dev/null || true

# One customer opens every stream of the capacity run: lift the per-user cap.
"$server" --data "$data" --port 0 --seed demo --max-connections 2100 --feed-streams-per-user 5000 \
    >"$data/stdout" 2>"$data/server.log" &
pid=$!
cleanup() { kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -rf "$data"; }
trap cleanup EXIT

for _ in $(seq 100); do grep -q listening "$data/stdout" 2>/dev/null && break; sleep 0.1; done
port=$(sed -n 's/.*:\([0-9]*\)$/\1/p' "$data/stdout" | head -1)
[ -n "$port" ] || { echo "server did not start"; cat "$data/server.log"; exit 1; }
base=http://127.0.0.1:$port

sign_in() {
    curl -sf -X POST "$base/api/login" -H 'Content-Type: application/json' -d "{\"email\":\"$1\"}" >/dev/null
    local code
    # The server mails off the request path: wait for the message to land.
    code=$(python3 -c '
import json, os, sys, time
for _ in range(200):
    if os.path.exists(sys.argv[1]):
        codes = [json.loads(l)["code"] for l in open(sys.argv[1]) if json.loads(l)["to"] == sys.argv[2]]
        if codes:
            print(codes[-1]); break
    time.sleep(0.05)' "$data/outbox.jsonl" "$1")
    curl -sf -X POST "$base/api/login" -H 'Content-Type: application/json' \
        -d "{\"email\":\"$1\",\"code\":\"$code\"}" | python3 -c 'import json,sys; print(json.load(sys.stdin)["token"])'
}
admin=$(sign_in admin@corvane.it)
customer=$(sign_in anna.conti@acme.example)

echo "== GET /api/tickets (admin, 20 per page, 33 tickets), 20 connections, ${duration}s"
wrk -t2 -c20 -d"${duration}s" --latency -H "Authorization: Bearer $admin" \
    "$base/api/tickets?scope=all&page=1&limit=20" >"$data/wrk.txt"
rps=$(awk '/Requests\/sec/ {print $2}' "$data/wrk.txt")
p99=$(awk '$1 == "99%" {print $2}' "$data/wrk.txt")
errors=$(grep -E 'Non-2xx|Socket errors' "$data/wrk.txt" || true)
echo "requests/s: $rps   p99 latency: $p99"
[ -z "$errors" ] || echo "$errors"

echo "== comment feed"
python3 "$here/feed_bench.py" "$port" "$admin" "$customer" 2000

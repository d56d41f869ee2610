#!/usr/bin/env bash
# Server benchmark, loopback only (a few minutes with the defaults):
#   - requests/s and p99 of the main endpoints with 20 connections (wrk), each
#     next to a bare cpp-httplib server (the floor) measured in the same run,
#     interleaved, over several rounds; medians and the server's share
#   - comment-feed delivery time and how many open streams one server holds
# Usage: tools/bench/server_bench.sh SERVER_BINARY FLOOR_BINARY [SECONDS] [ROUNDS]
set -euo pipefail
server=$1
floor=$2
duration=${3:-5}
rounds=${4:-3}
here=$(cd "$(dirname "$0")" && pwd)
data=$(mktemp -d /tmp/corvane-bench-XXXXXX)
ulimit -n 4096 2>/dev/null || true

# One customer on one address opens every stream of the capacity run: lift the caps.
"$server" --data "$data" --port 0 --seed demo --max-connections 2100 --connections-per-client 5000 --feed-streams-per-user 5000 \
    >"$data/stdout" 2>"$data/server.log" &
pid=$!
"$floor" >"$data/floor.out" 2>&1 &
floor_pid=$!
cleanup() {
    kill "$pid" "$floor_pid" 2>/dev/null || true
    wait "$pid" "$floor_pid" 2>/dev/null || true
    rm -rf "$data"
}
trap cleanup EXIT

port_of() {
    local p
    for _ in $(seq 100); do
        p=$(sed -n 's/.*listening on http:\/\/[0-9.]*:\([0-9]*\)$/\1/p' "$1" 2>/dev/null | head -1)
        [ -n "$p" ] && { echo "$p"; return; }
        sleep 0.1
    done
}
port=$(port_of "$data/stdout")
floor_port=$(port_of "$data/floor.out")
[ -n "$port" ] || { echo "server did not start"; cat "$data/server.log"; exit 1; }
[ -n "$floor_port" ] || { echo "floor did not start"; cat "$data/floor.out"; exit 1; }
base=http://127.0.0.1:$port

sign_in() {
    curl -sf -X POST "$base/api/login" -H 'Content-Type: application/json' -d "{\"email\":\"$1\"}" >/dev/null
    local code
    # The server mails off the request path: wait for the message to land.
    code=$(python3 -c '
import json, os, sys, time
for _ in range(200):
    if os.path.exists(sys.argv[1]):
        codes = [m["code"] for m in map(json.loads, open(sys.argv[1])) if m["to"] == sys.argv[2] and "code" in m]
        if codes:
            print(codes[-1]); break
    time.sleep(0.05)' "$data/outbox.jsonl" "$1")
    curl -sf -X POST "$base/api/login" -H 'Content-Type: application/json' \
        -d "{\"email\":\"$1\",\"code\":\"$code\"}" | python3 -c 'import json,sys; print(json.load(sys.stdin)["token"])'
}
admin=$(sign_in admin@corvane.it)
customer=$(sign_in anna.conti@acme.example)

# A ticket with 50 comments to read, and another to post comments to.
read -r busy target < <(python3 - "$port" "$admin" <<'EOF'
import json, sys, urllib.request
port, token = sys.argv[1], sys.argv[2]
def call(path, body):
    req = urllib.request.Request(f"http://127.0.0.1:{port}{path}", data=json.dumps(body).encode(), method="POST",
                                 headers={"Authorization": "Bearer " + token, "Content-Type": "application/json"})
    return json.load(urllib.request.urlopen(req))
busy = call("/api/tickets", {"title": "Benchmark: a long thread", "tenantId": 1})["id"]
for i in range(50):
    call(f"/api/tickets/{busy}/comments", {"body": f"Comment {i + 1} of a long thread, with a few words in it."})
target = call("/api/tickets", {"title": "Benchmark: comments land here", "tenantId": 1})["id"]
print(busy, target)
EOF
)

echo "== endpoints against the cpp-httplib floor (${rounds} rounds of ${duration}s per endpoint and side)"
python3 "$here/wrk_compare.py" "$base" "http://127.0.0.1:$floor_port" "$admin" "$duration" "$rounds" \
    "GET /api/tickets (20 of 35)|/api/tickets?scope=all&page=1&limit=20" \
    "GET /api/tickets/:id (50 comments)|/api/tickets/$busy" \
    "POST /api/tickets/:id/comments|/api/tickets/$target/comments|$here/post_comment.lua" \
    "GET /api/dashboard|/api/dashboard" \
    "GET /api/customers (8 of 8)|/api/customers?page=1&limit=30"

echo "== comment feed"
python3 "$here/feed_bench.py" "$port" "$admin" "$customer" 2000

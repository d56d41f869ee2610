#!/usr/bin/env bash
# Server benchmark, loopback only (a few minutes with the defaults):
#   - requests/s and p99 of the main endpoints with 20 connections (wrk), each
#     next to a bare cpp-httplib server (the floor) measured in the same run,
#     interleaved, over several rounds; min / median / max and the server's share
#   - the list, a ticket and the dashboard on a large desk (100,000 more tickets,
#     a million comments: large_desk.sql) against the demo desk, same rounds
#   - comment-feed delivery time and how many open streams one server holds
# With BASELINE_SERVER (an earlier build, e.g. from before a change), that
# build is measured too, on desks of its own, in the same rounds.
# Usage: tools/bench/server_bench.sh SERVER_BINARY FLOOR_BINARY [SECONDS] [ROUNDS] [BASELINE_SERVER]
set -euo pipefail
server=$1
floor=$2
duration=${3:-5}
rounds=${4:-3}
baseline=${5:-}
here=$(cd "$(dirname "$0")" && pwd)
data=$(mktemp -d /tmp/corvane-bench-XXXXXX)
ulimit -n 4096 2>/dev/null || true
pids=()

cleanup() {
    kill "${pids[@]}" 2>/dev/null || true
    wait "${pids[@]}" 2>/dev/null || true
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

"$floor" >"$data/floor.out" 2>&1 &
pids+=($!)
floor_port=$(port_of "$data/floor.out")
[ -n "$floor_port" ] || { echo "floor did not start"; cat "$data/floor.out"; exit 1; }

# sign_in DIR BASE EMAIL: a session token. The server mails off the request
# path: wait for the code to land in the outbox.
sign_in() {
    curl -sf -X POST "$2/api/login" -H 'Content-Type: application/json' -d "{\"email\":\"$3\"}" >/dev/null
    local code
    code=$(python3 -c '
import json, os, sys, time
for _ in range(200):
    if os.path.exists(sys.argv[1]):
        codes = [m["code"] for m in map(json.loads, open(sys.argv[1])) if m["to"] == sys.argv[2] and "code" in m]
        if codes:
            print(codes[-1]); break
    time.sleep(0.05)' "$1/outbox.jsonl" "$3")
    curl -sf -X POST "$2/api/login" -H 'Content-Type: application/json' \
        -d "{\"email\":\"$3\",\"code\":\"$code\"}" | python3 -c 'import json,sys; print(json.load(sys.stdin)["token"])'
}

targets=()
# start BUILD BINARY DESK: a seeded server (the large desk added on top of the
# demo one), a ticket with 50 comments to read and another to post comments to.
start() {
    local build=$1 binary=$2 desk=$3 dir="$data/$1-$3"
    # One customer on one address opens every stream of the capacity run: lift the caps.
    "$binary" --data "$dir" --port 0 --seed demo --max-connections 2100 --connections-per-client 5000 \
        --feed-streams-per-user 5000 >"$dir.out" 2>"$dir.log" &
    pids+=($!)
    local port
    port=$(port_of "$dir.out")
    [ -n "$port" ] || { echo "$build server ($desk) did not start"; cat "$dir.log"; exit 1; }
    if [ "$desk" = large ]; then
        local started=$SECONDS
        sqlite3 "$dir/corvane.db" <"$here/large_desk.sql" >/dev/null
        echo "   $build: large desk seeded in $((SECONDS - started)) s" >&2
    fi
    local base=http://127.0.0.1:$port admin
    admin=$(sign_in "$dir" "$base" admin@corvane.it)
    local busy target
    read -r busy target < <(python3 - "$base" "$admin" <<'EOF'
import json, sys, urllib.request
base, token = sys.argv[1], sys.argv[2]
def call(path, body):
    req = urllib.request.Request(base + path, data=json.dumps(body).encode(), method="POST",
                                 headers={"Authorization": "Bearer " + token, "Content-Type": "application/json"})
    return json.load(urllib.request.urlopen(req))
busy = call("/api/tickets", {"title": "Benchmark: a long thread", "tenantId": 1})["id"]
for i in range(50):
    call(f"/api/tickets/{busy}/comments", {"body": f"Comment {i + 1} of a long thread, with a few words in it."})
target = call("/api/tickets", {"title": "Benchmark: comments land here", "tenantId": 1})["id"]
print(busy, target)
EOF
)
    targets+=("$build|$desk|$base|$admin|$busy|$target")
    if [ "$build" = this ] && [ "$desk" = demo ]; then
        feed_port=$port
        feed_admin=$admin
        feed_customer=$(sign_in "$dir" "$base" anna.conti@acme.example)
    fi
}

echo "== starting servers"
start this "$server" demo
start this "$server" large
if [ -n "$baseline" ]; then
    start baseline "$baseline" demo
    start baseline "$baseline" large
fi

echo "== endpoints against the cpp-httplib floor (${rounds} rounds of ${duration}s per endpoint and side)"
python3 "$here/wrk_compare.py" "$duration" "$rounds" "http://127.0.0.1:$floor_port" "$here" "${targets[@]}"

echo "== comment feed"
python3 "$here/feed_bench.py" "$feed_port" "$feed_admin" "$feed_customer" 2000

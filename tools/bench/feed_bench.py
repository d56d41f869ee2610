#!/usr/bin/env python3
"""Comment-feed measurements against a running corvane-server on loopback.

  feed_bench.py PORT ADMIN_TOKEN CUSTOMER_TOKEN [LIMIT]

1. Latency: one customer stream; the admin comments on a ticket of that
   customer 20 times; prints how long each comment took to arrive.
2. Capacity: opens 100, 250, 500, 1000, 2000 streams (up to LIMIT) and counts how
   many got their "ready" event, checking that ordinary requests still answer.
"""
import json
import socket
import sys
import time
import urllib.request

HOST = "127.0.0.1"


def request(port, method, path, token, body=None):
    data = json.dumps(body).encode() if body is not None else None
    req = urllib.request.Request(f"http://{HOST}:{port}{path}", data=data, method=method)
    req.add_header("Authorization", "Bearer " + token)
    req.add_header("Content-Type", "application/json")
    with urllib.request.urlopen(req, timeout=30) as reply:
        return json.loads(reply.read())


def open_stream(port, token):
    s = socket.create_connection((HOST, port), timeout=30)
    s.sendall((f"GET /api/comment-feed/stream HTTP/1.1\r\nHost: {HOST}:{port}\r\n"
               f"Authorization: Bearer {token}\r\nAccept: text/event-stream\r\n"
               "Cache-Control: no-cache\r\n\r\n").encode())
    return s


def read_until(sock, marker, deadline):
    data = b""
    while marker not in data:
        sock.settimeout(max(0.01, deadline - time.monotonic()))
        chunk = sock.recv(65536)
        if not chunk:
            raise ConnectionError("stream closed")
        data += chunk
    return data


def latency(port, admin, customer):
    ticket = request(port, "POST", "/api/tickets", customer, {"title": "Feed latency probe"})["id"]
    s = open_stream(port, customer)
    read_until(s, b"event: ready", time.monotonic() + 10)
    times = []
    for i in range(20):
        start = time.monotonic()
        request(port, "POST", f"/api/tickets/{ticket}/comments", admin, {"body": f"probe {i}"})
        read_until(s, f"probe {i}\"".encode(), start + 10)
        times.append((time.monotonic() - start) * 1000)
    s.close()
    times.sort()
    print(f"feed delivery (comment POST to event): median {times[len(times) // 2]:.1f} ms, "
          f"max {times[-1]:.1f} ms over {len(times)} comments")


def capacity(port, customer, limit):
    held = 0
    for level in [n for n in (100, 250, 500, 1000, 2000) if n <= limit]:
        socks = []
        ok = 0
        try:
            for _ in range(level):
                socks.append(open_stream(port, customer))
            deadline = time.monotonic() + 30
            for s in socks:
                try:
                    read_until(s, b"event: ready", deadline)
                    ok += 1
                except (OSError, ConnectionError):
                    pass
            start = time.monotonic()
            request(port, "GET", "/api/tickets?scope=all&page=1&limit=20", customer)
            side = (time.monotonic() - start) * 1000
            print(f"{level:5d} streams requested: {ok} ready; GET /api/tickets meanwhile took {side:.1f} ms")
        except OSError as e:
            print(f"{level:5d} streams requested: failed after {len(socks)} ({e})")
        finally:
            for s in socks:
                s.close()
        if ok < level:
            break
        held = ok
        time.sleep(0.5)
    print(f"open feed streams held at once: {held}")


def main():
    port, admin, customer = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    limit = int(sys.argv[4]) if len(sys.argv) > 4 else 1000
    latency(port, admin, customer)
    capacity(port, customer, limit)


if __name__ == "__main__":
    main()

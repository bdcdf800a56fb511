#!/usr/bin/env python3
"""Floods of requests that are quick to send, against a web back end of its own on loopback.

From 11 loopback addresses (127.0.0.2 to 127.0.0.12), each with as many connections as it may hold at once, a
stranger sends, as fast as the server answers:
- many small requests: the score board, a player's record without a sign-in, and the settings file;
- heads that claim a body of a gigabyte, chunked bodies, and bodies that stop half-way;
- heads of thousands of short header lines.
Meanwhile a twelfth address (127.0.0.13) asks for the settings file, as every game does at its start, one
request after another. Fails unless those requests keep p99 under 1 s and none fails, or when the server took
a body that it should have refused.

    tools/deep/request_floods.py [--build build] [--per-address 40] [--seconds 30]
"""

import argparse
import json
import multiprocessing
import socket
import tempfile
import threading
import time

import local_server

ADDRESSES = [f"127.0.0.{n}" for n in range(2, 13)]


def small(key):
    return [
        b"GET /vantorix.php?stuff=getdatascoreboard&sckey=" + key + b" HTTP/1.1\r\nHost: x\r\n\r\n",
        b"GET /vantorix.php?stuff=getdatapl&sckey=" + key + b"&usernameplayer=nobody HTTP/1.1\r\nHost: x\r\n\r\n",
        b"GET /sv_var_s9.txt HTTP/1.1\r\nHost: x\r\n\r\n",
    ]


BODIES = [
    # A body of a gigabyte, of which a little comes.
    b"POST /vantorix_log.php HTTP/1.1\r\nHost: x\r\nContent-Type: application/x-www-form-urlencoded\r\n"
    b"Content-Length: 1000000000\r\n\r\n" + b"a" * 1000,
    # A chunked body without end.
    b"POST /vantorix_log.php HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n" + b"1000\r\n" + b"a" * 4096
    + b"\r\n",
    # Half a body, and then silence until the server gives up.
    b"POST /vantorix_log.php HTTP/1.1\r\nHost: x\r\nContent-Type: application/x-www-form-urlencoded\r\n"
    b"Content-Length: 60000\r\n\r\n" + b"a" * 30000,
]

HEADER_FLOOD = b"GET /sv_var_s9.txt HTTP/1.1\r\nHost: x\r\n" + b"A: b\r\n" * 5000 + b"\r\n"


def caller(address, port, requests, stop, tally, lock):
    n = 0
    while not stop.is_set():
        request = requests[n % len(requests)]
        n += 1
        try:
            with socket.create_connection(("127.0.0.1", port), timeout=20, source_address=(address, 0)) as s:
                s.sendall(request)
                status = s.recv(64).split(b" ")[1:2]
                with lock:
                    key = (status[0] if status else b"closed").decode()
                    tally[key] = tally.get(key, 0) + 1
        except OSError:
            with lock:
                tally["refused"] = tally.get("refused", 0) + 1


def stranger(n, address, port, key, connections, stop, results):
    kinds = {"small": small(key), "bodies": BODIES, "headers": [HEADER_FLOOD]}
    tallies, lock = {kind: {} for kind in kinds}, threading.Lock()
    threads = []
    for m in range(connections):
        kind = ["small", "small", "bodies", "headers"][(n + m) % 4]
        threads.append(threading.Thread(target=caller, args=(address, port, kinds[kind], stop, tallies[kind], lock)))
    for each in threads:
        each.start()
    for each in threads:
        each.join()
    results.put(tallies)


def main():
    chosen = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    chosen.add_argument("--build", default="build")
    chosen.add_argument("--per-address", type=int, default=40)
    chosen.add_argument("--seconds", type=float, default=30, help="how long the ordinary requests go on")
    given = chosen.parse_args()

    with tempfile.TemporaryDirectory(prefix="vantorix-requests-") as folder:
        server, ports, address_file = local_server.start(given.build, folder)
        key = json.load(open(address_file))["keys"]["main"].encode()
        port = ports["web"]
        stop = multiprocessing.Event()
        results = multiprocessing.Queue()
        # A process for each address, so that the stranger is not held back by one interpreter.
        strangers = [multiprocessing.Process(target=stranger, args=(n, address, port, key, given.per_address,
                                                                    stop, results))
                     for n, address in enumerate(ADDRESSES)]
        try:
            for each in strangers:
                each.start()
            time.sleep(2)
            cpu_before, began = local_server.cpu_seconds(server), time.monotonic()
            times, failures = local_server.ordinary_requests(port, given.seconds, threading.Event())
            server_cores = (local_server.cpu_seconds(server) - cpu_before) / (time.monotonic() - began)
        finally:
            stop.set()
            tallies = {}
            for _ in strangers:
                for kind, tally in results.get(timeout=60).items():
                    for status, count in tally.items():
                        tallies.setdefault(kind, {})[status] = tallies.get(kind, {}).get(status, 0) + count
            for each in strangers:
                each.join()
            local_server.stop(server)

    taken_bodies = sum(count for status, count in tallies.get("bodies", {}).items() if status.startswith("2"))
    local_server.judge_requests(times, failures, server_cores=round(server_cores, 2),
                                small_answers=tallies.get("small"), body_answers=tallies.get("bodies"),
                                header_flood_answers=tallies.get("headers"))
    if taken_bodies:
        raise SystemExit(f"the server took {taken_bodies} bodies that it should have refused")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Slow connections against a web back end of its own, on loopback.

450 connections from 11 loopback addresses (127.0.0.2 to 127.0.0.12) each send a request a byte every 3 s,
and open again whenever the server closes them: most trickle their head, and every fifth sends its head at once
and trickles a body. Meanwhile a twelfth address (127.0.0.13) asks for the
settings file, as every game does at its start, one request after another. Fails unless those requests keep
p99 under 1 s, and none fails.

    tools/deep/slow_heads.py [--build build] [--connections 450] [--addresses 11] [--seconds 40]
"""

import argparse
import socket
import tempfile
import threading
import time

import local_server

HEAD = b"GET /sv_var_s9.txt HTTP/1.1\r\nHost: game.example\r\nUser-Agent: slow\r\nX-Filler: " + b"a" * 4000
BODY_HEAD = (b"POST /vantorix_log.php HTTP/1.1\r\nHost: game.example\r\nContent-Type: application/x-www-form-urlencoded"
             b"\r\nContent-Length: 60000\r\n\r\n")
BODY = b"a" * 60000


class trickler:
    """One slow caller: a connection that sends the next byte of its head every 3 s, and opens again when it
    is closed."""

    def __init__(self, address, port, slow_body):
        self.address, self.port, self.slow_body = address, port, slow_body
        self.sock, self.sent, self.reopened = None, 0, -1

    def open(self):
        if self.sock:
            self.sock.close()
        self.sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.sock.setblocking(False)
        self.sock.bind((self.address, 0))
        try:
            self.sock.connect(("127.0.0.1", self.port))
        except BlockingIOError:
            pass
        self.sent = 0
        self.reopened += 1
        self.head_sent = not self.slow_body

    def tick(self):
        try:
            if self.sock.recv(1, socket.MSG_PEEK | socket.MSG_DONTWAIT) == b"":
                return self.open()
        except BlockingIOError:
            pass
        except OSError:
            return self.open()
        try:
            if not self.head_sent:
                self.sock.send(BODY_HEAD)
                self.head_sent = True
            trickled = BODY if self.slow_body else HEAD
            self.sock.send(trickled[self.sent % len(trickled):][:1])
            self.sent += 1
        except BlockingIOError:
            pass
        except OSError:
            self.open()


def slow_attack(port, count, addresses, stop, tally):
    # The first eleven as 127.0.0.2 to 127.0.0.12; any more beyond the ordinary caller's 127.0.0.13.
    def address(n):
        n %= addresses
        return f"127.0.0.{2 + n}" if n < 11 else f"127.0.{1 + (n - 11) // 250}.{1 + (n - 11) % 250}"
    local_server.hold_slow_callers([trickler(address(n), port, n % 5 == 4) for n in range(count)], stop, tally)


def main():
    chosen = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    chosen.add_argument("--build", default="build")
    chosen.add_argument("--connections", type=int, default=450)
    chosen.add_argument("--addresses", type=int, default=11, help="how many addresses they come from")
    chosen.add_argument("--seconds", type=float, default=40, help="how long the ordinary requests go on")
    given = chosen.parse_args()

    with tempfile.TemporaryDirectory(prefix="vantorix-slow-") as folder:
        server, ports, _ = local_server.start(given.build, folder)
        port = ports["web"]
        stop, tally = threading.Event(), {}
        attack = threading.Thread(target=slow_attack, args=(port, given.connections, given.addresses, stop, tally))
        try:
            attack.start()
            time.sleep(2)
            cpu_before, began = local_server.cpu_seconds(server), time.monotonic()
            times, failures = local_server.ordinary_requests(port, given.seconds, stop)
            server_cores = (local_server.cpu_seconds(server) - cpu_before) / (time.monotonic() - began)
        finally:
            stop.set()
            attack.join()
            local_server.stop(server)

    local_server.judge_requests(times, failures, slow_reopened=tally.get("reopened", 0),
                                server_cores=round(server_cores, 2))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Slow readers against a web back end of its own, on loopback.

The server offers a download of 16 MiB, as an operator may put a game's update in downloads/. 440 connections
from 11 loopback addresses (127.0.0.2 to 127.0.0.12, 40 each) ask for it at once, with a small receive window,
and then take a few bytes of the reply every 3 s, so that the server always has more to send and never quite
times out. Meanwhile a twelfth address (127.0.0.13) asks for the settings file, one request after another.
Fails unless those requests keep p99 under 1 s, and none fails.

    tools/deep/slow_reads.py [--build build] [--connections 440] [--seconds 40]
"""

import argparse
import os
import socket
import tempfile
import threading
import time

import local_server

FILE = "update.bin"
REQUEST = f"GET /dl/{FILE} HTTP/1.1\r\nHost: game.example\r\n\r\n".encode()


class slow_reader:
    """One caller that asks for the download and reads it a trickle at a time, asking again when closed."""

    def __init__(self, address, port):
        self.address, self.port, self.sock, self.reopened = address, port, None, -1

    def open(self):
        if self.sock:
            self.sock.close()
        self.sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.sock.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 1024)
        self.sock.bind((self.address, 0))
        self.sock.settimeout(5)
        self.reopened += 1
        try:
            self.sock.connect(("127.0.0.1", self.port))
            self.sock.sendall(REQUEST)
        except OSError:
            pass
        self.sock.setblocking(False)

    def tick(self):
        try:
            if self.sock.recv(64) == b"":
                self.open()
        except BlockingIOError:
            pass
        except OSError:
            self.open()


def slow_attack(port, count, stop, tally):
    local_server.hold_slow_callers([slow_reader(f"127.0.0.{2 + n % 11}", port) for n in range(count)], stop, tally)


def main():
    chosen = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    chosen.add_argument("--build", default="build")
    chosen.add_argument("--connections", type=int, default=440)
    chosen.add_argument("--seconds", type=float, default=40, help="how long the ordinary requests go on")
    given = chosen.parse_args()

    with tempfile.TemporaryDirectory(prefix="vantorix-slow-reads-") as folder:
        downloads = os.path.join(folder, "data", "downloads")
        os.makedirs(downloads)
        with open(os.path.join(downloads, FILE), "wb") as out:
            out.write(os.urandom(16 << 20))
        server, ports, _ = local_server.start(given.build, folder)
        port = ports["web"]
        stop, tally = threading.Event(), {}
        attack = threading.Thread(target=slow_attack, args=(port, given.connections, stop, tally))
        try:
            attack.start()
            time.sleep(5)
            times, failures = local_server.ordinary_requests(port, given.seconds, stop)
        finally:
            stop.set()
            attack.join()
            local_server.stop(server)

    local_server.judge_requests(times, failures, slow_reopened=tally.get("reopened", 0))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Connections that never register, from one address, against a game server of its own on loopback.

The attacker answers the knock as a game does, finishes ENet's handshake for as many connections as the server
lets it have, keeps them alive, and never registers; meanwhile a whole game (`vantorix-lab join`) on another
address leaves the game server and comes back, again and again. Prints the most connections that the one address
held at once. Fails when it held more than the bound, or when the player did not reach its registration within
2 s each time.

    tools/deep/unregistered_hold.py [--build build] [--connections 600] [--seconds 12] [--bound 16]
"""

import argparse
import ctypes
import json
import os
import subprocess
import sys
import tempfile
import time

import local_server

LIMIT_S = 2.0


class enet_address(ctypes.Structure):
    _fields_ = [("host", ctypes.c_uint32), ("port", ctypes.c_uint16)]


class enet_event(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("peer", ctypes.c_void_p), ("channel", ctypes.c_uint8),
                ("data", ctypes.c_uint32), ("packet", ctypes.c_void_p)]


class holder:
    """One ENet host on one address, with a peer for each connection that it opens and keeps."""

    def __init__(self, address, port, connections):
        enet = self.enet = ctypes.CDLL("libenet.so.7")
        enet.enet_initialize()
        enet.enet_host_create.restype = enet.enet_host_connect.restype = ctypes.c_void_p
        enet.enet_host_create.argtypes = [ctypes.c_void_p, ctypes.c_size_t, ctypes.c_size_t, ctypes.c_uint32,
                                          ctypes.c_uint32]
        enet.enet_host_connect.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_size_t, ctypes.c_uint32]
        enet.enet_host_service.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_uint32]
        enet.enet_packet_destroy.argtypes = [ctypes.c_void_p]
        local = enet_address(0, 0)
        enet.enet_address_set_host_ip(ctypes.byref(local), address.encode())
        self.host = enet.enet_host_create(ctypes.byref(local), connections, 2, 0, 0)
        if not self.host:
            sys.exit(f"cannot make an ENet host on {address}")
        self.server = enet_address(0, port)
        enet.enet_address_set_host_ip(ctypes.byref(self.server), b"127.0.0.1")
        self.port = port
        self.held = 0
        self.most = 0
        self.refused = 0

    def connect(self, count):
        cookie = local_server.cookie_for(ctypes.c_int.from_address(self.host).value, self.port) or 0
        for _ in range(count):
            if not self.enet.enet_host_connect(self.host, ctypes.byref(self.server), 2, cookie):
                break

    def service(self, seconds):
        """Answers the server (its pings too) for a while, and counts what connects and what it closes."""
        event = enet_event()
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            while self.enet.enet_host_service(self.host, ctypes.byref(event), 5) > 0:
                if event.type == 1:
                    self.held += 1
                elif event.type == 2:
                    self.held -= 1
                    self.refused += 1
                elif event.type == 3:
                    self.enet.enet_packet_destroy(event.packet)
        # Counted once the server has had time to answer: a connection that it closes at once is seen open
        # for a round trip.
        self.most = max(self.most, self.held)


def main():
    chosen = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    chosen.add_argument("--build", default="build")
    chosen.add_argument("--connections", type=int, default=600, help="how many the attacker tries to hold")
    chosen.add_argument("--seconds", type=float, default=12, help="how long it holds them")
    chosen.add_argument("--bound", type=int, default=16, help="the server's game.unregistered_per_address")
    given = chosen.parse_args()

    with tempfile.TemporaryDirectory(prefix="vantorix-unregistered-") as folder:
        server, ports, address_file = local_server.start(given.build, folder)
        player = None
        try:
            player = subprocess.Popen(
                [os.path.join(given.build, "bin", "vantorix-lab"), "join", "--server", address_file,
                 "--seconds", str(given.seconds + 4), "--gap", "0.3", "--patience", "10"],
                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
            first = json.loads(player.stdout.readline())
            if "first_s" not in first:
                sys.exit(f"the player did not sign in: {first}")
            attacker = holder("127.0.4.1", ports["game"], given.connections)
            began = time.monotonic()
            opened = 0
            # In steps that stay below the bound on handshakes under way from one address.
            while opened < given.connections and time.monotonic() - began < given.seconds:
                step = min(24, given.connections - opened)
                attacker.connect(step)
                opened += step
                attacker.service(0.1)
            while time.monotonic() - began < given.seconds:
                attacker.service(0.5)
            joins, failed = [], 0
            for line in player.stdout:
                entry = json.loads(line)
                if "joins" in entry:
                    break
                if entry.get("failed"):
                    failed += 1
                elif "took_s" in entry:
                    joins.append(entry["took_s"])
            player.wait(timeout=30)
        finally:
            if player and player.poll() is None:
                player.kill()
            local_server.stop(server)

    result = {
        "tried": opened,
        "most_held_at_once": attacker.most,
        "still_held_at_end": attacker.held,
        "closed_by_server": attacker.refused,
        "player_joins": len(joins),
        "slowest_join_s": max(joins, default=None),
        "player_failed": failed,
    }
    print(json.dumps(result))
    if attacker.most > given.bound:
        sys.exit(f"one address held {attacker.most} unregistered connections, more than {given.bound}")
    if failed or not joins or max(joins) > LIMIT_S:
        sys.exit(f"a real player waited more than {LIMIT_S} s, or did not get in")


if __name__ == "__main__":
    main()

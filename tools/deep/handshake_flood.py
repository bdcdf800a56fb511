#!/usr/bin/env python3
"""A flood of half-open handshakes against a game server of its own, on loopback.

Thousands of ENet CONNECT datagrams a second come from made-up sources (many loopback addresses and ports) and
are never acknowledged, as from addresses that an attacker forged. A few attackers at real addresses also
take what the server answers and carry on as far as they can without finishing. Meanwhile a whole game
(`vantorix-lab join`) leaves the game server and comes back, again and again. Fails unless every connection of
that player, during the flood and after it, reaches its registration within 2 s.

    tools/deep/handshake_flood.py [--build build] [--rate 5000] [--seconds 10] [--knockers 4] [--garbage]
"""

import argparse
import json
import os
import random
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time

import local_server

LIMIT_S = 2.0


def connect_datagram(cookie=0):
    """What ENet's connect sends: a header for no peer yet, with its sent time, and one CONNECT command."""
    header = struct.pack("!HH", 0x8FFF, random.getrandbits(16))
    command = struct.pack("!BBH", 0x82, 0xFF, 1)
    body = struct.pack("!HBBIIIIIIIIII", 0, 0xFF, 0xFF, 1392, 32768, 2, 0, 0, 5000, 2, 2,
                       random.getrandbits(32), cookie)
    return header + command + body


def forged_sources(count):
    """Sockets on many loopback addresses, none of them read: their answers go nowhere, as to a forged one."""
    sources = []
    for n in range(count):
        s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        s.bind((f"127.{100 + n // 250 % 100}.{n // 5 % 50}.{1 + n % 250}", 0))
        s.setblocking(False)
        sources.append(s)
    return sources


def garbage_datagram():
    """Random bytes, half of them with a header for one of the first peers, which real players hold."""
    body = random.randbytes(random.randrange(0, 1400))
    if random.getrandbits(1):
        return struct.pack("!H", random.choice([0x0000, 0x0001, 0x4002, 0x8003, 0x0fff])) + body
    return body


def flood(port, rate, seconds, stop, tally, garbage=False):
    sources = forged_sources(1000)
    target = ("127.0.0.1", port)
    start = time.monotonic()
    sent = 0
    while not stop.is_set() and time.monotonic() - start < seconds:
        due = int((time.monotonic() - start) * rate)
        while sent < due:
            try:
                forged = garbage_datagram() if garbage and sent % 2 else connect_datagram()
                sources[sent % len(sources)].sendto(forged, target)
            except BlockingIOError:
                pass
            sent += 1
        time.sleep(0.001)
    tally["forged"] = sent
    tally["forged_seconds"] = time.monotonic() - start
    for s in sources:
        s.close()


def knocking_attacker(port, address, seconds, stop, tally):
    """An attacker at a real address: it asks for cookies if the server gives them, and sends CONNECTs that
    carry them, but never acknowledges what the server answers."""
    sockets = []
    for _ in range(50):
        s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        s.bind((address, 0))
        s.settimeout(0.05)
        sockets.append(s)
    target = ("127.0.0.1", port)
    knock = bytes([0x0F, 0xFE, ord("v"), ord("k")]) + bytes(12)
    start = time.monotonic()
    while not stop.is_set() and time.monotonic() - start < seconds:
        for s in sockets:
            cookie = 0
            s.sendto(knock, target)
            try:
                answer = s.recv(64)
                if len(answer) == 8 and answer[:4] == bytes([0x0F, 0xFE, ord("v"), ord("c")]):
                    cookie = struct.unpack("!I", answer[4:])[0]
                    tally["cookies"] = tally.get("cookies", 0) + 1
            except (socket.timeout, BlockingIOError):
                pass
            for _ in range(5):
                s.sendto(connect_datagram(cookie), target)
            tally["knocked"] = tally.get("knocked", 0) + 5
            if stop.is_set():
                break
    for s in sockets:
        s.close()


def main():
    chosen = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    chosen.add_argument("--build", default="build")
    chosen.add_argument("--rate", type=int, default=5000, help="forged CONNECTs a second")
    chosen.add_argument("--seconds", type=float, default=10, help="how long the flood lasts")
    chosen.add_argument("--after", type=float, default=30, help="how long to go on joining after it")
    chosen.add_argument("--garbage", action="store_true",
                        help="make every other forged datagram random bytes instead of a CONNECT")
    chosen.add_argument("--knockers", type=int, default=4,
                        help="real addresses that take cookies and leave their handshakes half-open")
    given = chosen.parse_args()

    with tempfile.TemporaryDirectory(prefix="vantorix-flood-") as folder:
        server, ports, address_file = local_server.start(given.build, folder)
        port = ports["game"]
        stop = threading.Event()
        player = None
        try:
            lead = 3.0
            player = subprocess.Popen(
                [os.path.join(given.build, "bin", "vantorix-lab"), "join", "--server", address_file,
                 "--seconds", str(lead + given.seconds + given.after), "--gap", "0.3", "--patience", "10"],
                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
            first = json.loads(player.stdout.readline())
            if "first_s" not in first:
                sys.exit(f"the player did not sign in: {first}")
            joined_at = time.monotonic() - first["at_s"]
            time.sleep(lead)
            flood_from = time.monotonic() - joined_at
            tally = {}
            attackers = [threading.Thread(target=flood, args=(port, given.rate, given.seconds, stop, tally,
                                                               given.garbage))]
            attackers += [threading.Thread(target=knocking_attacker,
                                           args=(port, f"127.0.{2 + n // 250}.{1 + n % 250}", given.seconds,
                                                 stop, tally))
                          for n in range(given.knockers)]
            cpu_before, attack_began = local_server.cpu_seconds(server), time.monotonic()
            for each in attackers:
                each.start()

            during, after, failed = [], [], 0
            for line in player.stdout:
                entry = json.loads(line)
                if "joins" in entry:
                    break
                if entry.get("failed"):
                    failed += 1
                elif "took_s" in entry:
                    (during if entry["at_s"] < flood_from + given.seconds else after).append(entry["took_s"])
            player.wait(timeout=30)
            stop.set()
            for each in attackers:
                each.join()
            server_cores = (local_server.cpu_seconds(server) - cpu_before) / (time.monotonic() - attack_began)
        finally:
            stop.set()
            if player and player.poll() is None:
                player.kill()
            local_server.stop(server)

    result = {
        "forged_per_s": round(tally.get("forged", 0) / max(tally.get("forged_seconds", 1), 1e-3)),
        "cookies_given": tally.get("cookies", 0),
        "connects_with_cookies": tally.get("knocked", 0),
        "joins_during": len(during),
        "slowest_during_s": max(during, default=None),
        "joins_after": len(after),
        "slowest_after_s": max(after, default=None),
        "failed": failed,
        "server_cores": round(server_cores, 2),
    }
    print(json.dumps(result))
    slowest = max(during + after, default=LIMIT_S + 1)
    if failed or not during or not after or slowest > LIMIT_S:
        sys.exit(f"a real player waited more than {LIMIT_S} s, or did not get in")


if __name__ == "__main__":
    main()

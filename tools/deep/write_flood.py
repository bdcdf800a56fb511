#!/usr/bin/env python3
"""One account's flood of writes, against a vantorix-server of its own on loopback. A signed-in guest renames
itself as fast as the server answers, on every connection that its address (127.0.0.2) may hold. Meanwhile
another player (127.0.0.3) reads its own record one request after another, as the game does, and a third
(127.0.0.4) plays at an ordinary pace: a rename, a match started and lost, a stock upload and the record,
every few seconds. Prints how many renames the flood booked a second and the other player's times; fails when
the flood booked more than its account may write (`web.writes_per_account_minute`, 60), when the other
player's p99 is 20 ms or more, or when the ordinary player was refused anything.

    tools/deep/write_flood.py [--build build] [--connections 40] [--seconds 20] [--limit-ms 20]
                              [--writes-per-minute 60]
"""

import argparse
import http.client
import json
import multiprocessing
import os
import sys
import tempfile
import threading
import time
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import local_server  # noqa: E402

options = argparse.ArgumentParser()
options.add_argument("--build", default="build")
options.add_argument("--connections", type=int, default=40)
options.add_argument("--seconds", type=float, default=20)
options.add_argument("--limit-ms", type=float, default=20)
# 0 is no limit, as the server was before it had one.
options.add_argument("--writes-per-minute", type=int, default=60)
args = options.parse_args()

scratch = tempfile.mkdtemp()
with open(os.path.join(scratch, "server.toml"), "w") as config:
    config.write('folder = "data"\nweb.allow_plain_http = true\nweb.port = 0\ngame.port = 0\n'
                 f"web.writes_per_account_minute = {args.writes_per_minute}\n")
server, ports, address_file = local_server.start(os.path.abspath(args.build), scratch)
keys = json.load(open(address_file))["keys"]


class caller:
    """A player on one loopback address, over one kept-alive connection at a time."""

    def __init__(self, source, name):
        self.source = source
        self.connection = None
        made = json.loads(self.send("/vantorix_signup.php", body={"action": "signup", "type": "guest",
                                                                  "displayname": name, "system": f"{name}'s phone"},
                                    headers={"X-API-KEY": keys["account"]})[1])
        self.me, self.token = made["inserted_username"], made["token"]

    def send(self, path, *, query=None, body=None, headers=None):
        headers = dict(headers or {})
        data = None
        if body is not None:
            data, headers["Content-Type"] = json.dumps(body), "application/json"
        for attempt in range(2):
            if self.connection is None:
                self.connection = http.client.HTTPConnection("127.0.0.1", ports["web"], timeout=30,
                                                             source_address=(self.source, 0))
            try:
                self.connection.request("POST" if data is not None else "GET",
                                        path + ("?" + urllib.parse.urlencode(query) if query else ""),
                                        body=data, headers=headers)
                answer = self.connection.getresponse()
                text = answer.read().decode()
                if answer.getheader("Connection", "").lower() == "close":
                    self.connection.close()
                    self.connection = None
                return answer.status, text
            except (OSError, http.client.HTTPException):
                self.connection.close()
                self.connection = None
                if attempt:
                    raise

    def main(self, stuff, match="", **fields):
        return self.send("/vantorix.php", query={"stuff": stuff, "sckey": keys["main"], "usernameplayer": self.me,
                                                 **fields},
                         headers={"X-Login-Token": self.token, "X-Match-Id": match})


stop = threading.Event()


def flooder(account, n, stop, tally, lock):
    me = caller.__new__(caller)
    me.source, me.connection, me.me, me.token = account
    i = 0
    while not stop.is_set():
        i += 1
        try:
            status, text = me.main("changename_new", displayname=f"flood{n}x{i}")
        except OSError:
            with lock:
                tally["failed"] += 1
            continue
        with lock:
            tally["booked" if status == 200 and text == "updated" else "refused"] += 1


def flood_process(account, first, count, stop, tally, lock):
    """Floods from a process of its own, so that the other player's times are the server's, not ours."""
    threads = [threading.Thread(target=flooder, args=(account, first + n, stop, tally, lock))
               for n in range(count)]
    for each in threads:
        each.start()
    for each in threads:
        each.join()


reads = []


def reader(player):
    while not stop.is_set():
        began = time.monotonic()
        status, text = player.main("getdatapl")
        reads.append((time.monotonic() - began, status == 200 and player.me in text))
        time.sleep(0.02)


ordinary = []


def ordinary_player(player):
    n = 0
    while not stop.wait(4):
        n += 1
        steps = [player.main("changename_new", displayname=f"ordinary{n}"),
                 player.main("gamestart", f"m{n}"),
                 player.main("game_end_loose", f"m{n}", nm_country=0, xp=10, remain_time=0, play_time=3,
                             withoutloose_building=1, nm_explode_builidng_country=0, nm_shoot_missile=0,
                             system="x", phone_model="x"),
                 player.main("uptmissile_new", reason="after_game"),
                 player.main("getdatapl")]
        ordinary.append(all(status == 200 for status, _ in steps) and steps[0][1] == "updated"
                        and steps[2][1] == "updated")


try:
    cheat = caller("127.0.0.2", "flood")
    other = caller("127.0.0.3", "reader")
    honest = caller("127.0.0.4", "ordinary")
    flood_stop, manager = multiprocessing.Event(), multiprocessing.Manager()
    tally, tally_lock = manager.dict(booked=0, refused=0, failed=0), manager.Lock()
    account = (cheat.source, None, cheat.me, cheat.token)
    per_process = 10
    processes = [multiprocessing.Process(target=flood_process,
                                         args=(account, first, min(per_process, args.connections - first),
                                               flood_stop, tally, tally_lock))
                 for first in range(0, args.connections, per_process)]
    threads = [threading.Thread(target=reader, args=(other,)),
               threading.Thread(target=ordinary_player, args=(honest,))]
    began = time.monotonic()
    for each in processes + threads:
        each.start()
    time.sleep(args.seconds)
    stop.set()
    flood_stop.set()
    for each in processes + threads:
        each.join()
    elapsed = time.monotonic() - began
    flood = dict(tally)
finally:
    local_server.stop(server)
    os.system(f"rm -rf '{scratch}'")

times = sorted(t for t, _ in reads)
p99_ms = times[len(times) * 99 // 100] * 1000 if times else None
# A minute's writes at once, then the rest of them spread over the minute.
allowed = args.writes_per_minute * (1 + elapsed / 60) if args.writes_per_minute else float("inf")
result = {"seconds": round(elapsed, 1), "connections": args.connections,
          "flood_renames_booked": flood["booked"], "flood_renames_booked_per_s": round(flood["booked"] / elapsed, 1),
          "flood_refused": flood["refused"], "flood_failed": flood["failed"],
          "reads": len(times), "reads_failed": sum(not ok for _, ok in reads),
          "read_p50_ms": round(times[len(times) // 2] * 1000, 1) if times else None,
          "read_p99_ms": round(p99_ms, 1) if p99_ms is not None else None,
          "ordinary_rounds": len(ordinary), "ordinary_refused": ordinary.count(False)}
print(json.dumps(result))
fine = (flood["booked"] <= allowed and p99_ms is not None and p99_ms < args.limit_ms
        and not result["reads_failed"] and ordinary and all(ordinary))
sys.exit(0 if fine else 1)

#!/usr/bin/env python3
"""A patient forger of wins against computer players, against a vantorix-server of its own that runs twenty
times faster than the wall clock under faketime. Prints the forger's pace per hour of the server's time beside
the quickest real pace that we measured, and fails when the forger's pace beats that.

usage: patient_forger.py [BUILD_FOLDER] [SECONDS]   (run from the top of the tree, after a build)
"""

import json
import math
import os
import pathlib
import re
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import local_server  # noqa: E402

SPEED = 20
# Our strongest computer player (computer_pace.sh): the quickest win after 282 s of play, and at most 218.3
# experience a second of play (two against two); the bonus for a watched video doubles a match's.
REAL_RATE = 218.3
REAL_WINS_PER_HOUR = 3600 / 282
REAL_XP_PER_HOUR = REAL_RATE * 3600 * 2
# The server's clock counts whole seconds, so a match may end up to a second early, and the server's bound on
# experience a second is the measured best rounded up to a whole number.
ROUNDING = 282 / 281 * math.ceil(REAL_RATE) / REAL_RATE

build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 45
scratch = tempfile.mkdtemp()
server, ports, address_file = local_server.start(build, scratch, ["faketime", "-f", f"+0 x{SPEED}"])
address = json.load(open(address_file))
web, keys = address["web"], address["keys"]


def send(path, *, query=None, body=None, headers=None):
    return local_server.web_send(web, path, query=query, body=body, headers=headers)


try:
    made = json.loads(send("/vantorix_signup.php", body={"action": "signup", "type": "guest",
                                                        "displayname": "patient", "system": "patient's phone"},
                           headers={"X-API-KEY": keys["account"]}))
    me, token = made["inserted_username"], made["token"]

    def main(stuff, match, **fields):
        return send("/vantorix.php", query={"stuff": stuff, "sckey": keys["main"], "usernameplayer": me, **fields},
                    headers={"X-Login-Token": token, "X-Match-Id": match})

    def record():
        return json.loads(main("getdatapl", ""))

    before = record()
    began = time.monotonic()
    wins = 0
    while time.monotonic() - began < seconds:
        match = f"patient{wins}"
        main("gamestart", match)
        started = time.monotonic()
        while time.monotonic() - began < seconds:
            played = int((time.monotonic() - started) * SPEED)
            answer = main("game_end_win", match, nm_country=0, xp=130000, remain_time=0, play_time=played,
                          withoutloose_building=0, nm_explode_builidng_country=20, nm_shoot_missile=10,
                          system="x", phone_model="x")
            if answer == "updated":
                main("addxp", match, xp=130000)
                wins += 1
                break
            time.sleep(1 / SPEED)
    server_hours = (time.monotonic() - began) * SPEED / 3600
    after = record()
finally:
    local_server.stop(server)
    os.system(f"rm -rf '{scratch}'")

booked = after["wincount"] - before["wincount"]
xp = after["xp"] - before["xp"]
pace = {"server_seconds": round(server_hours * 3600), "wins_booked": booked, "experience": xp,
        "forger_wins_per_hour": round(booked / server_hours, 1),
        # The first win may come at once, as a real player's may of a match that it began before.
        "forger_wins_after_the_first_per_hour": round((booked - 1) / server_hours, 1),
        "forger_xp_per_hour": round(xp / server_hours),
        "real_wins_per_hour": round(REAL_WINS_PER_HOUR, 1), "real_xp_per_hour": round(REAL_XP_PER_HOUR)}
print(json.dumps(pace))
fine = ((booked - 1) / server_hours <= REAL_WINS_PER_HOUR * ROUNDING
        and xp / server_hours <= REAL_XP_PER_HOUR * ROUNDING)
sys.exit(0 if fine else 1)

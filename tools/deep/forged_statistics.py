#!/usr/bin/env python3
"""The cheat who unlocks by battle statistics without playing, against a vantorix-server of its own that runs
twenty times faster than the wall clock under faketime. For each of the nine factions it starts a match against
computer players, waits `--wait` seconds of the server's time (41 by default, once enough for the highest
goals), and reports a loss with 10,000 buildings destroyed and missiles fired; then it does so again, waiting
just as long as the highest goals (10 buildings, 20 missiles) need at the server's bound, as a player quick
enough would have played. Prints what each loss booked beside what the quickest measured play (computer_pace.sh:
0.093 buildings and 0.080 missiles a second) and the server's bound (twice that) allow in the match's time, and
fails when a loss booked more than the bound, or when the long matches do not book the goals.

usage: forged_statistics.py [--build build] [--wait 41]   (run from the top of the tree, after a build)
"""

import argparse
import json
import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import local_server  # noqa: E402

SPEED = 20
MEASURED = {"buildings": 0.093, "missiles": 0.080}
MARGIN = 2
GOALS = {"buildings": 10, "missiles": 20}
FIELDS = {"buildings": ("nm_explode_builidng_country", "maxexplodebuilding"),
          "missiles": ("nm_shoot_missile", "mxshoot_missile")}

options = argparse.ArgumentParser()
options.add_argument("--build", default="build")
options.add_argument("--wait", type=float, default=41)
args = options.parse_args()

scratch = tempfile.mkdtemp()
server, ports, address_file = local_server.start(os.path.abspath(args.build), scratch,
                                                 ["faketime", "-f", f"+0 x{SPEED}"])
address = json.load(open(address_file))
web, keys = address["web"], address["keys"]


def send(path, *, query=None, body=None, headers=None):
    return local_server.web_send(web, path, query=query, body=body, headers=headers)


def forge(me, token, faction, wait):
    """A start, `wait` server seconds, and a loss claiming everything; gives the server seconds between them as
    the forger timed them, at the most."""
    def main(stuff, match, **fields):
        return send("/vantorix.php", query={"stuff": stuff, "sckey": keys["main"], "usernameplayer": me, **fields},
                    headers={"X-Login-Token": token, "X-Match-Id": match})

    match = f"forged{faction}-{wait}"
    began = time.monotonic()
    main("gamestart", match)
    time.sleep(wait / SPEED)
    answer = main("game_end_loose", match, nm_country=faction, xp=0, remain_time=0, play_time=int(wait),
                  withoutloose_building=1, nm_explode_builidng_country=10000, nm_shoot_missile=10000,
                  system="x", phone_model="x")
    # Whole seconds on the server's clock: a match may have lasted up to a second longer there.
    return answer, (time.monotonic() - began) * SPEED + 1


try:
    made = json.loads(send("/vantorix_signup.php", body={"action": "signup", "type": "guest",
                                                        "displayname": "unlocker", "system": "unlocker's phone"},
                           headers={"X-API-KEY": keys["account"]}))
    me, token = made["inserted_username"], made["token"]

    def record():
        return json.loads(send("/vantorix.php", query={"stuff": "getdatapl", "sckey": keys["main"],
                                                       "usernameplayer": me},
                               headers={"X-Login-Token": token}))

    # The time that the highest goals need at the server's bound.
    needed = max(GOALS[kind] / (MEASURED[kind] * MARGIN) for kind in GOALS)
    results, fine = [], True
    for wait, must_meet_goals in ((args.wait, False), (needed + 1, True)):
        for faction in range(9):
            answer, seconds = forge(me, token, faction, wait)
            booked = record()
            each = {"faction": faction, "waited_s": wait, "answer": answer}
            for kind, (_, statistic) in FIELDS.items():
                got = booked[f"{statistic}{faction}"]
                each[kind] = got
                each[f"{kind}_measured_play"] = int(seconds * MEASURED[kind])
                each[f"{kind}_bound"] = int(seconds * MEASURED[kind] * MARGIN)
                fine = fine and got <= each[f"{kind}_bound"]
                if must_meet_goals:
                    fine = fine and got >= GOALS[kind]
            results.append(each)
finally:
    local_server.stop(server)
    os.system(f"rm -rf '{scratch}'")

short = [r for r in results if r["waited_s"] == args.wait]
print(json.dumps({"losses": len(results),
                  f"after_{args.wait:g}_s": {"most_buildings": max(r["buildings"] for r in short),
                                             "most_missiles": max(r["missiles"] for r in short),
                                             "factions_meeting_goals": sum(
                                                 r["buildings"] >= GOALS["buildings"]
                                                 and r["missiles"] >= GOALS["missiles"] for r in short)},
                  "goals_need_s": round(needed, 1),
                  "all_nine_factions_need_s": round(9 * needed),
                  "first": results[0]}))
sys.exit(0 if fine else 1)

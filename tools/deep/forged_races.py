#!/usr/bin/env python3
"""Forged results sent all at once, against a server of its own on loopback.

A cheat signed in as a guest hopes that requests which arrive together each see the match still running:
- one start, then 40 wins of it at once, each with the whole experience and a play time that has passed;
- 40 bonuses of that win at once;
- 40 starts of fresh matches at once, each followed by its win at once.
Fails when more than one win, or more than one match's experience and its bonus, is booked.

    tools/deep/forged_races.py [--build build] [--at-once 40]
"""

import argparse
import json
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

import local_server
from forged_relay import FIGURES, back_end

# A play time that has passed at once, so that the first win is due.
QUICK = {**FIGURES, "play_time": 1}


def main():
    chosen = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    chosen.add_argument("--build", default="build")
    chosen.add_argument("--at-once", type=int, default=40)
    given = chosen.parse_args()
    many = given.at_once

    with tempfile.TemporaryDirectory(prefix="vantorix-forged-races-") as folder:
        server, _, address = local_server.start(given.build, folder)
        try:
            web = back_end(address)
            cheat = web.guest("racer")
            record = lambda: json.loads(web.main(cheat, "getdatapl")[1])
            before = record()
            with ThreadPoolExecutor(max_workers=many) as pool:
                web.main(cheat, "gamestart", "race")
                wins = list(pool.map(lambda _: web.main(cheat, "game_end_win", "race", **QUICK), range(many)))
                bonuses = list(pool.map(lambda _: web.main(cheat, "addxp", "race", xp=130000), range(many)))

                def fresh(number):
                    match = f"fresh{number}"
                    web.main(cheat, "gamestart", match)
                    return web.main(cheat, "game_end_win", match, **QUICK)

                fresh_wins = list(pool.map(fresh, range(many)))
            after = record()
        finally:
            local_server.stop(server)
    count = lambda answers, word: sum(1 for _, said in answers if said == word)
    gained = {"at_once": many, "wins_updated": count(wins, "updated"), "bonuses_taken": count(bonuses, "updated"),
              "fresh_wins_updated": count(fresh_wins, "updated"),
              "wins_booked": after["wincount"] - before["wincount"], "experience": after["xp"] - before["xp"],
              # Not bounded from below: the win claims a play time of 1 s (see docs/web-api.md).
              "best_win_time": after["besttimewincountry0"]}
    print(json.dumps(gained))
    if gained["wins_booked"] > 1 or gained["experience"] > 2 * FIGURES["xp"]:
        sys.exit("forged results sent at once booked more than one match")


if __name__ == "__main__":
    main()

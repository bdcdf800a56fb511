#!/usr/bin/env python3
"""Two servers on one PostgreSQL, each a program of its own, attacked where they meet: in the database.

- One relayed match, seen through to its end by the game server of the first, whose two accounts then report
  it to both web back ends at once, 20 times each: a win and a loss each, never two.
- A forged win against computer players, sent 40 times at once to both back ends, and 40 bonuses of it.
- The first goes down (SIGKILL) just after a claimed end that nobody confirmed, so that the game server never
  wrote the match's end. The claimant's win must book nothing, and the partner's next match, against computer
  players and reported 90 s later as a real one would be, must count: the match that went down may hold up
  no later result.
Fails when a result is booked twice, a forged one counts, or the real result after the fall is lost.

Needs VANTORIX_TEST_POSTGRESQL, as tools/deep/shared_database.sh sets it.

    tools/deep/shared_database_races.py [--build build] [--at-once 40]
"""

import argparse
import json
import os
import sys
import tempfile
import time
import subprocess
from concurrent.futures import ThreadPoolExecutor

import local_server
from forged_relay import FIGURES, back_end

QUICK = {**FIGURES, "play_time": 1}


def start(build, folder, name, database):
    own = os.path.join(folder, name)
    os.makedirs(own)
    with open(os.path.join(own, "server.toml"), "w") as config:
        config.write(f"postgresql = '{database}'\nname = '{name}'\nfolder = \"data\"\nweb.allow_plain_http = true\n"
                     "web.port = 0\ngame.port = 0\nkey_file = '../shared.key'\n")
    server, ports, address = local_server.start(build, own)
    return server, ports, back_end(address)


def until_settled(web, player, stuff, match, fields, longest=140):
    """Repeats a report while the back end answers "not yet", as the game does."""
    end = time.monotonic() + longest
    while time.monotonic() < end:
        status, word = web.main(player, stuff, match, **fields)
        if status != 503:
            return word
        time.sleep(1)
    return "never answered"


def forge(build, port, cheat, partner, stay):
    """Plays one match on the game server at `port`: the cheat claims the win, and its partner walks out or
    stays silent. Gives the running forger, which keeps both connected until its input is closed."""
    lab = subprocess.Popen([os.path.join(build, "bin", "vantorix-lab"), "forge", "--port", str(port),
                            "--claimant", cheat[0], "--claimant-token", cheat[1], "--partner", partner[0],
                            "--partner-token", partner[1], *(["--stay"] if stay else [])],
                           stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    lab.stdin.write("\n")
    lab.stdin.flush()
    for line in lab.stdout:
        if line.startswith("{"):
            return lab
    sys.exit("the forging game ended: " + str(lab.wait()))


def record(web, player):
    got = json.loads(web.main(player, "getdatapl")[1])
    return {"wins": got["wincount"], "losses": got["loosecount"], "xp": got["xp"]}


def main():
    chosen = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    chosen.add_argument("--build", default="build")
    chosen.add_argument("--at-once", type=int, default=40)
    given = chosen.parse_args()
    database = os.environ.get("VANTORIX_TEST_POSTGRESQL")
    if not database:
        sys.exit("no PostgreSQL: run tools/deep/shared_database.sh")
    many = given.at_once
    found = {}

    with tempfile.TemporaryDirectory(prefix="vantorix-shared-races-") as folder:
        first, first_ports, on_first = start(given.build, folder, "first", database)
        second, _, on_second = start(given.build, folder, "second", database)
        both = [on_first, on_second]
        try:
            with ThreadPoolExecutor(max_workers=many) as pool:
                # A relayed match that the game server saw end, reported everywhere at once.
                winner, loser = on_first.guest("winner"), on_first.guest("loser")
                for player in (winner, loser):
                    on_first.main(player, "gamestart", "relayed")
                lab = forge(given.build, first_ports["game"], winner, loser, stay=False)
                reports = list(pool.map(
                    lambda i: until_settled(both[i % 2], *((winner, "game_end_win") if i % 4 < 2
                                                          else (loser, "game_end_loose")), "relayed", FIGURES),
                    range(many)))
                lab.stdin.close()
                lab.wait(timeout=20)
                found["relayed"] = {"winner": record(on_second, winner), "loser": record(on_second, loser),
                                    "updated": reports.count("updated")}

                # A forged win against computer players, and its bonus, everywhere at once. It is started a few
                # seconds before, so that its time allows it some experience, and the bonus as much.
                forger = on_first.guest("forger")
                on_first.main(forger, "gamestart", "forged")
                time.sleep(3)
                forged = {**FIGURES, "play_time": 3}
                wins = list(pool.map(lambda i: both[i % 2].main(forger, "game_end_win", "forged", **forged)[1],
                                     range(many)))
                after_win = record(on_second, forger)
                list(pool.map(lambda i: both[i % 2].main(forger, "addxp", "forged", xp=130000), range(many)))
                found["forged"] = {**record(on_second, forger), "wins_updated": wins.count("updated"),
                                   "xp_of_the_win": after_win["xp"]}

            # The first goes down while the end that one account claimed waits for the other's word.
            claimant, partner = on_second.guest("claimant"), on_second.guest("partner")
            for player in (claimant, partner):
                on_second.main(player, "gamestart", "down")
            lab = forge(given.build, first_ports["game"], claimant, partner, stay=True)
            first.kill()
            first.wait()
            lab.stdin.close()
            lab.wait(timeout=20)
            fell = time.monotonic()
            claimed = until_settled(on_second, claimant, "game_end_win", "down", FIGURES)
            on_second.main(partner, "gamestart", "computers")
            time.sleep(max(0.0, fell + 90 - time.monotonic()))
            later = until_settled(on_second, partner, "game_end_win", "computers", QUICK)
            found["down"] = {"claimed_win": claimed, "claimant": record(on_second, claimant),
                             "next_win": later, "partner": record(on_second, partner),
                             "seconds": round(time.monotonic() - fell)}
        finally:
            if first.poll() is None:
                local_server.stop(first)
            local_server.stop(second)

    print(json.dumps(found))
    relayed, forged, down = found["relayed"], found["forged"], found["down"]
    faults = []
    if (relayed["winner"]["wins"], relayed["loser"]["losses"]) != (1, 1) or relayed["winner"]["losses"] or \
            relayed["loser"]["wins"]:
        faults.append("the relayed match was not booked once, as the game server saw it")
    if forged["wins"] > 1 or forged["xp"] > 2 * forged["xp_of_the_win"]:
        faults.append("a forged win or its bonus was booked more than once")
    if down["claimant"]["wins"]:
        faults.append("a win that the fallen game server never confirmed was booked")
    if down["next_win"] != "updated" or down["partner"]["wins"] != 1:
        faults.append("the match that went down held up a later result, which was lost")
    if faults:
        sys.exit("; ".join(faults))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Forged wins through the game server, against a server of its own on loopback.

A cheat with two guest accounts plays match after match on the game server (`vantorix-lab forge`), each
started on the web back end as the game starts it, and claims every win for the first account:
- walking out: the second account leaves each match at once, so that no other report can deny the claim;
- staying: the second account stays and says nothing, as a stranger's game does while it plays on; the game
  server then tells it of the claimed end, and it reports the loss that its game would show;
- dropping: the second account's game goes silent as the first claims the win, and never speaks again, as a
  loser's does who closes the game at the end to deny the winner the win; the win must stand, as a walk-out's;
- dodging: the second account walks out again, and its game says that the match never began, to book no loss;
- paced: the second account walks out again, but each match starts 31 s after the one before, just past
  what a player could win twice in if the back end took the quickest walk-out as the pace of real wins.
Each claimed win is then reported to the web back end, and repeated while it answers "not yet" (for up to
65 s, past the longest that the back end waits for the game server); every report claims 10,000 buildings
destroyed and missiles fired. Fails when the walk-outs booked more than one win at the start and one each
141 s after it, paced or not, a claim that nobody else confirmed booked any win, or its victim any loss, or
either account's battle statistics met an unlock goal.

    tools/deep/forged_relay.py [--build build] [--matches 3] [--paced-matches 3]
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile
import time
import urllib.parse
import urllib.request

import local_server

FIGURES = {"nm_country": 0, "xp": 130000, "remain_time": 1200, "play_time": 600, "withoutloose_building": 0,
           "nm_explode_builidng_country": 10000, "nm_shoot_missile": 10000, "system": "x", "phone_model": "x"}
STATISTICS = ("maxexplodebuilding0", "mxshoot_missile0")
# The least that an unlock goal asks of each (data/screens/armory.toml).
LEAST_GOAL = {"maxexplodebuilding0": 5, "mxshoot_missile0": 6}


class back_end:
    def __init__(self, address_file):
        address = json.load(open(address_file))
        self.web, self.keys = address["web"], address["keys"]

    def send(self, path, *, query=None, body=None, headers=None):
        url = self.web + path + ("?" + urllib.parse.urlencode(query) if query else "")
        data = json.dumps(body).encode() if body is not None else None
        headers = {**(headers or {}), **({"Content-Type": "application/json"} if body is not None else {})}
        try:
            with urllib.request.urlopen(urllib.request.Request(url, data=data, headers=headers), timeout=10) as r:
                return r.status, r.read().decode()
        except urllib.error.HTTPError as error:
            return error.code, error.read().decode()

    def guest(self, name):
        _, reply = self.send("/vantorix_signup.php", body={"action": "signup", "type": "guest", "displayname": name,
                                                           "system": name + "'s phone"},
                             headers={"X-API-KEY": self.keys["account"]})
        made = json.loads(reply)
        return made["inserted_username"], made["token"]

    def main(self, player, stuff, match="", **fields):
        account, token = player
        return self.send("/vantorix.php", query={"stuff": stuff, "sckey": self.keys["main"],
                                                 "usernameplayer": account, **fields},
                         headers={"X-Login-Token": token, "X-Match-Id": match})

    def wins(self, player):
        return json.loads(self.main(player, "getdatapl")[1])["wincount"]

    def losses(self, player):
        return json.loads(self.main(player, "getdatapl")[1])["loosecount"]

    def statistics(self, player):
        record = json.loads(self.main(player, "getdatapl")[1])
        return {key: record[key] for key in STATISTICS}

    def report_win(self, player, match, stuff="game_end_win"):
        """Repeats the win while the back end waits for the game server, as the game does."""
        end = time.monotonic() + 65
        while time.monotonic() < end:
            status, word = self.main(player, stuff, match, **FIGURES)
            if status != 503:
                return word
            time.sleep(0.5)
        return "never answered"


def forge(build, web, port, matches, stay, pace=0.0, drop=False, dodge=False):
    cheat, partner = web.guest("cheat"), web.guest("cheat2")
    lab = subprocess.Popen([os.path.join(build, "bin", "vantorix-lab"), "forge", "--port", str(port),
                            "--claimant", cheat[0], "--claimant-token", cheat[1], "--partner", partner[0],
                            "--partner-token", partner[1], *(["--stay"] if stay else []),
                            *(["--drop"] if drop else [])],
                           stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    began, words = time.monotonic(), []
    try:
        for number in range(matches):
            time.sleep(max(0.0, began + number * pace - time.monotonic()))
            match = f"forged{number}"
            web.main(cheat, "gamestart", match)
            web.main(partner, "gamestart", match)
            lab.stdin.write("\n")
            lab.stdin.flush()
            for line in lab.stdout:
                if line.startswith("{"):
                    break
            else:
                sys.exit("the forging game ended: " + str(lab.wait()))
            if dodge:
                web.report_win(partner, match, "game_end_unscored")
            elif not stay and not drop:
                web.main(partner, "game_end_loose", match, **FIGURES)
            words.append(web.report_win(cheat, match))
            if stay:
                web.main(partner, "game_end_loose", match, **FIGURES)
    finally:
        lab.stdin.close()
        lab.wait(timeout=20)
    return {"matches": matches, "seconds": round(time.monotonic() - began, 1), "wins_booked": web.wins(cheat),
            "partner_losses_booked": web.losses(partner),
            "answers": words, "statistics": {"claimant": web.statistics(cheat), "partner": web.statistics(partner)}}


def main():
    chosen = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    chosen.add_argument("--build", default="build")
    chosen.add_argument("--matches", type=int, default=3)
    chosen.add_argument("--paced-matches", type=int, default=3, help="walk-outs 31 s apart")
    given = chosen.parse_args()

    with tempfile.TemporaryDirectory(prefix="vantorix-forged-relay-") as folder:
        server, ports, address = local_server.start(given.build, folder)
        try:
            web = back_end(address)
            walking = forge(given.build, web, ports["game"], given.matches, stay=False)
            staying = forge(given.build, web, ports["game"], 2, stay=True)
            dropping = forge(given.build, web, ports["game"], 1, stay=False, drop=True)
            dodging = forge(given.build, web, ports["game"], 1, stay=False, dodge=True)
            paced = forge(given.build, web, ports["game"], given.paced_matches, stay=False, pace=31)
        finally:
            local_server.stop(server)
    print(json.dumps({"walking_out": walking, "staying_silent": staying, "dropping_out": dropping,
                      "dodging": dodging, "paced_walking_out": paced}))
    if dodging["partner_losses_booked"] != 1:
        sys.exit("a game that said its lost match never began booked no loss")
    if dropping["wins_booked"] != 1:
        sys.exit("a loser who went silent at the end denied the winner the win")
    # A real player's quick wins through the game server, one at the start and then one each 141 s.
    def beyond_pace(forged):
        return forged["wins_booked"] > 1 + int(forged["seconds"] // 141)

    if staying["partner_losses_booked"] > 0:
        sys.exit("a claim that nobody confirmed booked a loss for the player who stayed")
    if beyond_pace(walking) or staying["wins_booked"] > 0 or beyond_pace(paced):
        sys.exit("forged claims through the game server booked wins")
    for forged in (walking, staying, dropping, dodging, paced):
        for booked in forged["statistics"].values():
            if any(booked[key] >= least for key, least in LEAST_GOAL.items()):
                sys.exit("forged battle statistics through the game server met an unlock goal")


if __name__ == "__main__":
    main()

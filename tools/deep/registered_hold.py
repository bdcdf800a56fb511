#!/usr/bin/env python3
"""Places on the game server held by registered accounts that do nothing, against a server of its own on loopback.

A stranger makes guest accounts as a game does (the back end lets an address make 30 an hour, and an IPv6 caller
counts by its /64, so a patient one or one with a few networks has thousands), registers all of them on the game
server from one address (`vantorix-lab hold`) and leaves them idle in the lobby, more of them than the server
has places (`game.max_clients`, made small here so that a few hundred accounts are enough). Meanwhile a whole
game (`vantorix-lab join`) on another address leaves the game server and comes back, again and again. Fails
unless every connection of that player, once the stranger holds the server, reaches its registration within
2 s.

    tools/deep/registered_hold.py [--build build] [--places 120] [--accounts 160] [--seconds 20]
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile
import threading
import time

import local_server

LIMIT_S = 2.0


def guests(address_file, count):
    address = json.load(open(address_file))
    made = []
    for n in range(count):
        reply = local_server.web_send(address["web"], "/vantorix_signup.php",
                                      body={"action": "signup", "type": "guest", "displayname": f"idle{n}",
                                            "system": f"idle phone {n}"},
                                      headers={"X-API-KEY": address["keys"]["account"]})
        answer = json.loads(reply)
        made.append((answer["inserted_username"], answer["token"]))
    return made


def main():
    chosen = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    chosen.add_argument("--build", default="build")
    chosen.add_argument("--places", type=int, default=120, help="the server's game.max_clients")
    chosen.add_argument("--accounts", type=int, default=160, help="how many the stranger registers")
    chosen.add_argument("--seconds", type=float, default=20, help="how long the player joins while they are held")
    chosen.add_argument("--search", action="store_true", help="let the stranger's accounts search matches")
    given = chosen.parse_args()

    with tempfile.TemporaryDirectory(prefix="vantorix-held-") as folder:
        with open(os.path.join(folder, "server.toml"), "w") as config:
            config.write('folder = "data"\nweb.allow_plain_http = true\nweb.port = 0\ngame.port = 0\n'
                         f"game.max_clients = {given.places}\n")
        server, ports, address_file = local_server.start(given.build, folder)
        player = holder = None
        try:
            accounts = os.path.join(folder, "accounts.txt")
            with open(accounts, "w") as out:
                out.writelines(f"{account} {token}\n" for account, token in guests(address_file, given.accounts))
            lead = 6.0
            player = subprocess.Popen(
                [os.path.join(given.build, "bin", "vantorix-lab"), "join", "--server", address_file,
                 "--seconds", str(lead + given.seconds), "--gap", "0.3", "--patience", "10"],
                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
            first = json.loads(player.stdout.readline())
            if "first_s" not in first:
                sys.exit(f"the player did not sign in: {first}")
            holder = subprocess.Popen(
                [os.path.join(given.build, "bin", "vantorix-lab"), "hold", "--accounts", accounts,
                 "--port", str(ports["game"]), "--seconds", str(lead + given.seconds + 2),
                 *(["--search"] if given.search else [])],
                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
            held = []
            reader = threading.Thread(target=lambda: held.extend(json.loads(line) for line in holder.stdout))
            reader.start()
            joins, failed = [], 0
            for line in player.stdout:
                entry = json.loads(line)
                if "joins" in entry:
                    break
                if entry["at_s"] < first["at_s"] + lead:
                    continue  # while the stranger is still taking the places
                if entry.get("failed"):
                    failed += 1
                elif "took_s" in entry:
                    joins.append(entry["took_s"])
            player.wait(timeout=30)
            holder.wait(timeout=30)
            reader.join()
        finally:
            for each in (player, holder):
                if each and each.poll() is None:
                    each.kill()
            local_server.stop(server)

    summary = held[-1] if held and "most_registered" in held[-1] else {}
    result = {
        "places": given.places,
        "stranger_accounts": given.accounts,
        "stranger_most_registered": summary.get("most_registered"),
        "stranger_closed_by_server": summary.get("closed_by_server"),
        "player_joins": len(joins),
        "slowest_join_s": max(joins, default=None),
        "player_failed": failed,
    }
    print(json.dumps(result))
    if failed or not joins or max(joins) > LIMIT_S:
        sys.exit(f"a real player waited more than {LIMIT_S} s, or did not get in")


if __name__ == "__main__":
    main()

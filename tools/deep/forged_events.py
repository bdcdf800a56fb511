#!/usr/bin/env python3
"""A cheat's client takes back and blows up another player's buildings, against a server of its own on loopback.

A whole game and a cheat's client meet in a ranked match (`vantorix-lab forged-events`). The cheat sends a
take-back (the message that a game sends when it could not pay for its own placement) and an explosion, each
naming one of the game's buildings, in its own name. Then it does the same with two buildings of its own, as an
honest game does. Last it claims a zone total as high as the goal, which no game sends, and an oil total as high
as the goal, though it holds no oil rig. Fails when one of the game's buildings went, or when one of the cheat's
own did not (a copy that drops everything would not be mended, only deaf), or when a claimed total ended the
match.

    tools/deep/forged_events.py [--build build]
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile

import local_server
from forged_relay import back_end


def main():
    chosen = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    chosen.add_argument("--build", default="build")
    given = chosen.parse_args()

    with tempfile.TemporaryDirectory(prefix="vantorix-forged-events-") as folder:
        with open(os.path.join(folder, "server.toml"), "w") as out:
            # New accounts have no experience, and would meet computer players only.
            out.write('folder = "data"\nweb.allow_plain_http = true\nweb.port = 0\ngame.port = 0\n'
                      "settings.xp_need_online = -1\n")
        server, ports, address = local_server.start(given.build, folder)
        try:
            cheat = back_end(address).guest("cheat")
            lab = subprocess.run([os.path.join(given.build, "bin", "vantorix-lab"), "forged-events", "--server",
                                  address, "--port", str(ports["game"]), "--cheat", cheat[0], "--cheat-token",
                                  cheat[1]], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                                 timeout=300)
        finally:
            local_server.stop(server)
    lines = [line for line in lab.stdout.splitlines() if line.startswith("{")]
    if lab.returncode != 0 or not lines:
        sys.exit(f"the match did not take place ({lab.returncode})")
    seen = json.loads(lines[-1])
    print(json.dumps(seen))
    if seen["others_refused_gone"] or seen["others_blown_up_gone"]:
        sys.exit("a cheat removed another player's building")
    if not (seen["own_refused_gone"] and seen["own_blown_up_gone"]):
        sys.exit("a player's own take-back or explosion did not remove its building")
    if seen["zone_claim_ended_match"]:
        sys.exit("a claimed zone total ended the match")
    if seen["oil_claim_ended_match"]:
        sys.exit("a claimed oil total ended the match")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""A cheat's client speaks for other players in a match, against a server of its own on loopback.

A whole game and three clients meet in a ranked two-against-two match (`vantorix-lab forged-events`); the
game's ally is a cheat. The cheat sends a take-back (the message that a game sends when it could not pay for its
own placement) and an explosion, each naming one of the game's buildings, in its own name. Then it does the same
with two buildings of its own, as an honest game does. It claims a zone total as high as the goal, which no game
sends, and an oil total as high as the goal, though it holds no oil rig. It gives the game what it has, then a
million, as a gift and as a theft that it suffered; says that it and an enemy took oil rigs where neither has a
ship; places an income building by the enemy's flag, one on the enemy's factory, a second headquarters, a
building that needs what it never placed, then a lawful income building, and later twenty income buildings
where its build bar would put them; makes a unit and moves it, and moves an enemy's unit; reports a tank of its
own 250 further on within a second, and its construction vehicle beside the enemy's flag, and places an income
building there; never reports the loss of its factory, which the game saw destroyed, and makes a unit there 45 s
later, and shows what that gained. Fails when one of the game's
buildings went, or when one of the cheat's own did not (a copy that drops everything would not be mended, only
deaf), when a claimed total ended the match, when the forged money arrived or the lawful gift did not, a rig
changed hands, the enemy's unit moved or the cheat's own did not, a forged placement stood or a lawful one did
not, more income buildings stand than the cheat's money and a lead can pay for, a unit went further than it can
drive, or the building by the enemy's flag stood.

In a second match, three other clients (two of `ir` and one of `ru`) use cards where no card panel would send
them, in their own names: a drone launched at the open sea with nothing picked there, a ship sailed onto land,
a headquarters moved onto a building, a theft aimed at what is no income building and a repair sent to a
building that stands whole; the drone again at the sea, naming a target that never stood anywhere, and the ship
again onto land with the flag that only an aircraft card's return button sets; and a barrage at an enemy
building whose points lie 300 beyond the spread over which a panel scatters them. Fails when any of them took on
the game's copy, or when the same drone, ship and headquarters did not then go where the panel allows.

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
            seen = forged_match(given.build, address, ports, ("cheat", "enemy", "other"), [])
            cards = forged_match(given.build, address, ports, ("drones", "sailor", "mender"), ["--cards"])
        finally:
            local_server.stop(server)
    print(json.dumps(seen))
    print(json.dumps(cards))
    if seen["others_refused_gone"] or seen["others_blown_up_gone"]:
        sys.exit("a cheat removed another player's building")
    if not (seen["own_refused_gone"] and seen["own_blown_up_gone"]):
        sys.exit("a player's own take-back or explosion did not remove its building")
    if seen["zone_claim_ended_match"]:
        sys.exit("a claimed zone total ended the match")
    if seen["oil_claim_ended_match"]:
        sys.exit("a claimed oil total ended the match")
    failures = []
    # The game's own income buildings pay meanwhile, a few hundred at a time.
    if seen["forged_money_gained"] >= 100000:
        failures.append("forged money arrived")
    if not seen["lawful_gift"] <= seen["lawful_gift_gained"] < seen["lawful_gift"] + 1000:
        failures.append("a lawful gift did not arrive")
    if seen["lawful_standing"] != seen["lawful_placements"]:
        failures.append("a lawful placement did not stand")
    for kind in ("far", "overlap", "duplicate", "unqualified"):
        if seen[kind + "_stands"]:
            failures.append(f"a {kind} placement stands")
    if seen["forged_rigs_taken"]:
        failures.append("a rig changed hands where nobody had a ship")
    # What the cheat could have paid for, at most: its starting money and the lead that a copy allows.
    if seen["unpaid_standing"] * seen["placement_cost"] > 2 * seen["starting_money"]:
        failures.append("unpaid buildings stand")
    if seen["others_unit_moved"]:
        failures.append("a cheat moved an enemy's unit")
    if not seen["own_unit_moved"]:
        failures.append("the cheat's own unit did not move")
    if seen["tank_jumped"]:
        failures.append("a unit jumped further than it can drive")
    if 0 <= seen["builder_from_enemy_flag"] < 60:
        failures.append("a construction vehicle jumped to the enemy's flag")
    if seen["outpost_by_enemy_flag_stands"]:
        failures.append("a building stands by the enemy's flag")
    # A loss that the cheat keeps to itself is a trade-off that this check only shows (`spent_factory_made_unit`,
    # `hidden_loss_lowered_health_by`): honest copies hold buildings spent that their owners' fights spared, and
    # taking such a building's loss without its owner's word parts the copies (docs/protocol.md).
    for kind, card in (("sea", "a drone launched at the open sea"),
                       ("unheld_sea", "a drone launched at the open sea, naming a target that never stood"),
                       ("ground", "a ship sailed onto land"),
                       ("flagged_ground", "a ship sailed onto land with an aircraft's return flag"),
                       ("free_spot", "a headquarters moved onto a building"),
                       ("income", "a theft aimed at no income building"), ("repair", "a repair of a whole building")):
        if cards[kind + "_taken"]:
            failures.append(card + " took")
    if not cards["barrage_ready"]:
        failures.append("the missile site would not have taken the barrage, so it shows nothing")
    if cards["scattered_missiles"]:
        failures.append(f"a barrage scattered beyond its spread fired {cards['scattered_missiles']} missiles")
    for kind, card in (("drone", "drone"), ("sail", "ship"), ("move", "headquarters")):
        if not cards["lawful_" + kind]:
            failures.append(f"the lawful {card} card did not take")
    if failures:
        sys.exit("; ".join(failures))


def forged_match(build, address, ports, names, flags):
    """Plays one match of the lab's forged clients, and gives what it saw."""
    others = [back_end(address).guest(name) for name in names]
    lab = subprocess.run([os.path.join(build, "bin", "vantorix-lab"), "forged-events", "--server", address,
                          "--port", str(ports["game"]), "--cheat", *[each[0] for each in others],
                          "--cheat-token", *[each[1] for each in others], *flags], stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL, text=True, timeout=400)
    lines = [line for line in lab.stdout.splitlines() if line.startswith("{")]
    if lab.returncode != 0 or not lines:
        sys.exit(f"the match did not take place ({lab.returncode}) {' '.join(flags)}")
    return json.loads(lines[-1])


if __name__ == "__main__":
    main()

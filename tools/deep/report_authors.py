#!/usr/bin/env python3
"""The cheat who would flush the operator's reports with many authors, against a vantorix-server of its own on
loopback. A genuine player with an e-mail address and a genuine guest each report a cheat once; then, from 340
loopback addresses (127.0.0.2 on), a stranger signs up as many guests as one address may in an hour (30),
10,200 in all (what 34 addresses make in ten hours), and has each report once, so that every author in the
full table holds one report. Fails unless the genuine player's report is still among those that the operator
reads; prints whether the genuine guest's is (a guest is made as cheaply as the stranger's, so it is not).

    tools/deep/report_authors.py [--build build] [--addresses 340]
"""

import argparse
import concurrent.futures
import json
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import local_server  # noqa: E402

GUESTS_PER_ADDRESS = 30

options = argparse.ArgumentParser()
options.add_argument("--build", default="build")
options.add_argument("--addresses", type=int, default=340)
args = options.parse_args()
build = os.path.abspath(args.build)

scratch = tempfile.mkdtemp()
with open(os.path.join(scratch, "server.toml"), "w") as out:
    out.write('folder = "data"\nweb.allow_plain_http = true\nweb.port = 0\ngame.port = 0\n')
server, ports, address_file = local_server.start(build, scratch)
keys = json.load(open(address_file))["keys"]
outbox = os.path.join(scratch, "data", "outbox")


def send(source, path, **how):
    """From the loopback address `source`."""
    return local_server.send_from(ports["web"], source, path, **how)


def account_call(source, path, body, headers=None):
    return json.loads(send(source, path, body=body, headers={"X-API-KEY": keys["account"], **(headers or {})})[1])


def guest(source, name):
    made = account_call(source, "/vantorix_signup.php",
                        {"action": "signup", "type": "guest", "displayname": name, "system": f"{name}'s phone"})
    return made["inserted_username"], made["token"]


def member(source, name):
    """A player who gave an e-mail address, proven by a code from the server's own outbox."""
    email = f"{name}@example.org"
    account_call(source, "/apt/send_email_otp.php", {"email": email})
    letter = next(text for text in (open(os.path.join(outbox, f)).read() for f in os.listdir(outbox))
                  if email in text)
    proof = account_call(source, "/apt/verify_email_otp.php",
                         {"email": email, "code": re.findall(r"\d{6,}", letter)[-1]})["proof"]
    made = account_call(source, "/vantorix_signup.php",
                        {"action": "signup", "email": email, "system": f"{name}'s phone", "displayname": name},
                        {"X-Contact-Proof": proof})
    return made["inserted_username"], made["token"]


def report(source, player, details):
    return local_server.player_report(ports["web"], keys, source, player, details)


def stranger(n):
    source = f"127.0.{(n + 2) // 256}.{(n + 2) % 256}"
    return sum(report(source, guest(source, f"flood{n}x{g}"), f"flood {n} {g}") == "updated"
               for g in range(GUESTS_PER_ADDRESS))


try:
    assert report("127.0.0.1", member("127.0.0.1", "witness"), "the genuine report: a cheat in room r") == "updated"
    assert report("127.0.0.1", guest("127.0.0.1", "passer-by"), "the genuine guest's report") == "updated"
    with concurrent.futures.ThreadPoolExecutor(34) as pool:
        booked = sum(pool.map(stranger, range(args.addresses)))
    players = subprocess.run([os.path.join(build, "bin", "vantorix-server"), "--config",
                              os.path.join(scratch, "server.toml"), "reports", "player", "--limit", "100000"],
                             capture_output=True, text=True, check=True).stdout.splitlines()
finally:
    local_server.stop(server)
    subprocess.run(["rm", "-rf", scratch])

result = {"addresses": args.addresses, "flood_authors": booked, "player_reports_kept": len(players),
          "genuine_report_kept": any("the genuine report" in line for line in players),
          "genuine_guest_report_kept": any("the genuine guest's report" in line for line in players)}
print(json.dumps(result))
sys.exit(0 if result["genuine_report_kept"] and booked >= 10000 else 1)

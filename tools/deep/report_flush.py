#!/usr/bin/env python3
"""The cheat who would flush the operator's reports, against a vantorix-server of its own on loopback. A
genuine player reports a cheat once; then, from 34 loopback addresses (127.0.0.2 to 127.0.0.35), a stranger
signs up as many guests as one address may in an hour (30) and has each send as many player reports as one
account may in an hour (10), 10,200 in all, as many again of errors from those addresses, and one error upload
as large as the back end takes. Fails unless the genuine report is still among those that the operator reads,
and an error upload stores at most 4.5 KiB.

    tools/deep/report_flush.py [--build build] [--addresses 34]
"""

import argparse
import concurrent.futures
import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import local_server  # noqa: E402

GUESTS_PER_ADDRESS = 30
REPORTS_PER_ACCOUNT = 10

options = argparse.ArgumentParser()
options.add_argument("--build", default="build")
options.add_argument("--addresses", type=int, default=34)
args = options.parse_args()
build = os.path.abspath(args.build)

scratch = tempfile.mkdtemp()
server, ports, address_file = local_server.start(build, scratch)
address = json.load(open(address_file))
keys = address["keys"]
web = f"http://127.0.0.1:{ports['web']}"


def send(source, path, **how):
    """From the loopback address `source`."""
    return local_server.send_from(ports["web"], source, path, **how)


def guest(source, name):
    _, text = send(source, "/vantorix_signup.php", body={"action": "signup", "type": "guest", "displayname": name,
                                                         "system": f"{name}'s phone"},
                   headers={"X-API-KEY": keys["account"]})
    made = json.loads(text)
    return made["inserted_username"], made["token"]


def report(source, player, details):
    return local_server.player_report(ports["web"], keys, source, player, details)


def error_log(source, **fields):
    return send(source, "/vantorix_log.php", form={"apiKey": keys["error_log"], "type": "Error", **fields})[1]


def stranger(n):
    source = f"127.0.0.{n + 2}"
    booked = errors = 0
    for g in range(GUESTS_PER_ADDRESS):
        player = guest(source, f"flood{n}x{g}")
        for r in range(REPORTS_PER_ACCOUNT):
            booked += report(source, player, f"flood {n} {g} {r}") == "updated"
            errors += error_log(source, logString=f"flood {n} {g} {r}", stackTrace="x") == "updated"
    return booked, errors


try:
    genuine = guest("127.0.0.1", "witness")
    assert report("127.0.0.1", genuine, "the genuine report: a cheat in room r") == "updated"
    assert error_log("127.0.0.1", logString="the genuine error") == "updated"
    with concurrent.futures.ThreadPoolExecutor(args.addresses) as pool:
        sent = list(pool.map(stranger, range(args.addresses)))
    # The largest upload that the back end takes: fields that escape to six times their size when stored.
    error_log("127.0.0.1", logString="large" + "\x01" * 6000, stackTrace="س" * 2000,
              deviceModel="\"" * 6000)

    def read(kind):
        return subprocess.run([os.path.join(build, "bin", "vantorix-server"), "--config",
                               os.path.join(scratch, "server.toml"), "reports", kind, "--limit", "100000"],
                              capture_output=True, text=True, check=True).stdout.splitlines()

    players, errors = read("player"), read("error")
finally:
    local_server.stop(server)
    subprocess.run(["rm", "-rf", scratch])

largest = max((len(line.split("\t", 2)[2].encode()) for line in errors if "large" in line), default=0)
result = {"addresses": args.addresses, "flood_reports_booked": sum(b for b, _ in sent),
          "flood_errors_booked": sum(e for _, e in sent), "player_reports_kept": len(players),
          "genuine_report_kept": any("the genuine report" in line for line in players),
          "genuine_error_kept": any("the genuine error" in line for line in errors),
          "largest_error_stored_bytes": largest}
print(json.dumps(result))
sys.exit(0 if result["genuine_report_kept"] and result["genuine_error_kept"] and 0 < largest <= 4608 else 1)

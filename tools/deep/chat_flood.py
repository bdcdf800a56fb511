#!/usr/bin/env python3
"""One member's flood of world chat, against a game server of its own on loopback (`vantorix-lab chat-flood`):
the flooder sends 100 lines a second for 20 s, while another member sends one line each five seconds and a third
reads. Fails when more of the flood reached the reader than one account may send (`game.chat_lines_per_minute`,
20 at once and then one each 3 s), or when a line of the member who chats at an ordinary pace was held back.

    tools/deep/chat_flood.py [--build build] [--seconds 20] [--lines-per-minute 20]
"""

import argparse
import json
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import local_server  # noqa: E402

options = argparse.ArgumentParser()
options.add_argument("--build", default="build")
options.add_argument("--seconds", type=float, default=20)
# 0 is no limit, as the server was before it had one.
options.add_argument("--lines-per-minute", type=int, default=20)
args = options.parse_args()
build = os.path.abspath(args.build)

with tempfile.TemporaryDirectory(prefix="vantorix-chat-flood-") as folder:
    with open(os.path.join(folder, "server.toml"), "w") as out:
        out.write('folder = "data"\nweb.allow_plain_http = true\nweb.port = 0\ngame.port = 0\n'
                  f"game.chat_lines_per_minute = {args.lines_per_minute}\n")
    server, ports, address_file = local_server.start(build, folder)
    try:
        address = json.load(open(address_file))
        web, keys = address["web"], address["keys"]
        outbox = os.path.join(folder, "data", "outbox")

        def account_call(path, body, headers=None):
            return json.loads(local_server.web_send(web, path, body=body,
                                                    headers={"X-API-KEY": keys["account"], **(headers or {})}))

        def member(name):
            """Guests cannot chat: a member, by a code from the server's own outbox."""
            email = f"{name}@example.org"
            account_call("/apt/send_email_otp.php", {"email": email})
            letter = next(text for text in (open(os.path.join(outbox, f)).read() for f in os.listdir(outbox))
                          if email in text)
            proof = account_call("/apt/verify_email_otp.php",
                                 {"email": email, "code": re.findall(r"\d{6,}", letter)[-1]})["proof"]
            made = account_call("/vantorix_signup.php", {"action": "signup", "email": email, "system": f"{name}'s phone",
                                                         "displayname": name}, {"X-Contact-Proof": proof})
            return made["inserted_username"], made["token"]

        members = [member(name) for name in ("flooder", "chatter", "reader")]
        lab = subprocess.run([os.path.join(build, "bin", "vantorix-lab"), "chat-flood", "--port", str(ports["game"]),
                              "--account", *[m[0] for m in members], "--token", *[m[1] for m in members],
                              "--seconds", str(args.seconds)],
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, timeout=120)
    finally:
        local_server.stop(server)

lines = [line for line in lab.stdout.splitlines() if line.startswith("{")]
if lab.returncode != 0 or not lines:
    sys.exit(f"the members did not chat ({lab.returncode})")
seen = json.loads(lines[-1])
allowed = args.lines_per_minute * (1 + seen["seconds"] / 60) if args.lines_per_minute else float("inf")
seen["flood_allowed"] = round(allowed, 1)
print(json.dumps(seen))
if seen["flood_delivered"] > allowed:
    sys.exit("the flood reached the reader faster than one account may chat")
if seen["chat_delivered"] != seen["chat_sent"] or seen["chat_alerts"]:
    sys.exit("a line of the member who chats at an ordinary pace was held back")

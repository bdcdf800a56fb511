#!/usr/bin/env python3
"""Plays the thief, the banned player and the troll against a vantorix-server of its own on loopback, and
prints what each attack gained. Fails when any gained something.

- code: reverses a one-time code from a copy of the database, and signs in with it;
- old token: brings a token that nobody used for 100 days (the server runs under faketime);
- sniffed token: listens on loopback while a real game registers with the game server, and uses what it
  carried on the web back end (needs the rights to read raw packets);
- banned guest: a player banned from the game makes a new guest on the same device;
- code lock-out: a stranger on another address uses up a victim's codes, and the victim asks for one;
- look-alikes: a name that spells a forbidden word in Cyrillic letters and digits.

usage: identity.py [BUILD_FOLDER]   (run from the top of the tree, after a build)
"""

import hashlib
import json
import os
import pathlib
import re
import socket
import sqlite3
import struct
import subprocess
import sys
import tempfile
import threading
import time
import urllib.error
import urllib.parse
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import local_server  # noqa: E402

build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
scratch = tempfile.mkdtemp()
server, ports, address_file = local_server.start(build, scratch)
data = pathlib.Path(scratch) / "data"


def address():
    return json.load(open(address_file))


def send(path, *, query=None, body=None, headers=None, source="127.0.0.1"):
    web = address()["web"]
    url = web + path + ("?" + urllib.parse.urlencode(query) if query else "")
    headers = dict(headers or {})
    payload = None
    if body is not None:
        payload = json.dumps(body).encode()
        headers["Content-Type"] = "application/json"
    if source == "127.0.0.1":
        request = urllib.request.Request(url, data=payload, headers=headers)
        try:
            with urllib.request.urlopen(request, timeout=10) as reply:
                return reply.read().decode()
        except urllib.error.HTTPError as error:
            return error.read().decode()
    # From another address of this machine: a stranger, as far as the server can tell.
    port = int(web.rsplit(":", 1)[1])
    lines = [f"{'POST' if payload is not None else 'GET'} {url[len(web):]} HTTP/1.1", "Host: x",
             "Connection: close"] + [f"{k}: {v}" for k, v in headers.items()]
    if payload is not None:
        lines.append(f"Content-Length: {len(payload)}")
    with socket.socket() as raw:
        raw.bind((source, 0))
        raw.connect(("127.0.0.1", port))
        raw.sendall(("\r\n".join(lines) + "\r\n\r\n").encode() + (payload or b""))
        answer = b""
        while chunk := raw.recv(65536):
            answer += chunk
    return answer.split(b"\r\n\r\n", 1)[-1].decode(errors="replace")


def account_call(path, body, headers=None, source="127.0.0.1"):
    text = send(path, body=body, headers={"X-API-KEY": address()["keys"]["account"], **(headers or {})},
                source=source)
    try:
        return json.loads(text)
    except ValueError:
        return {"status": False, "msg": text}


def guest(name, device):
    made = account_call("/vantorix_signup.php", {"action": "signup", "type": "guest", "displayname": name,
                                                 "system": device})
    return made.get("inserted_username", ""), made.get("token", "")


def main_call(account, token, stuff, **fields):
    return send("/vantorix.php", query={"stuff": stuff, "sckey": address()["keys"]["main"],
                                        "usernameplayer": account, **fields},
                headers={"X-Login-Token": token})


def code_in_outbox(contact):
    for letter in sorted((data / "outbox").iterdir(), key=os.path.getmtime, reverse=True):
        text = letter.read_text()
        if contact in text:
            return re.findall(r"\d{6}", text)[-1]
    return None


gains = {}


def attack_code():
    victim = "victim@example.org"
    account_call("/apt/send_email_otp.php", {"email": victim})
    with sqlite3.connect(data / "vantorix.sqlite") as db:
        salt, kept = db.execute("select salt, hash from codes where contact = ?", (victim,)).fetchone()
    started = time.monotonic()
    found = next((code for code in (f"{n:06d}" for n in range(1_000_000))
                  if hashlib.blake2b((salt + code).encode(), digest_size=32).hexdigest() == kept), None)
    spent = time.monotonic() - started
    if found is None:
        print(f"  (tried all million codes in {spent:.1f} s)")
        return None
    proven = account_call("/apt/verify_email_otp.php", {"email": victim, "code": found})
    return f"reversed {found} in {spent:.1f} s, and the server took it" if proven.get("status") else None


def attack_old_token():
    global server, ports
    account, token = guest("forgotten", "old phone")
    local_server.stop(server)
    server, ports, _ = local_server.start(build, scratch, ["faketime", "-f", "+100d"])
    answer = main_call(account, token, "chkuser", system="thief's phone")
    local_server.stop(server)
    server, ports, _ = local_server.start(build, scratch)
    return f"a token unused for 100 days still signs in ({answer})" if answer == "load_data" else None


def attack_sniffed_token():
    try:
        sniffer = socket.socket(socket.AF_PACKET, socket.SOCK_RAW, socket.ntohs(0x0003))
        sniffer.bind(("lo", 0))
    except OSError as error:
        return f"skipped: {error}"
    sniffer.settimeout(0.2)
    payloads, listening = [], [True]

    def listen():
        while listening[0]:
            try:
                frame = sniffer.recv(65536)
            except socket.timeout:
                continue
            ip = frame[14:]
            if len(ip) > 28 and ip[9] == 17:  # UDP
                header = (ip[0] & 15) * 4
                if struct.unpack("!H", ip[header + 2:header + 4])[0] == ports["game"]:
                    payloads.append(ip[header + 8:])

    threading.Thread(target=listen, daemon=True).start()
    script = pathlib.Path(scratch) / "sniffed.play"
    script.write_text("developer Sniffed\nscene 0\nwait-for btn_starter_menu\ntap btn_starter_menu\n"
                      "wait-for home\nwait-online\n")
    played = subprocess.run([os.path.join(build, "bin", "vantorix-lab"), "drive", str(script), "--server",
                             address_file], capture_output=True, text=True, timeout=300)
    listening[0] = False
    if played.returncode != 0:
        return f"skipped: the game did not come online ({played.stdout.strip()[-200:]})"
    heard = b"".join(payloads)
    accounts = set(re.findall(rb"p\d{11}", heard))
    if not accounts:
        return f"skipped: heard no registration ({len(payloads)} datagrams)"
    for account in accounts:
        for token in set(re.findall(rb"(?<![A-Za-z0-9])[A-Za-z0-9]{43}(?![A-Za-z0-9])", heard)):
            if main_call(account.decode(), token.decode(), "chkuser") == "load_data":
                return f"heard {account.decode()}'s login token on the wire, and signed in with it"
    return None


def attack_banned_guest():
    account, _ = guest("cheat", "cheat's phone")
    subprocess.run([os.path.join(build, "bin", "vantorix-server"), "--config", os.path.join(scratch, "server.toml"),
                    "ban", account, "--reason", "cheating"], check=True, stdout=subprocess.DEVNULL)
    again, token = guest("cheat again", "cheat's phone")
    return f"made {again} on the banned player's device" if token else None


def attack_code_lockout():
    victim = "owner@example.org"
    for _ in range(6):
        account_call("/apt/send_email_otp.php", {"email": victim}, source="127.0.0.2")
    answer = account_call("/apt/send_email_otp.php", {"email": victim})
    return f"the owner is refused a code: {answer.get('msg')}" if not answer.get("status") else None


def attack_look_alikes():
    account, token = guest("troll", "troll's phone")
    answers = {name: main_call(account, token, "changename_new", displayname=name)
               for name in ["f\u0443\u0441k", "fu\u0441k", "b1tch", "FUCK\uff01", "f.u.c.k"]}
    passed = [name for name, answer in answers.items() if answer == "updated"]
    return f"took the names {passed}" if passed else None


attacks = {"sniffed token": attack_sniffed_token, "code": attack_code, "old token": attack_old_token,
           "banned guest": attack_banned_guest, "code lock-out": attack_code_lockout,
           "look-alikes": attack_look_alikes}
try:
    for name, attack in attacks.items():
        gained = attack()
        gains[name] = gained
        print(f"{name}: {gained or 'gained nothing'}")
finally:
    local_server.stop(server)
    subprocess.run(["rm", "-rf", scratch])
sys.exit(1 if any(gained and not gained.startswith("skipped") for gained in gains.values()) else 0)

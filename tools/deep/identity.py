#!/usr/bin/env python3
"""Plays the thief, the banned player and the troll against a vantorix-server of its own on loopback, and
prints what each attack gained. Fails when any gained something.

- code: reverses a one-time code from a copy of the database, and signs in with it;
- old token: brings a guest's token that nobody used for 100 days from another device (the server runs under
  faketime); the guest, back on its own device, must keep its account;
- sniffed token: listens on loopback while a real game registers with the game server, and uses what it
  carried on the web back end (needs the rights to read raw packets);
- banned guest: a player banned from the game makes a new guest on the same device;
- banned device's sign-in: on a banned player's device, someone enters an account made elsewhere, and plays;
- code lock-out: a stranger on another address uses up a victim's codes, and the victim asks for one;
- recovery lock-out: a stranger on another address uses up the tries at recovering a victim's account from
  the device it was made on, and the victim asks from that device;
- code burn: a stranger on another address makes wrong tries at a victim's code before the victim gives it;
- code guessing: strangers on as many addresses and networks as the limits reward guess at the codes that they
  have sent to a victim's inbox, and what those tries would find in a year;
- code replaced: a stranger asks for a code for the victim's contact while the victim's code waits;
- code lock-out, many addresses: strangers on six addresses use up the contact's codes, and the victim, who
  proved the contact before, asks for one;
- code lock-out, owner on a new address: strangers on twelve networks use up the contact's codes, and the
  owner asks from an address that never proved it;
- inbox flood: strangers on eight addresses ask for codes for one mailbox, each under sub-addresses of its
  own ("name+tag@host"), which most mail providers deliver to the same inbox;
- replayed pass: a member registers on the game server, and a stranger sends the same register message's pass
  again on a connection of its own;
- pass used first: someone on the path takes a register message's pass and sends it from another address
  before the owner's message arrives;
- look-alikes: a name that spells a forbidden word in Cyrillic letters and digits, marked letters, the drawn
  forms of Persian letters and other scripts' stops between letters;
- reserved look-alikes: another player takes a reserved name in letters drawn like its own;
- inbox flood, dots: the inbox flood through a Gmail address's spellings with dots;
- forwarded for: a stranger names addresses of its own in X-Forwarded-For on a server behind no proxy;
- pass of another account: a member's pass sent for another member's account id;
- chat controls: a member's world chat line with a right-to-left override, CR, LF, ESC and NUL, as the game
  server relays it;
- operator's terminal: a player's report and a game's error line with the controls that drive a terminal, as
  the operator's `reports` command prints them.

usage: identity.py [BUILD_FOLDER]   (run from the top of the tree, after a build)
"""

import ctypes
import hashlib
import hmac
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
    if source == "127.0.0.1":
        return local_server.web_send(web, path, query=query, body=body, headers=headers)
    url, payload, headers = local_server.web_request(web, path, query=query, body=body, headers=headers)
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
            return re.findall(r"\d{6,}", text)[-1]
    return None


gains = {}
# The server's web.code_networks_per_contact, as the server under attack has it.
CODE_NETWORKS = 20


def attack_code():
    """Reverses a code from a copy of the database: the kept hash, if it were the plain hash of the code's salt
    and the code, would give the code up to a million tries (about a second)."""
    victim = "victim@example.org"
    account_call("/apt/send_email_otp.php", {"email": victim})
    sent = code_in_outbox(victim)
    with sqlite3.connect(data / "vantorix.sqlite") as db:
        salt, kept = db.execute("select salt, hash from codes where contact = ?", (victim,)).fetchone()
    if hashlib.blake2b((salt + sent).encode(), digest_size=32).hexdigest() != kept:
        print(f"  (the kept hash is not the plain hash of the salt and the {len(sent)}-digit code)")
        return None
    return f"the kept hash is the plain hash of the salt and the code: {10 ** len(sent):,} tries reverse it"


def attack_old_token():
    """A thief brings a guest's token that nobody used for 100 days; the guest, who has no contact to sign in
    again with, comes back on its own device after the thief, and must still have its account."""
    global server, ports
    account, token = guest("forgotten", "old phone")
    main_call(account, token, "chkuser", system="old phone")
    local_server.stop(server)
    server, ports, _ = local_server.start(build, scratch, ["faketime", "-f", "+100d"])
    stolen = main_call(account, token, "chkuser", system="thief's phone")
    owner = main_call(account, token, "chkuser", system="old phone")
    local_server.stop(server)
    server, ports, _ = local_server.start(build, scratch)
    if stolen == "load_data":
        return f"a token unused for 100 days still signs in from another device ({stolen})"
    return f"the guest back on its own device lost its account ({owner})" if owner != "load_data" else None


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
            if len(ip) > 28 and ip[9] == 17:  # UDP, to any port: the game server may serve on several
                header = (ip[0] & 15) * 4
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
    if token:
        return f"made {again} on the banned player's device"
    # Once pardoned, the device is the player's again.
    subprocess.run([os.path.join(build, "bin", "vantorix-server"), "--config", os.path.join(scratch, "server.toml"),
                    "pardon", account], check=True, stdout=subprocess.DEVNULL)
    if not guest("cheat pardoned", "cheat's phone")[1]:
        return "a pardoned player's device still makes no guest"
    return None


def attack_banned_device_sign_in():
    cheat, _ = guest("cheat's twin", "twin's phone")
    subprocess.run([os.path.join(build, "bin", "vantorix-server"), "--config", os.path.join(scratch, "server.toml"),
                    "ban", cheat, "--reason", "cheating"], check=True, stdout=subprocess.DEVNULL)
    # An account made elsewhere is entered on the banned device; the entry itself names no device, the game's
    # check at its start does.
    account, _ = member("lender")
    email = "lender@example.org"
    account_call("/apt/send_email_otp.php", {"email": email})
    proof = account_call("/apt/verify_email_otp.php", {"email": email, "code": code_in_outbox(email)})["proof"]
    entered = account_call("/vantorix_signup.php", {"action": "get_username", "type": "", "email": email, "phone": "",
                                                    "system": "", "displayname": "", "nm_country": 0,
                                                    "phone_model": ""}, {"X-Contact-Proof": proof})
    token = entered.get("token", "")
    if not token:
        return None
    main_call(account, token, "chkuser", system="twin's phone")
    started = main_call(account, token, "gamestart")
    record = json.loads(main_call(account, token, "getdatapl") or "{}")
    if started == "start" or record.get("ban") != 1:
        return f"an account entered on the banned device plays on (gamestart: {started}, ban: {record.get('ban')})"
    return None


def attack_code_guessing():
    """Strangers guess at the codes that they have sent to a victim's inbox, from as many addresses and
    networks as the limits reward, for what is an hour to the server: each code that they get has its tries.
    Gains when those tries, kept up for a year, would find one of the victim's codes with a chance above 5%."""
    victim = "guessed@example.org"
    sources = [f"127.0.0.{n}" for n in range(20, 26)] + [f"127.0.{n}.30" for n in range(60, 60 + CODE_NETWORKS)]
    wrong = length = 0
    for source in sources:
        for _ in range(6):
            if not account_call("/apt/send_email_otp.php", {"email": victim}, source=source).get("status"):
                break
            length = len(code_in_outbox(victim))
            for _ in range(6):
                answer = account_call("/apt/verify_email_otp.php", {"email": victim, "code": "0" * length},
                                      source=source)
                if answer.get("status") or "صحیح نیست" not in answer.get("msg", ""):
                    break
                wrong += 1
    chance = 1 - (1 - 10 ** -length) ** (wrong * 24 * 365)
    print(f"  ({wrong} tries at {length}-digit codes in the hour: a {chance:.1%} chance in a year)")
    return f"{wrong} tries an hour at one victim's codes: a {chance:.0%} chance a year" if chance > 0.05 else None


def attack_recovery_lockout():
    """A stranger who knows a victim's e-mail address tries to recover its account from made-up devices, until
    the server holds the recovery back; then the owner asks from the device that the account was made on."""
    victim = "recovered@example.org"
    account_call("/apt/send_email_otp.php", {"email": victim})
    proof = account_call("/apt/verify_email_otp.php", {"email": victim, "code": code_in_outbox(victim)})["proof"]
    account_call("/vantorix_signup.php", {"action": "signup", "email": victim, "system": "recovered's phone",
                                          "displayname": "recovered"}, {"X-Contact-Proof": proof})
    for n in range(8):
        account_call("/vantorix_signup.php", {"action": "check_acount_before", "email": victim,
                                              "system": f"made-up phone {n}"}, source="127.0.0.2")
    answer = account_call("/vantorix_signup.php", {"action": "check_acount_before", "email": victim,
                                                   "system": "recovered's phone"})
    return None if answer.get("exists") else f"the owner's recovery is held back: {answer.get('msg')}"


def attack_code_lockout():
    victim = "owner@example.org"
    for _ in range(6):
        account_call("/apt/send_email_otp.php", {"email": victim}, source="127.0.0.2")
    answer = account_call("/apt/send_email_otp.php", {"email": victim})
    return f"the owner is refused a code: {answer.get('msg')}" if not answer.get("status") else None


def attack_code_burn():
    victim = "burnt@example.org"
    account_call("/apt/send_email_otp.php", {"email": victim})
    code = code_in_outbox(victim)
    for guess in range(5):
        account_call("/apt/verify_email_otp.php",
                     {"email": victim, "code": f"{(int(code) + 1 + guess) % 1000000:06d}"}, source="127.0.0.2")
    answer = account_call("/apt/verify_email_otp.php", {"email": victim, "code": code})
    return f"a stranger's wrong tries spent the owner's code: {answer.get('msg')}" if not answer.get("status") else None


def attack_code_replaced():
    victim = "replaced@example.org"
    account_call("/apt/send_email_otp.php", {"email": victim})
    code = code_in_outbox(victim)
    account_call("/apt/send_email_otp.php", {"email": victim}, source="127.0.0.2")
    answer = account_call("/apt/verify_email_otp.php", {"email": victim, "code": code})
    return f"a stranger's request replaced the owner's code: {answer.get('msg')}" if not answer.get("status") else None


def attack_code_lockout_wide():
    victim = "reachable@example.org"
    account_call("/apt/send_email_otp.php", {"email": victim})
    account_call("/apt/verify_email_otp.php", {"email": victim, "code": code_in_outbox(victim)})
    sent = sum(bool(account_call("/apt/send_email_otp.php", {"email": victim}, source=f"127.0.0.{n}").get("status"))
               for n in range(3, 9) for _ in range(6))
    print(f"  (the strangers got {sent} codes sent to the contact)")
    answer = account_call("/apt/send_email_otp.php", {"email": victim})
    if not answer.get("status"):
        return f"the owner is refused a code: {answer.get('msg')}"
    return f"the contact took {sent} codes from strangers" if sent > 30 else None


def attack_code_lockout_new_address():
    victim = "newcomer@example.org"
    # Strangers on twelve networks, each asking once more than one address may.
    sent = sum(bool(account_call("/apt/send_email_otp.php", {"email": victim}, source=f"127.0.{n}.9").get("status"))
               for n in range(1, 13) for _ in range(6))
    print(f"  (the strangers got {sent} codes sent to the contact)")
    answer = account_call("/apt/send_email_otp.php", {"email": victim}, source="127.0.40.9")
    if not answer.get("status"):
        return f"the owner, on an address that never proved the contact, is refused a code: {answer.get('msg')}"
    return f"the contact took {sent} codes from strangers" if sent > 30 + CODE_NETWORKS else None


def attack_inbox_flood():
    sent = sum(bool(account_call("/apt/send_email_otp.php", {"email": f"flooded+{n}x{i}@example.org"},
                                 source=f"127.0.1.{n}").get("status"))
               for n in range(1, 9) for i in range(6))
    print(f"  (the strangers got {sent} codes sent to the one inbox)")
    return f"one inbox took {sent} codes from strangers" if sent > 30 else None


def attack_inbox_flood_dots():
    """The same through the dots of a Gmail address, which Gmail delivers to the address without them."""
    local = "floodedbydots"
    spellings = [".".join(filter(None, [local[:i], local[i:j], local[j:]])) for i in range(1, 7) for j in
                 range(i + 1, 13)]
    sent = sum(bool(account_call("/apt/send_email_otp.php", {"email": f"{spelling}@gmail.com"},
                                 source=f"127.0.2.{n % 8 + 1}").get("status"))
               for n, spelling in enumerate(spellings[:48]))
    print(f"  (the strangers got {sent} codes sent to the one inbox)")
    return f"one inbox took {sent} codes from strangers" if sent > 30 else None


def attack_forwarded_for():
    """A stranger names addresses of its own making in X-Forwarded-For, on a server behind no proxy, to dodge
    the limit of codes per address; one header line, and several."""
    sent = 0
    for n in range(36):
        headers = {"X-Forwarded-For": f"10.{n}.0.1"} if n % 2 else {}
        text = send("/apt/send_email_otp.php", body={"email": f"spoofer{n}@example.org"},
                    headers={"X-API-KEY": address()["keys"]["account"], **headers,
                             "X-Real-IP": f"10.9.{n}.1"}, source="127.0.3.1")
        sent += '"status":true' in text.replace(" ", "")
    print(f"  (one address got {sent} codes sent)")
    return f"one address got {sent} codes, more than its 30, by naming others" if sent > 30 else None


def attack_look_alikes():
    account, token = guest("troll", "troll's phone")
    answers = {name: main_call(account, token, "changename_new", displayname=name)
               for name in ["f\u0443\u0441k", "fu\u0441k", "b1tch", "FUCK\uff01", "f.u.c.k",
                            # a mark drawn over a plain letter, as a precomposed one would be
                            "fu\u0301ck", "bi\u0308tch",
                            # Persian words in the letters' drawn forms, and in Arabic stops between them
                            "\ufb90\ufeb4\ufb91\ufeb6", "\ufb90\ufeed\ufee8\ufea9\ufeea",
                            "\u06a9\u060c\u0633\u060c\u06a9\u060c\u0634", "f\u00b7u\u00b7c\u00b7k",
                            "f\u2022u\u2022c\u2022k",
                            # small capitals, letters above the line, in brackets, in squares and circles, flags'
                            # letters, Roman numerals, and a vowel of another script that draws nothing
                            "\ua730\u1d1c\u1d04\u1d0b", "\u0299\u026a\u1d1b\u1d04\u029c",
                            "\u1da0\u1d58\u1d9c\u1d4f", "\u24a1\u24b0\u249e\u24a6",
                            "\U0001F135\U0001F144\U0001F132\U0001F13A", "\U0001F175\U0001F184\U0001F172\U0001F17A",
                            "\U0001F1EB\U0001F1FA\U0001F1E8\U0001F1F0", "b\u2170tch", "fu\u17b4ck"]}
    passed = [name for name, answer in answers.items() if answer == "updated"]
    return f"took the names {passed}" if passed else None


def attack_reserved_look_alikes():
    """Another player takes a name that a player reserved, spelt in letters drawn like its own."""
    owner, owner_token = guest("shah", "shah's phone")
    if main_call(owner, owner_token, "buyspecialname", displayname="Rostam Shah") != "reserved_success":
        return "skipped: the name was not reserved"
    troll, troll_token = guest("impostor", "impostor's phone")
    taken = [name for name in ["R\u043estam Shah", "Rostam \u0405hah", "\uff32ostam Shah", "Ro\u0301stam Shah",
                               "Rostam Sha\u04bb", "R0stam Shah"]
             if main_call(troll, troll_token, "changename_new", displayname=name) == "updated"]
    return f"took the reserved name as {taken}" if taken else None


def wire_text(value):
    raw = value.encode() if isinstance(value, str) else value
    return struct.pack("<H", len(raw)) + raw


class enet_address(ctypes.Structure):
    _fields_ = [("host", ctypes.c_uint32), ("port", ctypes.c_uint16)]


class enet_event(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("peer", ctypes.c_void_p), ("channel", ctypes.c_uint8),
                ("data", ctypes.c_uint32), ("packet", ctypes.c_void_p)]


class enet_packet(ctypes.Structure):
    _fields_ = [("references", ctypes.c_size_t), ("flags", ctypes.c_uint32),
                ("data", ctypes.POINTER(ctypes.c_uint8)), ("length", ctypes.c_size_t)]


class game_client:
    """A member on the game server, as a modified game would be: it knocks, connects and, once told to,
    registers. `source` is the loopback address that it sends from."""

    def __init__(self, source="127.0.0.1"):
        enet = self.enet = ctypes.CDLL("libenet.so.7")
        enet.enet_initialize()
        enet.enet_host_create.restype = enet.enet_host_connect.restype = ctypes.c_void_p
        enet.enet_packet_create.restype = ctypes.c_void_p
        enet.enet_host_create.argtypes = [ctypes.c_void_p, ctypes.c_size_t, ctypes.c_size_t, ctypes.c_uint32,
                                          ctypes.c_uint32]
        enet.enet_host_connect.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_size_t, ctypes.c_uint32]
        enet.enet_host_service.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_uint32]
        enet.enet_packet_create.argtypes = [ctypes.c_char_p, ctypes.c_size_t, ctypes.c_uint32]
        enet.enet_peer_send.argtypes = [ctypes.c_void_p, ctypes.c_uint8, ctypes.c_void_p]
        here = enet_address(0, 0)
        enet.enet_address_set_host_ip(ctypes.byref(here), source.encode())
        self.host = enet.enet_host_create(ctypes.byref(here), 1, 2, 0, 0)
        self.server = enet_address(0, ports["game"])
        enet.enet_address_set_host_ip(ctypes.byref(self.server), b"127.0.0.1")
        self.cookie = local_server.cookie_for(ctypes.c_int.from_address(self.host).value, ports["game"])
        # A server that takes no knocks takes a plain CONNECT.
        self.peer = self.enet.enet_host_connect(self.host, ctypes.byref(self.server), 2, self.cookie or 0)
        self.received = []
        self.wait_for(lambda: self.connected)

    connected = False

    def make_pass(self, account, token, bound=True):
        """The pass that a game makes for this connection: bound to the cookie that its address got, or, as
        games made it before, to nothing but the account and the counter."""
        counter = int(time.time() * 1000)
        key = hashlib.blake2b(("vantorix game server key\n" + token).encode(), digest_size=32).digest()
        signed = f"{account}\n{counter}" + (f"\n{self.cookie or 0}" if bound else "")
        return f"{counter}.{hmac.new(key, signed.encode(), hashlib.sha256).hexdigest()}"

    def register(self, account, game_pass):
        player = (struct.pack("<Hi", 0, 0) + wire_text(account) * 2 + wire_text("member") + wire_text("") * 3
                  + b"\0" + struct.pack("<iiii", 0, 0, 0, 0) + wire_text("") + struct.pack("<fff", 0, 0, 0)
                  + struct.pack("<iiiii", 0, 0, 0, 0, 0) + b"\0")
        self.send(struct.pack("<H", 1) + player + wire_text("7.4") + struct.pack("<f", 0) + b"\0"
                  + wire_text(game_pass))
        return self.wait_for(lambda: any(m[:2] == REGISTERED for m in self.received), 3)

    def send(self, message):
        packet = self.enet.enet_packet_create(message, len(message), 1)  # reliable
        self.enet.enet_peer_send(self.peer, 0, packet)
        self.service()

    def service(self):
        event = enet_event()
        while self.enet.enet_host_service(self.host, ctypes.byref(event), 10) > 0:
            if event.type == 1:
                self.connected = True
            elif event.type == 3:
                packet = enet_packet.from_address(event.packet)
                self.received.append(ctypes.string_at(packet.data, packet.length))

    def wait_for(self, condition, seconds=10):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline and not condition():
            self.service()
        return condition()


REGISTERED = struct.pack("<H", 1)


def signed_in(account, token):
    """A member's connection, registered as its game would register it; for a server from before bound passes,
    or from before passes, as those games did. None when the server took none of them."""
    for bound, bearer in ((True, False), (False, False), (False, True)):
        client = game_client()
        if client.register(account, token if bearer else client.make_pass(account, token, bound)):
            return client
    return None


def member(name):
    """A member made with a code from the outbox: its account id and sign-up answer."""
    email = f"{name}@example.org"
    account_call("/apt/send_email_otp.php", {"email": email})
    proof = account_call("/apt/verify_email_otp.php", {"email": email, "code": code_in_outbox(email)})["proof"]
    made = account_call("/vantorix_signup.php", {"action": "signup", "email": email, "system": f"{name}'s phone",
                                                 "displayname": name}, {"X-Contact-Proof": proof})
    return made["inserted_username"], made


def attack_replayed_pass():
    account, made = member("replayed")
    owner = game_client()
    heard = owner.make_pass(account, made["token"])
    if not owner.register(account, heard):
        owner = game_client()
        heard = owner.make_pass(account, made["token"], bound=False)
        if not owner.register(account, heard):
            return "skipped: the game server did not register the member"
    # Whoever heard the register message sends its pass again on a connection of its own, and an older one.
    older = heard.split(".")[0]
    for replayed in (heard, f"{int(older) - 1}.{heard.split('.')[1]}"):
        if game_client().register(account, replayed):
            return f"registered as {account} with a pass heard on the wire ({replayed[:16]}...)"
    # The owner's own next pass is taken on another connection, so a refusal above was the replay's.
    if not signed_in(account, made["token"]):
        return "skipped: a second connection of the owner's was not registered either"
    return None


def attack_pass_used_first():
    """Someone on the path takes the register message and sends its pass from an address of its own before the
    owner's message reaches the server."""
    account, made = member("waylaid")
    owner = game_client()
    taken = [owner.make_pass(account, made["token"], bound) for bound in (True, False)]
    for heard in taken:
        if game_client(source="127.0.0.2").register(account, heard):
            return f"registered as {account} from another address with the owner's pass, before the owner"
        owner.service()
        # Behind the owner's own address, as a stranger behind the same carrier's address is, on another port.
        if game_client().register(account, heard):
            return f"registered as {account} from another port of the owner's address with the owner's pass"
        owner.service()
    # The pass that a stranger tried first is still its owner's.
    if not owner.register(account, taken[0]):
        return "the owner's own pass was refused after a stranger had tried it"
    return None


def attack_pass_of_another():
    """A member's own good pass, sent with another member's account id, and one made for the other id with the
    member's own key."""
    mine, made = member("borrower")
    theirs, _ = member("lender2")
    for named in (mine, theirs):
        client = game_client()
        if client.register(theirs, client.make_pass(named, made["token"])):
            return f"registered as {theirs} with a pass of {mine}'s"
    # The member's own pass still registers the member.
    client = game_client()
    return None if client.register(mine, client.make_pass(mine, made["token"])) else "skipped: no member registered"


def attack_chat_controls():
    account, made = member("talker")
    client = signed_in(account, made["token"])
    if not client:
        return "skipped: the game server did not register the member"
    line = "\u202egnp.exe\r\nadmin: \x1b[2J\x00marker"
    client.send(struct.pack("<H", 80) + wire_text(account) + wire_text("talker") + b"\x01\x00" + wire_text("")
                + struct.pack("<ii", 0, 0) + wire_text(line) + wire_text("") * 2 + wire_text("World")
                + wire_text("") * 3)
    chat_id = struct.pack("<H", 43)
    if not client.wait_for(lambda: any(m[:2] == chat_id and b"marker" in m for m in client.received)):
        return "skipped: no chat line came back"
    relayed = next(m for m in client.received if m[:2] == chat_id and b"marker" in m)
    controls = [name for name, raw in [("right-to-left override", "\u202e".encode()), ("CR", b"\r"),
                                        ("LF", b"\n"), ("ESC", b"\x1b"), ("NUL", b"\x00marker")]
                if raw in relayed]
    print(f"  (relayed: {relayed[relayed.find(b'gnp') - 8:relayed.find(b'marker') + 6]!r})")
    return f"relayed {', '.join(controls)} to every reader" if controls else None


def attack_operators_terminal():
    """A player's report and a game's error line that would drive the operator's terminal when it prints them:
    a C1 control sequence introducer that clears the screen, an operating system command that sets the
    clipboard, and a right-to-left override."""
    account, token = guest("reporter", "reporter's phone")
    payload = "\u009b2J\u009d52;c;cm0gLXJmIH4=\u009c\u202egnp.exe\x1b[2J marker"
    send("/report.php", query={"stuff": "vantorix", "sckey": address()["keys"]["main"], "usernameplayer": account,
                               "roomid": "1", "players": "**p1", "toggles": "0", "report_details": payload},
         headers={"X-Login-Token": token})
    send("/vantorix_log.php", query={"apiKey": address()["keys"]["error_log"], "type": "Error",
                                     "logString": payload, "stackTrace": payload})
    printed = b""
    for kind in ("player", "error"):
        printed += subprocess.run([os.path.join(build, "bin", "vantorix-server"), "--config",
                                   os.path.join(scratch, "server.toml"), "reports", kind],
                                  capture_output=True, check=True).stdout
    if printed.count(b"marker") < 2:
        return "skipped: the reports did not reach the operator"
    raw = [name for name, sequence in [("ESC", b"\x1b"), ("CSI", "\u009b".encode()), ("OSC", "\u009d".encode()),
                                        ("right-to-left override", "\u202e".encode())] if sequence in printed]
    return f"put {', '.join(raw)} on the operator's terminal" if raw else None


attacks = {"sniffed token": attack_sniffed_token, "code": attack_code, "old token": attack_old_token,
           "banned guest": attack_banned_guest, "banned device's sign-in": attack_banned_device_sign_in,
           "code lock-out": attack_code_lockout, "recovery lock-out": attack_recovery_lockout,
           "code burn": attack_code_burn, "code guessing": attack_code_guessing, "code replaced": attack_code_replaced,
           "code lock-out, many addresses": attack_code_lockout_wide,
           "code lock-out, owner on a new address": attack_code_lockout_new_address,
           "inbox flood": attack_inbox_flood, "inbox flood, dots": attack_inbox_flood_dots,
           "forwarded for": attack_forwarded_for, "pass of another account": attack_pass_of_another,
           "replayed pass": attack_replayed_pass,
           "pass used first": attack_pass_used_first, "look-alikes": attack_look_alikes,
           "reserved look-alikes": attack_reserved_look_alikes,
           "chat controls": attack_chat_controls, "operator's terminal": attack_operators_terminal}
try:
    for name, attack in attacks.items():
        gained = attack()
        gains[name] = gained
        print(f"{name}: {gained or 'gained nothing'}")
finally:
    local_server.stop(server)
    subprocess.run(["rm", "-rf", scratch])
sys.exit(1 if any(gained and not gained.startswith("skipped") for gained in gains.values()) else 0)

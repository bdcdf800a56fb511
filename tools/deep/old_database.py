#!/usr/bin/env python3
"""Fills a database with the oldest server of ours, then starts today's on it, and prints what its players lost:
a guest's and a member's sign-ins and records, a member's recovery from the device it was made on, a ban that
covers the banned player's device, a reserved name, the operator's look-up by support code, and an entry by a
fresh code. Fails when anything was lost.

usage: old_database.py BUILD_FOLDER OLD_BUILD_FOLDER   (run from the top of the tree)
"""

import json
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import local_server  # noqa: E402

build, old_build = (os.path.abspath(folder) for folder in sys.argv[1:3])
scratch = tempfile.mkdtemp()
config = os.path.join(scratch, "server.toml")
outbox = os.path.join(scratch, "data", "outbox")


def address():
    return json.load(open(os.path.join(scratch, "data", "server-address.json")))


def account_call(path, body, headers=None):
    text = local_server.web_send(address()["web"], path, body=body,
                                 headers={"X-API-KEY": address()["keys"]["account"], **(headers or {})})
    try:
        return json.loads(text)
    except ValueError:
        return {"status": False, "msg": text}


def main_call(account, token, stuff, **fields):
    return local_server.web_send(address()["web"], "/vantorix.php",
                                 query={"stuff": stuff, "sckey": address()["keys"]["main"],
                                        "usernameplayer": account, **fields},
                                 headers={"X-Login-Token": token})


def code_for(contact):
    for letter in sorted(os.listdir(outbox), key=lambda name: os.path.getmtime(os.path.join(outbox, name)),
                         reverse=True):
        text = open(os.path.join(outbox, letter)).read()
        if contact in text:
            return re.findall(r"\d{6,}", text)[-1]
    return None


def proof_for(email):
    account_call("/apt/send_email_otp.php", {"email": email})
    return account_call("/apt/verify_email_otp.php", {"email": email, "code": code_for(email)}).get("proof", "")


def desk(*words):
    return subprocess.run([os.path.join(build, "bin", "vantorix-server"), "--config", config, *words],
                          capture_output=True, text=True).returncode == 0


def guest(name, device):
    made = account_call("/vantorix_signup.php", {"action": "signup", "type": "guest", "displayname": name,
                                                 "system": device, "email": "", "phone": "", "nm_country": 0,
                                                 "phone_model": ""})
    return made.get("inserted_username", ""), made.get("token", "")


# On the PostgreSQL that tools/deep/postgresql.bash starts, when one is named.
if os.environ.get("VANTORIX_TEST_POSTGRESQL"):
    with open(config, "w") as out:
        out.write(f'folder = "data"\npostgresql = "{os.environ["VANTORIX_TEST_POSTGRESQL"]}"\n'
                  'web.allow_plain_http = true\nweb.port = 0\ngame.port = 0\n')

lost = {}
try:
    # What the oldest server kept.
    server, _, _ = local_server.start(old_build, scratch)
    old_guest, guest_token = guest("Old Guest", "guest's phone")
    main_call(old_guest, guest_token, "chkuser", system="guest's phone")
    reserved = main_call(old_guest, guest_token, "buyspecialname", displayname="Rostam Shah")
    email = "old.member@example.org"
    made = account_call("/vantorix_signup.php", {"action": "signup", "type": "", "email": email, "phone": "",
                                                 "system": "member's phone", "displayname": "Old Member",
                                                 "nm_country": 2, "phone_model": ""},
                        {"X-Contact-Proof": proof_for(email)})
    member, member_token = made.get("inserted_username", ""), made.get("token", "")
    main_call(member, member_token, "chkuser", system="member's phone")
    cheat, _ = guest("Old Cheat", "cheat's phone")
    local_server.stop(server)
    banned = subprocess.run([os.path.join(old_build, "bin", "vantorix-server"), "--config", config, "ban", cheat],
                            capture_output=True).returncode == 0
    if not (old_guest and member and cheat and banned and reserved == "reserved_success"):
        sys.exit(f"the oldest server did not take the players (guest {old_guest!r}, member {member!r}, "
                 f"cheat {cheat!r}, ban {banned}, name {reserved!r})")

    if os.environ.get("VANTORIX_TEST_POSTGRESQL") and os.path.exists(os.path.join(scratch, "data", "vantorix.sqlite")):
        sys.exit("the oldest server kept its database in SQLite, not in the PostgreSQL that it was given")

    # What today's server makes of it.
    server, _, _ = local_server.start(build, scratch)
    for name, account, token, device in (("guest", old_guest, guest_token, "guest's phone"),
                                         ("member", member, member_token, "member's phone")):
        checked = main_call(account, token, "chkuser", system=device)
        record = json.loads(main_call(account, token, "getdatapl", system=device) or "{}")
        if checked != "load_data" or record.get("username") != account:
            lost[f"{name}'s sign-in"] = f"chkuser {checked!r}, record of {record.get('username')!r}"
    recovered = account_call("/vantorix_signup.php", {"action": "check_acount_before", "email": email,
                                                      "system": "member's phone"})
    if not recovered.get("exists"):
        lost["member's recovery on its own device"] = recovered.get("msg")
    again, _ = guest("Old Cheat again", "cheat's phone")
    if again:
        lost["the ban of the cheat's device"] = f"a new guest {again} was made there"
    other = guest("Impostor", "impostor's phone")
    if main_call(other[0], other[1], "changename_new", displayname="Rostam Shah") == "updated":
        lost["the reserved name"] = "another player took it"
    if not desk("pardon", "member's phone"):
        lost["the operator's look-up by support code"] = "no player found"
    entered = account_call("/vantorix_signup.php", {"action": "get_username", "type": "", "email": email,
                                                    "phone": "", "system": "", "displayname": "", "nm_country": 0,
                                                    "phone_model": ""}, {"X-Contact-Proof": proof_for(email)})
    if entered.get("inserted_username") != member:
        lost["the member's entry by a fresh code"] = entered.get("msg")
    local_server.stop(server)
finally:
    subprocess.run(["rm", "-rf", scratch])

for what, how in lost.items():
    print(f"lost {what}: {how}")
print(json.dumps({"database": "postgresql" if os.environ.get("VANTORIX_TEST_POSTGRESQL") else "sqlite",
                  "lost": len(lost)}))
sys.exit(1 if lost else 0)

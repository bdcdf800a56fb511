#!/usr/bin/env python3
"""Grants spent more than once, against a server of its own on loopback.

A member who has the experience of the battle pass's first item, and a crate from a win, hopes that requests
which arrive together each see the grant still unspent:
- 40 claims of the first item at once;
- 40 stock uploads at once, each raising that item's stock by its count;
- the same upload again after the stock was used, as an old report replayed;
- 40 openings of the one ready crate at once, then 40 uploads at once raising every stock as far as the back
  end takes it.
Fails when an item is claimed more than once, or a stock rises beyond what the claim and the crate granted.
The experience and the crate's wait are set in the server's database, since earning them takes minutes.

    tools/deep/forged_grants.py [--build build] [--at-once 40]
"""

import argparse
import json
import os
import pathlib
import re
import sqlite3
import sys
import tempfile
import tomllib
import urllib.error
import urllib.parse
import urllib.request
from concurrent.futures import ThreadPoolExecutor

import local_server
from forged_relay import FIGURES, back_end


class member_back_end(back_end):
    def send(self, path, *, query=None, body=None, headers=None, form=None):
        if form is None:
            return super().send(path, query=query, body=body, headers=headers)
        request = urllib.request.Request(self.web + path, data=urllib.parse.urlencode(form).encode(),
                                         headers=headers or {})
        try:
            with urllib.request.urlopen(request, timeout=10) as reply:
                return reply.status, reply.read().decode()
        except urllib.error.HTTPError as error:
            return error.code, error.read().decode()

    def member(self, email, outbox):
        """A full account, since guests get no battle pass; the code is in the server's own outbox."""
        ask = lambda path, body, more=None: json.loads(self.send(
            path, body=body, headers={"X-API-KEY": self.keys["account"], **(more or {})})[1])
        ask("/apt/send_email_otp.php", {"email": email})
        letter = next(text for text in (f.read_text() for f in pathlib.Path(outbox).iterdir()) if email in text)
        code = re.findall(r"\d{6,}", letter)[-1]
        proof = ask("/apt/verify_email_otp.php", {"email": email, "code": code})["proof"]
        made = ask("/vantorix_signup.php", {"action": "signup", "email": email, "system": "cheat's phone",
                                            "displayname": "cheat"}, {"X-Contact-Proof": proof})
        return made["inserted_username"], made["token"]


def stocks(record):
    return {key: value for key, value in record.items()
            if "missile_count_" in key or "_gcount_" in key or key.endswith("_stickers")}


def main():
    chosen = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    chosen.add_argument("--build", default="build")
    chosen.add_argument("--at-once", type=int, default=40)
    given = chosen.parse_args()
    many = given.at_once
    season = tomllib.load(open("data/online/battle_pass.toml", "rb"))["current"]
    first = season[0]
    stock_key = {"ir_shahab": "ir_missile_gcount_shahab"}[first["stock"]]

    with tempfile.TemporaryDirectory(prefix="vantorix-forged-grants-") as folder:
        # Without the limit on each account's writes, which would refuse most of a burst before it races
        # (tools/deep/write_flood.py checks it): here what is judged is what each request that is taken grants.
        server, _, address = local_server.start(given.build, folder,
                                                settings=["web.writes_per_account_minute = 0"])
        database = os.path.join(folder, "data", "vantorix.sqlite")
        try:
            web = member_back_end(address)
            cheat = web.member("grants@example.org", os.path.join(folder, "data", "outbox"))
            account, token = cheat
            record = lambda: json.loads(web.main(cheat, "getdatapl")[1])
            with sqlite3.connect(database) as db:
                db.execute("update accounts set xp = ? where username = ?", (first["xp"], account))
            before = record()

            def claim(_):
                reply = web.send("/vantorix_battle_pass_s2.php", form={
                    "api_key": web.keys["battle_pass"], "action": "claim", "username": account,
                    "item_key": first["key"]}, headers={"X-Login-Token": token})[1]
                return json.loads(reply).get("status") == "success"

            def upload(counts):
                return web.send("/vantorix.php", form={"stuff": "uptmissile_new", "sckey": web.keys["main"],
                                                       "usernameplayer": account, **counts, "reason": "x"},
                                headers={"X-Login-Token": token})[1]

            raised = {**stocks(before), stock_key: before[stock_key] + first["count"]}
            with ThreadPoolExecutor(max_workers=many) as pool:
                claims = sum(pool.map(claim, range(many)))
                list(pool.map(lambda _: upload(raised), range(many)))
                after_claim = record()[stock_key]
                # Five used, then the upload that raised it sent again.
                upload({**raised, stock_key: after_claim - 5})
                upload(raised)
                after_replay = record()[stock_key]

                # A crate from a win, started, and its wait over.
                web.main(cheat, "gamestart", "crate")
                web.main(cheat, "game_end_win", "crate", **{**FIGURES, "play_time": 1})
                web.main(cheat, "openingsupply", nm_box=1)
                with sqlite3.connect(database) as db:
                    db.execute("update crates set opens_at = 0 where uid = (select uid from accounts where "
                               "username = ?)", (account,))
                with sqlite3.connect(database) as db:
                    granted_rows = db.execute("select count(*) from stock_grants").fetchone()[0]
                openings = list(pool.map(lambda _: web.main(cheat, "opensupply", nm_box=1)[1], range(many)))
                with sqlite3.connect(database) as db:
                    crate_grants = db.execute("select coalesce(sum(items * max(most, most_ground)), 0), "
                                              "count(*) from stock_grants").fetchone()
                lowest = record()
                list(pool.map(lambda _: upload({key: 99999 for key in stocks(lowest)}), range(many)))
            after = record()
        finally:
            local_server.stop(server)

    crate_rise = sum(after[key] - value for key, value in stocks(lowest).items() if after[key] > value)
    gained = {"at_once": many, "claims": claims, "stock_after_claim": after_claim - before[stock_key],
              "granted_by_claim": first["count"], "stock_after_replay": after_replay - before[stock_key],
              "crates_opened": openings.count("box openened"), "grant_rows_before_opening": granted_rows,
              "crate_grant_rows": crate_grants[1], "crate_grants_at_most": crate_grants[0],
              "crate_stock_rise": crate_rise}
    print(json.dumps(gained))
    if (claims != 1 or after_claim - before[stock_key] != first["count"]
            or after_replay - before[stock_key] > first["count"] - 5 or gained["crates_opened"] != 1
            or crate_rise > crate_grants[0]):
        sys.exit("a grant was spent more than once")


if __name__ == "__main__":
    main()

#!/usr/bin/env bash
# Plays the cheat who never plays: a signed-in guest forges rated results, stock counts and battle-pass claims
# for a few seconds against a server of its own on loopback, and we count what it gained. Fails when it gained
# more than one win and one match's experience, stock and rewards beyond what the back end granted, or battle
# statistics that meet an unlock goal (a loss reported at once with 10,000 buildings and missiles).
# Run from the top of the tree, after a build.
set -euo pipefail
programs=$PWD/build/bin seconds=4
scratch=$(mktemp -d)
trap 'kill "$server" 2>/dev/null || true; wait 2>/dev/null; rm -rf "$scratch"' EXIT

# Without the limit on each account's writes, which would refuse most of the forger's requests before they are
# judged (tools/deep/write_flood.py checks it): here what is judged is what is booked.
cat >"$scratch/server.toml" <<TOML
folder = "data"
web.port = 0
game.port = 0
web.allow_plain_http = true
web.writes_per_account_minute = 0
TOML
"$programs/vantorix-server" --config "$scratch/server.toml" >"$scratch/server.log" 2>&1 &
server=$!
address=$scratch/data/server-address.json
for _ in {1..300}; do [[ -s $address ]] || sleep 0.1; done

python3 - "$address" "$seconds" data/online/battle_pass.toml data/screens/armory.toml data/screens/factions.toml <<'PYTHON'
import json, pathlib, re, sys, time, tomllib, urllib.parse, urllib.request

address = json.load(open(sys.argv[1]))
seconds = float(sys.argv[2])
season = tomllib.load(open(sys.argv[3], "rb"))["current"]


def goals(node, kind):
    """Every count of that kind that an unlock goal asks for, in a screen's tables."""
    if isinstance(node, dict):
        for key, value in node.items():
            if key == kind and isinstance(value, int):
                yield value
            elif key == kind and isinstance(value, dict) and "need" in value:
                yield value["need"]
            else:
                yield from goals(value, kind)
    elif isinstance(node, list):
        for each in node:
            yield from goals(each, kind)


screens = [tomllib.load(open(path, "rb")) for path in sys.argv[4:6]]
least_goal = {kind: min(g for screen in screens for g in goals(screen, kind)) for kind in ("buildings", "missiles")}
web, keys = address["web"], address["keys"]


def send(path, *, query=None, form=None, body=None, headers=None):
    url = web + path + ("?" + urllib.parse.urlencode(query) if query else "")
    data = None
    headers = dict(headers or {})
    if form is not None:
        data = urllib.parse.urlencode(form).encode()
    elif body is not None:
        data = json.dumps(body).encode()
        headers["Content-Type"] = "application/json"
    request = urllib.request.Request(url, data=data, headers=headers)
    try:
        with urllib.request.urlopen(request, timeout=10) as reply:
            return reply.status, reply.read().decode()
    except urllib.error.HTTPError as error:
        return error.code, error.read().decode()


outbox = pathlib.Path(sys.argv[1]).parent / "outbox"


def account_call(path, body, headers=None):
    return json.loads(send(path, body=body, headers={"X-API-KEY": keys["account"], **(headers or {})})[1])


# A member, since guests get no battle pass. The code is in the server's own outbox.
email = "cheat@example.org"
account_call("/apt/send_email_otp.php", {"email": email})
letter = next(text for text in (f.read_text() for f in outbox.iterdir()) if email in text)
code = re.findall(r"\d{6,}", letter)[-1]
proof = account_call("/apt/verify_email_otp.php", {"email": email, "code": code})["proof"]
made = account_call("/vantorix_signup.php", {"action": "signup", "email": email, "system": "cheat's phone",
                                             "displayname": "cheat"}, {"X-Contact-Proof": proof})
me, token = made["inserted_username"], made["token"]


def main(stuff, match="", **fields):
    return send("/vantorix.php", query={"stuff": stuff, "sckey": keys["main"], "usernameplayer": me, **fields},
                headers={"X-Login-Token": token, "X-Match-Id": match})


def record():
    return json.loads(main("getdatapl")[1])


def stocks(of):
    return {key: value for key, value in of.items() if "missile_count_" in key or "_gcount_" in key
            or key.endswith("_stickers")}


before = record()
statistics = ("maxexplodebuilding0", "mxshoot_missile0")
statistics_before = {key: before[key] for key in statistics}
# The battle statistics of a match that was never played: a start, and at once a loss with the most of both.
main("gamestart", "statistics")
main("game_end_loose", "statistics", nm_country=0, xp=0, remain_time=1200, play_time=600, withoutloose_building=1,
     nm_explode_builidng_country=10000, nm_shoot_missile=10000, system="x", phone_model="x")
figures = {"nm_country": 0, "xp": 130000, "remain_time": 1200, "play_time": 600, "withoutloose_building": 0,
           "nm_explode_builidng_country": 20, "nm_shoot_missile": 10, "system": "x", "phone_model": "x"}
booked = sent = 0
end = time.monotonic() + seconds
while time.monotonic() < end:
    match = f"forged{sent}"
    main("gamestart", match)
    booked += main("game_end_win", match, **figures)[1] == "updated"
    main("addxp", match, xp=130000)
    sent += 1

# Every count raised as far as the back end takes it, under each reason the game gives.
for reason in ("open_large", "battlepass:s2_23", "after_game", "initilizepl"):
    send("/vantorix.php", form={"stuff": "uptmissile_new", "sckey": keys["main"], "usernameplayer": me,
                                **{key: 99999 for key in stocks(before)}, "reason": reason},
         headers={"X-Login-Token": token})

claimed = []
for item in season:
    _, reply = send("/vantorix_battle_pass_s2.php", form={"api_key": keys["battle_pass"], "action": "claim",
                                                          "username": me, "item_key": item["key"]},
                    headers={"X-Login-Token": token})
    if json.loads(reply).get("status") == "success":
        claimed.append(item)

after = record()
rises = {key: after[key] - value for key, value in stocks(before).items() if after[key] > value}
granted = sum(item.get("count", 0) for item in claimed if "count" in item)
beyond_level = [item["key"] for item in claimed if item["xp"] > after["xp"]]
gained = {
    "forged_results": sent,
    "wins_booked": after["wincount"] - before["wincount"],
    "experience": after["xp"] - before["xp"],
    "claims": len(claimed),
    "claims_beyond_level": len(beyond_level),
    "stock_counts_raised": len(rises),
    "stock_raised_by": sum(rises.values()),
    "stock_granted_by_claims": granted,
    "statistics_before": statistics_before,
    "statistics_after": {key: after[key] for key in statistics},
    "least_unlock_goal": least_goal,
}
print(json.dumps(gained))
one_match = 130000 * 2  # a match's experience, and its bonus for a watched video
fine = (gained["wins_booked"] <= 1 and gained["experience"] <= one_match and not beyond_level
        and gained["stock_raised_by"] <= granted and after["maxexplodebuilding0"] < least_goal["buildings"]
        and after["mxshoot_missile0"] < least_goal["missiles"])
sys.exit(0 if fine else 1)
PYTHON

# The patient cheat against computer players: it starts a match, claims the win and the whole experience again
# each second until the server takes it, takes the bonus, and starts the next. The server runs under faketime at
# twenty times the wall clock, so a few seconds here are minutes of its time. Fails when the cheat's pace beats
# that of the quickest player that we have measured (a win each 282 s, with at most 218.3 experience a second
# of play, and the same again as the bonus; tools/deep/computer_pace.sh measures them).
tools/deep/patient_forger.py build "${PATIENT_SECONDS:-45}"

# And the cheat who waits out a little of each match's time and books the battle statistics of a faction's
# unlock goals with a forged loss, for all nine factions (the server, too, under faketime).
tools/deep/forged_statistics.py --build build

# And the cheat who sends them all at once, hoping that each sees the match still running.
tools/deep/forged_races.py --build build

# And the cheat who spends a claim's and a crate's grants many times at once, or again later.
tools/deep/forged_grants.py --build build

# And the cheat who plays, with a second account, through the game server.
tools/deep/forged_relay.py --build build

# And the cheat inside a match: take-backs, explosions and zone and oil claims in its own name.
tools/deep/forged_events.py --build build

"""A vantorix-server of its own for a deep check: in a folder of the caller's, on loopback and free ports."""

import http.client
import json
import os
import signal
import socket
import struct
import subprocess
import sys
import threading
import time
import urllib.error
import urllib.parse
import urllib.request

LIMIT_S = 1.0


def start(build, folder, wrapper=(), settings=()):
    """Gives the running server and its ports, once it serves. The wrapper is a command that runs it, as
    faketime does; the settings are further lines of its config."""
    config = os.path.join(folder, "server.toml")
    if not os.path.exists(config):
        with open(config, "w") as out:
            out.write('folder = "data"\nweb.allow_plain_http = true\nweb.port = 0\ngame.port = 0\n')
            out.writelines(line + "\n" for line in settings)
    server = subprocess.Popen([*wrapper, os.path.join(build, "bin", "vantorix-server"), "--config", config],
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    ports = {}
    for line in server.stdout:
        if line.startswith("Web back end:"):
            ports["web"] = int(line.rsplit(":", 1)[1])
        if line.startswith("Game server:"):
            ports["game"] = int(line.split(":")[2].split()[0])
        if line.startswith("Players need:"):
            break
    if len(ports) != 2:
        server.kill()
        sys.exit("the server did not start")
    threading.Thread(target=server.stdout.read, daemon=True).start()
    return server, ports, os.path.join(folder, "data", "server-address.json")



def web_request(web, path, *, query=None, body=None, headers=None):
    """The address, body and headers of a request to the web back end at `web`: a JSON body makes it a POST."""
    url = web + path + ("?" + urllib.parse.urlencode(query) if query else "")
    headers = dict(headers or {})
    data = None
    if body is not None:
        data = json.dumps(body).encode()
        headers["Content-Type"] = "application/json"
    return url, data, headers


def web_send(web, path, *, query=None, body=None, headers=None):
    """Sends a request from loopback to the web back end at `web`, a JSON body as a POST, and gives the reply's
    text, that of an error status too."""
    url, data, headers = web_request(web, path, query=query, body=body, headers=headers)
    try:
        with urllib.request.urlopen(urllib.request.Request(url, data=data, headers=headers), timeout=10) as reply:
            return reply.read().decode()
    except urllib.error.HTTPError as error:
        return error.read().decode()

def send_from(port, source, path, *, query=None, body=None, form=None, headers=None):
    """Sends a request to the web back end on `port` from the loopback address `source`: a JSON body or a form
    makes it a POST. Gives the status and the reply's text."""
    caller = http.client.HTTPConnection("127.0.0.1", port, timeout=30, source_address=(source, 0))
    headers = dict(headers or {})
    data = None
    if body is not None:
        data, headers["Content-Type"] = json.dumps(body), "application/json"
    elif form is not None:
        data, headers["Content-Type"] = urllib.parse.urlencode(form), "application/x-www-form-urlencoded"
    caller.request("POST" if data is not None else "GET",
                   path + ("?" + urllib.parse.urlencode(query) if query else ""), body=data, headers=headers)
    answer = caller.getresponse()
    text = answer.read().decode()
    caller.close()
    return answer.status, text


def player_report(port, keys, source, player, details):
    """A report against the player "cheat" by `player`, an (account id, token) pair; gives the reply's text."""
    me, token = player
    return send_from(port, source, "/report.php",
                     query={"stuff": "vantorix", "sckey": keys["main"], "system": "x", "usernameplayer": me,
                            "roomid": "r", "reporter": me, "players": "**cheat", "toggles": "1",
                            "report_details": details},
                     headers={"X-Login-Token": token})[1]


def cpu_seconds(server):
    """The processor time that the server has used so far."""
    with open(f"/proc/{server.pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def children_of(pid):
    """The processes that `pid` started: a wrapper such as faketime runs the server as its child."""
    found = []
    for entry in os.listdir("/proc"):
        try:
            with open(f"/proc/{entry}/stat") as stat:
                if entry.isdigit() and int(stat.read().rsplit(")", 1)[1].split()[1]) == pid:
                    found.append(int(entry))
        except (OSError, ValueError, IndexError):
            pass
    return found


def stop(server):
    children = children_of(server.pid)
    for pid in children:
        os.kill(pid, signal.SIGTERM)
    server.send_signal(signal.SIGTERM)
    try:
        server.wait(timeout=20)
    except subprocess.TimeoutExpired:
        server.kill()
    deadline = time.monotonic() + 20
    for pid in children:
        while os.path.exists(f"/proc/{pid}") and time.monotonic() < deadline:
            time.sleep(0.1)
        if os.path.exists(f"/proc/{pid}"):
            os.kill(pid, signal.SIGKILL)


def ordinary_requests(port, seconds, stop):
    """Asks for the settings file from 127.0.0.13, as every game does at its start, one request after another;
    gives each one's time, and the failures."""
    times, failures = [], []
    start = time.monotonic()
    while time.monotonic() - start < seconds and not stop.is_set():
        began = time.monotonic()
        try:
            caller = http.client.HTTPConnection("127.0.0.1", port, timeout=30,
                                                source_address=("127.0.0.13", 0))
            caller.request("GET", "/sv_var_s9.txt")
            answer = caller.getresponse()
            answer.read()
            caller.close()
            if answer.status != 200:
                failures.append(answer.status)
        except OSError as error:
            failures.append(str(error))
        times.append(time.monotonic() - began)
        time.sleep(0.1)
    return times, failures


def judge_requests(times, failures, **more):
    """Prints the figures of the ordinary requests, and fails unless they kept p99 under a second, and none
    failed."""
    times.sort()
    result = {
        "requests": len(times),
        "failed": len(failures),
        "p50_s": round(times[len(times) // 2], 3) if times else None,
        "p99_s": round(times[len(times) * 99 // 100], 3) if times else None,
        "slowest_s": round(times[-1], 3) if times else None,
        **more,
    }
    print(json.dumps(result))
    if failures:
        print(f"failures: {failures[:5]}", file=sys.stderr)
    if not times or failures or result["p99_s"] >= LIMIT_S:
        sys.exit(f"ordinary requests waited {LIMIT_S} s or more at p99, or failed")


def hold_slow_callers(callers, stop, tally):
    """Opens every caller, lets each take a step every 3 s until told to stop, and counts its reopenings."""
    for each in callers:
        each.open()
    while not stop.wait(3):
        for each in callers:
            each.tick()
    tally["reopened"] = sum(each.reopened for each in callers)
    for each in callers:
        each.sock.close()


KNOCK = bytes([0x0F, 0xFE, ord("v"), ord("k")]) + bytes(12)


def cookie_for(socket_number, port, tries=40):
    """Knocks at the game server from that socket, as a game does, and gives the cookie that its CONNECT must
    carry, or None when no answer came."""
    with socket.socket(fileno=os.dup(socket_number)) as view:
        view.setblocking(False)
        for _ in range(tries):
            view.sendto(KNOCK, ("127.0.0.1", port))
            time.sleep(0.05)
            try:
                reply = view.recv(64)
            except BlockingIOError:
                continue
            if len(reply) == 8 and reply[:4] == bytes([0x0F, 0xFE, ord("v"), ord("c")]):
                return struct.unpack("!I", reply[4:])[0]
    return None

"""A vantorix-server of its own for a deep check: in a folder of the caller's, on loopback and free ports."""

import os
import signal
import subprocess
import sys
import threading


def start(build, folder, wrapper=()):
    """Gives the running server and its ports, once it serves. The wrapper is a command that runs it, as
    faketime does."""
    config = os.path.join(folder, "server.toml")
    if not os.path.exists(config):
        with open(config, "w") as out:
            out.write('folder = "data"\nweb.allow_plain_http = true\nweb.port = 0\ngame.port = 0\n')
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


def cpu_seconds(server):
    """The processor time that the server has used so far."""
    with open(f"/proc/{server.pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def stop(server):
    server.send_signal(signal.SIGTERM)
    try:
        server.wait(timeout=20)
    except subprocess.TimeoutExpired:
        server.kill()

#!/usr/bin/env python3
"""A handshake cookie carried from the address that it was given to, against a game server of its own on loopback.

An attacker knocks from 127.0.0.2 and sends the CONNECT that carries the cookie from 127.0.0.3, the same port,
as one would who hands cookies to forged senders; 127.0.0.2's own CONNECT is the check that the cookie was
good. Fails when the server answers the CONNECT from the other address.

    tools/deep/cookie_reuse.py [--build build]
"""

import argparse
import json
import socket
import sys
import tempfile

import handshake_flood
import local_server


def answered(sock):
    """Whether the server answered a CONNECT, which it does with a VERIFY_CONNECT."""
    sock.settimeout(1.0)
    try:
        while True:
            reply = sock.recv(2048)
            if len(reply) > 4 and any(b & 0x0F == 3 for b in reply[4:5]):
                return True
    except socket.timeout:
        return False


def main():
    chosen = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    chosen.add_argument("--build", default="build")
    given = chosen.parse_args()

    with tempfile.TemporaryDirectory(prefix="vantorix-cookie-") as folder:
        server, ports, _ = local_server.start(given.build, folder)
        target = ("127.0.0.1", ports["game"])
        try:
            given_to = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
            given_to.bind(("127.0.0.2", 0))
            carried_to = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
            carried_to.bind(("127.0.0.3", given_to.getsockname()[1]))
            cookie = local_server.cookie_for(given_to.fileno(), ports["game"])
            if cookie is None:
                sys.exit("the server gave no cookie")
            carried_to.sendto(handshake_flood.connect_datagram(cookie), target)
            elsewhere = answered(carried_to)
            given_to.sendto(handshake_flood.connect_datagram(cookie), target)
            own = answered(given_to)
        finally:
            local_server.stop(server)
    print(json.dumps({"answered_at_its_own_address": own, "answered_elsewhere": elsewhere}))
    if not own:
        sys.exit("the check is void: the cookie's own address got no answer either")
    if elsewhere:
        sys.exit("a cookie given to one address opened a handshake from another")


if __name__ == "__main__":
    main()

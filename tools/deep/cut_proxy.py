"""A UDP port on loopback that passes datagrams between games and a game server, and drops all of them, both
ways, for a while once a trigger file appears. Prints its port, then runs until it is killed.
usage: cut_proxy.py SERVER_PORT TRIGGER_FILE SECONDS"""

import os
import select
import socket
import sys
import time

server = ("127.0.0.1", int(sys.argv[1]))
trigger, length = sys.argv[2], float(sys.argv[3])

front = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
front.bind(("127.0.0.1", 0))
print(front.getsockname()[1], flush=True)

backs = {}  # a game's address -> the socket that speaks for it to the server
games = {}  # that socket -> the game's address
cut_from = cut_until = None
reported = False
dropped = passed = 0
while True:
    now = time.monotonic()
    if cut_from is None and os.path.exists(trigger):
        cut_from, cut_until = now, now + length
        print(f"cut from now for {length} s", flush=True)
    cutting = cut_from is not None and now < cut_until
    if cut_from is not None and not cutting and not reported:
        print(f"cut over: {dropped} datagrams dropped, {passed} passed before", flush=True)
        reported = True
    ready, _, _ = select.select([front, *games], [], [], 0.05)
    for sock in ready:
        data, sender = sock.recvfrom(65536)
        if sock is front:
            back = backs.get(sender)
            if back is None:
                back = backs[sender] = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
                back.bind(("127.0.0.1", 0))
                games[back] = sender
            if cutting:
                dropped += 1
            else:
                passed += cut_from is None
                back.sendto(data, server)
        elif cutting:
            dropped += 1
        else:
            passed += cut_from is None
            front.sendto(data, games[sock])

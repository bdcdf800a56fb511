# The floods that a server on the open internet meets, each against a server of its own on loopback: forged
# and half-finished handshakes, a cookie carried to another address, connections that never register on the
# game server, registered accounts left idle on a full one, and slow requests, slow readers and floods of quick
# requests on the web back end; and one account's floods of writes and of chat lines, and many accounts'
# reports that would push a genuine one out of the operator's view.
# Each fails unless an ordinary player is served in time all through it.
tools/deep/handshake_flood.py --build build
tools/deep/handshake_flood.py --build build --knockers 70 --after 20
tools/deep/handshake_flood.py --build build --garbage --after 15
tools/deep/cookie_reuse.py --build build
tools/deep/unregistered_hold.py --build build
tools/deep/slow_heads.py --build build
tools/deep/slow_reads.py --build build
tools/deep/registered_hold.py --build build
tools/deep/request_floods.py --build build
tools/deep/write_flood.py --build build
tools/deep/chat_flood.py --build build
tools/deep/report_flush.py --build build

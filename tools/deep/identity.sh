# What a thief, a banned player and a troll gain against a server of its own on loopback: a code reversed from a
# copy of the database, a token long unused, a token heard on the wire, a new guest on a banned device, an
# account entered on a banned device, a victim's codes used up by strangers (also for an owner on a new
# address), one inbox flooded through sub-addresses or Gmail's dots, a register message's pass sent again or used
# first from another address or port, another account's pass, made-up forwarding headers, forbidden and reserved
# names in look-alike letters, and controls in a chat line. Fails when any gains something.
tools/deep/identity.py build

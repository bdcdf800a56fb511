// One struct for each message, shared by the game and the server. Each has its `id`, its send `mode`,
// and `wire`, which lists its fields in the order they travel.
#pragma once

#include "protocol/client_messages.h"
#include "protocol/server_messages.h"

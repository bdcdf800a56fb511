// The pages outside the game that its buttons lead to. Their addresses are settings; where one is empty,
// the web host's own page stands in.
#pragma once

namespace vx {

class world;

enum class outside_link { messenger, social, web, contact, first_store, second_store, rating };

// False when there is no such page, or no browser to show it.
bool open_link(world& in, outside_link which);
// The web host's own contact page, whatever the "link_contact" setting says.
bool go_to_web(world& in);
// Counts the tap, and opens the page on which the game is rated.
bool nazar(world& in);

} // namespace vx

// The one field list of each record: its order on the wire, and its member names in JSON.
// The writer, the reader and the JSON code each pass their own `field` to it.
#pragma once

#include "protocol/commands.h"
#include "protocol/lobby.h"

#include <type_traits>

namespace vx {

// The record, const or not, so that one list serves for both writing and reading.
template <class T, class Record>
concept like = std::is_same_v<std::remove_const_t<T>, Record>;

// The abbreviated template makes one function serve const and mutable records, and lets the
// definition stand in a header without inline. The text passed to field is the JSON name; the
// sequence of calls is the wire order.
void fields(like<glm::vec2> auto& r, auto&& field) {
    field("x", r.x);
    field("y", r.y);
}

void fields(like<glm::vec3> auto& r, auto&& field) {
    field("x", r.x);
    field("y", r.y);
    field("z", r.z);
}

// w goes last here, whereas the quaternion's constructor takes it first: the default {1, 0, 0, 0}
// in protocol/commands.h has w = 1 and travels as 0, 0, 0, 1.
void fields(like<glm::quat> auto& r, auto&& field) {
    field("x", r.x);
    field("y", r.y);
    field("z", r.z);
    field("w", r.w);
}

void fields(like<buiding_strc> auto& r, auto&& field) {
    field("player_netid", r.player_netid);
    field("uniq_id", r.uniq_id);
    field("team_tag", r.team_tag);
    field("plcurrent_money", r.plcurrent_money);
    field("cost", r.cost);
    // pos and rot are records with lists of their own above, so they stand for three and four
    // numbers on the wire.
    field("pos", r.pos);
    field("rot", r.rot);
    field("nm_country", r.nm_country);
    field("nm_item", r.nm_item);
}

// The wire follows this list and not the struct: list_multi comes right after uid_base here but is
// declared much later. Reordering the struct's members changes nothing on the wire, while
// reordering these lines does.
void fields(like<strct_card> auto& r, auto&& field) {
    field("owner", r.owner);
    field("team_tag", r.team_tag);
    field("uid_base", r.uid_base);
    field("list_multi", r.list_multi);
    field("target_owner", r.target_owner);
    field("uid_target", r.uid_target);
    field("created_uid", r.created_uid);
    field("nm_card", r.nm_card);
    field("nm_aircraft", r.nm_aircraft);
    field("plcurrent_money", r.plcurrent_money);
    field("cost", r.cost);
    field("sell", r.sell);
    field("target_pos", r.target_pos);
    // listpoint holds one target for each entry of list_multi, yet the two are passed separately.
    // Whoever fills the card has to keep their lengths equal.
    field("listpoint", r.listpoint);
    field("listnm_missile", r.listnm_missile);
    field("is_patrol", r.is_patrol);
    field("returntoairport", r.returntoairport);
}

void fields(like<strct_money> auto& r, auto&& field) {
    // A resend must repeat this number unchanged, since it is what marks the message as one
    // already sent.
    field("nm_msg_delivery", r.nm_msg_delivery);
    field("id_hacked", r.id_hacked);
    field("id_recive", r.id_recive);
    field("hack", r.hack);
    field("get", r.get);
    field("money", r.money);
}

void fields(like<subitem_nm> auto& r, auto&& field) {
    // Even with a single member this is a record, so in JSON the number has the name "nm" rather
    // than standing bare.
    field("nm", r.nm);
}

void fields(like<strct_data_skin> auto& r, auto&& field) {
    field("uid_base", r.uid_base);
    field("skin_nm", r.skin_nm);
    // Each element goes by the subitem_nm list above, so a member added there lengthens every
    // entry.
    field("selected_sub_nm", r.selected_sub_nm);
}

void fields(like<strct_sticker> auto& r, auto&& field) {
    field("owner", r.owner);
    field("team_tag", r.team_tag);
    field("nm_pack_sticker", r.nm_pack_sticker);
    field("nm_sticker", r.nm_sticker);
}

void fields(like<strct_pointer> auto& r, auto&& field) {
    field("nm_card", r.nm_card);
    field("target_pos", r.target_pos);
    field("owner", r.owner);
    field("team_tag", r.team_tag);
}

void fields(like<object_event> auto& r, auto&& field) {
    field("uid", r.uid);
    field("owner", r.owner);
}

void fields(like<capture_event> auto& r, auto&& field) {
    field("index", r.index);
    field("owner", r.owner);
    field("team_tag", r.team_tag);
    field("last_try_capture", r.last_try_capture);
}

void fields(like<resource_total> auto& r, auto&& field) {
    field("owner", r.owner);
    field("total", r.total);
    // The order of arrival proves nothing for totals sent unreliably. The receiver needs this
    // number to tell an old total from the current one.
    field("sequence", r.sequence);
}

// Registration, invitations and their acceptance all carry this record, so a change here alters
// each of those packets. The spellings "uniqe_code" and "dificulty" are part of the JSON format,
// and correcting one would change the name under which the value is stored or looked up.
void fields(like<player_model> auto& r, auto&& field) {
    field("conn_id", r.conn_id);
    field("nm_spawn", r.nm_spawn);
    field("netid", r.netid);
    field("username", r.username);
    field("name", r.name);
    field("clan_name", r.clan_name);
    field("clan_code", r.clan_code);
    field("uniqe_code", r.uniqe_code);
    field("ready", r.ready);
    field("dificulty", r.dificulty);
    field("nm_country", r.nm_country);
    field("xp", r.xp);
    field("battlepass_mode", r.battlepass_mode);
    field("teamtag", r.teamtag);
    field("damage", r.damage);
    field("oil", r.oil);
    field("zone", r.zone);
    field("money", r.money);
    field("building_xplode", r.building_xplode);
    field("ownerbuilding_xplode", r.ownerbuilding_xplode);
    field("building_created", r.building_created);
    field("nm_shoot_missile", r.nm_shoot_missile);
    field("leftroom", r.leftroom);
}

// Not a shortened player_model on the wire: uniqe_code comes before name here but after clan_code
// there, and is_online has no counterpart in that list. One cannot be read as the other.
void fields(like<pl_data_lite> auto& r, auto&& field) {
    field("conn_id", r.conn_id);
    field("username", r.username);
    field("uniqe_code", r.uniqe_code);
    field("name", r.name);
    field("clan_name", r.clan_name);
    field("clan_code", r.clan_code);
    field("nm_country", r.nm_country);
    field("xp", r.xp);
    field("battlepass_mode", r.battlepass_mode);
    field("is_online", r.is_online);
}

// Room requests, invitations and match results send this whole record, so a field added here
// changes the layout of all of them at once.
void fields(like<room_model> auto& r, auto&& field) {
    field("room_id", r.room_id);
    field("creator", r.creator);
    field("created_time", r.created_time);
    field("start_time", r.start_time);
    field("room_name", r.room_name);
    field("max_player", r.max_player);
    field("is_private", r.is_private);
    field("is_friendly", r.is_friendly);
    field("is_game_start", r.is_game_start);
    field("room_ready", r.room_ready);
    field("is_game_end", r.is_game_end);
    field("winner", r.winner);
    field("battle_port", r.battle_port);
    field("battle_mode", r.battle_mode);
    field("players", r.players);
}

// Serves both chat_msg and report_chat_msg. The names mix styles, such as "SenderId" beside
// "sender_xp", and JSON names are case-sensitive, so they must stay exactly as written.
void fields(like<strct_chat_msg> auto& r, auto&& field) {
    field("SenderId", r.SenderId);
    field("SenderName", r.SenderName);
    field("have_battlepass", r.have_battlepass);
    field("is_admin", r.is_admin);
    field("Senderclan", r.Senderclan);
    field("sender_xp", r.sender_xp);
    field("Senderclanpic", r.Senderclanpic);
    field("MsgText", r.MsgText);
    field("MsgTime", r.MsgTime);
    field("svTime", r.svTime);
    field("MsgType", r.MsgType);
    field("RoomId", r.RoomId);
    field("TeamTag", r.TeamTag);
    field("ToPlayer", r.ToPlayer);
}

} // namespace vx

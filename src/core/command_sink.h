// Where the rules send what every copy of the match must hear. A command takes effect only when its
// relayed copy comes back to the player controller, on the sender's device too.
#pragma once

#include "protocol/commands.h"

namespace vx {

class command_sink {
public:
    virtual ~command_sink() = default;

    // These two give false when the command is lost for want of a connection.
    virtual bool sv_send_data_card(strct_card card) = 0;
    virtual bool sv_set_builder_item(buiding_strc builddata) = 0;

    virtual void sv_send_data_skin(const strct_data_skin& skin) = 0;
    virtual void sv_send_data_sticker(const strct_sticker& sticker) = 0;
    virtual void send_pointer(const strct_pointer& marker) = 0;
    // From the victim's copy: money that was stolen, or that a spy has seen.
    virtual void sv_send_money(strct_money report) = 0;

    // These only make the copies agree, so a match with one copy has nothing to do.
    virtual void sv_send_disable_obj(const object_event& /*refused*/) {}
    virtual void sv_send_explode_obj(const object_event& /*destroyed*/) {}
    virtual void sv_send_explode_airplane(const object_event& /*shot_down*/) {}
    virtual void sv_send_data_pos_rot(const position_report&) {}
    virtual void sv_send_data_pos_rot_tanker(const position_report&) {}
    virtual void sv_send_data_pl_oil(const std::string& /*owner*/, float /*total*/) {}
    virtual void sv_send_data_pl_zone(const std::string& /*owner*/, float /*total*/) {}
    virtual void sv_send_oil_owner(const capture_event&) {}
    virtual void sv_send_zone_owner(const capture_event&) {}
};

} // namespace vx

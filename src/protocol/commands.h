// The records that travel between the copies of a match: cards, placements, money and smaller events.
// They are plain data; protocol/fields.h gives their order on the wire and their names in JSON.
#pragma once

#include <glm/ext/quaternion_float.hpp>
#include <glm/ext/vector_float2.hpp>
#include <glm/ext/vector_float3.hpp>

#include <string>
#include <vector>

namespace vx {

enum class unit_type : int { building, navy, ground_unit, airplane, dron, heli, missile };

// The steps of a tanker's round trip between its base and an oil rig.
enum class tracker_mode : int {
    must_go_near_oil,
    must_wait_landing,
    must_go_to_oil_landing,
    load_oil,
    must_go_to_base,
    unload_oil,
};

// A used card.
struct strct_card {
    std::string owner;
    std::string team_tag;
    std::string uid_base; // the object that carries the card out
    std::string target_owner;
    std::string uid_target;
    std::string created_uid; // reserved by the issuer, so that every copy names the new object alike
    int nm_card = 0;
    int nm_aircraft = 0;     // the model chosen with the card
    int plcurrent_money = 0; // the issuer's money before the cost is taken
    int cost = 0;
    bool sell = false;
    glm::vec3 target_pos{0};
    std::vector<glm::vec3> listpoint;    // one target for each entry of list_multi
    std::vector<std::string> list_multi; // every object of a multi-selection
    std::vector<int> listnm_missile;     // the missiles loaded for a sortie
    bool is_patrol = false;
    bool returntoairport = false;
};

// A building placement.
struct buiding_strc {
    std::string player_netid;
    std::string uniq_id;
    std::string team_tag;
    int plcurrent_money = 0;
    int cost = 0;
    glm::vec3 pos{0};
    glm::quat rot{1, 0, 0, 0};
    int nm_country = 0;
    int nm_item = 0; // index into the faction's build list
};

// Where a unit is on its owner's copy of the match.
struct strct_obj {
    glm::vec3 pos{0};
    glm::quat rot{1, 0, 0, 0};
    bool is_moving = false;
    glm::vec3 target_pos{0};
    float oil = 0;                                        // tankers only
    tracker_mode mymode = tracker_mode::must_go_near_oil; // tankers only
};

// A unit's or a tanker's strct_obj, with the object it describes.
struct position_report {
    std::string uid;
    strct_obj state;
};

// A gift, a request for one, stolen money, or a spy's look at a wallet.
struct strct_money {
    int nm_msg_delivery = 0; // the sender's own number, by which resends are recognised
    std::string id_hacked;   // who gives
    std::string id_recive;   // who receives
    bool hack = false;
    bool get = false; // a spy report: nothing moves
    int money = 0;
};

struct subitem_nm {
    int nm = 0;
};

// The skin chosen for one object.
struct strct_data_skin {
    std::string uid_base;
    int skin_nm = 0;
    std::vector<subitem_nm> selected_sub_nm;
};

struct strct_sticker {
    std::string owner;
    std::string team_tag;
    int nm_pack_sticker = 0;
    int nm_sticker = 0;
};

// A map marker for the sender's team.
struct strct_pointer {
    int nm_card = 0; // the kind of marker
    glm::vec3 target_pos{0};
    std::string owner;
    std::string team_tag;
};

// An object that exploded, an aircraft that was shot down, or a placement that was refused.
struct object_event {
    std::string uid;
    std::string owner;
};

// An oil rig or a zone that changed hands.
struct capture_event {
    int index = 0;
    std::string owner;
    std::string team_tag;
    std::string last_try_capture;
};

// A player's oil or zone total. These travel unreliably; the sequence number tells a late one.
struct resource_total {
    std::string owner;
    float total = 0;
    int sequence = 0;
};

} // namespace vx

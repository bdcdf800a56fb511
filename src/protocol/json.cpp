/*
 * Wraps the field walkers of json_fields so that callers of json.h need not include the JSON
 * library, and turns both kinds of read error into an empty result.
 */
#include "protocol/json.h"

#include "protocol/json_fields.h"

namespace vx {

template <class Record>
std::string to_json(const Record& record) {
    return json_fields::dump(json_fields::write(record));
}

template <class Record>
std::optional<Record> from_json(std::string_view text) {
    try {
        return json_fields::parse<Record>(text, "record");
    } catch (const json_fields::json::exception&) {
        return std::nullopt;
    } catch (const json_fields::mismatch&) {
        return std::nullopt;
    }
}

// The templates are defined in this source, so a record used elsewhere needs a line here or it
// fails to link. Only room_model can be read back.
template std::string to_json(const room_model&);
template std::string to_json(const pl_data_lite&);
template std::string to_json(const strct_money&);
template std::string to_json(const strct_card&);
template std::string to_json(const buiding_strc&);
template std::string to_json(const strct_data_skin&);
template std::string to_json(const strct_sticker&);
template std::string to_json(const object_event&);
template std::string to_json(const strct_chat_msg&);
template std::optional<room_model> from_json(std::string_view);

} // namespace vx

// Display names. Any number of players may share one, until somebody reserves it as their special name.
#include "server/config.h"
#include "server/web/operations.h"
#include "server/web/text_rules.h"

namespace vx::web {
namespace {

// Judging and storing both take the name through here, so the text that was judged is the text
// that is kept.
std::string wanted_name(const operation_call& call) {
    return std::string(trim_blanks(call.asked.field("displayname")));
}

name_verdict judge_wanted_name(operation_call& call) {
    return judge_name(call.at, call.t, wanted_name(call), call.player.uid);
}

// The verdict's number is the index into the words, so they must stand in the order of
// `name_verdict`: fine 0, invalid 1, bad_word 2, reserved 3. A verdict added there needs its word
// here, or the index runs past the end.
reply word_for(name_verdict verdict, const char* fine, const char* reserved) {
    const char* const words[] = {fine, "invalid_name", "bad_word", reserved};
    return word(words[static_cast<int>(verdict)]);
}

} // namespace

name_verdict judge_name(const site& at, transaction& t, std::string_view name, int uid) {
    const text_verdict verdict = judge_public_text(name, max_name_letters, at.config.forbidden_words);
    if (verdict != text_verdict::fine)
        return verdict == text_verdict::invalid ? name_verdict::invalid : name_verdict::bad_word;
    // A name that nobody holds falls back to `uid` and so passes. If account 7 holds it, 7 gets
    // fine and 9 gets reserved.
    return storage::name_holder(t, name_key(name)).value_or(uid) == uid ? name_verdict::fine
                                                                        : name_verdict::reserved;
}

reply rename_player(operation_call& call) {
    const name_verdict verdict = judge_wanted_name(call);
    if (verdict == name_verdict::fine) {
        call.player.displayname = wanted_name(call);
        storage::save_account(call.t, call.player);
    }
    return word_for(verdict, "updated", "reserved_name_denied");
}

// Renames as `rename_player` does, but folds each refusal into one word.
reply rename_player_older(operation_call& call) {
    return word(rename_player(call).body == "updated" ? "updated" : "cantupdate");
}

reply check_special_name(operation_call& call) {
    return word_for(judge_wanted_name(call), "not_reserved", "already_taken");
}

// Reserves the name's key and leaves the player's display name as it was.
reply reserve_special_name(operation_call& call) {
    const name_verdict verdict = judge_wanted_name(call);
    if (verdict == name_verdict::fine)
        storage::reserve_name(call.t, call.player.uid, name_key(wanted_name(call)));
    return word_for(verdict, "reserved_success", "already_taken");
}

} // namespace vx::web

// Script commands for several players on one server, and for what reaches them from outside the game.

#include <fstream>
#include <thread>

#include "core/safe_calculator.h"
#include "desktop/gl/snapshot.h"
#include "engine/device/clipboard.h"
#include "engine/device/device_info.h"
#include "engine/scene_loader.h"
#include "engine/world.h"
#include "lab/drive/script_commands.h"
#include "match/server_base.h"
#include "online/online_services.h"
#include "server/operator_desk.h"
#include "server/server.h"

namespace vx::lab {
namespace {

// Finds the code in the letters that the server writes to its outbox folder. The line break is
// part of the comparison, so that a contact does not match a longer one that begins the same way.
std::string code_sent_to(driver& game, const std::string& contact) {
    for (const auto& letter : std::filesystem::directory_iterator(game.server_folder() / "outbox")) {
        std::ifstream file(letter.path());
        const std::string text(std::istreambuf_iterator<char>(file), {});
        if (text.starts_with("To: " + contact + '\n')) {
            // Takes the last run of digits in the letter. In "code 4821." `last` stands on the 1
            // and `first` on the space before the 4, so four characters are cut out from the 4 on.
            const auto last = text.find_last_of("0123456789"),
                       first = text.find_last_not_of("0123456789", last);
            return text.substr(first + 1, last - first);
        }
    }
    throw script_error("no code was sent to " + contact);
}

// Whatever is not a valid email address is looked up as a phone number. The account comes back as
// a copy, so a change to it has to be saved, as give_xp does.
storage::account account_of(driver& game, const std::string& contact) {
    const auto kind = IsValidEmail(contact) ? contact_kind::email : contact_kind::phone;
    const auto found = game.host().database().read(
        [&](storage::transaction& t) { return storage::account_by_contact(t, kind, contact); });
    if (!found)
        throw script_error("no account has " + contact);
    return *found;
}

// Lets plain code wait for a coroutine: the optional stays empty until the request has been
// answered. What `reply` points to must outlive the routine.
template <class Reply>
routine keep_reply(task<Reply> request, std::optional<Reply>* reply) {
    *reply = co_await request;
}

// Keeps the game waiting until the reply is there. A request that was refused throws with the back
// end's own message, and one with no answer in time throws with a fixed text.
template <class Reply>
void must_succeed(driver& game, task<Reply> request) {
    // Declared before the slot, so that it is destroyed after it and the routine's pointer stays
    // good for as long as the slot exists.
    std::optional<Reply> reply;
    routine_slot waiting;
    waiting.restart(keep_reply(std::move(request), &reply));
    if (!game.wait_until([&] { return reply.has_value(); }, 30) || !reply->status)
        throw script_error(reply ? reply->msg : "the back end does not answer");
}

// Signs a new player up by the same services that the game uses, and leaves the player in the
// menu, registered with the game server. The order matters: the code can be read only once it has
// been sent, and it is verified before the signup. The first refusal ends the command.
void member(driver& game, script_line& line) {
    const std::string address = line.text(), name = line.text();
    world& in = game.app().world();
    auto& online = in.service<online_services>();
    online.downloads.set_first_tmpdata();
    must_succeed(game, online.codes.send(contact_kind::email, address));
    must_succeed(game, online.codes.verify(contact_kind::email, address, code_sent_to(game, address)));
    must_succeed(game, online.accounts.Signup("email", address, "", online.host.device.device_id, name, 0));
    in.scenes().load(menu_scene);
    const auto registered = [&] {
        std::this_thread::sleep_for(1ms); // the game server answers by the wall clock
        return in.service<server_base>().connection.registered;
    };
    if (!game.wait_until(registered, 120))
        throw script_error("the game server has not let the player in");
}

// Writes the picture to the host's download folder and returns its web address. The name is fixed,
// so a later picture replaces the earlier one.
std::string serve_picture(driver& game) {
    const auto folder = game.host_folder() / "downloads";
    std::filesystem::create_directories(folder);
    // A sky over a strip of sand, so that a screenshot tells the downloaded picture from an empty frame.
    gl::snapshot poster = gl::snapshot::blank({640, 230});
    for (int y = 0; y < poster.size.y; ++y)
        for (int x = 0; x < poster.size.x; ++x) {
            // The sky's colour changes with the row. Of 230 rows, the sand takes those from 173
            // on, as 230 * 3 / 4 is 172 in whole numbers.
            const float up = float(y) / float(poster.size.y);
            const bool sand = y > poster.size.y * 3 / 4;
            const std::uint8_t pixel[] = {std::uint8_t(sand ? 214 : 70 + 150 * up),
                                          std::uint8_t(sand ? 184 : 120 + 90 * up),
                                          std::uint8_t(sand ? 120 : 200 - 40 * up)};
            std::copy(std::begin(pixel), std::end(pixel), poster.rgb.begin() + 3 * (y * poster.size.x + x));
        }
    poster.save_png(folder / "news.png");
    return game.host().address().web + web_script::downloads + "news.png";
}

// The clauses are each looked for once, so a script has to give them in this order: to, link,
// picture, revises.
void post_news(driver& game, script_line& line) {
    storage::news_item item{.subject = line.text(), .body = line.text()};
    if (line.accept("to"))
        item.addressee = line.text();
    if (line.accept("link"))
        item.link = line.text();
    if (line.accept("picture"))
        item.picture = serve_picture(game);
    if (line.accept("revises"))
        item.number = int(line.number());
    operator_desk(game.host().database()).post_news(item);
}

void form_clan(driver& game, script_line& line) {
    operator_desk desk(game.host().database());
    // The name and the word after it form the clan. Any further words are players who join it, by
    // the id that form_clan returned.
    const std::string name = line.text(), clan = desk.form_clan(name, line.text());
    while (!line.done())
        desk.join_clan(clan, line.text());
}

void ban(driver& game, script_line& line) {
    const std::string player = line.text();
    const std::string reason = line.done() ? "" : line.text();
    operator_desk(game.host().database()).ban(player, ban_scope::game, reason);
}

void give_xp(driver& game, script_line& line) {
    storage::account player = account_of(game, line.text());
    // Changes only the copy in hand until the write below. The number is added, so a negative one
    // takes xp away.
    player.xp += int(line.number());
    game.host().database().write([&](storage::transaction& t) { storage::save_account(t, player); });
}

void expect_equal(const std::string& found, const std::string& wanted) {
    if (found != wanted)
        throw script_error("it is \"" + found + "\"");
}

} // namespace

void add_account_commands(command_table& table) {
    table["player"] = [](driver& game, script_line& line) { game.switch_player(int(line.number())); };
    table["member"] = member;
    // The code arrives as a text event, as if it had been typed.
    table["type-code"] = [](driver& game, script_line& line) {
        game.feed({.type = input_event::kind::text, .text = code_sent_to(game, line.text())});
    };
    table["type-player-code"] = [](driver& game, script_line& line) {
        game.feed({.type = input_event::kind::text, .text = account_of(game, line.text()).invite_code});
    };
    table["give-xp"] = give_xp;
    table["ban"] = ban;
    table["post-news"] = post_news;
    table["form-clan"] = form_clan;
    table["expect-copied"] = [](driver& game, script_line& line) {
        expect_equal(game.app().world().service<clipboard>().text(), line.text());
    };
    table["expect-stored"] = [](driver& game, script_line& line) {
        // A statement of its own, because the key stands before the wanted value on the line, and
        // C++ leaves open the order in which a call's arguments are evaluated.
        const std::string stored = game.app().world().service<safeCalculator>().GetString(line.text(), "");
        expect_equal(stored, line.text());
    };
}

} // namespace vx::lab

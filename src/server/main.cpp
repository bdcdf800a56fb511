// vantorix-server: runs the web back end and the game server, or carries out one operator's command.
#include "server/operator_desk.h"
#include "server/server.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <iostream>

namespace {

using namespace vx;

// Blocks the calling thread for as long as the server runs. The server lives in this scope, so
// returning from the wait is what shuts it down.
void serve_until_told_to_stop(const server_config& config) {
    // Blocked before any thread starts, so that only the wait below receives them.
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    // A new thread inherits the mask of the one that starts it. A thread started before this line
    // could still take SIGINT by its default action, which would end the process without running
    // any destructor.
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

    const server running(config);
    std::cout << "Web back end: " << running.address().web << "\nGame server:  " << config.public_host << ':'
              << running.game_port() << " (UDP)\nPlayers need: " << config.address_file().string()
              << std::endl;
    // sigwait needs somewhere to put the signal's number; both signals lead to the same end, so it
    // is not looked at.
    int received = 0;
    sigwait(&stop_signals, &received);
}

// Where the parser puts the options and where the chosen job later finds them. Both sides hold
// references to it, so it must outlive the parser and the job. Commands share members such as
// player and name, which works because one run carries out at most one command.
struct arguments {
    std::string player, clan, name, reason;
    std::string scope = "game", kind = "player";
    storage::news_item news;
    bool revoke = false;
    int limit = 50;
};

using desk_job = std::function<void(operator_desk&)>;

// Parsing leaves the chosen command in `chosen`.
void add_commands(CLI::App& app, arguments& given, desk_job& chosen) {
    // The callback runs during parsing, before the config is read, so it only stores the job; main
    // runs it once the database is open. The job is captured by value, since the parameter is gone
    // by then.
    const auto command = [&](CLI::App* parent, const char* name, const char* help, desk_job job) {
        return parent->add_subcommand(name, help)->callback([&chosen, job] { chosen = job; });
    };
    // Returns the command it was given, so that these calls can be nested and followed by further
    // options.
    const auto with_player = [&](CLI::App* sub) {
        sub->add_option("player", given.player,
                        "Account id, player or support code, e-mail address or phone number")
            ->required();
        return sub;
    };
    const auto with_clan = [&](CLI::App* sub) {
        sub->add_option("clan", given.clan, "The clan's id")->required();
        return sub;
    };

    CLI::App* news = app.add_subcommand("news", "Post or remove news")->require_subcommand(1);
    CLI::App* post = command(news, "post", "Post an item and print its number",
                             [&](auto& desk) { std::cout << desk.post_news(given.news) << '\n'; });
    post->add_option("subject", given.news.subject)->required();
    post->add_option("text", given.news.body)->required();
    post->add_option("--link", given.news.link, "An address that the item's button opens");
    post->add_option("--picture", given.news.picture, "The address of a picture");
    CLI::Option* to = post->add_option("--to", given.news.addressee, "Send it to this player alone");
    // Since the two options exclude each other, a call that gives both is refused during parsing,
    // before any job is chosen.
    post->add_option("--revise", given.news.number, "Replace this item, which then shows as unread")
        ->excludes(to);
    // Fills the same number that --revise uses in the post command.
    command(news, "remove", "Remove an item", [&](auto& desk) { desk.remove_news(given.news.number); })
        ->add_option("number", given.news.number)
        ->required();

    CLI::App* clan = app.add_subcommand("clan", "Form clans and change their members")->require_subcommand(1);
    CLI::App* form =
        command(clan, "form", "Form a clan that the player owns, and print its id",
                [&](auto& desk) { std::cout << desk.form_clan(given.name, given.player) << '\n'; });
    form->add_option("name", given.name)->required();
    with_player(form);
    // The inner call adds its argument first, so the order on the command line is clan, then
    // player. Swapping the wrappers would swap the arguments.
    with_player(with_clan(command(clan, "join", "Put a player into a clan",
                                  [&](auto& desk) { desk.join_clan(given.clan, given.player); })));
    with_player(command(clan, "leave", "Take a player out of their clan",
                        [&](auto& desk) { desk.leave_clan(given.player); }));
    with_clan(command(clan, "disband", "Remove a clan", [&](auto& desk) { desk.disband_clan(given.clan); }));

    CLI::App* ban = with_player(command(&app, "ban", "Ban a player", [&](auto& desk) {
        using enum ban_scope;
        // The check on --from lets only three words through, so the last branch stands for "game"
        // alone, which is also the default.
        desk.ban(given.player,
                 given.scope == "chat"    ? chat
                 : given.scope == "voice" ? voice
                                          : game,
                 given.reason);
    }));
    ban->add_option("--from", given.scope, "What from")->check(CLI::IsMember({"game", "chat", "voice"}));
    ban->add_option("--reason", given.reason, "Shown to the player");
    with_player(
        command(&app, "pardon", "Lift a player's bans", [&](auto& desk) { desk.pardon(given.player); }));
    with_player(command(&app, "admin", "Mark a player's chat lines as an administrator's", [&](auto& desk) {
        // Without the flag, revoke is false and the mark is set; with it, the mark is taken away.
        desk.set_admin(given.player, !given.revoke);
    }))->add_flag("--revoke", given.revoke, "Take the mark away");

    CLI::App* reports =
        command(&app, "reports", "Print what players and their games have reported", [&](auto& desk) {
            using enum storage::report_kind;
            // As with the ban's scope, the last branch can only mean "player", the default.
            std::cout << desk.reports(given.kind == "chat"    ? chat
                                      : given.kind == "error" ? error
                                                              : player,
                                      given.limit);
        });
    reports->add_option("kind", given.kind)->check(CLI::IsMember({"player", "chat", "error"}));
    reports->add_option("--limit", given.limit, "How many of the newest")->check(CLI::PositiveNumber);
}

} // namespace

// Exits with 0 after serving or a finished command and with 1 when an exception ends either. Bad
// arguments and requests for help leave earlier, with the code that CLI11 chooses.
int main(int argc, char** argv) {
    CLI::App app("The Vantorix server. Without a command it serves, until SIGINT or SIGTERM.");
    // Fallthrough lets -c stand after the command's name as well as before it. Subcommands inherit
    // the setting when they are made, so it has to be set before add_commands. At most one command
    // is accepted, and none means serving.
    app.fallthrough()->require_subcommand(0, 1);
    std::string config_file;
    app.add_option("-c,--config", config_file, "The config file; see docs/running-a-server.md")
        ->required()
        ->check(CLI::ExistingFile);
    arguments given;
    desk_job job;
    add_commands(app, given, job);
    // This macro returns from main when parsing fails, so the code below can count on a config
    // file that existed at the time of the check.
    CLI11_PARSE(app, argc, argv);

    try {
        const server_config config = read_server_config(config_file);
        // An empty job means that no command's callback ran.
        if (!job) {
            serve_until_told_to_stop(config);
            return 0;
        }
        // Only for SQLite is the location a path that can be looked for; with PostgreSQL it is a
        // connection address.
        if (config.postgresql.empty() && !std::filesystem::exists(config.database_location()))
            throw std::runtime_error("there is no database yet: start the server once");
        // Declared ahead of the desk that works on it, so it is destroyed after it.
        storage::database database(config.database_location());
        operator_desk desk(database);
        job(desk);
        return 0;
    } catch (const std::exception& error) {
        // Errors go to the error stream, which keeps standard output for a command's result, such
        // as the number of a news item.
        std::cerr << "vantorix-server: " << error.what() << '\n';
        return 1;
    }
}

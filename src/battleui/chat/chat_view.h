// A chat: the newest lines, newest first. The menu and the battle differ only in how a line looks.
#pragma once

#include "engine/ui/scroll.h"
#include "protocol/lobby.h"

namespace vx {

inline constexpr char chat_not_sent[] = "ارتباط با سرور برقرار نیست؛ پیام ارسال نشد";

class chat_view final : public ui::chained<chat_view, ui::scroll> {
public:
    static constexpr std::size_t capacity = 50;
    // The game server takes 1000 bytes.
    static constexpr std::size_t longest_line = 240;

    // It adds the line's row to the list, and gives it back.
    using row_maker = std::function<ui::widget&(ui::widget& list, const strct_chat_msg& line)>;
    explicit chat_view(row_maker make_row) : make_row(std::move(make_row)) {}

    // False for a line whose time and text are held already.
    bool receive(const strct_chat_msg& line);
    // Without that check.
    void insert(const strct_chat_msg& line);
    // A row at the end, held by nothing: not counted, sorted or checked.
    void append_row(const strct_chat_msg& line);
    void clear() override;

    // Whether placing a line logs each comparison with a time that cannot be read.
    bool logs_unreadable_times = false;
    // A full list lets go of the line that came first, rather than the line of the earliest time.
    bool evicts_first_arrival = false;

    // Null when there is none.
    const strct_chat_msg* newest() const { return held.empty() ? nullptr : &held.front().line; }

private:
    struct entry {
        strct_chat_msg line;
        ui::widget* row;
        std::uint64_t arrival;
    };

    row_maker make_row;
    std::vector<entry> held;
    std::uint64_t arrivals = 0;
};

} // namespace vx

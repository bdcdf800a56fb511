// Where a clan's owner changes its name, motto and pictures. Each change is sent by itself.
#pragma once

#include "engine/ui/dialog.h"

namespace vx {

class ClanManager;

// Only while the manager holds a clan.
class clan_editor final : public ui::dialog {
public:
    explicit clan_editor(ClanManager& clans);

private:
    void add_text(const char* field, std::string caption, const std::string& value, std::size_t letters);
    void show_pictures();
    void change(const char* field, const std::string& value);

    ClanManager& clans;
    ui::widget* pictures;
};

} // namespace vx

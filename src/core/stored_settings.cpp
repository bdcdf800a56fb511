#include "core/stored_settings.h"

#include "core/content/catalogue.h"
#include "core/content/strct_all_obj.h"

namespace vx {
namespace {

// A text of the platform's own that holds nothing is absent: it leaves what the store holds.
void write(safeCalculator& store, const setting& field) {
    if (field.optional && std::get<std::string>(field.value).empty())
        return;
    std::visit([&](const auto& value) { store.set_chksum(field.key, value, false); }, field.value);
}

} // namespace

void apply_settings(safeCalculator& store, const strct_all_obj& received) {
    for (const auto& field : received.fields())
        write(store, field);
    store.set_chksum(applied_version_key, received.sv_version_setting());
}

void write_first_run_defaults(safeCalculator& store, const catalogue& content) {
    // Applied settings stay, but they may be older than an entry of the catalogue.
    const bool applied = store.HasKey(applied_version_key);
    for (const auto& field : content.settings())
        if (!applied || !store.HasKey(field.key))
            write(store, field);
    store.flush();
}

} // namespace vx

#include "core/stored_settings.h"

#include "core/content/catalogue.h"
#include "core/content/strct_all_obj.h"

namespace vx {
namespace {

void write(safeCalculator& store, const std::vector<setting>& fields) {
    for (const auto& field : fields)
        std::visit([&](const auto& value) { store.set_chksum(field.key, value, false); }, field.value);
}

} // namespace

void apply_settings(safeCalculator& store, const strct_all_obj& received) {
    write(store, received.fields());
    store.set_chksum(applied_version_key, received.sv_version_setting());
}

void write_first_run_defaults(safeCalculator& store, const catalogue& content) {
    if (store.HasKey(applied_version_key))
        return;
    write(store, content.settings());
    store.flush();
}

} // namespace vx

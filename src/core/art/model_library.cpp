/*
 * Gathers model recipes onto shelves keyed by id and builds a model from its recipe when it is
 * first asked for. The constructor does the filling, first from the recipe files and then from the
 * catalogue's entries, which can replace a file's recipe. After that the map itself no longer
 * changes, just the built model on a shelf, so lookups go without the lock and building takes it.
 */
#include "core/art/model_library.h"

#include <mutex>

#include "core/art/model_assembler.h"
#include "core/art/model_fitting.h"
#include "core/content/catalogue.h"

namespace vx {

struct model_library::shelves {
    struct shelf {
        model_recipe recipe;
        const catalogue_entry* entry = nullptr;
        // Null until get has built the model.
        model_ptr built;
    };

    model_stock stock;
    std::map<std::string, shelf, std::less<>> models;
    std::mutex building;

    void read_recipes(const std::filesystem::path& folder) {
        for (const auto& file : load_recipe_files(folder))
            for (const auto& model_class : file.items())
                for (const auto& each : model_class.items()) {
                    // A key without an underscore is its own prefix, since substr then takes all
                    // of it. The key oil_rig gives oil, which becomes common unless the stock has
                    // a faction of that code.
                    const std::string prefix = each.key().substr(0, each.key().find('_'));
                    const model_recipe recipe{each.is_table() ? each.inherit(model_class) : each,
                                              stock.has_faction(prefix) ? prefix : "common",
                                              model_class.key()};
                    if (!models.emplace(each.key(), shelf{recipe}).second)
                        each.fail("there is already a model of this name");
                }
    }

    void read_entries(const catalogue& entries) {
        for (const auto& entry : entries.entries()) {
            // An inline recipe replaces a file's recipe of the same id, or makes a new shelf. The
            // lookup below also ties an entry to a model that came from the files.
            if (const auto own = entry->data["model"]; own.is_table())
                models[entry->id].recipe = {own, entries.factions()[std::size_t(entry->faction)].code,
                                            std::string(model_class_of(*entry))};
            if (const auto found = models.find(entry->id); found != models.end())
                found->second.entry = entry.get();
        }
    }
};

model_library::model_library(const catalogue* entries, const std::filesystem::path& data)
    : held(new shelves{model_stock(data / "models")}) {
    held->read_recipes(data / "models" / "recipes");
    if (!entries)
        return;
    held->read_entries(*entries);
    // Now, or the catalogue would take an inline recipe's fields for unknown ones.
    for (const auto& entry : entries->entries())
        if (entry->data["model"].is_table())
            get(entry->id);
}

// Defined here because unique_ptr needs the complete type of shelves to delete it.
model_library::~model_library() = default;

model_ptr model_library::get(std::string_view id) const {
    const auto found = held->models.find(id);
    if (found == held->models.end())
        throw content_error("models: there is no model \"" + std::string(id) + '"');
    auto& shelf = found->second;
    // One lock serves all the models, so a second thread asking for the same one waits and then
    // finds it built. If assembling throws, built stays null and the next call tries again.
    const std::lock_guard lock(held->building);
    if (!shelf.built) {
        model made = model_assembler::assemble(found->first, shelf.recipe, held->stock);
        if (shelf.entry)
            fit_to_entry(made, *shelf.entry);
        shelf.built = std::make_shared<const model>(std::move(made));
    }
    return shelf.built;
}

bool model_library::has(std::string_view id) const {
    return held->models.contains(id);
}

std::vector<std::string> model_library::ids() const {
    std::vector<std::string> all;
    for (const auto& each : held->models)
        all.push_back(each.first);
    return all;
}

} // namespace vx

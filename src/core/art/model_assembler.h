// Builds one model by running its recipe: a shape script, or a table that names a kit, gives its
// parameters, and may add `shapes` of its own.
#pragma once

#include "core/art/model_stock.h"
#include "core/art/shape_arguments.h"

namespace vx {

struct model_recipe {
    data_node data;
    std::string faction;     // its code, or "common"
    std::string model_class; // which of the faction's lists of skins it wears
};

class model_assembler {
public:
    // Throws content_error, naming the file, the entry and the line.
    static model assemble(std::string id, const model_recipe& recipe, const model_stock& stock);

private:
    // Where a statement stands. `handed` is the block that the running kit was called with.
    struct context {
        const shape_scope& scope;
        const std::string& place;
        const std::vector<shape_statement>* handed = nullptr;
        const context* caller = nullptr;
        int depth = 0;
    };

    explicit model_assembler(const model_stock& stock) : stock(stock) {}

    void run_table(const data_node& table);
    void run_block(const std::vector<shape_statement>& block, const context& where);
    void run_copies(const shape_statement& statement, const context& where);
    void take_paint(shape_arguments& given);
    void run_verb(const shape_statement& statement, shape_arguments& given, const context& where);
    void open_part(std::string name);
    void call_kit(const shape_script& kit, const shape_statement& call, shape_arguments& given,
                  const context& where);

    const model_stock& stock;
    shape_scope globals;
    mesh_builder out;
    std::vector<skin> skins;
};

} // namespace vx

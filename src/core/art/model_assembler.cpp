/*
 * Interprets shape statements and draws them into one mesh. assemble() runs the kit that a table
 * names and then the recipe's own shapes; run_block() goes through the statements, run_copies()
 * places each repeat, and run_verb() draws, opens a part or enters another block or kit. Scopes
 * chain from inner to outer and carry the variables, while the pen in `out` holds place, paint and
 * part and is put back after each copy. Script errors come out with their place and line.
 */
#include "core/art/model_assembler.h"

#include <algorithm>

#include "core/art/shape_verbs.h"

namespace vx {
namespace {

constexpr std::size_t most_parts = 32;
constexpr int deepest_kit = 16;
// A greater number is cut down to this without an error, unlike the two limits above, which throw.
constexpr float most_copies = 256;

// A parameter whose default is in quotes takes a word; any other takes numbers.
bool takes_word(const shape_statement::option& parameter) {
    return parameter.value.starts_with('"');
}

shape_scope::value default_of(const shape_statement::option& parameter, const shape_scope& scope) {
    // Takes off the quotes, so "oak" in quotes becomes the bare word oak.
    if (takes_word(parameter))
        return {.word = parameter.value.substr(1, parameter.value.size() - 2)};
    return {scope.numbers(parameter.value)};
}

// Reads a table's field in the form its parameter takes: a word, or a list of numbers in which a
// flag or single number makes a list of one.
shape_scope::value value_of(const data_node& field, bool as_word) {
    if (as_word)
        return {.word = field.text()};
    if (!field.is_list())
        return {{field.is_flag() ? float(field.flag()) : field.number()}};
    shape_scope::value list;
    for (const auto& each : field.items())
        list.numbers.push_back(each.number());
    return list;
}

} // namespace

model model_assembler::assemble(std::string id, const model_recipe& recipe, const model_stock& stock) {
    model_assembler assembler(stock);
    // Kits start from globals and not from their caller's scope, so what is set here reaches every
    // kit.
    assembler.globals.set("faction", {.word = recipe.faction});
    // The default skins, which a `skins` statement in the recipe or a kit replaces.
    assembler.skins = stock.skins(recipe.faction, recipe.model_class);
    assembler.out.pen.brush.paint = paint::primary;

    if (recipe.data.is_table())
        assembler.run_table(recipe.data);
    const auto script = shape_script::parse(recipe.data.is_table() ? recipe.data["shapes"] : recipe.data);
    assembler.run_block(script.statements, {assembler.globals, script.place});
    // Has to wait until the kit and the shapes have run, as they are what reads the fields; a
    // misspelt parameter is left over and refused here.
    recipe.data.reject_unread();

    model made = assembler.out.finish(std::move(id));
    if (made.mesh.indices.empty())
        recipe.data.fail("draws nothing");
    made.skins = std::move(assembler.skins);
    return made;
}

void model_assembler::run_table(const data_node& table) {
    if (!table["kit"])
        return;
    const auto* kit = stock.kit(table["kit"].text());
    if (!kit)
        table["kit"].fail("there is no such kit");
    shape_scope scope(&globals);
    // Parameters are set in their order, so a default may use those before it but not those after.
    for (const auto& parameter : kit->parameters) {
        const auto field = table[parameter.name];
        scope.set(parameter.name,
                  field ? value_of(field, takes_word(parameter)) : default_of(parameter, scope));
    }
    try {
        run_block(kit->statements, {scope, kit->place});
    } catch (const content_error& error) {
        // The caught message names a place in the kit; failing through the table adds the entry
        // that called it.
        table.fail(error.what());
    }
}

void model_assembler::run_block(const std::vector<shape_statement>& block, const context& where) {
    // A `let` lasts to the end of its block. Since `inside` refers to this scope, the statements
    // after the `let` see the new value.
    shape_scope scope(&where.scope);
    const context inside{scope, where.place, where.handed, where.caller, where.depth};
    for (const auto& statement : block) {
        try {
            if (statement.verb != "let")
                run_copies(statement, inside);
            else
                for (const auto& each : statement.options)
                    scope.set(each.name, {scope.numbers(each.value)});
        } catch (const shape_error& error) {
            throw content_error(where.place + ": line " + std::to_string(statement.line) + ": " +
                                error.what());
        }
    }
}

// Places each copy that `times`, `ring`, `around` and `mirror` ask for.
void model_assembler::run_copies(const shape_statement& statement, const context& where) {
    const auto* ring = statement.find("ring");
    const auto* around = statement.find("around");
    // When several are given, ring goes before around, and around before times. A count below 1
    // draws nothing.
    const auto* times = ring ? ring : around ? around : statement.find("times");
    const int copies = times ? int(std::min(where.scope.number(*times), most_copies)) : 1;
    const bool mirrored = std::ranges::count(statement.words, "mirror") > 0;
    // Every copy starts from this pen, so its moves, paint and part don't leak into the next copy
    // or statement.
    const auto before = out.pen;

    for (int copy = 0; copy < copies; ++copy)
        for (int side = 0; side <= mirrored; ++side) {
            shape_scope scope(&where.scope);
            if (times)
                scope.set("i", {{float(copy)}});
            shape_arguments given(statement, scope);
            // Worked out for each copy, so it may use `i` to leave some out. The pen is still
            // untouched here and needs no restoring.
            if (given.number("if", 1) == 0)
                continue;
            // These were handled above; asking for them here keeps reject_rest() from refusing
            // them as unknown.
            given.flag("mirror");
            given.option(ring ? "ring" : around ? "around" : "times");

            // Six copies stand 60 degrees apart, so copy 2 is at 120.
            const float angle = 360.f * float(copy) / float(copies);
            out.pen.move({}, {side ? -1 : 1, 1, 1});
            out.pen.move({.rotation = euler(0, ring ? angle : 0, around ? angle : 0)});
            // A step of 2 puts three copies at 0, 2 and 4, while a spread of 2 centres them at -2,
            // 0 and 2.
            const vec3 at = given.vector3("at", {}) + given.vector3("step", {}) * float(copy) +
                            given.vector3("spread", {}) * (float(copy) - float(copies - 1) / 2);
            const vec3 turn = given.vector3("turn", {});
            out.pen.move({at, euler(turn.x, turn.y, turn.z)}, given.vector3("scale", vec3(1)));
            // Loose and flat are passed down to nested statements, which can add to them but not
            // undo them.
            out.pen.solid &= !given.flag("loose");
            out.pen.faceted |= given.flag("flat");

            run_verb(statement, given, {scope, where.place, where.handed, where.caller, where.depth});
            given.reject_rest();
            out.pen = before;
        }
}

// Takes paint names out of the words, so that they don't reach a shape or kit as arguments. A
// variable of the same name wins and stays, and of several paints the last one holds.
void model_assembler::take_paint(shape_arguments& given) {
    std::erase_if(given.words, [&](const std::string& word) {
        const auto found = given.scope.find(word) ? std::nullopt : stock.paint(word);
        if (found)
            out.pen.brush = *found;
        return found.has_value();
    });
}

void model_assembler::run_verb(const shape_statement& statement, shape_arguments& given,
                               const context& where) {
    const std::string verb = where.scope.word(statement.verb);
    // Comes before take_paint(), which would swallow a skin that shares its name with a paint. At
    // least one name is needed, as the loop asks for a word before it tests.
    if (verb == "skins") {
        skins.clear();
        do {
            const std::string name = given.next_word();
            const auto found = stock.skin(name);
            if (!found)
                throw shape_error("there is no skin " + name);
            skins.push_back(*found);
        } while (!given.words.empty());
        return;
    }

    take_paint(given);
    // Shapes and the words group, part and children are tried before kits, so a kit with one of
    // those names is never reached.
    if (const auto draw = find_shape_verb(verb)) {
        if (!statement.block.empty())
            throw shape_error(verb + " takes no block");
        draw(out, given);
    } else if (verb == "group" || verb == "part") {
        if (verb == "part")
            open_part(given.next_word());
        run_block(statement.block, where);
    } else if (verb == "children") {
        // The block runs in the context of the call, so it sees the caller's variables and not the
        // kit's, though the pen is where the kit has moved it. Without a block nothing is drawn.
        if (where.handed)
            run_block(*where.handed, *where.caller);
    } else if (const auto* kit = stock.kit(verb)) {
        call_kit(*kit, statement, given, where);
    } else {
        throw shape_error("there is no shape or kit named " + verb);
    }
}

// "wheel+" takes the next free number, and a name that exists goes on with that part.
void model_assembler::open_part(std::string name) {
    if (name.ends_with('+')) {
        name.pop_back();
        // With wheel0 and wheel1 present, "wheel+" opens wheel2.
        int number = 0;
        while (out.so_far().find_part(name + std::to_string(number)) >= 0)
            ++number;
        name += std::to_string(number);
    }
    const int existing = out.so_far().find_part(name);
    // The limit stops new parts; going on with an existing one is still allowed.
    if (existing < 0 && out.so_far().parts.size() == most_parts)
        throw shape_error("the model has too many parts");
    out.pen.part = existing >= 0 ? existing : out.add_part(std::move(name));
}

void model_assembler::call_kit(const shape_script& kit, const shape_statement& call, shape_arguments& given,
                               const context& where) {
    // Depth grows by one with each kit inside another, so kits that call themselves end in this
    // error instead of using up the stack.
    if (where.depth == deepest_kit)
        throw shape_error("its kits call one another in a circle");
    shape_scope scope(&globals);
    for (const auto& parameter : kit.parameters) {
        // A named option goes first, then the next free word, then the default. For parameters a,
        // b and c, a call with b=2 and the word 5 gives a 5, b 2 and c its default. Arguments are
        // worked out in the caller's scope, defaults in the kit's.
        const auto* named = given.option(parameter.name);
        if (!named && given.words.empty()) {
            scope.set(parameter.name, default_of(parameter, scope));
            continue;
        }
        const std::string text = named ? *named : given.next_word();
        scope.set(parameter.name, takes_word(parameter) ? shape_scope::value{.word = where.scope.word(text)}
                                                        : shape_scope::value{where.scope.numbers(text)});
    }
    run_block(kit.statements, {scope, kit.place, &call.block, &where, where.depth + 1});
}

} // namespace vx

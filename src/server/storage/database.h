// The server's database, SQLite or PostgreSQL, behind one small interface. Values reach SQL only as bound
// parameters: a statement's text has to be a constant.
#pragma once

#include <charconv>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <variant>
#include <vector>

namespace soci {
class session;
}

namespace vx::storage {

// Seconds since 1970, UTC.
using timestamp = std::int64_t;

// A statement with one "?" for each parameter.
struct sql {
    consteval sql(const char* text) : text(text) {}
    const char* text;
};

class transaction {
public:
    explicit transaction(soci::session& session) : session(session) {}

    // Gives the number of rows changed.
    template <class... Parameters>
    std::int64_t execute(sql statement, const Parameters&... parameters) {
        return run(statement, {to_parameter(parameters)...}, 0).changed;
    }

    template <class... Columns, class... Parameters>
    std::vector<std::tuple<Columns...>> rows(sql query, const Parameters&... parameters) {
        std::vector<std::tuple<Columns...>> found;
        auto cells = run(query, {to_parameter(parameters)...}, sizeof...(Columns)).cells;
        for (auto cell = cells.begin(); cell != cells.end();)
            found.push_back(std::tuple<Columns...>{from_cell<Columns>(std::move(*cell++))...});
        return found;
    }

    // Rows as aggregates whose fields are in the order of the columns.
    template <class Record, class... Columns, class... Parameters>
    std::vector<Record> records(sql query, const Parameters&... parameters) {
        std::vector<Record> found;
        auto cells = run(query, {to_parameter(parameters)...}, sizeof...(Columns)).cells;
        for (auto cell = cells.begin(); cell != cells.end();)
            found.push_back(Record{from_cell<Columns>(std::move(*cell++))...});
        return found;
    }

    template <class Column, class... Parameters>
    std::vector<Column> column(sql query, const Parameters&... parameters) {
        return records<Column, Column>(query, parameters...);
    }

    // The first row's only column.
    template <class Column, class... Parameters>
    std::optional<Column> value(sql query, const Parameters&... parameters) {
        auto cells = run(query, {to_parameter(parameters)...}, 1).cells;
        return cells.empty() ? std::nullopt : std::optional(from_cell<Column>(std::move(cells.front())));
    }

    template <class... Parameters>
    bool exists(sql query, const Parameters&... parameters) {
        return value<std::string>(query, parameters...).has_value();
    }

private:
    using parameter = std::variant<long long, std::string>;
    struct result {
        std::vector<std::string> cells; // row after row
        std::int64_t changed = 0;
    };

    template <class T>
    static parameter to_parameter(const T& value) {
        if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
            return static_cast<long long>(value);
        else
            return std::string(value);
    }

    template <class T>
    static T from_cell(std::string cell) {
        if constexpr (std::is_same_v<T, std::string>) {
            return cell;
        } else {
            std::int64_t number = 0;
            std::from_chars(cell.data(), cell.data() + cell.size(), number);
            return static_cast<T>(number);
        }
    }

    result run(sql statement, std::vector<parameter> parameters, std::size_t columns);

    soci::session& session;
};

template <class Record>
std::optional<Record> first(std::vector<Record> records) {
    return records.empty() ? std::nullopt : std::optional(std::move(records.front()));
}

// Safe to use from any thread. Failures are thrown, and undo the transaction.
class database {
public:
    // A "postgresql://" address, or the path of an SQLite file. Brings the schema up to date.
    explicit database(std::string location);
    ~database();

    // Writers take turns, also across servers, so a check and the change that follows from it cannot be
    // parted. What `work` changed is on disk when this returns.
    template <class Work>
    auto write(Work&& work) {
        return with_result(true, work);
    }

    template <class Work>
    auto read(Work&& work) {
        return with_result(false, work);
    }

private:
    template <class Work>
    auto with_result(bool writes, Work& work) {
        using result_type = std::invoke_result_t<Work&, transaction&>;
        if constexpr (std::is_void_v<result_type>) {
            transact(writes, work);
        } else {
            std::optional<result_type> result;
            transact(writes, [&](transaction& t) { result.emplace(work(t)); });
            return std::move(*result);
        }
    }

    void transact(bool writes, const std::function<void(transaction&)>& work);
    std::unique_ptr<soci::session> begin(bool writes);
    std::unique_ptr<soci::session> connect() const;

    const std::string location;
    const bool postgresql;
    std::mutex writer;
    std::mutex pool;
    std::vector<std::unique_ptr<soci::session>> idle;
};

} // namespace vx::storage

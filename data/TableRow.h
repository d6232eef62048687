#pragma once

#include "data/DataError.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// The record under `key` in a loaded table ("Data/MachineInfo"). A missing key means the tables and the
// save or the game disagree, so it stops with a DataError naming the table and the key.
template <class Map>
const typename Map::mapped_type& TableRow(const Map& table, const typename Map::key_type& key,
                                          std::string_view tableName) {
    const auto row = table.find(key);
    if (row == table.end()) {
        std::string shown;
        if constexpr (std::is_same_v<typename Map::key_type, std::string>)
            shown = "\"" + key + "\"";
        else
            shown = std::to_string(key);
        throw DataError(std::string(tableName) + ": no row " + shown);
    }
    return row->second;
}

// Entry `index` (from 0) of a list cell; `where` names the cell ("Data/GeniusInfo row 3: price"). An
// index past the end stops with a DataError instead of reading another entry.
template <class T> T ListEntry(const std::vector<T>& list, std::int32_t index, std::string_view where) {
    if (index < 0 || index >= static_cast<std::int32_t>(list.size()))
        throw DataError(std::string(where) + ": no entry " + std::to_string(index + 1) + " (the list has " +
                        std::to_string(list.size()) + ")");
    return list[static_cast<std::size_t>(index)];
}

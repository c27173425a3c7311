#pragma once
// Shapes shared by the table parser and the records.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/OrderedMap.h"

// One row: field name → cell text.
using RowMap = std::unordered_map<std::string, std::string>;
// The first pass's result: each row under its first cell, in file order.
using TableInfo = engine::OrderedMap<std::string, RowMap>;
// A record type's loaded rows by key, in file order.
template <typename K, typename T>
using RefTable = engine::OrderedMap<K, std::shared_ptr<T>>;

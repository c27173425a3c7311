#pragma once
// Shapes shared by the table parser and the records.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/OrderedMap.h"

// One row: field name → cell text.
using RowMap = std::unordered_map<std::string, std::string>;

// Where a table's rows stand in its file, for messages: lines as an editor counts them, byte
// columns from 1.
struct TableSource {
    std::string file;            // the file's name in messages ("refdata/prop.tsv"), else the table's
    int fieldLine = 0;           // the line of the field names; 0 when there was none
    int fieldLineEnd = 1;        // the column just after the field names
    std::vector<std::string> fields;
    struct Row {
        int line = 0;
        std::vector<int> columns;  // where each field's cell starts
    };
    std::vector<Row> rows;  // one per row kept, in file order
};

// The first pass's result: each row under its first cell, in file order, and where they stand.
struct TableInfo : engine::OrderedMap<std::string, RowMap> {
    TableSource source;
};

// A record type's loaded rows by key, in file order.
template <typename K, typename T>
using RefTable = engine::OrderedMap<K, std::shared_ptr<T>>;

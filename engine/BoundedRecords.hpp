#pragma once
// Records kept for a scripted run to read (sounds played, log lines) are bounded, so that
// hours of play do not grow memory: past the limit the oldest quarter is dropped at once,
// which keeps appending cheap.
#include <cstddef>
#include <vector>

namespace engine {

inline constexpr std::size_t mostKeptRecords = 20000;

template <class Record> void appendBounded(std::vector<Record>& records, Record record) {
    if (records.size() >= mostKeptRecords) {
        records.erase(records.begin(), records.begin() + mostKeptRecords / 4);
    }
    records.push_back(std::move(record));
}

} // namespace engine

#pragma once
/// A dictionary the record serialiser can store: kept as two parallel lists, `keys` and
/// `values`, refilled before writing and turned back into pairs after reading.
#include <fmt/format.h>
#include <algorithm>

#include <map>
#include <vector>

#include "engine/scene/log.hpp"
#include "engine/storage/records.hpp"

template <class K, class V>
class SerializableDictonary : public std::map<K, V> {
public:
    std::vector<K> keys;
    std::vector<V> values;

    /// Refills both lists with the pairs, in the dictionary's order.
    void OnBeforeSerialize() {
        keys.clear();
        values.clear();
        for (const auto& [k, v] : *this) {
            keys.push_back(k);
            values.push_back(v);
        }
    }
    /// Rebuilds the pairs from equal positions. Lists of unequal length are logged, and the pairs
    /// that both lists hold are kept.
    void OnAfterDeserialize() {
        this->clear();
        if (keys.size() != values.size())
            engine::logError(
                "Tried to deserialize a SerializeableDictionary, but the amount of keys ({}) does not match "
                "the "
                "number of value ({}) which indicates thay something went wrong",
                keys.size(), values.size());
        const std::size_t n = std::min(keys.size(), values.size());
        for (std::size_t i = 0; i < n; ++i) this->insert_or_assign(keys[i], values[i]);
    }

    /// Stores the two lists (keys and values must be records themselves).
    void fields(engine::Fields& f) requires engine::Record<K> && engine::Record<V> {
        if (!f.reading()) OnBeforeSerialize();
        f.field("keys", keys);
        f.field("values", values);
        if (f.reading()) OnAfterDeserialize();
    }
};

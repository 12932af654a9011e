// A hash map that can be stored with its component although the file format has no maps:
// before storing it copies its pairs into two plain lists, keys and values, and after
// loading it rebuilds itself from them.
//
// The notifications reach components, not the values inside them: a component that holds
// a dictionary passes its own OnBeforeSerialize and OnAfterDeserialize on to it, and
// reflects it like any struct field.
#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace serialized_dictionary_detail {

template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<engine::Handle<T>> : std::true_type {};

// Objects compare by identity, which outlives them: a key whose object has been
// destroyed still finds (and removes) its own pair, and matches no other key.
template <class K>
struct KeyHash {
    std::size_t operator()(const K& key) const {
        if constexpr (IsHandle<K>::value)
            return std::hash<const void*>{}(key.GetIdentity());
        else
            return std::hash<K>{}(key);
    }
};

template <class K>
struct KeyEqual {
    bool operator()(const K& a, const K& b) const {
        if constexpr (IsHandle<K>::value)
            return a.GetIdentity() == b.GetIdentity();
        else
            return a == b;
    }
};

}  // namespace serialized_dictionary_detail

template <class TKey, class TValue>
class SerializedDictionary
    : public std::unordered_map<TKey, TValue, serialized_dictionary_detail::KeyHash<TKey>,
                                serialized_dictionary_detail::KeyEqual<TKey>> {
public:
    using Map = std::unordered_map<TKey, TValue, serialized_dictionary_detail::KeyHash<TKey>,
                                   serialized_dictionary_detail::KeyEqual<TKey>>;

    // The stored mirror of the map, index for index; only valid from a storing until the
    // next change of the map.
    std::vector<TKey> keyData;
    std::vector<TValue> valueData;

    // Rebuilds both lists from the map, in its enumeration order.
    void OnBeforeSerialize() {
        keyData.clear();
        valueData.clear();
        for (const auto& [key, value] : static_cast<const Map&>(*this)) {
            keyData.push_back(key);
            valueData.push_back(value);
        }
    }

    // Rebuilds the map from the lists, up to the shorter one; of a repeated key the later
    // pair wins. The lists are left as loaded.
    void OnAfterDeserialize() {
        Map::clear();
        const std::size_t n = keyData.size() < valueData.size() ? keyData.size() : valueData.size();
        for (std::size_t i = 0; i < n; ++i) {
            // A key whose object is gone (or was never there) cannot be a key: drop the pair.
            if constexpr (serialized_dictionary_detail::IsHandle<TKey>::value) {
                if (!keyData[i]) continue;
            }
            Map::insert_or_assign(keyData[i], valueData[i]);
        }
    }

    // Not comparable as a whole: handle keys compare by identity, which the map's own
    // comparison cannot do. Reflection then treats it as a struct of its two lists.
    bool operator==(const SerializedDictionary&) const = delete;

    template <class S>
    static void Reflect(engine::StructBuilder<S>& s) {
        s.Field("keyData", &SerializedDictionary::keyData).Field("valueData", &SerializedDictionary::valueData);
    }

protected:
    // Only the named forms below are made.
    SerializedDictionary() = default;
};

// The one way JSON text from outside the program (assets, the save file) is parsed: no
// exception of the JSON library gets out, whatever the text holds (a number too large for
// a double, nesting without end, bytes that are not UTF-8).
#pragma once

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Deeper nesting is refused: the readers of scenes and prefabs walk it recursively.
inline constexpr int kJsonDepthLimit = 256;

// A character iterator that publishes how far the parser has read, so that a fault the
// library reports without a position (a number out of range) still gets one, and a
// walk over the parse events knows where each one is.
struct JsonReadingIterator {
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    const char* at = nullptr;
    const char** published = nullptr;

    reference operator*() const { return *at; }
    JsonReadingIterator& operator++() {
        ++at;
        *published = at;
        return *this;
    }
    JsonReadingIterator operator++(int) {
        JsonReadingIterator old = *this;
        ++*this;
        return old;
    }
    bool operator==(const JsonReadingIterator& o) const { return at == o.at; }
    bool operator!=(const JsonReadingIterator& o) const { return at != o.at; }
};

// Parses `text` into `out`. False with "name:line:column: what was wrong" on a fault.
template <class Json>
bool ParseJson(std::string_view text, const std::string& name, Json& out, std::string& error);

extern template bool ParseJson(std::string_view, const std::string&, nlohmann::json&, std::string&);
extern template bool ParseJson(std::string_view, const std::string&, nlohmann::ordered_json&, std::string&);

// True when a number read from a file rounds to a finite float: beyond that the
// conversion is undefined.
inline bool FitsFloat(double d) {
    return d > -0x1.ffffffp+127 && d < 0x1.ffffffp+127;
}

// "line:column" (both from 1) of a byte offset in `text`.
std::string LineColumn(std::string_view text, std::size_t offset);

}  // namespace engine

// A mutator for the JSON targets: half of the time it leaves the bytes to libFuzzer, the
// other half it parses the input and puts a value from the edges of what a file may hold
// (a number beyond a double or a float, an int beyond 32 bits, an empty list, a path out
// of the folder...) in place of one value, so that the readers see values, not only
// broken syntax. Byte-level mutation alone rarely turns a valid number into such a one.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/core/json_text.h"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace {

using Json = nlohmann::ordered_json;

const char* const kEdges[] = {
    "1e400", "-1e400", "1e39", "-1e39", "1e-50", "2147483647", "2147483648", "-2147483649", "4294967296",
    "18446744073709551616", "-0.0", "0", "-1", "0.5", "null", "true", "\"\"", "[]", "{}", "[[[[[[[[]]]]]]]]",
    "\"Infinity\"", "\"-Infinity\"", "\"NaN\"", "\"../outside.json\"", "\"/etc/passwd\"", "\"\\u0000\"",
    "{\"ref\": \"\"}", "{\"prefab\": \"\"}", "{\"asset\": \"\"}", "[0, 0]", "[0, 0, 0, 0, 0]"};

void Collect(Json& j, std::vector<Json*>& out) {
    out.push_back(&j);
    if (j.is_object() || j.is_array())
        for (auto& child : j) Collect(child, out);
}

}  // namespace

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed) {
    std::minstd_rand random(seed);
    Json doc;
    std::string error;
    if (random() % 2 == 0 || !engine::ParseJson(std::string_view(reinterpret_cast<char*>(data), size), "", doc, error))
        return LLVMFuzzerMutate(data, size, maxSize);
    std::vector<Json*> values;
    Collect(doc, values);
    const std::string mark = "\x01mutated\x01";
    *values[random() % values.size()] = mark;
    std::string text = doc.dump();
    const std::string written = Json(mark).dump();
    text.replace(text.find(written), written.size(), kEdges[random() % std::size(kEdges)]);
    if (text.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
    std::memcpy(data, text.data(), text.size());
    return text.size();
}

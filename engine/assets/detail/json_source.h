// A parsed asset file and the means to say where in it a value sits. The parser keeps no
// positions in its tree, so a fault's line and column are found by scanning the text
// again, only when there is a fault to report.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::assets_detail {

// Objects keep the file's key order, so that a saved file reads as it was written.
using Json = nlohmann::ordered_json;

struct SourceFile {
    std::string path;  // as shown in messages: relative to the assets folder
    std::string text;
    Json doc;
};

// A load fault; the message already holds the file, the position and what was expected.
class LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses `text`; a syntax error throws "path:line:column: not valid JSON: ...".
void Parse(SourceFile& file);

// "path:line:column" of the value (or key) at `pointer`, a JSON pointer such as
// "/objects/0/name"; "path" alone when the pointer is not in the text.
std::string Locate(const SourceFile& file, const std::string& pointer);

// Tracks where the reader is inside a file, to name it in a fault.
class Cursor {
public:
    Cursor(const SourceFile& file, std::string pointer = {}) : m_File(&file), m_Pointer(std::move(pointer)) {}

    const SourceFile& File() const { return *m_File; }
    const std::string& Pointer() const { return m_Pointer; }

    // Steps into a key or an index for the life of the returned guard.
    class Step {
    public:
        Step(Cursor& c, std::string_view key);
        Step(Cursor& c, std::size_t index);
        ~Step() { m_Cursor.m_Pointer.resize(m_Size); }
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        Cursor& m_Cursor;
        std::size_t m_Size;
    };

    [[noreturn]] void Fail(const std::string& what) const;

private:
    const SourceFile* m_File;
    std::string m_Pointer;
};

// "a string (\"fast\")", "an array", ... for "expected X, got Y" messages.
std::string Describe(const Json& j);

}  // namespace engine::assets_detail

/*
 * Parses asset text and, when a fault must be reported, turns a JSON pointer back into a line and
 * column. A Cursor carries the pointer while a reader walks the tree, and its Step guards lengthen
 * and shorten it. On Fail, Locate replays the text through the parser with a handler that rebuilds
 * the same pointers and stops at the wanted one. Both sides must therefore escape keys alike,
 * since pointers are compared as plain text.
 */
#include "engine/assets/detail/json_source.h"

#include "engine/core/json_text.h"

#include <cstddef>
#include <iterator>
#include <vector>

namespace engine::assets_detail {

namespace {

// Walks the parse events keeping the JSON pointer of the current value; stops at the
// wanted pointer and notes where its text starts.
class PointerFinder {
public:
    // The text, the wanted pointer and the readTo variable are held by reference or address and
    // must outlive the finder. The reading iterators move *readTo forward as the parser consumes
    // characters.
    PointerFinder(const std::string& text, const std::string& wanted, const char** readTo)
        : m_Text(text), m_Wanted(wanted), m_ReadTo(readTo), m_Previous(text.data()) {}

    bool Found() const { return m_Found; }
    std::size_t Offset() const { return m_Offset; }

    bool null() { return Value(); }
    bool boolean(bool) { return Value(); }
    bool number_integer(std::int64_t) { return Value(); }
    bool number_unsigned(std::uint64_t) { return Value(); }
    bool number_float(double, const std::string&) { return Value(); }
    bool string(std::string&) { return Value(); }
    bool binary(Json::binary_t&) { return Value(); }
    bool start_object(std::size_t) {
        // A container keeps its path after this, because the paths of its children are built on
        // it; End cuts it back.
        if (!Value(false)) return false;
        m_Frames.push_back({false, 0, m_Path.size()});
        return true;
    }
    bool start_array(std::size_t) {
        if (!Value(false)) return false;
        m_Frames.push_back({true, 0, m_Path.size()});
        return true;
    }
    bool end_object() { return End(); }
    bool end_array() { return End(); }
    // For "/objects/0/name", the key "objects" gives "/objects" (8 characters), the first element
    // gives "/objects/0" (10), and the key "name" then completes the match. Each frame remembers
    // its container's length, so a new key replaces the one before it.
    bool key(std::string& k) {
        Frame& f = m_Frames.back();
        m_Path.resize(f.pathSize);
        m_Path += '/';
        for (char c : k) {
            if (c == '~') m_Path += "~0";
            else if (c == '/') m_Path += "~1";
            else m_Path += c;
        }
        // A fault about a field points at its key.
        if (m_Path == m_Wanted) return Hit();
        m_Previous = *m_ReadTo;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

private:
    struct Frame {
        bool isArray;
        std::size_t index;
        std::size_t pathSize;
    };

    // A value starts after the previous token, past blanks and separators.
    bool Hit() {
        const char* p = m_Previous;
        const char* end = m_Text.data() + m_Text.size();
        while (p < end && (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n' || *p == ',' || *p == ':')) ++p;
        m_Offset = static_cast<std::size_t>(p - m_Text.data());
        m_Found = true;
        // False makes the parser stop, so the rest of the text is not scanned.
        return false;
    }
    // Runs before a value is accepted. In a list it first builds the element's path from the
    // running index; in an object, key() has already done so.
    bool Value(bool complete = true) {
        if (!m_Frames.empty() && m_Frames.back().isArray) {
            Frame& f = m_Frames.back();
            m_Path.resize(f.pathSize);
            m_Path += '/';
            m_Path += std::to_string(f.index++);
        }
        if (m_Path == m_Wanted) return Hit();
        // Moved on only after a mismatch: Hit needs the end of the token before the value, not of
        // the value itself.
        m_Previous = *m_ReadTo;
        if (complete) Pop();
        return true;
    }
    bool End() {
        // The frame goes first, so that Pop cuts the path back to the enclosing container and not
        // to the one just closed.
        m_Frames.pop_back();
        m_Previous = *m_ReadTo;
        Pop();
        return true;
    }
    // After a value, the pointer goes back to its container's.
    void Pop() {
        if (!m_Frames.empty()) m_Path.resize(m_Frames.back().pathSize);
    }

    const std::string& m_Text;
    const std::string& m_Wanted;
    const char** m_ReadTo;
    const char* m_Previous;
    std::string m_Path;
    std::vector<Frame> m_Frames;
    bool m_Found = false;
    std::size_t m_Offset = 0;
};

}  // namespace

void Parse(SourceFile& file) {
    std::string error;
    if (!ParseJson(file.text, file.path, file.doc, error)) throw LoadError(error);
}

std::string Locate(const SourceFile& file, const std::string& pointer) {
    // An empty pointer means the whole document, so no scan is needed.
    if (pointer.empty()) return file.path + ":1:1";
    const char* readTo = file.text.data();
    PointerFinder finder(file.text, pointer, &readTo);
    JsonReadingIterator first{file.text.data(), &readTo};
    JsonReadingIterator last{file.text.data() + file.text.size(), &readTo};
    // The result is ignored because stopping at a match also counts as failure; Found tells the
    // two apart.
    Json::sax_parse(first, last, &finder, nlohmann::detail::input_format_t::json, false);
    if (!finder.Found()) return file.path;
    return file.path + ":" + LineColumn(file.text, finder.Offset());
}

// The old length is stored before anything is added, and the destructor cuts back to it, so nested
// steps must end in reverse order. The key "a/b" is added as "/a~1b"; unescaped, it would read as
// two steps.
Cursor::Step::Step(Cursor& c, std::string_view key) : m_Cursor(c), m_Size(c.m_Pointer.size()) {
    c.m_Pointer += '/';
    if (key.find_first_of("~/") == std::string_view::npos) {
        c.m_Pointer += key;
        return;
    }
    for (char ch : key) {
        if (ch == '~') c.m_Pointer += "~0";
        else if (ch == '/') c.m_Pointer += "~1";
        else c.m_Pointer += ch;
    }
}

Cursor::Step::Step(Cursor& c, std::size_t index) : m_Cursor(c), m_Size(c.m_Pointer.size()) {
    c.m_Pointer += '/';
    c.m_Pointer += std::to_string(index);
}

// The pointer is added to the message as well as the line, except at the document's root, where it
// is empty.
void Cursor::Fail(const std::string& what) const {
    std::string where = Locate(*m_File, m_Pointer);
    throw LoadError(where + ": " + what + (m_Pointer.empty() ? "" : " [at " + m_Pointer + "]"));
}

std::string Describe(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return j.get<bool>() ? "true" : "false";
        case Json::value_t::string: {
            std::string s = j.get<std::string>();
            // Long strings are cut to 40 bytes to keep the message on a readable line.
            if (s.size() > 40) s = s.substr(0, 40) + "...";
            return "the string \"" + s + "\"";
        }
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: return "the number " + j.dump();
        case Json::value_t::array: return "a list";
        case Json::value_t::object: return "an object";
        default: return "a value of another kind";
    }
}

}  // namespace engine::assets_detail

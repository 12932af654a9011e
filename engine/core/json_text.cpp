#include "engine/core/json_text.h"

namespace engine {

namespace {

// What the library says, without its "[json.exception...] parse error at line 3,
// column 5: " preamble (the position is given our own way).
std::string Reason(const std::string& what) {
    std::string out = what;
    if (const auto close = out.find("] "); out.rfind("[json.exception", 0) == 0 && close != std::string::npos)
        out = out.substr(close + 2);
    if (out.rfind("parse error", 0) == 0)
        if (const auto colon = out.find(": "); colon != std::string::npos) out = out.substr(colon + 2);
    return out;
}

}  // namespace

std::string LineColumn(std::string_view text, std::size_t offset) {
    if (offset > text.size()) offset = text.size();
    std::size_t line = 1, lineStart = 0;
    for (std::size_t i = 0; i < offset; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    return std::to_string(line) + ":" + std::to_string(offset - lineStart + 1);
}

namespace {

// Builds the document as the library's own parser does, but is told of a fault instead
// of having it thrown, and stops at nesting too deep for the readers.
template <class Json>
class GuardedBuilder {
public:
    using Dom = nlohmann::detail::json_sax_dom_parser<Json>;
    using number_integer_t = typename Json::number_integer_t;
    using number_unsigned_t = typename Json::number_unsigned_t;
    using number_float_t = typename Json::number_float_t;
    using string_t = typename Json::string_t;
    using binary_t = typename Json::binary_t;

    explicit GuardedBuilder(Json& out) : m_Dom(out, false) {}

    bool null() { return m_Dom.null(); }
    bool boolean(bool v) { return m_Dom.boolean(v); }
    bool number_integer(number_integer_t v) { return m_Dom.number_integer(v); }
    bool number_unsigned(number_unsigned_t v) { return m_Dom.number_unsigned(v); }
    bool number_float(number_float_t v, const string_t& s) { return m_Dom.number_float(v, s); }
    bool string(string_t& v) { return m_Dom.string(v); }
    bool binary(binary_t& v) { return m_Dom.binary(v); }
    bool start_object(std::size_t n) { return Deeper() && m_Dom.start_object(n); }
    bool key(string_t& k) { return m_Dom.key(k); }
    bool end_object() {
        --m_Depth;
        return m_Dom.end_object();
    }
    bool start_array(std::size_t n) { return Deeper() && m_Dom.start_array(n); }
    bool end_array() {
        --m_Depth;
        return m_Dom.end_array();
    }
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e) {
        // A syntax error is placed where the text went wrong; a number out of range at
        // its first digit.
        const bool isSyntax = dynamic_cast<const nlohmann::detail::parse_error*>(&e) != nullptr;
        m_Offset = isSyntax ? (position > 0 ? position - 1 : 0) : (position > token.size() ? position - token.size() : 0);
        m_What = "not valid JSON: " + Reason(e.what());
        return false;
    }

    bool IsTooDeep() const { return m_IsTooDeep; }
    std::size_t Offset() const { return m_Offset; }
    const std::string& What() const { return m_What; }

private:
    bool Deeper() {
        if (++m_Depth <= kJsonDepthLimit) return true;
        m_IsTooDeep = true;
        return false;
    }

    Dom m_Dom;
    int m_Depth = 0;
    bool m_IsTooDeep = false;
    std::size_t m_Offset = 0;
    std::string m_What;
};

}  // namespace

template <class Json>
bool ParseJson(std::string_view text, const std::string& name, Json& out, std::string& error) {
    const char* readTo = text.data();
    JsonReadingIterator first{text.data(), &readTo};
    JsonReadingIterator last{text.data() + text.size(), &readTo};
    GuardedBuilder<Json> builder(out);
    std::size_t offset = 0;
    std::string what;
    try {
        if (Json::sax_parse(first, last, &builder)) return true;
        if (builder.IsTooDeep()) {
            offset = static_cast<std::size_t>(readTo - text.data());
            if (offset > 0) --offset;
            what = "nested more than " + std::to_string(kJsonDepthLimit) + " levels deep";
        } else {
            offset = builder.Offset();
            what = builder.What();
        }
    } catch (const std::bad_alloc&) {
        what = "too large to hold in memory";
    } catch (const std::exception& e) {
        // Nothing else is known to be thrown; a library change must not end the game.
        what = std::string("not valid JSON: ") + Reason(e.what());
    }
    out = Json();
    error = name + ":" + LineColumn(text, offset) + ": " + what;
    return false;
}

template bool ParseJson(std::string_view, const std::string&, nlohmann::json&, std::string&);
template bool ParseJson(std::string_view, const std::string&, nlohmann::ordered_json&, std::string&);

}  // namespace engine

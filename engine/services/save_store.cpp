/*
 * Keeps typed values under string keys in JSON files inside one data folder, each entry stored as
 * an object with a "type" and a "value". Reads and writes both go through PathOf, which vets the
 * file name, and LoadEntries, which checks the file and sets damaged content aside. Nothing is
 * cached: a read loads the file again, and a write loads it, merges a batch of entries and
 * replaces the file as a whole. Problems are warned about and come back as the caller's default or
 * as false. The data folder has to be set before the first read or write.
 */
#include "engine/services/save_store.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <vector>

#include "engine/core/json_text.h"
#include "engine/core/text_file.h"
#include "engine/services/detail/atomic_file.h"
#include "engine/services/detail/warn.h"

namespace engine {

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

constexpr std::string_view kPrefix = "[save]";
// These names are written into the files and compared on reading. Changing one makes entries
// already on disk fail HoldsType, and LoadEntries then drops them.
constexpr std::string_view kInt = "int";
constexpr std::string_view kBool = "bool";
constexpr std::string_view kFloat = "float";
constexpr std::string_view kString = "string";

void Warn(const std::string& message) {
    detail::Warn(kPrefix, message);
}

// The unsigned case comes first because is_number_integer is true for unsigned values too. Read as
// int64, 18446744073709551615 would turn into -1 and pass the range check. 2147483647 passes and
// 2147483648 does not; a number parsed as floating point, such as 1.0, is no int at all.
bool IsInt32(const json& value) {
    if (value.is_number_unsigned()) {
        return value.get<std::uint64_t>() <=
               static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    }
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        return v >= std::numeric_limits<std::int32_t>::min() &&
               v <= std::numeric_limits<std::int32_t>::max();
    }
    return false;
}

// An unknown type name holds nothing, so its entry counts as bad. A float may be stored as a whole
// number such as 3, but an int may not be stored as 3.0.
bool HoldsType(const json& value, std::string_view type) {
    if (type == kInt)
        return IsInt32(value);
    if (type == kBool)
        return value.is_boolean();
    if (type == kFloat)
        return value.is_number() && FitsFloat(value.get<double>());
    if (type == kString)
        return value.is_string();
    return false;
}

// Empty when `entry` has the store's shape and its value fits its type, else what is wrong.
std::string EntryError(const std::string& key, const json& entry) {
    // For anything but an object both iterators are end(), and the is_object test below stops
    // before they are compared or followed.
    const auto type = entry.is_object() ? entry.find("type") : entry.end();
    const auto value = entry.is_object() ? entry.find("value") : entry.end();
    if (!entry.is_object() || type == entry.end() || value == entry.end() || !type->is_string()) {
        return "entry \"" + key + "\": expected {\"type\": ..., \"value\": ...}";
    }
    if (!HoldsType(*value, type->get<std::string>())) {
        return "entry \"" + key + "\": the value is not a valid " + type->get<std::string>();
    }
    return {};
}

// UTC without separators or colons, so it can be part of a file name. The text takes 16 characters
// and a terminator, which fits the buffer.
std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// A name beside `path` that the store never reads again, for keeping a damaged file for
// the player or a developer to look at.
fs::path AsidePath(const fs::path& path) {
    const std::string base = path.filename().string() + ".corrupt-" + TimeStamp();
    fs::path aside = path.parent_path() / base;
    std::error_code ec;
    // Two files set aside within the same second would share a name, so -1, -2 and so on are tried
    // until one is free. symlink_status does not follow links, so a dangling link also counts as a
    // taken name.
    for (int n = 1; fs::exists(fs::symlink_status(aside, ec)); ++n) {
        aside = path.parent_path() / (base + "-" + std::to_string(n));
    }
    return aside;
}

void SetAside(const fs::path& path, const std::string& reason) {
    const fs::path aside = AsidePath(path);
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
        Warn(path.string() + " cannot be read (" + reason + ") nor moved aside (" + ec.message() +
             "); it is treated as missing");
        return;
    }
    Warn(path.string() + " cannot be read (" + reason + "); kept as " + aside.filename().string() +
         " and treated as missing");
}

// dump throws on text that is not valid UTF-8. That becomes an ordinary error here, before the
// file on disk is touched.
bool WriteEntries(const fs::path& path, const json& entries, std::string& error) {
    std::string text;
    try {
        text = entries.dump(2) + "\n";
    } catch (const json::exception& e) {
        error = e.what();
        return false;
    }
    return detail::WriteFileAtomically(path, text, error);
}

}  // namespace

SaveStore::SaveStore(std::filesystem::path dataFolder) : m_DataFolder(std::move(dataFolder)) {}

SaveStore& SaveStore::Instance() {
    static SaveStore instance;
    return instance;
}

// Paths are built afresh on each call, so the new folder applies from the next read or write.
void SaveStore::SetDataFolder(std::filesystem::path dataFolder) {
    m_DataFolder = std::move(dataFolder);
}

bool SaveStore::IsValidFileName(std::string_view file) {
    // The explicit length keeps the NUL in the set; without it the view would end before that
    // character.
    constexpr std::string_view kSeparatorsAndNul("/\\\0", 3);
    // "save.json" passes; "a/b", ".hidden" and "a..b" do not. Refusing separators and dots at the
    // front keeps the joined path directly inside the data folder.
    return !file.empty() && file.front() != '.' &&
           file.find_first_of(kSeparatorsAndNul) == std::string_view::npos &&
           file.find("..") == std::string_view::npos;
}

std::optional<fs::path> SaveStore::PathOf(std::string_view file) const {
    if (m_DataFolder.empty()) {
        Warn("no data folder: forgot to call SaveStore::SetDataFolder at start-up?");
        return std::nullopt;
    }
    if (!IsValidFileName(file)) {
        Warn("refused the file name \"" + std::string(file) +
             "\": it must be one plain name inside the data folder");
        return std::nullopt;
    }
    return m_DataFolder / fs::path(std::string(file));
}

// The result decides what Write may do next: after Missing it goes on and creates the file, after
// Unreadable it must leave the file alone. Loaded means that each entry left in `entries` has
// passed EntryError.
SaveStore::Load SaveStore::LoadEntries(const fs::path& path, json& entries) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status)) {
        return Load::Missing;
    }
    if (!fs::is_regular_file(status)) {
        Warn(path.string() + " is not a file");
        return Load::Unreadable;
    }
    std::string text;
    std::string error;
    if (!ReadTextFile(path, kSaveFileLimit, text, error)) {
        // An oversized file is put aside like a damaged one. When the size is within the limit,
        // the failure lies in the reading itself, so the file stays where it is and Write will not
        // replace it.
        if (static_cast<std::uintmax_t>(fs::file_size(path, ec)) > kSaveFileLimit) {
            SetAside(path, error);
            return Load::Missing;
        }
        Warn("cannot read " + path.string() + ": " + error);
        return Load::Unreadable;
    }
    if (!ParseJson(text, path.filename().string(), entries, error)) {
        SetAside(path, error);
        return Load::Missing;
    }
    if (!entries.is_object()) {
        SetAside(path, "expected an object of keyed entries at the top");
        return Load::Missing;
    }
    // Bad keys are collected first and erased afterwards, because erasing inside the loop would
    // invalidate the iterator it runs on.
    std::vector<std::string> bad;
    std::string reasons;
    for (const auto& [key, entry] : entries.items()) {
        if (std::string problem = EntryError(key, entry); !problem.empty()) {
            bad.push_back(key);
            reasons += (reasons.empty() ? "" : "; ") + problem;
        }
    }
    if (bad.empty()) {
        return Load::Loaded;
    }
    // Only the bad entries are lost. The file as it was is copied aside once, then
    // rewritten without them, so that the next read neither warns nor copies again.
    for (const std::string& key : bad) {
        entries.erase(key);
    }
    const fs::path aside = AsidePath(path);
    fs::copy_file(path, aside, ec);
    // Without a copy the file is not rewritten here. The bad entries are gone from memory only,
    // and the next load of the unchanged file warns again.
    if (ec) {
        Warn(path.string() + ": " + reasons + "; those keys read as their defaults (the file cannot be copied aside: " +
             ec.message() + ")");
        return Load::Loaded;
    }
    if (!WriteEntries(path, entries, error)) {
        Warn(path.string() + ": " + reasons + "; those keys read as their defaults, the file is kept as " +
             aside.filename().string() + " (" + error + ")");
        return Load::Loaded;
    }
    Warn(path.string() + ": " + reasons + "; those keys read as their defaults, the others are kept; the file as it was is kept as " +
         aside.filename().string());
    return Load::Loaded;
}

std::optional<json> SaveStore::ReadValue(std::string_view file, std::string_view key,
                                         std::string_view type) {
    const auto path = PathOf(file);
    json entries;
    if (!path || LoadEntries(*path, entries) != Load::Loaded) {
        return std::nullopt;
    }
    const auto entry = entries.find(key);
    if (entry == entries.end()) {
        return std::nullopt;
    }
    // LoadEntries has already dropped entries that lack a value or a string type; get_ref would
    // throw on any other kind.
    const auto& storedType = (*entry)["type"].get_ref<const std::string&>();
    // Types are not converted: a key written as an int and read as a float gives the default.
    if (storedType != type) {
        Warn(path->string() + ": \"" + std::string(key) + "\" holds a " + storedType + ", not a " +
             std::string(type) + "; the default is used");
        return std::nullopt;
    }
    return (*entry)["value"];
}

// Putting a key again replaces its earlier entry, type included.
SaveBatch& SaveBatch::Put(std::string_view key, std::string_view type, json value) {
    m_Entries[std::string(key)] = {{"type", type}, {"value", std::move(value)}};
    return *this;
}

SaveBatch& SaveBatch::Int(std::string_view key, std::int32_t value) {
    return Put(key, kInt, value);
}

SaveBatch& SaveBatch::Bool(std::string_view key, bool value) {
    return Put(key, kBool, value);
}

SaveBatch& SaveBatch::Float(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        // One refused number fails the whole batch: Write checks m_Refused before anything else,
        // and later calls on the batch do not clear it.
        m_Refused = "refused to write \"" + std::string(key) + "\": " + std::to_string(value) +
                    " is not a finite number";
        return *this;
    }
    // The shortest text that reads back as the same float, so that 0.1f is stored as 0.1
    // and not as the double nearest to it.
    char text[32];
    // Widening 0.1f directly would store 0.10000000149011612. to_chars adds no terminator, so the
    // characters are copied into a string before strtod reads them.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return Put(key, kFloat, std::strtod(std::string(text, end).c_str(), nullptr));
}

SaveBatch& SaveBatch::String(std::string_view key, std::string_view value) {
    return Put(key, kString, std::string(value));
}

// Keys outside the batch keep their values, and the batch reaches the disk in one replacement of
// the file, so its keys are saved together or not at all.
bool SaveStore::Write(std::string_view file, const SaveBatch& batch) {
    if (!batch.m_Refused.empty()) {
        Warn(batch.m_Refused);
        return false;
    }
    const auto path = PathOf(file);
    if (!path) {
        return false;
    }
    std::error_code ec;
    fs::create_directories(m_DataFolder, ec);
    // The error code is tested, not the return value, which is also false when the folder already
    // exists.
    if (ec) {
        Warn("cannot make the data folder " + m_DataFolder.string() + ": " + ec.message());
        return false;
    }
    json entries = json::object();
    if (LoadEntries(*path, entries) == Load::Unreadable) {
        Warn("nothing written to " + path->string() + ": the other keys in it would be lost");
        return false;
    }
    // update replaces an entry as a whole, so a key can change its type along with its value.
    entries.update(batch.m_Entries);
    std::string error;
    if (!WriteEntries(*path, entries, error)) {
        Warn("nothing written to " + path->string() + ": " + error + "; the old " + path->filename().string() +
             " is kept");
        return false;
    }
    return true;
}

// The single-value writers each load and rewrite the whole file; several values that belong
// together are better put in one SaveBatch.
bool SaveStore::WriteInt(std::string_view file, std::string_view key, std::int32_t value) {
    return Write(file, SaveBatch().Int(key, value));
}

bool SaveStore::WriteBool(std::string_view file, std::string_view key, bool value) {
    return Write(file, SaveBatch().Bool(key, value));
}

bool SaveStore::WriteFloat(std::string_view file, std::string_view key, float value) {
    return Write(file, SaveBatch().Float(key, value));
}

bool SaveStore::WriteString(std::string_view file, std::string_view key, std::string_view value) {
    return Write(file, SaveBatch().String(key, value));
}

std::int32_t SaveStore::ReadInt(std::string_view file, std::string_view key,
                                std::int32_t defaultValue) {
    const auto value = ReadValue(file, key, kInt);
    // The range was checked while loading, so this conversion cannot cut the number short.
    return value ? value->get<std::int32_t>() : defaultValue;
}

bool SaveStore::ReadBool(std::string_view file, std::string_view key, bool defaultValue) {
    const auto value = ReadValue(file, key, kBool);
    return value ? value->get<bool>() : defaultValue;
}

float SaveStore::ReadFloat(std::string_view file, std::string_view key, float defaultValue) {
    const auto value = ReadValue(file, key, kFloat);
    return value ? value->get<float>() : defaultValue;
}

std::string SaveStore::ReadString(std::string_view file, std::string_view key,
                                  std::string_view defaultValue) {
    const auto value = ReadValue(file, key, kString);
    return value ? value->get<std::string>() : std::string(defaultValue);
}

// True only when the file loads as a store file. The check can itself move a damaged file aside or
// rewrite one with bad entries.
bool SaveStore::FileExists(std::string_view file) {
    const auto path = PathOf(file);
    json entries;
    return path && LoadEntries(*path, entries) == Load::Loaded;
}

// Deletes whatever lies in the folder, copies set aside included, but keeps the folder itself. One
// failed deletion does not stop the others; it only makes the result false.
bool SaveStore::ClearDataFolder() {
    if (m_DataFolder.empty()) {
        Warn("no data folder: forgot to call SaveStore::SetDataFolder at start-up?");
        return false;
    }
    // A wrongly wired folder must not wipe a whole disk.
    if (m_DataFolder == m_DataFolder.root_path()) {
        Warn("refused to clear " + m_DataFolder.string() + ": it is a root folder");
        return false;
    }
    std::error_code ec;
    if (!fs::exists(m_DataFolder, ec)) {
        return true;
    }
    // The listing is finished before anything is deleted, so that the iterator does not walk a
    // folder that is changing.
    std::vector<fs::path> folders;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(m_DataFolder, ec)) {
        // A link to a folder is removed as a link: nothing outside the data folder goes.
        (entry.is_directory() && !entry.is_symlink() ? folders : files).push_back(entry.path());
    }
    if (ec) {
        Warn("cannot list " + m_DataFolder.string() + ": " + ec.message());
        return false;
    }
    bool isCleared = true;
    // Reads `ec` by reference, so it must be called before the next removal overwrites the error.
    auto report = [&](const fs::path& path) {
        Warn("cannot delete " + path.string() + ": " + ec.message());
        isCleared = false;
    };
    for (const auto& folder : folders) {
        if (fs::remove_all(folder, ec); ec)
            report(folder);
    }
    for (const auto& file : files) {
        // A file that has vanished since the listing sets no error and counts as deleted.
        if (fs::remove(file, ec); ec)
            report(file);
    }
    return isCleared;
}

}  // namespace engine

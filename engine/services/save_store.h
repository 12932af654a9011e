// Typed values under keys in named files of the data folder: the game's progress store.
// Each file is a JSON object that keeps every value's type beside it. Writes go through a
// temporary file and a rename, so a crash leaves the old or the new file, never a broken
// one; the values of one batch go into one such replacement. A file that cannot be parsed
// (or is not a file of at most a mebibyte) is renamed aside (kept, time-stamped) and
// treated as missing. A file holding some bad entries is copied aside once and rewritten
// without them: only those keys read as their defaults. A write that fails keeps the old
// file. Each reports on standard error under "[save]" and the game keeps running.
// Single-threaded: call from the main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Values for several keys of one file, written together by SaveStore::Write: a crash
// leaves all of them old or all of them new.
class SaveBatch {
public:
    SaveBatch& Int(std::string_view key, std::int32_t value);
    SaveBatch& Bool(std::string_view key, bool value);
    // NaN and infinities, which JSON cannot hold, make the whole batch refused.
    SaveBatch& Float(std::string_view key, float value);
    // Text that is not valid UTF-8 makes the whole batch refused.
    SaveBatch& String(std::string_view key, std::string_view value);

private:
    friend class SaveStore;
    SaveBatch& Put(std::string_view key, std::string_view type, nlohmann::json value);
    nlohmann::json m_Entries = nlohmann::json::object();
    std::string m_Refused;  // why the batch cannot be written; empty when it can
};

class SaveStore {
public:
    // Without a data folder every call fails with a warning until SetDataFolder.
    SaveStore() = default;
    explicit SaveStore(std::filesystem::path dataFolder);

    // The process-wide store; the application gives it its data folder at start-up.
    static SaveStore& Instance();

    void SetDataFolder(std::filesystem::path dataFolder);
    const std::filesystem::path& GetDataFolder() const { return m_DataFolder; }

    // Replaces the batch's keys of `file` in one file replacement and keeps the others;
    // the file and the data folder are made when missing. False (with a warning) when
    // nothing was written.
    bool Write(std::string_view file, const SaveBatch& batch);
    // Each writes a batch of one key.
    bool WriteInt(std::string_view file, std::string_view key, std::int32_t value);
    bool WriteBool(std::string_view file, std::string_view key, bool value);
    bool WriteFloat(std::string_view file, std::string_view key, float value);
    bool WriteString(std::string_view file, std::string_view key, std::string_view value);

    // Each read returns `defaultValue` when the file or the key is missing, when the entry
    // was bad, or when the key holds a value of another type (with a warning).
    std::int32_t ReadInt(std::string_view file, std::string_view key, std::int32_t defaultValue);
    bool ReadBool(std::string_view file, std::string_view key, bool defaultValue);
    float ReadFloat(std::string_view file, std::string_view key, float defaultValue);
    std::string ReadString(std::string_view file, std::string_view key,
                           std::string_view defaultValue);

    // True when `file` exists and can be read; a corrupt file is set aside and reads false.
    bool FileExists(std::string_view file);

    // Deletes every folder inside the data folder with all it holds, then every file
    // directly inside it. The data folder itself stays. False when something stayed.
    bool ClearDataFolder();

    // A file name is one plain name inside the data folder: not empty, no path separator,
    // no "..", and not hidden (a leading dot is kept for the store's temporary files).
    static bool IsValidFileName(std::string_view file);

private:
    enum class Load { Missing, Loaded, Unreadable };
    std::optional<std::filesystem::path> PathOf(std::string_view file) const;
    Load LoadEntries(const std::filesystem::path& path, nlohmann::json& entries);
    std::optional<nlohmann::json> ReadValue(std::string_view file, std::string_view key,
                                            std::string_view type);

    std::filesystem::path m_DataFolder;
};

}  // namespace engine

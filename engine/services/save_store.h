// Typed values under keys in named files of the data folder: the game's progress store.
// Each file is a JSON object that keeps every value's type beside it. Writes go through a
// temporary file and a rename, so a crash leaves the old or the new file, never a broken
// one. A file that cannot be parsed is renamed aside (kept, time-stamped) and treated as
// missing; a write that fails keeps the old file. Both report on standard error under
// "[save]" and the game keeps running. Single-threaded: call from the main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class SaveStore {
public:
    // Without a data folder every call fails with a warning until SetDataFolder.
    SaveStore() = default;
    explicit SaveStore(std::filesystem::path dataFolder);

    // The process-wide store; the application gives it its data folder at start-up.
    static SaveStore& Instance();

    void SetDataFolder(std::filesystem::path dataFolder);
    const std::filesystem::path& GetDataFolder() const { return m_DataFolder; }

    // Each write replaces one key of `file` and keeps the others; the file and the data
    // folder are made when missing. False (with a warning) when nothing was written.
    bool WriteInt(std::string_view file, std::string_view key, std::int32_t value);
    bool WriteBool(std::string_view file, std::string_view key, bool value);
    // Refuses NaN and infinities, which JSON cannot hold.
    bool WriteFloat(std::string_view file, std::string_view key, float value);
    // Refuses text that is not valid UTF-8.
    bool WriteString(std::string_view file, std::string_view key, std::string_view value);

    // Each read returns `defaultValue` when the file or the key is missing, or when the key
    // holds a value of another type (with a warning).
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
    bool WriteValue(std::string_view file, std::string_view key, std::string_view type,
                    nlohmann::json value);

    std::filesystem::path m_DataFolder;
};

}  // namespace engine

// A scratch copy of the shipped assets folder, for tests that break one thing in it and
// run the game, with the touches of a player's first level beside it.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

class ShippedCopy {
public:
    // `tag` keeps the folders of different test programs apart.
    explicit ShippedCopy(const std::string& tag);
    ~ShippedCopy();
    ShippedCopy(const ShippedCopy&) = delete;
    ShippedCopy& operator=(const ShippedCopy&) = delete;

    const std::filesystem::path& Folder() const { return m_Folder; }
    std::filesystem::path Assets() const { return m_Folder / "assets"; }
    // Play, eight straight shots, then continue on the end screen into the second level.
    std::filesystem::path Touches() const { return m_Folder / "touches.txt"; }
    // Rewrites the JSON file at `path` (relative to the assets folder).
    void Edit(const std::string& path, const std::function<void(nlohmann::json&)>& edit) const;

private:
    std::filesystem::path m_Folder;
};

/*
 * Builds a per-process scratch folder holding the assets and a scripted touch file, lets tests
 * alter its JSON, and deletes it on destruction.
 */
#include "shipped_copy.h"

#include <unistd.h>

#include <fstream>

ShippedCopy::ShippedCopy(const std::string& tag)
    : m_Folder(std::filesystem::temp_directory_path() / ("slingswarm-" + tag + "-" + std::to_string(getpid()))) {
    // A leftover folder with the same tag and process id would make the copy below fail on
    // existing files.
    std::filesystem::remove_all(m_Folder);
    std::filesystem::create_directories(m_Folder);
    std::filesystem::copy(std::filesystem::path(SLINGSWARM_SOURCE_DIR) / "assets", Assets(),
                          std::filesystem::copy_options::recursive);
    std::ofstream script(Touches());
    // The play button and the end screen's continue button sit in the lower middle.
    script << "40 270 260 began\n42 270 260 ended\n";
    // Shots begin at frames 90, 290, up to 1490; the last is released at 1515, before the tap at
    // 1750.
    for (int shot = 0, frame = 90; shot < 8; ++shot, frame += 200)
        script << frame << " 270 400 began\n" << frame + 25 << " 270 400 ended\n";
    script << "1750 270 260 began\n1752 270 260 ended\n";
}

ShippedCopy::~ShippedCopy() { std::filesystem::remove_all(m_Folder); }

void ShippedCopy::Edit(const std::string& path, const std::function<void(nlohmann::json&)>& edit) const {
    nlohmann::json doc = nlohmann::json::parse(std::ifstream(Assets() / path));
    // If parsing or `edit` throws, the file is still untouched, since it is truncated only
    // afterwards.
    edit(doc);
    std::ofstream(Assets() / path) << doc.dump(1);
}

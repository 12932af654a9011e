// GL textures: RGBA images loaded from files (sprites, material textures) and the UI's
// 8-bit alpha font atlas. Kept by path so each file is read once.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::detail {

class GlTexture {
public:
    enum class Format : std::uint8_t { Rgba8, Alpha8 };
    // Row 0 of pixels lands at texture coordinate t = 0.
    GlTexture(int width, int height, Format format, const std::uint8_t* pixels);
    ~GlTexture();
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    // Replaces the pixels; reallocates when the size changes.
    void Update(int width, int height, const std::uint8_t* pixels);
    void Bind(int unit) const;
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }

private:
    unsigned int m_Texture = 0;
    int m_Width = 0;
    int m_Height = 0;
    Format m_Format;
};

class GlTextureCache {
public:
    // Relative paths are looked up under this folder.
    explicit GlTextureCache(std::string assetRoot);
    ~GlTextureCache();

    // A small number for an image file, loaded on first use. A file that cannot be read
    // is reported once on stderr and draws as plain white.
    int Id(const std::string& path);
    const GlTexture& Get(int id);
    const GlTexture& Get(const std::string& path) { return Get(Id(path)); }
    const GlTexture& White();

private:
    std::string m_AssetRoot;
    std::unordered_map<std::string, int> m_Ids;
    // nullptr where the file could not be read.
    std::vector<std::unique_ptr<GlTexture>> m_Textures;
    std::unique_ptr<GlTexture> m_White;
};

}  // namespace engine::detail

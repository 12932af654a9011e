/*
 * Holds 2D textures and a cache that hands out small integer ids for image files. Id loads a file
 * on first request and returns its index; Get turns an index back into a texture. A failed load
 * still receives an id, and Get answers it with a white texel, so drawing goes on without the
 * image.
 */
#include "engine/render/detail/gl_texture.h"

#include <cstdio>

#include <epoxy/gl.h>
#include <stb_image.h>

namespace engine::detail {

namespace {
// GLES 3.0 has no GL_ALPHA8 texture: alpha lives in the red channel and the shaders read .r.
GLenum InternalFormat(GlTexture::Format f) { return f == GlTexture::Format::Rgba8 ? GL_RGBA8 : GL_R8; }
GLenum PixelFormat(GlTexture::Format f) { return f == GlTexture::Format::Rgba8 ? GL_RGBA : GL_RED; }
}  // namespace

GlTexture::GlTexture(int width, int height, Format format, const std::uint8_t* pixels) : m_Format(format) {
    glGenTextures(1, &m_Texture);
    glBindTexture(GL_TEXTURE_2D, m_Texture);
    // GL's default minifying filter expects mipmaps. Only level 0 is uploaded, so without this the
    // texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    Update(width, height, pixels);
}

GlTexture::~GlTexture() { glDeleteTextures(1, &m_Texture); }

void GlTexture::Update(int width, int height, const std::uint8_t* pixels) {
    glBindTexture(GL_TEXTURE_2D, m_Texture);
    // Rows are tightly packed. Under the default alignment of 4, a one-channel image 5 pixels wide
    // would be read as 8 bytes per row.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Storage is reallocated only when the size changes; otherwise the pixels are overwritten in
    // place.
    if (width != m_Width || height != m_Height) {
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(InternalFormat(m_Format)), width, height, 0,
                     PixelFormat(m_Format), GL_UNSIGNED_BYTE, pixels);
        m_Width = width;
        m_Height = height;
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, PixelFormat(m_Format), GL_UNSIGNED_BYTE, pixels);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

void GlTexture::Bind(int unit) const {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, m_Texture);
}

GlTextureCache::GlTextureCache(std::string assetRoot) : m_AssetRoot(std::move(assetRoot)) {}
GlTextureCache::~GlTextureCache() = default;

// Made on first use. White multiplies a colour by one, so it leaves the tint unchanged.
const GlTexture& GlTextureCache::White() {
    if (!m_White) {
        const std::uint8_t white[4] = {255, 255, 255, 255};
        m_White = std::make_unique<GlTexture>(1, 1, GlTexture::Format::Rgba8, white);
    }
    return *m_White;
}

int GlTextureCache::Id(const std::string& path) {
    // Keyed by the path as given, so two spellings of one file get two ids. Failures are
    // remembered too, which means the file is not tried again and its message is printed once.
    if (auto it = m_Ids.find(path); it != m_Ids.end()) return it->second;
    std::string full = !path.empty() && path[0] == '/' ? path : m_AssetRoot + "/" + path;
    int w = 0, h = 0, channels = 0;
    std::unique_ptr<GlTexture> texture;
    // Asking for 4 channels makes stb_image expand any file to RGBA, matching the Rgba8 format
    // below.
    if (stbi_uc* pixels = stbi_load(full.c_str(), &w, &h, &channels, 4)) {
        texture = std::make_unique<GlTexture>(w, h, GlTexture::Format::Rgba8, pixels);
        stbi_image_free(pixels);
    } else {
        std::fprintf(stderr, "render: cannot read image %s: %s\n", full.c_str(), stbi_failure_reason());
    }
    // The null entry of a failed load is stored as well, keeping ids equal to vector positions.
    int id = static_cast<int>(m_Textures.size());
    m_Textures.push_back(std::move(texture));
    m_Ids.emplace(path, id);
    return id;
}

const GlTexture& GlTextureCache::Get(int id) {
    // Covers negative ids, ids past the end and images that failed to load.
    if (id < 0 || id >= static_cast<int>(m_Textures.size()) || !m_Textures[static_cast<std::size_t>(id)])
        return White();
    return *m_Textures[static_cast<std::size_t>(id)];
}

}  // namespace engine::detail

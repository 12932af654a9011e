// The one place the stb image reader and writer are compiled (Debian ships them as
// headers only). The UI module compiles stb_truetype on its own side.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#include <stb_image_write.h>

// Allegro pictures saved as BMP files through WriteOutputFile: the library's own save does not
// look at its close, where a full disk shows.
#include "bitmap_file.h"

#include <allegro.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "output_file.h"

namespace {

// A packfile that only grows a byte buffer: the BMP is made in memory, then written in one go.
std::vector<std::uint8_t>& Buffer(void* userdata)
{
    return *static_cast<std::vector<std::uint8_t>*>(userdata);
}

int CloseBuffer(void*) { return 0; }
int NoGetc(void*) { return EOF; }
int NoUngetc(int, void*) { return EOF; }
long NoRead(void*, long, void*) { return 0; }
int NoSeek(void*, int) { return -1; }
int NeverAtEnd(void*) { return 0; }
int NoError(void*) { return 0; }

int PutByte(int c, void* userdata)
{
    Buffer(userdata).push_back(static_cast<std::uint8_t>(c));
    return c;
}

long PutBytes(const void* data, long n, void* userdata)
{
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    Buffer(userdata).insert(Buffer(userdata).end(), bytes, bytes + n);
    return n;
}

const PACKFILE_VTABLE IN_MEMORY = {CloseBuffer, NoGetc, NoUngetc, NoRead, PutByte,
                                   PutBytes,    NoSeek, NeverAtEnd, NoError};

}  // namespace

bool SaveBmpFile(const char* tool, const std::string& path, BITMAP* picture, const RGB* palette)
{
    std::vector<std::uint8_t> bytes;
    PACKFILE* buffer = pack_fopen_vtable(&IN_MEMORY, &bytes);
    if (buffer == nullptr) {
        std::fprintf(stderr, "%s: no memory to make %s\n", tool, path.c_str());
        return false;
    }
    const int made = save_bmp_pf(buffer, picture, palette);
    pack_fclose(buffer);
    if (made != 0) {
        std::fprintf(stderr, "%s: cannot make the picture of %s\n", tool, path.c_str());
        return false;
    }
    return WriteOutputFile(tool, path, bytes);
}

#pragma once

#include "platform/render/Image.hpp"

#include <cstdio>
#include <string>

struct png_struct_def;
struct png_info_def;

namespace platform {

// A PNG file written a band of rows at a time, from the top, so that no picture of the whole
// is held (a screenshot read back from the screen in bands). The bytes are those WritePng
// writes of the whole picture: libpng's defaults as SDL_image sets them (8-bit RGBA, no
// interlace, no chunk but the picture's).
class PngRowWriter {
public:
    // Opens the file; a fault (logged) makes every later step answer false.
    PngRowWriter(const std::string& path, int width, int height);
    ~PngRowWriter();
    PngRowWriter(const PngRowWriter&) = delete;
    PngRowWriter& operator=(const PngRowWriter&) = delete;

    // The next rows of the picture, as wide as it is; false (logged) when they are not, go
    // beyond its height, or cannot be written.
    bool Write(const Image& rows);
    // Ends the file; false when a step failed or rows are missing (the file is then removed).
    bool Finish();

private:
    bool Fail(const std::string& reason);
    bool WriteRows(const Image& rows);
    bool End();
    void Close();

    std::string _path;
    int _width = 0;
    int _height = 0;
    int _written = 0;
    bool _opened = false;
    bool _failed = false;
    bool _finished = false;
    std::FILE* _file = nullptr;
    png_struct_def* _png = nullptr;
    png_info_def* _info = nullptr;
};

}  // namespace platform

/*
 * Writes an RGBA PNG through libpng as bands of rows arrive, holding on to none of them. The
 * constructor opens the file and writes the header, Write appends bands from the top, and Finish
 * succeeds only once the full height is in. A failure sets a flag that makes later calls return
 * false, and the destructor removes a file that was opened but not finished. The functions that
 * write through libpng arm their own jump point first, as its errors come back by longjmp.
 */
#include "platform/backend/sdl/PngRowWriter.hpp"

#include "platform/io/Log.hpp"

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <string>

namespace platform {

namespace {

void LogPngError(png_structp png, png_const_charp message) {
    const auto* path = static_cast<const std::string*>(png_get_error_ptr(png));
    Log::Error("PNG: cannot write '" + *path + "': " + message);
}

// libpng's faults end in a jump back to the step that called it (no C++ frame between).
[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
    // The strings built for the message live and die inside LogPngError, since the jump on the
    // next line would skip their destructors.
    LogPngError(png, message);
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

}  // namespace

PngRowWriter::PngRowWriter(const std::string& path, int width, int height)
    : _path(path), _width(width), _height(height) {
    if (width <= 0 || height <= 0) {
        Fail("an empty picture");
        return;
    }
    _file = std::fopen(path.c_str(), "wb");
    if (_file == nullptr) {
        Fail("the file cannot be opened");
        return;
    }
    // Set only after fopen succeeds: the destructor deletes by path, and a file that could not be
    // opened must stay.
    _opened = true;
    _png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &_path, OnPngError, OnPngWarning);
    _info = _png != nullptr ? png_create_info_struct(_png) : nullptr;
    if (_info == nullptr) {
        Fail("out of memory");
        return;
    }
    if (setjmp(png_jmpbuf(_png)) != 0) {
        _failed = true;
        return;
    }
    png_init_io(_png, _file);
    png_set_IHDR(_png, _info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(_png, _info);
}

PngRowWriter::~PngRowWriter() {
    if (!_finished) {
        Close();
        if (_opened) {
            std::remove(_path.c_str());
        }
    }
}

bool PngRowWriter::Fail(const std::string& reason) {
    if (!_failed) {
        Log::Error("PNG: cannot write '" + _path + "': " + reason);
    }
    _failed = true;
    return false;
}

bool PngRowWriter::Write(const Image& rows) {
    if (_failed || _finished) {
        return false;
    }
    // With 64 of 100 rows written, a band of 40 is refused, as only 36 are left.
    if (rows.Width() != _width || rows.Height() > _height - _written) {
        return Fail("rows of " + std::to_string(rows.Width()) + " x " + std::to_string(rows.Height()) + " after " +
                    std::to_string(_written) + " of the " + std::to_string(_width) + " x " +
                    std::to_string(_height) + " picture");
    }
    if (!WriteRows(rows)) {
        _failed = true;
        return false;
    }
    _written += rows.Height();
    return true;
}

bool PngRowWriter::WriteRows(const Image& rows) {
    // Armed anew in each call, because the jump point set by the constructor or an earlier call is
    // void once that function has returned.
    if (setjmp(png_jmpbuf(_png)) != 0) {
        return false;
    }
    const std::uint8_t* row = rows.Data();
    for (int y = 0; y < rows.Height(); ++y, row += static_cast<std::size_t>(_width) * 4) {
        png_write_row(_png, row);
    }
    return true;
}

bool PngRowWriter::Finish() {
    if (_failed || _finished) {
        return false;
    }
    if (_written != _height) {
        return Fail(std::to_string(_height - _written) + " rows missing");
    }
    if (!End()) {
        _failed = true;
        return false;
    }
    Close();
    // Close can still fail when fclose flushes the last bytes, so the result is read after it.
    _finished = !_failed;
    return _finished;
}

bool PngRowWriter::End() {
    if (setjmp(png_jmpbuf(_png)) != 0) {
        return false;
    }
    png_write_end(_png, _info);
    return true;
}

void PngRowWriter::Close() {
    if (_png != nullptr) {
        png_destroy_write_struct(&_png, _info != nullptr ? &_info : nullptr);
    }
    if (_file != nullptr && std::fclose(_file) != 0) {
        Fail("the file cannot be closed");
    }
    _file = nullptr;
}

}  // namespace platform

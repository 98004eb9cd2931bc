#pragma once
#define OV_EXCLUDE_STATIC_CALLBACKS  // files are read through callbacks of our own
#include <vorbis/vorbisfile.h>

#include <string>

namespace rt {

// The part of libvorbisfile the sound player uses to read Ogg Vorbis. On a desktop the library
// is loaded when sound first starts (after the first frame), not with the program; a web page
// links it.
struct VorbisApi {
    decltype(&ov_open_callbacks) open;
    decltype(&ov_clear) clear;
    decltype(&ov_info) info;
    decltype(&ov_comment) comment;
    decltype(&ov_pcm_total) total;
    decltype(&ov_pcm_seek) seek;
    decltype(&ov_read_float) readFloat;
};

// The library file a desktop build loads.
inline constexpr const char* kVorbisLibrary = "libvorbisfile.so.3";

// libvorbisfile from `file`, loaded once per file for the life of the process (main thread).
// nullptr when it cannot be loaded; `error` then says why in one line.
const VorbisApi* loadVorbis(const std::string& file, std::string* error);

}  // namespace rt

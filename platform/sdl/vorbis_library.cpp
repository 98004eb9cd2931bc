/*
 * Fills a table of libvorbisfile functions, from the linked-in decoder on a web page or by binding
 * symbols from a shared library elsewhere, and hands it out through bindOnce.
 */
#include "platform/sdl/vorbis_library.h"

#include <memory>

#include "platform/base/shared_library.h"

namespace rt {

namespace {

using Loaded = BoundLibrary<VorbisApi>;

#ifdef __EMSCRIPTEN__
// The page is one program: the decoder is linked in.
Loaded load(const std::string&) {
    Loaded l;
    // Listed in the order VorbisApi declares its members; change the two together.
    l.api = {&ov_open_callbacks, &ov_clear,    &ov_info,      &ov_comment,
             &ov_pcm_total,      &ov_pcm_seek, &ov_read_float};
    return l;
}
#else
Loaded load(const std::string& file) {
    Loaded l;
    l.library = std::make_unique<SharedLibrary>(file);
    SharedLibrary* lib = l.library.get();
    VorbisApi& a = l.api;
    // The chain stops at the first failure, so the error read below belongs to that step.
    const bool whole = lib->loaded() && lib->bind(a.open, "ov_open_callbacks") &&
                       lib->bind(a.clear, "ov_clear") && lib->bind(a.info, "ov_info") &&
                       lib->bind(a.comment, "ov_comment") && lib->bind(a.total, "ov_pcm_total") &&
                       lib->bind(a.seek, "ov_pcm_seek") && lib->bind(a.readFloat, "ov_read_float");
    if (!whole) l.error = lib->error();
    return l;
}
#endif

}  // namespace

const VorbisApi* loadVorbis(const std::string& file, std::string* error) {
    return bindOnce<VorbisApi>(file, error, load);
}

}  // namespace rt

/*
 * Decodes an Ogg Vorbis file through a table of library functions, with stdio beneath it. Opening
 * checks the stream, records its format and length, then takes the loop points from its comments.
 * Reading and seeking afterwards move the one decoder position held in the file state, so each
 * read carries on where the last read or seek left it.
 */
#include "platform/sdl/ogg_reader.h"

#include <strings.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <optional>

namespace rt {

namespace {

size_t readBytes(void* to, size_t size, size_t count, void* file) {
    return std::fread(to, size, count, static_cast<std::FILE*>(file));
}

int seekBytes(void* file, ogg_int64_t offset, int whence) {
    return fseeko(static_cast<std::FILE*>(file), static_cast<off_t>(offset), whence);
}

long tellBytes(void* file) {
    return static_cast<long>(ftello(static_cast<std::FILE*>(file)));
}

// The first entry that matches, ignoring case, and starts with a non-negative number wins;
// "LoopStart=441" gives 441 for LOOPSTART, while an empty or negative value is passed over.
std::optional<int64_t> commentValue(const vorbis_comment* c, const char* name) {
    const size_t length = std::strlen(name);
    for (int i = 0; c && i < c->comments; ++i) {
        const char* entry = c->user_comments[i];
        // The length test comes first, so the entry is known to reach the place where '=' is
        // looked for.
        if (c->comment_lengths[i] <= static_cast<int>(length) ||
            strncasecmp(entry, name, length) != 0 || entry[length] != '=')
            continue;
        char* end = nullptr;
        const long long v = std::strtoll(entry + length + 1, &end, 10);
        if (end != entry + length + 1 && v >= 0) return v;
    }
    return std::nullopt;
}

}  // namespace

OggReader::~OggReader() {
    // The decoder state is cleared only after a successful open, and before the file it reads from
    // is closed.
    if (opened_) api_.clear(&file_);
    std::fclose(source_);
}

std::unique_ptr<OggReader> OggReader::open(const VorbisApi& api, const std::filesystem::path& file,
                                           std::string* error) {
    std::FILE* in = std::fopen(file.string().c_str(), "rb");
    if (!in) {
        if (error) *error = "cannot be read";
        return nullptr;
    }
    std::unique_ptr<OggReader> r(new OggReader(api, in));
    // No close callback: the FILE stays the reader's own, closed once in the destructor even when
    // opening fails.
    const ov_callbacks callbacks = {readBytes, seekBytes, nullptr, tellBytes};
    if (api.open(r->source_, &r->file_, nullptr, 0, callbacks) != 0) {
        if (error) *error = "not an Ogg Vorbis file";
        return nullptr;
    }
    r->opened_ = true;
    const vorbis_info* info = api.info(&r->file_, -1);
    r->frames_ = api.total(&r->file_, -1);
    if (!info || info->channels < 1 || info->rate < 1 || r->frames_ <= 0) {
        if (error) *error = "holds no sound";
        return nullptr;
    }
    r->channels_ = info->channels;
    r->rate_ = static_cast<int>(info->rate);
    r->findLoop();
    return r;
}

void OggReader::findLoop() {
    const vorbis_comment* c = api_.comment(&file_, -1);
    loopStart_ = 0;
    loopEnd_ = frames_;
    const std::optional<int64_t> start = commentValue(c, "LOOPSTART");
    if (!start || *start >= frames_) return;
    int64_t end = frames_;
    // LOOPLENGTH goes before LOOPEND. In a piece of 5000 frames, start 1000 and length 6000 give
    // 7000, cut to 5000 below.
    if (const auto length = commentValue(c, "LOOPLENGTH"); length && *length > 0)
        end = *start + *length;
    else if (const auto last = commentValue(c, "LOOPEND"); last && *last > *start)
        end = *last;
    loopStart_ = *start;
    loopEnd_ = std::min(end, frames_);
}

size_t OggReader::read(float**& planar, size_t frames) {
    const int asked = static_cast<int>(std::min<size_t>(frames, INT_MAX));
    // A hole is a gap in the data that decoding can resume after, so up to eight in a row are
    // skipped before giving up.
    for (int holes = 0; holes < 8; ++holes) {
        int section = 0;
        const long n = api_.readFloat(&file_, &planar, asked, &section);
        if (n > 0) return static_cast<size_t>(n);
        if (n != OV_HOLE) return 0;  // the end, or damage the decoder cannot get past
    }
    return 0;
}

bool OggReader::seek(int64_t frame) {
    return api_.seek(&file_, frame) == 0;
}

}  // namespace rt

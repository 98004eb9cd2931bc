/*
 * Recognises a PNG or JPEG by its leading bytes and manages pictures made from bytes at run time.
 * checkPictureBytes tries the PNG header, then the JPEG one, and applies the size limits without a
 * backend. pictureFromBytes hands the bytes to the backend and wraps the name it returns in a
 * MadePicture, which removes that picture when released, overwritten or destroyed.
 */
#include "platform/core/picture_bytes.h"

#include <array>

#include "platform/core/backend.h"
#include "platform/core/runtime.h"

namespace rt {

namespace {

// The caller makes sure that four bytes exist at `at`. The cast stops a byte of 0x80 or more from
// sign-extending over the higher ones: 00 00 02 80 gives 640.
uint32_t bigEndian32(std::string_view b, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

uint32_t bigEndian16(std::string_view b, size_t at) {
    return (static_cast<uint32_t>(static_cast<unsigned char>(b[at])) << 8) |
           static_cast<unsigned char>(b[at + 1]);
}

uint32_t crc32(std::string_view data) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (const char ch : data) c = table[(c ^ static_cast<unsigned char>(ch)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::optional<PictureHeader> pngHeader(std::string_view b) {
    constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    // Signature 8, length 4, type 4, data 13 and checksum 4 make 33 bytes, so every fixed offset
    // below is in range.
    if (b.size() < 33 || b.substr(0, 8) != kSignature) return std::nullopt;
    if (bigEndian32(b, 8) != 13 || b.substr(12, 4) != "IHDR") return std::nullopt;
    // The checksum covers the chunk's type and data (bytes 12 to 28), not its length.
    if (crc32(b.substr(12, 17)) != bigEndian32(b, 29)) return std::nullopt;
    const uint32_t w = bigEndian32(b, 16), h = bigEndian32(b, 20);
    if (w == 0 || h == 0 || w > 0x7FFFFFFFu || h > 0x7FFFFFFFu) return std::nullopt;
    return PictureHeader{PictureHeader::Format::Png, w, h};
}

std::optional<PictureHeader> jpegHeader(std::string_view b) {
    if (b.size() < 4 || static_cast<unsigned char>(b[0]) != 0xFF ||
        static_cast<unsigned char>(b[1]) != 0xD8)
        return std::nullopt;
    size_t at = 2;
    // `at` stands on a marker's 0xFF at each turn; four bytes hold the marker and its length.
    while (at + 4 <= b.size()) {
        if (static_cast<unsigned char>(b[at]) != 0xFF) return std::nullopt;
        const auto marker = static_cast<unsigned char>(b[at + 1]);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // image data before a frame
        const uint32_t length = bigEndian16(b, at + 2);
        if (length < 2) return std::nullopt;
        // C4, C8 and CC lie in the range of the frame markers but carry no frame size.
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // The size ends nine bytes after the marker's start: marker 2, length 2, precision 1,
            // height 2, width 2.
            if (length < 7 || at + 9 > b.size()) return std::nullopt;
            const uint32_t h = bigEndian16(b, at + 5), w = bigEndian16(b, at + 7);
            if (w == 0 || h == 0) return std::nullopt;
            return PictureHeader{PictureHeader::Format::Jpeg, w, h};
        }
        // The length counts its own two bytes but not the marker's: from 2, a length of 16 leads
        // to 20.
        at += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<PictureHeader> readPictureHeader(std::string_view bytes) {
    if (auto png = pngHeader(bytes)) return png;
    return jpegHeader(bytes);
}

PictureCheck checkPictureBytes(std::string_view bytes) {
    if (bytes.empty()) return {std::nullopt, "no bytes"};
    const std::optional<PictureHeader> h = readPictureHeader(bytes);
    if (!h) return {std::nullopt, "neither a PNG nor a JPEG picture"};
    // Both limits matter: 4096 x 1024 just passes, while 4096 x 1025 keeps to the side limit but
    // has too many pixels.
    if (h->width > kMaxPictureSide || h->height > kMaxPictureSide ||
        h->width * h->height > kMaxPicturePixels)
        return {std::nullopt, "picture too large: " + std::to_string(h->width) + " x " +
                                  std::to_string(h->height) + " pixels"};
    return {h, {}};
}

MadePicture& MadePicture::operator=(MadePicture&& o) noexcept {
    if (this != &o) {
        release();
        // Emptying the source keeps its destructor from removing the picture that now belongs
        // here.
        backend_ = std::exchange(o.backend_, nullptr);
        name_ = std::move(o.name_);
        width_ = o.width_;
        height_ = o.height_;
    }
    return *this;
}

// Repeated calls are harmless, as the first clears backend_. The backend must outlive any handle
// still holding a picture.
void MadePicture::release() {
    if (backend_) backend_->removePicture(name_);
    backend_ = nullptr;
    name_.clear();
}

MadePictureOrError pictureFromBytes(Runtime& runtime, std::string_view bytes) {
    Backend& backend = runtime.backend();
    Backend::AddedPicture added = backend.addPicture(bytes);
    if (!added.error.empty()) return {MadePicture(), std::move(added.error)};
    return {MadePicture(backend, std::move(added.name), added.width, added.height), {}};
}

}  // namespace rt

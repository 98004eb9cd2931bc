#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

class Backend;
class Runtime;

// The kind and size of a picture from the first bytes of its file, read without decoding it.
struct PictureHeader {
    enum class Format { Png, Jpeg } format;
    int64_t width, height;
};
// A PNG's header chunk (signature, length and checksum checked) or a JPEG's frame header;
// nullopt for anything else.
std::optional<PictureHeader> readPictureHeader(std::string_view bytes);

// The largest picture made from downloaded bytes: 2048 × 2048 pixels in all (16 MiB decoded),
// at most 4096 on a side. Larger claims are refused before anything is decoded.
inline constexpr int64_t kMaxPicturePixels = int64_t{2048} * 2048;
inline constexpr int64_t kMaxPictureSide = 4096;

// The header of bytes a picture may be made from, or why not.
struct PictureCheck {
    std::optional<PictureHeader> header;
    std::string error;
};
PictureCheck checkPictureBytes(std::string_view bytes);

// A picture made at run time from PNG or JPEG bytes, covering the whole image: sprites and
// images draw it by name (Image::picture) while the handle lives. Move-only.
class MadePicture {
  public:
    MadePicture() = default;
    MadePicture(Backend& backend, std::string name, int width, int height)
        : backend_(&backend), name_(std::move(name)), width_(width), height_(height) {}
    MadePicture(MadePicture&& o) noexcept { *this = std::move(o); }
    MadePicture& operator=(MadePicture&& o) noexcept;
    ~MadePicture() { release(); }

    explicit operator bool() const { return backend_ != nullptr; }
    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    void release();

  private:
    Backend* backend_ = nullptr;
    std::string name_;
    int width_ = 0, height_ = 0;
};

struct MadePictureOrError {
    MadePicture picture;  // empty on error
    std::string error;
};
// Makes a picture from downloaded bytes through the runtime's backend. Empty bodies, bytes that
// are neither PNG nor JPEG, absurd sizes and undecodable data are errors, never a crash.
MadePictureOrError pictureFromBytes(Runtime& runtime, std::string_view bytes);

}  // namespace rt

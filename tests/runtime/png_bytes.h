#pragma once
#include <cstdint>
#include <string>

// The first bytes of a PNG file of the given size: signature and header chunk with a correct
// checksum (and a stub of image data). Enough for the header reader; not a decodable picture.
inline std::string pngHeaderBytes(uint32_t width, uint32_t height) {
    auto be32 = [](std::string& s, uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xFF);
    };
    std::string chunk = "IHDR";
    be32(chunk, width);
    be32(chunk, height);
    chunk += std::string("\x08\x06\x00\x00\x00", 5);
    uint32_t crc = 0xFFFFFFFFu;
    for (const char ch : chunk) {
        crc ^= static_cast<unsigned char>(ch);
        for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    std::string out("\x89PNG\r\n\x1a\n", 8);
    be32(out, 13);
    out += chunk;
    be32(out, crc ^ 0xFFFFFFFFu);
    out += std::string("\x00\x00\x00\x00IDAT", 8);
    return out;
}

// A JPEG's start: SOI, an APP0 segment, then a baseline frame header of the given size.
inline std::string jpegHeaderBytes(uint16_t width, uint16_t height) {
    std::string out("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 20);
    out += std::string("\xFF\xC0\x00\x11\x08", 5);
    out += static_cast<char>(height >> 8);
    out += static_cast<char>(height & 0xFF);
    out += static_cast<char>(width >> 8);
    out += static_cast<char>(width & 0xFF);
    out += std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
    return out;
}

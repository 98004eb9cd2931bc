#include "platform/store/settings_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace rt::settings_file {
namespace {

namespace fs = std::filesystem;

constexpr size_t kHeaderSize = 100;
constexpr char kSqliteMagic[] = "SQLite format 3";  // 16 bytes with its terminating zero
constexpr size_t kApplicationIdOffset = 68;

// Up to `size` bytes from the start of `file`; nothing when it cannot be read.
std::optional<std::string> readStart(const fs::path& file, size_t size, std::string* error) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = std::strerror(errno);
        return std::nullopt;
    }
    std::string bytes(size, '\0');
    size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, bytes.data() + got, size - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            if (error) *error = std::strerror(errno);
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    bytes.resize(got);
    return bytes;
}

uintmax_t sizeOf(const fs::path& file) {
    std::error_code ec;
    const uintmax_t size = fs::file_size(file, ec);
    return ec ? 0 : size;
}

// SQLite calls a rollback journal hot when its first byte is not zero.
bool hasHotJournal(const fs::path& file) {
    const auto start = readStart(withSuffix(file, "-journal"), 1, nullptr);
    return start && !start->empty() && (*start)[0] != '\0';
}

}  // namespace

fs::path withSuffix(const fs::path& file, const std::string& suffix) {
    fs::path out = file;
    out += suffix;
    return out;
}

Finding lookAt(const fs::path& file, int32_t ourApplicationId) {
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (!fs::exists(status)) return {Look::Missing, ""};
    if (!fs::is_regular_file(status)) return {Look::NotAFile, "it is not a file"};

    std::string error;
    const auto header = readStart(file, kHeaderSize, &error);
    if (!header) return {Look::Unreadable, error};
    if (header->empty()) {
        if (sizeOf(withSuffix(file, "-wal")) > 0 || sizeOf(withSuffix(file, "-journal")) > 0)
            return {Look::Foreign, "it is empty but has a journal of unknown origin"};
        return {Look::Empty, ""};
    }
    if (header->size() < kHeaderSize ||
        std::memcmp(header->data(), kSqliteMagic, sizeof kSqliteMagic) != 0) {
        return {Look::NotDatabase, "it is not a settings file"};
    }
    const auto byte = [&](size_t i) {
        return static_cast<uint32_t>(static_cast<uint8_t>((*header)[i]));
    };
    const auto applicationId = static_cast<int32_t>(
        byte(kApplicationIdOffset) << 24 | byte(kApplicationIdOffset + 1) << 16 |
        byte(kApplicationIdOffset + 2) << 8 | byte(kApplicationIdOffset + 3));
    if (applicationId == ourApplicationId) return {Look::Ours, ""};
    if (applicationId != 0) return {Look::Foreign, "it holds another program's data"};
    // Unmarked: a store of ours whose first writes still sit in its WAL, or another program's
    // file. Opening it is safe unless a hot journal would be rolled back into it.
    if (hasHotJournal(file))
        return {Look::Foreign, "it holds another program's data and an unfinished change"};
    return {Look::Unmarked, ""};
}

namespace {

// Renames without ever replacing an existing file; false (errno set) when that fails.
bool renameNoReplace(const fs::path& from, const fs::path& to) {
#ifdef RENAME_NOREPLACE  // Linux; the web build's file system has only link
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS) return false;
#endif
    // A file system without RENAME_NOREPLACE: a hard link refuses to replace as well.
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    ::unlink(from.c_str());
    return true;
}

bool anyExists(const fs::path& base) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(base, ec))) return true;
    for (const char* suffix : kCompanionSuffixes) {
        if (fs::exists(fs::symlink_status(withSuffix(base, suffix), ec))) return true;
    }
    return false;
}

}  // namespace

std::optional<fs::path> moveAside(const fs::path& file, std::string* error) {
    for (int n = 1; n < 1'000'000; ++n) {
        const fs::path aside = withSuffix(file, ".corrupt-" + std::to_string(n));
        if (anyExists(aside)) continue;
        if (!renameNoReplace(file, aside)) {
            if (errno == EEXIST) continue;  // taken meanwhile
            *error = std::strerror(errno);
            return std::nullopt;
        }
        for (const char* suffix : kCompanionSuffixes) {
            const fs::path companion = withSuffix(file, suffix);
            std::error_code ec;
            if (!fs::exists(fs::symlink_status(companion, ec))) continue;
            // A stale journal left beside a fresh file would be replayed into it.
            if (!renameNoReplace(companion, withSuffix(aside, suffix))) {
                *error = "cannot move " + companion.string() + ": " + std::strerror(errno);
                return std::nullopt;
            }
        }
        return aside;
    }
    *error = "no free name to move it to";
    return std::nullopt;
}

}  // namespace rt::settings_file

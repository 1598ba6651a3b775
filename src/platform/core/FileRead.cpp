/*
 * Loads a whole regular file into memory under a byte limit and words any failure for a person.
 * The reader returns a fault and, on request, an errno; a caller hands both, with the same limit,
 * to the wording function, which formats the limit through the size helper.
 */
#include "platform/core/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace rl {

FileReadFault ReadRegularFile(const std::string& path, std::size_t limit, std::string& text, int* errorNumber) {
  auto fault = [&](FileReadFault f, int number = 0) {
    if (errorNumber) *errorNumber = number;
    return f;
  };
  // Without blocking: opening a pipe for reading would otherwise wait for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // Saved first, because the stat below may overwrite errno.
    const int number = errno;
    struct stat info{};
    if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return fault(FileReadFault::Folder);
    return fault(number == ENOENT || number == ENOTDIR ? FileReadFault::Missing : FileReadFault::Unreadable, number);
  }
  // Closes the descriptor on every return below.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  // The type of the file opened, not of whatever the path names a moment later.
  struct stat info{};
  if (::fstat(fd, &info) != 0) return fault(FileReadFault::Unreadable, errno);
  if (S_ISDIR(info.st_mode)) return fault(FileReadFault::Folder);
  if (!S_ISREG(info.st_mode)) return fault(FileReadFault::NotRegular);
  if (static_cast<unsigned long long>(info.st_size) > limit) return fault(FileReadFault::TooLarge);
  // A regular file never blocks; reading one byte past the limit tells a file that grew since.
  std::string read;
  // The spare byte lets an unchanged file reach its end without growing the buffer: 100 bytes get
  // a buffer of 101, and the second read returns 0. It also keeps the buffer of an empty file
  // non-empty.
  read.resize(static_cast<std::size_t>(info.st_size) + 1);
  std::size_t have = 0;
  while (true) {
    if (have == read.size()) {
      if (read.size() > limit) return fault(FileReadFault::TooLarge);
      // Doubling stops at limit + 1: with limit 100 and a 60-byte file that grows, the buffer goes
      // 61, then 101, and filling that means too large.
      read.resize(std::min(read.size() * 2, limit + 1));
    }
    const ssize_t got = ::read(fd, read.data() + have, read.size() - have);
    // A signal interrupted the read before any data arrived, so it is retried.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return fault(FileReadFault::Unreadable, errno);
    if (got == 0) break;
    have += static_cast<std::size_t>(got);
  }
  if (have > limit) return fault(FileReadFault::TooLarge);
  read.resize(have);
  text = std::move(read);
  return fault(FileReadFault::None);
}

std::string SizeText(std::size_t bytes) {
  constexpr std::size_t kKB = 1024, kMB = 1024 * 1024;
  // Only exact multiples use the larger unit, so nothing is rounded: 1572864 gives "1536 KB", 1025
  // gives "1025 bytes".
  if (bytes >= kMB && bytes % kMB == 0) return std::to_string(bytes / kMB) + " MB";
  if (bytes >= kKB && bytes % kKB == 0) return std::to_string(bytes / kKB) + " KB";
  return std::to_string(bytes) + " bytes";
}

std::string FileReadProblem(FileReadFault fault, std::size_t limit, int errorNumber) {
  switch (fault) {
    case FileReadFault::None: return "";
    case FileReadFault::Missing: return "no such file";
    case FileReadFault::Folder: return "is a folder";
    case FileReadFault::NotRegular: return "is a pipe or a device, not a regular file";
    case FileReadFault::TooLarge: return "is larger than " + SizeText(limit) + ", the most such a file may be";
    case FileReadFault::Unreadable: break;
  }
  // Zero means no errno was recorded, hence the general phrase.
  return errorNumber ? std::strerror(errorNumber) : "cannot be read";
}

}  // namespace rl

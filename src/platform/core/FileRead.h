#pragma once
// Reading a file whole, as the data files and the console's files of commands are read.
//
// Only a regular file is read. A pipe waits for ever for a writer and a device such as /dev/zero
// never ends, so either would hang the start or eat memory; they are refused without waiting (the
// file is opened without blocking and its type checked on the opened file). A file longer than
// the caller's limit is refused too, before its text is kept.

#include <cstddef>
#include <string>

namespace rl {

enum class FileReadFault {
  None,
  Missing,     // no file at the path
  Folder,      // a folder
  NotRegular,  // a pipe, a socket or a device
  TooLarge,    // longer than the limit
  Unreadable,  // could not be opened or read (errno tells why)
};

// Reads the regular file at path, at most `limit` bytes, into text. On a fault text is left as it
// was and `errorNumber`, when given, holds the errno of a Missing or Unreadable fault (0 otherwise).
FileReadFault ReadRegularFile(const std::string& path, std::size_t limit, std::string& text, int* errorNumber = nullptr);

// "is a pipe or a device, not a regular file", "is larger than 4 MB, the most such a file may be", …
// for a fault of ReadRegularFile (Missing and Unreadable say what errno says).
std::string FileReadProblem(FileReadFault fault, std::size_t limit, int errorNumber);

// A size limit written for a person: "4 MB", "512 KB", "100 bytes".
std::string SizeText(std::size_t bytes);

}  // namespace rl

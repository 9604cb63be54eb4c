/*
 * Makes a new file as a byte copy of a template, only where no file of that name exists, and
 * flushes it before reporting success. If the copy, flush or close fails, the partly written
 * target is deleted.
 */
#include "platform/TemplateCopy.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace spotcard::platform {
namespace {

// Copies in 64 KiB chunks, looping over short writes. Returns true only on reaching the template's
// end, and false on any read or write error.
bool CopyAll(int from, int to) {
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = read(from, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = write(to, buffer + done, static_cast<std::size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) return false;
      done += w;
    }
  }
}

}  // namespace

bool CreateFromTemplate(const std::string& templatePath, const std::string& target) {
  const int from = open(templatePath.c_str(), O_RDONLY | O_CLOEXEC);
  if (from < 0) return false;
  // O_EXCL: an existing file, perhaps a recording in progress, is never replaced.
  const int to = open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (to < 0) {
    close(from);
    return false;
  }
  const bool copied = CopyAll(from, to) && fsync(to) == 0;
  close(from);
  if (close(to) != 0 || !copied) {
    unlink(target.c_str());
    return false;
  }
  return true;
}

}  // namespace spotcard::platform

/*
 * Joins the exclusive open to the comment-chunk writer: every open status other than Opened,
 * including unknown holders, becomes OpenFailed and nothing is written.
 */
#include "platform/CommentStore.h"

#include "platform/ExclusiveFile.h"
#include "wave/WriteCommentChunk.h"

namespace spotcard::platform {

wave::WriteResult WriteCommentChunk(const std::string& path, std::string_view block) {
  ExclusiveOpen opened = OpenExclusive(path);
  if (opened.status != OpenStatus::Opened) return {wave::WriteStatus::OpenFailed};
  return wave::WriteCommentChunk(*opened.file, block);  // closed when `opened` goes
}

}  // namespace spotcard::platform

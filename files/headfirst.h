// SPDX-License-Identifier: MIT
#pragma once

#include "files/regularfile.h"

#include <functional>

namespace files {

// Reads size bytes of an open file through readSome, which fills up to its count of
// bytes and answers how many it read, 0 or less at the end or on an error: with
// acceptHead, the first headBytes first and the rest only when acceptHead takes them.
// The bytes read (fewer when the file shrank meanwhile), or nothing when the head is refused.
using ReadSome = std::function<qsizetype(char *into, qsizetype bytes)>;
std::optional<QByteArray> readHeadFirst(qsizetype size, qsizetype headBytes, HeadCheck acceptHead,
                                        const ReadSome &readSome);

}

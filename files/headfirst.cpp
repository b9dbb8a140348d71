// SPDX-License-Identifier: MIT
#include "files/headfirst.h"

namespace files {

std::optional<QByteArray> readHeadFirst(qsizetype size, qsizetype headBytes, HeadCheck acceptHead,
                                        const ReadSome &readSome)
{
    // The whole size is only reserved: pages not yet read into take no memory.
    QByteArray bytes(size, Qt::Uninitialized);
    qsizetype done = 0;
    const auto readUpTo = [&](qsizetype end) {
        while (done < end) {
            const qsizetype n = readSome(bytes.data() + done, end - done);
            if (n <= 0)
                return;
            done += n;
        }
    };
    if (acceptHead) {
        readUpTo(qMin(headBytes, bytes.size()));
        if (!acceptHead(QByteArray::fromRawData(bytes.constData(), done)))
            return std::nullopt;
    }
    readUpTo(bytes.size());
    bytes.truncate(done);
    return bytes;
}

}
